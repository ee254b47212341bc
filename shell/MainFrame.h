// The main window of the program: it carries the menu bar and shows one child window at a time
// (the display mode). Its parts (shell/frame/) hold the rest: the menus, the stored settings and
// the File menu's database operations, its place on the screen, the display modes' child windows,
// the speed dial, the screen scaling and the shut-down. What it asks of the other windows it asks
// through frame::Neighbours, answered where the program is composed.
#pragma once

#include "platform/link/LocalLink.h"
#include "shell/StartupRules.h"
#include "shell/frame/FrameMenus.h"
#include "shell/frame/FrameModes.h"
#include "shell/frame/FrameOptions.h"
#include "shell/frame/FramePlacement.h"
#include "shell/frame/FramePorts.h"
#include "shell/frame/FrameScale.h"
#include "shell/frame/FrameShutdown.h"
#include "shell/frame/FrameSpeed.h"
#include "shell/frame/UnsavedWork.h"

#include <QMainWindow>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class MainFrame : public QMainWindow, public frame::Menus {
public:
    MainFrame();
    ~MainFrame() override;

    // The frame's neighbours, given when the program composes it; the frame keeps them.
    void wire(std::unique_ptr<frame::Neighbours> neighbours) {
        neighbours_ = std::move(neighbours);
        port_.to = neighbours_.get();
    }

    // Option writers: only after start-up has finished, only rows that exist.
    void ValSave(int16_t OptID, const QVariant& value) { options_.ValSave(OptID, value); }
    void TxtSave(int16_t OptID, const QString& text) { options_.TxtSave(OptID, text); }

    // About box and maintenance mode (About.cpp).
    void onMenAboutClick();
    void onMenUpGradeClick();

    // ---- Geometry in twips (outer frame) ------------------------------------------------------
    double Left() const { return placement_.Left(); }
    double Top() const { return placement_.Top(); }
    double Width() const { return placement_.Width(); }
    double Height() const { return placement_.Height(); }
    void MoveTwips(double left, double top) { placement_.MoveTwips(left, top); }
    void MoveTwips(double left, double top, double width, double height) {
        placement_.MoveTwips(left, top, width, height);
    }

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
    // The view modes and the 3D renderer: choosing a mode, starting the viewer program, switching
    // the floors between picture and 3D control, and building the figures of a position text.
    // The frame keeps the mode and its menu; every floor's view is switched by the neighbours
    // (shell/MainFrameViews.cpp).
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
    // Starts the viewer with its start text; false (after the message) when it cannot be started.
    bool StartViewer();
    int16_t DisplayMode() const { return modes_.DisplayMode(); }
    int16_t ScreenModeMember = 1;   // the secondary-screen answer of the set-up
    bool CentredAtStart = false;    // the set-up found no last position: the frame is centred
    int16_t PlayerCollection = 0;   // the collection the player would open (0 none yet)

    // The child windows of the display modes (shell/frame/FrameModes.h).
    using ChildFactory = frame::DisplayModes::ChildFactory;
    static void registerChildWindow(int16_t mode, ChildFactory factory, std::function<void()> shown = {}) {
        frame::DisplayModes::registerChildWindow(mode, std::move(factory), std::move(shown));
    }
    QWidget* childWindow(int16_t mode) { return modes_.childWindow(mode); }
    QWidget* visibleChild() const { return modes_.visibleChild(); }
    void FocusFloor();   // activates the frame and gives the keyboard to the child it shows
    bool childVisible(int16_t mode) const { return modes_.childVisible(mode); }

    // The options that start-up read, row by row, for the floor windows' controls.
    startup::StartOptions StartOptions;

    // ---- Shut-down (shell/frame/FrameShutdown.h) --------------------------------------------------
    void onMDIFormQueryUnload(int16_t& cancel, int16_t unloadMode) { shutdown_.onMDIFormQueryUnload(cancel, unloadMode); }
    void EndAll() { shutdown_.EndAll(); }
    static QStringList UnsavedPlaces() { return frame::UnsavedPlaces(); }
    static QString UnsavedPlace() { return frame::UnsavedPlace(); }
    bool ProceedPastUnsavedWork() { return frame::ProceedPastUnsavedWork(); }

    // ---- File menu: backup and database switch ---------------------------------------------------
    void MakeBackup() { options_.MakeBackup(); }
    void onMenOpenClick() { options_.onMenOpenClick(); }

    // ---- Screen ----------------------------------------------------------------------------------
    void onMenScreenClick() { placement_.onMenScreenClick(port_()); }

    // ---- Screen scaling (shell/frame/FrameScale.h) ---------------------------------------------
    void ScaleSelect(double New) { scale_.ScaleSelect(New); }
    void onMenScale100Click() { ScaleSelect(1.0); }
    void onMenScale125Click() { ScaleSelect(1.25); }
    void onMenScale150Click() { ScaleSelect(1.5); }
    void onMenScale175Click() { ScaleSelect(1.75); }
    void ScaleSave(int16_t mode) { scale_.ScaleSave(mode); }
    void KeepLayout(int16_t firstRow) { scale_.KeepLayout(firstRow); }
    void ScaleBack(int16_t windows) { scale_.ScaleBack(windows); }
    void ScaleUp(int16_t windows) { scale_.ScaleUp(windows); }
    void ScaleLabel() { scale_.ScaleLabel(); }
    bool KeepOnScreen() { return placement_.KeepOnScreen(); }
    using ScaledWindow = frame::ScaledWindow;
    static void registerScaledWindow(const ScaledWindow& window) { frame::Scale::registerScaledWindow(window); }
    static void unregisterScaledWindow(int16_t firstRow) { frame::Scale::unregisterScaledWindow(firstRow); }

    // ---- Speed dial (shell/frame/FrameSpeed.h) -------------------------------------------------
    void SpeedChanged() { speed_.SpeedChanged(); }
    void SetSpeedScroll(int& speed) { speed_.SetSpeedScroll(speed); }
    void onMenCalibClick() { speed_.onMenCalibClick(); }
    using SpeedDialFollower = frame::SpeedDialFollower;

    // ---- Menu commands ---------------------------------------------------------------------------
    void onMenExportClick();    // File > Export/Import...
    void onMenFormClick();      // Display > FORMATION EDITOR
    void onMenHexFormClick();   // Display > REC FORM EDITOR
    void onMenUpdateClick();
    void onMenFullHelpClick();
    void onMenQuickStartClick();
    // The Voice menu and the sound setting (shell/MainFrameSound.cpp).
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
    static bool hasChildWindow(int16_t mode) { return frame::DisplayModes::hasChildWindow(mode); }
    bool ModeAvailable(int16_t mode) { return modes_.ModeAvailable(mode); }
    static bool View3DAvailable();   // the display offers OpenGL (no driver loaded to tell)
    static void NotAvailable(const QString& what) { frame::DisplayModes::NotAvailable(what); }

protected:
    void closeEvent(QCloseEvent* event) override { shutdown_.closeEvent(event); }

private:
    void wireMenus();
    // A display chosen from the Display menu: the database held first by a read of `table` (under
    // another program's lock the display stays and the action says why once), then the switch in
    // one piece with the writes it makes and the reads after them (see InOnePiece).
    void switchWhole(const QString& table, const std::function<void()>& work);

    std::unique_ptr<frame::Neighbours> neighbours_;
    frame::Port port_;
    frame::Options options_{port_};
    frame::Placement placement_{*this, options_};
    frame::DisplayModes modes_{*this};
    frame::Speed speed_{port_, options_};
    frame::Scale scale_{port_, *this, options_, placement_};
    frame::Shutdown shutdown_{*this, port_, options_, speed_, Link};

public:
    // The square floor's dial is the master and its SpeedLab shows the speed; the other windows'
    // dials follow once they are set up.
    std::vector<SpeedDialFollower>& SpeedDialFollowers = speed_.SpeedDialFollowers;
};
