// The links' ports answered: the program's 3D views (links::ViewHost) and a floor's voice link and
// online session (links::VoiceHost, links::SessionHost), forwarding to the windows of the program
// and to the floor's other parts.
#pragma once

#include <functional>

struct FloorParts;

namespace floorparts {

class ProgramWindows;

// A floor's voice link and session connected to their neighbours (the answers live with the parts).
void WireLinks(FloorParts& parts, ProgramWindows& windows);
// The 3D views' host for the whole program, reaching the windows when asked (set once at start).
void WireProgramViews(std::function<ProgramWindows&()> windows);

}  // namespace floorparts
