#include "voice/VoiceMessenger.h"
#include "voice/Docking.h"

#include "shell/MessageCode.h"
#include "shell/ScreenPlacement.h"

#include <QEventLoop>

#include <algorithm>

namespace voice {

QPointF VoiceBoxOnScreen(double left, double top, double w, double h, double sw, double sh) {
    QPointF at = keepOnScreen(left, top, w, h, sw, sh);
    if (top > sh - h - 200) at.setY(std::max(200.0, sh - h - 1200));
    return at;
}

VoiceMessenger::VoiceMessenger() {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::Tool);
    setWindowModality(Qt::ApplicationModal);
    setCaption("VOICE 1 MESSAGE");
    setBackColor(0xE0D0D0);
    Move(0, 0, 5050, 2200);
    Message.Move(90, 90, 1050, 1050);
    platform::ui::DrawStandardPicture(Message, QStyle::SP_MessageBoxInformation);   // its one picture
    MsgLabel.Move(1260, 330, 3555, 990);
    MsgLabel.setLocked(true);
    MsgLabel.setBackColor(0xFFFFFF);
    MsgFlag.Move(1260, 2400, 1000, 255);
    struct B {
        CommandButton& b;
        const char* caption;
        double left;
        std::function<void()> handler;
    };
    const B buttons[] = {
        {MsgOK, "OK", 1245, [this] { onMsgOKClick(); }},
        {MsgYes, "Yes", 2115, [this] { onMsgYesClick(); }},
        {MsgNo, "No", 2970, [this] { onMsgNoClick(); }},
        {MsgCancel, "Cancel", 3840, [this] { onMsgCancelClick(); }},
    };
    for (const B& b : buttons) {
        b.b.setCaption(b.caption);
        b.b.Move(b.left, 1470, 750, 270);
        b.b.onClick = b.handler;
    }
    for (platform::Timer* t : {&OKTimer, &MsgTimer}) {
        t->setInterval(3000);
        t->setEnabled(false);
    }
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
    OKTimer.onTimer = [this] {
        OKTimer.setEnabled(false);
        if (open_) onMsgOKClick();
    };
    MsgTimer.onTimer = [this] {
        MsgTimer.setEnabled(false);
        if (!code_ || *code_ == "0") return;
        switch (code_->isEmpty() ? '0' : code_->at(0).toLatin1()) {
        case '1': MsgOK.SetFocus(); break;
        case '2': MsgCancel.SetFocus(); break;
        case '3': MsgYes.SetFocus(); break;
        case '4': MsgNo.SetFocus(); break;
        default: break;
        }
        *code_ = "0";
    };
}

int VoiceMessenger::MsgOn(const QString& text, QString& code, const QWidget* over) {
    PnlDock.setVisible(false);
    MsgLabel.setText(text);
    fitMessageText();
    if (code.right(4) == QLatin1String("1011")) OKTimer.setEnabled(true);
    // The voice box shows its one picture whatever the code says and has no Ignore, Copy or Move.
    const MessageCodeParts parts = MessageCodeParts::parse(code);
    MsgFlag.setCaption(parts.number);
    using P = MessageCodeParts;
    MsgOK.setVisible(parts.buttons & P::OK || !(parts.buttons & (P::Yes | P::No | P::Cancel)));
    MsgYes.setVisible(parts.buttons & P::Yes);
    MsgNo.setVisible(parts.buttons & P::No);
    MsgCancel.setVisible(parts.buttons & P::Cancel);
    code = QString(parts.focus);
    code_ = &code;
    MessageResult = 0;
    MsgTimer.setEnabled(true);
    QPointF at(Left(), Top());
    if (over) {
        const QRect g = over->frameGeometry();
        const QPoint c = g.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2);
        at = QPointF(platform::ui::Twips::fromPixelsX(c.x()), platform::ui::Twips::fromPixelsY(c.y()));
    }
    QSizeF screen;
    if (primaryScreenTwips(&screen)) at = VoiceBoxOnScreen(at.x(), at.y(), Width(), Height(), screen.width(), screen.height());
    Move(at.x(), at.y());
    runModal();
    code_ = nullptr;
    return MessageResult;
}

void VoiceMessenger::growBy(double width, double height) {
    if (width == 0 && height == 0) return;
    Move(Left(), Top(), Width() + width, Height() + height);
    MsgLabel.Move(MsgLabel.Left(), MsgLabel.Top(), MsgLabel.Width() + width, MsgLabel.Height() + height);
    for (CommandButton* b : {&MsgOK, &MsgYes, &MsgNo, &MsgCancel}) b->setTop(b->Top() + height);
    MsgFlag.setTop(MsgFlag.Top() + height);
    grownWidth_ += width;
    grownHeight_ += height;
}

void VoiceMessenger::fitMessageText() {
    growBy(-grownWidth_, -grownHeight_);
    if (baseFontSize_ <= 0 && MsgLabel.widget()) baseFontSize_ = MsgLabel.widget()->font().pointSizeF();
    const platform::ui::TextGrowth g = MessageGrowth(MsgLabel, baseFontSize_, Width(), Height());
    growBy(g.wider, g.higher);
    platform::ui::ShrinkTextToFit(MsgLabel, baseFontSize_);
}

void VoiceMessenger::runModal() {
    open_ = true;
    show();
    activateWindow();
    if (onShown) onShown();
    if (open_) {
        QEventLoop loop;
        loop_ = &loop;
        loop.exec();
        loop_ = nullptr;
    }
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
    if (primaryScreenTwips(&screen)) at = VoiceBoxOnScreen(at.x(), at.y(), Width(), Height(), screen.width(), screen.height());
    Move(at.x(), at.y());
    if (onDockShown) onDockShown();
    runModal();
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

int VoiceMessenger::ask(const QString& text, const QString& code, const QWidget* over) {
    MessageText = text;
    MessageCode = code;
    MessageInput.clear();
    return MsgOn(MessageText, MessageCode, over);
}

void VoiceMessenger::closeBox(int result) {
    MessageResult = result;
    OKTimer.setEnabled(false);
    MsgTimer.setEnabled(false);
    open_ = false;
    hide();
    if (loop_) loop_->quit();
}

void VoiceMessenger::onMsgOKClick() { closeBox(1); }
void VoiceMessenger::onMsgYesClick() {
    closeBox(6);
    if (onAnswered) onAnswered();
}
void VoiceMessenger::onMsgNoClick() {
    closeBox(7);
    if (onAnswered) onAnswered();
}
void VoiceMessenger::onMsgCancelClick() {
    closeBox(2);
    if (onAnswered) onAnswered();
}

}  // namespace voice
