// Display: positioning the floor on a routine line and playing a routine line by line.
//
// The record on line k describes the step written on line k + 1: positioning the floor at line L
// applies the record of line L - 1, and playing line L dances the call in that record. While a
// record is applied or a line is played the floor's ReplayFlag is -1, so the engine records no
// routine line and playback never changes the list.
#include "engine/Display.h"
#include "floor/FloorParts.h"

#include "engine/FloorPacing.h"
#include "engine/SquareState.h"
#include "modes/asym/ArrangementRegisters.h"
#include "modes/asym/ArrangementTable.h"
#include "routines/RoutineEdit.h"
#include "routines/RoutineFormat.h"
#include "routines/RoutineList.h"
#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/Logo.h"
#include "shell/Messenger.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {
QChar At(const QString& text, int pos) { return pos >= 1 && pos <= text.size() ? text[pos - 1] : QChar(u' '); }
int Num(const QString& text, int from, int count) {
    bool ok = false;
    const int v = text.mid(from - 1, count).trimmed().toInt(&ok);
    return from >= 1 && ok ? v : 0;
}
bool IsPlainKind(QChar k) { return k == u'.' || k == u'*' || k == u'T'; }
bool ExchangesRoles(QChar c) { return c == u'2' || c == u'4' || c == u'6' || c == u'8'; }

QString PlainActiveCode(const QString& record) { return routines::PlainRecordActiveCode(record); }

QString RecordAt(const platform::ui::ListBox& list, int line) {
    return line >= 0 && line < list.ListCount() ? routines::RoutineLineRecord(list.List(line)) : QString();
}

// The boy-girl mask an AsymArrRecord carries (characters 7-9 - 100); up to 9 the record names an
// arrangement label instead (a rotation OFF), and 0 is returned.
int RecordMask(const QString& record) {
    const int rr = Num(record, 7, 3) - 100;
    return rr > 9 ? rr : 0;
}
bool IsAsymArrKind(QChar k) { return k.isDigit(); }
}  // namespace

// ---- Positioning ----------------------------------------------------------------------------------------

