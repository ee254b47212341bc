// The routine panel: editing the recorded routine - "Crop", "+" (a call inserted before the selected step),
// "-" (the selected step removed) - and the replay that rebuilds the routine from the floor after
// an insert or a removal, or with a stored routine appended or inserted at a line.
//
// Every edit takes the one-level backup first (after the caller's question), so that Undo brings
// the routine back; the backup is the routine as it was before the edit until the next edit. The
// replay is a chain of one-shot timers: AppTimer -> one work line danced and recorded -> the
// end-of-call timer -> AppTimer. A line that cannot be danced from the rebuilt floor ends the chain
// through ReplayFailed, which asks whether to keep the rest of the lines or to go back.
#include "routines/RoutinePanel.h"

#include "engine/Display.h"

#include "platform/ports/Ports.h"
#include "routines/PrintFrame.h"
#include "routines/RoutineEdit.h"
#include "routines/RoutineFormat.h"
#include "platform/ui/MessageBox.h"
#include "shell/Globals.h"

namespace {
constexpr uint32_t White = 0xFFFFFF;
constexpr uint32_t Waiting = 0xE0FFFF;   // an insert waits for its call, or lines were kept unreplayed
int Ask(const QString& text, const QString& code) { return askMessage(text, code, MessageInput); }
const QString kMayFail = QStringLiteral("Success depends on choice of call. You can restore the routine if it fails.");

routines::RoutineLines Slice(const routines::RoutineLines& lines, int from, int to) {
    routines::RoutineLines out;
    for (int i = std::max(0, from); i <= to && i < static_cast<int>(lines.size()); ++i) out.push_back(lines[i]);
    return out;
}
}  // namespace

