// Display: the road of one call - the entry CallNode, InitCall, the end-of-call and next-call
// timers - and the manual-step timer, the failure signal and the speed calibration.
#include "engine/Display.h"

#include "engine/FloorHost.h"
#include "engine/GenericTurns.h"
#include "engine/FloorPacing.h"
#include "engine/Symbols.h"
#include "platform/ports/Ports.h"
#include "engine/FloorModes.h"
#include "engine/FloorRegisters.h"
#include "engine/SharedRegisters.h"
#include "platform/ui/MessageBox.h"

#include <QCoreApplication>
#include <QDir>

namespace {
int16_t ListTag(const platform::ui::Control& c) { return static_cast<int16_t>(c.Tag().toInt()); }
constexpr int kLastCallLabel = 336;
// The calibration plays its sample routine at a set speed; the dial shows it.
void SetCalibrationSpeed(engine::FloorHost& host, int bpm) {
    host.SetSpeedScroll(bpm);
    CurrentBPM = static_cast<int16_t>(bpm);
}
}  // namespace

// ---- The entry --------------------------------------------------------------------------------------

void Display::CallNode(int32_t MvID) {
    if (CurrentFloor == 5 && (modes().AsymWindowOpen || modes().CombiPanelOpen || modes().ManualModeOn)) return;
    // The routine is being rebuilt, or its rebuilding after a removed step is due on the next tick:
    // its own steps come first (a call danced now would be recorded after steps the floor is no
    // longer at, and the rebuilt routine would drop it while the dancers had danced it).
    if (modes().AppendStep > 0 || (modes().InsertLine > 0 && AppTimer.running())) return;
    if (floor.FloorState <= 0) {
        if (CallHeld()) return;
        for (const auto& confirmed : events.callConfirmed)   // the caller may keep what the call replaces
            if (!confirmed()) {
                return;
            }
        WorkOffDrawingEnd();
        QueuedCall = {};
        const int32_t callID = MvID / 1000;
        if (callID == 28 || callID == 29) XGetRoll();
        modes().AppendStep = 0;
        MList.setBackColor(0xFFFFFF);
        if (MvID >= 1 && MvID <= 7) TurnClick(static_cast<int16_t>(MvID));
        else if (MvID == 11) SweepClick();
        else if (MvID == 12) HomeClick(0);
        else if (MvID == 13) HomeClick(-1);
        else {
            floor.CallStartFormID = ListTag(FormList);
            InitCall(MvID);
        }
        return;
    }
    // Busy: one call waits; a further one is refused where the caller can see and hear it. While
    // a routine edit is under way (the inserted call dances, the routine is rebuilt after it) no
    // call waits: the edit's own steps follow, and a call waiting would dance among them.
    if (QueuedCall.MvID != 0 || modes().InsertLine > 0) {
        RefuseWhileBusy();
        return;
    }
    QueuedCall = {MvID, static_cast<int16_t>(MvID >= 1000 ? 0 : MvID + 1000), ActivesChosen()};
    RepeatCall = {};
    // Only a call label is coloured: the list sources (1017 and up) name no label.
    if (CurrentFloor != 5 && floor.CallSource >= 0 && floor.CallSource <= kLastCallLabel)
        callPanel->MarkQueued(floor.CallSource);
}

bool Display::CallHeld() {
    for (const auto& held : events.callHeld)
        if (held()) return true;
    return false;
}

void Display::WorkOffDrawingEnd() {
    if (floor.FloorState > 0 || !ETimer.running()) return;
    onETimerTimer();
}

void Display::CallWithActives(int32_t code) {
    if (code <= 1000000) {
        CallNode(code);
        return;
    }
    const bool busy = floor.FloorState > 0;
    const std::vector<engine::ActState> chosen = ActivesChosen();
    SetHActs(static_cast<int16_t>(code / 1000000));
    CallNode(code % 1000000);
    if (!busy && floor.FloorState > 0) return;   // it dances: its end shows the actives it danced with
    ChooseActives(chosen);
}

