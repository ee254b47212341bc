// What reverse calling asks of the program around its floor: the reverse calling window, where
// the main window stands (the window opens beside its panels), the square floor (the rectangle
// lists the centre eight's calls with the square's captions), and the call panel's calls and
// ticked levels. The floor's composition answers (floor/ModesWiring.cpp).
#pragma once

#include "modes/reverse/ReverseList.h"

#include <cstdint>
#include <optional>

class Display;
class RevFrame;

namespace reverse {

class ReverseNeighbours {
public:
    virtual ~ReverseNeighbours() = default;

    virtual RevFrame& Window() = 0;
    // The main window's left and top edge; false while there is none.
    virtual bool MainFrameCorner(double& left, double& top) = 0;
    virtual Display& SquareFloor() = 0;
    // A call of the call panel's catalogue; nothing for an unknown one.
    virtual std::optional<CallFacts> Call(int callID) = 0;
    virtual bool LevelTicked(int16_t cgroup) = 0;
    // The width of the floor's label frame (the call panel's level panels).
    virtual double LabelPanelsWidth() = 0;
};

}  // namespace reverse
