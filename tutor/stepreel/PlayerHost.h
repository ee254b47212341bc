// What the collection player needs of the program around it: the floors that play its modules
// (their routine panels and command labels), the main frame it parks out of sight and follows
// (speed dial, 3D view, floor shown), the message box placed beside it, the start window's
// shut-down state, Quick Start and the help viewer. The composition answers it
// (floor/TutorWiring) and hands it to the window when the window is made.
#pragma once

#include "engine/DisplayName.h"
#include "platform/ui/Controls.h"

#include <QPointF>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class Display;

namespace stepreel {

class PlayerHost {
public:
    virtual ~PlayerHost() = default;

    // ---- The floors ------------------------------------------------------------------------------------
    virtual Display& squareFloor() = 0;      // set up on first use
    virtual Display& rectangleFloor() = 0;   // set up on first use
    virtual bool hasRectangleFloor() = 0;
    // A floor's routine panel: a recorded routine offered for saving (CancelFlag -1: kept), a
    // routine loaded into it (as its LoadMod), its STOP.
    virtual void checkRoutine(Display& floor) = 0;
    virtual void loadRoutine(Display& floor, int16_t modID, int16_t mode, int16_t swap) = 0;
    virtual void stopRoutine(Display& floor) = 0;
    // A floor's command label clicked.
    virtual void floorCommand(Display& floor, int16_t index) = 0;

    // ---- The main frame ---------------------------------------------------------------------------------
    virtual double mainFrameLeft() = 0;
    virtual double mainFrameTop() = 0;
    virtual void moveMainFrame(double left, double top) = 0;
    virtual void closeMainFrame() = 0;
    // The player's dial and speed label follow the square's.
    virtual void followSpeedDial(std::function<void(int position)> setPosition,
                                 std::function<void(const QString& caption, platform::ui::OleColor colour)> setLabel) = 0;
    virtual void animate3D() = 0;                              // the floor's 3D view shown anew
    virtual void setView(int16_t viewMode, int16_t floor) = 0;   // 2D / 3D of the floor shown
    virtual void showFloor(bool rectangle) = 0;                // the square or the rectangle floor

    // ---- The rest of the program -------------------------------------------------------------------------
    // The message box shows at this corner while the function gives one.
    virtual void placeMessages(std::function<std::optional<QPointF>()> corner) = 0;
    virtual bool processEnded() = 0;     // the program has ended
    virtual bool endTimerRunning() = 0;  // the program is ending
    virtual void hideQuickStart() = 0;   // when it is shown
    virtual void showHelp(int16_t topic) = 0;
};

}  // namespace stepreel