void Display::InitMod(int16_t line) {
    const bool panelOnly = line < 0;
    const int L = std::abs(static_cast<int>(line));
    const QString R = RecordAt(MList, L);
    if (R.isEmpty()) return;
    const QChar kind = At(R, 4);
    // A line of an asymmetric arrangement whose mask is none of the 70 is refused before anything
    // changes: the floor, the mode and the routine stay as they are.
    const int mask = IsAsymArrKind(kind) ? RecordMask(R) : 0;
    if (mask && !asym::IsArrangementMask(mask)) {
        asym::YBGSet(mask);
        CancelFlag = -1;
        return;
    }

    // 2-couple mode follows the record; switching it must not cost the routine being positioned.
    const bool wantTwoCouple = kind == u'T';
    if (wantTwoCouple != (TwoCoupleModeOn != 0)) {
        const routines::RoutineLines keep = RoutineListLines();
        const QString tag = MList.Tag(), name = ModNameLab.Caption(), beats = BeatLab.Caption(), mark = SShape.Tag();
        const int selected = MList.ListIndex();
        const int16_t replay = floor.ReplayFlag;
        const int16_t keepSuppress = SuppressEvents;
        SShape.setTag(QString());   // no question: the list is kept and put back below
        CPSet(wantTwoCouple ? 1 : 0);
        SuppressEvents = keepSuppress;
        floor.ReplayFlag = replay;
        SetRoutineList(keep);
        MList.setTag(tag);
        ModNameLab.setCaption(name);
        BeatLab.setCaption(beats);
        SaveFlag(mark == QStringLiteral("X") ? 1 : 0);
        SuppressEvents = -1;
        MList.setListIndex(selected);
        SuppressEvents = keepSuppress;
    }

    if (kind == u'W') {
        // The eight recorded places (four stored, four mirrored), in manual mode.
        if (const auto placed = engine::ManualPlacement(R)) {
            actives.PairingFlag = (At(R, 48) == u'G' || At(R, 48) == u'T') ? 1 : 0;
            SetFloorDancers(*placed);
            for (int k = 1; k <= 8; ++k)
                for (int frame : {0, 1})
                    FrameBuffer.at(frame, k) = FrameCell{(*placed)[k - 1].x, (*placed)[k - 1].y, (*placed)[k - 1].facing};
            WStart();
            WPaint(0);
        }
        return;
    }
    if (parts->manual.IsOpen()) WHide();
    if (panelOnly) {   // only the COMBI CALL panel, filled from the record
        parts->combi.RestorePanel(R);
        return;
    }
    if (CallingMode >= 1 && CallingMode <= 4) ZReset();
    CallingMode = 0;
    if (IsPlainKind(kind) && (asymCalling.isOpen() || YFrame.Visible())) YOpen(0);

    const engine::SquareStateValue state = engine::ReadStateRecord(R.left(18));
    const auto set = engine::RecallSettings(state);
    if (!set) return;
    const bool plain = IsPlainKind(kind);

    Logo& logo = forms().logo();
    const int16_t keepCancel = CancelFlag;
    logo.FormOpen(set->formID);
    const int16_t G = CancelFlag ? 0 : static_cast<int16_t>(logo.FmData.field("FGroup").toInt());
    CancelFlag = keepCancel;
    const int16_t keepSuppress = SuppressEvents;
    SuppressEvents = -1;
    ListFGroups(G);
    ListSForms(set->formID);
    SuppressEvents = keepSuppress;

    if (set->arrangementLabel > 0) ChArrLab(set->arrangementLabel);
    RotClick(set->boysRotationLabel);
    RotClick(set->girlsRotationLabel);
    BClick(set->boysSequence);
    GClick(set->girlsSequence);
    QString code;
    const bool listCall = !plain && At(R, 11) == u'#';
    if (plain) {
        code = PlainActiveCode(R);
        if (!ExchangesRoles(At(R, 17))) actives.PairingFlag = (At(R, 17) == u'G' || At(R, 17) == u'T') ? 1 : 0;
        actives.arky = At(R, 18) == u'1';
    } else {
        code = listCall ? QString() : u'0' + R.mid(9, 3);
        actives.PairingFlag = (At(R, 18) == u'G' || At(R, 18) == u'T') ? 1 : 0;
        actives.arky = false;
        PendingOrders = state.boysOrder + state.girlsOrder;
    }
    floor.ArkyLit = actives.arky;
    if (mask) YShowMask(mask);   // the window in the line's arrangement
    ShowActives(code);
    if (listCall) {
        // A call of the Asymmetric Calling list: its group of actives.
        asymCalling.ChooseGroup(Num(R, 10, 1));
        showAsym();
        YCode();
        YCalls(set->formID);
    }
    FlipClick(set->flip);

    floor.ReplayFlag = -1;
    ShowState(mask ? 2 : 0);
    floor.ReplayFlag = 0;
    if (!plain) GetRot();
    // A combination line: the COMBI CALL panel holds its two calls, ready to be danced again.
    if (R.size() > 18 && At(R, 19) == u'C') parts->combi.RestorePanel(R);
}

void Display::onMListClick() {
    if (floor.FloorState > 0 || SuppressEvents || LabelEditOn || floor.ReplayFlag == -1) return;
    if (MList.BackColor() == NotApplicable || MList.ListCount() < 2 || AppendStep > 0) return;
    if (SessionRole == 2 && !parts->session.Selecting()) {
        // A client's square follows its host's line selections only.
        const int16_t keep = SuppressEvents;
        SuppressEvents = -1;
        MList.setListIndex(PositionedLine < MList.ListCount() ? PositionedLine : -1);
        SuppressEvents = keep;
        return;
    }
    if (SessionRole == 1) parts->session.ChatLine(MList.ListIndex());
    if (InsertLine > 0 && !AppTimer.running()) EndRoutineEdit();   // the insert waiting for its call is given up
    VBeep(0);
    ModFinish();
    const int count = MList.ListCount();
    int S = MList.ListIndex();
    const int16_t keep = SuppressEvents;
    SuppressEvents = -1;
    if (S == 0 || S == 1) {
        S = count > 2 ? 2 : -1;
        MList.setListIndex(S);
    } else if (S == count - 1 && RecordAt(MList, S - 1).isEmpty()) {
        S = count - 2;
        MList.setListIndex(S);
    }
    SuppressEvents = keep;
    if (S < 2) return;
    const QString before = RecordAt(MList, S - 1);
    {
        CancelFlag = 0;
        if (!IsRectangle() && At(before, 4) == u'Z') ZInitMod(static_cast<int16_t>(S - 1));   // the split square restored
        else InitMod(static_cast<int16_t>(S - 1));
        if (CancelFlag) {
            // A line that cannot be positioned changes nothing: the line positioned before stays
            // selected.
            SuppressEvents = -1;
            MList.setListIndex(PositionedLine < MList.ListCount() ? PositionedLine : -1);
            SuppressEvents = keep;
            return;
        }
    }
    PositionedLine = S;
    RememberedActives.clear();
    PositionedFromList = -1;
    StateRecord = before;
    int beats = 0;
    for (int i = 2; i <= S - 1; ++i) beats += MList.ItemData(i);
    BeatLab.setCaption(QString::number(beats));
}