// Display::InitCall. The move danced is the one named. A move from another formation than the one
// the floor stands in (a call that waited while the call before it was put back, a list entry
// named from the formation before) would move the dancers from places they do not hold: it is
// refused with the failure signal, as a call without a move is.
void Display::InitCall(int32_t MvID) {
    if (modes().LabelEditOn) return;
    callPanel->RefreshFrames();
    QueuedCall = {};
    const int32_t CallID = MvID / 1000;
    const int16_t FormID = ListTag(FormList);
    // The repeated calls are the square's; the rectangle has none. A routine being rebuilt dances
    // its own steps: the parts of a lead it replays are lines of their own, or were not danced.
    if (!IsRectangle() && modes().CallingMode == 0 && RepeatCall.CallID == 0 && modes().SessionRole == 0 &&
        modes().AppendStep == 0) {
        if (CallID == 497) RepeatCall = {1, 7};
        if (CallID == 498) RepeatCall = {2, 7};
        if (CallID == 499) RepeatCall = {8, 7};
    }
    if (modes().CallingMode >= 1 && modes().CallingMode <= 4) {   // the split square dances its parts itself
        engine::Raise(events.splitCallChosen, MvID);
        return;
    }
    for (const auto& taken : events.callTaken)   // a part takes the call (the COMBI CALL panel)
        if (taken(MvID)) return;
    if (FormID == 0) {
        VBeep(1);
        RepeatCall = {};
        return;
    }
    // On the rectangle, squaring the set from a promenade seen in flip 1 or 3 has its own move.
    if (IsRectangle() && CallID == 190 && (floor.FloorFlip == 1 || floor.FloorFlip == 3) &&
        (FormID == 11 || FormID == 12 || FormID == 47 || FormID == 50 || FormID == 53 || FormID == 55 || FormID == 56))
        MvID = 913000 + FormID;
    OpenMove(MvID);
    if (CancelFlag) {
        VBeep(1);
        RepeatCall = {};
        return;
    }
    const QString moveText = MoveCursor().text("Move");
    if (moveText.left(3).toInt() != FormID) {   // a row for another formation
        VBeep(1);
        RepeatCall = {};
        return;
    }
    CallName.clear();
    QString beatsText;
    host->CallOpen(static_cast<int16_t>(CallID));
    if (!CancelFlag) {
        CallName = host->ClData().text("Name");
        beatsText = BeatsOf(host->ClData());
    } else if (const int turn = engine::TurnOfOverrideMvID(MvID)) {
        // a stored move that replaces a generic turn has no call row: its line is named and timed
        // as the turn
        CallName = engine::TurnCallName(turn);
        beatsText = QString::number(engine::TurnBeats(turn));
    }
    if (beatsText.trimmed().isEmpty()) CallBeats = 0;
    else if (beatsText.size() <= 2) CallBeats = static_cast<int16_t>(beatsText.trimmed().toInt());
    else {
        ChkBeats(beatsText, FormID);
        CallBeats = static_cast<int16_t>(MessageResult);
    }
    floor.FloorState = 0;
    CancelFlag = 0;
    MessageResult = CallID;
    callFlip_ = floor.FloorFlip;
    GetCall(moveText, MvID, CallID);
    if (CancelFlag) RepeatCall = {};
    else if (floor.ReplayFlag != -1) engine::Raise(events.stepStarted, MvID);
}

void Display::ChkBeats(const QString& beatsText, int16_t FormID) {
    MessageResult = engine::ChkBeats(beatsText, FormID, floor.ActiveCode, [this](int id) -> std::optional<int> {
        const int16_t keep = CancelFlag;
        OpenFormation(static_cast<int16_t>(id));
        const bool missing = CancelFlag != 0;
        CancelFlag = keep;
        if (missing) return std::nullopt;
        return FormCursor().field("FGroup").toInt();
    });
}

