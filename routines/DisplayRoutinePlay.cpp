// The routine panel: positioning the floor on a routine line and playing a routine line by line.
//
// The record on line k describes the step written on line k + 1: positioning the floor at line L
// applies the record of line L - 1, and playing line L dances the call in that record. While a
// record is applied or a line is played the floor's ReplayFlag is -1, so the engine records no
// routine line and playback never changes the list.
#include "routines/RoutinePanel.h"
#include "engine/FixedText.h"

#include "engine/Display.h"

#include "engine/FloorPacing.h"
#include "engine/SquareState.h"
#include "modes/asym/ArrangementRegisters.h"
#include "modes/asym/ArrangementTable.h"
#include "routines/RoutineEdit.h"
#include "routines/RoutineFormat.h"
#include "routines/RoutineList.h"
#include "routines/SplitLine.h"
#include "platform/ui/MessageBox.h"
#include "shell/Globals.h"
#include "shell/database/BusyRead.h"
#include "shell/database/Tables.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {
QChar At(const QString& text, int pos) { return pos >= 1 && pos <= text.size() ? text[pos - 1] : QChar(u' '); }
using engine::fixed::Num;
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

namespace routines {

// ---- Positioning ----------------------------------------------------------------------------------------

void RoutinePanel::PlaceFromRecord(int16_t line) {
    if (!d.IsRectangle() && At(RecordAt(d.MList, line), 4) == u'Z') {
        n().splitRestore(line);   // the split square restored
        return;
    }
    // The next line's step was danced on a part of a split square, yet this line's record holds no
    // split state (a HOME recorded on a split square by an earlier version wrote such a line): the
    // split square it started from cannot be restored, and the floor stays as it is.
    if (!d.IsRectangle() && line + 1 < d.MList.ListCount() &&
        routines::IsSplitStepText(routines::RoutineLineText(d.MList.List(line + 1)))) {
        askMessage(routines::DamagedSplitLineMessage(line, 4), QStringLiteral("3061011"));
        CancelFlag = -1;
        return;
    }
    InitMod(line);
}

void RoutinePanel::InitMod(int16_t line) {
    const bool panelOnly = line < 0;
    const int L = std::abs(static_cast<int>(line));
    const QString R = RecordAt(d.MList, L);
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
        const QString tag = d.MList.Tag(), name = d.ModNameLab.Caption(), beats = d.BeatLab.Caption(), mark = d.SShape.Tag();
        const int selected = d.MList.ListIndex();
        const int16_t replay = d.floor.ReplayFlag;
        const int16_t keepSuppress = SuppressEvents;
        d.SShape.setTag(QString());   // no question: the list is kept and put back below
        n().twoCoupleMode(wantTwoCouple ? 1 : 0);
        SuppressEvents = keepSuppress;
        d.floor.ReplayFlag = replay;
        SetRoutineList(keep);
        d.MList.setTag(tag);
        d.ModNameLab.setCaption(name);
        d.BeatLab.setCaption(beats);
        SaveFlag(mark == QStringLiteral("X") ? 1 : 0);
        SuppressEvents = -1;
        d.MList.setListIndex(selected);
        SuppressEvents = keepSuppress;
    }

    if (kind == u'W') {
        // The eight recorded places (four stored, four mirrored), in manual mode.
        if (const auto placed = engine::ManualPlacement(R)) {
            d.actives.PairingFlag = (At(R, 48) == u'G' || At(R, 48) == u'T') ? 1 : 0;
            d.SetFloorDancers(*placed);
            for (int k = 1; k <= 8; ++k)
                for (int frame : {0, 1})
                    FrameBuffer.at(frame, k) = FrameCell{(*placed)[k - 1].x, (*placed)[k - 1].y, (*placed)[k - 1].facing};
            n().manualStart();
        }
        return;
    }
    if (n().manualOpen()) n().manualHide();
    if (panelOnly) {   // only the COMBI CALL panel, filled from the record
        n().restoreCombination(R);
        return;
    }
    if (CallingMode >= 1 && CallingMode <= 4) n().splitReset();
    CallingMode = 0;
    if (IsPlainKind(kind) && n().asymShown()) n().closeAsym();

    const engine::SquareStateValue state = engine::ReadStateRecord(R.left(18));
    const auto set = engine::RecallSettings(state);
    if (!set) return;
    const bool plain = IsPlainKind(kind);

