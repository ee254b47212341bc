// The message box's code: seven characters NNNDBBF (number, picture, buttons, focus), read
// without a window.
#pragma once

#include <QChar>
#include <QString>

// What a message code asks for, read without a window.
struct MessageCodeParts {
    enum class Picture { None, Information, Question, Warning };
    enum Buttons { OK = 1, Cancel = 2, Yes = 4, No = 8, CopyMove = 16, Ignore = 32 };

    QString number;            // characters 1-3, shown in the corner
    bool overPlayer = false;   // the code begins with "P"
    bool selfClosing = false;  // the empty code: "0001011", closing itself after 3 seconds
    Picture picture = Picture::None;
    bool inputBox = false;     // picture digit "8"
    int buttons = 0;           // set of Buttons; never empty (a code naming none gets OK)
    bool fallbackOK = false;   // the code named no button: OK stands in so the box can be closed
    QChar focus = '0';         // the last character: 1 OK, 2 Cancel, 3 Yes, 4 No, 5 Move, 6 Ignore

    static MessageCodeParts parse(const QString& code);
    // Whether the box offers an answer the voice companion can give (OK, Cancel, Yes or No).
    bool hasVoiceAnswer() const { return buttons & (OK | Cancel | Yes | No); }
};
