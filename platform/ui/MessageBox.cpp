#include "platform/ui/MessageBox.h"

#include "platform/db/BusyWatch.h"
#include "platform/ports/Ports.h"
#include "platform/ui/MessageCode.h"
#include "platform/ui/Placement.h"
#include "platform/ui/TextFit.h"
#include "platform/ui/Units.h"

#include <QEventLoop>
#include <QFrame>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>

#include <algorithm>

using platform::ui::MessageBox;
using platform::ui::MessageBoxKind;
using platform::ui::Twips;

// ---- MessageScript ------------------------------------------------------------------------------

namespace {
MessageScript* g_script = nullptr;

// A scripted test answers the box: the message is recorded and nothing is shown. As while a box
// waits for the user, the program holds no database read while it is answered: another program
// may write meanwhile.
bool answeredByScript(const QString& text, QString& code) {
    MessageScript* s = MessageScript::active();
    if (!s) return false;
    platform::EndReadHolds();
    const MessageCodeParts parts = MessageCodeParts::parse(code);
    s->shown.push_back({code, text});
    code.clear();  // consumed; no focus step follows a box that was never shown
    MessageResult = s->answer ? s->answer(s->shown.back().code, text) : s->answers.isEmpty() ? 0 : s->answers.takeFirst();
    if (MessageResult == 1 && parts.inputBox && !s->inputs.isEmpty()) MessageText = s->inputs.takeFirst();
    return true;
}

MessageBox& programBox() {
    if (platform::ui::messageBoxProgram().box) return platform::ui::messageBoxProgram().box();
    // A program that names no box of its own gets one of the main look, kept until the end.
    static MessageBox* kept = new MessageBox(MessageBoxKind::Main);
    return *kept;
}
}  // namespace

MessageScript::MessageScript(QList<int> a, QStringList in)
    : answers(std::move(a)), inputs(std::move(in)), previous_(g_script) {
    g_script = this;
}
MessageScript::~MessageScript() { g_script = previous_; }
MessageScript* MessageScript::active() { return g_script; }

int askMessage(const QString& text, const QString& code, const QString& input) {
    MessageText = text;
    MessageResult = 0;
    MessageInput = input;
    MessageCode = code;
    messageBoxOn();
    return MessageResult;
}

namespace {
int g_noticesAfter = 0;                   // open NoticesAfter scopes
QList<ShownMessage> g_waitingNotices;     // notices told inside them, to be shown after
}  // namespace

NoticesAfter::NoticesAfter() { ++g_noticesAfter; }

NoticesAfter::~NoticesAfter() {
    if (--g_noticesAfter > 0) return;
    // A notice shown here may tell of more: each is shown after those before it.
    while (!g_waitingNotices.isEmpty()) {
        const ShownMessage notice = g_waitingNotices.takeFirst();
        askMessage(notice.text, notice.code);
    }
}

void messageBoxOn() {
    if (g_noticesAfter > 0) {
        const MessageCodeParts parts = MessageCodeParts::parse(MessageCode);
        if (parts.buttons == MessageCodeParts::OK && !parts.inputBox) {
            g_waitingNotices.push_back({MessageCode, MessageText});
            MessageCode.clear();
            MessageResult = 1;
            return;
        }
    }
    if (answeredByScript(MessageText, MessageCode)) return;
    programBox().MsgOn();
}

namespace platform::ui {

MessageBoxProgram& messageBoxProgram() {
    static MessageBoxProgram program;
    return program;
}

QPointF liftedOnScreen(double left, double top, double w, double h, double sw, double sh) {
    QPointF at = keepOnScreen(left, top, w, h, sw, sh);
    if (top > sh - h - 200) at.setY(std::max(200.0, sh - h - 1200));
    return at;
}

}  // namespace platform::ui

// ---- the window ---------------------------------------------------------------------------------

