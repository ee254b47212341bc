// Display: the generic panel - the get-out labels and the resolution check (ChkOut), the turn
// labels and the generic turns (TurnClick, GetTurn, XGetRoll), SWEEP and HOME / PROMENADE HOME.
//
// The decisions are plain code (engine/GenericTurns, Sweep, Resolution); this file gathers the
// floor's state for them and applies what they answer.
#include "engine/Display.h"

#include "engine/FloorHost.h"
#include "engine/GenericTurns.h"
#include "engine/Resolution.h"
#include "engine/SquareState.h"
#include "engine/Sweep.h"
#include "engine/FloorModes.h"
#include "engine/FloorRegisters.h"
#include "engine/SharedRegisters.h"
#include "platform/ui/MessageBox.h"

using platform::ui::Label;

namespace {

int16_t CurrentFormID(const Display& d) { return static_cast<int16_t>(d.FormList.Tag().toInt()); }

void Flat(Label& l, const QString& caption, double left, double top, double width, uint32_t colour = 0xFFFFFF) {
    l.setCaption(caption);
    l.setAlignment(2);
    l.setBorderStyle(1);
    l.setBackStyle(1);
    l.setBackColor(colour);
    l.setFontSize(7);
    l.Move(left, top, width, 225);
}

// The slot map of the last recognition as 1-based slots, empty when none was made yet.
std::vector<int> SlotsNow(const std::array<int8_t, 8>& map) {
    std::array<bool, 8> seen{};
    std::vector<int> out;
    for (int8_t s : map) {
        if (s < 0 || s > 7 || seen[s]) return {};
        seen[s] = true;
        out.push_back(s + 1);
    }
    return out;
}

}  // namespace

// ---- The generic panel ------------------------------------------------------------------------------

void Display::BuildGenericPanel() {
    // The call labels 0..4 beside these got their places with the call panels.
    const double r0 = 210, step = 255;
    Flat(HomeLab, QStringLiteral("HOME"), 60, r0 + 2 * step, 720, engine::OutGrey);
    HomeLab.setToolTipText(QStringLiteral("HOME"));
    Flat(PRHomeLab, QStringLiteral("PRH"), 810, r0 + 2 * step, 750, engine::OutGrey);
    PRHomeLab.setToolTipText(QStringLiteral("PROMENADE HOME"));
    const double turnLeft[] = {0, 60, 540, 1050, 60, 540, 1050, 60};
    const double turnWidth[] = {0, 450, 480, 510, 450, 480, 510, 720};
    for (int n = 1; n <= 7; ++n) {
        const double top = r0 + (n <= 3 ? 3 : n <= 6 ? 4 : 5) * step;
        Flat(ALab(n), engine::TurnCaption(n), turnLeft[n], top, turnWidth[n]);
        ALab(n).setTag(engine::TurnCallName(n));
        ALab(n).setToolTipText(engine::TurnCallName(n));
    }
    Flat(SweepLab, QStringLiteral("SWEEP"), 810, r0 + 5 * step, 750);
    SweepLab.setToolTipText(QStringLiteral("SWEEP 1/4"));
    Flat(OptLab, QStringLiteral("OPTIONS"), 60, r0 + 6 * step + 45, 1500, 0xE0FFFF);
    OptLab.setToolTipText(QStringLiteral("CALL OPTIONS"));
}

// ---- Resolution check ------------------------------------------------------------------------------

void Display::ChkOut(int16_t FormID) {
    engine::ResolutionInput in;
    in.FormID = FormID;
    in.splitSquare = !IsRectangle() && modes().CallingMode >= 1 && modes().CallingMode <= 4;
    if (!in.splitSquare) {
        const int16_t keep = CancelFlag;
        OpenFormation(FormID);
        if (!CancelFlag) in.columns = engine::ReadGetOutColumns(FormCursor(), IsRectangle());
        CancelFlag = keep;
    }
    in.arrangement = Arrangement;
    in.boysRotation = BoysRotation;
    in.girlsRotation = GirlsRotation;
    in.boysSequence = BoysSequence;
    if (!IsRectangle()) {
        in.partnersFollowBoys = engine::PartnersFollowBoys(FloorDancers());
        in.cornersFollowBoys = engine::CornersFollowBoys(FloorDancers());
    }
    in.FloorFlip = floor.FloorFlip;
    in.clabColour = callPanel->GetOutColours();
    in.routinePlaying = modes().RoutinePlaying && !StopFlag;
    in.twoCoupleMode = modes().TwoCoupleModeOn != 0;
    in.slot1DancerID = floor.DancerIDs[1];
    in.slot2DancerID = floor.DancerIDs[2];
    in.touchFloorCurrent = CurrentFloor == 5 && !IsRectangle();
    const engine::ResolutionView v = IsRectangle() ? engine::HexChkOut(in) : engine::ChkOut(in);
    if (v.unchanged) return;
    if (v.touch && companions.touchGetOuts) companions.touchGetOuts(*v.touch);
    callPanel->ShowGetOuts(v.clabColour, v.clabOpaque);
    HomeLab.setBackColor(v.home.colour);
    HomeLab.setTag(v.home.tag);
    if (!v.hasPRHome) return;
    PRHomeLab.setBackColor(v.prHome.colour);
    PRHomeLab.setTag(v.prHome.tag);
}

