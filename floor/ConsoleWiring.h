// The calling console's neighbours answered: the session, the routine panel and the routines
// editor, the special calling modes, the voice link and the program's windows, each behind the
// narrow interface the console declares. The composition calls WireConsole once per floor window
// and keeps what it returns as long as the parts live.
#pragma once

#include <memory>

struct FloorParts;

namespace floorparts {

class ProgramWindows;

// What answers the console's interfaces (kept by the floor's parts, dropped before them).
class ConsoleAdapters {
public:
    virtual ~ConsoleAdapters() = default;
};

// The console's parts of `parts` connected to each other and to their neighbours.
std::unique_ptr<ConsoleAdapters> WireConsole(FloorParts& parts, ProgramWindows& windows);

}  // namespace floorparts
