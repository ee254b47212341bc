// What the floor asks of the call panel beside it (the call labels and their level panels, the
// options panel, the side lists and LIST MODE). The calling console's part answers
// (console::CallPanel); the floor's composition hands it to the window, and the engine knows
// nothing of it but these operations.
#pragma once

#include "engine/FloorEngine.h"

#include <cstdint>

namespace engine {

// The call labels CLab(0 .. CallLabelCount - 1) of a floor window.
inline constexpr int CallLabelCount = 337;

class CallPanelPort {
public:
    virtual ~CallPanelPort() = default;

    // Set-up steps of LoadForm.
    virtual void BuildCallPanels() = 0;   // the label frame, the level panels and their tabs, the lists
    virtual void BuildOptionsPanel() = 0; // the options panel "CALL OPTIONS"
    virtual void SetUpCallLabs() = 0;     // CallLabs, keeping the moves read ahead while current
    // The labels read again from table Calls, and the two availability passes.
    virtual void CallLabs() = 0;
    virtual void MarkCalls(int16_t FormID) = 0;
    virtual void CheckActs() = 0;
    // -1 marks the control the running call came from, 0 unmarks it.
    virtual void MarkCLab(int16_t mode) = 0;
    virtual void RefreshFrames() = 0;
    virtual void SetCMode(int16_t index) = 0;
    virtual void OptClick() = 0;
    virtual void ApplyWideLayout(bool wide) = 0;
    // The blocks of a call's move that the panel does not offer on this floor; the engine passes
    // them over too.
    virtual BlockFilters OfferedBlocks(int callID) = 0;
};

}  // namespace engine