namespace {

constexpr platform::ui::OleColor White = 0xFFFFFF;

// The thin line round the borderless box, drawn over everything and deaf to the mouse.
class BoxBorder : public QWidget {
public:
    explicit BoxBorder(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(QColor(0x60, 0x60, 0x60));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

}  // namespace

MessageBox::MessageBox(MessageBoxKind kind) : kind_(kind) {
    for (auto* pic : {&Message, &Question, &Warning}) pic->setVisible(false);
    for (auto* b : {&MsgOK, &MsgYes, &MsgNo, &MsgCancel, &MsgCopy, &MsgMove, &MsgIgnore}) {
        b->setVisible(false);
    }
    MsgText.setMaxLength(25);
    MsgText.setVisible(false);
    MsgText.onKeyPress = [this](int& k) { onMsgTextKeyPress(k); };
    MsgLabel.setLocked(true);
    SwapFrame.setVisible(false);
    MsgShape.setVisible(false);
    const struct {
        CommandButton* button;
        const char* caption;
        void (MessageBox::*handler)();
    } buttons[] = {
        {&MsgOK, "OK", &MessageBox::onMsgOKClick},
        {&MsgYes, "Yes", &MessageBox::onMsgYesClick},
        {&MsgNo, "No", &MessageBox::onMsgNoClick},
        {&MsgCancel, "Cancel", &MessageBox::onMsgCancelClick},
        {&MsgCopy, "Copy", &MessageBox::onMsgCopyClick},
        {&MsgMove, "Move", &MessageBox::onMsgMoveClick},
        {&MsgIgnore, "Ignore", &MessageBox::onMsgIgnoreClick},
    };
    for (const auto& b : buttons) {
        b.button->setCaption(QString::fromLatin1(b.caption));
        auto handler = b.handler;
        b.button->onClick = [this, handler] { (this->*handler)(); };
    }
    MsgTimer.setEnabled(false);
    MsgTimer.setInterval(300);
    MsgTimer.onTimer = [this] { onMsgTimerTimer(); };
    FlashTimer.setEnabled(false);
    FlashTimer.setInterval(3000);
    FlashTimer.onTimer = [this] { onFlashTimerTimer(); };
    OKTimer.setEnabled(false);
    OKTimer.setInterval(3000);
    OKTimer.onTimer = [this] { onOKTimerTimer(); };

    switch (kind_) {
    case MessageBoxKind::Main: layOutMain(); break;
    case MessageBoxKind::Installer: layOutInstaller(); break;
    case MessageBoxKind::Voice: layOutVoice(); break;
    }
}

MessageBox::~MessageBox() {
    // A box still waiting (the program ends under it) lets its caller go on.
    if (loop_) loop_->quit();
}

void MessageBox::layOutMain() {
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(messageBoxProgram().title);
    setBackColor(White);
    KeyPreview = true;

    HFrame.setBorderStyle(0);
    HFrame.setBackColor(White);
    HFrame.Move(-60, -90, 5025, 375);
    MsgTitle.setBackStyle(0);
    MsgTitle.Move(150, 90, 4770, 240);
    MsgTitle.setCaption(windowTitle());
    MsgFlag.setBackStyle(0);
    MsgFlag.Move(150, 90, 4770, 240);
    MsgFlag.setVisible(false);

    MsgLabel.setBackColor(White);
    if (auto* f = qobject_cast<QFrame*>(MsgLabel.widget())) f->setFrameShape(QFrame::NoFrame);
    MsgLabel.widget()->setFocusPolicy(Qt::NoFocus);
    MsgLabel.Move(1410, 300, 3525, 1320);

    for (auto* pic : {&Message, &Question, &Warning}) pic->Move(90, 420, 1200, 1170);
    DrawStandardPicture(Message, QStyle::SP_MessageBoxInformation);
    DrawStandardPicture(Question, QStyle::SP_MessageBoxQuestion);
    DrawStandardPicture(Warning, QStyle::SP_MessageBoxWarning);

    MsgText.setBackColor(White);
    MsgText.Move(1485, 1305, 2955, 285);

    BFrame.setBorderStyle(0);
    BFrame.setBackColor(0xEFE0E0);
    BFrame.Move(0, 1680, 5025, 495);
    const struct {
        CommandButton* button;
        double left, height;
    } buttons[] = {{&MsgOK, 1380, 270},   {&MsgYes, 2250, 270},  {&MsgNo, 3075, 270},     {&MsgCancel, 3915, 300},
                   {&MsgCopy, 1350, 300}, {&MsgMove, 2205, 300}, {&MsgIgnore, 3060, 300}};
    for (const auto& b : buttons) b.button->Move(b.left, 120, 750, b.height);

    SwapFrame.setBorderStyle(0);
    SwapFrame.setBackColor(White);
    const struct {
        int index;
        const char* caption;
        double top;
    } options[] = {{0, "Swap 1+4 / 2+3 / 5+6", 1290}, {1, "Swap Beaux / Belles", 90},
                   {2, "Swap 1+4 / 2+5", 450},        {3, "Swap 1+4 / 3+6", 720},
                   {4, "Swap 2+5 / 3+6", 990}};
    for (const auto& o : options) {
        SwapOpt(o.index).setCaption(QString::fromLatin1(o.caption));
        SwapOpt(o.index).setBackColor(White);
        // The longest swap captions fit their 1750 twips only in the narrow type.
        SwapOpt(o.index).setFontName(type::family(TypeFace::Narrow));
        SwapOpt(o.index).Move(90, o.top, 1750, 255);
    }
    SwapCheck.setCaption(QStringLiteral("X Swap"));
    SwapCheck.setBackColor(White);
    SwapCheck.Move(1890, 510, 1455, 255);
    NumSwap.setCaption(QStringLiteral("NumSwap"));
    NumSwap.setBackColor(White);
    NumSwap.Move(1890, 900, 1455, 255);
    NumSwap.onClick = [this] { onNumSwapClick(); };

    onKeyDown = [this](int& keyCode, int) {
        if (keyCode != Key::Escape || !open_) return;
        keyCode = 0;
        closeBox(0);
    };
    // The window has no close box; a close request from outside (the window manager) answers 0
    // and keeps the window loaded.
    onQueryUnload = [this](int& cancel) {
        cancel = 1;
        closeBox(0);
    };

    border_ = new BoxBorder(this);
    onResize = [this] {
        border_->setGeometry(rect());
        border_->raise();
    };
    onFormLoad();
}

void MessageBox::layOutInstaller() {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::ApplicationModal);
    setCaption("Velquorin Setup");
    for (Control* c : std::initializer_list<Control*>{&HFrame, &BFrame}) c->setVisible(false);
    Move(0, 0, 5240, 2335);
    MsgFlag.Move(120, 120, 4530, 255);
    MsgLabel.Move(240, 480, 4455, 1095);
    MsgLabel.setFontSize(9.75);
    MsgText.Move(240, 1320, 4455, 315);
    const struct {
        CommandButton* button;
        double left;
    } buttons[] = {{&MsgOK, 1395},  {&MsgCopy, 1395},   {&MsgMove, 2250},  {&MsgYes, 2265},
                   {&MsgNo, 3090}, {&MsgIgnore, 3105}, {&MsgCancel, 3960}};
    for (const auto& b : buttons) b.button->Move(b.left, 1710, 750, 375);
    MsgShape.setVisible(true);
    MsgShape.Move(0, 0, 5240, 2335);
    MsgShape.setBorderColor(0x8A6BB4);
    MsgShape.setBorderWidth(8);
    MsgShape.widget()->lower();
    // Centred on the screen when loaded; afterwards it stays where it is.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect r = screen->availableGeometry();
        move(r.center() - QPoint(width() / 2, height() / 2));
    }
}

