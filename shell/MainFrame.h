// The main window of the program: it carries the menu bar and shows one child window at a time
// (the display mode), and it owns the settings written to Options, the speed dial, the shut-down
// and the database operations of the File menu.
#pragma once

#include "platform/link/LocalLink.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Units.h"
#include "shell/ScaleLayout.h"
#include "shell/StartupRules.h"

#include <QMainWindow>
#include <QVariant>
#include <QStringList>

#include <functional>
#include <map>
#include <vector>
#include <QPointer>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QStackedWidget;

namespace platform::ui {
class Control;
class Form;
}  // namespace platform::ui

class MainFrame : public QMainWindow {
public:
    MainFrame();
    ~MainFrame() override;

    // Option writers: only after start-up has finished, only rows that exist.
    void ValSave(int16_t OptID, const QVariant& value);
    void TxtSave(int16_t OptID, const QString& text);

    // About box and maintenance mode (About.cpp).
    void onMenAboutClick();
    void onMenUpGradeClick();

    // ---- Geometry in twips (outer frame) ------------------------------------------------------
    double Left() const;
    double Top() const;
    double Width() const;
    double Height() const;
    void MoveTwips(double left, double top);
    void MoveTwips(double left, double top, double width, double height);

    // ---- Set-up and display modes ---------------------------------------------------------------
    void LoadForm();
    void ChScreen(int16_t mode);
    void ShowSquare();
    void ShowHex();
    void ShowTutor();
    void ShowTouch();
    void DispSize();
    void ShowPlayer1();
    void ShowPlayer2();
    void RefLists();
    // The view modes and the 3D renderer (links/ViewModes.cpp, links/Renderer3D.cpp): choosing a
    // mode, starting the viewer program, switching the floors between picture and 3D control,
    // and building the figures of a position text.
    void DDDSet(int16_t viewMode, int16_t floor);
    void DDDAnimate();
    void DDDUpdate(const QString& message);
    void onMenCheckClick();
    void onMen3DClick();
    void onMen3DWinClick();
    // The link the companion programs read the floor's items from (started on first use).
    platform::link::LinkServer Link;
    bool EnsureLink();
    int16_t ViewerStarted = 0;
    int16_t DisplayMode() const { return displayMode_; }
    int16_t ScreenModeMember = 1;   // the secondary-screen answer of the set-up
    bool CentredAtStart = false;    // the set-up found no last position: the frame is centred
    int16_t PlayerCollection = 0;   // the collection the player would open (0 none yet)

    // The child windows of the display modes. A floor or editor registers a function that sets
    // its window up on first use (writing its FormsLoaded position) and returns it; until then a
    // mode shows a plain placeholder with its caption.
    using ChildFactory = std::function<QWidget*()>;
    // `shown` (optional) runs each time the mode is chosen, before its window shows.
    static void registerChildWindow(int16_t mode, ChildFactory factory, std::function<void()> shown = {});
    QWidget* childWindow(int16_t mode);   // the window shown for a mode (set up on first use)
    QWidget* visibleChild() const;
    void FocusFloor();   // activates the frame and gives the keyboard to the child it shows
    bool childVisible(int16_t mode) const;

    // The options that start-up read, row by row, for the floor windows' controls.
    startup::StartOptions StartOptions;

    // ---- Shut-down --------------------------------------------------------------------------------
    // The close request: the frame's close box, File/Exit and the top-level Exit come here
    // through close(). Every other way out (the collection player's close button among them)
    // calls close() as well, so that unsaved work is always asked about.
    void onMDIFormQueryUnload(int16_t& cancel, int16_t unloadMode);
    // Ends the program: stops the screen watch, starts the end timer (which leaves the event
    // loop 500 ms later), closes the location file and the cursors and unloads the windows.
    // Called by the close request and, after a failed start, by the help viewer's close.
    void EndAll();
    // The places holding unsaved work, in the order the exit and backup questions name them
    // (each is asked about in turn, so that no window's work goes unmentioned); the first of
    // them, empty when all is saved.
    static QStringList UnsavedPlaces();
    static QString UnsavedPlace();
    // Asks about each place holding unsaved work; false when the user keeps one of them.
    bool ProceedPastUnsavedWork();

    // ---- File menu: backup and database switch ---------------------------------------------------
    void MakeBackup();
    void onMenOpenClick();

    // ---- Screen ----------------------------------------------------------------------------------
    void onMenScreenClick();

