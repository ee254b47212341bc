// The message box every part of a program reports to the user and asks its questions in. One box
// serves the four programs; each program's box has its own look (MessageBoxKind) and the program
// tells it, through MessageBoxProgram, what it needs to know of the program's windows.
//
// Calling protocol (the registers MessageText, MessageCode, MessageInput and MessageResult below: one
// set in each program, which every box of it reads and answers in):
//   askMessage(text, code[, input]) shows the box and returns the answer: 0 none (closed itself),
//   1 OK, 2 Cancel, 5 Ignore, 6 Yes, 7 No, 11 Copy, 12 Move; after OK on a box with an input box
//   MessageText holds the typed text. code is 7 characters NNNDBBF, or "" for a notice that closes
//   itself after 3 seconds.
//   messageBoxOn() shows the box for the registers as the caller set them (MessageResult read after).
// The box consumes MessageCode: it returns holding only the focus digit (or "0" once the focus
// step has run).
//
// Callers may change the input box's length limit (MsgText.setMaxLength), the captions of OK, Yes
// and No, or show SwapFrame before the call; they set them back afterwards.
#pragma once

#include "platform/time/Timer.h"
#include "platform/ui/MessageRegisters.h"
#include "platform/ui/Controls.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

class QEventLoop;

struct ShownMessage {
    QString code;
    QString text;
};

// A test's scripted answers: while one is active the box shows nothing, records each message and
// answers with the next scripted answer (and input).
class MessageScript {
public:
    explicit MessageScript(QList<int> answers = {}, QStringList inputs = {});
    ~MessageScript();
    MessageScript(const MessageScript&) = delete;
    MessageScript& operator=(const MessageScript&) = delete;

    static MessageScript* active();

    QList<int> answers;
    QStringList inputs;
    QList<ShownMessage> shown;
    // When set, it answers each box (given its code and text) instead of the list.
    std::function<int(const QString& code, const QString& text)> answer;

private:
    MessageScript* previous_;
};

int askMessage(const QString& text, const QString& code, const QString& input = {});
void messageBoxOn();

// While one is alive, a notice (a box whose one answer is OK, with no input box) waits and is
// shown when the outermost one ends, in the order told; it is answered OK at once. Work that holds
// the database in one piece shows no notice in the middle of it: a box waits for the user, and
// every other program would wait for him too. Questions are shown as always.
class NoticesAfter {
public:
    NoticesAfter();
    ~NoticesAfter();
    NoticesAfter(const NoticesAfter&) = delete;
    NoticesAfter& operator=(const NoticesAfter&) = delete;
};

namespace platform::ui {

class MessageBox;

// The look and the rules of a program's box.
//   Main       the main program's: white, borderless and topmost, the program's name in a band at
//              the top, a picture beside the text, the swap-options panel; centred on the main
//              window (on the splash while it shows, at the player for codes beginning with "P");
//              the empty code closes itself after 3 seconds with 0; pauses the voice link while a
//              box shows that the voice companion cannot answer.
//   Installer  the installer's: 5240 x 2335 in a frame of the wizard's colour, number, text and
//              buttons only; centred on the screen once, a beep before each box.
//   Voice      the voice companion's: one picture always, OK, Yes, No and Cancel only, the number
//              out of view; centred on the window it is shown over; codes ending "1011" close
//              themselves after 3 seconds as if OK was pressed; the focus step after 3 seconds.
enum class MessageBoxKind { Main, Installer, Voice };

// What the box needs of the program it serves. The program sets it at its start; unset hooks
// count as "no such window".
struct MessageBoxProgram {
    // The program's box for askMessage and messageBoxOn (loaded at its first use). Unset: a box of
    // the main look that the platform keeps.
    std::function<MessageBox&()> box;
    // The program's name in the top band of the main look.
    QString title = QStringLiteral("Velquorin");
    // The main window's place (twips: Left, Top, Width, Height) while it is loaded.
    std::function<std::optional<QRectF>()> mainWindow;
    // The splash window's place while it is on the screen.
    std::function<std::optional<QRectF>()> splash;
    // True while the box should stay where it is placed (the program runs on a secondary screen).
    std::function<bool()> keepOffPrimaryScreen;
    // A box the voice companion cannot answer is shown: pause the voice link; true when it was
    // running and is paused now.
    std::function<bool()> pauseVoice;
    // That box closed: the voice link runs again.
    std::function<void()> resumeVoice;
};
MessageBoxProgram& messageBoxProgram();

// Where the voice look's box stands so that it stays on the screen: at least 200 twips inside the
// left, right and top edges; a box that would reach into the bottom 200 twips is lifted to 1200
// twips above the bottom.
QPointF liftedOnScreen(double left, double top, double w, double h, double sw, double sh);

class MessageBox : public Form {
public:
    explicit MessageBox(MessageBoxKind kind = MessageBoxKind::Main);
    ~MessageBox() override;