    Tables& logo = tables();
    const int16_t keepCancel = CancelFlag;
    logo.FormOpen(set->formID);
    const int16_t G = CancelFlag ? 0 : static_cast<int16_t>(logo.FmData.field("FGroup").toInt());
    CancelFlag = keepCancel;
    const int16_t keepSuppress = SuppressEvents;
    SuppressEvents = -1;
    d.ListFGroups(G);
    d.ListSForms(set->formID);
    SuppressEvents = keepSuppress;

    if (set->arrangementLabel > 0) d.ChArrLab(set->arrangementLabel);
    d.RotClick(set->boysRotationLabel);
    d.RotClick(set->girlsRotationLabel);
    d.BClick(set->boysSequence);
    d.GClick(set->girlsSequence);
    QString code;
    const bool listCall = !plain && At(R, 11) == u'#';
    if (plain) {
        code = PlainActiveCode(R);
        if (!ExchangesRoles(At(R, 17))) d.actives.PairingFlag = (At(R, 17) == u'G' || At(R, 17) == u'T') ? 1 : 0;
        d.actives.arky = At(R, 18) == u'1';
    } else {
        code = listCall ? QString() : u'0' + R.mid(9, 3);
        d.actives.PairingFlag = (At(R, 18) == u'G' || At(R, 18) == u'T') ? 1 : 0;
        d.actives.arky = false;
        d.PendingOrders = state.boysOrder + state.girlsOrder;
    }
    d.floor.ArkyLit = d.actives.arky;
    if (mask) n().showAsymMask(mask);   // the window in the line's arrangement
    d.ShowActives(code);
    if (listCall) {
        // A call of the Asymmetric Calling list: its group of actives.
        n().chooseAsymGroup(Num(R, 10, 1));
        n().showAsymCode();
        n().showAsymCalls(set->formID);
    }
    d.FlipClick(set->flip);

    d.floor.ReplayFlag = -1;
    d.ShowState(mask ? 2 : 0);
    d.floor.ReplayFlag = 0;
    if (!plain) d.GetRot();
    // A combination line: the COMBI CALL panel holds its two calls, ready to be danced again.
    if (R.size() > 18 && At(R, 19) == u'C') n().restoreCombination(R);
}

void RoutinePanel::onMListClick() {
    // A line the floor cannot be positioned on now (a call dances, a line plays, an edit is
    // replayed) is not left selected: the selection keeps saying which line the floor stands
    // before, and the next call is recorded after the line it follows.
    // The program moving the selection itself (while a user's click is still being handled) is no
    // click: the selection it sets stays.
    if (SuppressEvents) return;
    if (d.floor.FloorState > 0 || LabelEditOn || d.floor.ReplayFlag == -1 ||
        d.MList.BackColor() == d.NotApplicable || d.MList.ListCount() < 2 || AppendStep > 0) {
        d.MList.RefuseClick();
        return;
    }
    if (SessionRole == 2 && !n().sessionSelecting()) {
        // A client's square follows its host's line selections only.
        const int16_t keep = SuppressEvents;
        SuppressEvents = -1;
        d.MList.setListIndex(PositionedLine < d.MList.ListCount() ? PositionedLine : -1);
        SuppressEvents = keep;
        return;
    }
    if (SessionRole == 1) n().sessionLine(d.MList.ListIndex());
    if (InsertLine > 0 && !d.AppTimer.running()) EndRoutineEdit();   // the insert waiting for its call is given up
    d.VBeep(0);
    ModFinish();
    const int count = d.MList.ListCount();
    int S = d.MList.ListIndex();
    const int16_t keep = SuppressEvents;
    SuppressEvents = -1;
    if (S == 0 || S == 1) {
        S = count > 2 ? 2 : -1;
        d.MList.setListIndex(S);
    } else if (S == count - 1 && RecordAt(d.MList, S - 1).isEmpty()) {
        S = count - 2;
        d.MList.setListIndex(S);
    }
    SuppressEvents = keep;
    if (S < 2) return;
    const QString before = RecordAt(d.MList, S - 1);
    {
        CancelFlag = 0;
        PlaceFromRecord(static_cast<int16_t>(S - 1));
        if (CancelFlag) {
            // A line that cannot be positioned changes nothing: the line positioned before stays
            // selected.
            SuppressEvents = -1;
            d.MList.setListIndex(PositionedLine < d.MList.ListCount() ? PositionedLine : -1);
            SuppressEvents = keep;
            return;
        }
    }
    PositionedLine = S;
    d.RememberedActives.clear();
    PositionedFromList = -1;
    d.StateRecord = before;
    int beats = 0;
    for (int i = 2; i <= S - 1; ++i) beats += d.MList.ItemData(i);
    d.BeatLab.setCaption(QString::number(beats));
}

