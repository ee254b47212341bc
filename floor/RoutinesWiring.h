// The routines' ports answered: a floor's routine panel's neighbours (routines::RoutineNeighbours)
// and the routines editor's host (routines::PrintFrameHost), forwarding to the windows of the
// program and to the floors' parts.
#pragma once

#include <memory>

struct FloorParts;
namespace routines { class PrintFrameHost; }

namespace floorparts {

class ProgramWindows;

// A floor's routine panel connected to its neighbours (the answer lives with the parts).
void WireRoutines(FloorParts& parts, ProgramWindows& windows);
// The routines editor's host: the window owner hands it to the editor it makes.
std::unique_ptr<routines::PrintFrameHost> RoutinesEditorHost(ProgramWindows& windows);

}  // namespace floorparts