    MessageBoxKind kind() const { return kind_; }

    // Shows MessageText with MessageCode and returns when the box is closed (MessageResult).
    int MsgOn();
    // Shows the text with the code modally and returns MessageResult. The code is left holding
    // only the focus digit (and "0" once the focus step has run). The voice look centres the box
    // on `over` when given.
    int MsgOn(QString text, QString& code, const QWidget* over = nullptr);
    // The protocol in one call: sets the registers (no input text), shows the box, returns the
    // answer.
    int ask(const QString& text, const QString& code, const QWidget* over = nullptr);

    void DefSize();      // back to the look's default size
    void CheckScreen();  // keep the box on the primary screen (the main look: unless it is kept off)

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
    void onOKTimerTimer();
    void onNumSwapClick();
    void onFormLoad();

    // ---- hooks ----
    // The collection player's Left and Top in twips while it is loaded (a code beginning with "P"
    // places the main look's box over it); unset while there is no player.
    std::function<std::optional<QPointF>()> playerCorner;
    // Called once the box is on the screen, before the box waits for an answer: tests answer the
    // real box from here (click a button, advance the fake clock).
    std::function<void()> onShown;
    // After Yes, No or Cancel (the voice companion makes its bar topmost again).
    std::function<void()> onAnswered;

    // ---- controls ----
    using Label = platform::ui::Label;
    using CommandButton = platform::ui::CommandButton;

private:
    const MessageBoxKind kind_;
    // The main look puts the number in its top band and the buttons in a bar; the others put
    // them straight on the window.
    Container& inMainLook(Container& c) { return kind_ == MessageBoxKind::Main ? c : *this; }

public:
    Frame HFrame{*this};
    // The band at the top shows the box's title, the program's name; the message number stays
    // in MsgFlag, out of sight (the program reads it, the caller never needs it).
    Label MsgTitle{HFrame};
    Label MsgFlag{inMainLook(HFrame)};
    TextBox MsgLabel{*this, true};
    PictureBox Message{*this};
    PictureBox Question{*this};
    PictureBox Warning{*this};
    TextBox MsgText{*this};
    Frame BFrame{*this};
    CommandButton MsgOK{inMainLook(BFrame)};
    CommandButton MsgYes{inMainLook(BFrame)};
    CommandButton MsgNo{inMainLook(BFrame)};
    CommandButton MsgCancel{inMainLook(BFrame)};
    CommandButton MsgCopy{inMainLook(BFrame)};
    CommandButton MsgMove{inMainLook(BFrame)};
    CommandButton MsgIgnore{inMainLook(BFrame)};
    Frame SwapFrame{*this};
    ControlArray<OptionButton> SwapOpt{SwapFrame};
    CheckBox SwapCheck{SwapFrame};
    CheckBox NumSwap{SwapFrame};
    platform::Timer MsgTimer{*this};
    platform::Timer FlashTimer{*this};   // closes the main look's self-closing box
    platform::Timer OKTimer{*this};      // presses OK of the voice look's self-closing box
    // The frame round the installer's box, in the wizard's colour.
    Shape MsgShape{*this};

protected:
    // Shows the window and waits until it is closed.
    void showModal();
    void closeBox(int result);

private:
    void layOutMain();
    void layOutInstaller();
    void layOutVoice();
    void showButtons(int buttons);
    void place(bool overPlayer, const QWidget* over);
    void checkInstallerScreen();
    void focusStep();
    void fitMessageText();
    void growBy(double width, double height);
    double baseFontSize_ = 0;
    // What the last long message added to the box's width and height (twips); taken back before
    // the next message is measured.
    double grownWidth_ = 0, grownHeight_ = 0;

    bool voicePaused_ = false;
    bool open_ = false;
    QChar focus_ = '0';
    QString* code_ = nullptr;   // the caller's code variable while the box is open
    QEventLoop* loop_ = nullptr;
    QWidget* border_ = nullptr;
};

}  // namespace platform::ui
