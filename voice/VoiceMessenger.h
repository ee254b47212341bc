// The voice companion's own small modal message box: the main program's code protocol (one
// parser, shell/MessageCode), one picture, the buttons OK, Yes, No and Cancel only; a code ending
// in "1011" closes itself after 3 seconds as if OK had been pressed.
#pragma once

#include "platform/time/Timer.h"
#include "platform/ui/Controls.h"

#include <QString>

#include <functional>

class QEventLoop;

namespace voice {

// Where the voice box stands so that it stays on the screen: at least 200 twips inside the left,
// right and top edges; a box that would reach into the bottom 200 twips is lifted to 1200 twips
// above the bottom.
QPointF VoiceBoxOnScreen(double left, double top, double w, double h, double sw, double sh);

class VoiceMessenger : public platform::ui::Form {
public:
    VoiceMessenger();

    // The registers of the protocol.
    QString MessageText, MessageCode, MessageInput;
    int MessageResult = 0;

    // Shows the text with the code modally, centred on `over` (the bar; null: where it is), and
    // returns MessageResult. The code is left holding only the focus digit ("0" once focused).
    int MsgOn(const QString& text, QString& code, const QWidget* over = nullptr);
    // The protocol in one call: sets the registers, shows the box, returns the answer.
    int ask(const QString& text, const QString& code, const QWidget* over = nullptr);

    void onMsgOKClick();
    void onMsgYesClick();
    void onMsgNoClick();
    void onMsgCancelClick();

    // The docking panel: the sliders start at the offsets in use; the window waits (modally)
    // until OK hides it and returns the sliders' values. Centred across the bar, above its middle.
    struct Offsets {
        int h, v;
    };
    Offsets ShowDocking(int h, int v, const QWidget* bar);
    void onBtDockResetClick();
    void onBtDockOKClick();
    // A slider moved by the user (not while set by code): the offsets it gives.
    std::function<void(int h, int v)> onDockSliders;
    // The docking panel is about to be shown: the bar is made topmost.
    std::function<void()> onDockShown;
    bool SuppressEvents = false;

    // After Yes, No or Cancel: the bar is made topmost again.
    std::function<void()> onAnswered;
    // Called when the box is on the screen and waits: tests answer it from here.
    std::function<void()> onShown;

    using Label = platform::ui::Label;
    using CommandButton = platform::ui::CommandButton;
    platform::ui::PictureBox Message{*this};
    Label MsgFlag{*this};
    platform::ui::TextBox MsgLabel{*this, true};
    CommandButton MsgOK{*this}, MsgYes{*this}, MsgNo{*this}, MsgCancel{*this};
    platform::Timer OKTimer{*this};
    platform::Timer MsgTimer{*this};
    platform::ui::Frame PnlDock{*this};
    Label LbDockHead{PnlDock}, LbDockText{PnlDock};
    platform::ui::VScrollBar ScrlV{PnlDock};
    platform::ui::HScrollBar ScrlH{PnlDock};
    CommandButton BtDockReset{PnlDock}, BtDockOK{PnlDock};

private:
    void closeBox(int result);
    void runModal();
    void sliderMoved();
    // A long message makes the box grow, wider then higher, as far as the screen allows, and only
    // a text too long even for that is set smaller and scrolls; a short one keeps the box's size.
    void fitMessageText();
    void growBy(double width, double height);
    double grownWidth_ = 0, grownHeight_ = 0, baseFontSize_ = 0;
    QString* code_ = nullptr;
    QEventLoop* loop_ = nullptr;
    bool open_ = false;
};

}  // namespace voice
