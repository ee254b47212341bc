// The calling modes composed: the adapters that answer the modes' ports (their routine panel,
// call panel, split square, centre eight and the program's windows) and hand them to the modes.
#pragma once

class RevFrame;
struct FloorParts;

namespace floorparts {

class ProgramWindows;

// The modes of a floor's parts connected to their neighbours; the adapters stay with the parts.
void WireModes(FloorParts& parts, ProgramWindows& windows);
// The reverse calling window connected to the program's help (right after the window is made).
void WireRevFrame(RevFrame& window, ProgramWindows& windows);

}  // namespace floorparts
