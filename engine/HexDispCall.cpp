// HexDisp: the road of a call on the rectangle - its entry InitList, the queue its controls keep
// while the floor is busy, and the typed call that waits for the end of an animation.
#include "engine/HexDisp.h"

#include "engine/FloorModes.h"
#include "engine/FloorRegisters.h"
#include "engine/SharedRegisters.h"
#include "platform/ui/MessageBox.h"

namespace {
int16_t FormTag(const platform::ui::Control& c) { return static_cast<int16_t>(c.Tag().toInt()); }
}  // namespace

// HexDisp::InitList: 1..7 the generic turns, 11 SWEEP, 12 HOME; any other id is started at once.
// The rectangle has no repetitions and no PROMENADE HOME.
void HexDisp::InitList(int32_t MvID) {
    if (ManualStepDue()) {
        RefuseWhileBusy();
        return;
    }
    if (!CutConfirmed()) return;
    WorkOffDrawingEnd();
    if (MvID >= 1 && MvID <= 7) {
        TurnClick(static_cast<int16_t>(MvID));
        return;
    }
    if (MvID == 11) {
        SweepClick();
        return;
    }
    if (MvID == 12) {
        HomeClick(0);
        return;
    }
    QueuedCall = {};
    floor.CallSource = 0;
    engine::Raise(events.callStartsAtRest);
    floor.CallStartFormID = FormTag(FormList);
    InitCall(MvID);
}

void HexDisp::CallNode(int32_t MvID) {
    if (ManualStepDue()) {
        RefuseWhileBusy();
        return;
    }
    if (floor.FloorState <= 0) {
        if (CallHeld()) return;
        if (MvID < 1000) {
            InitList(MvID);
            return;
        }
        if (!CutConfirmed()) return;
        WorkOffDrawingEnd();
        // A call label or a list: the call starts at once and its control stays its source.
        QueuedCall = {};
        const int32_t callID = MvID / 1000;
        if (callID == 28 || callID == 29) XGetRoll();
        engine::Raise(events.callStartsAtRest);
        floor.CallStartFormID = FormTag(FormList);
        InitCall(MvID);
        return;
    }
    if (QueuedCall.MvID != 0) {   // one call waits; a further pick is refused where the caller sees it
        RefuseWhileBusy();
        return;
    }
    const int16_t source = floor.CallSource;
    const bool label = source >= 0 && source < engine::CallLabelCount && MvID >= 1000;
    int16_t queued = 0;
    if (MvID < 1000) queued = static_cast<int16_t>(MvID + 1000);
    else if (label || source == 1017 || source == 1019) queued = source;
    QueuedCall = {MvID, queued, ActivesChosen()};
    if (label) callPanel->MarkQueued(source);
}

bool HexDisp::CutConfirmed() {
    for (const auto& confirmed : events.callConfirmed)   // the caller may keep what the call replaces
        if (!confirmed()) return false;
    return true;
}

void HexDisp::onETimerTimer() {
    Display::onETimerTimer();
    if (CentreMarksDue && floor.FloorState <= 0) {
        CentreMarksDue = false;
        if (!modes().RoutinePlaying && floor.HexCallingMode >= 2 && (CTFrame.Visible() || ZFrame.Visible()))
            engine::Raise(events.centreMarksWanted);
    }
    if (floor.FloorState <= 0) engine::Raise(events.floorAtRest);
}