// ---- Playback ----------------------------------------------------------------------------------------------

void RoutinePanel::RunMod(int16_t line) {
    const int L = line;
    d.CallBeats = static_cast<int16_t>(L + 1 < d.MList.ListCount() ? d.MList.ItemData(L + 1) : 0);
    const QString R = RecordAt(d.MList, L);
    if (R.isEmpty()) {
        d.floor.ReplayFlag = 0;
        return;
    }
    const QString next = RecordAt(d.MList, L + 1);
    const QChar kind = At(R, 4);

    // A manual step is due: the manual-step timer waits its beats, then places the dancers.
    if (At(next, 4) == u'W') {
        if (!d.IsRectangle()) d.ShowActives(QStringLiteral("2000"));
        const int ticks = n().manualBeats(next) * 4;
        d.WTimer.setInterval(static_cast<int>(60000 / std::max<int>(1, CurrentBPM) / 5));
        d.WTimer.setTag(QString::number(ticks).rightJustified(3, u'0').right(3) + next);
        d.WTimer.setEnabled(true);
        return;
    }
    // The formation recognised after a manual step is placed without a call.
    if ((IsPlainKind(At(next, 4)) || (d.IsRectangle() && !next.isEmpty())) && kind == u'W') {
        const bool playing = RoutinePlaying;
        InitMod(static_cast<int16_t>(L + 1));
        RoutinePlaying = playing;
        if (RoutinePlaying) d.MTimer.setEnabled(true);
        return;
    }
    if (next.isEmpty()) return;   // a closing line
    const bool combination = R.size() > 18 && At(R, 19) == u'C';
    if (!d.IsRectangle() && kind == u'Z') {   // a step on a split square
        n().splitPlay(L);
        return;
    }
    if (kind == u'Z' || kind == u'P' || kind == u'W') {   // played by the rectangle's own modes
        d.floor.ReplayFlag = 0;
        return;
    }

    int32_t M = 0;
    int16_t FormID = 0;
    if (IsPlainKind(kind)) {
        const QString code = PlainActiveCode(R);
        if (!ExchangesRoles(At(R, 17))) d.actives.PairingFlag = (At(R, 17) == u'G' || At(R, 17) == u'T') ? 1 : 0;
        d.actives.arky = At(R, 18) == u'1';
        d.floor.ArkyLit = d.actives.arky;
        // A ROLL whose line names no actives rolls as the caller's did: those the move before it
        // left moving, unless actives were chosen after that move.
        const int16_t rollActives = d.floor.RollActivesFlag;
        d.ShowActives(code);
        if (Num(R, 1, 3) == 997 && L + 1 < d.MList.ListCount() && RoutineLineText(d.MList.List(L + 1)).startsWith(u' '))
            d.floor.RollActivesFlag = rollActives;
        d.ChArrLab(static_cast<int16_t>(Num(R, 8, 1) - 1));
        d.GetActCode();
        FormID = static_cast<int16_t>(Num(R, 5, 3));
        M = Num(R, 1, 3) * 1000 + FormID;
        if (combination) {
            // The panel filled from the record, both calls danced; nothing is recorded.
            d.floor.ReplayFlag = -1;
            InitMod(static_cast<int16_t>(-L));
            PositionedFromList = 0;
            n().danceCombination();
            if (CancelFlag) n().closeCombination();
            return;
        }
    } else {
        if (!ShowAsymStep(R)) {
            d.floor.ReplayFlag = 0;
            RoutinePlaying = false;
            ShowPlaying();
            return;
        }
        M = Num(R, 1, 6);
        FormID = static_cast<int16_t>(Num(R, 4, 3));
    }

    const int C = M / 1000;
    if (C == 0 || C == 998 || C == 999) {
        d.floor.ReplayFlag = 0;
        return;
    }
    if (C < 991) {
        if (C == 28 || C == 29) d.XGetRoll();
        d.OpenMove(M);
        if (CancelFlag) {
            StopOnMissingMove(L + 1);
            return;
        }
        const QString moveText = d.MoveCursor().text("Move");
        d.floor.FloorState = 0;
        CancelFlag = 0;
        PositionedFromList = 0;
        d.floor.CallSource = 0;
        d.floor.CallStartFormID = FormID;
        d.callFlip_ = d.floor.FloorFlip;
        MessageResult = C;
        d.GetCall(moveText, M, C);
        return;
    }
    if (C == 997 && PositionedFromList) {
        // A ROLL right after a list click is skipped: the floor is positioned after it.
        d.floor.ReplayFlag = 0;
        if (L + 2 < d.MList.ListCount()) d.MList.setListIndex(L + 2);
        return;
    }
    CancelFlag = 0;
    PositionedFromList = 0;
    d.GetTurn(static_cast<int16_t>(C - 990), FormID);
}

