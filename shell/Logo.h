// The splash window and owner of the shared table cursors.
//
// Every window reaches the database through these cursors. Each keeps the record source its last
// user set; a user positions a cursor again before reading, since another window may have moved
// it. The positioning operations report a missing row through CancelFlag (0 found, -1 not found).
#pragma once

#include "shell/database/Tables.h"
#include "platform/ui/Controls.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class Display;

// What the splash window hands on to the program it starts: the windows it builds and shows once
// the database is open, and the ones it consults while it watches the screen and speaks call
// names. The window owner composes it (shell/ProgramStart) and hands it over with wire(); a splash
// without one only finds, checks and opens the database.
class LogoHost {
public:
    virtual ~LogoHost() = default;

    // Before the database search: the main frame waits beside the splash (whose place is given, in
    // twips) and the message box takes its default size.
    virtual void BeforeSearch(double splashLeft, double splashTop) = 0;
    // The start-up failure report in the help viewer, over the message box that announced it.
    virtual void ShowFailureReport(const QString& report) = 0;
    // The windows built while the splash waits (the square floor and the moves its passes test).
    virtual void PrepareMain() = 0;
    // The end of the wait: the main frame and the square floor take the stored start options and
    // come on screen.
    virtual void ShowMain() = 0;
    // A second later: the floor's first pass, the help topics, Quick Start, the start mode stored.
    virtual void FinishStart() = 0;
    // The square floor's call-name box hidden.
    virtual void HideCallNameBox() = 0;
    // A tick of the screen watch: portrait and landscape, a secondary screen, the place kept.
    virtual void WatchScreen() = 0;
    // The floor windows made so far (nullptr for one not made).
    virtual Display* MadeSquare() = 0;
    virtual Display* MadeRectangle() = 0;
};

// The splash window is the program's start-up object: its load finds, checks and opens the
// database, binds the cursors and reads the start options; after the splash wait MainShow builds
// the main frame. It stays loaded, hidden, for the whole run because it owns the cursors and the
// timers of the start and the end.
class Logo : public platform::ui::Form, public Tables {
public:
    Logo();

    // The program the splash starts (the window owner hands it over once, with the splash).
    void wire(LogoHost& host) { host_ = &host; }

    // ---- Start-up -------------------------------------------------------------------------------
    void onFormLoad();
    void onFormClick();
    void MainShow();
    // Builds the windows MainShow shows (hidden) while the splash waits, so that the main window
    // is on screen soon after the wait ends; MainShow builds what is not built yet. Runs once.
    void PrepareMain();
    void ResFileOpen();
    void onLTimerTimer();
    void onDTimerTimer();
    void onCTimerTimer();
    void onEndTimerTimer();
    void onScreenTimerTimer();
    void CheckScreen();
    // Stores a database path as the one record of baseloc.res. False (with a message) when the
    // path does not fit the record or the file cannot be written; the old file is then unchanged.
    bool StoreBaseLoc(const QString& path);
    // The database version of a file: Value of Options row 3, -1 when unreadable; nullopt when
    // the file cannot be opened or has no row 3. OptData is left on that file.
    std::optional<int> ProbeVersion(const QString& path);
    // Points OptData back at the database in use.
    void RestoreOptData();
    // Binds every cursor (and the help viewer's) to another database file; used by File/Open.
    bool SwitchDatabase(const QString& path);
    // Why the last ProbeVersion found no usable database, in words for the user; empty after a
    // successful probe.
    const QString& ProbeReason() const { return probeReason_; }

    // A write to the database failed: the user hears what was not stored and why, through the
    // message box, once per thing in a run (a setting that fails again is not told again).
    void ReportUnstored(const QString& what, const QString& reason);
    // At the program's end several settings are stored one after the other; on a database that
    // takes no writes each would fail for the same reason. Between these two calls the failures
    // are gathered, and the end tells them in one box.
    void GatherUnstored();
    void TellGatheredUnstored();

    // How the process ends after EndAll; the program leaves its event loop. Tests replace it.
    std::function<void()> endProcess;
    bool ProcessEnded = false;
    QString LastReport;   // the text of the failure report, when start-up failed
    int MainShowRuns = 0;
    bool MainPrepared = false;

    // ---- Controls ---------------------------------------------------------------------------------
    platform::ui::PictureBox SplashPic{*this};
    platform::ui::Label TitleLab{SplashPic};
    platform::ui::Label SubLab{SplashPic};
    platform::ui::Label VLab{SplashPic};
    platform::Timer LTimer{*this};
    platform::Timer DTimer{*this};
    platform::Timer CTimer{*this};
    platform::Timer EndTimer{*this};
    platform::Timer ScreenTimer{*this};
    platform::Timer SpkTimer{*this};
    // Spoken call names (shell/Logo.cpp): the hidden list of speakable names (text the
    // spoken name, item data the CallID), its filling, and the speech timer's tick.
    platform::ui::ListBox CallList{*this};
    void LoadSpeakList();
    void onSpkTimerTimer();

private:
    enum class SearchEnd { Accepted, Failed };
    SearchEnd SearchDatabase();
    bool ChooseDatabaseFile(bool& reported);
    void FailureReport(const QString& report);
    bool CheckVersion(int version, bool& reported);
    LogoHost* host_ = nullptr;
    QString versionText_;
    platform::ConnectionPtr probe_;
    QString probeReason_;
    QStringList unstoredTold_;
    bool gathering_ = false;
    QStringList gatheredWhat_;
    QStringList gatheredReasons_;
};
