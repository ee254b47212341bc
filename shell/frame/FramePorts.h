// What the main frame asks of the program's other windows: the start window, the message box,
// the help viewer and the quick start, the floors, the tutor, the player, the editors. The frame
// and its parts name only these operations; the composition (floor/MainFrameWiring.cpp) answers
// them through the window owner, so the frame knows none of those windows.
#pragma once

#include "platform/ui/Units.h"

#include <QRect>
#include <QString>

#include <cstdint>
#include <optional>

namespace frame {

class Neighbours {
public:
    virtual ~Neighbours() = default;

    // ---- The start window --------------------------------------------------------------------------
    // A setting or layout that could not be stored, told in the caller's words (or gathered).
    virtual void reportUnstored(const QString& what, const QString& reason) = 0;
    virtual void gatherUnstored() = 0;
    virtual void tellGatheredUnstored() = 0;
    virtual void hideStartWindow() = 0;
    // The end of the program: the start window hides, its screen watch stops, its end timer runs.
    virtual void startEndTimer() = 0;
    // The database switch of the File menu.
    virtual std::optional<int> probeDatabaseVersion(const QString& path) = 0;
    virtual bool storeDatabaseLocation(const QString& path) = 0;
    virtual bool switchDatabase(const QString& path) = 0;
    virtual void restoreOptionCursor() = 0;
    // The location file written during the run.
    virtual void closeLocationFile(int16_t file) = 0;
    virtual void systemBox(const QString& text, const QString& caption) = 0;

    // ---- The message box ---------------------------------------------------------------------------
    virtual void setMessageInputLength(int length) = 0;
    virtual void setMessageInputPlain(bool plain) = 0;
    virtual void hideMessageBox() = 0;

    // ---- Help and quick start ----------------------------------------------------------------------
    virtual void showHelp(int16_t topic) = 0;                 // the topic, and the viewer shown
    virtual void showHelpOnTop(int16_t topic) = 0;            // the same, raised over the other windows
    virtual bool helpTextEmpty() = 0;
    virtual void openHelpForMaintenance() = 0;                // the record tools in view, text editable
    virtual void checkHelpOnScreen() = 0;
    virtual void hideHelp() = 0;                              // when the viewer exists
    virtual void refreshHelpList() = 0;
    virtual void showQuickStart(double left, double top) = 0;
    virtual void unloadQuickStart() = 0;                      // when it exists
    virtual void showRectangleStartFrame() = 0;
    virtual void showTutorQuickStart() = 0;                   // when the tutor exists
    virtual void quickStartChoice(int value) = 0;              // "Show at Startup" shown everywhere
    virtual void showExportImport() = 0;

    // ---- The floors ---------------------------------------------------------------------------------
    virtual bool hasSquare() = 0;
    // The square's dial is the master of the speed; its SpeedLab shows it.
    virtual int squareSpeedPosition() = 0;
    virtual void setSquareSpeedPosition(int position) = 0;
    virtual void setSquareSpeedLabel(const QString& caption, platform::ui::OleColor colour) = 0;
    // The square's label panels by its WIDE box as it stands; true when the wide layout shows.
    virtual bool applySquareWideLayout() = 0;
    virtual void squareCallOptions() = 0;
    virtual void calibrateSpeedDial(int16_t floor) = 0;
    virtual void refreshFloorLists(bool square, bool rectangle) = 0;
    // The square floor's voice link and its link items.
    virtual void voiceSend(const QString& text) = 0;
    virtual void voiceWindow(int16_t mode) = 0;
    virtual void setViewerMessage(const QString& text) = 0;
    // The online session of the square floor (menu Velquorin.Net).
    virtual void sessionHelp() = 0;
    virtual void sessionHost() = 0;
    virtual void sessionClient() = 0;
    virtual void sessionEnd() = 0;
    virtual void sessionConfig(int16_t mode) = 0;
    virtual void sessionEndAll() = 0;
    // The view modes: every floor's picture and 3D control switched by the view mode (0 3D in the
    // window, 1 checkers, 2 the viewer program), the switch pictures the square and the rectangle
    // offer (0 none, 1 to 3D, -1 to the viewer), a floor drawn again (1 and 5 the square, 2 the
    // rectangle, 3 the tutor), the figures of a position text built on the floor in use, and the
    // floor picture in use on the screen (the viewer is placed beside it).
    virtual void switchViews(int16_t viewMode) = 0;
    virtual void offerViewSwitch(int16_t mode) = 0;
    virtual void repaintFloor(int16_t floor) = 0;
    virtual void buildViews(const QString& message) = 0;
    virtual QRect floorPictureOnScreen() = 0;
    // The sound menus: the speakable names read (speech on) or dropped, the floor's beep.
    virtual void speakList(bool on) = 0;
    virtual void setBeep(bool on) = 0;
    // The maintenance controls of the floor, the call editors and the help viewer come into view.
    virtual void revealMaintenanceControls() = 0;

    // ---- The tutor, the touch floor, the player, the editors ----------------------------------------
    virtual void tutorOpenCall() = 0;                         // when the tutor exists
    virtual std::optional<int> tutorSpeed() = 0;              // when the tutor exists
    virtual void touchShown() = 0;                            // when the touch floor exists
    virtual void showPlayer(int16_t collection, int16_t how, int16_t floor) = 0;
    virtual void routinesEditorFollow() = 0;                  // when the routines editor exists
    virtual void refreshCallEditorLists(bool square, bool rectangle) = 0;
    // The formation viewers and the search window of the Tools menu, shown at a place; the roll
    // panel and the transfer controls only in maintenance.
    virtual void showFormationViewer(double left, double top, bool rollPanel) = 0;
    virtual void showRectangleFormationViewer(double left, double top) = 0;
    virtual void showSearchWindow(double left, double top, bool transfer) = 0;
    // The lists of the formation editors (the square's, the rectangle's, when set up), of the
    // formation viewers and of the search window, when they exist.
    virtual void refreshFormationLists(bool squareEditor, bool rectangleEditor) = 0;
};

// The frame's hold on its neighbours: set once when the frame is composed.
struct Port {
    Neighbours* to = nullptr;
    Neighbours& operator()() const { return *to; }
};

}  // namespace frame