// ---- Generic turns -----------------------------------------------------------------------------------

void Display::TurnClick(int16_t n) {
    if (modes().LabelEditOn) return;
    if (floor.FloorState > 0) {
        QueuedCall = {n, static_cast<int16_t>(1000 + n)};
        RepeatCall = {};
        return;
    }
    if (modes().CallingMode >= 1 && modes().CallingMode <= 4) {   // the split square turns its parts itself
        engine::Raise(events.splitTurnChosen, n);
        return;
    }
    const int16_t FormID = CurrentFormID(*this);
    if (FormID == 0) return;
    TurnOnFormation(n, FormID);
}

// The turn from a formation that exists and is symmetric (the rectangle's have no asymmetric
// ones), its label lit while the turn is built.
void Display::TurnOnFormation(int16_t n, int16_t FormID) {
    OpenFormation(FormID);
    if (CancelFlag || FormCursor().field("Asym").toInt() > 0) {
        CancelFlag = 0;
        VBeep(1);
        return;
    }
    ALab(n).setBackColor(Selected);
    GetTurn(n, FormID);
    ALab(n).setBackColor(Available);
}

void Display::GetTurn(int16_t turn, int16_t FormID) {
    if (floor.FloorState >= 1) {
        // The end of the turn just played: the end formation becomes the floor's.
        floor.FloorState = 0;
        floor.FloorFlip = TurnedRecognition ? 1 : 0;
        GetFormation(TurnEndFormID);
        // A refused end put the floor back; the list keeps naming the formation it stands in.
        if (!CancelFlag) FormList.setTag(QString::number(TurnEndFormID));
        if (lastRoll.playing && !IsRectangle()) {   // the dancers now stand in the ROLL's end slots
            lastRoll.playing = false;
            for (int k = 1; k <= 8; ++k) lastRoll.endIDs[k - 1] = floor.DancerIDs[k];
            lastRoll.ended = true;
            if (companions.rollDanced) companions.rollDanced();
        }
        ArrRev(0);
        ALab(7).setBackColor(Available);
        NTimer.setEnabled(true);
        BusyState = 2;
        return;
    }
    if (turn >= 1 && modes().CallingMode >= 1 && modes().CallingMode <= 4) {   // a waiting turn on a split square
        engine::Raise(events.splitTurnChosen, turn);
        return;
    }
    TurnOrRecognise(turn, FormID);
}

engine::TurnDancers Display::TurnFloorDancers() const {
    engine::TurnDancers d;
    for (int k = 1; k <= Dancers(); ++k)
        d.push_back({floor.DancerX[k], floor.DancerY[k], engine::FacingOf(floor.DancerCodes[k]), floor.DancerCodes[k]});
    return d;
}

std::vector<engine::FormationRecord> Display::FloorFormations() {
    std::vector<engine::FormationRecord> out;
    auto& fm = FormCursor();
    fm.setRecordSource(QString::fromLatin1(floor.geo.formTable));
    fm.Refresh();
    for (bool more = !fm.isEOF(); more; more = fm.MoveNext() && !fm.isEOF()) out.push_back(ReadFormationRow(fm));
    return out;
}

std::vector<int> Display::RollSlotMap() const { return SlotsNow(SlotMap); }

// The square's own inputs: its actives panel with the reverse-calling labels, ARKY, asymmetric
// arrangements, its two couple pairs and the arrangement the mirrored formations look at.
void Display::FillTurnInput(engine::TurnInput& in) {
    in.panel = &actives;
    in.arkyLit = actives.arky;
    in.asymArrangement = floor.AsymArrangementFlag;
    in.couplePair1 = floor.CoupleKind[5];
    in.couplePair2 = floor.CoupleKind[6];
    in.arrangement = Arrangement;
    // While the reverse calling window is open its actives label chooses who turns.
    if (!IsRectangle())
        if (const std::optional<int> sel = host->ReverseActives()) in.reverse = {true, *sel == 0, *sel == 3, *sel == 4};
}

