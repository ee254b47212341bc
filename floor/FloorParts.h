#pragma once

#include "routines/HexRoutinePanel.h"
#include "routines/RoutinePanel.h"

#include <memory>

class Display;

struct FloorParts {
    explicit FloorParts(Display& floor);
    ~FloorParts();
    std::unique_ptr<routines::RoutinePanel> ownedRoutine;
    routines::RoutinePanel& routine;        // the routine panel: the list's controls, recording, playback, library
    routines::HexRoutinePanel* hexRoutine = nullptr;   // the same panel on the rectangle
};