bool RoutinePanel::ShowAsymStep(const QString& R) {
    // A step from an asymmetric layout (a rotation OFF, or an asymmetric arrangement whose mask
    // the record carries): the flip letter carries flip and arrangement, or a list call its flip
    // digit.
    const int mask = RecordMask(R);
    if (mask) {
        if (!asym::IsArrangementMask(mask)) {
            asym::YBGSet(mask);
            return false;
        }
        n().showAsymMask(mask);
    }
    if (At(R, 11) == u'#') {
        // A call of the Asymmetric Calling list: its group and asymmetric active code.
        d.ShowActives(QString());
        n().chooseAsymGroup(Num(R, 10, 1));
        d.floor.AsymActiveCode = static_cast<int16_t>(Num(R, 7, 4));
        d.FlipClick(static_cast<int16_t>(Num(R, 17, 1)));
    } else {
        const QChar f = At(R, 17);
        if (f.unicode() > 64) {
            const int v = f.unicode() - 65;
            if (v >= 0 && v < 24) n().setAsymFlip(static_cast<int16_t>(f.unicode()));
        } else if (f.isDigit()) {
            d.FlipClick(static_cast<int16_t>(f.digitValue()));
        }
        d.ShowActives(u'0' + R.mid(9, 3));
        d.GetActCode();
    }
    return true;
}

void RoutinePanel::StopOnMissingMove(int line) {
    d.floor.ReplayFlag = 0;
    const bool playing = RoutinePlaying;
    RoutinePlaying = false;
    d.MTimer.setEnabled(false);
    ShowPlaying();
    CancelFlag = -1;
    // A calibration run playing the routine ends with it.
    if (CalibrationStep > 0) d.GiveUpCalibration();
    // A move another program's lock kept from being read is no deleted call: the action says once
    // that the database is in use.
    if (ReadBlocked()) return;
    d.VBeep(1);
    const QString text = line >= 0 && line < d.MList.ListCount() ? routines::RoutineLineText(d.MList.List(line)).trimmed() : QString();
    askMessage(QStringLiteral("Line %1 of the routine cannot be danced:\r\n\r\n%2\r\n\r\n"
                              "Its call is no longer in the database (it may have been deleted in the call editor). ")
                       .arg(line)
                       .arg(text) +
                   (playing ? QStringLiteral("The routine stops here.") : QString()),
               QStringLiteral("3061011"));
}

void RoutinePanel::StopOnUndanceableStep(int line) {
    d.floor.ReplayFlag = 0;
    RoutinePlaying = false;
    d.StopFlag = 0;
    ShowPlaying();
    if (CalibrationStep > 0) d.GiveUpCalibration();
    d.VBeep(1);
    const QString text = line >= 0 && line < d.MList.ListCount() ? routines::RoutineLineText(d.MList.List(line)).trimmed() : QString();
    askMessage(QStringLiteral("Line %1 of the routine cannot be danced from where the dancers stand:\r\n\r\n%2\r\n\r\n"
                              "The routine stops here.")
                   .arg(line)
                   .arg(text),
               QStringLiteral("3061011"));
    d.TouchSync(7);
}