engine::FloorEngine::CallStart Display::GetCall(const QString& moveText, int32_t moveMvID, int callID) {
    return floor.GetCall(moveText, moveMvID, callID);
}


// ---- After the animation ------------------------------------------------------------------------------

void Display::onETimerTimer() {
    if (ETimer.Interval() == 200) floor.FloorState = 14;
    ETimer.setEnabled(false);
    ETimer.setInterval(10);
    if (!NTimer.running()) BusyState = 0;
    if (modes().RoutinePlaying && floor.FloorState >= 1 && floor.FloorState <= 8) MTimer.setEnabled(true);
    engine::Raise(events.animationEnded);
    if (modes().CalibrationStep > 0 &&
        (floor.FloorState == 0 || floor.FloorState == 13 || floor.FloorState == 14)) {
        floor.FloorState = 0;
        Calibrate();
        return;
    }
    VorlaxLab.setCaption(QString());
    // The end of the animation is worked off however this returns: the parts hear it then (a step
    // recorded as the animation started can be taken out only until then).
    struct StepDone {
        Display& d;
        ~StepDone() { engine::Raise(d.events.animationWorkedOff); }
    } stepDone{*this};
    switch (floor.FloorState) {
    case 0:
        GetPartner();
        ShowVorlax(0);
        break;
    case 1: {
        floor.GetCall(QString());
        // An end formation that did not hold put the floor back where it stood; a call that waits
        // is then danced from there rather than lost.
        if (CancelFlag && QueuedCall.MvID != 0 && !NTimer.running()) NTimer.setEnabled(true);
        ShowVorlax(0);
        break;
    }
    case 2:
        GetTurn(0, 0);
        ShowVorlax(0);
        break;
    case 4:    // a call on a split square; the glides of its rejoining
    case 5:
    case 6:
    case 9:    // a combination danced, and its glide onto the end formation
    case 10: {
        const int16_t state = floor.FloorState;   // each mode hears the state the animation ended in
        engine::Raise(events.modeAnimationEnded, state);
        break;
    }
    case 14:   // the view switch asked for one reanimation
        floor.FloorState = 0;
        engine::Raise(events.reanimate);
        return;
    case 7:   // a step danced backwards has ended: the selection moves up
        engine::Raise(events.reversedStepEnded);
        break;
    case 8:    // a reverse call (12: with ARKY) has ended: the routine starts from there
    case 12: {
        const int16_t state = floor.FloorState;
        engine::Raise(events.modeAnimationEnded, state);
        break;
    }
    default:   // 13, and the states of the special modes until they arrive
        floor.FloorState = 0;
        break;
    }
    SpeedScroll.setEnabled(true);
    if (!modes().RoutinePlaying && StopFlag) {
        StopFlag = 0;
        const int line = MList.ListIndex();
        MList.setListIndex(-1);
        MList.setListIndex(line);
        GetActCode();
        callPanel->CheckActs();
    }
    if (modes().AppendStep > 0) AppTimer.setEnabled(true);
    // A call that waited through an animation whose end starts no next call (a repaint, a turn)
    // is run now that the floor is idle, rather than lost.
    if (QueuedCall.MvID != 0 && floor.FloorState <= 0 && !NTimer.running()) NTimer.setEnabled(true);
    TouchSync(7);
    TouchSync(9);
}

