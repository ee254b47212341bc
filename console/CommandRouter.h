// The command router of a floor window: the command labels CmdLab (the routine list's commands,
// Reset, Flip, the random states, the options panel's and the editors' commands) with the gates
// that hold them back, the generic call labels (the turns, SWEEP, HOME, PRH), the help labels,
// TOUCH, the mode labels and 2-COUPLE MODE. A command hands over to the part that carries it out
// (the routine panel, manual mode, the combination, the shortcut editor, the call panel); the
// rectangle's router (console::HexCommandRouter) answers its own commands first.
#pragma once

#include "console/CallPanelControls.h"
#include "console/Neighbours.h"
#include <QString>

#include <cstdint>

class Display;

namespace console {

class CommandRouter {
public:
    // panel: the call panel's controls of the same floor.
    CommandRouter(Display& floor, CallPanelControls& panel);
    // The console\'s other parts and the neighbours this part reaches (the floor\'s composition).
    void connect(const Neighbours& n) { near_ = n; }
    virtual ~CommandRouter() = default;

    void SetUpCommands();        // LoadForm: command labels, mode labels, 2-couple frame, handlers
    virtual void onCmdLabClick(int16_t index);
    void onSweepLabClick();
    void onHomeLabClick();
    void onPRHomeLabClick();
    void onALabClick(int16_t index);
    void onHLabClick(int16_t index);
    void onTouchLabClick();
    void onWLabClick(int16_t index);
    void CPSet(int16_t mode);
    // The message of a control whose feature is not built yet ("<what> is not available yet.").
    void NotAvailableYet(const QString& what);
    // A call is dancing (or its end is pending), a routine plays or the label layout is edited:
    // what would start a mode or change the routine waits until the floor is at rest.
    bool FloorBusy() const;

protected:
    // The routine's steps danced from a command (one step, the play, a step back, the replay after
    // a removal) are calls like any other: a mode that holds the dancers (manual mode until OK or
    // Cancel) refuses them where the caller sees it, and true is answered then.
    bool StepsHeld(int16_t index);
    // Reset (7) or Clear (5): false when the caller keeps the unsaved routine while a call dances.
    bool StopsTheCall(int16_t index);

    Display& floor_;
    CallPanelControls& panel_;
    Neighbours near_;
};

}  // namespace console