// ---- Playback ----------------------------------------------------------------------------------------------

void Display::RunMod(int16_t line) {
    const int L = line;
    CallBeats = static_cast<int16_t>(L + 1 < MList.ListCount() ? MList.ItemData(L + 1) : 0);
    const QString R = RecordAt(MList, L);
    if (R.isEmpty()) {
        floor.ReplayFlag = 0;
        return;
    }
    const QString next = RecordAt(MList, L + 1);
    const QChar kind = At(R, 4);

    // A manual step is due: the manual-step timer waits its beats, then places the dancers.
    if (At(next, 4) == u'W') {
        if (!IsRectangle()) ShowActives(QStringLiteral("2000"));
        const int ticks = parts->manual.RecordBeats(next) * 4;
        WTimer.setInterval(static_cast<int>(60000 / std::max<int>(1, CurrentBPM) / 5));
        WTimer.setTag(QString::number(ticks).rightJustified(3, u'0').right(3) + next);
        WTimer.setEnabled(true);
        return;
    }
    // The formation recognised after a manual step is placed without a call.
    if ((IsPlainKind(At(next, 4)) || (IsRectangle() && !next.isEmpty())) && kind == u'W') {
        const bool playing = RoutinePlaying;
        InitMod(static_cast<int16_t>(L + 1));
        RoutinePlaying = playing;
        if (RoutinePlaying) MTimer.setEnabled(true);
        return;
    }
    if (next.isEmpty()) return;   // a closing line
    const bool combination = R.size() > 18 && At(R, 19) == u'C';
    if (!IsRectangle() && kind == u'Z') {   // a step on a split square
        parts->split.PlayLine(L);
        return;
    }
    if (kind == u'Z' || kind == u'P' || kind == u'W') {   // played by the rectangle's own modes
        floor.ReplayFlag = 0;
        return;
    }

    int32_t M = 0;
    int16_t FormID = 0;
    if (IsPlainKind(kind)) {
        const QString code = PlainActiveCode(R);
        if (!ExchangesRoles(At(R, 17))) actives.PairingFlag = (At(R, 17) == u'G' || At(R, 17) == u'T') ? 1 : 0;
        actives.arky = At(R, 18) == u'1';
        floor.ArkyLit = actives.arky;
        ShowActives(code);
        ChArrLab(static_cast<int16_t>(Num(R, 8, 1) - 1));
        GetActCode();
        FormID = static_cast<int16_t>(Num(R, 5, 3));
        M = Num(R, 1, 3) * 1000 + FormID;
        if (combination) {
            // The panel filled from the record, both calls danced; nothing is recorded.
            floor.ReplayFlag = -1;
            InitMod(static_cast<int16_t>(-L));
            PositionedFromList = 0;
            CMGet();
            if (CancelFlag) parts->combi.CloseIfOpen();
            return;
        }
    } else {
        if (!ShowAsymStep(R)) {
            floor.ReplayFlag = 0;
            RoutinePlaying = false;
            ShowPlaying();
            return;
        }
        M = Num(R, 1, 6);
        FormID = static_cast<int16_t>(Num(R, 4, 3));
    }

    const int C = M / 1000;
    if (C == 0 || C == 998 || C == 999) {
        floor.ReplayFlag = 0;
        return;
    }
    if (C < 991) {
        if (C == 28 || C == 29) XGetRoll();
        OpenMove(M);
        if (CancelFlag) {
            StopOnMissingMove(L + 1);
            return;
        }
        const QString moveText = MoveCursor().text("Move");
        floor.FloorState = 0;
        CancelFlag = 0;
        PositionedFromList = 0;
        floor.CallSource = 0;
        floor.CallStartFormID = FormID;
        callFlip_ = floor.FloorFlip;
        MessageResult = C;
        GetCall(moveText, M);
        return;
    }
    if (C == 997 && PositionedFromList) {
        // A ROLL right after a list click is skipped: the floor is positioned after it.
        floor.ReplayFlag = 0;
        if (L + 2 < MList.ListCount()) MList.setListIndex(L + 2);
        return;
    }
    CancelFlag = 0;
    PositionedFromList = 0;
    GetTurn(static_cast<int16_t>(C - 990), FormID);
}