void MessageBox::layOutVoice() {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::Tool);
    setWindowModality(Qt::ApplicationModal);
    setCaption("VOICE 1 MESSAGE");
    setBackColor(0xE0D0D0);
    for (Control* c : std::initializer_list<Control*>{&HFrame, &BFrame}) c->setVisible(false);
    Move(0, 0, 5050, 2200);
    Message.Move(90, 90, 1050, 1050);
    DrawStandardPicture(Message, QStyle::SP_MessageBoxInformation);  // its one picture
    Message.setVisible(true);
    MsgLabel.Move(1260, 330, 3555, 990);
    MsgLabel.setBackColor(White);
    // The number and the input box lie below the visible area.
    MsgFlag.Move(1260, 2400, 1000, 255);
    MsgText.Move(1260, 2760, 2955, 285);
    const struct {
        CommandButton* button;
        double left;
    } buttons[] = {{&MsgOK, 1245}, {&MsgYes, 2115}, {&MsgNo, 2970}, {&MsgCancel, 3840}};
    for (const auto& b : buttons) b.button->Move(b.left, 1470, 750, 270);
    MsgTimer.setInterval(3000);
}

void MessageBox::onFormLoad() {
    Move(Left(), Top(), 5050, 2200);
    SwapFrame.Move(1380, 90, 3495, 1560);
}

void MessageBox::DefSize() {
    growBy(-grownWidth_, -grownHeight_);
    if (kind_ == MessageBoxKind::Installer) Move(Left(), Top(), 5240, 2335);
    else Move(Left(), Top(), 5050, 2200);
}

