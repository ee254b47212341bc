// The shell's windows wired to their neighbours: the answers to what the floors' host, the
// program's start, the help viewer, Quick Start and the export/import window ask of the program,
// each forwarding to the program's windows (through ProgramWindows) and to the square floor's
// parts. The window owner makes it once and hands each window its port when it makes the window.
#pragma once

#include <memory>

class ExFrameHost;
class HelpHost;
class QuickStartHost;

namespace engine {
class FloorHost;
}
namespace shell {
class StartFloorParts;
}

namespace floorparts {

class ProgramWindows;

class ShellWiring {
public:
    virtual ~ShellWiring() = default;

    virtual engine::FloorHost& floorHost() = 0;
    virtual shell::StartFloorParts& startParts() = 0;
    virtual HelpHost& help() = 0;
    virtual QuickStartHost& quickStart() = 0;
    virtual ExFrameHost& exchange() = 0;
};

// The answers, forwarding to `windows` (which outlives them).
std::unique_ptr<ShellWiring> WireShell(ProgramWindows& windows);

}  // namespace floorparts
