// RoutinePanel::LoadMod: a stored square routine becomes the floor's routine list again.
#include "routines/RoutinePanel.h"

#include "engine/Display.h"

#include "routines/PrintFrame.h"
#include "routines/RoutineFormat.h"
#include "routines/RoutineLibrary.h"
#include "routines/RoutineList.h"
#include "routines/PreviewRows.h"
#include "platform/ui/MessageBox.h"
#include "shell/Globals.h"
#include "shell/database/Tables.h"
#include "shell/database/BusyRead.h"

namespace {
// The two-step start routine that "Swap" loads: calls 514 and 515 from formation 2, then the end.
const QString kSwapStartRoutine = QStringLiteral("M514.002200011110F0M515.002200011110F0M000.002200011110F0");

void Tell(const QString& text, const QString& code) { askMessage(text, code, MessageInput); }
// A read refused because another program holds the database (ReadBlocked): the action that
// watches its reads tells that once; a missing row or start formation would be the wrong reason.
// The code of a stored routine: ModID 32000 is the rebuilt code kept in the floor's hidden list,
// any other a Modules row. False (after the message) when the row is missing.
bool StoredCode(int16_t ModID, const QString& keptCode, QString& code, QString& name) {
    if (ModID == 32000) {
        code = keptCode;
        return true;
    }
    Tables& logo = tables();
    logo.ModOpen(ModID);
    if (CancelFlag) {
        if (!ReadBlocked()) Tell(QStringLiteral("Could not load Routine!"), QStringLiteral("3171011"));
        return false;
    }
    code = logo.MdData.text("Code");
    name = logo.MdData.text("Name");
    return true;
}
}  // namespace