void MessageBox::CheckScreen() {
    if (kind_ == MessageBoxKind::Installer) {
        checkInstallerScreen();
        return;
    }
    if (kind_ == MessageBoxKind::Main && messageBoxProgram().keepOffPrimaryScreen &&
        messageBoxProgram().keepOffPrimaryScreen())
        return;
    QSizeF screen;
    if (!primaryScreenTwips(&screen)) return;
    const QPointF p = kind_ == MessageBoxKind::Voice
                          ? liftedOnScreen(Left(), Top(), Width(), Height(), screen.width(), screen.height())
                          : keepOnScreen(Left(), Top(), Width(), Height(), screen.width(), screen.height());
    Move(p.x(), p.y());
}

// The installer's box keeps 200 twips to every edge of the screen's free area, its frame included.
void MessageBox::checkInstallerScreen() {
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

void MessageBox::setInputPlain(bool plain) {
    MsgText.setBackColor(plain ? 0xE0E0E0 : White);
    if (auto* line = qobject_cast<QLineEdit*>(MsgText.widget())) line->setFrame(!plain);
}

int MessageBox::MsgOn() { return MsgOn(MessageText, MessageCode); }

int MessageBox::ask(const QString& text, const QString& code, const QWidget* over) {
    MessageText = text;
    MessageCode = code;
    MessageInput.clear();
    return MsgOn(MessageText, MessageCode, over);
}

int MessageBox::MsgOn(QString text, QString& code, const QWidget* over) {
    if (answeredByScript(text, code)) return MessageResult;
    const MessageCodeParts parts = MessageCodeParts::parse(code);
    if (open_) {
        // The one box is showing already (a timer of another window asked meanwhile): this
        // message cannot be shown; it counts as not answered.
        code = QString(parts.focus);
        MessageResult = 0;
        return MessageResult;
    }
    const bool main = kind_ == MessageBoxKind::Main;
    const bool voice = kind_ == MessageBoxKind::Voice;

    if (main) for (auto* pic : {&Message, &Question, &Warning}) pic->setVisible(false);
    for (auto* b : {&MsgOK, &MsgYes, &MsgNo, &MsgCancel, &MsgCopy, &MsgMove, &MsgIgnore}) b->setVisible(false);
    MsgText.setVisible(false);

    MsgLabel.setText(main ? QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")) : text);
    fitMessageText();

    MessageResult = 0;
    if (main && parts.selfClosing) {
        FlashTimer.setEnabled(false);
        FlashTimer.setEnabled(true);
    }
    if (voice && code.right(4) == QLatin1String("1011")) OKTimer.setEnabled(true);
    MsgFlag.setCaption(parts.number);

    using Picture = MessageCodeParts::Picture;
    if (main) {
        if (parts.picture == Picture::Information) Message.setVisible(true);
        if (parts.picture == Picture::Question) Question.setVisible(true);
        if (parts.picture == Picture::Warning) Warning.setVisible(true);
    }
    if (parts.inputBox && !voice) {
        MsgText.setText(MessageInput);
        MsgText.setVisible(true);
    }
    showButtons(parts.buttons);

    code = QString(parts.focus);
    code_ = &code;
    focus_ = parts.focus;

    place(parts.overPlayer, over);

    if (main && !parts.hasVoiceAnswer() && messageBoxProgram().pauseVoice && messageBoxProgram().pauseVoice())
        voicePaused_ = true;
    MsgTimer.setEnabled(false);
    MsgTimer.setEnabled(true);
    if (kind_ == MessageBoxKind::Installer) Ports::sound().beep();
    showModal();
    code_ = nullptr;
    return MessageResult;
}

void MessageBox::showButtons(int buttons) {
    using B = MessageCodeParts;
    if (kind_ == MessageBoxKind::Voice) {
        // The voice box has no Ignore, Copy or Move; a box naming none of its buttons gets OK.
        MsgOK.setVisible(buttons & B::OK || !(buttons & (B::Yes | B::No | B::Cancel)));
        MsgYes.setVisible(buttons & B::Yes);
        MsgNo.setVisible(buttons & B::No);
        MsgCancel.setVisible(buttons & B::Cancel);
        return;
    }
    MsgIgnore.setVisible(buttons & B::Ignore);
    MsgCopy.setVisible(buttons & B::CopyMove);
    MsgMove.setVisible(buttons & B::CopyMove);
    MsgNo.setVisible(buttons & B::No);
    MsgYes.setVisible(buttons & B::Yes);
    MsgCancel.setVisible(buttons & B::Cancel);
    MsgOK.setVisible(buttons & B::OK);
}

void MessageBox::place(bool overPlayer, const QWidget* over) {
    switch (kind_) {
    case MessageBoxKind::Installer: CheckScreen(); return;  // it stays where it is
    case MessageBoxKind::Voice: {
        QPointF at(Left(), Top());
        if (over) {
            const QRect g = over->frameGeometry();
            const QPoint c = g.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2);
            at = QPointF(Twips::fromPixelsX(c.x()), Twips::fromPixelsY(c.y()));
        }
        Move(at.x(), at.y());
        CheckScreen();
        return;
    }
    case MessageBoxKind::Main: break;
    }
    double left = Left(), top = Top();
    const double w = Width(), h = Height();
    const MessageBoxProgram& program = messageBoxProgram();
    if (program.mainWindow) {
        if (const std::optional<QRectF> m = program.mainWindow()) {
            left = m->left() + m->width() / 2 - w / 2;
            top = m->top() + m->height() / 2 - h / 2;
        }
    }
    if (overPlayer && playerCorner) {
        if (const std::optional<QPointF> corner = playerCorner()) {
            left = corner->x() + 165;
            top = corner->y() + 4850;
        }
    }
    if (program.splash) {
        if (const std::optional<QRectF> s = program.splash()) {
            left = s->left() + (s->width() - w) / 2;
            top = s->top() + (s->height() - h) / 2;
        }
    }
    Move(left, top);
    CheckScreen();
}

void MessageBox::showModal() {
    open_ = true;
    show();
    if (kind_ == MessageBoxKind::Installer) raise();  // over the wizard window, which stays on the screen
    activateWindow();
    if (onShown) onShown();
    if (!open_) return;
    QEventLoop loop;
    loop_ = &loop;
    loop.exec();
    loop_ = nullptr;
}

void MessageBox::closeBox(int result) {
    if (!open_) return;
    MessageResult = result;
    FlashTimer.setEnabled(false);
    OKTimer.setEnabled(false);
    // A focus step still due belongs to this box: it must never reach the next one.
    MsgTimer.setEnabled(false);
    open_ = false;
    hide();
    if (voicePaused_) {
        voicePaused_ = false;
        if (messageBoxProgram().resumeVoice) messageBoxProgram().resumeVoice();
    }
    if (loop_) loop_->quit();
}

void MessageBox::onMsgOKClick() {
    if (open_ && MsgText.Visible()) MessageText = MsgText.Text();
    closeBox(1);
}
void MessageBox::onMsgCancelClick() {
    closeBox(2);
    if (onAnswered) onAnswered();
}
void MessageBox::onMsgYesClick() {
    closeBox(6);
    if (onAnswered) onAnswered();
}
void MessageBox::onMsgNoClick() {
    closeBox(7);
    if (onAnswered) onAnswered();
}
void MessageBox::onMsgIgnoreClick() { closeBox(5); }
void MessageBox::onMsgCopyClick() { closeBox(11); }
void MessageBox::onMsgMoveClick() { closeBox(12); }

void MessageBox::onMsgTextKeyPress(int& keyAscii) {
    // Enter moves to OK; it does not press it.
    if (keyAscii != 13) return;
    keyAscii = 0;
    if (MsgOK.Visible()) MsgOK.SetFocus();
}

void MessageBox::onMsgTimerTimer() {
    MsgTimer.setEnabled(false);
    focusStep();
}

// The focus step, once after the box opened: the button the focus digit names gets the focus.
void MessageBox::focusStep() {
    if (kind_ != MessageBoxKind::Main) {
        if (!code_ || *code_ == "0") return;
        switch (focus_.unicode()) {
        case '1': MsgOK.SetFocus(); break;
        case '2': MsgCancel.SetFocus(); break;
        case '3': MsgYes.SetFocus(); break;
        case '4': MsgNo.SetFocus(); break;
        case '5':
            if (kind_ == MessageBoxKind::Voice) break;
            MsgCopy.SetFocus();
            MsgMove.SetFocus();
            break;
        case '6':
            if (kind_ != MessageBoxKind::Voice) MsgIgnore.SetFocus();
            break;
        case '8':
            if (kind_ != MessageBoxKind::Voice) MsgText.SetFocus();
            break;
        default: break;
        }
        *code_ = "0";
        return;
    }
    if (focus_.isDigit() && focus_ != '0') {
        auto focusIfShown = [](CommandButton& b) {
            if (b.Visible()) b.SetFocus();
        };
        switch (focus_.unicode()) {
        case '1': focusIfShown(MsgOK); break;
        case '2': focusIfShown(MsgCancel); break;
        case '3': focusIfShown(MsgYes); break;
        case '4': focusIfShown(MsgNo); break;
        case '5':
            focusIfShown(MsgCopy);
            focusIfShown(MsgMove);
            break;
        case '6': focusIfShown(MsgIgnore); break;
        default: break;
        }
        if (MsgText.Visible() && MsgText.BackColor() == White && MsgText.Text().isEmpty()) MsgText.SetFocus();
        MessageCode = QStringLiteral("0");
    }
    // The About box (number 160) keeps its grey field out of the focus.
    if (MsgText.Visible() && MsgFlag.Caption() != QLatin1String("160")) MsgText.SetFocus();
}

void MessageBox::onFlashTimerTimer() {
    FlashTimer.setEnabled(false);
    closeBox(0);
}

void MessageBox::onOKTimerTimer() {
    OKTimer.setEnabled(false);
    if (open_) onMsgOKClick();
}

void MessageBox::onNumSwapClick() {
    SwapOpt.forEach([](int, OptionButton& o) { o.setValue(false); });
    SwapCheck.setValue(0);
}

// Widens and heightens the box and what lies in it; negative values take a growth back.
void MessageBox::growBy(double width, double height) {
    if (width == 0 && height == 0) return;
    Move(Left(), Top(), Width() + width, Height() + height);
    MsgLabel.Move(MsgLabel.Left(), MsgLabel.Top(), MsgLabel.Width() + width, MsgLabel.Height() + height);
    switch (kind_) {
    case MessageBoxKind::Main:
        HFrame.setWidth(HFrame.Width() + width);
        MsgFlag.setWidth(MsgFlag.Width() + width);
        MsgTitle.setWidth(MsgTitle.Width() + width);
        MsgText.setTop(MsgText.Top() + height);
        BFrame.Move(BFrame.Left(), BFrame.Top() + height, BFrame.Width() + width, BFrame.Height());
        break;
    case MessageBoxKind::Installer:
        MsgText.setTop(MsgText.Top() + height);
        for (CommandButton* b : {&MsgOK, &MsgCopy, &MsgMove, &MsgYes, &MsgNo, &MsgIgnore, &MsgCancel})
            b->Move(b->Left() + width / 2, b->Top() + height);
        MsgShape.Move(0, 0, MsgShape.Width() + width, MsgShape.Height() + height);
        break;
    case MessageBoxKind::Voice:
        for (CommandButton* b : {&MsgOK, &MsgYes, &MsgNo, &MsgCancel}) b->setTop(b->Top() + height);
        MsgFlag.setTop(MsgFlag.Top() + height);
        break;
    }
    grownWidth_ += width;
    grownHeight_ += height;
}

// A long message makes the box grow - first wider, then higher - as far as the screen allows, so
// that the whole text shows without scrolling; only a text too long even for that is set in a
// smaller type (down to 7 points) and, last, scrolls (the installer's box only grows). A short one
// keeps the box's own size.
void MessageBox::fitMessageText() {
    growBy(-grownWidth_, -grownHeight_);
    if (kind_ == MessageBoxKind::Installer) {
        QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen) return;
        const QRect r = screen->availableGeometry();
        // Room on the screen beyond the box, 200 twips kept free on each side.
        const double spareWidth = Twips::fromPixelsX(r.width()) - 400 - Width();
        const double spareHeight = Twips::fromPixelsY(r.height()) - 400 - Height() - 400;
        const TextGrowth g = GrowthForText(MsgLabel, 9.75, spareWidth, spareHeight);
        growBy(g.wider, g.higher);
        return;
    }
    auto* edit = qobject_cast<QPlainTextEdit*>(MsgLabel.widget());
    if (!edit) return;
    if (baseFontSize_ <= 0) baseFontSize_ = edit->font().pointSizeF();
    const TextGrowth g = MessageGrowth(MsgLabel, baseFontSize_, Width(), Height());
    growBy(g.wider, g.higher);
    ShrinkTextToFit(MsgLabel, baseFontSize_);
}
