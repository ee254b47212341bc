/*
 * Shows the program's one modal message box and hands back the button pressed as a number. A
 * caller's text, code and input pass through globals into MsgOn, which sets up the controls from
 * the parsed code, fits and places the window, and then waits in a nested event loop. Buttons,
 * Escape, the flash timer and a close request all end in closeBox, which stores MessageResult and
 * releases the loop. While a MessageScript is active no window appears and the answers come from
 * its list.
 */
#include "shell/Messenger.h"

#include <QPlainTextEdit>

#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/Logo.h"
#include "shell/MainFrame.h"
#include "shell/ScreenPlacement.h"

#include <QApplication>
#include <QEventLoop>
#include <QFrame>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>

#include <cmath>

using platform::ui::Twips;

// ---- MessageScript ------------------------------------------------------------------------------

namespace {
MessageScript* g_script = nullptr;
}

// Scripts nest: the newest one answers, and its destructor puts the one before it back. They must
// therefore be destroyed in the reverse order of their making, as local objects are.
MessageScript::MessageScript(QList<int> a, QStringList in)
    : answers(std::move(a)), inputs(std::move(in)), previous_(g_script) {
    g_script = this;
}
MessageScript::~MessageScript() { g_script = previous_; }
MessageScript* MessageScript::active() { return g_script; }

// The result is 0 when the box closes without a button. With an input box, a result of 1 means
// that MessageText no longer holds the question but the text typed, so a caller reads it from
// there before asking anything else.
int askMessage(const QString& text, const QString& code, const QString& input) {
    MessageText = text;
    MessageResult = 0;
    MessageInput = input;
    MessageCode = code;
    forms().messenger().MsgOn();
    return MessageResult;
}

void messageBoxOn() { forms().messenger().MsgOn(); }

// ---- the window ---------------------------------------------------------------------------------

namespace {

constexpr platform::ui::OleColor White = 0xFFFFFF;

// The thin line round the borderless box, drawn over everything and deaf to the mouse.
class BoxBorder : public QWidget {
public:
    // Being a child of the box, the border would otherwise catch the clicks meant for the buttons
    // under it.
    explicit BoxBorder(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(QColor(0x60, 0x60, 0x60));
        // drawRect with a thin pen reaches one pixel past the given width and height. On a box 100
        // pixels wide the right edge would fall on column 100, outside the last column 99, so both
        // sizes are reduced by one.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

}  // namespace

Messenger::Messenger() {
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // Application modal stops input to the program's other windows, but not their timers. That is
    // why MsgOn can be called again while a box is waiting.
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(QStringLiteral("Velquorin"));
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
    // This caption is never shown; it only carries the message number from MsgOn to the focus step
    // in onMsgTimerTimer.
    MsgFlag.setVisible(false);

    MsgLabel.setLocked(true);
    MsgLabel.setBackColor(White);
    if (auto* f = qobject_cast<QFrame*>(MsgLabel.widget())) f->setFrameShape(QFrame::NoFrame);
    MsgLabel.widget()->setFocusPolicy(Qt::NoFocus);
    MsgLabel.Move(1410, 300, 3525, 1320);

    for (auto* pic : {&Message, &Question, &Warning}) {
        pic->Move(90, 420, 1200, 1170);
        pic->setVisible(false);
    }
    platform::ui::DrawStandardPicture(Message, QStyle::SP_MessageBoxInformation);
    platform::ui::DrawStandardPicture(Question, QStyle::SP_MessageBoxQuestion);
    platform::ui::DrawStandardPicture(Warning, QStyle::SP_MessageBoxWarning);

    MsgText.setBackColor(White);
    MsgText.setMaxLength(25);
    MsgText.Move(1485, 1305, 2955, 285);
    MsgText.setVisible(false);
    MsgText.onKeyPress = [this](int& k) { onMsgTextKeyPress(k); };

    BFrame.setBorderStyle(0);
    BFrame.setBackColor(0xEFE0E0);
    BFrame.Move(0, 1680, 5025, 495);
    struct ButtonSpec {
        CommandButton* button;
        const char* caption;
        double left, height;
        void (Messenger::*handler)();
    };
    // OK and Copy, Yes and Move, No and Ignore take almost the same places (1380 and 1350, for
    // example, at a width of 750). A code that showed both buttons of such a pair would lay one
    // over the other.
    const ButtonSpec buttons[] = {
        {&MsgOK, "OK", 1380, 270, &Messenger::onMsgOKClick},
        {&MsgYes, "Yes", 2250, 270, &Messenger::onMsgYesClick},
        {&MsgNo, "No", 3075, 270, &Messenger::onMsgNoClick},
        {&MsgCancel, "Cancel", 3915, 300, &Messenger::onMsgCancelClick},
        {&MsgCopy, "Copy", 1350, 300, &Messenger::onMsgCopyClick},
        {&MsgMove, "Move", 2205, 300, &Messenger::onMsgMoveClick},
        {&MsgIgnore, "Ignore", 3060, 300, &Messenger::onMsgIgnoreClick},
    };
    for (const ButtonSpec& b : buttons) {
        b.button->setCaption(QString::fromLatin1(b.caption));
        b.button->Move(b.left, 120, 750, b.height);
        b.button->setVisible(false);
        // The handler is copied into the lambda because the table is a local array, gone by the
        // time a button is clicked.
        auto handler = b.handler;
        b.button->onClick = [this, handler] { (this->*handler)(); };
    }

    SwapFrame.setBorderStyle(0);
    SwapFrame.setBackColor(White);
    SwapFrame.setVisible(false);
    // The index is written out because it does not follow the order on screen: option 0 stands
    // lowest, at 1290, and option 1 at the top, at 90.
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
        SwapOpt(o.index).setFontName(platform::ui::type::family(platform::ui::TypeFace::Narrow));
        SwapOpt(o.index).Move(90, o.top, 1750, 255);
    }
    SwapCheck.setCaption(QStringLiteral("X Swap"));
    SwapCheck.setBackColor(White);
    SwapCheck.Move(1890, 510, 1455, 255);
    NumSwap.setCaption(QStringLiteral("NumSwap"));
    NumSwap.setBackColor(White);
    NumSwap.Move(1890, 900, 1455, 255);
    NumSwap.onClick = [this] { onNumSwapClick(); };

