// The one place that builds a floor window's parts and hangs them on the window's events. Whoever
// creates a floor window (the window owner Forms, a benchmark) composes it here, handing it the
// window's host and the program's windows, and keeps the parts as long as the window lives,
// dropping them first.
#pragma once

#include <memory>

class Display;
class HexDisp;
struct FloorParts;

namespace engine {
class FloorHost;
}

namespace floorparts {

class ProgramWindows;

// The parts as their keeper holds them: it drops them without knowing what they are.
struct PartsDropper {
    void operator()(FloorParts* parts) const;
};
using OwnedParts = std::unique_ptr<FloorParts, PartsDropper>;

// The square's parts, wired to its events and to the program's windows; display.parts points at
// them. The window's host is the window owner's `host`.
OwnedParts Compose(Display& display, ProgramWindows& windows, engine::FloorHost& host);
// The rectangle's parts (the same parts, the rectangle's set-up order).
OwnedParts Compose(HexDisp& hex, ProgramWindows& windows, engine::FloorHost& host);

}  // namespace floorparts