void Display::onNTimerTimer() {
    // The end of an animation not yet worked off (the floor placed on a routine line as a step
    // back ended) comes first: a call started now would take that end for its own and end at once.
    // The timer comes back once it is worked off.
    if (ETimer.running()) return;
    if (ArkyOn()) ArkClick();   // ARKY holds for one call only
    NTimer.setEnabled(false);
    BusyState = 0;
    if (modes().InsertLine > 0) {   // an interrupted routine edit goes on from its line
        // The routine's own steps follow: the parts of a lead call (CIRCLE LEFT AROUND) end here
        // as at any next call, and no call waits to dance among the steps.
        RepeatCall = {};
        QueuedCall = {};
        engine::Raise(events.routineEditResumed, modes().InsertLine);
        modes().InsertLine = 0;
        return;
    }
    if (RepeatCall.left > 0) {
        if (QueuedCall.MvID != 0) {
            RepeatCall = {};
        } else {
            QueuedCall = {RepeatCall.CallID * 1000 + ListTag(FormList), 1000};
            if (--RepeatCall.left == 0) RepeatCall.CallID = 0;
        }
    }
    if (QueuedCall.MvID == 0) {
        engine::Raise(events.queueEmpty);   // the voice queue's next command
        return;
    }
    const Queued q = QueuedCall;
    QueuedCall = {};
    // A mode that holds the dancers (manual mode, opened while the actives' marks were redrawn)
    // refuses the waiting call as it refuses one clicked on the idle floor.
    if (CallHeld()) {
        for (Label* l : {&HomeLab, &PRHomeLab})
            if (l->BackColor() == Queue) l->setBackColor(Available);
        callPanel->CallStopped();   // the waiting control unmarked
        floor.CallSource = 0;
        return;
    }
    // The waiting call dances with the actives chosen when it was clicked; those chosen while it
    // waited are chosen again once it has started, for the call after it: chosen after the call,
    // as a click on an actives label chooses them (a ROLL after it rolls them, as the routine's
    // line names them).
    const std::vector<engine::ActState> later = ActivesChosen();
    const bool otherActives = !q.actives.empty() && q.actives != later;
    if (otherActives) ChooseActives(q.actives);
    struct LaterActives {
        Display& d;
        bool restore;
        const std::vector<engine::ActState>& later;
        ~LaterActives() {
            if (!restore) return;
            d.ChooseActives(later);
            d.floor.RollActivesFlag = -1;
            d.callPanel->CheckActs();
        }
    } laterActives{*this, otherActives, later};
    if (q.source == 1000) {   // the next part of a repeated call (CIRCLE LEFT AROUND)
        DancingRepeatPart = true;
        InitCall(q.MvID);
        DancingRepeatPart = false;
    } else if (q.source == 0 || (q.source >= 1017 && q.source <= 1019)) {
        InitCall(q.MvID);
    } else if (q.source == 1020 && !IsRectangle()) {
        floor.CallSource = 1020;   // a call of the Asymmetric Calling list
        InitCall(q.MvID);
    } else if (q.source >= 1001 && q.source <= 1007) {
        // A waiting turn takes the road of a turn clicked on the idle floor: the modes that turn
        // their own dancers, the stored move that replaces the turn, the formation's own check.
        TurnClick(static_cast<int16_t>(q.source - 1000));
    } else if (q.source == 1011) {
        SweepClick();
    } else if (q.source == 1012 || q.source == 1013) {
        HomeClick(q.source == 1012 ? 0 : -1);
    } else if (q.source < 1000) {
        callPanel->UnmarkQueued(q.source);
        InitCall(q.MvID);
        // Refused where the floor now stands (the call before it changed what these actives can
        // dance): its label is lit as the rules light it there, not left as if it were callable.
        if (floor.FloorState <= 0) callPanel->CallStopped();
    } else {
        VBeep(5);   // a source this floor cannot run is refused where the caller sees it
    }
}

// A call or command that cannot wait for the dancing call is refused where the caller sees it (the
// floor's frame turns pink for half a second) and hears it (the error sound of a voice command, or a
// beep).
void Display::RefuseWhileBusy() {
    if (modes().VoiceState > 0) VBeep(6);
    else if (BeepOn) platform::Ports::sound().beep();
    XShape.setBorderColor(0xFFC4F0);
    XShape.setVisible(true);
    XShape.ZOrder(0);   // over the frame a routine's manual step flashes
    refusalShownAt_ = platform::GetTickCount();
}