void RoutinePanel::onMTimerTimer() {
    d.MTimer.setEnabled(false);
    // The next step waits until the floor has drawn the last one to its end. On a slow machine the
    // picture drawn again after a split square rejoins can still be on its frames when the step
    // falls due, and a step started then is danced from where that picture left the dancers.
    if (d.SysTimer.running() || d.ETimer.running()) {
        d.MTimer.setEnabled(true);
        return;
    }
    const int S = d.MList.ListIndex();
    if (d.StopFlag) RoutinePlaying = false;
    // The collection player follows the line now due (also on a stop: that step still plays).
    if (StartMode > 1 && S >= 0 && d.companions.playerSync) d.companions.playerSync(static_cast<int16_t>(S));
    if (S < 0) {
        RoutinePlaying = false;
        d.floor.ReplayFlag = 0;
        d.StopFlag = 0;
        ShowPlaying();
        return;
    }
    d.floor.ReplayFlag = -1;
    const bool wasPlaying = RoutinePlaying;
    CancelFlag = 0;
    RunMod(static_cast<int16_t>(S - 1));
    if (wasPlaying && !RoutinePlaying && CancelFlag == -1 && d.floor.FloorState <= 0) {
        // Playing stopped on a line that could not be danced: that line stays selected.
        d.floor.ReplayFlag = 0;
        d.StopFlag = 0;
        if (CalibrationStep > 0) d.GiveUpCalibration();
        ShowPlaying();
        return;
    }
    const int count = d.MList.ListCount();
    // A step line whose call did not start (its move is not the formation's, or it names no call)
    // and nothing else waits to go on: playing stops on that line and says so, rather than stay
    // on with nothing to dance.
    if (wasPlaying && RoutinePlaying && S < count - 2 && d.floor.FloorState <= 0 && !d.MTimer.running() &&
        !d.WTimer.running() && !d.SysTimer.running() && !d.ETimer.running() && !d.NTimer.running()) {
        StopOnUndanceableStep(S);
        return;
    }
    if (S >= count - 2) {
        // A closing line: the end state is shown and playback ends.
        d.floor.ReplayFlag = 0;
        RoutinePlaying = false;
        d.StopFlag = 0;
        d.RememberedActives.clear();
        if (!d.IsRectangle() && At(RecordAt(d.MList, S - 1), 4) == u'Z') n().splitRestore(static_cast<int16_t>(S - 1));
        else InitMod(static_cast<int16_t>(S - 1));
        d.StateRecord = RecordAt(d.MList, S - 1);
        d.floor.ReplayFlag = 0;
        ShowPlaying();
        if (CalibrationStep > 0) d.Calibrate();
        if (d.companions.routineEnded) d.companions.routineEnded();
        d.TouchSync(7);
        return;
    }
    advancePlayedLine(S);
    d.floor.ReplayFlag = 0;
    ShowPlaying();
}

// After line S was played: line S + 1 selected without its click, the beats danced so far, and
// the coming lines scrolled into view.
void RoutinePanel::advancePlayedLine(int S) {
    const int count = d.MList.ListCount();
    const int16_t keep = SuppressEvents;
    SuppressEvents = -1;
    d.MList.setListIndex(S + 1);
    int beats = 0;
    for (int i = 2; i <= S; ++i) beats += d.MList.ItemData(i);
    d.BeatLab.setCaption(QString::number(beats));
    if (S + 1 < count - 4) {
        d.MList.setListIndex(std::min(S + 6, count - 1));
        d.MList.setListIndex(S + 1);
    }
    SuppressEvents = keep;
    d.TouchSync(7);   // the touch floor's list moves the same way
}

// A speed calibration stopped by hand measured only part of its routine: the run is given up
// rather than reported with a score of the part.
void RoutinePanel::onStopButClick() {
    d.StopFlag = -1;
    if (CalibrationStep > 0) CalibrationStep = 0;
}

void RoutinePanel::PlayStep() {
    const int S = d.MList.ListIndex();
    const int count = d.MList.ListCount();
    if (S < 2 || S >= count - 2 || RoutinePlaying) return;
    // The step dances as the routine recorded it, as a line click or "<" places the floor: an
    // open COMBI CALL panel is closed first (it would take the step for the first call of its
    // combination, dance nothing and leave the next line selected over the floor as it stood).
    n().closeCombination();
    SingleStep = true;
    d.floor.ReplayFlag = -1;
    RunMod(static_cast<int16_t>(S - 1));
    advancePlayedLine(S);
    d.floor.ReplayFlag = 0;
    SingleStep = false;
}

void RoutinePanel::ManualStepPlaced() {
    if (RoutinePlaying || d.SilentStep > 0) return;
    const int S = d.MList.ListIndex();
    if (S < 3 || S < d.MList.ListCount() - 2) return;
    const QString R = RecordAt(d.MList, S - 1);
    if (At(R, 4) != u'W') return;
    // The closing line reached as playing reaches it: its step (none) run, then its state shown.
    d.floor.ReplayFlag = -1;
    RunMod(static_cast<int16_t>(S - 1));
    d.floor.ReplayFlag = 0;
    InitMod(static_cast<int16_t>(S - 1));
    d.StateRecord = R;
}

