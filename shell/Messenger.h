// The message box: every part of the program reports to the user and asks its questions here.
//
// Calling protocol (the registers live in shell/Globals.h):
//   MessageText   = the text; lines joined with CR LF, paragraphs with two CR LF
//   MessageResult = 0; MessageInput = "" (or the input box's default text)
//   MessageCode   = 7 characters NNNDBBF, or "" for a notice that closes itself after 3 seconds
//   forms().messenger().MsgOn();
//   read MessageResult (0 none, 1 OK, 2 Cancel, 5 Ignore, 6 Yes, 7 No, 11 Copy, 12 Move); after OK
//   on a box with an input box MessageText holds the typed text.
// MsgOn consumes MessageCode: it returns holding only the focus digit (or "0" once the focus step
// has run). askMessage() below does all of this in one call.
//
// Callers may change the input box's length limit (MsgText.setMaxLength), the captions of OK, Yes
// and No, or show SwapFrame before the call; they set them back afterwards.
#pragma once

#include "platform/time/Timer.h"
#include "platform/ui/MessageBox.h"
#include "shell/MessageCode.h"
#include "platform/ui/Controls.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QEventLoop;

class Messenger : public platform::ui::Form {
public:
    Messenger();
    ~Messenger() override;

    // Shows MessageText with MessageCode and returns when the box is closed.
    void MsgOn();
    void MsgOn(QString text, QString& code);
    void DefSize();      // back to the default size of 5050 x 2200 twips
    void CheckScreen();  // keep the box on the primary screen (unless ScreenMode is 3)

    // Restyles the input box: the About box's grey field without a border, or back to white with
    // a border.
    void setInputPlain(bool plain);

    bool boxOpen() const { return open_; }

    // ---- event handlers ----
    void onMsgOKClick();
    void onMsgCancelClick();
    void onMsgYesClick();
    void onMsgNoClick();
    void onMsgIgnoreClick();
    void onMsgCopyClick();
    void onMsgMoveClick();
    void onMsgTextKeyPress(int& keyAscii);
    void onMsgTimerTimer();
    void onFlashTimerTimer();
    void onNumSwapClick();
    void onFormLoad();

    // ---- hooks ----
    // The collection player's Left and Top in twips while it is loaded (a code beginning with "P"
    // places the box over it); unset while there is no player.
    std::function<std::optional<QPointF>()> playerCorner;
    // Called once the box is on the screen, before the box waits for an answer: tests answer the
    // real box from here (click a button, advance the fake clock).
    std::function<void()> onShown;

    // ---- controls ----
    using Label = platform::ui::Label;
    using CommandButton = platform::ui::CommandButton;
    platform::ui::Frame HFrame{*this};
    // The band at the top shows the box's title, the program's name; the message number stays
    // in MsgFlag, out of sight (the program reads it, the caller never needs it).
    Label MsgTitle{HFrame};
    Label MsgFlag{HFrame};
    platform::ui::TextBox MsgLabel{*this, true};
    platform::ui::PictureBox Message{*this};
    platform::ui::PictureBox Question{*this};
    platform::ui::PictureBox Warning{*this};
    platform::ui::TextBox MsgText{*this};
    platform::ui::Frame BFrame{*this};
    CommandButton MsgOK{BFrame};
    CommandButton MsgYes{BFrame};
    CommandButton MsgNo{BFrame};
    CommandButton MsgCancel{BFrame};
    CommandButton MsgCopy{BFrame};
    CommandButton MsgMove{BFrame};
    CommandButton MsgIgnore{BFrame};
    platform::ui::Frame SwapFrame{*this};
    platform::ui::ControlArray<platform::ui::OptionButton> SwapOpt{SwapFrame};
    platform::ui::CheckBox SwapCheck{SwapFrame};
    platform::ui::CheckBox NumSwap{SwapFrame};
    platform::Timer MsgTimer{*this};
    platform::Timer FlashTimer{*this};

private:
    void fitMessageText();
    void growBy(double width, double height);
    double baseFontSize_ = 0;
    // What the last long message added to the box's width and height (twips); taken back before
    // the next message is measured.
    double grownWidth_ = 0, grownHeight_ = 0;
    void closeBox(int result);
    void place(bool overPlayer);
    void showModal();

    bool voicePaused_ = false;
    bool open_ = false;
    QChar focus_ = '0';
    QEventLoop* loop_ = nullptr;
    QWidget* border_ = nullptr;
};
