// Display: recording the steps danced as routine lines, the question before an unsaved routine
// is dropped, the one-level backup and undo, and the closing lines of a routine.
#include "engine/Display.h"
#include "floor/FloorParts.h"

#include "engine/SquareState.h"
#include "modes/asym/ArrangementTable.h"
#include "modes/ManualFormat.h"
#include "routines/RoutineFormat.h"
#include "routines/RoutineList.h"
#include "routines/RoutineRecords.h"
#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/Logo.h"
#include "shell/Messenger.h"

// ---- The routine controls ---------------------------------------------------------------------------

void Display::SetUpRoutines() {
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
    MList.onClick = [this] { onMListClick(); };
    MTimer.setInterval(20);
    MTimer.onTimer = [this] { onMTimerTimer(); };
    AppTimer.setInterval(100);
    AppTimer.onTimer = [this] { onAppTimerTimer(); };
    SetUpLibrary();
}

routines::RoutineLines Display::RoutineListLines() const {
    routines::RoutineLines lines;
    for (int i = 0; i < MList.ListCount(); ++i) lines.push_back({MList.List(i), MList.ItemData(i)});
    return lines;
}

// The list refilled from a value; the selection is left empty without a click.
void Display::SetRoutineList(const routines::RoutineLines& lines) {
    const int16_t keep = SuppressEvents;
    SuppressEvents = -1;
    MList.Clear();
    for (const routines::ListLine& l : lines) {
        MList.AddItem(l.line);
        MList.setItemData(MList.NewIndex(), l.beats);
    }
    SuppressEvents = keep;
}

