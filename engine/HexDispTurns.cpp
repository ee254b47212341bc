// HexDisp: the rectangle's generic turns, SWEEP and HOME.
//
// The turn itself is the square's flow (Display::TurnOrRecognise over engine/GenericTurns) on the
// rectangle's counts; this file holds what the rectangle does its own way: its turn command looks
// an override row up before anything else and runs it without an act-head test, a turn corrects
// the flip's parity instead of setting it, the end of a turn leaves the panel's flip and labels
// alone, the actives and couple pairs come from the rectangle's panel, and SWEEP and HOME follow
// the rectangle's rules (no PROMENADE HOME here).
#include "engine/HexDisp.h"

#include "engine/GenericTurns.h"
#include "engine/Resolution.h"
#include "engine/Sweep.h"
#include "platform/db/TableCursor.h"
#include "engine/FloorModes.h"
#include "engine/FloorRegisters.h"
#include "engine/SharedRegisters.h"
#include "platform/ui/MessageBox.h"

namespace {

int16_t TagNumber(const platform::ui::Control& c) { return static_cast<int16_t>(c.Tag().toInt()); }

}  // namespace

// ---- Generic turns ------------------------------------------------------------------------------

void HexDisp::TurnClick(int16_t n) {
    if (modes().LabelEditOn || !ALab.exists(n)) return;
    if (floor.FloorState > 0) {
        QueuedCall = {n, static_cast<int16_t>(1000 + n)};
        return;
    }
    if (floor.HexCallingMode > 1) {   // the centre eight turn as a square
        engine::Raise(events.centreTurnChosen, n);
        return;
    }
    const int16_t FormID = TagNumber(FormList);
    if (FormID == 0) return;
    // A stored move for this turn from this formation replaces the computed turn.
    const int32_t overrideID = engine::GenericTurnOverrideMvID(n, FormID);
    OpenMove(overrideID);
    if (!CancelFlag) {
        floor.CallStartFormID = FormID;
        InitCall(overrideID);
        return;
    }
    CancelFlag = 0;
    TurnOnFormation(n, FormID);
}

void HexDisp::GetTurn(int16_t turn, int16_t FormID) {
    if (floor.HexCallingMode > 1) {
        if (floor.FloorState >= 1) engine::Raise(events.centreTurnEnded);
        else engine::Raise(events.centreTurnChosen, turn);
        return;
    }
    if (floor.FloorState >= 1) {
        // The end of the turn just played; the flip was corrected when the turn started.
        floor.FloorState = 0;
        GetFormation(TurnEndFormID);
        // A refused end put the floor back; the list keeps naming the formation it stands in.
        if (!CancelFlag) FormList.setTag(QString::number(TurnEndFormID));
        NTimer.setEnabled(true);
        return;
    }
    TurnOrRecognise(turn, FormID);
}

void HexDisp::FillTurnInput(engine::TurnInput& in) {
    in.hexPanel = &hexActives;
    in.arkyLit = hexActives.arky;
    in.checkOverride = false;
    in.couplePair1 = hexActives.CoupleKind[7];
    in.couplePair2 = hexActives.CoupleKind[8];
    in.couplePair3 = hexActives.CoupleKind[9];
}

// The end formation is applied in the floor's flip or the next one: the flip takes the parity of
// the recognition now, so that the end of the turn finds the dancers where they stand.
void HexDisp::TurnFramesWritten(const engine::TurnResult& r) {
    FlipClick(engine::HexTurnFlip(floor.FloorFlip, r.turned));
}

// HexDisp::GetFormation renumbers the dancers onto the end formation's places; the dancer of each
// cell is found again on the place where the last frame left it.
std::vector<int> HexDisp::RollSlotMap() const {
    return engine::SlotMapByPlaces(FrameBuffer, floor.CallFrames, TurnFloorDancers());
}

// ---- Sweep and home -------------------------------------------------------------------------------

void HexDisp::SweepClick() {
    if (modes().LabelEditOn) return;
    if (floor.FloorState > 0) {
        QueuedCall = {11, 1011};
        SweepLab.setBackColor(Queue);
        return;
    }
    if (floor.HexCallingMode > 1) {   // the centre eight sweep as a square
        engine::Raise(events.centreSweepChosen);
        return;
    }
    const std::array<bool, 7> marked = engine::HexMarkActives(hexActives, floor.ActiveCode);
    const std::vector<bool> active(marked.begin() + 1, marked.end());
    const int16_t FormID = TagNumber(FormList);
    const int32_t mvID = SweepMvIDNow(active, FormID);
    if (mvID == 0) return;
    QueuedCall = {};
    floor.CallSource = 1011;
    floor.CallStartFormID = FormID;
    InitCall(mvID);
}

// HOME on the rectangle: the get-out in HomeLab's Tag, named by the formation group, its beats by
// the HOME variant. The rectangle has no PROMENADE HOME: mode -1 does nothing.
void HexDisp::HomeClick(int16_t mode) {
    if (mode != 0 || modes().LabelEditOn || HomeLab.BackColor() == engine::OutGrey) return;
    QueuedCall = {};
    const int32_t b = engine::HomeTagNumber(HomeLab.Tag());
    if (b == 0) return;
    OpenMove(b);
    if (CancelFlag) {
        CancelFlag = 0;
        VBeep(1);
        return;
    }
    HomeLab.setTag(QString());
    HomeLab.setBackColor(engine::OutGrey);
    const QString moveText = MoveCursor().text("Move");
    const QString group = FormGroup.ListIndex() >= 0 ? FormGroup.List(FormGroup.ListIndex()) : QString();
    CallName = group + QStringLiteral(" HOME");
    CallBeats = engine::HexHomeBeats(b, CallBeats);
    floor.CallStartFormID = TagNumber(FormList);
    floor.CallSource = 1012;
    DanceGetOut(moveText, b);   // ALL actives: HxActClick(0)
}