    // ---- Screen scaling (MainFrameScale.cpp) ----------------------------------------------------
    // Changes the size of the whole interface to 1, 1.25, 1.5 or 1.75 (other values do nothing).
    void ScaleSelect(double New);
    void onMenScale100Click() { ScaleSelect(1.0); }
    void onMenScale125Click() { ScaleSelect(1.25); }
    void onMenScale150Click() { ScaleSelect(1.5); }
    void onMenScale175Click() { ScaleSelect(1.75); }
    // Stores the base layout: mode 1 the square floor (a fresh base layout for the whole program),
    // 2 the touch floor, 4 the rectangle floor. The caller has laid its window out at 100 %.
    void ScaleSave(int16_t mode);
    // A registered window set up after its floor stored the base layout (an editor opened later):
    // its layout, laid out at 100 %, is kept as its base, and it grows to the current size.
    void KeepLayout(int16_t firstRow);
    // Restores the base layout of the windows in the bit set (1 square, 2 touch, 4 rectangle).
    void ScaleBack(int16_t windows);
    // Multiplies the main window and the windows in the bit set by ScaleFactor.
    void ScaleUp(int16_t windows);
    // Marks the current size on the floors' scale labels.
    void ScaleLabel();
    // Keeps the main window on the screen that holds it (after a change of size or of display
    // mode); when the window at this size is larger than that screen the caller is told, once
    // per size and screen. Returns whether the window fits.
    bool KeepOnScreen();
    // Ticks the scale menu item of a size and unticks the others; false (nothing ticked) for a
    // value that is none of the four sizes.
    bool TickScale(double factor);

    // A window that scales with the program. Each floor or editor registers itself here (like the
    // child windows of the display modes); a window not set up yet answers null from form.
    struct ScaledWindow {
        int16_t bit = scaling::SquareBit;   // the pass it belongs to
        int16_t firstRow = 0;               // Fields row of control 0
        int16_t lastRow = 0;                // the last control row the window may use
        int16_t windowRow = 0;              // row of the window itself; 0: its own size is not scaled
        std::function<platform::ui::Form*()> form;
        std::function<void(int labelIndex)> markScale;   // colours the window's scale labels
        std::function<void()> reset;        // the floor's Reset command after a change of size
        std::function<void()> restored;     // after its base layout is back (an editor docks again)
        std::function<void()> scaledUp;     // after it has grown (an editor's own window size)
    };
    static void registerScaledWindow(const ScaledWindow& window);
    static void unregisterScaledWindow(int16_t firstRow);

    // ---- Speed dial ----------------------------------------------------------------------------
    void SpeedChanged();
    void SetSpeedScroll(int& speed);
    void onMenCalibClick();
    // The square floor's dial (Display::SpeedScroll) is the master and its SpeedLab shows the
    // speed; the other windows' dials follow once they are set up.
    struct SpeedDialFollower {
        int formsLoadedPosition;   // 2 rectangle, 3 tutor, 10 player
        std::function<void(int position)> setPosition;
        std::function<void(const QString& caption, platform::ui::OleColor colour)> setLabel;
        platform::ui::OleColor normalColour;
    };
    std::vector<SpeedDialFollower> SpeedDialFollowers;

