// The installer's message box: the same code protocol as the main program's box (one parser,
// shell/MessageCode), its own size and layout: number, text and buttons in a frame of the wizard's
// colour; no pictures in view. The box grows to its text.
#pragma once

#include "platform/time/Timer.h"
#include "platform/ui/Controls.h"
#include "shell/MessageCode.h"

#include <QString>

#include <functional>

class QEventLoop;

namespace installer {

class Messenger : public platform::ui::Form {
public:
    Messenger();

    // The registers of the installer's protocol.
    QString MessageText, MessageCode, MessageInput;
    int MessageResult = 0;

    // Shows the text with the code modally and returns MessageResult. The code is left holding
    // only the focus digit (and "0" once the focus step has run).
    int MsgOn(const QString& text, QString& code);
    // The protocol in one call: sets the registers, shows the box, returns the answer.
    int ask(const QString& text, const QString& code);
    void CheckScreen();

    void onMsgOKClick();
    void onMsgCancelClick();
    void onMsgIgnoreClick();
    void onMsgYesClick();
    void onMsgNoClick();
    void onMsgCopyClick();
    void onMsgMoveClick();
    void onMsgTimerTimer();

    // Called when the box is on the screen and waits: tests answer it from here.
    std::function<void()> onShown;

    using Label = platform::ui::Label;
    using CommandButton = platform::ui::CommandButton;
    Label MsgFlag{*this};
    platform::ui::TextBox MsgLabel{*this, true};
    platform::ui::TextBox MsgText{*this};
    CommandButton MsgOK{*this}, MsgCopy{*this}, MsgMove{*this}, MsgYes{*this}, MsgNo{*this},
        MsgIgnore{*this}, MsgCancel{*this};
    platform::Timer MsgTimer{*this};
    // The frame round the box, in the wizard's colour.
    platform::ui::Shape MsgShape{*this};

private:
    void closeBox(int result);
    // The box grows (wider, then higher, within the screen) until its text shows whole.
    void fitText();
    void growBy(double width, double height);
    double grownWidth_ = 0, grownHeight_ = 0;
    QString* code_ = nullptr;
    QEventLoop* loop_ = nullptr;
    bool open_ = false;
};

}  // namespace installer
