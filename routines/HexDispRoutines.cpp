// The rectangle's own parts of its routine list - the record of its state, the backup
// before the list is cleared, closing and loading a rectangle routine, positioning the floor on
// one of its records, playing one of its lines, copying the list and the routine commands of its
// router. The list handling they plug into is the square's (routines/DisplayRoutine*.cpp), the
// rules on values are routines/HexRoutine.
#include "routines/HexRoutinePanel.h"
#include "engine/FixedText.h"

#include "engine/HexDisp.h"

#include "engine/EngineMath.h"
#include "engine/FloorPacing.h"
#include "engine/SquareState.h"
#include "modes/ManualFormat.h"
#include "modes/centre8/CentreMap.h"
#include "platform/db/TableCursor.h"
#include "platform/ports/Ports.h"
#include "shell/database/BusyRead.h"
#include "routines/HexRoutine.h"
#include "routines/PrintFrame.h"
#include "routines/RoutineLibrary.h"
#include "routines/RoutineFormat.h"
#include "routines/PreviewRows.h"
#include "shell/Globals.h"
#include "shell/database/Tables.h"
#include "platform/ui/MessageBox.h"

#include <cstdlib>

namespace {
QChar At(const QString& text, int pos) { return pos >= 1 && pos <= text.size() ? text[pos - 1] : QChar(u' '); }
using engine::fixed::Num;
QString RecordAt(const platform::ui::ListBox& list, int line) {
    return line >= 0 && line < list.ListCount() ? routines::RoutineLineRecord(list.List(line)) : QString();
}
void Tell(const QString& text, const QString& code) {
    MessageText = text;
    MessageCode = code;
    messageBoxOn();
}
// Positions a cursor through one of Logo's operations; true when the row is there. The cancel
// register is left as it was.
template <class F>
bool Found(F&& open) {
    const int16_t keep = CancelFlag;
    CancelFlag = 0;
    open();
    const bool ok = CancelFlag == 0;
    CancelFlag = keep;
    return ok;
}
}  // namespace

