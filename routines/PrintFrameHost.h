// What the routines editor (PrintFrame) asks of the program around it: the main window's place and
// layout keeping, the floor windows and their routine panels, and the square's call panel for the
// library's filters. The window owner hands the editor its answer when it makes the window.
#pragma once

#include <cstdint>
#include <optional>

class Display;
class HexDisp;

namespace routines {

class RoutinePanel;

class PrintFrameHost {
public:
    virtual ~PrintFrameHost() = default;

    // The main window's place in twips (the editor docks beside it); none before it exists.
    struct WindowPlace {
        double left = 0, top = 0, width = 0;
    };
    virtual std::optional<WindowPlace> mainWindowPlace() = 0;
    virtual void keepMainLayout(int16_t firstRow) = 0;   // when there is a main window

    // The floor windows (made when asked for) and whether they are made yet.
    virtual bool hasSquare() = 0;
    virtual Display& square() = 0;
    virtual bool hasRectangle() = 0;
    virtual HexDisp& rectangle() = 0;
    // A floor window's routine panel, and its call panel's level ticks and call generations.
    virtual RoutinePanel& routinesOf(Display& floor) = 0;
    virtual bool levelTicked(Display& floor, int16_t program) = 0;
    virtual std::optional<int> callGeneration(Display& floor, int callID) = 0;
};

}  // namespace routines