// ---- Manual-step timer ----------------------------------------------------------------------------

void Display::onWTimerTimer() {
    FrameMarker.setBorderColor(0xD0EFFF);
    ++FlashCount;
    const QString tag = WTimer.Tag();
    const int flashes = static_cast<int>(engine::FieldNumber(tag, 1, 3));
    if (FlashCount < flashes) {
        if (ViewMode != 0) {
            const bool show = !FrameMarker.Visible();
            FrameMarker.setVisible(show);
            FrameMarker.setTag(show ? QStringLiteral("X") : QString());
        }
        return;
    }
    FrameMarker.setVisible(false);
    engine::Raise(events.manualStepDue);
    WTimer.setEnabled(false);
    WTimer.setTag(QString());
    FlashCount = 0;
    if (SilentStep > 0) {
        floor.FloorState = 0;
        SilentStep = 0;
        floor.ReplayFlag = 0;
        if (MList.ListIndex() > 0) MList.setListIndex(MList.ListIndex() - 1);
    }
    if (modes().RoutinePlaying) MTimer.setEnabled(true);
    else floor.ReplayFlag = 0;
}

// ---- Failure signal ------------------------------------------------------------------------------

void Display::VBeep(int16_t mode) {
    auto show = [&](uint32_t colour) {
        XShape.setBorderColor(colour);
        XShape.setVisible(true);
        if (SPic.widget()) SPic.widget()->repaint();
    };
    if (mode > 0 && modes().AppendStep > 0) {
        engine::Raise(events.rebuildFailed);   // the routine being rebuilt breaks here
        return;
    }
    switch (mode) {
    case 0:
        XShape.setVisible(false);
        SPic.Refresh();
        break;
    case 1:
    case 3:
    case 5:
        show(mode == 5 ? 0xFFC4F0 : 0x8080FF);
        platform::Sleep(500);
        XShape.setVisible(false);
        SPic.Refresh();
        break;
    case 2:
        show(0x8080FF);
        platform::Sleep(500);
        XShape.setVisible(false);
        floor.ReplayFlag = 0;
        break;
    case 4:
        callPanel->RefreshFrames();
        platform::Sleep(500);
        callPanel->RefreshFrames();
        break;
    case 6: {
        // A voice command that failed: the error sound (a plain beep when the program folder has
        // none), then the voice panel flashes (the voice part).
        if (BeepOn && !platform::Ports::sound().playWave(host->ErrorSoundPath()))
            platform::Ports::sound().beep();
        engine::Raise(events.voiceCommandFailed);
        break;
    }
    default:
        break;
    }
}

// ---- Speed calibration ----------------------------------------------------------------------------

void Display::GiveUpCalibration() {
    if (modes().CalibrationStep == 0) return;
    modes().CalibrationStep = 0;
    modes().RoutinePlaying = false;
    ViewMode = CalibBefore.viewMode;
    TimingCorrection = CalibBefore.corrections;
    int bpm = CalibBefore.bpm;
    host->SetSpeedScroll(bpm);
    CurrentBPM = CalibBefore.bpm;
}