namespace routines {

// ---- Set-up ------------------------------------------------------------------------------------------

HexRoutinePanel::HexRoutinePanel(HexDisp& floor) : RoutinePanel(floor), MTab(floor.MFrame), h(floor) {}

void HexRoutinePanel::SetUpHexRoutines() {
    SetUpRoutines();
    h.MTimer.setInterval(200);
    UndoMod.setVisible(false);   // the rectangle restores its backup with "R"
    // The rectangle inserts, removes and crops nothing: "R" stands where "+" stands on the square.
    for (int i : {16, 17, 34}) h.CmdLab(i).setVisible(false);
    Label& r = h.CmdLab(18);
    r.setCaption(QStringLiteral("R"));
    r.setAlignment(2);
    r.setBorderStyle(1);
    r.setBackColor(h.Available);
    r.setFontSize(7);
    r.setToolTipText(QStringLiteral("RESTORE THE ROUTINE"));
    r.Move(45 + 1410, 2700 + 5530, 240, 210);
    r.setVisible(true);
    MTab.setCaption(QStringLiteral(">"));
    MTab.setAlignment(2);
    MTab.setBorderStyle(1);
    MTab.setBackColor(0xE0FFFF);
    MTab.setFontSize(7);
    MTab.setToolTipText(QStringLiteral("WIDEN THE LIST WHILE PRESSED"));
    MTab.Move(2010, 0, 210, 195);
    MTab.onMouseDown = [this](int, int, double, double) { onMTabMouseDown(); };
    MTab.onMouseUp = [this](int, int, double, double) { onMTabMouseUp(); };
    // The routine frame's hidden work lists and the square's stop label of its routine player.
    BackList.setVisible(false);
    PList.setVisible(false);
    StopBut.setVisible(false);
    SetUpLibrary();   // the square's library controls hidden; the list's dump and release handlers
    SaveFlag(0);
}

void HexRoutinePanel::ShowRoutineList() {
    if (!SList.Visible()) return;
    SList.setVisible(false);
    h.MList.setVisible(true);
}

// ---- The start routines ------------------------------------------------------------------------------

void HexRoutinePanel::ListStartRoutines() {
    if (SList.Visible()) {   // the tab again: the routine list back
        SList.setVisible(false);
        h.MList.setVisible(true);
        return;
    }
    // The start routines are read before they take the routine list's place: the database is held
    // first, so that another program's lock leaves the routine shown (never "no start routines
    // stored" for routines that could not be read; the action says so once).
    if (!HoldForAction(QStringLiteral("HexModules"))) return;
    SList.Clear();
    platform::TableCursor c{QStringLiteral("SELECT * FROM HexModules ORDER BY Name;")};
    c.setConnection(tables().connection());
    if (c.Refresh())
        for (bool more = !c.isEOF(); more; more = c.MoveNext() && !c.isEOF()) {
            if (routines::StartFormOfCode(c.text("Code"), true) != StartFormID) continue;
            SList.AddItem(c.text("Name"));
            SList.setItemData(SList.NewIndex(), c.field("ModID").toInt());
        }
    if (SList.ListCount() == 0) {
        SList.AddItem(QStringLiteral("   no start routines stored"));
        SList.setItemData(SList.NewIndex(), 0);
    }
    h.MList.setVisible(false);
    SList.setVisible(true);
    SList.ZOrder(0);
}

void HexRoutinePanel::onSListClick() {
    if (h.floor.FloorState > 0 || SuppressEvents || LabelEditOn || h.floor.ReplayFlag == -1) return;
    const int i = SList.ListIndex();
    const int16_t ModID = static_cast<int16_t>(i >= 0 ? SList.ItemData(i) : 0);
    if (ModID == 0) return;
    CheckMod();
    if (CancelFlag) return;
    h.MFrame.setWidth(2280 * ScaleFactor);
    const bool home = h.floor.CurrentFormID == StartFormID && h.panel.boysRotation == 1 && h.panel.girlsRotation == 1 &&
                      h.panel.boysSequence == 1 && h.panel.girlsSequence == 1 && h.floor.FloorFlip == 0 && h.panel.arrangement == 1;
    if (!home) {   // the start routines begin in the static rectangle: the floor is reset first
        n().command(7);
        h.MList.setVisible(false);
        SList.setVisible(true);
        const int16_t keep = SuppressEvents;
        SuppressEvents = -1;
        SList.setListIndex(-1);   // the same line can be picked again
        SuppressEvents = keep;
        return;
    }
    LoadMod(ModID, 0, 0);
    if (CancelFlag) return;
    SList.setVisible(false);
    h.MList.setVisible(true);
    n().command(4);
}

void HexRoutinePanel::onMTabMouseDown() {
    h.MList.setWidth(2700 * ScaleFactor);
    h.MList.setLeft(-500 * ScaleFactor);
}

void HexRoutinePanel::onMTabMouseUp() {
    h.MList.setWidth(2100 * ScaleFactor);
    h.MList.setLeft(90 * ScaleFactor);
}

routines::HexRoutineLookup HexRoutinePanel::HexRoutineLookupNow() {
    routines::HexRoutineLookup lookup;
    Tables& logo = tables();
    lookup.formation = [&logo](int formID) -> std::optional<routines::FormationInfo> {
        if (formID <= 0 || !Found([&] { logo.HexFormOpen(static_cast<int16_t>(formID)); })) return std::nullopt;
        const platform::TableCursor& fm = logo.HexFmData;
        return routines::FormationInfo{fm.text("Name"), fm.text("Description"), fm.text("ArrCode"), QString(), QString(),
                                       fm.field("FGroup").toInt()};
    };
    lookup.squareFormation = [&logo](int formID) -> std::optional<routines::FormationInfo> {
        if (formID <= 0 || !Found([&] { logo.FormOpen(static_cast<int16_t>(formID)); })) return std::nullopt;
        const platform::TableCursor& fm = logo.FmData;
        return routines::FormationInfo{fm.text("Name"), fm.text("Description"), fm.text("ArrCode"), fm.text("Rev"),
                                       fm.text("CTName"), fm.field("FGroup").toInt()};
    };
    lookup.groupName = [&logo](int fgroup) -> std::optional<QString> {
        if (!Found([&] { logo.GroupOpen(static_cast<int16_t>(fgroup)); })) return std::nullopt;
        return logo.FmGData.text("Name");
    };
    lookup.groupActCaption = [&logo](int fgroup, int index) {
        if (index < 1 || index > 8 || !Found([&] { logo.GroupOpen(static_cast<int16_t>(fgroup)); })) return QString();
        return logo.FmGData.text(2 + index);
    };
    lookup.hexActCaption = [this](int i) { return h.HxActLab.exists(i) ? h.HxActLab(i).Caption() : QString(); };
    lookup.ctActCaption = [this](int i) { return h.CtActLab.exists(i) ? h.CtActLab(i).Caption() : n().centreLabelCaption(i); };
    lookup.arrangementCaption = [](int i) {
        return i >= 0 && i < engine::HexArrangementLabelCount ? QString::fromLatin1(engine::HexArrangementLabelAt(i).caption)
                                                               : QString();
    };
    lookup.squareArrangementCaption = [](const routines::FormationInfo& fm, int i) {
        return i >= 1 && i <= 6 ? engine::ArrRevPanel(fm.arrCode, fm.rev).caption[i] : QString();
    };
    lookup.turnName = [this](int n) { return h.ALab.exists(n) ? h.ALab(n).Tag() : QString(); };
    lookup.callName = [&logo](int callID) -> std::optional<QString> {
        if (callID <= 0 || !Found([&] { logo.CallOpen(static_cast<int16_t>(callID)); })) return std::nullopt;
        return logo.ClData.text("Name");
    };
    lookup.beats = [this, &logo](int callID, int formID, bool square, int activeCode) {
        if (callID <= 0 || !Found([&] { logo.CallOpen(static_cast<int16_t>(callID)); })) return 0;
        const QString text = square ? logo.ClData.text("Beats") : h.BeatsOf(logo.ClData);
        if (text.trimmed().isEmpty()) return 0;
        if (text.size() <= 2) return text.trimmed().toInt();
        return engine::ChkBeats(text, formID, activeCode, [&logo, square](int id) -> std::optional<int> {
            const int16_t f = static_cast<int16_t>(id);
            if (!Found([&] { square ? logo.FormOpen(f) : logo.HexFormOpen(f); })) return std::nullopt;
            return (square ? logo.FmData : logo.HexFmData).field("FGroup").toInt();
        });
    };
    return lookup;
}

// ---- Recording ----------------------------------------------------------------------------------------

// HexDisp::SetMod: the record of the rectangle's state plus the move id: a HexPlainRecord, or a
// HexCentreRecord while the centre eight stand in a square formation of their own.
void HexRoutinePanel::SetMod(int32_t MoveID, int16_t) {
    // In manual mode the step itself is a HexManualRecord of the places now; a formation id keeps
    // the state record the floor has.
    if (n().manualOpen() && MoveID >= 0 && MoveID <= 999) {
        if (MoveID == 0) {
            const engine::HexDancers d = h.HexFloorDancers();
            MessageText = modes::HexManualRecordOf(modes::ManualDancers(d.begin(), d.end()), h.CallName, h.CallBeats);
        } else {
            MessageText = h.StateRecord;
        }
        return;
    }
    const int16_t mode = h.floor.HexCallingMode;
    if (n().rectSplitRecording()) {   // a step on a split part after its first call: the split state
        const int32_t callID = MoveID >= 1000 ? MoveID / 1000 : 0;
        MessageText = QString::number(callID % 1000).rightJustified(3, u'0') + n().rectSplitRecordText();
        return;
    }
    // The centre eight's labels are recorded in their mode and for a split part chosen.
    const bool centreOn = mode >= 2 && mode <= 5;
    const RoutineNeighbours::CentreState centre = n().centreState();
    engine::HexStateInput in;
    in.moveID = MoveID;
    in.centre = mode == 3;
    in.formID = h.floor.CurrentFormID;
    in.centreFormID = centre.formID;
    in.callingMode = mode;
    in.activeCode = mode == 2 || mode == 3 ? centre.activeCode : h.floor.ActiveCode;
    in.dancerOrder = h.DancerOrder;
    for (int k = 0; k < 4; ++k) in.ctMap[k] = h.floor.CTMap[k + 1];
    in.flip = h.floor.FloorFlip;
    in.arrangement = h.panel.arrangement;
    in.centreRotation = centre.rotation;
    in.centreArrangement = centre.arrangement;
    in.arky = h.hexActives.arky;
    in.activeFlags.clear();
    for (int b = 0; b <= 15; ++b) {
        const bool hx = h.hexActives.selected(b);
        const bool ct = centreOn && n().centreLabelSelected(b);
        in.activeFlags += hx && ct ? u'3' : hx ? u'1' : ct ? u'2' : u'0';
    }
    in.centreCaption = h.CtActLab.exists(17) ? h.CtActLab(17).Caption() : QString();
    in.matchedFormID = mode == 3 ? 0 : h.floor.CurrentFormID;
    in.shadowFormID = centre.shadowFormID;
    // In the mode the centre part records its own dancers (square slots, then the outer pairs)
    // and a remembered variant of the rectangle formation.
    if (mode == 2 || mode == 3) n().fillCentreState(in);
    MessageText = engine::HexStateRecord(in);
}

// ---- The replace question ----------------------------------------------------------------------------

// The rectangle asks while its unsaved mark shows, and keeps the list it clears as its backup
// ("R" brings it back).
void HexRoutinePanel::CheckMod() {
    CancelFlag = 0;
    // The unsaved mark is read from its tag: the mark's own visibility follows its panel's.
    if (h.MList.ListCount() > 2 && h.SaveCheck.Value() == 1 && h.SShape.Tag() == QStringLiteral("X")) {
        MessageText = QStringLiteral("Quit current routine without saving?");
        MessageCode = QStringLiteral("3202123");
        MessageResult = 0;
        messageBoxOn();
        if (MessageResult == 7) {
            CancelFlag = -1;
            return;
        }
    }
    if (h.MList.ListCount() > 2) {   // a list with a step: the backup keeps it
        ModIns(0);
        h.CmdLab(18).setTag(h.MList.ListIndex() >= 0 ? QString::number(h.MList.ListIndex()) : QStringLiteral("2"));
    }
    const int16_t keep = SuppressEvents;
    SuppressEvents = -1;
    h.MList.Clear();
    SuppressEvents = keep;
    h.MList.setTag(QString());
    h.ModNameLab.setCaption(QString());
    h.BeatLab.setCaption(QString());
    h.StateRecord.clear();
    SaveFlag(0);
    h.MList.setEnabled(true);
    h.MList.setBackColor(0xFFFFFF);
    h.floor.ReplayFlag = 0;
}

// ---- Closing -------------------------------------------------------------------------------------------

void HexRoutinePanel::ModFinish() {
    routines::RoutineLines lines = RoutineListLines();
    const int selected = h.MList.ListIndex();
    bool missing = false;
    if (!routines::CloseHexRoutine(lines, h.StateRecord, HexRoutineLookupNow(), &missing)) {
        if (missing) h.VBeep(2);
        return;
    }
    SetRoutineList(lines);
    if (selected >= 0 && selected < h.MList.ListCount()) {
        const int16_t keep = SuppressEvents;
        SuppressEvents = -1;
        h.MList.setListIndex(selected);
        SuppressEvents = keep;
    }
}

// ---- Loading -------------------------------------------------------------------------------------------

// Modes 0 (a HexModules row; ModID -1: a stored floor state in MessageText), 2 (the code in
// MessageText, from the collection player) load into MList; modes 1 and 4 fill the routines
// editor's preview. The code is read and checked before the floor's routine is given up.
void HexRoutinePanel::LoadMod(int16_t ModID, int16_t mode, int16_t) {
    const bool preview = mode == 1 || mode == 4;
    if (mode != 2 && mode != 4 && ModID == 0) return;
    if (!preview && ModID != -1) RoutinePlaying = false;
    QString code, name, tag;
    if (mode == 2 || mode == 4 || (mode == 0 && ModID == -1)) {
        code = MessageText;
        if (mode == 2) {
            tag = QStringLiteral("C");
            name = QStringLiteral("CHOREO ROUTINE");
        }
    } else {
        auto& md = tables().MdData;
        md.setRecordSource(QStringLiteral("HexModules"));
        md.Refresh();
        md.FindFirst(QStringLiteral("ModID = %1").arg(ModID));
        if (md.NoMatch()) {
            Tell(QStringLiteral("Could not load Routine!"), QStringLiteral("3171011"));
            CancelFlag = -1;
            return;
        }
        code = md.text("Code");
        name = md.text("Name");
        tag = (ModID > 0 || MaintenanceMode) ? QString::number(ModID) : QString();
    }
    const routines::HexRoutineLookup lookup = HexRoutineLookupNow();
    routines::LoadedRoutine loaded = routines::BuildHexRoutineLines(code, lookup);
    if (!loaded.ok) {
        Tell(loaded.message, loaded.messageCode);
        CancelFlag = -1;
        return;
    }

    if (preview) {
        PrintFrame& editor = n().editor();
        editor.PList.Clear();
        editor.PList.setTag(QString());
        for (int k = 1; k <= 3; ++k) editor.CmdLab(k).setBackColor(routines::JoinGrey);
        PreviewLines = loaded.lines;
        for (size_t i = 0; i < loaded.lines.size(); ++i) {
            editor.PList.AddItem(loaded.lines[i].line);
            const int callID = i >= 2 ? routines::StepCallID(routines::RecordOfLine(loaded.lines, int(i) - 1), true) : 0;
            editor.PList.setItemData(editor.PList.NewIndex(), callID > 0 && callID <= 997 ? callID : 0);
        }
        routines::ShowLineTexts(editor.PList);
        editor.CmdLab(1).setBackColor(routines::JoinGreen);   // a rectangle routine is never appended or inserted
        if (h.MList.ListCount() >= 3) ModFinish();
        return;
    }

    // The floor's routine is given up only now, after the question.
    CheckMod();
    if (CancelFlag) return;
    if (ModID == -1 && mode == 0) loaded.lines.resize(std::min<size_t>(loaded.lines.size(), 2));
    SetRoutineList(loaded.lines);
    h.MList.setTag(tag);
    h.ModNameLab.setCaption(name);
    h.StateRecord.clear();
    SaveFlag(0);
    h.RememberedActives.clear();
    if (ModID == -1 && mode == 0) {
        // A stored floor state: the floor placed on it, the routine starting there.
        h.BeatLab.setCaption(QString());
        InitMod(1);
        h.StateRecord = RecordAt(h.MList, 1);
        return;
    }
    h.BeatLab.setCaption(QString::number(loaded.beatTotal));
    // Line 2 is the start of the first step: the list click positions the floor there.
    if (h.MList.ListCount() >= 3) h.MList.setListIndex(2);
    h.CmdLab(18).setTag(QStringLiteral("2"));
    ModIns(0);
}

// HexDisp::CopyText: the routine's texts onto the clipboard, without a question.
void HexRoutinePanel::CopyText() {
    QStringList lines;
    for (int i = 0; i < h.MList.ListCount(); ++i) lines << h.MList.List(i);
    const QString text = routines::ClipboardText(lines, true, MaintenanceMode != 0);
    if (text.isEmpty()) return;
    platform::Ports::clipboard().clear();
    platform::Ports::clipboard().setText(text);
}

// A line whose record is none the rectangle writes (its rectangle, centre-eight, split and manual
// steps): the caller is told which line stops the routine.
void HexRoutinePanel::ModeLineNotAvailable(QChar, int line) {
    askMessage(QStringLiteral("Line %1 of the routine was not recorded on the rectangle and cannot be danced here.")
                   .arg(line),
               QStringLiteral("3061011"));
}

// ---- Positioning -----------------------------------------------------------------------------------------

// The routine list stays as it is: the line's state is shown as a replayed step. A record that
// cannot be placed (a damaged one, a missing formation) changes nothing and sets CancelFlag.
void HexRoutinePanel::InitMod(int16_t line) {
    const int L = std::abs(static_cast<int>(line));
    const QString R = RecordAt(h.MList, L);
    if (R.isEmpty()) return;
    const QChar kind = At(R, 4);
    if (kind == u'W') {   // the recorded places, in manual mode
        if (!n().manualPlace(R)) {
            CancelFlag = -1;
            h.VBeep(2);
            return;
        }
        n().manualStart();
        return;
    }
    if (n().manualOpen()) n().manualHide();
    if (kind == u'Z') {   // a step on a split part: the split restored
        const int16_t replay = h.floor.ReplayFlag;
        h.floor.ReplayFlag = -1;
        if (!n().rectSplitRestore(L)) {
            CancelFlag = -1;
            h.VBeep(2);
        } else if (h.SysTimer.running()) {
            h.CentreMarksDue = true;   // the part's marks over the floor once the positioning has drawn it
        }
        h.floor.ReplayFlag = replay;
        return;
    }
    if (kind != u'H' && kind != u'C') {   // lines of a mode not at hand
        CancelFlag = -1;
        ModeLineNotAvailable(kind, L + 1);
        return;
    }
    const int16_t replay = h.floor.ReplayFlag;
    h.floor.ReplayFlag = -1;
    if (!applyRoutineRecord(R)) CancelFlag = -1;
    else if (h.floor.HexCallingMode >= 2 && (h.CTFrame.Visible() || h.ZFrame.Visible())) {
        // The centre's or the split part's marks as recorded, over the floor once the positioning
        // has drawn it.
        if (h.SysTimer.running()) h.CentreMarksDue = true;
        else if (h.CTFrame.Visible()) n().markCentreActives();
        else n().rectSplitMark();
    }
    h.floor.ReplayFlag = replay;
}

// A split part chosen before its first call ("H" with the mode digit 4 or 5): the rectangle as
// recorded, the part chosen again with the recorded centre actives.
bool HexRoutinePanel::chooseRecordedPart(int part, const QString& flags) {
    if (!n().rectSplitCoded()) return false;
    const int16_t keep = h.floor.ReplayFlag;
    h.floor.ReplayFlag = 0;   // the part's frame and marks shown
    n().rectSplitChoose(static_cast<int16_t>(part));
    h.floor.ReplayFlag = keep;
    if (h.floor.HexCallingMode != part) return false;
    restoreCentreFlags(flags);
    n().rectSplitSync();
    n().rectSplitMark();
    return true;
}

void HexRoutinePanel::restoreCentreFlags(const QString& flags) {
    bool any = false;
    for (int i = 0; i <= 15; ++i) {
        const bool on = At(flags, i + 1) == u'2' || At(flags, i + 1) == u'3';
        if (n().centreLabelGreyed(i)) continue;
        n().selectCentreLabel(i, on);
        if (on && i >= 1) any = true;
    }
    if (!any) n().selectCentreLabel(0, true);
    n().showCentreLabels();
}

bool HexRoutinePanel::applyRoutineRecord(const QString& R) {
    if (!routines::CheckHexRecord(R).ok) return false;
    const engine::HexStep step = engine::ReadHexStep(R);
    if (!step.valid) return false;
    int mode = step.state.callingMode;
    const int splitPart = mode >= 4 ? mode : 0;
    if (mode >= 4) mode = 0;   // a split part chosen before its first call: the whole rectangle first
    if (h.CTFrame.Visible() || h.floor.HexCallingMode > 1) n().centrePrep(0);
    h.floor.HexCallingMode = 0;
    if (!h.placeRecordedState(R)) return false;
    if (splitPart) return chooseRecordedPart(splitPart, R.mid(33, 16));
    if (mode == 3 && step.state.centreFormID > 0) {   // the centre part has shown the line in the mode
        restoreCentreFlags(R.mid(33, 16));
        return true;
    }
    n().centreSet();   // the centre eight's mapping of the placed formation
    h.hexActives.arky = At(R, 32) == u'1';
    h.floor.ArkyLit = h.hexActives.arky;
    const QString flags = R.mid(33, 16);
    if (mode <= 1) {
        // The rectangle's actives as recorded.
        bool any = false;
        for (int b = 0; b <= 15; ++b) {
            if (h.hexActives.state[b] == engine::ActState::NotApplicable) continue;
            const bool on = At(flags, b + 1) == u'1' || At(flags, b + 1) == u'3';
            h.hexActives.state[b] = on ? engine::ActState::Selected : engine::ActState::Available;
            any = any || on;
        }
        if (!any) h.hexActives.state[0] = engine::ActState::Selected;
        h.GetActCode();
        n().markCalls(h.floor.CurrentFormID);
        n().checkActives();
        return true;
    }
    if (!n().centreEnter()) return false;
    if (mode == 3) {
        // The centre eight in the square formation of the record, the outer four where the
        // rectangle formation puts them.
        const int16_t ctForm = step.state.centreFormID;
        if (!Found([&] { tables().FormOpen(ctForm); })) return false;
        const engine::FormationRecord sq = engine::ReadFormation(tables().FmData);
        std::array<int16_t, 9> map{};
        for (int k = 1; k <= 4; ++k) {
            map[k] = step.state.ctMap[k - 1];
            if (map[k] < 1 || map[k] > 12) return false;
            map[k + 4] = static_cast<int16_t>(centre8::OppositeCell(map[k]));
        }
        const int rotation = step.state.centreRotation;
        for (int k = 1; k <= 8; ++k) {
            const engine::RecordDancer d = sq.dancer(k);
            const centre8::Placed p = centre8::CentrePlace(d.left, d.top, d.facing, rotation);
            const int c = map[k];
            h.floor.DancerX[c] = p.x;
            h.floor.DancerY[c] = p.y;
            h.floor.DancerCodes[c] = engine::MakeDancerCode(h.floor.DancerIDs[c], p.facing);
            for (int f : {0, 1}) FrameBuffer.at(f, c) = FrameCell{h.floor.DancerX[c], h.floor.DancerY[c], static_cast<int16_t>(p.facing)};
        }
        h.floor.CTMap = map;
        n().setCentreFormation(ctForm, static_cast<int16_t>(rotation), static_cast<int16_t>(step.state.centreArrangement));
        centre8::Mapping m;
        m.map = map;
        std::array<QString, 13> codes;
        for (int k = 1; k <= 12; ++k) codes[k] = h.floor.DancerCodes[k];
        centre8::SexesOf(m, codes, sq.ArrCode);
        n().setCentreSexes(m.sexes, static_cast<int16_t>(step.state.centreArrangement));
        h.floor.HexCallingMode = 3;
        n().showCentreMode();
        h.Repaint();
    }
    restoreCentreFlags(flags);
    return true;
}

// ---- Playback ----------------------------------------------------------------------------------------------

// HexDisp::RunMod: the call on line L's record danced from the floor as it stands - by the
// rectangle, or by the centre eight as a square.
void HexRoutinePanel::RunMod(int16_t line) {
    const int L = line;
    h.CallBeats = static_cast<int16_t>(L + 1 < h.MList.ListCount() ? h.MList.ItemData(L + 1) : 0);
    const QString R = RecordAt(h.MList, L);
    const QString next = RecordAt(h.MList, L + 1);
    const QChar kind = At(R, 4);
    if (R.isEmpty() || next.isEmpty()) {   // nothing to dance: an empty record, a closing line
        h.floor.ReplayFlag = 0;
        return;
    }
    // A manual step is due, or the formation recognised after one: as on the square.
    if (At(next, 4) == u'W' || kind == u'W') {
        RoutinePanel::RunMod(line);
        return;
    }
    if (kind != u'H' && kind != u'C' && kind != u'Z') {
        // A line of a mode not at hand: playing stops there and says why.
        h.floor.ReplayFlag = 0;
        RoutinePlaying = false;
        ShowPlaying();
        ModeLineNotAvailable(kind, L + 1);
        return;
    }
    if (!routines::CheckHexRecord(R).ok) {
        h.floor.ReplayFlag = 0;
        h.VBeep(2);
        return;
    }
    const int C = Num(R, 1, 3);
    if (C == 0) {
        h.floor.ReplayFlag = 0;
        return;
    }
    int mode = kind == u'Z' ? Num(R, 5, 1) : Num(R, 11, 1);
    if (mode >= 4) {
        // A call on a split part: the split state of the line (or the part chosen on the
        // recorded rectangle), then the call from the part's square formation.
        // Placing the recorded rectangle loads its formation, which would end the playing.
        const bool playing = RoutinePlaying;
        const bool placed = kind == u'Z' ? n().rectSplitRestore(L)
                                          : (n().rectSplitOn() && h.floor.HexCallingMode == mode) ||
                                                (applyRoutineRecord(R) && h.floor.HexCallingMode == mode);
        RoutinePlaying = playing;
        if (!placed) {
            h.floor.ReplayFlag = 0;
            h.VBeep(2);
            return;
        }
        PositionedFromList = 0;
        h.floor.FloorState = 0;
        CancelFlag = 0;
        if (C > 990 || (C >= 981 && C <= 987)) {
            n().centreTurn(static_cast<int16_t>(C > 990 ? C - 990 : C - 980));
            return;
        }
        if (!Found([&] { tables().MoveOpen(C * 1000 + n().centreState().formID); })) {   // deleted since recorded
            StopOnMissingMove(L + 1);
            return;
        }
        n().centreCall(C * 1000 + n().centreState().formID);
        return;
    }
    const QString flags = R.mid(33, 16);
    h.hexActives.arky = At(R, 32) == u'1';
    h.floor.ArkyLit = h.hexActives.arky;
    PositionedFromList = 0;
    h.floor.FloorState = 0;
    CancelFlag = 0;
    if (mode <= 1) {
        if (h.CTFrame.Visible() || h.floor.HexCallingMode > 1) {
            n().centrePrep(0);
            h.floor.HexCallingMode = 1;
        }
        for (int b = 0; b <= 15; ++b) {
            if (h.hexActives.state[b] == engine::ActState::NotApplicable) continue;
            const bool on = At(flags, b + 1) == u'1' || At(flags, b + 1) == u'3';
            h.hexActives.state[b] = on ? engine::ActState::Selected : engine::ActState::Available;
        }
        h.GetActCode();
        h.floor.ActiveCode = static_cast<int16_t>(Num(R, 12, 4));
        const int16_t FormID = static_cast<int16_t>(Num(R, 5, 3));
        if (C > 990 || (C >= 981 && C <= 987)) {
            if (C == 997 && PositionedFromList) {
                h.floor.ReplayFlag = 0;
                return;
            }
            h.GetTurn(static_cast<int16_t>(C > 990 ? C - 990 : C - 980), FormID);
            return;
        }
        const int32_t M = C * 1000 + FormID;
        h.OpenMove(M);
        if (CancelFlag) {
            StopOnMissingMove(L + 1);
            return;
        }
        const QString moveText = h.MoveCursor().text("Move");
        h.floor.CallSource = 0;
        h.floor.CallStartFormID = FormID;
        MessageResult = C;
        h.GetCall(moveText, M, C);
        return;
    }
    // The centre eight as a square: the mode taken up when the floor is not in it yet.
    if (!n().centreActive() && !n().centreEnter()) {
        h.floor.ReplayFlag = 0;
        h.VBeep(2);
        return;
    }
    restoreCentreFlags(flags);
    if (C > 990 || (C >= 981 && C <= 987)) {   // a generic turn of the centre eight
        n().centreTurn(static_cast<int16_t>(C > 990 ? C - 990 : C - 980));
        return;
    }
    if (!Found([&] { tables().MoveOpen(C * 1000 + n().centreState().formID); })) {   // deleted since recorded
        StopOnMissingMove(L + 1);
        return;
    }
    n().centreCall(C * 1000 + n().centreState().formID);
}

// ---- The router's routine commands ---------------------------------------------------------------------------

bool HexRoutinePanel::RoutineCommand(int16_t index) {
    switch (index) {
    case 4: case 5: case 16: case 17: case 18: case 21: case 23: case 32: case 34: break;
    default: return false;
    }
    if (LabelEditOn || h.floor.FloorState > 0) return index != 5;   // Clear always acts
    if (h.CmdLab.exists(index) && h.CmdLab(index).BackColor() == h.NotApplicable) return true;
    const int count = h.MList.ListCount();
    const int sel = h.MList.ListIndex();
    switch (index) {
    case 4:   // >>: from line 2 when nothing or a closing line is selected
        if (count >= 3 && (sel < 0 || sel > count - 3)) {
            h.MList.setEnabled(true);
            if (sel == 2) h.MList.setListIndex(-1);
            h.MList.setListIndex(2);
        }
        PlayRoutine();
        return true;
    case 5:   // Clear: the list kept as the backup "R" restores
        if (count >= 3) {
            ModIns(0);
            h.CmdLab(18).setTag(sel >= 0 ? QString::number(sel) : QStringLiteral("2"));
        }
        return false;   // the square's clearing follows
    case 18: {   // R: the backup back, and its line selected
        if (BackList.ListCount() == 0) return true;
        ModIns(-1);
        h.MList.setEnabled(true);
        const int line = h.CmdLab(18).Tag().toInt();
        if (line >= 0 && line < h.MList.ListCount()) {
            h.MList.setListIndex(-1);
            h.MList.setListIndex(line);
        }
        // Every step line counts: a routine still open when it was cleared has no closing lines.
        const int steps = routines::RoutineIsClosed(RoutineListLines()) ? h.MList.ListCount() - 2 : h.MList.ListCount();
        int beats = 0;
        for (int i = 2; i < steps; ++i) beats += h.MList.ItemData(i);
        h.BeatLab.setCaption(QString::number(beats));
        SaveFlag(1);
        return true;
    }
    case 21: CopyText(); return true;
    case 23:   // <: the step before the selected line danced backwards
        h.MList.setEnabled(true);
        RevMod();
        return true;
    default: return true;   // 16, 17, 32, 34: nothing on the rectangle
    }
}

}  // namespace routines