namespace routines {

// Modes 0 (a Modules row) and 2 (the code in MessageText, from the collection player) load into
// MList; modes 1 (a Modules row) and 4 (the code in MessageText) fill the routines editor's
// preview list. The code is read and checked before the floor's own routine is given up: a
// missing row, a damaged code or a missing start formation is reported and the routine on the
// floor stays as it was.
void RoutinePanel::LoadMod(int16_t ModID, int16_t mode, int16_t swap) {
    AppendStep = 0;
    d.MList.setBackColor(0xFFFFFF);
    if (mode == 1 || mode == 4) {
        PreviewMod(ModID, mode, swap);
        return;
    }
    if (mode != 2 && ModID == 0) return;
    RoutinePlaying = false;

    QString code, name, tag;
    if (mode == 2) {
        code = MessageText;
        tag = QStringLiteral("C");
        name = QStringLiteral("CHOREO ROUTINE");
    } else {
        if (!StoredCode(ModID, PList.Tag(), code, name)) return;
        tag = (ModID > 0 || MaintenanceMode) ? QString::number(ModID) : QString();
    }
    if (swap != 0) code = kSwapStartRoutine;

    const routines::LoadedRoutine loaded = routines::BuildRoutineLines(code, RoutineLookupNow());
    if (!loaded.ok || ReadBlocked()) {
        if (!ReadBlocked()) Tell(loaded.message, loaded.messageCode);
        CancelFlag = -1;
        return;
    }
    CheckMod();
    if (CancelFlag) return;

    SetRoutineList(loaded.lines);
    d.MList.setTag(tag);
    d.ModNameLab.setCaption(name);
    d.BeatLab.setCaption(QString::number(loaded.beatTotal));
    d.StateRecord.clear();
    SaveFlag(0);
    // Line 2 is the start of the first step: the list click positions the floor there.
    if (d.MList.ListCount() >= 3) d.MList.setListIndex(2);
    UndoMod.setTag(QStringLiteral("2"));
    ModIns(0);
}

// The routines editor's preview: the lines go into PrintFrame's PList with the CallID of each
// step as item data, LOAD turns green, and APP and INS are coloured by how the previewed routine
// joins the floor's routine at its selected line.
void RoutinePanel::PreviewMod(int16_t ModID, int16_t mode, int16_t swap) {
    PrintFrame& editor = n().editor();
    QString code;
    if (mode == 4) {
        code = MessageText;
    } else {
        QString name;
        if (ModID == 0 || !StoredCode(ModID, PList.Tag(), code, name)) return;
    }
    if (swap != 0) code = kSwapStartRoutine;
    editor.PList.Clear();
    editor.PList.setTag(QString());
    for (int k = 1; k <= 3; ++k) editor.CmdLab(k).setBackColor(routines::JoinGrey);

    const routines::LoadedRoutine loaded = routines::BuildRoutineLines(code, RoutineLookupNow());
    if (!loaded.ok || ReadBlocked()) {
        if (!ReadBlocked()) Tell(loaded.message, loaded.messageCode);
        CancelFlag = -1;
        return;
    }
    PreviewLines = loaded.lines;
    for (size_t i = 0; i < loaded.lines.size(); ++i) {
        editor.PList.AddItem(loaded.lines[i].line);
        const int callID = i >= 2 && i + 2 < loaded.lines.size()
                               ? routines::PreviewCallID(routines::RecordOfLine(loaded.lines, int(i) - 1))
                               : 0;
        editor.PList.setItemData(editor.PList.NewIndex(), callID);
    }
    routines::ShowLineTexts(editor.PList);
    editor.CmdLab(1).setBackColor(routines::JoinGreen);

    // How the preview joins the floor's routine at its selected line. The routine is closed for
    // that where the floor stands; while a call dances its line has no end yet (closed now, the
    // routine would end where the call started), so APP and INS stay grey until the routine is
    // picked again.
    const int count = d.MList.ListCount();
    if (count < 3 || d.floor.FloorState > 0) return;
    ModFinish();
    const routines::JoinColours join = routines::JoinOffer(RoutineListLines(), d.MList.ListIndex(), loaded.lines);
    editor.CmdLab(2).setBackColor(join.app);
    editor.CmdLab(3).setBackColor(join.ins);
}

// APP and INS of the routines editor's preview and of the library's pick are worked out again, by
// the rule of the pick, whenever the floor's routine or its chosen line changes (a call recorded,
// a line chosen, the routine closed, loaded, rebuilt or cleared): a command is never left offered
// for a line that is no longer chosen, where it would close the routine and join nothing. The
// routine is not closed for it (recording goes on); an open routine, a call dancing or no line
// from 3 on chosen greys them, as a pick made then would.
void RoutinePanel::RefreshJoinOffer() {
    if (!neighbours_ || d.IsRectangle()) return;
    // Called at every change of the routine list: nothing to read while nothing is offered.
    PrintFrame* editor = n().editorIfMade();
    const bool editorPreview = editor && !PreviewLines.empty() && editor->CmdLab.exists(3);
    const bool libraryPick = d.CmdLab.exists(13) && !LibraryPick.empty();
    if (!editorPreview && !libraryPick) return;
    const routines::RoutineLines floorLines = RoutineListLines();
    const int sel = d.MList.ListIndex();
    const bool joinable = d.floor.FloorState <= 0 && routines::RoutineIsClosed(floorLines);
    auto offer = [&](const routines::RoutineLines& preview) {
        return joinable ? routines::JoinOffer(floorLines, sel, preview) : routines::JoinColours{};
    };
    // The editor's preview, while it shows this floor's (its lines are the ones previewed here).
    if (editorPreview) {
        bool shown = static_cast<int>(PreviewLines.size()) == editor->PList.ListCount();
        for (int i = 0; shown && i < editor->PList.ListCount(); ++i) shown = PreviewLines[i].line == editor->PList.List(i);
        if (shown && editor->CmdLab(1).BackColor() != routines::JoinGrey) {
            const routines::JoinColours join = offer(PreviewLines);
            editor->CmdLab(2).setBackColor(join.app);
            editor->CmdLab(3).setBackColor(join.ins);
        }
    }
    // The library's pick.
    if (!libraryPick) return;
    if (SwapCheck.Visible()) {
        // On the start formation the pick is offered as LOAD, or as APP with LOAD's colour when a
        // routine line other than its start is chosen; APP needs that line still chosen.
        if (!d.CmdLab(12).Tag().isEmpty())
            d.CmdLab(12).setBackColor(d.floor.FloorState <= 0 && sel >= 2 && d.MList.ListCount() > 2 && sel != 2
                                          ? LibraryLoadColour
                                          : routines::JoinGrey);
        return;
    }
    const routines::JoinColours join = offer(LibraryPick);
    if (!d.CmdLab(12).Tag().isEmpty()) d.CmdLab(12).setBackColor(join.app);
    if (!d.CmdLab(13).Tag().isEmpty()) d.CmdLab(13).setBackColor(join.ins);
}

}  // namespace routines