// One step per call. A run that could not be measured (no 3D view inside the window) is reported
// as not measured.
void Display::Calibrate() {
    const uint32_t now = platform::GetTickCount();
    switch (modes().CalibrationStep) {
    case 0:
        MessageText = (IsRectangle() ? QStringLiteral("Ready to start calibration for Rectangle Display. ")
                                     : QStringLiteral("Ready to start calibration. ")) +
                      // Only what the run shows: the 3D view when it can be measured.
                      (DDDAvailable && DDDAvailable() ? QStringLiteral("This also demonstrates 3D and Checker modes.")
                                                      : QStringLiteral("This also demonstrates Checker mode.")) +
                      QStringLiteral("\r\n\r\n"
                                     "Other programs on your computer should be closed during this procedure. "
                                     "Turn off Voice. Do not interrupt.");
        MessageCode = QStringLiteral("0001031");
        host->MsgOn();
        if (MessageResult == 2) return;
        engine::Raise(events.squareGivingUp);
        if (CancelFlag) return;
        CalibBefore = {ViewMode, CurrentBPM, TimingCorrection};
        CalibFloor = CurrentFloor;
        ViewMode = 1;
        SetCalibrationSpeed(*host, 150);
        TimingCorrection[0] = TimingCorrection[1] = 5;
        CheckerRunMs.reset();
        DDDRunMs.reset();
        modes().CalibrationStep = 1;
        break;
    case 1:
        modes().RoutinePlaying = false;
        if (!MTimer.onTimer) {
            // A floor that cannot play its routine yet ends the run with nothing measured,
            // rather than leaving a run open that a later animation would continue.
            modes().CalibrationStep = 7;
            Calibrate();
            break;
        }
        modes().CalibrationStep = 2;
        engine::Raise(events.sampleRoutinePlayed);
        break;
    case 2:
        CalibStart = now;
        modes().CalibrationStep = 3;
        engine::Raise(events.commandWanted, int16_t{4});
        break;
    case 3:
        CheckerRunMs = now - CalibStart;
        if (DDDAvailable && DDDAvailable()) {
            ViewMode = 0;
            SetCalibrationSpeed(*host, 150);
            modes().CalibrationStep = 4;
            break;
        }
        [[fallthrough]];
    case 6:
        if (modes().CalibrationStep == 6) DDDRunMs = now - CalibStart;
        if (CalibLab.Visible()) {
            TimingCorrection[2] = TimingCorrection[0];
            TimingCorrection[3] = TimingCorrection[1];
        }
        SetCalibrationSpeed(*host, 128);
        modes().CalibrationStep = 7;
        break;
    case 4:
        modes().CalibrationStep = 5;
        engine::Raise(events.commandWanted, int16_t{6});
        break;
    case 5:
        CalibStart = now;
        modes().CalibrationStep = 6;
        engine::Raise(events.commandWanted, int16_t{4});
        break;
    case 7:
    default:
        MessageText = engine::CalibrationReport(CheckerRunMs, DDDRunMs, TimingCorrection[0], TimingCorrection[1]);
        MessageCode = QStringLiteral("0001011");
        host->MsgOn();
        modes().CalibrationStep = 0;
        CalibLab.setVisible(false);
        ViewMode = 1;
        // The measured corrections are stored with the speed at once.
        host->SpeedChanged();
        break;
    }
}

// Reset and Clear act also while a call animates: the running animation, its end-of-call and
// next-call timers and the queue are stopped first, so that the old call never writes its end
// positions onto the floor that the command sets up.
bool Display::CallUnderWay() const {
    return SysTimer.running() || ETimer.running() || (NTimer.running() && RepeatCall.left > 0);
}

void Display::StopAnimation() {
    const bool running = floor.FloorState > 0 || SysTimer.running() || ETimer.running() || NTimer.running();
    SysTimer.setEnabled(false);
    ETimer.setEnabled(false);
    ETimer.setInterval(10);
    NTimer.setEnabled(false);
    FrameDelay = 0;
    floor.FloorState = 0;
    // A step back waiting for its manual-step timer is dropped with the hold it set.
    if (SilentStep > 0) {
        WTimer.setEnabled(false);
        WTimer.setTag(QString());
        SilentStep = 0;
        floor.ReplayFlag = 0;
    }
    QueuedCall = {};
    RepeatCall = {};
    BusyState = 0;
    SpeedScroll.setEnabled(true);
    if (running) {
        XShape.setVisible(false);
        for (Label* l : {&HomeLab, &PRHomeLab})
            if (l->BackColor() == Queue) l->setBackColor(Available);
        callPanel->CallStopped();
        floor.CallSource = 0;   // as at a call's end: the next call names its own source
    }
}
