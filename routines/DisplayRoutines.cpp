// The routine panel: recording the steps danced as routine lines, the question before an unsaved routine
// is dropped, the one-level backup and undo, and the closing lines of a routine.
#include "routines/RoutinePanel.h"

#include "engine/Display.h"

#include "engine/RecognitionKeys.h"
#include "engine/SquareState.h"
#include "modes/asym/ArrangementRegisters.h"
#include "modes/asym/ArrangementTable.h"
#include "modes/ManualFormat.h"
#include "routines/RoutineFormat.h"
#include "routines/RoutineList.h"
#include "routines/RoutineRecords.h"
#include "shell/Globals.h"
#include "shell/database/Tables.h"
#include "platform/ui/MessageBox.h"
#include "shell/database/BusyRead.h"

#include <algorithm>

namespace routines {

// ---- The routine controls ---------------------------------------------------------------------------

// The panel's controls lie in the floor's routine frame (the stop label on the window), behind the
// list and its labels the window made.
RoutinePanel::RoutinePanel(Display& floor)
    : BackList(floor.MFrame),
      PList(floor.MFrame),
      UndoMod(floor.MFrame),
      StopBut(floor),
      ModList(floor.MFrame),
      MdCheck(floor.MFrame),
      MdOpt(floor.MFrame),
      SwapCheck(floor.MFrame),
      MPeek(floor.MFrame),
      TagList(floor.MFrame),
      MdFrame(platform::ui::Inside(floor.MFrame)),
      MdNote(MdFrame),
      d(floor) {}

RoutinePanel::~RoutinePanel() = default;

// ---- The routine controls (set-up) ---------------------------------------------------------------------------

void RoutinePanel::SetUpRoutines() {
    BackList.setVisible(false);
    PList.setVisible(false);
    UndoMod.setCaption(QStringLiteral("Undo"));
    UndoMod.setFontSize(7);
    UndoMod.setAlignment(2);
    UndoMod.setBackColor(0xFFFFFF);
    UndoMod.setToolTipText(QStringLiteral("UNDO THE LAST CHANGE OF THE ROUTINE"));
    UndoMod.setBorderStyle(1);
    UndoMod.Move(1650, 5030, 450, 210);   // beside the confirm box, above the command rows
    UndoMod.onClick = [this] { onUndoModClick(); };
    StopBut.setCaption(QStringLiteral("||"));
    StopBut.setFontSize(7);
    StopBut.setAlignment(2);
    StopBut.setBorderStyle(1);
    StopBut.setBackColor(0xFFFFFF);
    StopBut.setToolTipText(QStringLiteral("STOP THE ROUTINE"));
    StopBut.Move(45 + 1080, 2700 + 5530, 300, 210);
    StopBut.setVisible(false);
    StopBut.onClick = [this] { onStopButClick(); };
    d.MList.onClick = [this] { onMListClick(); };
    d.MList.onAltered = [this] { RefreshJoinOffer(); };
    d.MTimer.setInterval(20);
    d.MTimer.onTimer = [this] { onMTimerTimer(); };
    d.AppTimer.setInterval(100);
    d.AppTimer.onTimer = [this] { onAppTimerTimer(); };
    d.SaveCheck.onClick = [this] { onSaveCheckClick(); };
    SetUpLibrary();
    SaveFlag(0);
}

routines::RoutineLines RoutinePanel::RoutineListLines() const {
    routines::RoutineLines lines;
    for (int i = 0; i < d.MList.ListCount(); ++i) lines.push_back({d.MList.List(i), d.MList.ItemData(i)});
    return lines;
}

// The list refilled from a value; the selection is left empty without a click.
void RoutinePanel::SetRoutineList(const routines::RoutineLines& lines) {
    const int16_t keep = SuppressEvents;
    SuppressEvents = -1;
    d.MList.Clear();
    for (const routines::ListLine& l : lines) {
        d.MList.AddItem(l.line);
        d.MList.setItemData(d.MList.NewIndex(), l.beats);
    }
    SuppressEvents = keep;
}

routines::RoutineLookup RoutinePanel::RoutineLookupNow() {
    routines::RoutineLookup lookup;
    Tables& logo = tables();
    // Positions a cursor through one of Logo's operations; true when the row is there. The cancel
    // register is left as it was: a lookup is no answer to the caller's question.
    auto found = [](auto&& open) {
        const int16_t keep = CancelFlag;
        open();
        const bool ok = CancelFlag == 0;
        CancelFlag = keep;
        return ok;
    };
    lookup.formation = [&logo, found](int formID) -> std::optional<routines::FormationInfo> {
        if (formID <= 0 || !found([&] { logo.FormOpen(static_cast<int16_t>(formID)); })) return std::nullopt;
        const platform::TableCursor& fm = logo.FmData;
        return routines::FormationInfo{fm.text("Name"),   fm.text("Description"), fm.text("ArrCode"),
                                       fm.text("Rev"),    fm.text("CTName"),      fm.field("FGroup").toInt()};
    };
    lookup.groupName = [&logo, found](int fgroup) -> std::optional<QString> {
        if (!found([&] { logo.GroupOpen(static_cast<int16_t>(fgroup)); })) return std::nullopt;
        return logo.FmGData.text("Name");
    };
    lookup.call = [this, &logo, found](int callID) -> std::optional<routines::CallInfo> {
        if (callID <= 0 || !found([&] { logo.CallOpen(static_cast<int16_t>(callID)); })) return std::nullopt;
        return routines::CallInfo{logo.ClData.text("Name"), logo.ClData.text("Short"), d.BeatsOf(logo.ClData),
                                  logo.ClData.field("Gen").toInt()};
    };
    lookup.arrangementCaption = [](const routines::FormationInfo& fm, int index) {
        if (index < 1 || index > 6) return QString();
        return engine::ArrRevPanel(fm.arrCode, fm.rev).caption[index];
    };
    lookup.arrangementName = [](const routines::FormationInfo& fm, int index) {
        return engine::ArrRevName(index, fm.arrCode, fm.rev);
    };
    lookup.regionName = [](int mask) { return asym::RegionName(mask); };
    lookup.actCaption = [this](int index) { return d.ActLab.exists(index) ? d.ActLab(index).Caption() : QString(); };
    lookup.regionCaption = [this](int index) { return n().regionCaption(index); };
    lookup.turnName = [this](int n) { return d.ALab.exists(n) ? d.ALab(n).Tag() : QString(); };
    lookup.beatsFor = [this](const QString& beatsText, int formID, int activeCode) {
        const int16_t keepCode = d.floor.ActiveCode;
        const int32_t keepResult = MessageResult;
        d.floor.ActiveCode = static_cast<int16_t>(activeCode);
        d.ChkBeats(beatsText, static_cast<int16_t>(formID));
        const int beats = static_cast<int>(MessageResult);
        d.floor.ActiveCode = keepCode;
        MessageResult = keepResult;
        return beats;
    };
    lookup.formGroupText = d.FormGroup.ListIndex() >= 0 ? d.FormGroup.List(d.FormGroup.ListIndex()) : QString();
    return lookup;
}

// ---- The replace question ---------------------------------------------------------------------------

void RoutinePanel::CheckMod() {
    CancelFlag = 0;
    if (d.MList.ListCount() > 2 && d.SaveCheck.Value() != 0 && d.SShape.Tag() == QStringLiteral("X") && SessionRole != 2) {
        MessageText = QStringLiteral("Quit current routine without saving?");
        MessageCode = QStringLiteral("3202123");
        MessageResult = 0;
        messageBoxOn();
        if (MessageResult == 7) {
            CancelFlag = -1;
            return;
        }
    }
    const int16_t keep = SuppressEvents;
    SuppressEvents = -1;
    d.MList.Clear();
    SuppressEvents = keep;
    d.MList.setTag(QString());
    d.ModNameLab.setCaption(QString());
    d.BeatLab.setCaption(QString());
    d.StateRecord.clear();
    SaveFlag(0);
    d.MList.setBackColor(0xFFFFFF);
    d.floor.ReplayFlag = 0;
    EndRoutineEdit();
}

// ---- Recording ------------------------------------------------------------------------------------------

void RoutinePanel::SetMod(int32_t MoveID, int16_t kind) {
    // In manual mode the step itself is a ManualRecord of the places now; a formation id keeps the
    // state record the floor has.
    if (n().manualOpen() && MoveID >= 0 && MoveID <= 999) {
        if (MoveID == 0) {
            const engine::SquareDancers dancers = d.FloorDancers();
            MessageText = modes::ManualRecordOf(modes::ManualDancers(dancers.begin(), dancers.end()), d.CallName,
                                                d.actives.PairingFlag != 0, d.CallBeats);
        } else {
            MessageText = d.StateRecord;
        }
        return;
    }
    const engine::RotState rot = engine::GetRot(d.FloorDancers());
    routines::SquareStateInput in;
    in.moveID = MoveID;
    in.twoCoupleMode = TwoCoupleModeOn != 0;
    in.activeCode = d.floor.ActiveCode;
    in.asymActiveCode = d.floor.AsymActiveCode;
    in.headsSidesSwapped = d.actives.HeadsSidesSwapped;
    in.activesVariant = d.actives.ActivesVariant;
    in.boysRotation = d.BoysRotation;
    in.girlsRotation = d.GirlsRotation;
    in.boysSequence = d.BoysSequence;
    in.girlsSequence = d.GirlsSequence;
    in.boysOrder = rot.boysOrder;
    in.girlsOrder = rot.girlsOrder;
    in.flip = d.floor.FloorFlip;
    in.arrangement = d.Arrangement;
    in.pairingFlag = d.actives.PairingFlag;
    in.arky = d.IsSelected(d.ArkLab);
    in.listCall = kind == 1 && d.floor.CallSource == 1020 && MoveID >= 1000;
    MessageText = routines::SquareStateRecord(in, &kind);
}

bool RoutinePanel::ConfirmsCut() {
    const int S = d.MList.ListIndex();
    const int count = d.MList.ListCount();
    if (S < 2 || S > count - 3 || d.floor.ReplayFlag == -1 || InsertLine > 0 || RoutinePlaying || SessionRole == 2)
        return true;
    if (!routines::RoutineIsClosed(RoutineListLines())) return true;
    const QString text = routines::RoutineLineText(d.MList.List(S)).trimmed();
    return askMessage(QStringLiteral("The next call replaces\r\n\r\n") + text +
                          QStringLiteral("\r\n\r\nand every call after it. Continue?"),
                      QStringLiteral("3202124")) != 7;   // No
}

// Display::WriteMod: the step just started becomes the list's new line; its record (the state it
// starts from and its call) goes onto the line before. With a closed list the step replaces the
// selected line and everything after it.
void RoutinePanel::WriteMod(int32_t MvID) {
    // The calling mode belongs to the square: a split or combination there leaves the rectangle's
    // steps alone.
    const bool squareMode = !d.IsRectangle();
    if (squareMode && CallingMode >= 5) return;   // a combination call writes its own line
    if (d.floor.ReplayFlag == -1) return;   // a line being played or positioned is not recorded again
    const int selected = d.MList.ListIndex();
    if (selected == 0 || selected == 1) return;
    StepUndo before{RoutineListLines(), {}, selected, d.BeatLab.Caption(), d.SShape.Tag() == QStringLiteral("X"),
                    d.RememberedActives};
    // A split step always names its actives.
    QString last = (squareMode && CallingMode >= 1 && CallingMode <= 4) ? QString() : d.RememberedActives;
    QString text;
    const bool manualStep = n().manualOpen() && MvID < 1000;
    if (d.floor.CallSource == 1020) {
        // A call of the Asymmetric Calling list names its group of actives.
        last.clear();
        int group = -1;
        for (int g = 0; g <= 8 && group < 0; ++g)
            if (n().regionSelected(g)) group = g;
        text = (group >= 0 ? n().regionCaption(group) : QStringLiteral("ALL")) + u' ' + d.CallName;
    } else if (manualStep) {
        // A manual step is written "MN " + its name; the formation it ended in "  to " + its name.
        text = d.CallName.startsWith(QLatin1String("XXX")) ? QStringLiteral("  to ") + d.CallName.mid(3)
                                                         : QStringLiteral("MN ") + d.CallName;
    } else {
        text = routines::RecordedStepText(d.actives.ActivesText, last, d.CallName);
    }
    const int16_t asymArrangement = (d.floor.CallSource == 1020 || d.floor.AsymArrangementFlag) ? 1 : 0;
    const bool splitStep = squareMode && CallingMode >= 1 && CallingMode <= 4;
    if (splitStep) {
        // A step on a split square: the split state it starts from is in MessageText already.
        text = n().splitLineText(text);
        const int32_t callID = MvID >= 1000 ? MvID / 1000 : MvID;
        MessageText = QString::number(callID % 1000).rightJustified(3, u'0') + MessageText;
    } else {
        SetMod(MvID, asymArrangement);
    }
    const QString record = MessageText;
    // A further part of CIRCLE LEFT AROUND (and its like) joins the line of the call it continues,
    // as does its part call given again while the parts are the routine's last line: the backup
    // keeps the routine from before that call.
    if (selected < 0 && AppendStep == 0 && InsertLine == 0) {
        routines::RoutineLines joined = RoutineListLines();
        if (routines::JoinRepeatPart(joined, record, d.CallBeats, RoutineLookupNow())) {
            SetRoutineList(joined);
            int beats = 0;
            for (int i = 2; i < d.MList.ListCount(); ++i) beats += d.MList.ItemData(i);
            d.BeatLab.setCaption(QString::number(beats));
            d.MList.setTopIndex(d.MList.ListCount() - 1);
            SaveFlag(1);
            before.after = RoutineListLines();
            StepRecorded = std::move(before);
            return;
        }
    }
    if (AppendStep == 0 && InsertLine == 0) {
        UndoMod.setTag(QString::number(selected));
        ModIns(0);
    }
    routines::RoutineLines lines = RoutineListLines();
    const int most = d.IsRectangle() ? routines::MaxHexRoutineLines : routines::MaxRoutineLines;
    const routines::Placement placed =
        routines::PlaceStep(lines, selected, text, record, d.CallBeats, TwoCoupleModeOn != 0, most);
    if (placed == routines::Placement::Full) {
        MessageText = QStringLiteral("The routine is full (%1 lines): this call is not recorded.\r\n\r\n"
                                     "Save the routine, then start a new one to record further calls.")
                          .arg(most);
        MessageCode = QStringLiteral("3081011");
        messageBoxOn();
        return;
    }
    if (placed != routines::Placement::Recorded) {
        SetRoutineList(lines);
        return;
    }
    d.RememberedActives = last;
    SetRoutineList(lines);
    int beats = 0;
    for (int i = 2; i < d.MList.ListCount(); ++i) beats += d.MList.ItemData(i);
    d.BeatLab.setCaption(QString::number(beats));
    if (d.MList.ListCount() > 0) d.MList.setTopIndex(d.MList.ListCount() - 1);
    SaveFlag(1);
    before.after = RoutineListLines();
    StepRecorded = std::move(before);
}

// The step that was recorded as it started is taken out again when it did not end where its move
// says (the floor went back to its places): the routine list is the one before the step, unless
// the list has changed since the step was written.
void RoutinePanel::DropRecordedStep() {
    if (!StepRecorded) return;
    const StepUndo undo = std::move(*StepRecorded);
    StepRecorded.reset();
    if (RoutineListLines() != undo.after) return;
    SetRoutineList(undo.lines);
    const int16_t keep = SuppressEvents;
    SuppressEvents = -1;
    d.MList.setListIndex(undo.selected < d.MList.ListCount() ? undo.selected : -1);
    SuppressEvents = keep;
    d.BeatLab.setCaption(undo.beats);
    SaveFlag(undo.unsaved ? 1 : 0);
    d.RememberedActives = undo.remembered;
}

void RoutinePanel::SaveFlag(int16_t mode) {
    d.SShape.setVisible(mode == 1);
    d.SShape.setTag(mode == 1 ? QStringLiteral("X") : QString());
    DisplayUnsaved = mode == 1 ? -1 : 0;
}

// A new square starts a new routine: its first two lines are the formation and the state record.
void RoutinePanel::StartRoutineList(int16_t FormID) {
    d.MList.Clear();
    d.ModNameLab.setCaption(QStringLiteral("New Routine"));
    d.StateRecord.clear();
    d.BeatLab.setCaption(QString());
    d.MList.setTag(QString());
    SaveFlag(0);
    const QString group = d.FormGroup.ListIndex() >= 0 ? d.FormGroup.List(d.FormGroup.ListIndex()) : QString();
    d.MList.AddItem((d.formation.Name + u' ' + group).leftJustified(60, u' ', true));
    int16_t kind = d.AsymStateShown ? 1 : 0;
    QString arrangement = d.ArrLab(d.Arrangement).Caption();
    if (d.AsymStateShown) {
        // The arrangement line names the symmetric arrangement the mask stands for, or its region.
        MessageResult = n().registerMask();
        asym::YRegNme3();
        arrangement = MessageText;
        for (int k = 1; k <= 6 && MessageResult > 0; ++k)
            if (engine::NumericValue(engine::Chars(d.ArrCode, k, 1)) == MessageResult) arrangement = d.ArrLab(k).Caption();
    }
    SetMod(FormID, kind);
    d.StateRecord = MessageText;
    const bool region = d.AsymStateShown && asym::Lookup(n().registerMask()).region > 0;
    d.MList.AddItem((QStringLiteral("   ") + arrangement + (region ? QString() : QStringLiteral("  ARR.")))
                      .leftJustified(60, u' ', true) + d.StateRecord);
    d.RememberedActives.clear();
    // The new routine is the first undo point, as a loaded one is: the backup of the routine it
    // replaced ends where the dancers no longer stand, and Undo brought it back with the floor left
    // at the new square.
    UndoMod.setTag(QStringLiteral("-1"));
    ModIns(0);
}

// The calibration's sample routine (ModID -20 of the square's routines): its beats and the calls
// between its opening and closing lines; left as they are when it cannot be read.
void RoutinePanel::MeasureSampleRoutine(int& beats, int& calls) {
    auto& md = tables().MdData;
    md.setRecordSource(QStringLiteral("Modules"));
    md.Refresh();
    md.FindFirst(QStringLiteral("ModID = -20"));
    if (md.NoMatch()) return;
    const LoadedRoutine r = BuildRoutineLines(md.text("Code"), RoutineLookupNow());
    if (!r.ok) return;
    beats = r.beatTotal;
    calls = std::max(0, static_cast<int>(r.lines.size()) - 4);
}

// ---- Backup and undo ------------------------------------------------------------------------------------

// The backup keeps each line's beats with it, so that an undone list counts its beats as before.
void RoutinePanel::ModIns(int16_t mode) {
    if (mode == 0) {
        // Taken as a step is recorded: the floor still stands where the routine before it ends.
        BackStateRecord = d.StateRecord;
        BackList.Clear();
        for (int i = 0; i < d.MList.ListCount(); ++i) {
            BackList.AddItem(d.MList.List(i));
            BackList.setItemData(BackList.NewIndex(), d.MList.ItemData(i));
        }
    } else if (mode == -1) {
        if (BackList.ListCount() == 0) return;
        routines::RoutineLines lines;
        for (int i = 0; i < BackList.ListCount(); ++i) lines.push_back({BackList.List(i), BackList.ItemData(i)});
        SetRoutineList(lines);
    } else if (mode == 1 || mode == 2) {
        EditSelectedStep(mode);
    }
}

void RoutinePanel::onUndoModClick() {
    if (SessionRole > 0) return;
    // Undo is a routine command like "<": while a replay rebuilds the routine it waits for its end,
    // and while a call dances it is refused where the caller sees and hears it. Undone then, the
    // dancing call would still be recorded into the list brought back, or lost from it.
    if (AppendStep > 0 || (InsertLine > 0 && d.AppTimer.running()) || LabelEditOn) return;
    // While a routine plays, too: the list brought back would be played on from the line the
    // replay had reached, and the floor left where the routine no longer goes.
    if (d.floor.FloorState > 0 || RoutinePlaying) {
        d.RefuseWhileBusy();
        return;
    }
    if (BackList.ListCount() == 0) return;
    const int line = UndoMod.Tag().toInt();
    // The backup is kept after it was brought back: an undo that finds the routine already as the
    // backup holds it changes nothing, and the dancers stay where that routine ends.
    routines::RoutineLines kept;
    for (int i = 0; i < BackList.ListCount(); ++i) kept.push_back({BackList.List(i), BackList.ItemData(i)});
    const bool restoresNothing = kept == RoutineListLines();
    // The routine the backup holds, only closed since (a routine line clicked, ">>"): the undo
    // brings back no call, and the routine, its selected line and the dancers stay as they are.
    // Opened again, the routine would end with its last call while the dancers stood where it
    // started or where the line put them.
    if (!restoresNothing && routines::RoutineIsClosed(RoutineListLines()) && !routines::RoutineIsClosed(kept)) {
        const routines::RoutineLines now = RoutineListLines();
        routines::RoutineLines closed = kept;
        if (routines::CloseRoutine(closed, routines::RecordOfLine(now, static_cast<int>(now.size()) - 3), RoutineLookupNow()) &&
            closed == now)
            return;
    }
    // No line was selected when the undone call was recorded: it is the routine's last step, and
    // the record before it holds the state it started from (closed since, the routine's last step
    // stands before its two closing lines). The floor goes back there, so the dancers stand where
    // the restored routine ends and the next call starts from there.
    const bool closed = routines::RoutineIsClosed(RoutineListLines());
    const int startOfLast = d.MList.ListCount() - (closed ? 4 : 2);
    if (!restoresNothing && (line < 0 || line >= BackList.ListCount()) && startOfLast >= 1 &&
        !routines::RoutineLineRecord(d.MList.List(startOfLast)).trimmed().isEmpty()) {
        PlaceFromRecord(static_cast<int16_t>(startOfLast));   // a split step: the split square it started from
    }
    // The routine brought back closes with the state it ended in, not with the undone call's end
    // or a state the floor was positioned on since.
    if (!restoresNothing && !BackStateRecord.isEmpty()) d.StateRecord = BackStateRecord;
    const bool cleared = d.MList.ListCount() <= 2;
    ModIns(-1);
    // Cleared since, the floor stands at the routine's start: the routine brought back is closed
    // and the floor placed on its end, where its last step's record now stands.
    if (!restoresNothing && cleared && d.MList.ListCount() > 2 && (line < 0 || line >= d.MList.ListCount())) {
        ModFinish();
        if (routines::RoutineIsClosed(RoutineListLines())) PlaceFromRecord(static_cast<int16_t>(d.MList.ListCount() - 3));
    }
    // The beat counter counts the steps of the routine brought back.
    if (!restoresNothing) {
        int beats = 0;
        for (int i = 2; i < d.MList.ListCount(); ++i) beats += d.MList.ItemData(i);
        d.BeatLab.setCaption(QString::number(beats));
    }
    // The line the next call follows is no longer the one the actives were last written on: the
    // next line names its actives.
    d.RememberedActives.clear();
    if (line >= 0 && line < d.MList.ListCount()) d.MList.setListIndex(line);
    d.MList.setBackColor(0xFFFFFF);
}

// ---- Closing -----------------------------------------------------------------------------------------------

void RoutinePanel::ModFinish() {
    routines::RoutineLines lines = RoutineListLines();
    const int selected = d.MList.ListIndex();
    if (!routines::CloseRoutine(lines, d.StateRecord, RoutineLookupNow())) return;
    // Closing lines built from reads another program's lock refused would name nothing ("TO"):
    // the routine stays open as it was.
    if (ReadBlocked()) return;
    SetRoutineList(lines);
    if (selected >= 0 && selected < d.MList.ListCount()) {
        const int16_t keep = SuppressEvents;
        SuppressEvents = -1;
        d.MList.setListIndex(selected);
        SuppressEvents = keep;
    }
}

}  // namespace routines