void Display::TurnOrRecognise(int16_t turn, int16_t FormID) {
    const std::vector<engine::FormationRecord> records = FloorFormations();
    if (turn == 0) {
        const engine::FloorRecognition r = engine::RecogniseFloor(records, TurnFloorDancers(), true, floor.geo);
        MessageResult = r.formID;
        MessageInput = r.mapping;
        return;
    }
    engine::TurnInput in;
    in.n = turn;
    in.FormID = FormID;
    in.geo = floor.geo;
    in.dancers = TurnFloorDancers();
    in.coupleCentre = FrameCell{floor.DancerX[0], floor.DancerY[0], 0};
    in.ActiveCode = floor.ActiveCode;
    in.CoupledIDs = floor.CoupledIDs;
    in.RollRecord = floor.RollRecord;
    in.RollActivesFlag = floor.RollActivesFlag;
    in.CurrentMvID = CurrentMvID;
    in.MatchedStartCode = MatchedStartCode;
    in.lastFrames = &FrameBuffer;
    in.lastCallFrames = floor.CallFrames;
    in.lastFacingMismatch = floor.FacingMismatch;
    in.lastSlotMap = RollSlotMap();
    FillTurnInput(in);
    engine::TurnServices services;
    services.move = [this](int32_t mvID) -> std::optional<engine::MoveRow> {
        OpenMove(mvID);
        if (CancelFlag == -1) return std::nullopt;
        return engine::MoveRow{MoveCursor().text(QStringLiteral("Move")), MoveCursor().text(QStringLiteral("Roll"))};
    };
    services.formations = &records;
    TurnedRecognition = false;
    lastRoll.playing = false;   // only the ROLL started below is followed to its end
    const engine::TurnResult r = engine::ComputeTurn(in, services);
    if (r.rollRecordChanged) floor.RollRecord = r.RollRecord;
    if (r.coupledIDsEmptied) floor.CoupledIDs.clear();
    CancelFlag = 0;
    switch (r.outcome) {
    case engine::TurnOutcome::Override:
        floor.CallStartFormID = FormID;
        InitCall(r.overrideMvID);
        return;
    case engine::TurnOutcome::Refused:
        if (r.beep && !(modes().ManualModeOn)) VBeep(r.beep);
        ALab(7).setBackColor(Available);
        if (!r.message.isEmpty()) {
            MessageResult = 0;
            MessageInput.clear();
            MessageText = r.message;
            MessageCode = QString::fromLatin1(engine::TurnMessageCode);
            host->MsgOn();
        }
        return;
    case engine::TurnOutcome::Started:
        break;
    }
    modes().CallingMode = 0;
    // The turn is now the move danced last: a ROLL after it rolls by the turn, not by the roll the
    // call before it recorded.
    CurrentMvID = 0;
    if (r.endFormID != 0) {
        CancelFlag = 0;
        EndPrep(r.endFormID);
    }
    engine::WriteTurnFrames(FrameBuffer, r.animation);
    for (int k = 1; k <= Dancers(); ++k) floor.DancerIDs[k] = engine::DancerIDOf(floor.DancerCodes[k]);
    floor.CallFrames = r.CallFrames;
    floor.FacingMismatch = r.FacingMismatch;
    TurnedRecognition = r.turned;
    TurnFramesWritten(r);
    CallName = r.CallName;
    floor.CallStartFormID = FormID;
    CallBeats = r.CallBeats;
    if (floor.ReplayFlag != -1) engine::Raise(events.stepStarted, r.routineMvID);
    QueuedCall = {};
    FrameIndex = 0;
    floor.FloorState = 2;
    TurnEndFormID = r.endFormID;
    if (turn == 7 && !IsRectangle()) {
        const int serial = lastRoll.serial + 1;
        lastRoll = {};
        lastRoll.serial = serial;
        lastRoll.marks = r.digits;
        for (int k = 1; k <= 8; ++k) lastRoll.startIDs[k - 1] = floor.DancerIDs[k];
        lastRoll.endFormID = r.endFormID;
        lastRoll.turned = r.turned;
        lastRoll.playing = true;
        if (companions.rollDanced) companions.rollDanced();
    }
    StartTimer();
}