    MsgTimer.setEnabled(false);
    MsgTimer.setInterval(300);
    MsgTimer.onTimer = [this] { onMsgTimerTimer(); };
    FlashTimer.setEnabled(false);
    FlashTimer.setInterval(3000);
    FlashTimer.onTimer = [this] { onFlashTimerTimer(); };

    // Escape answers 0, as the flash timer does, and not the 2 of the Cancel button. With no box
    // open the key is left alone.
    onKeyDown = [this](int& keyCode, int) {
        if (keyCode != platform::ui::Key::Escape || !open_) return;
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
    // The border is fitted to the new size and raised again, so that it stays above the other
    // controls.
    onResize = [this] {
        border_->setGeometry(rect());
        border_->raise();
    };
    onFormLoad();
}

Messenger::~Messenger() {
    // A box still waiting (the program ends under it) lets its caller go on.
    if (loop_) loop_->quit();
}

void Messenger::onFormLoad() {
    Move(Left(), Top(), 5050, 2200);
    SwapFrame.Move(1380, 90, 3495, 1560);
}

// The growth is taken back first, because Move alone would reset the outer size and leave the
// label, frames and input field at their grown places.
void Messenger::DefSize() {
    growBy(-grownWidth_, -grownHeight_);
    Move(Left(), Top(), 5050, 2200);
}

// Mode 3 is the user's consent to messages on a secondary screen, so the box is then not pulled
// back to the primary one.
void Messenger::CheckScreen() {
    if (ScreenMode == 3) return;
    QSizeF screen;
    if (!primaryScreenTwips(&screen)) return;
    const QPointF p = keepOnScreen(Left(), Top(), Width(), Height(), screen.width(), screen.height());
    Move(p.x(), p.y());
}

void Messenger::setInputPlain(bool plain) {
    MsgText.setBackColor(plain ? 0xE0E0E0 : White);
    if (auto* line = qobject_cast<QLineEdit*>(MsgText.widget())) line->setFrame(!plain);
}

// The text goes in as a copy, but the code by reference: MsgOn overwrites MessageCode itself with
// the focus digit, or empties it under a script.
void Messenger::MsgOn() { MsgOn(MessageText, MessageCode); }

void Messenger::MsgOn(QString text, QString& code) {
    const MessageCodeParts parts = MessageCodeParts::parse(code);
    if (MessageScript* s = MessageScript::active()) {
        s->shown.push_back({code, text});
        code.clear();  // consumed; no focus step follows a box that was never shown
        // A script that has run out of answers gives 0. An input is used up only when the answer
        // is 1 and the code asks for an input box: with answers 2, 1 and one input, the first
        // input box leaves the input for the second.
        MessageResult = s->answers.isEmpty() ? 0 : s->answers.takeFirst();
        if (MessageResult == 1 && parts.inputBox && !s->inputs.isEmpty())
            MessageText = s->inputs.takeFirst();
        return;
    }
    if (open_) {
        // The one box is showing already (a timer of another window asked meanwhile): this
        // message cannot be shown; it counts as not answered.
        code = QString(parts.focus);
        MessageResult = 0;
        return;
    }

    // The controls live on from one message to the next, so what the last one showed is hidden
    // before the new code picks its own.
    for (auto* pic : {&Message, &Question, &Warning}) pic->setVisible(false);
    for (auto* b : {&MsgOK, &MsgYes, &MsgNo, &MsgCancel, &MsgCopy, &MsgMove, &MsgIgnore})
        b->setVisible(false);
    MsgText.setVisible(false);

    MsgLabel.setText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // This must come before place, which centres the box by its final width and height.
    fitMessageText();

    if (parts.selfClosing) {
        MessageResult = 0;
        // Switching off and on starts the full interval afresh.
        FlashTimer.setEnabled(false);
        FlashTimer.setEnabled(true);
    }
    MsgFlag.setCaption(parts.number);

    using Picture = MessageCodeParts::Picture;
    if (parts.picture == Picture::Information) Message.setVisible(true);
    if (parts.picture == Picture::Question) Question.setVisible(true);
    if (parts.picture == Picture::Warning) Warning.setVisible(true);
    if (parts.inputBox) {
        MsgText.setText(MessageInput);
        MsgText.setVisible(true);
    }

    using B = MessageCodeParts;
    MsgIgnore.setVisible(parts.buttons & B::Ignore);
    MsgCopy.setVisible(parts.buttons & B::CopyMove);
    MsgMove.setVisible(parts.buttons & B::CopyMove);
    MsgNo.setVisible(parts.buttons & B::No);
    MsgYes.setVisible(parts.buttons & B::Yes);
    MsgCancel.setVisible(parts.buttons & B::Cancel);
    MsgOK.setVisible(parts.buttons & B::OK);

    code = QString(parts.focus);
    focus_ = parts.focus;

    place(parts.overPlayer);

    // State 1 is changed to 2 for as long as the box waits, unless the code provides for a voice
    // answer. voicePaused_ records that this box made the change, so that closeBox restores 1 only
    // then.
    if (!parts.hasVoiceAnswer() && VoiceState == 1) {
        VoiceState = 2;
        voicePaused_ = true;
    }
    MsgTimer.setEnabled(false);
    MsgTimer.setEnabled(true);
    showModal();
}

// Later choices override earlier ones: the main window's centre, then the player's corner if asked
// for and known, then a visible splash. For a main window at 3000, 12000 wide, a box of 5050 gets
// left = 3000 + 6000 - 2525 = 6475.
void Messenger::place(bool overPlayer) {
    double left = Left(), top = Top();
    const double w = Width(), h = Height();
    if (forms().hasMainFrame()) {
        const MainFrame& m = forms().mainFrame();
        left = Twips::fromPixelsX(m.x()) + Twips::fromPixelsX(m.width()) / 2 - w / 2;
        top = Twips::fromPixelsY(m.y()) + Twips::fromPixelsY(m.height()) / 2 - h / 2;
    }
    if (overPlayer && playerCorner) {
        if (const std::optional<QPointF> corner = playerCorner()) {
            left = corner->x() + 165;
            top = corner->y() + 4850;
        }
    }
    const Logo& splash = forms().logo();
    if (splash.isVisible()) {
        left = Twips::fromPixelsX(splash.x()) + (Twips::fromPixelsX(splash.width()) - w) / 2;
        top = Twips::fromPixelsY(splash.y()) + (Twips::fromPixelsY(splash.height()) - h) / 2;
    }
    Move(left, top);
    CheckScreen();
}

void Messenger::showModal() {
    open_ = true;
    show();
    activateWindow();
    if (onShown) onShown();
    // onShown may already have answered the box. No loop existed then for closeBox to quit, so
    // starting one now would wait for an answer that has already been given.
    if (!open_) return;
    QEventLoop loop;
    loop_ = &loop;
    loop.exec();
    loop_ = nullptr;
}

// Only the first close counts; a later click or timer finds open_ false and cannot change the
// result. The result is stored before the loop is released, since the waiting caller reads it
// next.
void Messenger::closeBox(int result) {
    if (!open_) return;
    MessageResult = result;
    FlashTimer.setEnabled(false);
    // A focus step still due belongs to this box: it must never reach the next one.
    MsgTimer.setEnabled(false);
    open_ = false;
    hide();
    if (voicePaused_) {
        voicePaused_ = false;
        VoiceState = 1;
    }
    if (loop_) loop_->quit();
}

void Messenger::onMsgOKClick() {
    // The typed text is taken over only while the box is open, so a late click cannot overwrite
    // MessageText.
    if (open_ && MsgText.Visible()) MessageText = MsgText.Text();
    closeBox(1);
}
void Messenger::onMsgCancelClick() { closeBox(2); }
void Messenger::onMsgYesClick() { closeBox(6); }
void Messenger::onMsgNoClick() { closeBox(7); }
void Messenger::onMsgIgnoreClick() { closeBox(5); }
void Messenger::onMsgCopyClick() { closeBox(11); }
void Messenger::onMsgMoveClick() { closeBox(12); }

void Messenger::onMsgTextKeyPress(int& keyAscii) {
    // Enter moves to OK; it does not press it.
    if (keyAscii != 13) return;
    keyAscii = 0;
    if (MsgOK.Visible()) MsgOK.SetFocus();
}

void Messenger::onMsgTimerTimer() {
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
            // Copy and Move are shown together, so the second call wins and Move ends up with the
            // focus.
            focusIfShown(MsgCopy);
            focusIfShown(MsgMove);
            break;
        case '6': focusIfShown(MsgIgnore); break;
        default: break;
        }
        if (MsgText.Visible() && MsgText.BackColor() == White && MsgText.Text().isEmpty())
            MsgText.SetFocus();
        MessageCode = QStringLiteral("0");
    }
    // The About box (number 160) keeps its grey field out of the focus.
    if (MsgText.Visible() && MsgFlag.Caption() != QLatin1String("160")) MsgText.SetFocus();
    // The focus step runs once per box; left running, the timer would keep pulling the focus back
    // from where the user put it.
    MsgTimer.setEnabled(false);
}