bool Display::ShowAsymStep(const QString& R) {
    // A step from an asymmetric layout (a rotation OFF, or an asymmetric arrangement whose mask
    // the record carries): the flip letter carries flip and arrangement, or a list call its flip
    // digit.
    const int mask = RecordMask(R);
    if (mask) {
        if (!asym::IsArrangementMask(mask)) {
            asym::YBGSet(mask);
            return false;
        }
        YShowMask(mask);
    }
    if (At(R, 11) == u'#') {
        // A call of the Asymmetric Calling list: its group and asymmetric active code.
        ShowActives(QString());
        asymCalling.ChooseGroup(Num(R, 10, 1));
        showAsym();
        floor.AsymActiveCode = static_cast<int16_t>(Num(R, 7, 4));
        FlipClick(static_cast<int16_t>(Num(R, 17, 1)));
    } else {
        const QChar f = At(R, 17);
        if (f.unicode() > 64) {
            const int v = f.unicode() - 65;
            if (v >= 0 && v < 24) YSetFlip(static_cast<int16_t>(f.unicode()));
        } else if (f.isDigit()) {
            FlipClick(static_cast<int16_t>(f.digitValue()));
        }
        ShowActives(u'0' + R.mid(9, 3));
        GetActCode();
    }
    return true;
}

void Display::StopOnMissingMove(int line) {
    floor.ReplayFlag = 0;
    const bool playing = RoutinePlaying;
    RoutinePlaying = false;
    MTimer.setEnabled(false);
    ShowPlaying();
    VBeep(1);
    const QString text = line >= 0 && line < MList.ListCount() ? routines::RoutineLineText(MList.List(line)).trimmed() : QString();
    askMessage(QStringLiteral("Line %1 of the routine cannot be danced:\r\n\r\n%2\r\n\r\n"
                              "Its call is no longer in the database (it may have been deleted in the call editor). ")
                       .arg(line)
                       .arg(text) +
                   (playing ? QStringLiteral("The routine stops here.") : QString()),
               QStringLiteral("3061011"));
    CancelFlag = -1;
}

void Display::onMTimerTimer() {
    MTimer.setEnabled(false);
    const int S = MList.ListIndex();
    if (StopFlag) RoutinePlaying = false;
    // The collection player follows the line now due (also on a stop: that step still plays).
    if (StartMode > 1 && S >= 0 && companions.playerSync) companions.playerSync(static_cast<int16_t>(S));
    if (S < 0) {
        RoutinePlaying = false;
        floor.ReplayFlag = 0;
        StopFlag = 0;
        ShowPlaying();
        return;
    }
    floor.ReplayFlag = -1;
    const bool wasPlaying = RoutinePlaying;
    CancelFlag = 0;
    RunMod(static_cast<int16_t>(S - 1));
    if (wasPlaying && !RoutinePlaying && CancelFlag == -1 && floor.FloorState <= 0) {
        // Playing stopped on a line that could not be danced: that line stays selected.
        floor.ReplayFlag = 0;
        StopFlag = 0;
        ShowPlaying();
        return;
    }
    const int count = MList.ListCount();
    if (S >= count - 2) {
        // A closing line: the end state is shown and playback ends.
        floor.ReplayFlag = 0;
        RoutinePlaying = false;
        StopFlag = 0;
        RememberedActives.clear();
        if (!IsRectangle() && At(RecordAt(MList, S - 1), 4) == u'Z') ZInitMod(static_cast<int16_t>(S - 1));
        else InitMod(static_cast<int16_t>(S - 1));
        StateRecord = RecordAt(MList, S - 1);
        floor.ReplayFlag = 0;
        ShowPlaying();
        if (CalibrationStep > 0) Calibrate();
        if (companions.routineEnded) companions.routineEnded();
        TouchSync(7);
        return;
    }
    advancePlayedLine(S);
    floor.ReplayFlag = 0;
    ShowPlaying();
}

// After line S was played: line S + 1 selected without its click, the beats danced so far, and
// the coming lines scrolled into view.
void Display::advancePlayedLine(int S) {
    const int count = MList.ListCount();
    const int16_t keep = SuppressEvents;
    SuppressEvents = -1;
    MList.setListIndex(S + 1);
    int beats = 0;
    for (int i = 2; i <= S; ++i) beats += MList.ItemData(i);
    BeatLab.setCaption(QString::number(beats));
    if (S + 1 < count - 4) {
        MList.setListIndex(std::min(S + 6, count - 1));
        MList.setListIndex(S + 1);
    }
    SuppressEvents = keep;
    TouchSync(7);   // the touch floor's list moves the same way
}

