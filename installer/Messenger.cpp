#include "installer/Messenger.h"

#include "platform/ports/Ports.h"
#include "platform/ui/TextFit.h"
#include "platform/ui/Units.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>

namespace installer {

Messenger::Messenger() {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::ApplicationModal);
    setCaption("Velquorin Setup");
    Move(0, 0, 5240, 2335);
    MsgFlag.Move(120, 120, 4530, 255);
    MsgLabel.Move(240, 480, 4455, 1095);
    MsgLabel.setLocked(true);
    MsgLabel.setFontSize(9.75);
    MsgText.Move(240, 1320, 4455, 315);
    MsgText.setMaxLength(25);
    MsgText.setVisible(false);
    struct B {
        CommandButton& b;
        const char* caption;
        double left;
        std::function<void()> handler;
    };
    const B buttons[] = {
        {MsgOK, "OK", 1395, [this] { onMsgOKClick(); }},      {MsgCopy, "Copy", 1395, [this] { onMsgCopyClick(); }},
        {MsgMove, "Move", 2250, [this] { onMsgMoveClick(); }}, {MsgYes, "Yes", 2265, [this] { onMsgYesClick(); }},
        {MsgNo, "No", 3090, [this] { onMsgNoClick(); }},       {MsgIgnore, "Ignore", 3105, [this] { onMsgIgnoreClick(); }},
        {MsgCancel, "Cancel", 3960, [this] { onMsgCancelClick(); }},
    };
    for (const B& b : buttons) {
        b.b.setCaption(b.caption);
        b.b.Move(b.left, 1710, 750, 375);
        b.b.onClick = b.handler;
    }
    MsgShape.Move(0, 0, 5240, 2335);
    MsgShape.setBorderColor(0x8A6BB4);
    MsgShape.setBorderWidth(8);
    MsgShape.widget()->lower();
    MsgTimer.setInterval(300);
    MsgTimer.setEnabled(false);
    MsgTimer.onTimer = [this] { onMsgTimerTimer(); };
    // Centred on the screen when loaded; afterwards it stays where it is.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect r = screen->availableGeometry();
        move(r.center() - QPoint(width() / 2, height() / 2));
    }
}

int Messenger::MsgOn(const QString& text, QString& code) {
    for (CommandButton* b : {&MsgOK, &MsgCopy, &MsgMove, &MsgYes, &MsgNo, &MsgIgnore, &MsgCancel})
        b->setVisible(false);
    MsgText.setVisible(false);
    MsgLabel.setText(text);
    fitText();
    const MessageCodeParts parts = MessageCodeParts::parse(code);
    MsgFlag.setCaption(parts.number);
    if (parts.inputBox) {
        MsgText.setText(MessageInput);
        MsgText.setVisible(true);
    }
    using P = MessageCodeParts;
    MsgIgnore.setVisible(parts.buttons & P::Ignore);
    MsgCopy.setVisible(parts.buttons & P::CopyMove);
    MsgMove.setVisible(parts.buttons & P::CopyMove);
    MsgNo.setVisible(parts.buttons & P::No);
    MsgYes.setVisible(parts.buttons & P::Yes);
    MsgCancel.setVisible(parts.buttons & P::Cancel);
    MsgOK.setVisible(parts.buttons & P::OK);
    code = QString(parts.focus);
    code_ = &code;
    MessageResult = 0;
    MsgTimer.setEnabled(true);
    CheckScreen();
    platform::Ports::sound().beep();
    open_ = true;
    show();
    raise();   // over the wizard window, which stays on the screen while the run works
    activateWindow();
    if (onShown) onShown();
    if (open_) {
        QEventLoop loop;
        loop_ = &loop;
        loop.exec();
        loop_ = nullptr;
    }
    code_ = nullptr;
    return MessageResult;
}

int Messenger::ask(const QString& text, const QString& code) {
    MessageText = text;
    MessageCode = code;
    MessageInput.clear();
    return MsgOn(MessageText, MessageCode);
}

void Messenger::onMsgTimerTimer() {
    MsgTimer.setEnabled(false);
    if (!code_ || *code_ == "0") return;
    switch (code_->isEmpty() ? '0' : code_->at(0).toLatin1()) {
    case '1': MsgOK.SetFocus(); break;
    case '2': MsgCancel.SetFocus(); break;
    case '3': MsgYes.SetFocus(); break;
    case '4': MsgNo.SetFocus(); break;
    case '5':
        MsgCopy.SetFocus();
        MsgMove.SetFocus();
        break;
    case '6': MsgIgnore.SetFocus(); break;
    case '8': MsgText.SetFocus(); break;
    default: break;
    }
    *code_ = "0";
}

void Messenger::growBy(double width, double height) {
    if (width == 0 && height == 0) return;
    Move(Left(), Top(), Width() + width, Height() + height);
    MsgLabel.Move(MsgLabel.Left(), MsgLabel.Top(), MsgLabel.Width() + width, MsgLabel.Height() + height);
    MsgText.setTop(MsgText.Top() + height);
    for (CommandButton* b : {&MsgOK, &MsgCopy, &MsgMove, &MsgYes, &MsgNo, &MsgIgnore, &MsgCancel})
        b->Move(b->Left() + width / 2, b->Top() + height);
    MsgShape.Move(0, 0, MsgShape.Width() + width, MsgShape.Height() + height);
    grownWidth_ += width;
    grownHeight_ += height;
}

void Messenger::fitText() {
    growBy(-grownWidth_, -grownHeight_);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect r = screen->availableGeometry();
    // Room on the screen beyond the box, 200 twips kept free on each side.
    const double spareWidth = platform::ui::Twips::fromPixelsX(r.width()) - 400 - Width();
    const double spareHeight = platform::ui::Twips::fromPixelsY(r.height()) - 400 - Height() - 400;
    const platform::ui::TextGrowth g = platform::ui::GrowthForText(MsgLabel, 9.75, spareWidth, spareHeight);
    growBy(g.wider, g.higher);
}

void Messenger::CheckScreen() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect r = screen->availableGeometry();
    const int margin = qRound(200 * screen->logicalDotsPerInchX() / 1440.0);
    int x = frameGeometry().x(), y = frameGeometry().y();
    const int w = frameGeometry().width(), h = frameGeometry().height();
    if (x < r.left() + margin) x = r.left() + margin;
    if (x + w > r.right() - margin) x = r.right() - margin - w;
    if (y < r.top() + margin) y = r.top() + margin;
    if (y + h > r.bottom() - margin) y = r.bottom() - margin - h;
    move(x, y);
}

void Messenger::closeBox(int result) {
    MessageResult = result;
    MsgTimer.setEnabled(false);
    open_ = false;
    hide();
    if (loop_) loop_->quit();
}

void Messenger::onMsgOKClick() {
    if (MsgText.Visible()) MessageText = MsgText.Text();
    closeBox(1);
}
void Messenger::onMsgCancelClick() { closeBox(2); }
void Messenger::onMsgIgnoreClick() { closeBox(5); }
void Messenger::onMsgYesClick() { closeBox(6); }
void Messenger::onMsgNoClick() { closeBox(7); }
void Messenger::onMsgCopyClick() { closeBox(11); }
void Messenger::onMsgMoveClick() { closeBox(12); }

}  // namespace installer
