// The call editors composed: each gets the program it needs through its host, and its
// announcements reach the windows that react.
#pragma once

class CallEditor;

namespace floorparts {

class ProgramWindows;

// Called by the window owner right after it made the editor (square or rectangle).
void WireCallEditor(CallEditor& editor, ProgramWindows& windows);

}  // namespace floorparts
