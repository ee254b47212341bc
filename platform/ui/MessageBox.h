// The message box every part of a program reports to the user and asks its questions in.
//
// Calling protocol (the registers MessageText, MessageCode, MessageInput and MessageResult):
//   askMessage(text, code[, input]) shows the box and returns the answer: 0 none (closed itself),
//   1 OK, 2 Cancel, 5 Ignore, 6 Yes, 7 No, 11 Copy, 12 Move; after OK on a box with an input box
//   MessageText holds the typed text. code is 7 characters NNNDBBF, or "" for a notice that closes
//   itself after 3 seconds.
//   messageBoxOn() shows the box for the registers as the caller set them (MessageResult read after).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

// The registers of the calling protocol above.
inline QString MessageText;          // text of the next message; also a text result register
inline QString MessageCode;          // 7 characters: number, picture, button bits, focused button
inline QString MessageInput;         // the input box's text; also a text result register
inline int32_t MessageResult = 0;    // answer: 0 closed itself, OK 1, Cancel 2, Ignore 5, Yes 6,
                                     // No 7, Copy 11, Move 12; also a number result register

struct ShownMessage {
    QString code;
    QString text;
};

// A test's scripted answers: while one is active the box shows nothing, records each message and
// answers with the next scripted answer (and input).
class MessageScript {
public:
    explicit MessageScript(QList<int> answers = {}, QStringList inputs = {});
    ~MessageScript();
    MessageScript(const MessageScript&) = delete;
    MessageScript& operator=(const MessageScript&) = delete;

    static MessageScript* active();

    QList<int> answers;
    QStringList inputs;
    QList<ShownMessage> shown;

private:
    MessageScript* previous_;
};

int askMessage(const QString& text, const QString& code, const QString& input = {});
void messageBoxOn();
