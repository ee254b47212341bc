// What the tutor needs of the program around it: the main frame's speed dial (the square's is
// the master), its stored options and Quick Start menu entry, its 3D view while the tutor is the
// current floor, and the help viewer. The composition answers it (floor/TutorWiring) and hands it
// to the window when the window is made.
#pragma once

#include "engine/DisplayName.h"
#include "platform/ui/Controls.h"

#include <QString>

#include <cstdint>
#include <functional>

class Display;

namespace tutor {

class TutorHost {
public:
    virtual ~TutorHost() = default;

    // The tutor's dial and speed label follow the square's.
    virtual void followSpeedDial(std::function<void(int position)> setPosition,
                                 std::function<void(const QString& caption, platform::ui::OleColor colour)> setLabel) = 0;
    // The square floor, when it is set up (nullptr before): its dial is the master.
    virtual Display* squareFloor() = 0;
    virtual void saveOption(int16_t optID, int value) = 0;
    // "Show Quick Start" chosen (1) or not (0): the main menu's tick and the Quick Start window's
    // box follow.
    virtual void quickStartChosen(int value) = 0;

    virtual bool hasMainFrame() = 0;
    // A frame of the tutor's dancers (position text) into the main frame's 3D view.
    virtual void show3D(const QString& records) = 0;

    virtual void showHelp(int16_t topic) = 0;
    // The help viewer placed on the screen, shown, on its contents.
    virtual void showHelpContents() = 0;
};

}  // namespace tutor