namespace routines {

// ---- Crop, insert and remove ---------------------------------------------------------------------------

void RoutinePanel::CropMod() {
    const int S = d.MList.ListIndex();
    routines::RoutineLines lines = RoutineListLines();
    const routines::RoutineLines before = lines;
    if (!routines::CropLines(lines, S, RoutineLookupNow())) return;
    UndoMod.setTag(QString::number(S));
    ModIns(0);
    SetRoutineList(lines);
    int beats = 0;
    for (int i = 2; i < d.MList.ListCount() - 2; ++i) beats += d.MList.ItemData(i);
    d.BeatLab.setCaption(QString::number(beats));
    SaveFlag(1);
    d.MList.setListIndex(2);   // the click positions the floor at the new start
}

void RoutinePanel::EditSelectedStep(int16_t mode) {
    const int S = d.MList.ListIndex();
    const routines::RoutineLines lines = RoutineListLines();
    if (S < 2 || S >= static_cast<int>(lines.size())) return;
    const QString text = routines::RoutineLineText(lines[S].line).trimmed();
    if (mode == 1) {
        if (!routines::CanInsertBefore(routines::RecordOfLine(lines, S - 1))) return;
        if (Ask(QStringLiteral("Going to insert the next call before \r\n") + text + QStringLiteral("\r\n\r\n") + kMayFail,
                QStringLiteral("3071031")) != 1)
            return;
        // The backup follows the answer: a cancelled insert keeps the undo point there was.
        UndoMod.setTag(QString::number(S));
        ModIns(0);
        replay = {};
        replay.afterRemoval = false;
        replay.kept = Slice(lines, S - 1, static_cast<int>(lines.size()) - 1);
        replay.keptActives = QString::number(d.floor.ActiveCode).rightJustified(4, u'0');
        InsertLine = static_cast<int16_t>(S);
        d.CmdLab(16).setTag(QString::number(S + 1));
        d.MList.setBackColor(Waiting);
        return;   // the caller's next call is recorded at line S; the next-call timer replays the rest
    }
    if (Ask(QStringLiteral("Going to remove \r\n") + text + QStringLiteral("\r\n\r\n") + kMayFail,
            QStringLiteral("3071031")) != 1)
        return;
    routines::RoutineLines shortened = lines;
    if (!routines::RemoveStepLines(shortened, S)) return;
    UndoMod.setTag(QString::number(S));
    ModIns(0);
    replay = {};
    replay.afterRemoval = true;
    replay.kept = Slice(shortened, S, static_cast<int>(shortened.size()) - 1);
    SetRoutineList(shortened);
    SaveFlag(1);
    InsertLine = static_cast<int16_t>(S - 1);
    d.CmdLab(16).setTag(QString::number(S - 1));
    d.AppTimer.setEnabled(true);
}

// ---- Copy ----------------------------------------------------------------------------------------------

void RoutinePanel::SaveText(int16_t list) {
    const platform::ui::ListBox& box = list == 0 ? d.MList : n().callList();
    QStringList lines;
    for (int i = 0; i < box.ListCount(); ++i) lines << box.List(i);
    const QString text = routines::ClipboardText(lines, list == 0, MaintenanceMode != 0);
    if (text.isEmpty()) return;
    if (Ask(QStringLiteral("Going to copy text in ") + (list == 0 ? QStringLiteral("ROUTINE LIST") : QStringLiteral("CALL LIST")) +
                QStringLiteral(" to the clipboard.\r\n\r\nYou can then paste it into a document of your choice, "
                               "using the Ctrl+V keys."),
            QStringLiteral("3071031")) != 1)
        return;
    platform::Ports::clipboard().clear();
    platform::Ports::clipboard().setText(text);
}

// ---- The replay --------------------------------------------------------------------------------------------

void RoutinePanel::AppMod(int16_t mode) {
    if (AppendStep > 0) {
        ReplayNextStep();
        return;
    }
    routines::ReplayInput in;
    in.floorLines = RoutineListLines();
    if (mode == 0 || mode == 1) {
        in.kind = mode == 0 ? routines::ReplayKind::Append : routines::ReplayKind::Insert;
        in.line = d.MList.ListIndex();
        // The preview's lines with their beats, as the routines editor shows them.
        const PrintFrame& editor = n().editor();
        bool same = static_cast<int>(PreviewLines.size()) == editor.PList.ListCount();
        for (int i = 0; same && i < editor.PList.ListCount(); ++i) same = PreviewLines[i].line == editor.PList.List(i);
        if (same) in.source = PreviewLines;
        else
            for (int i = 0; i < editor.PList.ListCount(); ++i) in.source.push_back({editor.PList.List(i), 0});
        replay = {};
    } else {
        in.kind = replay.afterRemoval ? routines::ReplayKind::AfterRemoval : routines::ReplayKind::AfterInsert;
        in.line = mode;
        in.source = replay.kept;
        in.stateRecord = d.StateRecord;
        InsertLine = 0;
    }
    const routines::ReplayWork w = routines::BuildReplay(in);
    if (!w.ok) {
        SkipAnimation = 0;
        if (mode > 1) {
            ModIns(-1);
            EndRoutineEdit();
        }
        return;
    }
    if (mode == 0 || mode == 1) {
        UndoMod.setTag(QString::number(in.line));
        ModIns(0);
    }
    if (w.asymmetric &&
        Ask(QStringLiteral("There are asymmetric calls after the point of insertion. These calls may disrupt "
                           "the routine if they appear in an orientation ('Flip') that is not the original one."
                           "\r\n\r\nContinue?"),
            QStringLiteral("3101123")) != 6) {
        ModIns(-1);
        EndRoutineEdit();
        return;
    }
    if (w.tooLong) {
        Ask(QStringLiteral("The routine will be too long (> 196 steps). Cannot Append/Insert."), QStringLiteral("3101011"));
        ModIns(-1);
        EndRoutineEdit();
        return;
    }
    replay.kind = in.kind;
    replay.mode = mode;
    replay.plan = w.plan;
    replay.work = w.work;
    replay.tail = w.tail;

    // The routine starts again from its first record; every line is danced and recorded anew. A
    // routine that starts on a split square starts again on it, as a click on its first step
    // places it.
    SetRoutineList(Slice(w.work, 0, 1));
    d.MList.setBackColor(White);
    d.RememberedActives.clear();
    PlaceFromRecord(1);
    d.StateRecord = routines::RecordOfLine(w.work, 1);
    d.BeatLab.setCaption(QStringLiteral("0"));
    AppendStep = 1;
    SkipAnimation = -1;
    d.AppTimer.setEnabled(true);
}

void RoutinePanel::ReplayNextStep() {
    SkipAnimation = -1;
    const int i = AppendStep;
    const routines::RoutineLines& work = replay.work;
    if (i >= static_cast<int>(work.size())) {
        FinishReplay();
        return;
    }
    AppendStep = static_cast<int16_t>(i + 1);
    const QString record = routines::RecordOfLine(work, i);
    const routines::ReplayStep step = routines::ReplayStepOf(record, routines::RecordOfLine(work, i + 1));
    if (step.action == routines::StepAction::Finish) {
        FinishReplay();
        return;
    }
    // A step on a split square: its split state restored where the step before left the dancers,
    // the step danced and recorded as the caller danced it.
    if (!d.IsRectangle() && record.size() > 3 && record[3] == u'Z') {
        d.floor.ReplayFlag = 0;
        PositionedFromList = 0;
        if (!n().splitReplay(record) && AppendStep > 0 && d.floor.FloorState <= 0 && !d.SysTimer.running()) d.VBeep(1);
        return;
    }
    if (step.action == routines::StepAction::Manual) {
        ReplayManualStep(i);
        return;
    }
    // A call is looked up again from the formation the floor stands in, as the caller would call it
    // now (a call inserted before it may have left the dancers in another formation); one that
    // cannot be danced from there ends the replay as an undanceable step does. Any other step
    // recorded from another formation than the floor stands in ends the replay here.
    const int here = d.FormList.Tag().toInt();
    if (step.action == routines::StepAction::Unplayable || (step.formID != here && step.action != routines::StepAction::Call)) {
        d.VBeep(1);
        return;
    }
    d.floor.ReplayFlag = 0;
    CancelFlag = 0;
    PositionedFromList = 0;
    if (step.action == routines::StepAction::Asymmetric) {
        // A step from an asymmetric layout, set up as playback sets it up, danced and recorded:
        // a call of the Asymmetric Calling list is recorded as one again.
        if (!ShowAsymStep(record)) {
            d.VBeep(1);
            return;
        }
        d.floor.ReplayFlag = 0;
        if (step.turn > 0) {
            d.GetTurn(static_cast<int16_t>(step.turn), static_cast<int16_t>(step.formID));
        } else {
            d.floor.CallSource = record.mid(10, 1) == QStringLiteral("#") ? 1020 : 0;
            d.floor.CallStartFormID = static_cast<int16_t>(step.formID);
            d.InitCall(step.moveID);
        }
    } else {
        QString code = step.activeCode;
        if (i == replay.mode && replay.mode > 1 && !replay.keptActives.isEmpty()) {
            code = replay.keptActives;   // the step the call was inserted before keeps its actives
            replay.keptActives.clear();
        }
        if (replay.plan.q > 0 && i + 1 == replay.plan.q) d.floor.FloorFlip = static_cast<int16_t>((d.floor.FloorFlip + 1) % 4);
        if (step.pairing) d.actives.PairingFlag = static_cast<int16_t>(*step.pairing);
        d.actives.arky = step.arky;
        d.floor.ArkyLit = step.arky;
        // A ROLL whose line names no actives rolls as the caller's did: those the move before it
        // left moving, unless actives were chosen after that move.
        const int16_t rollActives = d.floor.RollActivesFlag;
        d.ShowActives(code);
        if (step.turn == 7 && i + 1 < static_cast<int>(work.size()) && routines::RoutineLineText(work[i + 1].line).startsWith(u' '))
            d.floor.RollActivesFlag = rollActives;
        d.GetActCode();
        d.floor.ReplayFlag = 0;
        CancelFlag = 0;
        PositionedFromList = 0;
        switch (step.action) {
        case routines::StepAction::Call:
            d.floor.CallSource = 0;
            d.floor.CallStartFormID = static_cast<int16_t>(here);
            d.InitCall(step.callID * 1000 + here);
            break;
        case routines::StepAction::Combination:
            // As playback dances it: the COMBI CALL panel filled from the line, both calls danced
            // from the formation the floor stands in, and the panel writes the line.
            n().restoreCombination(record);
            n().danceCombination();
            if (CancelFlag) n().closeCombination();
            break;
        case routines::StepAction::Turn: d.GetTurn(static_cast<int16_t>(step.turn), static_cast<int16_t>(step.formID)); break;
        case routines::StepAction::Home: d.HomeClick(0); break;
        default: break;
        }
    }
    // A step that neither danced nor failed would leave the chain without its next tick.
    if (AppendStep > 0 && d.floor.FloorState <= 0 && !d.SysTimer.running() && !d.ETimer.running() && !d.AppTimer.running())
        d.VBeep(1);
}

// A manual step of the work list, as playback plays it: the dancers placed from its ManualRecord
// (turned with the floor when the replayed part is turned) and its "MN" line written; the line
// naming the formation the step ended in positions the floor there, and its call is danced on the
// next tick.
void RoutinePanel::ReplayManualStep(int i) {
    const routines::RoutineLines& work = replay.work;
    routines::RoutineLines lines = RoutineListLines();
    int at = i;   // the work line of the ManualRecord
    if (routines::RecordOfLine(work, i).mid(3, 1) != QStringLiteral("W")) {
        // The line before the manual step keeps the state the floor stands in.
        if (!lines.empty())
            lines.back().line = routines::MakeRoutineLine(routines::RoutineLineText(lines.back().line), d.StateRecord);
        at = i + 1;
    }
    const int offset = routines::StepOffset(replay.plan, i);
    QString W = routines::RecordOfLine(work, at);
    if (!n().manualPlaceable(W)) {
        d.VBeep(1);
        return;
    }
    const QString turned = n().manualAppend(W, offset);
    if (offset > 0 && !turned.isEmpty()) W = W.left(5) + turned + W.mid(29);
    lines.push_back({routines::MakeRoutineLine(routines::RoutineLineText(work[at].line), W), n().manualBeats(W)});
    d.StateRecord = W;
    const int next = at + 1;
    AppendStep = static_cast<int16_t>(next);
    const QString P = routines::RecordOfLine(work, next);
    const QChar kind = P.size() > 3 ? P[3] : QChar(u' ');
    if (kind == u'.' || kind == u'*') {
        // The formation the manual step ended in: the floor positioned there, turned with the
        // replayed part; its call is danced on the next tick.
        QString positioned = P;
        if (const auto flip = routines::RecordFlip(P); flip && offset > 0)
            positioned[15] = QChar(u'0' + (*flip + offset) % 4);
        lines.push_back({routines::MakeRoutineLine(routines::RoutineLineText(work[next].line), positioned), work[next].beats});
        SetRoutineList(lines);
        const int16_t keepSuppress = SuppressEvents;
        InitMod(static_cast<int16_t>(lines.size() - 1));
        SuppressEvents = keepSuppress;
        d.floor.ReplayFlag = 0;
        d.StateRecord = positioned;
    } else if (kind != u'W') {
        SetRoutineList(lines);
        FinishReplay();
        return;
    } else {
        SetRoutineList(lines);
    }
    int beats = 0;
    for (int k = 2; k < d.MList.ListCount(); ++k) beats += d.MList.ItemData(k);
    d.BeatLab.setCaption(QString::number(beats));
    d.AppTimer.setEnabled(true);
}

void RoutinePanel::FinishReplay() {
    AppendStep = 0;
    SkipAnimation = 0;
    InsertLine = 0;
    d.MList.setBackColor(White);
    if (replay.swapLoad && d.MList.ListCount() > 3) {
        // The start routine of a swap is not part of the routine: the stored routine starts at
        // line 1 with its own first record.
        routines::RoutineLines lines = RoutineListLines();
        lines[1].line = routines::MakeRoutineLine(routines::RoutineLineText(lines[2].line),
                                                  routines::RecordOfLine(lines, 3));
        lines.erase(lines.begin() + 3);
        lines.erase(lines.begin() + 2);
        SetRoutineList(lines);
    }
    const int line = d.CmdLab(16).Tag().toInt();
    d.CmdLab(16).setTag(QString());
    replay = {};
    // The routine as it was before the edit stays the undo point.
    d.MList.setListIndex(-1);
    d.MList.setListIndex(line > 0 && line < d.MList.ListCount() ? line : 0);
}

void RoutinePanel::ReplayFailed() {
    const int answer =
        Ask(QStringLiteral("Choreo mismatch. Routine will not be functional beyond this line.\r\n\r\n"
                           "Cancel to revert to the original routine.\r\n\r\n"
                           "OK to continue working on this routine."),
            QStringLiteral("0001031"));
    if (answer == 1) {
        SetRoutineList(routines::KeepUnreplayed(RoutineListLines(), replay.work, replay.tail));
        d.MList.setBackColor(Waiting);
    } else {
        ModIns(-1);
        d.MList.setBackColor(White);
    }
    InsertLine = 0;
    SkipAnimation = 0;
    SuppressEvents = 0;
    const int line = d.CmdLab(16).Tag().toInt();
    d.CmdLab(16).setTag(QString());
    replay = {};
    replay.selectAfter = line;
    AppendStep = 0;
    d.AppTimer.setEnabled(true);
    d.TouchSync(7);   // the touch floor shows the routine kept, or the one restored, and its colour
}

void RoutinePanel::onAppTimerTimer() {
    d.AppTimer.setEnabled(false);
    if (d.floor.FloorState > 0) {
        d.AppTimer.setEnabled(true);   // the end-of-call timer comes first
        return;
    }
    if (AppendStep != 0) {
        AppMod(0);
    } else if (InsertLine > 0) {
        AppMod(InsertLine);   // the replay after a removal starts
    } else if (replay.selectAfter > 0) {
        const int line = replay.selectAfter;
        replay.selectAfter = 0;
        if (line < d.MList.ListCount()) {
            d.MList.setListIndex(-1);
            d.MList.setListIndex(line);
        }
    }
}

void RoutinePanel::EndRoutineEdit() {
    const bool pending = InsertLine > 0 || AppendStep > 0 || !replay.work.empty() || !replay.kept.empty();
    InsertLine = 0;
    AppendStep = 0;
    SkipAnimation = 0;
    d.AppTimer.setEnabled(false);
    replay = {};
    if (d.CmdLab.exists(16)) d.CmdLab(16).setTag(QString());
    if (pending) d.MList.setBackColor(White);
}

}  // namespace routines
