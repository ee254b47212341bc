// The one place that builds a floor window's parts and hangs them on the window's events. Whoever
// creates a floor window (the window owner Forms, a benchmark) composes it here and keeps the
// parts as long as the window lives, dropping them first.
#pragma once

#include <memory>

class Display;
class HexDisp;
struct FloorParts;

namespace floorparts {

class ProgramWindows;

// The square's parts, wired to its events and to the program's windows; display.parts points at
// them.
std::unique_ptr<FloorParts> Compose(Display& display, ProgramWindows& windows);
// The rectangle's parts (the same parts, the rectangle's set-up order).
std::unique_ptr<FloorParts> Compose(HexDisp& hex, ProgramWindows& windows);

}  // namespace floorparts
