// console::HexCommandRouter: the rectangle's own commands before the square's router.
#include "console/HexCommandRouter.h"

#include "engine/FloorHost.h"
#include "engine/HexDisp.h"

// Takes the rectangle's own commands first, in a fixed order: panel labels, held steps, then
// routine handlers; CommandRouter gets only what none of them took.
console::HexCommandRouter::HexCommandRouter(HexDisp& hex, CallPanelControls& panel)
    : CommandRouter(hex, panel), hex_(hex) {}

void console::HexCommandRouter::onCmdLabClick(int16_t index) {
    if (index == 60) {
        hex_.StartFrame.setVisible(false);
        return;
    }
    if (index == 61) {
        hex_.host->FullHelp();
        return;
    }
    if (StepsHeld(index)) return;
    // The first handler returning true ends the search, so their order matters.
    for (const auto& taken : hex_.events.routineCommandTaken)
        if (taken(index)) return;
    CommandRouter::onCmdLabClick(index);
}