// A speed calibration stopped by hand measured only part of its routine: the run is given up
// rather than reported with a score of the part.
void Display::onStopButClick() {
    StopFlag = -1;
    if (CalibrationStep > 0) CalibrationStep = 0;
}

void Display::PlayStep() {
    const int S = MList.ListIndex();
    const int count = MList.ListCount();
    if (S < 2 || S >= count - 2 || RoutinePlaying) return;
    SingleStep = true;
    floor.ReplayFlag = -1;
    RunMod(static_cast<int16_t>(S - 1));
    advancePlayedLine(S);
    floor.ReplayFlag = 0;
    SingleStep = false;
}

void Display::PlayRoutine() {
    const int count = MList.ListCount();
    const int sel = MList.ListIndex();
    if (count < 3 || SingleStep) return;
    if (sel < 0 || sel > count - 3) {
        onCmdLabClick(6);
        return;
    }
    if (!MTimer.onTimer) return;   // the floor has no playback of its own yet
    RoutinePlaying = true;
    StopFlag = 0;
    MTimer.setEnabled(true);
    CallStartTick = 0;
    ShowPlaying();
}

// ---- Stepping back ------------------------------------------------------------------------------------------

void Display::RevMod() {
    if (floor.FloorState == 7) {
        // The reversed animation has ended where the previous step starts: the list click on the
        // line above positions the floor from that line's record, which is the same state.
        floor.FloorState = 0;
        floor.ReplayFlag = 0;
        const int S = MList.ListIndex();
        if (S >= 3) MList.setListIndex(S - 1);
        return;
    }
    const int S = MList.ListIndex();
    if (S - 1 < 2 || S >= MList.ListCount()) return;
    const QString before = RecordAt(MList, S - 2);
    if (before.isEmpty()) return;
    SilentStep = 1;
    if (At(before, 4) == u'W') {
        // A manual step: the manual-step timer places its recorded dancers after its beats and,
        // with the hold set, selects the line above.
        WTimer.setInterval(static_cast<int>(60000 / std::max<int>(1, CurrentBPM) / 5));
        WTimer.setTag(QString::number(parts->manual.RecordBeats(before) * 4).rightJustified(3, u'0').right(3) + before);
        floor.FloorState = 0;
        WTimer.setEnabled(true);
        return;
    }
    // The state before the previous step, computed without drawing.
    const int16_t keepCancel = CancelFlag;
    CancelFlag = 0;
    if (!IsRectangle() && At(before, 4) == u'Z') ZInitMod(static_cast<int16_t>(S - 2));   // a split step
    else InitMod(static_cast<int16_t>(S - 2));
    for (int k = 1; k <= Dancers(); ++k) {
        const FrameCell c = FrameBuffer.at(1, k);
        floor.DancerX[k] = c.x;
        floor.DancerY[k] = c.y;
        if (c.facing >= 0) floor.DancerCodes[k] = engine::MakeDancerCode(floor.DancerIDs[k], c.facing);
    }
    // The previous step danced again into the frame buffer: nothing is recorded or drawn.
    floor.CallFrames = 0;
    floor.ReplayFlag = -1;
    RunMod(static_cast<int16_t>(S - 2));
    SilentStep = 0;
    const int n = floor.CallFrames;
    if (CancelFlag != 0 || n < 1 || n > engine::MaxCallFrames) {
        // The step could not be danced again (a line of a mode not at hand, a move no longer
        // there): the floor goes to the line above without the animation.
        CancelFlag = keepCancel;
        floor.FloorState = 0;
        floor.ReplayFlag = 0;
        MList.setListIndex(S - 1);
        return;
    }
    CancelFlag = keepCancel;
    // Frames n - 1 .. 0 become frames 1 .. n: the animation runs from the end of the step back
    // to its start.
    for (int k = 1; k <= Dancers(); ++k) {
        std::vector<FrameCell> reversed(static_cast<size_t>(n));
        for (int f = 0; f < n; ++f) reversed[static_cast<size_t>(f)] = FrameBuffer.at(n - 1 - f, k);
        for (int f = 1; f <= n; ++f) FrameBuffer.at(f, k) = reversed[static_cast<size_t>(f - 1)];
    }
    FrameIndex = 0;
    floor.FloorState = 7;
    StartTimer();
}

void Display::ShowPlaying() {
    if (!MTimer.onTimer) return;
    StopBut.setVisible(RoutinePlaying);
    if (CmdLab.exists(4)) CmdLab(4).setVisible(!RoutinePlaying);
}