void RoutinePanel::PlayRoutine() {
    const int count = d.MList.ListCount();
    const int sel = d.MList.ListIndex();
    if (count < 3 || SingleStep) return;
    if (sel < 0 || sel > count - 3) {
        n().command(6);
        return;
    }
    if (!d.MTimer.onTimer) return;   // the floor has no playback of its own yet
    n().closeCombination();   // the steps dance as recorded, as with ">"
    RoutinePlaying = true;
    d.StopFlag = 0;
    d.MTimer.setEnabled(true);
    CallStartTick = 0;
    ShowPlaying();
}

// ---- Stepping back ------------------------------------------------------------------------------------------

void RoutinePanel::RevMod() {
    if (d.floor.FloorState == 7) {
        // The reversed animation has ended where the previous step starts: the list click on the
        // line above positions the floor from that line's record, which is the same state.
        d.floor.FloorState = 0;
        d.floor.ReplayFlag = 0;
        const int S = d.MList.ListIndex();
        if (S >= 3) {
            d.MList.setListIndex(S - 1);
        } else {
            // A header line was chosen while the step danced back: nothing positions the floor,
            // which stands where the step starts; the calls offered are the ones from there.
            const auto formID = static_cast<int16_t>(d.FormList.Tag().toInt());
            d.callPanel->MarkCalls(formID);
            d.callPanel->CheckActs();
        }
        return;
    }
    const int S = d.MList.ListIndex();
    if (S - 1 < 2 || S >= d.MList.ListCount()) return;
    const QString before = RecordAt(d.MList, S - 2);
    if (before.isEmpty()) return;
    d.SilentStep = 1;
    if (At(before, 4) == u'W') {
        // A manual step: the manual-step timer places its recorded dancers after its beats and,
        // with the hold set, selects the line above.
        d.WTimer.setInterval(static_cast<int>(60000 / std::max<int>(1, CurrentBPM) / 5));
        d.WTimer.setTag(QString::number(n().manualBeats(before) * 4).rightJustified(3, u'0').right(3) + before);
        d.floor.FloorState = 0;
        d.WTimer.setEnabled(true);
        return;
    }
    // The state before the previous step, computed without drawing.
    const int16_t keepCancel = CancelFlag;
    CancelFlag = 0;
    PlaceFromRecord(static_cast<int16_t>(S - 2));
    for (int k = 1; k <= d.Dancers(); ++k) {
        const FrameCell c = FrameBuffer.at(1, k);
        d.floor.DancerX[k] = c.x;
        d.floor.DancerY[k] = c.y;
        if (c.facing >= 0) d.floor.DancerCodes[k] = engine::MakeDancerCode(d.floor.DancerIDs[k], c.facing);
    }
    // The previous step danced again into the frame buffer: nothing is recorded or drawn.
    d.floor.CallFrames = 0;
    d.floor.ReplayFlag = -1;
    RunMod(static_cast<int16_t>(S - 2));
    d.SilentStep = 0;
    const int n = d.floor.CallFrames;
    if (CancelFlag != 0 || n < 1 || n > engine::MaxCallFrames) {
        // The step could not be danced again (a line of a mode not at hand, a move no longer
        // there): the floor goes to the line above without the animation.
        CancelFlag = keepCancel;
        d.floor.FloorState = 0;
        d.floor.ReplayFlag = 0;
        d.MList.setListIndex(S - 1);
        return;
    }
    CancelFlag = keepCancel;
    // Frames n - 1 .. 0 become frames 1 .. n: the animation runs from the end of the step back
    // to its start.
    for (int k = 1; k <= d.Dancers(); ++k) {
        std::vector<FrameCell> reversed(static_cast<size_t>(n));
        for (int f = 0; f < n; ++f) reversed[static_cast<size_t>(f)] = FrameBuffer.at(n - 1 - f, k);
        for (int f = 1; f <= n; ++f) FrameBuffer.at(f, k) = reversed[static_cast<size_t>(f - 1)];
    }
    FrameIndex = 0;
    d.floor.FloorState = 7;
    d.StartTimer();
}

void RoutinePanel::ShowPlaying() {
    if (!d.MTimer.onTimer) return;
    StopBut.setVisible(RoutinePlaying);
    if (d.CmdLab.exists(4)) d.CmdLab(4).setVisible(!RoutinePlaying);
}

}  // namespace routines
