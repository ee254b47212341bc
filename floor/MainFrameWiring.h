// The main frame composed: its neighbours answered through the program's windows, and the child
// windows of its display modes and the windows that scale with it registered.
#pragma once

class MainFrame;

namespace floorparts {

class ProgramWindows;

// Called by the window owner right after it has made the frame.
void WireMainFrame(MainFrame& frame, ProgramWindows& windows);

}  // namespace floorparts
