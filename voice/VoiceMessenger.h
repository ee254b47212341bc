// The voice companion's window for its messages and its docking panel: the platform's message box
// in the voice look (platform/ui/MessageBox.h: one picture, the buttons OK, Yes, No and Cancel
// only; a code ending in "1011" closes itself after 3 seconds as if OK had been pressed), with the
// docking panel laid over it when the docking offsets are adjusted.
#pragma once

#include "platform/ui/MessageBox.h"

#include <QPointF>
#include <QString>

#include <functional>

namespace voice {

// Where the voice box stands so that it stays on the screen: at least 200 twips inside the left,
// right and top edges; a box that would reach into the bottom 200 twips is lifted to 1200 twips
// above the bottom.
inline QPointF VoiceBoxOnScreen(double left, double top, double w, double h, double sw, double sh) {
    return platform::ui::liftedOnScreen(left, top, w, h, sw, sh);
}

class VoiceMessenger : public platform::ui::MessageBox {
public:
    VoiceMessenger();

    // The protocol in one call, centred on `over` (the bar; null: where it is): sets the
    // registers, shows the box (without the docking panel) in front of `over`, returns the answer.
    // The window it stands over steps back from the top while the box shows (onAsking) and is
    // told when the box has closed, however it was answered (onAsked).
    int ask(const QString& text, const QString& code, const QWidget* over = nullptr);
    std::function<void()> onAsking, onAsked;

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

    using Label = platform::ui::Label;
    using CommandButton = platform::ui::CommandButton;
    platform::ui::Frame PnlDock{*this};
    Label LbDockHead{PnlDock}, LbDockText{PnlDock};
    platform::ui::VScrollBar ScrlV{PnlDock};
    platform::ui::HScrollBar ScrlH{PnlDock};
    CommandButton BtDockReset{PnlDock}, BtDockOK{PnlDock};

protected:
    void showEvent(QShowEvent* event) override;

private:
    void sliderMoved();
    // The box belongs to the window it is shown over: a window manager keeps it in front of that
    // window, even of one that stays on top.
    void standInFrontOf(const QWidget* over);
};

}  // namespace voice