void Messenger::onFlashTimerTimer() {
    FlashTimer.setEnabled(false);
    closeBox(0);
}

void Messenger::onNumSwapClick() {
    SwapOpt.forEach([](int, platform::ui::OptionButton& o) { o.setValue(false); });
    SwapCheck.setValue(0);
}

// Widens and heightens the box and what lies in it; negative values take a growth back.
void Messenger::growBy(double width, double height) {
    // The sums in grownWidth_ and grownHeight_ are what lets a call with their negatives restore
    // the original layout. After growing by 600 and 300, growBy(-600, -300) brings both back to 0.
    if (width == 0 && height == 0) return;
    Move(Left(), Top(), Width() + width, Height() + height);
    MsgLabel.Move(MsgLabel.Left(), MsgLabel.Top(), MsgLabel.Width() + width, MsgLabel.Height() + height);
    HFrame.setWidth(HFrame.Width() + width);
    MsgFlag.setWidth(MsgFlag.Width() + width);
    MsgTitle.setWidth(MsgTitle.Width() + width);
    MsgText.setTop(MsgText.Top() + height);
    BFrame.Move(BFrame.Left(), BFrame.Top() + height, BFrame.Width() + width, BFrame.Height());
    grownWidth_ += width;
    grownHeight_ += height;
}

// A long message makes the box grow - first wider, then higher - as far as the screen allows, so
// that the whole text shows without scrolling; only a text too long even for that is set in a
// smaller type (down to 7 points) and, last, scrolls. A short one keeps the box's own size.
void Messenger::fitMessageText() {
    auto* edit = qobject_cast<QPlainTextEdit*>(MsgLabel.widget());
    if (!edit) return;
    // Growth is measured from the box's own size, so the last message's growth goes first;
    // otherwise a short text would inherit a large box.
    growBy(-grownWidth_, -grownHeight_);
    // The type size is remembered once, before any shrinking, so that a long message does not
    // leave smaller type as the starting size for the next.
    if (baseFontSize_ <= 0) baseFontSize_ = edit->font().pointSizeF();
    const platform::ui::TextGrowth g = MessageGrowth(MsgLabel, baseFontSize_, Width(), Height());
    growBy(g.wider, g.higher);
    platform::ui::ShrinkTextToFit(MsgLabel, baseFontSize_);
}