// Display::XGetRoll / HexDisp::XGetRoll: the direction of each dancer's last turn in the last
// animation, stored at the slot the dancer holds now.
void Display::XGetRoll() {
    floor.RollRecord = engine::XGetRoll(FrameBuffer, floor.CallFrames, floor.FacingMismatch, RollSlotMap(), Dancers());
}

// ---- Sweep, home and promenade home -------------------------------------------------------------------

void Display::SweepClick() {
    if (modes().LabelEditOn) return;
    if (floor.FloorState > 0) {
        QueuedCall = {11, 1011};
        RepeatCall = {};
        SweepLab.setBackColor(Queue);
        return;
    }
    const auto active = engine::TurnActiveSlots(actives);
    const int32_t mvID = SweepMvIDNow(active ? *active : std::vector<bool>(4, false), CurrentFormID(*this));
    if (mvID == 0) return;
    QueuedCall = {};
    floor.CallSource = 1011;
    InitCall(mvID);
}

int32_t Display::SweepMvIDNow(const std::vector<bool>& active, int16_t FormID) {
    XGetRoll();
    const engine::SweepDecision d = engine::DecideSweep(floor.RollRecord, active, FormID);
    if (d.action == engine::SweepAction::Beep) VBeep(1);
    return d.action == engine::SweepAction::Call ? d.mvID : 0;
}

void Display::HomeClick(int16_t mode) {
    const bool prom = mode != 0;
    CancelFlag = 0;
    QueuedCall = {};
    // A get-out is danced by every dancer at once: it is no part of a combination. While the
    // COMBI CALL panel is open it is refused with the failure signal, and the actives, the get-out
    // labels and the call labels stay as they are.
    if (modes().CombiPanelOpen) {
        VBeep(1);
        return;
    }
    // A get-out takes the whole square home. A split square has no whole formation to take it from
    // (its labels offer none), and its routine line would have no split state to stand on. It is
    // refused with the failure signal: nothing is danced or recorded, and the square stays split.
    if (modes().CallingMode >= 1 && modes().CallingMode <= 4) {
        VBeep(1);
        CancelFlag = -1;
        return;
    }
    Label& lab = prom ? PRHomeLab : HomeLab;
    const int32_t b = engine::HomeTagNumber(lab.Tag());
    if (b == 0) {
        CancelFlag = -1;
        return;
    }
    OpenMove(b);
    if (CancelFlag) {
        CancelFlag = 0;
        VBeep(1);
        return;
    }
    const QString moveText = MoveCursor().text("Move");
    floor.CallSource = prom ? 1013 : 1012;
    lab.setTag(QString());
    lab.setBackColor(engine::OutGrey);
    const QString group = FormGroup.ListIndex() >= 0 ? FormGroup.List(FormGroup.ListIndex()) : QString();
    CallName = engine::HomeCallName(prom, b, group, modes().TwoCoupleModeOn != 0);
    const int16_t FormID = CurrentFormID(*this);
    floor.CallStartFormID = FormID;
    host->CallOpen(static_cast<int16_t>(b / 1000));
    QString beats;
    const bool found = !CancelFlag;
    if (found) beats = BeatsOf(host->ClData());
    CancelFlag = 0;
    if (const auto n = engine::HomeBeatsFromText(found ? &beats : nullptr)) {
        CallBeats = *n;
    } else {
        ChkBeats(beats, FormID);
        CallBeats = static_cast<int16_t>(MessageResult);
    }
    DanceGetOut(moveText, b);
}

// A get-out danced by every dancer: ALL actives, the call built and started, and its routine line
// unless it failed; the next line shows its actives again. A get-out refused leaves the actives the
// caller chose, and the labels lit for them.
void Display::DanceGetOut(const QString& moveText, int32_t b) {
    const std::vector<engine::ActState> chosen = ActivesChosen();
    const int16_t keep = SuppressEvents;
    SuppressEvents = -1;
    ActClick(0);
    SuppressEvents = keep;
    floor.FloorState = 0;
    CancelFlag = 0;
    MessageResult = b / 1000;
    GetCall(moveText, b, b / 1000);
    if (CancelFlag) {
        const int16_t refused = CancelFlag;
        ChooseActives(chosen);
        CancelFlag = refused;
        return;
    }
    if (floor.ReplayFlag == -1) return;   // a played routine line records nothing
    engine::Raise(events.stepStarted, b);
    RememberedActives.clear();
}