    // ---- Menus ---------------------------------------------------------------------------------
    using Menu = platform::ui::Menu;
    Menu MenFile{*this, "&File"};
    Menu MenExportImport{MenFile, "Export/Import..."};
    Menu MenBackup{MenFile, "Make Backup..."};
    Menu MenUpGrade{MenFile, "UpGrade..."};
    Menu MenOpen{MenFile, "Open..."};
    Menu MenFileExit{MenFile, "Exit"};
    Menu MenDisplay{*this, "&Display"};
    Menu MenSquare{MenDisplay, "SQUARE"};
    Menu MenTouch{MenDisplay, "TOUCHSCREEN"};
    Menu MenHex{MenDisplay, "RECTANGLE"};
    Menu MenTutor{MenDisplay, "TUTOR"};
    Menu MenCallEditor{MenDisplay, "CALL EDITOR"};
    Menu MenHexCall{MenDisplay, "REC CALL EDITOR"};
    Menu MenFormEditor{MenDisplay, "FORMATION EDITOR"};
    Menu MenHexForm{MenDisplay, "REC FORM EDITOR"};
    Menu MenView{*this, "&View"};
    Menu MenCheckers{MenView, "Checkers"};
    Menu Men3D{MenView, "3D"};
    Menu Men3DWindow{MenView, "3D Window"};
    Menu MenTools{*this, "&Tools"};
    Menu MenCalib{MenTools, "Calibrate Speed Dial"};
    Menu MenSquareForms{MenTools, "Square Formations"};
    Menu MenHexForms{MenTools, "Rectangle Formations"};
    Menu MenSearch{MenTools, "Search"};
    Menu MenUpdate{MenTools, "Update Lists"};
    Menu MenOptions{*this, "&Options"};
    Menu MenOptFloor{MenOptions, "Dance Floor"};
    Menu MenOptTutor{MenOptions, "Tutor"};
    Menu MenOptAutoload{MenOptTutor, "Autoload"};
    Menu MenOptHelp{MenOptions, "Help"};
    Menu MenShowQuick{MenOptHelp, "Show Quick Start "};
    QAction* MenScreen = nullptr;
    Menu MenScale{*this, "&Scale"};
    Menu MenScale100{MenScale, "100%"};
    Menu MenScale125{MenScale, "125%"};
    Menu MenScale150{MenScale, "150%"};
    Menu MenScale175{MenScale, "175%"};
    Menu MenHelp{*this, "&Help"};
    Menu MenQuickStart{MenHelp, "Quick Start"};
    Menu MenFullHelp{MenHelp, "Full Help"};
    QAction* MenAbout = nullptr;
    Menu MenVoice{*this, "&Voice"};
    Menu MenVoiceHelp{MenVoice, "Help"};
    Menu MenVoice2{MenVoice, "Use Voice 2"};
    Menu MenVoice1{MenVoice, "Use Voice 1"};
    Menu MenAudio{*this, "&Audio"};
    Menu MenSpeech{MenAudio, "Speech On"};
    Menu MenBeep{MenAudio, "Beep On"};
    Menu MenNet{*this, "Velquorin.&Net"};
    Menu MenNetWhat{MenNet, "What is This?"};
    Menu MenNetHost{MenNet, "Connect as Host"};
    Menu MenNetClient{MenNet, "Connect as Client"};
    Menu MenNetEnd{MenNet, "End Session"};
    Menu MenStepreel{*this, "Step&reel"};
    Menu MenPlayer1{MenStepreel, "Show with Velquorin"};
    Menu MenPlayer2{MenStepreel, "Stand Alone"};
    QAction* MenExit = nullptr;

    void onMenUpdateClick();
    void onMenFullHelpClick();
    void onMenQuickStartClick();
    // The Voice menu and the sound setting (links/SpokenNames.cpp).
    void onMenVoice1Click();
    void onMenVoice2Click();
    void onMenVoiceHelpClick();
    void onMenSpeechOnClick();
    void onMenBeepClick();
    void onMenShowQuickClick();
    void onMenDisplayOpen();
    void onMenOptFloorClick();
    void ShowEditor(int16_t mode);
    // Tools > Square Formations, Rectangle Formations and Search (shell/FormationMenus.cpp).
    void onMenFormsClick();
    void onMenHexViewClick();
    void onMenSearchClick();
    void RefFormationLists();   // the formation editors', viewers' and search window's lists

    // What is built: a display mode whose window has registered (others show a placeholder), and
    // the in-window 3D view. A command of a part that is not built says so through NotAvailable
    // ("<what> is not available yet.") and does nothing else.
    static bool hasChildWindow(int16_t mode);
    bool ModeAvailable(int16_t mode);   // false after the message for a mode not built
    static bool View3DAvailable();   // the display offers OpenGL (no driver loaded to tell)
    static void NotAvailable(const QString& what);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void wireMenus();
    QWidget* placeholder(int16_t mode);
    static std::map<int16_t, ChildFactory>& factories();
    static std::map<int16_t, std::function<void()>>& shownHooks();
    static std::map<int16_t, ScaledWindow>& scaledWindows();
    // The base layout as it was stored, kept in memory: it stands in for rows that Fields lacks
    // (or could not store), and the control order tells whether the rows still fit the window.
    struct KeptLayout {
        std::vector<platform::ui::Control*> order;
        std::vector<scaling::BaseRow> controls;
        std::optional<scaling::BaseRow> window;
        bool stored = false;   // the rows are in Fields
    };
    std::map<int16_t, KeptLayout> keptLayouts_;   // by first row
    std::optional<scaling::BaseRow> keptMainRow_;
    void restoreWindowLayout(const ScaledWindow& entry, const std::map<int16_t, scaling::BaseRow>& rows);
    QStackedWidget* stack_ = nullptr;
    std::map<int16_t, QWidget*> children_;
    std::vector<QPointer<QWidget>> external_;   // children made by a registered factory (owned by forms())
    int16_t displayMode_ = 0;
    QString toldTooLarge_;    // the size and screen the caller was last told do not fit
    bool ending_ = false;     // EndAll has run: the frame closes without asking again
    bool inClose_ = false;    // inside the frame's own close handling
};
