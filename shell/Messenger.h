// The message box: every part of the program reports to the user and asks its questions here.
//
// Callers set MessageText and MessageCode (7 characters: 3-character message number, picture
// digit, 2-digit button value, focused-button digit) and call MsgOn; the answer is left in
// MessageResult and MessageCode is consumed.
#pragma once

#include <QList>
#include <QString>
#include <QWidget>

struct ShownMessage {
    QString code;
    QString text;
};

// While a MessageScript is installed, the message box shows nothing: it records each message and
// answers from the prepared list (0 when the list is used up). Tests install one on the stack.
class MessageScript {
public:
    explicit MessageScript(QList<int> answers = {});
    ~MessageScript();
    MessageScript(const MessageScript&) = delete;
    MessageScript& operator=(const MessageScript&) = delete;

    static MessageScript* active();

    QList<int> answers;
    QList<ShownMessage> shown;

private:
    MessageScript* previous_;
};

class Messenger : public QWidget {
public:
    Messenger();
    void MsgOn();
    void DefSize();      // back to the default size of 5050 x 2200 twips
    void CheckScreen();  // keep the box on the screen
};
