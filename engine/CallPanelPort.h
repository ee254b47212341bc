// What the floor asks of the call panel beside it (the call labels and their level panels, the
// options panel, the side lists and LIST MODE). The calling console's part answers
// (console::CallPanel); the floor's composition hands it to the window, and the engine knows
// nothing of it but these operations.
#pragma once

#include "engine/FloorEngine.h"

#include <array>
#include <cstdint>
#include <optional>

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
    // The actives panel shows a choice: actives chosen on a road that runs no pass (a routine
    // line's actives, a step shown) are followed by the passes once the floor is at rest.
    virtual void ActivesShown() {}
    // -1 marks the control the running call came from, 0 unmarks it.
    virtual void MarkCLab(int16_t mode) = 0;
    // The running call was stopped before its end (a call waiting for it dropped with it): no
    // control shows either any more, and the labels are lit for the floor where it stands.
    virtual void CallStopped() = 0;
    virtual void RefreshFrames() = 0;
    virtual void SetCMode(int16_t index) = 0;
    virtual void OptClick() = 0;
    virtual void ApplyWideLayout(bool wide) = 0;
    // The blocks of a call's move that the panel does not offer on this floor; the engine passes
    // them over too.
    virtual BlockFilters OfferedBlocks(int callID) = 0;

    // The MS panel back to its set-up width (LoadForm, after the labels are read).
    virtual void NarrowMSPanel() = 0;
    // The name box of Shift-click help hidden.
    virtual void HideNameBox() = 0;

    // The call label k queued (coloured as waiting) or no longer queued (white again); a label
    // that does not exist is left alone.
    virtual void MarkQueued(int16_t k) = 0;
    virtual void UnmarkQueued(int16_t k) = 0;
    // The get-out labels CLab(0..4): their colours now, and the resolution check's colours put on
    // labels 1..3 (opaque: all five made opaque).
    virtual std::array<uint32_t, 5> GetOutColours() = 0;
    virtual void ShowGetOuts(const std::array<uint32_t, 5>& colours, bool opaque) = 0;

    // The options panel's boxes. A level box (CGroup 1..4 MS, PLUS, A1, A2; 7 EXTRA; 8 CUST):
    // LevelTicked reads it (false for another number); LevelBox tells nothing while the box is
    // not built; TickLevel sets a built one.
    virtual bool LevelTicked(int16_t cgroup) = 0;
    virtual std::optional<bool> LevelBox(int16_t cgroup) = 0;
    virtual void TickLevel(int16_t cgroup, bool on) = 0;
    virtual bool SmartCallsOn() = 0;      // "SMART" CALLS
    virtual void TickSmartCalls(bool on) = 0;
    virtual bool VoiceNamesOn() = 0;      // VOICE COMMANDS
    virtual void TickVoiceNames(bool on) = 0;
    virtual bool ListModeOn() = 0;        // LIST MODE
    // The stored options at start: WIDE, "SMART" CALLS and VOICE COMMANDS, and the level boxes,
    // the mode options and the name options by control number (1..4, 7, 8 level boxes; 5, 6 LABEL
    // and LIST MODE; 9..11 the key options).
    virtual void TickStartOptions(bool wide, bool smart, bool voiceCommands) = 0;
    virtual void TickCallModes(const std::array<bool, 12>& ticked) = 0;

    // The rectangle's panel follows the square's: LIST or LABEL MODE (once, at set-up), and the
    // panels' places, the list's place and the option boxes (each time the rectangle shows). The
    // square's panel follows nothing.
    virtual void FollowSquareListMode() = 0;
    virtual void FollowSquarePanel() = 0;
};

}  // namespace engine
