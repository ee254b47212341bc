// The voice companion's bar: it follows the main program's status texts over the per-user local
// link (item "VoiceMessage" of topic "Display"), posts command ids to "RECEIVE", pauses and
// resumes listening, docks beside the main window and rescales with it, and closes, leaving its
// close record in Patter row 0.
#pragma once

#include "platform/db/Connection.h"
#include "platform/link/LocalLink.h"
#include "platform/ui/Controls.h"
#include "voice/AliasEditor.h"
#include "voice/Docking.h"
#include "voice/HelpFrame.h"
#include "voice/Recognition.h"
#include "voice/Vocabulary.h"
#include "voice/VoiceMessenger.h"

#include <QString>

#include <functional>
#include <optional>

namespace voice {

// Colours of the listen, send and receive labels.
constexpr platform::ui::OleColor Working = 0xC0FFC0, Failed = 0xB080FF, Waiting = 0xE0FFFF;

// The message of a failed database stage, with the reason in words.
QString DatabaseFailureText(const QString& reason);

// The database test of the start-up: table Options with its row OptID 3, and table Patter.
// Empty when it passes, else the reason.
QString DatabaseCheck(platform::Connection& db);

// What the user hears could not be read, for the table a refused read was reading ("Calls" ->
// "The commands").
QString VoiceReadWhat(const QString& table);

class VoiceBar : public platform::ui::Form {
public:
    VoiceBar(platform::ConnectionPtr db, VoiceMessenger& box);
    ~VoiceBar() override;

    // The recogniser and the audio it hears, given before Start; a null recogniser with the reason
    // it could not be made.
    void setSpeech(std::unique_ptr<Recogniser> recogniser, std::unique_ptr<AudioInput> audio,
                   const QString& failure = {});

    // The start-up from the docking offsets on: links to the main program at serverName, takes
    // the stored status of row 0, shows the bar, builds the vocabulary, starts listening and posts
    // 998. False when the caller chose to end the program on a failure of the speech stage.
    bool Start(const QString& serverName);

    // The vocabulary of the editor filter (true) or of the main program's levels into the
    // recogniser. False (and VocabularyError) when a phrase had to be left out or the recogniser
    // refused the grammar; a refused grammar leaves the one in use working.
    bool LoadVocabulary(bool editorFilter);
    // LoadVocabulary with its message on failure.
    void RebuildMenu(bool editorFilter);
    // A phrase was recognised: its action text (the CallID) and the words heard.
    void onVoiceCmdRecognize(const QString& actionText, const QString& words);
    // The microphone level of the recogniser: the editor's meter shows it.
    void onVoiceCmdLevel(int level);
    // One of the companion's own commands 1400..1456.
    void WindowCommand(int id);
    const Grammar& CurrentGrammar() const { return grammar_; }

    // Posts a command id to the main program. A lost connection is looked for again once; when
    // the post cannot be made the send label says so and false is returned.
    bool SendCode(int code);
    void LinkMessage(const QString& serverName);
    void CheckMessage();
    void SetPause(int status);
    void SetTop(int mode);
    void ApplyScale(double scale);
    // The bar's layout at scale 1 into Fields rows from 9000, in one transaction.
    bool ScaleSave();
    void ScaleBack();
    void ScaleUp();

    void onLbAdjustClick();
    void onBtHelpClick();
    // Drags the bar: the window system moves it with the pointer where it can; elsewhere the bar
    // follows the pointer's moves itself until the button is released.
    void WindowMove(double x, double y);
    void onLbOpenClick();
    void onLbCloseClick();
    void onLbExitClick();
    void onLbListenClick();
    void onChkTopClick();
    void onChkDockClick();

    // The program ends (the bar has been unloaded).
    std::function<void()> onClosed;

    // State.
    bool StartingUp = false, PauseHeld = false, ListeningPaused = false, ClosedByProgram = false,
         RewritingStatus = false, LinkFailed = true, TopWanted = true, VocabularyError = false,
         EditorOpen = false;
    // The commands could not be read for another program's lock: the vocabulary in use stayed,
    // and the next click on the listen label (or the editor's opening or closing) reads them.
    bool VocabularyUnread = false;
    // The link to the main program was made and then lost.
    bool LinkLost = false;
    // The audio input is running: without it the bar does not listen, whatever else it is told
    // (ListeningPaused is set then, and the listen label says why).
    bool Hearing = false;
    QString LastStatus;
    QString ProgramLevels = QStringLiteral("11110010001000");
    double BarScale = 1;
    DockOffsets Offsets;
    ScaleCorrection Correction;
    double DockBaseLeft = 0, DockBaseTop = 0;

    using Label = platform::ui::Label;
    Label LbListen{*this}, LbCommand{*this}, LbT{*this};
    platform::ui::CheckBox ChkTop{*this};
    Label LbOpen{*this};
    platform::ui::CheckBox ChkDock{*this};
    Label LbAdjust{*this}, LbSend{*this}, LbReceive{*this}, LbExit{*this};
    // Beyond the closed bar's right end: seen only while the editor is open.
    Label LbClose{*this};
    Label Message{*this}, LbFlag{*this};

    platform::link::LinkClient link;
    std::unique_ptr<AliasEditor> Editor;
    std::unique_ptr<HelpFrame> Help;

private:
    bool startUp(const QString& serverName);
    std::optional<QString> patterRow(int id);
    bool writePatterRow(int id, const QString& name);
    void moveDocked(Rounding rounding);
    void sizeBar();
    void draggable(platform::ui::Control& c);
    void dragTo(double x, double y);
    std::optional<QPointF> dragFrom_;
    bool dockable() const;
    void closeBar();
    void closeOnLostLink();

    bool startSpeech();
    bool askOnSpeechFailure(const QString& text);
    bool startHearing(QString* error);
    void hearingLost(const QString& reason);
    // The listen label as the listening state is: listening, paused, or not hearing at all.
    void showListen();
    // Runs f on the bar's thread: the recogniser tells what it heard on the microphone's.
    void onBarThread(std::function<void()> f);
    QString hearingFailure_;

    platform::ConnectionPtr db_;
    std::unique_ptr<Recogniser> recogniser_;
    std::unique_ptr<AudioInput> audio_;
    QString speechFailure_;
    Grammar grammar_;
    QStringList vocabularyProblems_;
    VoiceMessenger& box_;
    QString serverName_;
    bool suppress_ = false;
};

}  // namespace voice
