/*
 * Runs the voice bar: it listens through a recogniser, sends the command numbers it hears to the
 * main program and follows the status texts that come back. Start reads the stored offsets, opens
 * the link, loads the vocabulary and starts the microphone, in that order. Heard words go through
 * CommandFor to onVoiceCmdRecognize, which posts the number over the link, answers an open box or
 * acts on the bar and its editor. Status texts arrive as the caption of the hidden Message label,
 * whose change handler runs CheckMessage to set pause, levels, docking and scale. StartingUp,
 * ListeningPaused, PauseHeld and Hearing are shared by these paths and decide what each may do.
 */
#include "voice/VoiceBar.h"

#include "platform/db/BusyWatch.h"
#include "platform/ui/ActionReads.h"
#include "platform/ui/UserAction.h"

#include "voice/CommandRows.h"

#include "platform/ui/Units.h"
#include "shell/ScreenPlacement.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <cmath>

namespace voice {

namespace {
using platform::ui::Twips;
// Size at scale 1, in twips. The height is one row of cells with its margins: 30 + 300 + 30 = 360.
constexpr double BarWidth = 4760, BarHeight = 360;
const QString Crlf = QStringLiteral("\r\n");
}  // namespace

QString DatabaseFailureText(const QString& reason) {
    return "Could not access database. Make sure that the files 'Callbase.dat', 'Velquorin' and 'VelquorinVoice1'"
           " are in the same folder (normally the folder Velquorin was installed into)." +
           (reason.isEmpty() ? QString() : Crlf + Crlf + reason);
}

// Returns an empty text when the database can be used. Options must hold row 3, while for Patter
// it is enough that the query can be prepared, so an empty Patter table passes.
QString DatabaseCheck(platform::Connection& db) {
    platform::Statement options(db, "SELECT OptID FROM Options WHERE OptID = 3");
    if (!options.ok() || !options.step()) return "The database has no options row 3.";
    platform::Statement patter(db, "SELECT ID FROM Patter LIMIT 1");
    if (!patter.ok()) return "The database has no table Patter.";
    return {};
}

// Names what a blocked read was for, in words that fit the message of WatchReads. The table name
// is compared in upper case, so its spelling in the SQL does not matter.
QString VoiceReadWhat(const QString& table) {
    const QString t = table.toUpper();
    if (t == QLatin1String("CALLS")) return QStringLiteral("The commands");
    if (t == QLatin1String("PATTER")) return QStringLiteral("The voice settings");
    if (t == QLatin1String("FIELDS")) return QStringLiteral("The layout of the voice bar");
    if (t == QLatin1String("HELP")) return QStringLiteral("The help text");
    return QStringLiteral("What this needs");
}

VoiceBar::VoiceBar(platform::ConnectionPtr db, VoiceMessenger& box) : db_(std::move(db)), box_(box) {
    // Every user action of the companion watches its database's reads, as the main program's do.
    // The message is the main program's warning with OK: it waits to be answered (a box whose
    // code ends in "1011" closes itself after 3 seconds, unread, and a click meant for its OK
    // lands on the editor beneath).
    platform::ui::WatchReads(this, {[this] { return db_; }, VoiceReadWhat,
                                    [this](const QString& text) { box_.ask(text, "1543011", this); }});
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setCaption("VELQUORIN VOICE 1");
    setBackColor(0xF06090);
    struct Place {
        platform::ui::Control& c;
        double left, width;
    };
    // Each cell apart from the next by the bar's colour (30 twips, two pixels), "T" and its box
    // one cell.
    const Place places[] = {{LbListen, 30, 270},   {LbCommand, 330, 1740}, {LbT, 2100, 150},
                            {ChkTop, 2250, 240},   {LbOpen, 2520, 240},    {ChkDock, 2790, 780},
                            {LbAdjust, 3600, 660}, {LbSend, 4290, 120},    {LbReceive, 4440, 120},
                            {LbExit, 4590, 150}};
    for (const Place& p : places) p.c.Move(p.left, 30, p.width, 300);
    for (Label* l : {&LbListen, &LbT, &LbOpen, &LbAdjust, &LbSend, &LbReceive, &LbExit}) l->setAlignment(2);
    LbListen.setCaption("S");
    LbListen.setBackColor(Working);
    LbListen.setToolTipText("'Stop Listening'");
    LbCommand.setCaption("None");
    LbCommand.setBackColor(0xFFFFFF);
    LbT.setCaption("T");
    LbOpen.setCaption("O");
    ChkDock.setCaption("DOCK");
    LbAdjust.setCaption("ADJUST");
    LbSend.setCaption("S");
    LbSend.setBackColor(Waiting);
    LbReceive.setCaption("R");
    LbReceive.setBackColor(Waiting);
    LbExit.setCaption("X");
    Message.Move(0, 600, 4000, 255);
    Message.setVisible(false);
    LbFlag.Move(0, 900, 4000, 255);
    LbFlag.setVisible(false);
    // Both boxes get their first value before their onClick handlers are set below, so this start
    // state cannot move the bar or change its window flags.
    ChkTop.setValue(1);
    ChkDock.setValue(1);

    LbListen.onClick = [this] { onLbListenClick(); };
    ChkTop.onClick = [this] { onChkTopClick(); };
    ChkDock.onClick = [this] { onChkDockClick(); };
    LbClose.setCaption("CLOSE EDITOR");
    LbClose.setAlignment(2);
    // Lies beyond the bar's width of 4760, so it comes into view only when sizeBar widens the
    // window to 9600 for the editor.
    LbClose.Move(4800, 30, 1500, 300);
    LbOpen.onClick = [this] { onLbOpenClick(); };
    LbClose.onClick = [this] { onLbCloseClick(); };
    Editor = std::make_unique<AliasEditor>(*this, db_, box_);
    Editor->programLevels = [this] { return ProgramLevels; };
    Editor->onUpdateVoice = [this] { RebuildMenu(true); };
    Editor->onHelp = [this] { onBtHelpClick(); };
    draggable(Editor->PnlPatter);
    LbAdjust.onClick = [this] { onLbAdjustClick(); };
    for (platform::ui::Control* c : {static_cast<platform::ui::Control*>(&LbCommand), static_cast<platform::ui::Control*>(&LbSend)})
        draggable(*c);
    // The bar's own surface drags the same way as the controls given to draggable.
    onMouseDown = [this](int button, int, double x, double y) {
        if (button == 1) WindowMove(x, y);
    };
    onMouseMove = [this](int button, int, double x, double y) {
        if (button == 1) dragTo(x, y);
    };
    onMouseUp = [this](int, int, double, double) { dragFrom_.reset(); };
    LbReceive.onClick = [this] { WindowMove(0, 0); };
    box_.onDockShown = [this] { SetTop(1); };
    // Runs while the docking sliders are moved, so the bar shows each choice at once. Nothing is
    // stored here; onLbAdjustClick writes the final offsets.
    box_.onDockSliders = [this](int h, int v) {
        if (ChkDock.Value() != 1) return;
        Offsets.h = h;
        Offsets.v = v;
        moveDocked(Rounding::Nearest);
    };
    LbExit.onClick = [this] { onLbExitClick(); };
    // CheckMessage rewrites the caption itself when it has finished; RewritingStatus keeps that
    // rewrite from being handled as a new status.
    Message.onChange = [this](const QString&) {
        if (!RewritingStatus) CheckMessage();
    };
    link.onValue = [this](const QString&, const QString& item, const QString& text) {
        if (item == QLatin1String("VoiceMessage")) Message.setCaption(text);
    };
    // The main program is gone (ended, killed, or its link dropped): nothing will drive the bar
    // any more, so it does not stay on the desktop; it closes as when the main program closes it,
    // from the event loop, once the start-up (if it is under way) is done.
    link.onDisconnected = [this] {
        LinkFailed = true;
        LbReceive.setBackColor(Failed);
        LbReceive.setToolTipText("NOT CONNECTED TO VELQUORIN");
        LinkLost = true;
        if (!StartingUp) QTimer::singleShot(0, this, [this] { closeOnLostLink(); });
    };
    box_.onAnswered = [this] { SetTop(1); };
    // A box stands in front of the bar, which leaves the top while it shows so that it covers no
    // part of the box, and takes the top back as the TOP box asks once the box has closed.
    box_.onAsking = [this] { SetTop(0); };
    box_.onAsked = [this] { SetTop(ChkTop.Value() == 1 ? 1 : 0); };
    // Closing the window itself asks first, and answer 7 keeps the bar open. The X cell takes
    // another path, through onLbExitClick, which saves the aliases and stores the position.
    onQueryUnload = [this](int& cancel) {
        if (box_.ask("Close Velquorin Voice 1?" + Crlf + Crlf + "(to reopen, click the 'VOICE' button in Velquorin)",
                     "0092123", this) == 7) {
            cancel = 1;
            return;
        }
        box_.hide();
        if (onClosed) onClosed();
    };
    Move(0, 0, BarWidth, BarHeight);
    QSizeF screen;
    // Without a primary screen the bar stays at 0, 0, where the line above put it.
    if (primaryScreenTwips(&screen)) Move((screen.width() - BarWidth) / 2, (screen.height() - BarHeight) / 2);
}

// Replaces the recogniser and the audio input together and connects their callbacks. Either may be
// null; failure is kept for the message startSpeech shows. It does not start listening: Hearing
// stays false until startHearing succeeds.
void VoiceBar::setSpeech(std::unique_ptr<Recogniser> recogniser, std::unique_ptr<AudioInput> audio,
                         const QString& failure) {
    // The input in use stops before the recogniser it feeds goes.
    if (audio_) audio_->stop();
    audio_.reset();
    Hearing = false;
    recogniser_ = std::move(recogniser);
    audio_ = std::move(audio);
    speechFailure_ = failure;
    if (recogniser_) {
        Recogniser* r = recogniser_.get();
        // Looks at recogniser_ on each call instead of keeping a pointer, so after a later change
        // without a recogniser the editor is told that no word is known.
        Editor->knows = [this](const QString& w) { return recogniser_ && recogniser_->knows(w); };
        recogniser_->onHeard = [this](const QString& words) {
            // CommandFor runs inside the forwarded call, so grammar_ is read on the bar's thread,
            // where LoadVocabulary replaces it.
            onBarThread([this, words] { onVoiceCmdRecognize(QString::number(CommandFor(grammar_, words)), words); });
        };
        recogniser_->onLevel = [this](int level) { onBarThread([this, level] { onVoiceCmdLevel(level); }); };
        // Samples go straight to the recogniser on the thread that delivers them. The plain
        // pointer holds because setSpeech drops the audio input before it replaces the recogniser.
        if (audio_) audio_->onSamples = [r](const int16_t* samples, size_t count) { r->feed(samples, count); };
    }
    if (audio_) audio_->onLost = [this](const QString& reason) { onBarThread([this, reason] { hearingLost(reason); }); };
}

// Runs f at once when already on the bar's thread and otherwise queues it there, because the
// controls may be touched on that thread only. Qt drops a queued call if the bar is destroyed
// first.
void VoiceBar::onBarThread(std::function<void()> f) {
    if (QThread::currentThread() == thread()) f();
    else QMetaObject::invokeMethod(this, std::move(f), Qt::QueuedConnection);
}

VoiceBar::~VoiceBar() { platform::ui::StopWatchingReads(this); }

bool VoiceBar::Start(const QString& serverName) {
    // The start-up is one user action: its reads wait for another program's lock once.
    bool started = false;
    platform::ui::RunAsAction([&] { started = startUp(serverName); });
    return started;
}

// Brings the bar up in a fixed order and returns false when the user gives up after a speech
// failure. While StartingUp is set, CheckMessage takes a status as a full starting state, and a
// lost link is only noted.
bool VoiceBar::startUp(const QString& serverName) {
    StartingUp = true;
    // Read before the link is opened, since a status that arrives during LinkMessage may already
    // use the offsets to work out the docking base.
    Offsets = DockOffsetsFrom(patterRow(-1));
    LinkMessage(serverName);
    // The stored status, unless it is the one the link has just delivered.
    if (const auto row0 = patterRow(0); row0 && *row0 != LastStatus) Message.setCaption(*row0);
    show();
    if (!startSpeech()) return false;
    LbSend.setBackColor(Waiting);
    LbSend.setToolTipText("WAITING TO SEND TO VELQUORIN");
    SendCode(998);
    StartingUp = false;
    ListeningPaused = false;
    if (!Hearing) {
        // The main program shows listening after 998: it learns at once that the bar does not.
        ListeningPaused = true;
        showListen();
        SendCode(996);
    }
    SetTop(1);
    // A link lost during the start-up was only noted by onDisconnected; the closing is queued
    // here, after the last start-up step that needs the bar.
    if (LinkLost) QTimer::singleShot(0, this, [this] { closeOnLostLink(); });
    // A stored or docked place left of or above the screen's origin would hide the bar, so it is
    // brought back to 1000 twips.
    if (Left() < 0) setLeft(1000);
    if (Top() < 0) setTop(1000);
    return true;
}

// Answer 2 gives up the start; with any other answer the bar goes on without working speech.
bool VoiceBar::askOnSpeechFailure(const QString& text) { return box_.ask(text, "0001031", this) != 2; }

// Loads the vocabulary before the microphone starts, so the first words heard already meet a
// grammar. Returns false only when the user chooses to give up.
bool VoiceBar::startSpeech() {
    if (!recogniser_) {
        // Cannot succeed without a recogniser; it is called to record the reason in
        // hearingFailure_, which showListen puts into the tooltip.
        startHearing(nullptr);
        return askOnSpeechFailure("Error: Could not initialize Voice Command. Make sure that the speech model "
                                  "(pocketsphinx-en-us) is installed and a microphone is connected. The help topic "
                                  "'Voice recognition' tells how to set up voice use." +
                                  (speechFailure_.isEmpty() ? QString() : Crlf + Crlf + speechFailure_));
    }
    VocabularyError = false;
    // A vocabulary left unread because the database was busy is no reason to ask: the bar starts,
    // and onLbListenClick reads the commands again.
    if (!LoadVocabulary(false) && !VocabularyUnread &&
        !askOnSpeechFailure("Errors while loading commands into vocabulary." + Crlf + Crlf +
                            vocabularyProblems_.join(Crlf)))
        return false;
    QString error;
    if (!startHearing(&error)) return askOnSpeechFailure("Could not start listening: " + error);
    return true;
}

// Sets Hearing and, on failure, keeps the reason in hearingFailure_. The checks stop at the first
// thing missing, so a missing recogniser is reported before a missing audio input, and the
// device's own reason is used only when both exist.
bool VoiceBar::startHearing(QString* error) {
    QString why;
    Hearing = recogniser_ && audio_ && audio_->start(&why);
    if (!Hearing) {
        if (!recogniser_) why = QStringLiteral("the speech model could not be loaded.");
        else if (!audio_) why = QStringLiteral("there is no audio input.");
        hearingFailure_ = why;
        if (error) *error = why;
    }
    return Hearing;
}

void VoiceBar::hearingLost(const QString& reason) {
    // Further reports of the same loss end here, so the main program gets 996 once for it.
    if (!Hearing) return;
    if (audio_) audio_->stop();
    Hearing = false;
    hearingFailure_ = reason;
    // The bar counts as paused from now on, so a click on "L" reaches SetPause(0), which tries to
    // start the microphone again.
    ListeningPaused = true;
    showListen();
    SendCode(996);
}

// Reads the commands and gives the recogniser a new grammar. False does not mean that nothing was
// loaded: when some phrases are left out, the others are in use and vocabularyProblems_ lists the
// rest. Callers look at VocabularyUnread to tell a busy database from these problems.
bool VoiceBar::LoadVocabulary(bool editorFilter) {
    vocabularyProblems_.clear();
    if (!recogniser_) return false;
    bool read = false;
    const QList<CommandRow> rows = ReadCommandRows(*db_, &read);
    // Another program holds the database: the vocabulary in use stays, the action says why, and
    // the commands are read again at the bar's next action that needs them.
    VocabularyUnread = !read && platform::BusyMet(*db_);
    if (VocabularyUnread) return false;
    if (!read) vocabularyProblems_ << "The commands could not be read: " + db_->lastErrorReason() + ".";
    Grammar next = BuildGrammar(VocabularyPhrases(rows, MenuFilter(editorFilter, ProgramLevels)),
                                [this](const QString& w) { return recogniser_->knows(w); });
    vocabularyProblems_ << next.leftOut;
    QString error;
    // Only a failed read keeps the old vocabulary here. A successful read that yields no phrases
    // is still handed to setGrammar.
    if (!read && next.empty()) {
        // Nothing to load: the vocabulary in use stays.
    } else if (recogniser_->setGrammar(next.jsgf, &error)) {
        // Replaced only after the recogniser has accepted the text, so CommandFor looks words up
        // in the same vocabulary that is being listened for.
        grammar_ = std::move(next);
    } else {
        vocabularyProblems_ << error;
    }
    VocabularyError = !vocabularyProblems_.isEmpty();
    return !VocabularyError;
}

// Loads the vocabulary for the open or closed editor and shows its problems. A busy database
// brings no box from here, because the watch on the reads reports it.
void VoiceBar::RebuildMenu(bool editorFilter) {
    if (!recogniser_) return;
    if (!LoadVocabulary(editorFilter) && !VocabularyUnread)
        box_.ask("Errors while loading menu." + Crlf + Crlf + vocabularyProblems_.join(Crlf), "0001011", this);
}

// Decides what a heard phrase does. Codes below 1400 belong to the main program, the others to the
// bar, its editor or an open box; 0 means no command matched. For example, 1405 with the editor
// closed ticks TOP, while 1417 with neither box nor editor open only shows its words.
void VoiceBar::onVoiceCmdRecognize(const QString& actionText, const QString& words) {
    bool number = false;
    int code = actionText.trimmed().toInt(&number);
    if (!number) code = 0;
    if (code > 0 && ListeningPaused) {
        // A paused bar takes only the spoken start-listening command (unless the pause is held);
        // anything else heard leaves the bar as it was, the phrase heard last included.
        if (code != 1402 || PauseHeld) return;
        LbCommand.setCaption(words);
        SetPause(0);
        return;
    }
    LbCommand.setCaption(QString());
    if (code > 0) {
        LbCommand.setCaption(words);
        // An open box takes its answers first. If the button for the spoken answer is not shown,
        // the phrase is used up without effect instead of going on to the editor.
        if (box_.isVisible()) {
            platform::ui::CommandButton* answer = code == 1417   ? &box_.MsgYes
                                                  : code == 1418 ? &box_.MsgNo
                                                  : code == 1419 ? &box_.MsgCancel
                                                  : code == 1454 ? &box_.MsgOK
                                                                 : nullptr;
            if (answer) {
                if (answer->Visible()) answer->Click();
                return;
            }
        }
        if (!EditorOpen) {
            if (code < 1400)
                SendCode(code);
            else if (AlwaysInVocabulary(code))
                WindowCommand(code);
        } else if (code < 1400) {
            // With the editor open, OptCall decides whether a call is sent as usual or only
            // selected in the editor for work on its aliases.
            if (Editor->OptCall.Value())
                SendCode(code);
            else
                Editor->SelectSpoken(words);
        } else if (!box_.isVisible()) {
            WindowCommand(code);
        }
    }
    // Still empty when the code was 0, or when the recogniser gave no words.
    if (LbCommand.Caption().isEmpty()) LbCommand.setCaption("Command not recognized");
}

void VoiceBar::onVoiceCmdLevel(int level) { Editor->ShowLevel(level); }

// Carries out one of the bar's own commands. With the editor closed only the numbers of
// AlwaysInVocabulary count; the default branch hands the rest to the editor.
void VoiceBar::WindowCommand(int id) {
    // Any window command ends a scroll still running in the editor, including a command that then
    // does nothing.
    Editor->ScrlTimer.setEnabled(false);
    if (!EditorOpen && !AlwaysInVocabulary(id)) return;
    // Sets the box only when its value differs, so saying "on" twice does not dock or restack the
    // bar a second time.
    auto tick = [](platform::ui::CheckBox& box, bool on) {
        if ((box.Value() == 1) != on) box.setValue(on ? 1 : 0);
    };
    switch (id) {
    case 1401:
        if (!ListeningPaused) SetPause(-1);
        break;
    case 1402: SetPause(0); break;
    case 1403:
        if (!EditorOpen) onLbOpenClick();
        break;
    case 1404:
        if (EditorOpen) onLbCloseClick();
        break;
    case 1405: tick(ChkTop, true); break;
    case 1406: tick(ChkTop, false); break;
    case 1452: tick(ChkDock, true); break;
    case 1453: tick(ChkDock, false); break;
    default: Editor->WindowCommand(id); break;
    }
}

// Makes a control move the whole bar. It replaces the control's three mouse handlers, so a control
// with mouse handling of its own must not be passed here.
void VoiceBar::draggable(platform::ui::Control& c) {
    c.onMouseDown = [this](int button, int, double x, double y) {
        if (button == 1) WindowMove(x, y);
    };
    c.onMouseMove = [this](int button, int, double x, double y) {
        if (button == 1) dragTo(x, y);
    };
    c.onMouseUp = [this](int, int, double, double) { dragFrom_.reset(); };
}

// Lets the window system carry out the move where it can. Only if that is refused is the grabbed
// point kept, and dragTo then moves the bar by hand; without a kept point dragTo does nothing.
void VoiceBar::WindowMove(double x, double y) {
    dragFrom_.reset();
    if (windowHandle() && windowHandle()->startSystemMove()) return;
    dragFrom_ = QPointF(x, y);
}

void VoiceBar::dragTo(double x, double y) {
    if (!dragFrom_) return;
    // The point held stays under the pointer: the control moves with the bar.
    Move(Left() + x - dragFrom_->x(), Top() + y - dragFrom_->y());
}

void VoiceBar::onLbAdjustClick() {
    // The colour of LbReceive serves as the connection state here, so changing how that cell is
    // coloured changes when adjusting is allowed.
    if (LbReceive.BackColor() != Working || ChkDock.Value() != 1 || ChkTop.Value() != 1) {
        box_.ask("This function is available only when connected and docked to Velquorin.", "0001011", this);
        return;
    }
    if (EditorOpen) {
        onLbCloseClick();
        // The editor stays open when its aliases could not be saved; adjusting is then given up.
        if (EditorOpen) return;
    }
    const VoiceMessenger::Offsets chosen = box_.ShowDocking(Offsets.h, Offsets.v, this);
    Offsets.h = chosen.h;
    Offsets.v = chosen.v;
    // Without row -1 there is nothing to update; the new offsets then last until the bar closes.
    if (!patterRow(-1)) return;
    // Stored twice: characters 1-8 as before, and 9-16, which the main program keeps, so that the
    // choice holds at the next start.
    const QString text = DockOffsetsText(chosen.h, chosen.v);
    if (!writePatterRow(-1, text + text))
        box_.ask("Could not store the docking offsets: " + db_->lastErrorReason() + ".", "0001011", this);
}

void VoiceBar::onBtHelpClick() {
    TopWanted = ChkTop.Value() == 1;
    SetTop(0);
    // Clearing the box can run onChkTopClick, which sets TopWanted to false. The wish from before
    // is kept here and put back, so closing the help restores TOP.
    const bool wanted = TopWanted;
    if (ChkTop.Value() == 1) ChkTop.setValue(0);
    TopWanted = wanted;
    if (!Help) {
        Help = std::make_unique<HelpFrame>(db_);
        Help->onClosed = [this] {
            if (!TopWanted) return;
            SetTop(1);
            if (ChkTop.Value() != 1) ChkTop.setValue(1);
        };
    }
    Help->onFormLoad(this);
}

// Sizes the window for the current scale, with or without the editor. At 1.25 the closed bar
// becomes 5950 by 450 twips and the open one 12000 by 7500.
void VoiceBar::sizeBar() {
    const double w = EditorOpen ? 9600 : BarWidth, h = EditorOpen ? 6000 : BarHeight;
    Move(Left(), Top(), std::floor(w * BarScale), std::floor(h * BarScale));
}

void VoiceBar::onLbOpenClick() {
    // Set before sizeBar, which reads it to choose the size.
    EditorOpen = true;
    sizeBar();
    Editor->Open();
    LbOpen.setVisible(false);
    RebuildMenu(true);
}

// Saves the aliases, then returns to the vocabulary of the main program's levels. A SaveResult
// above 3 leaves the editor open, so the entries stay on screen.
void VoiceBar::onLbCloseClick() {
    Editor->SaveAliases(true);
    RebuildMenu(false);
    if (Editor->SaveResult > 3) return;
    EditorOpen = false;
    Editor->Close();
    sizeBar();
    LbOpen.setVisible(true);
}

// Opens the link and waits up to two seconds for the first status. The server name is kept so that
// SendCode can connect again later.
void VoiceBar::LinkMessage(const QString& serverName) {
    serverName_ = serverName;
    LinkFailed = !link.connectTo(serverName, 2000);
    if (LinkFailed) {
        LbReceive.setBackColor(Failed);
        LbReceive.setToolTipText("NOT CONNECTED TO VELQUORIN");
        return;
    }
    LbReceive.setBackColor(Working);
    LbReceive.setToolTipText("RECEIVING FROM VELQUORIN");
    link.link("Display", "VoiceMessage");
    // The current status arrives at once and is handled in start-up mode; the events run
    // meanwhile, so that a main program in the same process can answer too.
    QDeadlineTimer deadline(2000);
    // LastStatus is filled by CheckMessage while these events run, so the loop ends with the first
    // status, a dropped link or the deadline.
    while (LastStatus.isEmpty() && link.isConnected() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Posts a number to the main program and shows the outcome in LbSend. True means that the link was
// up when the number was posted, not that the main program has acted on it.
bool VoiceBar::SendCode(int code) {
    // The main program may have been restarted since: look for it again before giving up.
    if (!link.isConnected() && !serverName_.isEmpty() && link.connectTo(serverName_, 500)) {
        // A new connection has no subscription yet; without this line codes would go out but no
        // status would come back.
        link.link("Display", "VoiceMessage");
        LinkFailed = false;
    }
    const bool sent = link.isConnected();
    if (sent) link.post("RECEIVE", QString::number(code));
    LbSend.setBackColor(sent ? Working : Failed);
    LbSend.setToolTipText(sent ? "SENDING TO VELQUORIN" : "UNABLE TO SEND TO VELQUORIN");
    return sent;
}

// Handles one status text by its first letter. During start-up A, Z and X set levels, position and
// scale together. Later P sets the levels, C the position, S position and scale, and X closes the
// bar; T and L pause and resume at any time. A text starting with R has already been handled and
// is ignored.
void VoiceBar::CheckMessage() {
    if (!StartingUp) {
        LbReceive.setBackColor(Working);
        LbReceive.setToolTipText("RECEIVING FROM VELQUORIN");
    }
    LastStatus = Message.Caption();
    LbFlag.setCaption(LastStatus);
    const StatusParts status = ParseStatus(LastStatus);
    const QChar letter = status.letter;
    if (letter == 'R') return;
    bool acknowledge = true;
    if (letter == 'T' || letter == 'L') {
        PauseHeld = letter == 'T';
        // Sends 996 or 997 first; the acknowledgement 995 follows at the end.
        SetPause(letter == 'T' ? -1 : 0);
    } else if (letter == 'X' && !StartingUp) {
        ClosedByProgram = true;
        onLbExitClick();
        return;
    } else {
        const bool all = StartingUp && (letter == 'A' || letter == 'Z' || letter == 'X');
        const bool fromBar = StartingUp && (letter == 'Z' || letter == 'X');
        if (fromBar) acknowledge = false;
        if ((all || letter == 'P') && status.levels.size() == 14 && status.levels != ProgramLevels) {
            ProgramLevels = status.levels;
            // No question is needed during start-up, when startSpeech loads the vocabulary later,
            // or with the editor open, when closing it rebuilds the menu. If the answer is not 6,
            // the new levels are still kept and count at the next rebuild.
            if (!StartingUp && !EditorOpen &&
                box_.ask("The program selection in Velquorin has changed." + Crlf + Crlf + "Update voice now?",
                         "002124", this) == 6)
                RebuildMenu(false);
        }
        // A change of size also reports where the main window stands: a window manager may have
        // moved it to keep the larger window on the screen, and no other status follows.
        if ((all || letter == 'C' || letter == 'S') && status.leftPx && status.topPx) {
            const double tx = Twips::twipsPerPixelX(), ty = Twips::twipsPerPixelY();
            // Must come before the base is worked out, because BaseFromBar starts from where the
            // bar now stands.
            if (StartingUp && letter == 'Z') Move(*status.leftPx * tx, *status.topPx * ty);
            if (fromBar) {
                // These start-up texts give no place for the main window, so the docking base is
                // worked back from the bar's position, offsets and correction.
                DockBaseLeft = BaseFromBar(Left(), Offsets.h, Correction.h, tx, BarScale);
                DockBaseTop = BaseFromBar(Top(), Offsets.v, Correction.v, ty, BarScale);
            } else {
                // Pixels become twips: at 15 twips per pixel, 100 pixels give 1500.
                DockBaseLeft = std::round(*status.leftPx * tx);
                DockBaseTop = std::round(*status.topPx * ty);
                if (ChkDock.Value() == 1) {
                    if (dockable()) moveDocked(Rounding::Nearest);
                    if (ChkTop.Value() != 1) ChkTop.setValue(1);
                }
            }
        }
        // Comes after the position, since ApplyScale docks the bar again from the base set above.
        if ((all || letter == 'S') && status.scale && IsBarScale(*status.scale) && *status.scale != BarScale)
            ApplyScale(*status.scale);
    }
    // Marks the status as handled by changing its letter to R. A nested run would put that marked
    // text into LastStatus, and startUp would no longer recognise the status it had already
    // received.
    RewritingStatus = true;
    Message.setCaption("R" + LastStatus.mid(1));
    RewritingStatus = false;
    if (acknowledge && letter != 'X') SendCode(995);
}

// Pauses with -1 and listens again with 0; other values do nothing. A pause does not stop the
// microphone: onVoiceCmdRecognize drops what it hears, so the spoken start command can still end
// the pause.
void VoiceBar::SetPause(int status) {
    if (status == -1) {
        ListeningPaused = true;
        showListen();
        SendCode(996);
    } else if (status == 0) {
        PauseHeld = false;
        // Listening asked for without a microphone (a click, the main program's listen tab): the
        // microphone is looked for again, and the bar stays as it is when there is none.
        QString error;
        // During start-up the microphone is not tried here, because startSpeech does that later
        // with its own question.
        if (!StartingUp && !Hearing && !startHearing(&error)) {
            box_.ask("Could not start listening: " + error, "0001011", this);
            ListeningPaused = true;
            showListen();
            SendCode(996);
            return;
        }
        ListeningPaused = false;
        showListen();
        SendCode(997);
    }
}

// Shows the listening state in the cell. The caption is more than display: onLbListenClick reads
// "L" or "S" to decide what a click does.
void VoiceBar::showListen() {
    const bool listening = !ListeningPaused;
    LbListen.setBackColor(listening ? Working : Failed);
    LbListen.setCaption(listening ? "S" : "L");
    if (listening) LbListen.setToolTipText("'Stop Listening'");
    else if (Hearing || StartingUp) LbListen.setToolTipText("'Start Listening'");
    else LbListen.setToolTipText("NOT LISTENING: " + hearingFailure_ + " A click tries again.");
}

void VoiceBar::onLbListenClick() {
    if (VocabularyUnread) {
        // The commands the start-up could not read come first; while they cannot be read the
        // listening stays as it is.
        RebuildMenu(EditorOpen);
        if (VocabularyUnread) return;
    }
    if (LbListen.Caption() == "L") {
        SetPause(0);
        PauseHeld = false;
    } else {
        // A pause by click is held, so the spoken command 1402 cannot end it. A pause by the
        // spoken 1401 leaves PauseHeld alone and can be ended by voice.
        PauseHeld = true;
        SetPause(-1);
    }
}

// Puts the window on top for 1 and takes it off for other values. Qt hides a window whose flags
// change, so it is shown again if it was visible; the early return avoids that flicker when
// nothing changes.
void VoiceBar::SetTop(int mode) {
    const bool on = mode == 1;
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == on) return;
    const bool shown = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (shown) show();
}

void VoiceBar::onChkTopClick() {
    SetTop(ChkTop.Value() == 1 ? 1 : 0);
    TopWanted = ChkTop.Value() == 1;
}

// Unticking leaves the bar where it stands. Ticking also ticks TOP, and the bar moves only if the
// docking base is in range for this screen.
void VoiceBar::onChkDockClick() {
    if (ChkDock.Value() != 1 || suppress_) return;
    if (ChkTop.Value() != 1) ChkTop.setValue(1);
    if (dockable()) moveDocked(Rounding::Nearest);
}

bool VoiceBar::dockable() const {
    QSizeF screen;
    if (!primaryScreenTwips(&screen)) return false;
    return InDockRange(DockBaseLeft, DockBaseTop, screen.width(), screen.height(), BarScale);
}

// Places the bar from the main window's base, the chosen offsets and the correction for the scale.
// Changes of scale round down; the other moves take the nearest value.
void VoiceBar::moveDocked(Rounding rounding) {
    Move(DockedCoordinate(DockBaseLeft, Offsets.h, Correction.h, Twips::twipsPerPixelX(), BarScale, rounding),
         DockedCoordinate(DockBaseTop, Offsets.v, Correction.v, Twips::twipsPerPixelY(), BarScale, rounding));
}

// Scales from the layout of scale 1, never from an enlarged one, so rounding does not add up.
// Going from 1 to 1.25 saves the layout and enlarges it; going on to 1.5 first restores the saved
// one; going back to 1 only restores. At scale 1, a value below 1 changes nothing.
void VoiceBar::ApplyScale(double scale) {
    if (BarScale == 1) {
        if (scale > 1) {
            BarScale = scale;
            ScaleSave();
            ScaleUp();
        }
    } else if (scale != BarScale) {
        BarScale = scale;
        ScaleBack();
        if (scale > 1) ScaleUp();
    }
}

// Stores each control's layout as a row from 9000 on, replacing the earlier rows in one
// transaction. ScaleBack finds a control by its place in controls(), so that order must not change
// between the two.
bool VoiceBar::ScaleSave() {
    const auto list = controls();
    const bool saved = platform::inTransaction(*db_, [&] {
        platform::Statement del(*db_, "DELETE FROM Fields WHERE \"Index\" > 8999");
        if (!del.exec()) return false;
        platform::Statement add(*db_, "INSERT INTO Fields (\"Index\", \"Left\", Top, Width, CWidth, CLeft, CTop) "
                                      "VALUES (?, ?, ?, ?, ?, 0, ?)");
        for (size_t k = 0; k < list.size(); ++k) {
            const platform::ui::Control* c = list[k];
            add.reset();
            // The column names do not match their use: CWidth takes the height and CTop the font
            // size. ScaleBack reads them back the same way.
            add.bindAll({9000 + static_cast<int>(k), c->Left(), c->Top(), c->Width(), c->Height(), c->FontSize()});
            if (!add.exec()) return false;
        }
        return true;
    });
    if (!saved)
        box_.ask("Could not store the layout of the voice bar: " + db_->lastErrorReason() + ".", "0001011", this);
    return saved;
}

// Puts the controls back to the stored layout and the window to its size at scale 1. BarScale
// already holds the new scale, so the correction and the docking are those of the scale being
// changed to.
void VoiceBar::ScaleBack() {
    const auto list = controls();
    platform::Statement rows(*db_, "SELECT \"Index\", \"Left\", Top, Width, CWidth, CTop FROM Fields "
                                   "WHERE \"Index\" > 8999 ORDER BY \"Index\"");
    while (rows.step()) {
        const qint64 k = rows.columnInt64(0) - 9000;
        // A row without a matching control is skipped rather than used as an index.
        if (k < 0 || k >= static_cast<qint64>(list.size())) continue;
        platform::ui::Control* c = list[static_cast<size_t>(k)];
        const double font = rows.column(5).toDouble();
        if (font != 0) c->setFontSize(font);
        c->Move(rows.column(1).toDouble(), rows.column(2).toDouble(), rows.column(3).toDouble(),
                rows.column(4).toDouble());
    }
    if (const auto corr = ScaleCorrectionFor(BarScale)) Correction = *corr;
    // A base of 0 counts as not yet known, so the bar is not docked to it.
    if (!LinkFailed && ChkDock.Value() == 1 && DockBaseLeft != 0 && DockBaseTop != 0) moveDocked(Rounding::Down);
    Move(Left(), Top(), EditorOpen ? 9600 : BarWidth, EditorOpen ? 6000 : BarHeight);
}

// Enlarges window and controls from the layout of scale 1; calling it twice without ScaleBack
// would enlarge them twice. At 1.5, LbCommand goes from left 330 and width 1740 to 495 and 2610.
void VoiceBar::ScaleUp() {
    if (const auto corr = ScaleCorrectionFor(BarScale)) Correction = *corr;
    if (!LinkFailed && ChkDock.Value() == 1 && DockBaseLeft != 0 && DockBaseTop != 0) moveDocked(Rounding::Down);
    sizeBar();
    // Fonts grow by a fixed step instead of the factor: at 1.5 a size of 8 becomes 12. A scale not
    // named here leaves them as they are.
    const double larger = BarScale == 1.25 ? 2 : BarScale == 1.5 ? 4 : BarScale == 1.75 ? 6 : 0;
    for (platform::ui::Control* c : controls()) {
        c->Move(std::floor(c->Left() * BarScale), std::floor(c->Top() * BarScale), std::floor(c->Width() * BarScale),
                std::floor(c->Height() * BarScale));
        if (c->FontSize() != 0) c->setFontSize(c->FontSize() + larger);
    }
}

// Closes the bar after saving the aliases. If they could not be saved, only answer 6 goes on. When
// the main program asked for the closing or is gone, the position is not stored and 999 is not
// sent.
void VoiceBar::onLbExitClick() {
    if (Editor->SaveAliases(true) > 3 && box_.ask("Close anyway?", "0002123", this) != 6) return;
    if (!ClosedByProgram && patterRow(0)) {
        const QString record = CloseRecord(ProgramLevels, static_cast<int>(std::floor(Left() / Twips::twipsPerPixelX())),
                                           static_cast<int>(std::floor(Top() / Twips::twipsPerPixelY())), BarScale);
        // A failed write is reported but does not stop the closing.
        if (!writePatterRow(0, record))
            box_.ask("Could not store the position of the voice bar: " + db_->lastErrorReason() + ".", "0001011", this);
        SendCode(999);
    }
    closeBar();
}

void VoiceBar::closeOnLostLink() {
    // This runs later from the event loop; by then the bar may be closed, or SendCode may have
    // connected again.
    if (!isVisible() || link.isConnected()) return;
    ClosedByProgram = true;
    onLbExitClick();
}

void VoiceBar::closeBar() {
    box_.hide();
    hide();
    if (onClosed) onClosed();
}


// Returns nothing when the row is missing, which differs from a row with an empty Name.
std::optional<QString> VoiceBar::patterRow(int id) {
    platform::Statement s(*db_, "SELECT Name FROM Patter WHERE ID = ?");
    s.bind(1, id);
    if (!s.step()) return std::nullopt;
    return s.columnText(0);
}

// An UPDATE that matches no row is no error in SQL, so the callers check with patterRow first that
// the row exists.
bool VoiceBar::writePatterRow(int id, const QString& name) {
    platform::Statement s(*db_, "UPDATE Patter SET Name = ? WHERE ID = ?");
    s.bind(1, name);
    s.bind(2, id);
    return s.exec();
}

}  // namespace voice