routines::RoutineLookup Display::RoutineLookupNow() {
    routines::RoutineLookup lookup;
    Logo& logo = forms().logo();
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
        return routines::CallInfo{logo.ClData.text("Name"), logo.ClData.text("Short"), BeatsOf(logo.ClData),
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
    lookup.actCaption = [this](int index) { return ActLab.exists(index) ? ActLab(index).Caption() : QString(); };
    lookup.regionCaption = [this](int index) { return XLab.exists(index) ? XLab(index).Caption() : QString(); };
    lookup.turnName = [this](int n) { return ALab.exists(n) ? ALab(n).Tag() : QString(); };
    lookup.beatsFor = [this](const QString& beatsText, int formID, int activeCode) {
        const int16_t keepCode = floor.ActiveCode;
        const int32_t keepResult = MessageResult;
        floor.ActiveCode = static_cast<int16_t>(activeCode);
        ChkBeats(beatsText, static_cast<int16_t>(formID));
        const int beats = static_cast<int>(MessageResult);
        floor.ActiveCode = keepCode;
        MessageResult = keepResult;
        return beats;
    };
    lookup.formGroupText = FormGroup.ListIndex() >= 0 ? FormGroup.List(FormGroup.ListIndex()) : QString();
    return lookup;
}

// ---- The replace question ---------------------------------------------------------------------------

void Display::CheckMod() {
    CancelFlag = 0;
    if (MList.ListCount() > 2 && SaveCheck.Value() != 0 && SShape.Tag() == QStringLiteral("X") && SessionRole != 2) {
        MessageText = QStringLiteral("Quit current routine without saving?");
        MessageCode = QStringLiteral("3202123");
        MessageResult = 0;
        forms().messenger().MsgOn();
        if (MessageResult == 7) {
            CancelFlag = -1;
            return;
        }
    }
    const int16_t keep = SuppressEvents;
    SuppressEvents = -1;
    MList.Clear();
    SuppressEvents = keep;
    MList.setTag(QString());
    ModNameLab.setCaption(QString());
    BeatLab.setCaption(QString());
    StateRecord.clear();
    SaveFlag(0);
    MList.setBackColor(0xFFFFFF);
    floor.ReplayFlag = 0;
    EndRoutineEdit();
}

// ---- Recording ------------------------------------------------------------------------------------------

void Display::SetMod(int32_t MoveID, int16_t kind) {
    // In manual mode the step itself is a ManualRecord of the places now; a formation id keeps the
    // state record the floor has.
    if (parts->manual.IsOpen() && MoveID >= 0 && MoveID <= 999) {
        if (MoveID == 0) {
            const engine::SquareDancers d = FloorDancers();
            MessageText = modes::ManualRecordOf(modes::ManualDancers(d.begin(), d.end()), CallName,
                                                actives.PairingFlag != 0, CallBeats);
        } else {
            MessageText = StateRecord;
        }
        return;
    }
    const engine::RotState rot = engine::GetRot(FloorDancers());
    routines::SquareStateInput in;
    in.moveID = MoveID;
    in.twoCoupleMode = TwoCoupleModeOn != 0;
    in.activeCode = floor.ActiveCode;
    in.asymActiveCode = floor.AsymActiveCode;
    in.headsSidesSwapped = actives.HeadsSidesSwapped;
    in.activesVariant = actives.ActivesVariant;
    in.boysRotation = BoysRotation;
    in.girlsRotation = GirlsRotation;
    in.boysSequence = BoysSequence;
    in.girlsSequence = GirlsSequence;
    in.boysOrder = rot.boysOrder;
    in.girlsOrder = rot.girlsOrder;
    in.flip = floor.FloorFlip;
    in.arrangement = Arrangement;
    in.pairingFlag = actives.PairingFlag;
    in.arky = IsSelected(ArkLab);
    in.listCall = kind == 1 && floor.CallSource == 1020 && MoveID >= 1000;
    MessageText = routines::SquareStateRecord(in, &kind);
}

bool Display::ConfirmsCut() {
    const int S = MList.ListIndex();
    const int count = MList.ListCount();
    if (S < 2 || S > count - 3 || floor.ReplayFlag == -1 || InsertLine > 0 || RoutinePlaying || SessionRole == 2)
        return true;
    if (!routines::RoutineIsClosed(RoutineListLines())) return true;
    const QString text = routines::RoutineLineText(MList.List(S)).trimmed();
    return askMessage(QStringLiteral("The next call replaces\r\n\r\n") + text +
                          QStringLiteral("\r\n\r\nand every call after it. Continue?"),
                      QStringLiteral("3202124")) != 7;   // No
}

// Display::WriteMod: the step just started becomes the list's new line; its record (the state it
// starts from and its call) goes onto the line before. With a closed list the step replaces the
// selected line and everything after it.
void Display::WriteMod(int32_t MvID) {
    // The calling mode belongs to the square: a split or combination there leaves the rectangle's
    // steps alone.
    const bool squareMode = !IsRectangle();
    if (squareMode && CallingMode >= 5) return;   // a combination call writes its own line
    if (floor.ReplayFlag == -1) return;   // a line being played or positioned is not recorded again
    const int selected = MList.ListIndex();
    if (selected == 0 || selected == 1) return;
    StepUndo before{RoutineListLines(), {}, selected, BeatLab.Caption(), SShape.Tag() == QStringLiteral("X"),
                    RememberedActives};
    // A split step always names its actives.
    QString last = (squareMode && CallingMode >= 1 && CallingMode <= 4) ? QString() : RememberedActives;
    QString text;
    const bool manualStep = parts->manual.IsOpen() && MvID < 1000;
    if (floor.CallSource == 1020) {
        // A call of the Asymmetric Calling list names its group of actives.
        last.clear();
        int group = -1;
        for (int g = 0; g <= 8 && group < 0; ++g)
            if (IsSelected(XLab(g))) group = g;
        text = (group >= 0 ? XLab(group).Caption() : QStringLiteral("ALL")) + u' ' + CallName;
    } else if (manualStep) {
        // A manual step is written "MN " + its name; the formation it ended in "  to " + its name.
        text = CallName.startsWith(QLatin1String("XXX")) ? QStringLiteral("  to ") + CallName.mid(3)
                                                         : QStringLiteral("MN ") + CallName;
    } else {
        text = routines::RecordedStepText(actives.ActivesText, last, CallName);
    }
    const int16_t asymArrangement = (floor.CallSource == 1020 || floor.AsymArrangementFlag) ? 1 : 0;
    const bool splitStep = squareMode && CallingMode >= 1 && CallingMode <= 4;
    if (splitStep) {
        // A step on a split square: the split state it starts from is in MessageText already.
        text = parts->split.LineText(text);
        const int32_t callID = MvID >= 1000 ? MvID / 1000 : MvID;
        MessageText = QString::number(callID % 1000).rightJustified(3, u'0') + MessageText;
    } else {
        SetMod(MvID, asymArrangement);
    }
    const QString record = MessageText;
    if (AppendStep == 0 && InsertLine == 0) {
        UndoMod.setTag(QString::number(selected));
        ModIns(0);
    }
    routines::RoutineLines lines = RoutineListLines();
    const int most = IsRectangle() ? routines::MaxHexRoutineLines : routines::MaxRoutineLines;
    const routines::Placement placed =
        routines::PlaceStep(lines, selected, text, record, CallBeats, TwoCoupleModeOn != 0, most);
    if (placed == routines::Placement::Full) {
        MessageText = QStringLiteral("The routine is full (%1 lines): this call is not recorded.\r\n\r\n"
                                     "Save the routine, then start a new one to record further calls.")
                          .arg(most);
        MessageCode = QStringLiteral("3081011");
        forms().messenger().MsgOn();
        return;
    }
    if (placed != routines::Placement::Recorded) {
        SetRoutineList(lines);
        return;
    }
    RememberedActives = last;
    SetRoutineList(lines);
    int beats = 0;
    for (int i = 2; i < MList.ListCount(); ++i) beats += MList.ItemData(i);
    BeatLab.setCaption(QString::number(beats));
    if (MList.ListCount() > 0) MList.setTopIndex(MList.ListCount() - 1);
    SaveFlag(1);
    before.after = RoutineListLines();
    StepRecorded = std::move(before);
}

// The step that was recorded as it started is taken out again when it did not end where its move
// says (the floor went back to its places): the routine list is the one before the step, unless
// the list has changed since the step was written.
void Display::DropRecordedStep() {
    if (!StepRecorded) return;
    const StepUndo undo = std::move(*StepRecorded);
    StepRecorded.reset();
    if (RoutineListLines() != undo.after) return;
    SetRoutineList(undo.lines);
    const int16_t keep = SuppressEvents;
    SuppressEvents = -1;
    MList.setListIndex(undo.selected < MList.ListCount() ? undo.selected : -1);
    SuppressEvents = keep;
    BeatLab.setCaption(undo.beats);
    SaveFlag(undo.unsaved ? 1 : 0);
    RememberedActives = undo.remembered;
}

void Display::SaveFlag(int16_t mode) {
    SShape.setVisible(mode == 1);
    SShape.setTag(mode == 1 ? QStringLiteral("X") : QString());
    DisplayUnsaved = mode == 1 ? -1 : 0;
}

// ---- Backup and undo ------------------------------------------------------------------------------------

// The backup keeps each line's beats with it, so that an undone list counts its beats as before.
void Display::ModIns(int16_t mode) {
    if (mode == 0) {
        BackList.Clear();
        for (int i = 0; i < MList.ListCount(); ++i) {
            BackList.AddItem(MList.List(i));
            BackList.setItemData(BackList.NewIndex(), MList.ItemData(i));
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

void Display::onUndoModClick() {
    if (SessionRole > 0) return;
    if (BackList.ListCount() == 0) return;
    const int line = UndoMod.Tag().toInt();
    // No line was selected when the undone call was recorded: it is the routine's last step, and
    // the record before it holds the state it started from. The floor goes back there, so the
    // dancers stand where the restored routine ends and the next call starts from there.
    const int startOfLast = MList.ListCount() - 2;
    if ((line < 0 || line >= BackList.ListCount()) && startOfLast >= 1 &&
        !routines::RoutineLineRecord(MList.List(startOfLast)).trimmed().isEmpty()) {
        InitMod(static_cast<int16_t>(startOfLast));
    }
    ModIns(-1);
    // The line the next call follows is no longer the one the actives were last written on: the
    // next line names its actives.
    RememberedActives.clear();
    if (line >= 0 && line < MList.ListCount()) MList.setListIndex(line);
    MList.setBackColor(0xFFFFFF);
}

// ---- Closing -----------------------------------------------------------------------------------------------

void Display::ModFinish() {
    routines::RoutineLines lines = RoutineListLines();
    const int selected = MList.ListIndex();
    if (!routines::CloseRoutine(lines, StateRecord, RoutineLookupNow())) return;
    SetRoutineList(lines);
    if (selected >= 0 && selected < MList.ListCount()) {
        const int16_t keep = SuppressEvents;
        SuppressEvents = -1;
        MList.setListIndex(selected);
        SuppressEvents = keep;
    }
}
