#include "voice/VoiceMessenger.h"
#include "voice/Docking.h"

#include "platform/ui/Placement.h"
#include "platform/ui/Units.h"

#include <QWindow>

namespace voice {

VoiceMessenger::VoiceMessenger() : MessageBox(platform::ui::MessageBoxKind::Voice) {
    PnlDock.setBorderStyle(0);
    PnlDock.setBackColor(0xE0D0D0);
    PnlDock.Move(0, 0, 4995, 1905);
    LbDockHead.setCaption("ADJUST DOCKING");
    LbDockHead.setAlignment(2);
    LbDockHead.setFontBold(true);
    LbDockHead.Move(120, 90, 4200, 255);
    LbDockText.setWordWrap(true);
    LbDockText.setCaption("Make sure that Voice is docked and moving with Velquorin. Then move the sliders to adjust "
                          "the position.");
    LbDockText.Move(120, 420, 4200, 600);
    ScrlV.setMin(-199);
    ScrlV.setMax(600);
    ScrlV.Move(4560, 90, 255, 1680);
    ScrlH.setMin(-299);
    ScrlH.setMax(300);
    ScrlH.Move(120, 1110, 4200, 255);
    for (platform::ui::ScrollBar* s : {static_cast<platform::ui::ScrollBar*>(&ScrlV), static_cast<platform::ui::ScrollBar*>(&ScrlH)}) {
        s->setSmallChange(1);
        s->setLargeChange(10);
        s->onChange = [this] { sliderMoved(); };
        s->onScroll = [this] { sliderMoved(); };
    }
    BtDockReset.setCaption("Reset");
    BtDockReset.Move(1245, 1470, 750, 270);
    BtDockReset.onClick = [this] { onBtDockResetClick(); };
    BtDockOK.setCaption("OK");
    BtDockOK.Move(2970, 1470, 750, 270);
    BtDockOK.onClick = [this] { onBtDockOKClick(); };
    PnlDock.setVisible(false);
}

int VoiceMessenger::ask(const QString& text, const QString& code, const QWidget* over) {
    PnlDock.setVisible(false);
    if (onAsking) onAsking();
    standInFrontOf(over);
    const int answer = MessageBox::ask(text, code, over);
    if (onAsked) onAsked();
    return answer;
}

void VoiceMessenger::standInFrontOf(const QWidget* over) {
    QWindow* parent = over ? over->window()->windowHandle() : nullptr;
    if (!parent && !windowHandle()) return;
    winId();   // the box's own window, to be tied to the one it stands over
    if (windowHandle()) windowHandle()->setTransientParent(parent);
}

void VoiceMessenger::showEvent(QShowEvent* event) {
    MessageBox::showEvent(event);
    // Shown last, it is the window in front; raised as well, for a window manager that stacks a
    // box shown from a window's own event (a timer, the link) behind the window that is active.
    raise();
}

VoiceMessenger::Offsets VoiceMessenger::ShowDocking(int h, int v, const QWidget* bar) {
    SuppressEvents = true;
    ScrlH.setValue(h);
    ScrlV.setValue(v);
    SuppressEvents = false;
    PnlDock.setVisible(true);
    PnlDock.ZOrder(0);
    QPointF at(Left(), Top());
    if (bar) {
        const QRect g = bar->frameGeometry();
        const double barLeft = platform::ui::Twips::fromPixelsX(g.x()), barTop = platform::ui::Twips::fromPixelsY(g.y());
        const double barWidth = platform::ui::Twips::fromPixelsX(g.width());
        const double barHeight = platform::ui::Twips::fromPixelsY(g.height());
        at = QPointF(barLeft + barWidth / 2 - Width() / 2, barTop + barHeight / 2 - Height() / 2 - 1500);
    }
    QSizeF screen;
    if (platform::ui::primaryScreenTwips(&screen)) at = VoiceBoxOnScreen(at.x(), at.y(), Width(), Height(), screen.width(), screen.height());
    Move(at.x(), at.y());
    standInFrontOf(bar);
    if (onDockShown) onDockShown();
    showModal();
    PnlDock.setVisible(false);
    return {ScrlH.Value(), ScrlV.Value()};
}

void VoiceMessenger::sliderMoved() {
    if (SuppressEvents || !PnlDock.Visible()) return;
    if (onDockSliders) onDockSliders(ScrlH.Value(), ScrlV.Value());
}

void VoiceMessenger::onBtDockResetClick() {
    ScrlH.setValue(DefaultDockH);
    ScrlV.setValue(DefaultDockV);
    // Sliders already there raise no change: the bar is docked at the start offsets all the same.
    if (onDockSliders) onDockSliders(DefaultDockH, DefaultDockV);
}

void VoiceMessenger::onBtDockOKClick() { closeBox(MessageResult); }

}  // namespace voice
