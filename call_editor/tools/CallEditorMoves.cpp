// The EDIT and SETTINGS parts of the call editors: the act list over the move table, loading a
// record into it and saving it back, removing moves, deleting, copying and pasting records, the
// settings labels, the preview of an act on the editor floor and its end check. The rules are the
// plain code of call_editor/core; this file gathers the controls' values and shows the results.
#include "call_editor/core/ActPreview.h"
#include "call_editor/core/CallRecords.h"
#include "call_editor/tools/CallEditor.h"
#include "call_editor/tools/EditorHost.h"
#include "engine/MoveCheck.h"
#include "platform/db/BusyWatch.h"
#include "platform/ui/MessageBox.h"
#include "shell/Globals.h"
#include "shell/database/BusyRead.h"
#include "shell/database/Tables.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

using calleditor::LabelState;

namespace {

platform::Connection& db() { return *tables().connection(); }
const QString CrLf = QStringLiteral("\r\n");

constexpr uint32_t Unavailable = 0xE8D8D8;

// Label states other than Selected and Unavailable, including any added to the enum later, get the
// Available colour through the default case.
uint32_t ColourOf(LabelState s) {
    switch (s) {
    case LabelState::Selected: return CallEditor::Selected;
    case LabelState::Unavailable: return Unavailable;
    default: return CallEditor::Available;
    }
}

// The boy/girl patterns of the arrangement labels (square 1..6, rectangle 1..8).
QString PatternOf(bool rectangle, int label, bool variantA) {
    // Character k - 1 of a pattern is the sex of dancer k, 1 or 2, as ResState reads it. Entry 0
    // repeats entry 1, so an unset label and one out of range both give the plain alternating
    // pattern. Label 3 of the square gives 12211221, so dancers 2, 3, 6 and 7 have sex 2.
    static const char* const square[] = {"12121212", "12121212", "21212121", "12211221", "21122112", "11221122", "22112211"};
    static const char* const rect[] = {"121212121212", "121212121212", "212121212121", "212112212112", "121221121221",
                                       "122112122112", "211212211212", "122121122121", "211221211221"};
    // The variant changes labels 7 and 8 of the rectangle and nothing else. ResState asks for it
    // when the formation's ArrCode ends in A.
    if (rectangle) {
        if (variantA && label == 7) return QStringLiteral("112221112221");
        if (variantA && label == 8) return QStringLiteral("221112221112");
        return QString::fromLatin1(rect[label >= 0 && label <= 8 ? label : 1]);
    }
    return QString::fromLatin1(square[label >= 0 && label <= 6 ? label : 1]);
}

// In the act list a line that starts with two spaces is a move, and the lines from row 2 on
// without them are act headers. Deleting, clicking and playing all tell the two apart by this
// text, so the line texts of the move table must keep the indent.
bool MoveLine(const QString& line) { return line.startsWith(QStringLiteral("  ")); }

}  // namespace

// The result and the input of an earlier box are cleared first, so that nothing reads them as the
// answer to this one. The answer itself is dropped, because these messages offer no choice.
void CallEditor::refuseMessage(const QString& text, const QString& code) {
    MessageResult = 0;
    MessageInput.clear();
    askMessage(text, code);
}

// Builds the name captions for a stored act code. The couple tags sit at 7 to 9 in the rectangle
// and at 5 and 6 in the square, and value() gives an empty string for an entry the list does not
// have.
calleditor::ActNames CallEditor::NamesOf(int64_t code, bool asym) const {
    QStringList pairs;
    if (rectangle()) pairs = {Settings.nameTag.value(7), Settings.nameTag.value(8), Settings.nameTag.value(9)};
    else pairs = {Settings.nameTag.value(5), Settings.nameTag.value(6)};
    return calleditor::LoadNames(code, asym, rectangle(), Captions, pairs);
}

// ---- The act list ----------------------------------------------------------------------------------------

void CallEditor::ActClear() {
    // The preview is stopped before the table is emptied, so that no timer tick goes on playing an
    // act whose moves are gone. ExCall locks the speed control while an act plays, so it is freed
    // here as well.
    PlayState = 0;
    CTimer.setEnabled(false);
    SpeedScroll.setEnabled(true);
    ActList.Clear();
    IDLab.setCaption(QString());
    MoveTable.clear();
}

// Rebuilds the list from the move table. Row 0 is the call and row 1 the start formation, and
// their item data are record IDs. From row 2 on the item data is a slot of the table, which is why
// the other methods turn away rows below 2 before they read a slot.
void CallEditor::UpdateActs(int16_t slot) {
    PlayState = 0;
    ActList.Clear();
    ActList.AddItem(CallNameLab.Caption());
    ActList.setItemData(0, EditList.Tag().toInt());
    ActList.AddItem(QStringLiteral("from ") + FormList.Text() + u' ' + FormGroup.Text());
    ActList.setItemData(1, FormList.Tag().toInt());
    int pick = -1;
    for (const calleditor::ActLine& l : MoveTable.lines()) {
        ActList.AddItem(l.text);
        ActList.setItemData(ActList.NewIndex(), l.slot);
        if (l.move && l.slot == slot) pick = ActList.NewIndex();
    }
    // When no move line has the wanted slot, as with slot 0, the square editor goes back to the
    // row last clicked, provided the rebuilt list still reaches that far. The rectangle editor
    // leaves the list without a pick.
    if (pick < 0 && !rectangle() && LastActIndex > 0 && LastActIndex < ActList.ListCount()) pick = LastActIndex;
    if (pick < 0) return;
    const int16_t was = SuppressEvents;
    // With events suppressed, picking a row does not make onActListClick load that act's settings.
    // The former value is put back instead of zero, so that a caller that already suppresses
    // events stays in that state.
    SuppressEvents = -1;
    // With 30 rows and a pick of 10, 20 rows remain, so the last row is selected first and the
    // pick after it. With fewer than 16 remaining, the pick is selected directly.
    if (!rectangle() && ActList.ListCount() - pick >= 16) ActList.setListIndex(ActList.ListCount() - 1);
    ActList.setListIndex(pick);
    SuppressEvents = was;
}

// Removes the selected line: one move if it is a move line, or every slot of the act if it is a
// header. Rows 0 and 1 cannot be removed, and any answer other than 6, Yes, leaves the table as it
// was.
void CallEditor::DelEntry() {
    const int i = ActList.ListIndex();
    if (i < 2) return;
    const int slot = ActList.ItemData(i);
    if (!calleditor::MoveTable::ValidSlot(slot)) return;
    MessageResult = 0;
    MessageInput.clear();
    if (askMessage(QStringLiteral("Remove ") + ActList.List(i) + QStringLiteral(" from list?"), QStringLiteral("5092123")) != 6) return;
    int head = 0;
    if (MoveLine(ActList.List(i))) {
        // The head has to be read before the removal, since it is looked up through the slot that
        // is about to go. It is used below to find the act's header again in the rebuilt list.
        head = MoveTable.head(slot);
        MoveTable.remove({slot});
    } else {
        MoveTable.remove(MoveTable.actSlots(slot));
    }
    CallEditorUnsaved = -1;
    UpdateActs(0);
    const int16_t was = SuppressEvents;
    SuppressEvents = -1;
    // Drops the row that UpdateActs may have picked from LastActIndex. After a whole act is
    // removed nothing stays selected; after a single move, the header of the same act is selected
    // if it is still there.
    ActList.setListIndex(-1);
    if (head != 0)
        for (int l = 2; l < ActList.ListCount(); ++l)
            if (!MoveLine(ActList.List(l)) && MoveTable.head(ActList.ItemData(l)) == head) {
                ActList.setListIndex(l);
                break;
            }
    SuppressEvents = was;
}

// ---- Loading and saving ---------------------------------------------------------------------------------

void CallEditor::LoadMoves() {
    const int i = EditList.ListIndex();
    if (i < 0) return;
    // The ID is taken before the save question, because SaveMoves clears the selection of this
    // list. It combines call and start formation, and a value in which either part is zero is no
    // record.
    const int32_t mvID = EditList.ItemData(i);
    const int callID = calleditor::SplitCallID(mvID);
    const int formID = calleditor::SplitFormID(mvID);
    if (mvID <= 0 || callID == 0 || formID == 0) return;
    if (MovesOpen == -1 && CallEditorUnsaved == -1) {
        // SaveQuest reports a refusal by setting CancelFlag to -1, so the flag is cleared first; a
        // -1 left from an earlier action would otherwise look like a refusal now.
        CancelFlag = 0;
        SaveQuest();
        if (CancelFlag == -1) return;
    }
    const auto call = calleditor::ReadCall(db(), callID);
    if (!call) return;
    CallNameLab.setCaption(call->name);
    // With this box ticked, the rectangle editor starts from the square call's moves instead of
    // its own record. LoadNMoves then does the rest of the loading, so this method ends here
    // whether or not it finds a record.
    if (rectangle() && NCheck.Value() == 1) {
        MessageResult = 0;
        MessageInput.clear();
        if (askMessage(QStringLiteral("Loading Normal Square data for ") + call->name, QStringLiteral("5351031")) != 1) return;
        LoadNMoves(mvID);
        return;
    }
    platform::Statement st(db(), QStringLiteral("SELECT Move FROM ") + QString::fromLatin1(traits.moves) + QStringLiteral(" WHERE MvID = ?;"));
    st.bind(1, mvID);
    QString text;
    // A missing record is an error in the square editor. In the rectangle editor it is an offer to
    // begin an empty call.
    if (st.step()) {
        text = st.columnText(0);
    } else if (!rectangle()) {
        refuseMessage(QStringLiteral("Could not find Call"), QStringLiteral("5351011"));
        return;
    } else {
        MessageResult = 0;
        MessageInput.clear();
        if (askMessage(call->name + QStringLiteral(" is empty. Continue?"), QStringLiteral("5351121")) != 6) return;
        // A record begins with its start formation as three digits, so an empty call is just that:
        // formation 7 becomes 007.
        text = QString::number(formID).rightJustified(3, u'0');
    }
    if (!rectangle()) CustCheck.setValue(1);
    // The tag holds the ID of the open record. SaveMoves writes to it and UpdateActs copies it
    // into row 0, so it must be set before openLoaded.
    EditList.setTag(QString::number(mvID));
    ActClear();
    // LoadMoveText fills MoveTable while the arguments are evaluated, after ActClear has emptied
    // it and before openLoaded looks at it. Clearing any later would throw away the moves just
    // read.
    openLoaded(mvID, calleditor::LoadMoveText(text, MoveTable, [this](int64_t code, bool asym) { return NamesOf(code, asym); }),
               call->gen == 2);
}

// Reads the square table by name, whatever table the editor itself works on. The same ID becomes
// the open record, and SaveMoves writes to the editor's own table, so the square record serves as
// source and is not changed by a save.
void CallEditor::LoadNMoves(int32_t mvID) {
    if (EditList.ListIndex() < 0) return;
    if (MovesOpen == -1 && CallEditorUnsaved == -1) {
        CancelFlag = 0;
        SaveQuest();
        if (CancelFlag == -1) return;
    }
    platform::Statement st(db(), QStringLiteral("SELECT Move FROM Moves WHERE MvID = ?;"));
    st.bind(1, mvID);
    if (!st.step()) return;
    const QString text = st.columnText(0);
    EditList.setTag(QString::number(mvID));
    ActClear();
    openLoaded(mvID, calleditor::LoadSquareMoveText(text, MoveTable, SwitchBox.Text(), [this](int64_t code, bool asym) { return NamesOf(code, asym); }),
               false);
}

// The common last step of both loaders and of pasting. It expects MoveTable to be filled and the
// tag of EditList to be set, and brings the controls, flags and floor in line with them. MovesOpen
// becomes -1 only here in the success path, which is how the paste code sees whether anything
// opened.
void CallEditor::openLoaded(int32_t mvID, const calleditor::LoadedMoves& r, bool asymCall) {
    const int formID = calleditor::SplitFormID(mvID);
    if (!r.ok) {
        // Nothing half-read stays open: the editor goes back to browsing and Save stays refused
        // until a record is read whole.
        refuseMessage(r.detail.isEmpty() ? r.message : r.message + QStringLiteral("\r\n\r\n") + r.detail, r.code);
        ClearEdit();
        LoadRefused = -1;
        return;
    }
    LoadRefused = 0;
    // The rectangle editor has no asymmetric calls. In the square editor the moves that were read
    // decide; with an empty table there is nothing to go by, so the call's own generation, passed
    // in as asymCall, decides.
    AsymCall = rectangle() ? 0 : (MoveTable.empty() ? (asymCall ? -1 : 0) : (r.asym ? -1 : 0));
    if (AsymCall == -1) asym.YOpen(1);
    else if (asym.YFrame.Visible()) asym.YOpen(0);
    for (const QString& note : r.notes) refuseMessage(note, QStringLiteral("5361011"));
    MovesOpen = -1;
    IDLab.setCaption(MaintenanceMode == -1 ? QString::number(mvID) : QString());
    // This tag is the start formation that saving, pasting and the preview go by. It is brought in
    // line before UpdateActs, which copies it into row 1, and before onActLabClick, which passes
    // it to the act rules.
    if (formID != FormList.Tag().toInt()) FormList.setTag(QString::number(formID));
    UpdateActs(0);
    ChArrLab(1);
    ChosenArrangement = NormalArrangement;
    ShowState(static_cast<int16_t>(formID));
    // The end formation of the previous call is dropped: first the picks, with events suppressed
    // so that onEndListClick does not react, then the tag and the shadows. CheckMoves then sees
    // that no end is shown and asks for one.
    const int16_t was = SuppressEvents;
    SuppressEvents = -1;
    EndGroup.setListIndex(-1);
    EndList.setListIndex(-1);
    SuppressEvents = was;
    EndList.setTag(QString());
    EndShadow.clear();
    Buttons(calleditor::EditorMode::EditMoves);
    // Selecting act label 0 runs GetActCode, so the current act code and the dancers' borders
    // belong to the new call and not to the one before it.
    onActLabClick(0);
    if (AsymCall == -1) asym.YOpen(1);
    // A record that had to be repaired while it was read differs from what is stored, so it counts
    // as unsaved from the start.
    CallEditorUnsaved = r.repaired ? -1 : 0;
    drawFloor();
    ActList.SetFocus();
}

// Saves the open record in three stages: questions, building the text, writing. A stage that stops
// the save sets CancelFlag to -1, which tells the caller that the moves are still unsaved. Nothing
// is written until every question has been answered.
void CallEditor::SaveMoves() {
    const int32_t mvID = EditList.Tag().toInt();
    const int callID = calleditor::SplitCallID(mvID);
    const int formID = FormList.Tag().toInt();
    if (mvID <= 0 || callID == 0 || formID == 0) return;
    // An empty table means further down that the record is to be deleted. A record that could not
    // be read also leaves the table empty, so it has to be turned away here or a save would erase
    // it.
    if (LoadRefused == -1 || MovesOpen != -1) {
        refuseMessage(QStringLiteral("The moves of this call could not be read, so nothing can be saved for it."), QStringLiteral("5301011"));
        CancelFlag = -1;
        return;
    }
    const QString name = CallNameLab.Caption();
    const QString place = FormList.Text() + u' ' + FormGroup.Text();
    MessageResult = 0;
    MessageInput.clear();
    if (!rectangle()) {
        const QString note = CustCheck.Value() == 1 ? QStringLiteral("Call will be marked as customized to be preserved in future Update.")
                                         : QStringLiteral("Changes will not be preserved in future Update.");
        if (askMessage(QStringLiteral("Save Changes to ") + name + u'?' + CrLf + CrLf + note, QStringLiteral("5273123")) != 6) {
            CancelFlag = -1;
            return;
        }
    } else if (MaintenanceMode != -1 && (callID < 601 || callID > 900)) {
        // Outside maintenance mode, the rectangle editor asks this for calls outside 601 to 900.
        // Call 600 gets the question, call 601 goes straight on.
        if (askMessage(QStringLiteral("This is a 'Program' call. Changes will not be kept in a future software upgrade.") + CrLf + CrLf +
                           QStringLiteral("Save Changes?"),
                       QStringLiteral("5273123")) != 6) {
            CancelFlag = -1;
            return;
        }
    }
    const int16_t was = SuppressEvents;
    SuppressEvents = -1;
    EditList.setListIndex(-1);
    SuppressEvents = was;
    QString code;
    if (!MoveTable.empty()) {
        MessageResult = 0;
        if (askMessage(QStringLiteral("Save recorded moves as ") + name + QStringLiteral(" from ") + place + u'?', QStringLiteral("5292123")) != 6) {
            CancelFlag = -1;
            return;
        }
        // Turns the table into the text to be stored, or names the first obstacle. An act that has
        // not been approved is reported by its slot, so that its header can be shown; other
        // reasons come as text. In both cases the database has not been touched yet.
        const calleditor::SavedMoves w = calleditor::WriteMoveTable(MoveTable, formID, AsymCall == -1);
        if (w.unapprovedSlot != 0) {
            refuseMessage(QStringLiteral("Call ") + MoveTable.slot(w.unapprovedSlot).header + QStringLiteral(" has not been approved.") + CrLf + CrLf +
                              QStringLiteral("Use 'Play' before saving!"),
                          QStringLiteral("5301011"));
            CancelFlag = -1;
            return;
        }
        if (!w.ok) {
            refuseMessage(QStringLiteral("The moves cannot be saved: ") + w.reason + u'.', QStringLiteral("5301011"));
            CancelFlag = -1;
            return;
        }
        code = w.text;
    } else {
        MessageResult = 0;
        if (askMessage(QStringLiteral("There are no recorded moves for ") + name + QStringLiteral(" from ") + place + u'.' + CrLf + CrLf +
                           QStringLiteral("Do you want to continue (Call will be empty)?"),
                       QStringLiteral("5282124")) != 6) {
            CancelFlag = -1;
            return;
        }
        // This text, for example 007 for formation 7, is used only if the call has no record yet.
        // An existing record with an empty table is deleted below, not overwritten with it.
        code = QString::number(formID).rightJustified(3, u'0');
    }
    const QString table = QString::fromLatin1(traits.moves);
    // The questions are answered: the database is held before anything is written, so that another
    // program's lock refuses the save whole (the action says once why, and that nothing changed).
    if (!platform::HoldForAction(db(), table)) {
        CancelFlag = -1;
        return;
    }
    // A write the database refused leaves the call unsaved and says why.
    const auto written = [this](platform::Statement& st) {
        if (st.exec()) return true;
        refuseMessage(QStringLiteral("The moves cannot be saved: ") + db().lastErrorReason() + u'.', QStringLiteral("5301011"));
        CancelFlag = -1;
        return false;
    };
    platform::Statement find(db(), QStringLiteral("SELECT MvID FROM ") + table + QStringLiteral(" WHERE MvID = ?;"));
    find.bind(1, mvID);
    const bool exists = find.step();
    // The mark belongs to the square table alone, as the rectangle statements have no such column.
    // In maintenance mode 0 is written even when the box is ticked.
    const bool custom = !rectangle() && CustCheck.Value() == 1 && MaintenanceMode != -1;
    // Three outcomes: an existing record with no moves left is deleted, an existing one with moves
    // is updated, and a missing one is inserted, with or without moves. Deleting and inserting
    // change which calls the formation has, so these two rebuild the call list; an update does not
    // need to.
    if (exists && MoveTable.empty()) {
        platform::Statement del(db(), QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE MvID = ?;"));
        del.bind(1, mvID);
        if (!written(del)) return;
        ListsChanged = -1;
        CallEditorUnsaved = 0;
        ListFCalls(static_cast<int16_t>(formID));
    } else if (exists) {
        // Roll is emptied in the same statement that replaces Move, so a stored Roll does not
        // outlive the moves it was stored with.
        platform::Statement up(db(), QStringLiteral("UPDATE ") + table +
                                         (rectangle() ? QStringLiteral(" SET Move = ?, Roll = '' WHERE MvID = ?;")
                                                      : QStringLiteral(" SET Move = ?, Roll = '', Customized = ? WHERE MvID = ?;")));
        up.bind(1, code);
        // The parameters are numbered by their order in the statement. Customized comes between
        // Move and the ID in the square statement, so the ID is parameter 3 there and parameter 2
        // in the rectangle's.
        if (rectangle()) {
            up.bind(2, mvID);
        } else {
            up.bind(2, custom ? 1 : 0);
            up.bind(3, mvID);
        }
        if (!written(up)) return;
        ListsChanged = -1;
    } else {
        CancelFlag = 0;
        platform::Statement add(db(), QStringLiteral("INSERT INTO ") + table +
                                          (rectangle() ? QStringLiteral(" (MvID, CallID, FormID, Move) VALUES (?, ?, ?, ?);")
                                                       : QStringLiteral(" (MvID, CallID, FormID, Move, Customized) VALUES (?, ?, ?, ?, ?);")));
        add.bind(1, mvID);
        add.bind(2, callID);
        add.bind(3, formID);
        add.bind(4, code);
        if (!rectangle()) add.bind(5, custom ? 1 : 0);
        if (!written(add)) return;
        ListsChanged = -1;
        CallEditorUnsaved = 0;
        ListFCalls(static_cast<int16_t>(formID));
    }
    CallEditorUnsaved = 0;
}

// ---- Records: delete, copy, paste -------------------------------------------------------------------------

void CallEditor::DeleteMoves() {
    const int i = EditList.ListIndex();
    if (i < 0) return;
    if (MovesOpen == -1 && CallEditorUnsaved == -1) {
        CancelFlag = 0;
        SaveQuest();
        if (CancelFlag == -1) return;
    }
    const int32_t mvID = EditList.ItemData(i);
    const int formID = calleditor::SplitFormID(mvID);
    if (mvID <= 0 || calleditor::SplitCallID(mvID) == 0 || formID == 0) return;
    MessageResult = 0;
    MessageInput.clear();
    if (askMessage(QStringLiteral("Delete ") + EditList.List(i) + CrLf + QStringLiteral("from the list?"), QStringLiteral("5352123")) != 6) return;
    const QString table = QString::fromLatin1(traits.moves);
    // The record must match both the ID and the formation taken from it; otherwise the user is
    // told and nothing is deleted.
    platform::Statement find(db(), QStringLiteral("SELECT MvID FROM ") + table + QStringLiteral(" WHERE MvID = ? AND FormID = ?;"));
    find.bind(1, mvID);
    find.bind(2, formID);
    if (!find.step()) {
        refuseMessage(QStringLiteral("Could not find Call!"), QStringLiteral("5311011"));
        return;
    }
    ListsChanged = -1;
    platform::Statement del(db(), QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE MvID = ?;"));
    del.bind(1, mvID);
    del.exec();
    ListFCalls(static_cast<int16_t>(formID));
}

// The editor's clipboard is two tags: CopyBut holds the text of the moves and PasteBut the ID they
// came from, and CShape shows that something is held. The text comes from the database, so changes
// not yet saved are not copied.
void CallEditor::onCopyButClick() {
    const int i = EditList.ListIndex();
    if (i < 0) {
        refuseMessage(QStringLiteral("Nothing to copy!"), QStringLiteral("5101011"));
        return;
    }
    const int32_t mvID = EditList.ItemData(i);
    if (mvID == 0) {
        refuseMessage(QStringLiteral("Nothing to copy!"), QStringLiteral("5111011"));
        return;
    }
    platform::Statement st(db(), QStringLiteral("SELECT Move FROM ") + QString::fromLatin1(traits.moves) + QStringLiteral(" WHERE MvID = ?;"));
    st.bind(1, mvID);
    if (!st.step()) return;
    const QString move = st.columnText(0);
    MessageResult = 0;
    MessageInput.clear();
    // The tags are set after the user agrees, so a copy that is called off leaves the earlier
    // contents of the clipboard ready to paste.
    if (askMessage(QStringLiteral("Going to copy call ") + EditList.List(i) + QStringLiteral(" to the clipboard."), QStringLiteral("5121031")) != 1)
        return;
    CopyBut.setTag(move);
    PasteBut.setTag(QString::number(mvID));
    CShape.setVisible(true);
}

// Pastes in one of two ways. Moves from the formation now chosen replace those of the open call.
// Moves from a different formation become a new record of the copied call, starting from the
// chosen formation.
void CallEditor::onPasteButClick() {
    CancelFlag = 0;
    SaveQuest();
    if (CancelFlag == -1) return;
    const QString clip = CopyBut.Tag();
    const int32_t clipID = PasteBut.Tag().toInt();
    if (clip.isEmpty() || clipID <= 0) return;
    const int formID = FormList.Tag().toInt();
    if (formID == 0) return;
    // The first three digits of the copied text are its start formation. With 012 at the front and
    // formation 12 chosen, the paste replaces the open call; with formation 15 chosen it creates a
    // record.
    const bool creating = clip.left(3).toInt() != formID;
    const int32_t openID = EditList.Tag().toInt();
    // Within one formation the target is the open call, so one has to be open.
    if (!creating && (CallNameLab.Caption().isEmpty() || openID == 0)) {
        refuseMessage(QStringLiteral("You must select a different call in order to copy within the same formation!"), QStringLiteral("5141011"));
        return;
    }
    const int srcCall = calleditor::SplitCallID(clipID);
    const auto call = calleditor::ReadCall(db(), srcCall);
    if (!call) return;
    QString question = QStringLiteral("Copy ") + call->name + QStringLiteral(" to") + CrLf + FormList.Text() + u' ' + FormGroup.Text() + QStringLiteral(" ?");
    if (!creating)
        question += CrLf + CrLf + QStringLiteral("The new call is '") + CallNameLab.Caption() + QStringLiteral("'. Existing moves will be lost!");
    MessageResult = 0;
    MessageInput.clear();
    if (askMessage(question, QStringLiteral("5152123")) != 6) return;
    const auto code = calleditor::PastedCode(clip, formID);
    if (!code) return;
    // The pasted moves open in the editor as the record they are meant for; the database is
    // written only when the user saves them, after playing every act again.
    int32_t target = openID;
    QString name = CallNameLab.Caption();
    bool asym = false;
    // Whether the result is asymmetric depends on the call that will own the moves: the open call
    // when replacing, the copied call when creating. Generation 2 is the asymmetric one.
    if (!creating) {
        const auto openCall = calleditor::ReadCall(db(), calleditor::SplitCallID(openID));
        if (!openCall) return;
        asym = openCall->gen == 2;
    } else {
        target = calleditor::MakeMvID(srcCall, formID);
        if (target == 0) return;
        platform::Statement f(db(), QStringLiteral("SELECT MvID FROM ") + QString::fromLatin1(traits.moves) + QStringLiteral(" WHERE MvID = ?;"));
        f.bind(1, target);
        if (f.step()) {
            // One record per call and start formation: the existing one is not doubled.
            refuseMessage(QString::number(target) + QStringLiteral(" already exists!"), QStringLiteral("0003011"));
            return;
        }
        name = call->name;
        asym = call->gen == 2;
    }
    // Marks the target in the list if it has a row. A record that is about to be created may have
    // none, and then nothing is selected. The events are suppressed so that the change of
    // selection has no effect beyond the display.
    const int16_t was = SuppressEvents;
    SuppressEvents = -1;
    EditList.setListIndex(-1);
    for (int r = 0; r < EditList.ListCount(); ++r)
        if (EditList.ItemData(r) == target) EditList.setListIndex(r);
    SuppressEvents = was;
    if (!rectangle()) CustCheck.setValue(1);
    CallNameLab.setCaption(name);
    EditList.setTag(QString::number(target));
    ActClear();
    openLoaded(target, calleditor::LoadMoveText(*code, MoveTable, [this](int64_t c, bool a) { return NamesOf(c, a); }), asym);
    if (MovesOpen != -1) return;   // the copied text could not be read: nothing opened
    // This must follow openLoaded, which sets the flag from whether the text was repaired. Set any
    // earlier, the mark would be lost and the pasted moves could be left without a question.
    CallEditorUnsaved = -1;
    MoveTable.unapproveAll();
}

// ---- Settings panel ---------------------------------------------------------------------------------------

void CallEditor::ShowSettings() {
    // Copies the states in Settings to the label colours, so code that changes a state calls this
    // afterwards. Captions start at 1, leaving label 0 with the text it has, and stop at the
    // shorter of the two lists.
    for (int i = 0; i < Settings.arr.size(); ++i) ArrLab(i).setBackColor(ColourOf(Settings.arr[i]));
    for (int i = 0; i < Settings.act.size(); ++i) ActLab(i).setBackColor(ColourOf(Settings.act[i]));
    for (int i = 0; i < Settings.name.size(); ++i) NameLab(i).setBackColor(ColourOf(Settings.name[i]));
    XCheck.setBackColor(ColourOf(Settings.x));
    for (int i = 1; i < Settings.arr.size() && i < Captions.arr.size(); ++i) ArrLab(i).setCaption(Captions.arr[i]);
    for (int i = 1; i < Settings.act.size() && i < Captions.act.size(); ++i) ActLab(i).setCaption(Captions.act[i]);
}

// Builds the act code from the selected labels and shows who moves by the borders of the dancers.
// All borders are cleared first, so if the selection gives no valid code none is left, while
// CurrentActCode and the code label keep their last valid values.
void CallEditor::GetActCode() {
    for (int k = 0; k <= traits.geo.dancers; ++k) Shell[k].border = false;
    Shell[0].visible = false;
    if (AsymCall == -1) {
        // For asymmetric calls the controls themselves hold the selection: the region is read from
        // a caption, the group from the label with the Selected colour, and the dancers from which
        // shapes are visible. Changing a colour or a visibility there therefore changes the act
        // code.
        calleditor::AsymSelection a;
        a.allArrangements = Settings.arrSel(0);
        a.regMask = asym.RegLab.Caption().toInt();
        for (int i = 0; i <= 8; ++i)
            if (asym.XLab(i).BackColor() == Selected) a.group = i;
        a.allDancers = asym.YShape(0).Visible();
        for (int j = 1; j <= 8; ++j) a.dancers[j] = asym.YShape(j).Visible();
        const calleditor::ActCodeBuild b = calleditor::AsymActCode(a);
        if (b.ok) {
            CurrentActCode = b.code;
            for (int k = 1; k <= 8; ++k) Shell[k].border = b.moves[k];
            CodeLab.setCaption(calleditor::FormatActCode(b.code, false));
        }
        ShowSettings();
        drawFloor();
        return;
    }
    const calleditor::ActCodeBuild b = calleditor::GetActCode(Settings);
    if (!b.ok) {
        CancelFlag = -1;
        ShowSettings();
        drawFloor();
        return;
    }
    CurrentActCode = b.code;
    for (int k = 1; k <= traits.geo.dancers; ++k) Shell[k].border = b.moves[k];
    if (b.coupled) {
        macros.CouplePair = b.pair;
        macros.GetCouples(Shell);
    }
    CodeLab.setCaption(calleditor::FormatActCode(b.code, rectangle()));
    ShowSettings();
    drawFloor();
}

void CallEditor::onArrLabClick(int16_t index) {
    if (index < 0 || index >= Settings.arr.size() || Settings.arr[index] == LabelState::Unavailable) return;
    ChArrLab(index);
    // Label 0 is no arrangement of its own, so the floor falls back to arrangement 1 in the
    // rectangle and to the normal one in the square. ShowState comes last so that the choice is
    // already in place.
    ChosenArrangement = index == 0 ? (rectangle() ? 1 : NormalArrangement) : index;
    ShowState(static_cast<int16_t>(FormList.Tag().toInt()));
}

void CallEditor::onActLabClick(int16_t index) {
    // The order matters: the act rules change the settings first, the names are then derived from
    // them, and the code is built from both. CancelFlag is cleared just before GetActCode, which
    // sets it to -1 if the selection gives no code.
    calleditor::ActClick(Settings, index, FormList.Tag().toInt());
    calleditor::SetNames(Settings);
    CancelFlag = 0;
    GetActCode();
}

void CallEditor::onNameLabClick(int16_t index) {
    // The code is rebuilt if the click was accepted as a change of names; otherwise the labels are
    // just drawn again.
    if (calleditor::NameClick(Settings, index)) GetActCode();
    else ShowSettings();
}

void CallEditor::onXCheckClick() {
    Settings.x = Settings.x == LabelState::Selected ? LabelState::Available : LabelState::Selected;
    ShowSettings();
}

// Works the other way round from GetActCode: it takes the stored act code apart and sets the
// labels that stand for it. With moveFlag -1, for a move line, it also marks the dancers who make
// that move; for a header the names stay unselected.
void CallEditor::ShowActives(int16_t slot, int16_t moveFlag) {
    const calleditor::MoveSlot& m = MoveTable.slot(slot);
    if (m.actCode == 0) return;
    const QString digits = calleditor::FormatActCode(m.actCode, rectangle());
    // Digits are counted from 1, and a position past the end of the code reads as 0, which selects
    // nothing in the cases below.
    auto d = [&](int i) { return i - 1 < digits.size() ? digits[i - 1].digitValue() : 0; };
    const QString mover = calleditor::MoverCodeOf(m.actCode, rectangle());
    if (AsymCall != -1) {
        // The first digit is one more than the arrangement label: 3 selects label 2, and 1 selects
        // label 0, for which the default arrangement is shown.
        const int arr = d(1) - 1;
        if (arr >= 0 && arr < Settings.arr.size()) ChArrLab(static_cast<int16_t>(arr));
        ChosenArrangement = arr <= 0 ? (rectangle() ? 1 : NormalArrangement) : arr;
        // The acts selected before are released and label 0 is taken as the starting point, so the
        // clicks replayed below build on a known state and not on the previous act.
        for (int i = 1; i < Settings.act.size(); ++i)
            if (Settings.act[i] == LabelState::Selected) Settings.act[i] = LabelState::Available;
        Settings.act[0] = LabelState::Selected;
        const int formID = FormList.Tag().toInt();
        if (d(2) >= 1 && d(2) <= 6) calleditor::ActClick(Settings, d(2), formID);
        // The third digit maps to labels out of order: 1, 2, 5 and 6 give 7, 8, 11 and 12; 7 and 8
        // give 9 and 10; 3 gives 15; and 4 gives 16, in the square alone.
        switch (d(3)) {
        case 1: case 2: case 5: case 6: calleditor::ActClick(Settings, d(3) + 6, formID); break;
        case 3: calleditor::ActClick(Settings, 15, formID); break;
        case 4: if (!rectangle()) calleditor::ActClick(Settings, 16, formID); break;
        case 7: case 8: calleditor::ActClick(Settings, d(3) + 2, formID); break;
        default: break;
        }
        // The fourth digit gives label 13 for 1 and label 14 for 2. For 2, label 0 is released
        // first.
        if (d(4) == 1 || d(4) == 2) {
            if (d(4) == 2) Settings.act[0] = LabelState::Available;
            calleditor::ActClick(Settings, d(4) + 12, formID);
        }
        // The names follow from the acts, so they are set once the act labels are final. The
        // movers of the record are marked after that, on top of the result.
        calleditor::SetNames(Settings);
        const int couple = rectangle() ? 10 : 7;
        if (Settings.name[0] != LabelState::Selected) Settings.name[0] = LabelState::Available;
        Settings.name[0] = LabelState::Available;
        for (int i = 1; i <= couple; ++i)
            if (Settings.name[i] == LabelState::Selected) Settings.name[i] = LabelState::Available;
        if (moveFlag == -1) {
            const int half = traits.geo.half;
            // A mover code with a 1 in every place means that all dancers move, which label 0
            // expresses. With a half of four that is 1111.
            if (mover == QString(half, u'1')) {
                Settings.name[0] = LabelState::Selected;
            } else if (mover.toLongLong() > (rectangle() ? 400000 : 4000)) {
                QString pair;
                calleditor::PartMovers(mover, false, traits.geo, &pair);
                Settings.nameTag[couple] = pair;
                const QList<int> ds = [&] {
                    // Splits the pair into dancer numbers, one digit each in the square and two in
                    // the rectangle: 15 gives dancers 1 and 5, and 0107 gives 1 and 7.
                    QList<int> out;
                    const int w = rectangle() ? 2 : 1;
                    for (int p = 0; p + w <= pair.size(); p += w) out.append(pair.mid(p, w).toInt());
                    return out;
                }();
                QString chosen;
                // Dancers of the second half are folded onto their partner in the first, since the
                // labels cover one half. With a half of four, the pair 72 becomes 3 and 2. Going
                // through k in order gives the sorted text 23, without repeats, which the square's
                // couple tags are compared with.
                for (int k = 1; k <= half; ++k)
                    for (int dn : ds)
                        if ((dn > half ? dn - half : dn) == k && !chosen.contains(QString::number(k))) {
                            Settings.name[k] = LabelState::Selected;
                            chosen += QString::number(k);
                        }
                const int pairFrom = rectangle() ? 7 : 5, pairTo = rectangle() ? 9 : 6;
                // If a couple label carries the same pair, it is selected in place of the single
                // names. The rectangle compares the full pair and the square the sorted names; the
                // first label that matches wins.
                for (int c = pairFrom; c <= pairTo; ++c) {
                    const bool same = rectangle() ? Settings.nameTag[c] == pair : Settings.nameTag[c] == chosen;
                    if (!Settings.nameTag[c].isEmpty() && same) {
                        for (int k = 1; k <= half; ++k)
                            if (Settings.name[k] == LabelState::Selected) Settings.name[k] = LabelState::Available;
                        Settings.name[c] = LabelState::Selected;
                        break;
                    }
                }
                Settings.name[couple] = LabelState::Selected;
            } else {
                // Otherwise each place of the mover code is a flag: 1010 selects names 1 and 3.
                for (int k = 1; k <= half; ++k)
                    if (mover[k - 1] == u'1') Settings.name[k] = LabelState::Selected;
            }
        }
    }
    if (AsymCall == -1 && !rectangle()) {
        // In an asymmetric code the first three digits less 100 are the region and the fourth is
        // the group: a code starting 1052 means region 5, group 2. Shape 0, which GetActCode reads
        // as all dancers, stays hidden, so the movers are shown one by one.
        asym.YRegNme1(digits.left(3).toInt() - 100);
        for (int i = 0; i <= 8; ++i) asym.XLab(i).setBackColor(i == d(4) ? Selected : Available);
        for (int j = 0; j <= 8; ++j) asym.YShape(j).setVisible(false);
        if (moveFlag == -1) {
            const QString flags = calleditor::MoverFlags(mover.left(3).toInt());
            for (int j = 1; j <= 8; ++j) asym.YShape(j).setVisible(flags[j - 1] == u'1');
        }
    }
    CurrentActCode = m.actCode;
    CodeLab.setCaption(digits);
    ShowState(static_cast<int16_t>(FormList.Tag().toInt()));
}

void CallEditor::onActListClick() {
    // Cleared even when events are suppressed, so any change of the list stops a running preview:
    // the next timer tick finds state 0 and ends it.
    PlayState = 0;
    if (SuppressEvents) return;
    const int i = ActList.ListIndex();
    if (i < 2 || PFrame.Visible()) return;
    if (!rectangle()) LastActIndex = static_cast<int16_t>(i);
    const int slot = ActList.ItemData(i);
    if (!calleditor::MoveTable::ValidSlot(slot)) return;
    ShowActives(static_cast<int16_t>(slot), MoveLine(ActList.List(i)) ? -1 : 0);
}

void CallEditor::onActListDblClick() {
    PlayState = 0;
    if (!rectangle()) LastActIndex = static_cast<int16_t>(ActList.ListIndex());
    ModFrame.setVisible(false);
    CmdBut(20).setEnabled(false);
    PlayMove(0);
}

// ---- End formation ----------------------------------------------------------------------------------------

void CallEditor::ShowFormation(int16_t formID) {
    // Shows an end formation in the turn given by EndFlip, so callers set that first. If the
    // formation cannot be read, the shadows and the tag of the one shown before stay as they are
    // and still belong together.
    const auto rec = engine::ReadFormation(tables().connection(), rectangle(), formID);
    const auto shadows = rec ? calleditor::EndShadows(*rec, EndFlip, traits.geo) : std::nullopt;
    if (!shadows) {
        refuseMessage(QStringLiteral("Could not load formation"), QStringLiteral("5021011"));
        return;
    }
    EndShadow = *shadows;
    EndList.setTag(QString::number(formID));
    Lab(32).setCaption(QString::number(formID));
    drawFloor();
}

void CallEditor::onEndListClick() {
    if (SuppressEvents) return;
    const int i = EndList.ListIndex();
    if (i < 0) return;
    // The end formation is held before it is shown: another program's lock leaves the shown one
    // picked (the action says why once), never "Could not load formation" besides.
    if (!platform::HoldForAction(db(), QString::fromLatin1(traits.formations))) {
        PickBack(EndList, EndList.Tag().toInt());
        return;
    }
    const int16_t e = static_cast<int16_t>(EndList.ItemData(i));
    EndFlip = 0;
    ShowFormation(e);
}

void CallEditor::FlipClick() {
    const int16_t e = static_cast<int16_t>(EndList.Tag().toInt());
    if (e == 0 || EndShadow.isEmpty()) return;
    // Steps through four turns, 0, 1, 2, 3 and back to 0, and loads the formation again for the
    // new one. Without an end formation on show there is nothing to turn.
    EndFlip = static_cast<int16_t>((EndFlip + 1) % 4);
    ShowFormation(e);
}

// Takes the dancers as they stand on the floor now. Shell[0] is not a dancer and is left out, so
// dancer k is entry k - 1 of the result. ResState makes a dancer's ID from sex * 10 + couple, so
// dividing by 10 leaves the sex: 23 gives 2.
QList<calleditor::Spot> CallEditor::floorSpots() const {
    QList<calleditor::Spot> out;
    for (int k = 1; k <= traits.geo.dancers; ++k) {
        const calleditor::EditorImage& im = Shell[k];
        out.append(calleditor::Spot{im.x, im.y, im.facing(), engine::DancerIDOf(im.code) / 10});
    }
    return out;
}

// Looks through the whole formation table for one that matches where the dancers stand, and makes
// it the end formation. On success the pick, EndFlip and the tag describe the match. On failure
// CancelFlag is -1 and the end formation shown before is left alone.
bool CallEditor::FindForm() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QList<calleditor::Spot> dancers = floorSpots();
    QList<calleditor::EndCandidate> candidates;
    const int n = traits.geo.dancers;
    QString sql = QStringLiteral("SELECT FormID");
    for (int k = 1; k <= n; ++k) sql += QStringLiteral(", Dancer%1").arg(k);
    // The constant 0 fills the place of the Asym column for the rectangle, so both queries have
    // the same layout. With eight dancers, columns 1 to 8 are the dancers, 9 the group, 10 the
    // arrangement code and 11 the asymmetry. The row order is fixed so that the candidates come in
    // the same order on each search.
    sql += rectangle() ? QStringLiteral(", FGroup, ArrCode, 0 FROM HexForms ORDER BY rowid;")
                       : QStringLiteral(", FGroup, ArrCode, Asym FROM Formations ORDER BY rowid;");
    platform::Statement st(db(), sql);
    while (st.step()) {
        calleditor::EndCandidate c;
        c.rec.FormID = static_cast<int16_t>(st.columnInt64(0));
        for (int k = 1; k <= n; ++k) c.rec.Dancer[k] = st.columnText(k);
        c.group = static_cast<int>(st.columnInt64(n + 1));
        c.arrCode = st.columnText(n + 2);
        c.asym = static_cast<int>(st.columnInt64(n + 3));
        candidates.append(c);
    }
    std::array<QString, 7> patterns;
    for (int a = 1; a <= 6; ++a) patterns[a] = PatternOf(false, a, false);
    const auto found = calleditor::FindEndFormation(dancers, candidates, AsymCall == -1, traits.geo, patterns);
    QApplication::restoreOverrideCursor();
    if (!found) {
        refuseMessage(QStringLiteral("Could not find matching formation!"), QStringLiteral("5691011"));
        CancelFlag = -1;
        return false;
    }
    if (found->asymmetric)
        refuseMessage(QStringLiteral("End FORMATION is asymmetric!") + CrLf + CrLf + QString::number(found->formID), QStringLiteral("5691011"));
    else if (!rectangle())
        EndArrangement = static_cast<int16_t>(found->arrangement);
    // The group is marked without its event, because the list of end formations is filled by the
    // direct call to ListEForms below.
    const int16_t was = SuppressEvents;
    SuppressEvents = -1;
    for (int g = 0; g < EndGroup.ListCount(); ++g)
        if (EndGroup.ItemData(g) == found->group) EndGroup.setListIndex(g);
    SuppressEvents = was;
    EndGroup.setTag(QString::number(found->group));
    ListEForms(static_cast<int16_t>(found->formID));
    EndFlip = static_cast<int16_t>(found->flip);
    // The act is approved with the formation found, also when its group is not listed.
    ShowFormation(static_cast<int16_t>(found->formID));
    // ShowFormation sets the tag only when it could load the formation. It is set again here
    // because CheckMoves takes the ID for the act from this tag.
    EndList.setTag(QString::number(found->formID));
    return true;
}

void CallEditor::CheckMoves() {
    // The positions are snapped before anything is compared, so that small remainders from the
    // computed path do not keep a dancer off the shadow, and the floor shows what is being
    // checked.
    for (int k = 1; k <= traits.geo.dancers; ++k) {
        Shell[k].x = engine::Snap(Shell[k].x);
        Shell[k].y = engine::Snap(Shell[k].y);
    }
    drawFloor();
    const QList<calleditor::Spot> dancers = floorSpots();
    const int endID = EndList.Tag().toInt();
    // Both are needed: a tag without shadows gives nothing to compare with, and shadows without a
    // tag give no ID to record.
    const bool shown = endID != 0 && !EndShadow.isEmpty();
    int written = shown ? endID : 0;
    bool viaFind = false;
    if (!shown || !calleditor::DancersOnShadows(dancers, EndShadow)) {
        MessageResult = 0;
        MessageInput.clear();
        const int answer = host().askWithCaptions(QStringLiteral("Call does not match End Formation!"), QStringLiteral("5321373"),
                                                  QStringLiteral("OK"), QStringLiteral("Find"), QStringLiteral("No"));
        if (answer == 6) {
            CancelFlag = 0;
            if (!FindForm()) {
                CallEditorUnsaved = -1;
                // With no matching formation the act loses its approval: the end string is cleared
                // in every part of it, and the call counts as unsaved.
                for (const calleditor::PreviewPart& p : PlayParts.parts)
                    if (calleditor::MoveSlot* s = MoveTable.at(p.slot)) s->actString.clear();
                return;
            }
            written = EndList.Tag().toInt();
            viaFind = true;
        } else if (answer == 5) {
            // The answer No records 999 instead of a formation ID, and the act still goes through
            // the checks below.
            written = 999;
        } else {
            CancelFlag = -1;   // OK, or the box closed: the act keeps what it had
            return;
        }
    }
    const QString actString = calleditor::ActStringOf(written, EndFlip, EndArrangement, rectangle());
    // This check informs and does not stop the approval. After a search it is left out, since
    // FindForm has already reported an asymmetric end.
    if (AsymCall == -1 && !viaFind && !rectangle()) {
        const auto v = calleditor::EndArrangementValue(dancers, EndShadow);
        if (!v) refuseMessage(QStringLiteral("End Formation could not be identified!"), QStringLiteral("5691011"));
        else if (!QList<int>{51, 85, 102, 153, 170, 204}.contains(*v))
            refuseMessage(QStringLiteral("End ARRANGEMENT is asymmetric!") + CrLf + CrLf + QString::number(*v), QStringLiteral("5691011"));
    }
    // Dancers who walk through each other: the act is not approved (a changed act must be played
    // again before it is saved, and cannot pass like this).
    if (ActApproach.distance < calleditor::Collision) {
        refuseMessage(QStringLiteral("Dancers %1 and %2 come within %3 twips of each other at step %4: they walk through each other.")
                              .arg(ActApproach.dancerA)
                              .arg(ActApproach.dancerB)
                              .arg(ActApproach.distance)
                              .arg(ActApproach.frame) +
                          CrLf + CrLf + QStringLiteral("The act is not approved -change its moves and play it again."),
                      QStringLiteral("5381011"));
        for (const calleditor::PreviewPart& p : PlayParts.parts)
            if (calleditor::MoveSlot* s = MoveTable.at(p.slot)) s->actString.clear();
        return;
    }
    // Approved: dancers who came closer than real dancers pass each other are named.
    if (ActApproach.distance < calleditor::CloseContact)
        refuseMessage(QStringLiteral("Dancers %1 and %2 come within %3 twips of each other at step %4: they may walk through each other.")
                          .arg(ActApproach.dancerA)
                          .arg(ActApproach.dancerB)
                          .arg(ActApproach.distance)
                          .arg(ActApproach.frame),
                      QStringLiteral("5381011"));
    // All parts of an act share one end string. It is compared first, so playing an act again with
    // the same result does not turn a saved call into an unsaved one. A slot that no longer exists
    // is passed over.
    for (const calleditor::PreviewPart& p : PlayParts.parts) {
        calleditor::MoveSlot* s = MoveTable.at(p.slot);
        if (s && s->actString != actString) {
            s->actString = actString;
            CallEditorUnsaved = -1;
        }
    }
}

// ---- Preview ------------------------------------------------------------------------------------------

void CallEditor::ResState(int16_t formID) {
    // Puts the dancers at the start formation in the chosen arrangement. The formation is read
    // before the floor is reset, so a failed read leaves the floor as it was.
    const auto rec = engine::ReadFormation(tables().connection(), rectangle(), formID);
    if (!rec) {
        refuseMessage(QStringLiteral("Could not load formation"), QStringLiteral("5261011"));
        return;
    }
    platform::Statement st(db(), QStringLiteral("SELECT ArrCode FROM ") + QString::fromLatin1(traits.formations) + QStringLiteral(" WHERE FormID = ?;"));
    st.bind(1, formID);
    const QString arrCode = st.step() ? st.columnText(0) : QString();
    const int labels = rectangle() ? 8 : 6;
    int shown = ChosenArrangement >= 1 && ChosenArrangement <= labels ? ChosenArrangement : 1;
    // ArrCode can assign another pattern to a label: if its first digit is 2, label 1 shows
    // pattern 2. A missing, unreadable or out-of-range digit leaves the label with the pattern of
    // its own number.
    const int digit = shown - 1 < arrCode.size() && arrCode[shown - 1].isDigit() ? arrCode[shown - 1].digitValue() : 0;
    const int pattern = digit >= 1 && digit <= labels ? digit : shown;
    const QString p = PatternOf(rectangle(), pattern, arrCode.endsWith(u'A'));
    // Gives the couple number for the nth dancer of a sex in the rectangle: the third boy belongs
    // to couple 2. Entry 0 is a filler, as counting starts at 1.
    static const int rectCouples[] = {0, 1, 5, 2, 3, 6, 4};
    int boys = 0, girls = 0;
    bool damaged = false;
    for (auto& s : Shell) s = calleditor::EditorImage{};
    const bool asymSexes = !rectangle() && AsymCall == -1 && asym.AsymRegion() > 0 && asym.AsymSexes[1] > 0;
    for (int k = 1; k <= traits.geo.dancers; ++k) {
        // Asymmetric regions bring their own list of sexes. Otherwise the pattern decides, and a
        // dancer beyond its end counts as sex 1.
        const int sex = asymSexes ? asym.AsymSexes[k] : k - 1 < p.size() && p[k - 1] == u'2' ? 2 : 1;
        const int count = sex == 1 ? ++boys : ++girls;
        const int couple = rectangle() ? rectCouples[count >= 1 && count <= 6 ? count : 1] : count;
        // The single name tags carry the sex of the dancer in that place. At most two of each sex
        // are tagged in the square and three in the rectangle.
        if (k <= traits.geo.half && !rectangle() && count <= 2) Settings.nameTag[k] = QString::number(sex);
        if (rectangle() && count <= 3 && k <= 6) Settings.nameTag[k] = QString::number(sex);
        const QString& f = rec->Dancer[k];
        // Sex and couple have been counted before this test, so a damaged field leaves its own
        // dancer blank and the dancers after it keep their right numbers.
        if (!engine::DancerFieldReadable(f)) {
            damaged = true;
            continue;
        }
        calleditor::EditorImage& im = Shell[k];
        // A dancer field has x in characters 1 to 4, y in 5 to 8 and the facing in 9 and 10.
        im.x = static_cast<int16_t>(engine::FieldNumber(f, 1, 4));
        im.y = static_cast<int16_t>(engine::FieldNumber(f, 5, 8));
        im.code = engine::MakeDancerCode(sex * 10 + couple, static_cast<int>(engine::FieldNumber(f, 9, 10)));
        im.visible = true;
    }
    drawFloor();
    if (damaged)
        askMessage(QStringLiteral("Formation %1 has a damaged dancer field; its dancers are shown as far as they can be read.").arg(formID),
                   QStringLiteral("0001011"));
}

bool CallEditor::MoveFind() {
    const int i = ActList.ListIndex();
    // The caller has made sure that a row from 2 on is selected, so its item data is a slot. All
    // parts of that act are collected to be played together.
    PlayParts = calleditor::MoveFind(MoveTable, ActList.ItemData(i), AsymCall == -1);
    if (!PlayParts.ok) {
        refuseMessage(PlayParts.message, PlayParts.code);
        CancelFlag = -1;
        return false;
    }
    PreviewLength = static_cast<int16_t>(PlayParts.length);
    // The part arrays are cleared first, because an act with fewer parts would otherwise keep
    // entries of the last one. They count from 1 and take up to eight parts.
    PartMacros.fill(QString());
    PartMasks.fill(QString());
    PartSteps.fill(0);
    for (int n = 0; n < PlayParts.parts.size() && n < 8; ++n) {
        PartMacros[n + 1] = PlayParts.parts[n].macros;
        PartMasks[n + 1] = PlayParts.parts[n].mover;
        PartSteps[n + 1] = static_cast<int16_t>(PlayParts.parts[n].slot);
    }
    return true;
}

void CallEditor::PlayMove(int16_t mode) {
    // runLive keeps processing events while a move runs, so this could be entered a second time
    // before the first move has ended.
    if (Replaying) return;
    const int i = ActList.ListIndex();
    if (i < 2) return;
    const int slot = ActList.ItemData(i);
    if (!calleditor::MoveTable::ValidSlot(slot) || MoveTable.slot(slot).actCode == 0) return;
    if (!MoveLine(ActList.List(i))) {
        // An act is played from the start formation, so the dancers are put back before it is
        // computed. Clearing CancelFlag afterwards keeps an older refusal from affecting this run.
        ResState(static_cast<int16_t>(FormList.Tag().toInt()));
        CancelFlag = 0;
        if (!MoveFind()) return;
        ExCall(0);
        return;
    }
    // A move line replays its move live from where the floor stands, as a recording: Play starts
    // one that holds the move, Append adds the move to the recording going on (or starts one when
    // none is).
    const calleditor::MoveSlot move = MoveTable.slot(slot);
    // Appending joins the move's text to the recording and adds its steps: 24 steps and a move of
    // 16 show 40.
    if (mode == -1 && CLab.Visible()) {
        CLab.setCaption(CLab.Caption() + move.macros);
        TLab.setCaption(QString::number(TLab.Caption().toInt() + move.steps));
    } else {
        InitMove(0);
        // InitMove may refuse to start a recording; in that case nothing is shown and the move is
        // not run.
        if (CancelFlag != 0) return;
        CLab.setCaption(move.macros);
        TLab.setCaption(QString::number(move.steps));
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FrameIndex = 0;
    ExMove(static_cast<int16_t>(slot));
    QApplication::restoreOverrideCursor();
    // The recording goes on from where the move left its dancer.
    const int k = RecordedDancer;
    // Start mark and target image both go to the dancer's new place. The picture number is 7000
    // plus the facing, so facing 12 gives 7012, and the former picture stays if there is none with
    // that number.
    if (k >= 1 && k <= traits.geo.dancers) {
        SShape = {Shell[k].x, Shell[k].y, true};
        TShell.x = Shell[k].x;
        TShell.y = Shell[k].y;
        const int f = Shell[k].facing();
        TShell.tag = QString::number(7000 + f);
        if (TargetImage::HasPicture(7000 + f)) TShell.picture = static_cast<int16_t>(7000 + f);
        TShell.visible = true;
    }
    drawFloor();
}

// Step 0 computes the whole act in advance and starts the display; other values just show the next
// frame. From there the timer drives it, one frame to a tick, until showFrame reaches the end.
void CallEditor::ExCall(int16_t step) {
    if (step == 0) {
        CTimer.setEnabled(false);
        PlayState = 1;
        // The act is computed from where Shell stands, then the cells of dancers who stand still
        // are filled in, and only then is the closest approach measured, so it covers every
        // dancer. CheckMoves uses that result when the last frame has been shown.
        calleditor::ComputeAct(macros, Shell, PlayParts, AsymCall == -1);
        calleditor::CarryStillCells(traits.geo.dancers, PlayParts.length);
        ActApproach = engine::ClosestOf(engine::ClosestPairs(traits.geo.dancers, PlayParts.length), traits.geo.dancers);
        SpeedScroll.setEnabled(false);
        PlayFrame = 1;
    }
    showFrame();
}

void CallEditor::showFrame() {
    for (int k = 1; k <= traits.geo.dancers; ++k) {
        const FrameCell& c = FrameBuffer.at(PlayFrame, k);
        // A negative facing marks a cell without a position; the dancer stays where the last frame
        // put him.
        if (c.facing < 0) continue;
        calleditor::EditorImage& im = Shell[k];
        im.x = c.x;
        im.y = c.y;
        if (im.facing() != c.facing) im.turnTo(c.facing);
    }
    drawFloor();
    ++PlayFrame;
    // PlayFrame has already moved on, so with a length of 24 the act ends once frame 24 has been
    // drawn. The preview is closed before CheckMoves, which may open message boxes while the timer
    // must not go on playing.
    if (PlayFrame > PreviewLength) {
        endPreview();
        CheckMoves();
        ActList.SetFocus();
        return;
    }
    // Switching the timer off and on starts a full interval from the moment the frame is drawn.
    CTimer.setEnabled(false);
    CTimer.setEnabled(true);
}

void CallEditor::endPreview() {
    CTimer.setEnabled(false);
    PlayState = 0;
    SpeedScroll.setEnabled(true);
    PreviewFrames = 0;
}

void CallEditor::onCTimerTimer() {
    // The timer fires once for each frame; showFrame starts it again if there are more to come.
    CTimer.setEnabled(false);
    if (PlayState == 1) {
        ExCall(-1);
    } else if (PlayState == 3) {
        // State 3 shows a single frame. The state drops to 2 first, for which the next tick does
        // nothing, so the preview then waits.
        PlayState = 2;
        ExCall(-1);
    } else if (PlayState == 0) {
        // Stopped early (a click on the list, a new call): no end check, the speed is free again.
        endPreview();
    }
}

void CallEditor::ExMove(int16_t slot) {
    calleditor::MoveSlot* s = MoveTable.at(slot);
    if (!s) return;
    QString text = s->macros;
    PreviewFrames = 0;
    QString pair;
    // A mover code gives either flags for single dancers or a pair. For a pair the couples are
    // worked out from the present places in Shell; otherwise the flags are copied to ActiveFlags,
    // which were cleared so that nobody from the last move takes part.
    const std::array<bool, 13> moves = calleditor::PartMovers(calleditor::MoverCodeOf(s->actCode, rectangle()), AsymCall == -1, traits.geo, &pair);
    ActiveFlags.fill(0);
    if (!pair.isEmpty()) {
        macros.CouplePair = pair;
        macros.GetCouples(Shell);
    } else {
        for (int k = 1; k <= traits.geo.dancers; ++k)
            if (moves[k]) ActiveFlags[k] = -1;
    }
    CancelFlag = 0;
    const QString before = text;
    runLive(text);
    // RunLive works on the text it is given and may change it. The step count is then shifted by
    // the difference in frames: 30 steps with a text that grew from 24 to 26 frames become 32. The
    // call counts as unsaved.
    if (text != before) {
        // An arc whose step count disagreed with its geometry was corrected.
        s->steps = static_cast<int16_t>(s->steps + engine::MacroTextFrames(text) - engine::MacroTextFrames(before));
        s->macros = text;
        CallEditorUnsaved = -1;
    }
    Shell[0].visible = false;
    drawFloor();
}

void CallEditor::runLive(QString& text) {
    // While the move runs the window repaints, but no click reaches it until the move has ended.
    Replaying = true;
    // The speed is read once, so moving the control while a move runs affects the next one. At
    // least 1 millisecond is kept between steps.
    const int interval = std::max(1, SpeedScroll.Value());
    macros.wait = [interval] {
        QEventLoop loop;
        QTimer::singleShot(interval, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    };
    macros.RunLive(text, Shell);
    // The same macros object also computes whole acts in ExCall, so the wait meant for live moves
    // is taken off again.
    macros.wait = nullptr;
    Replaying = false;
}

void CallEditor::onSpeedScrollChange() {
    // The interval is held at 1 or more, while the option stores the value of the control as it
    // is.
    CTimer.setInterval(std::max(1, SpeedScroll.Value()));
    host().saveOption(22, SpeedScroll.Value());
}

void CallEditor::ChArrLab(int16_t index) {
    // The qualified name is needed: without it the call would find this method again and not the
    // rule function of the same name. The asymmetric region is brought up to date before the
    // labels are drawn.
    calleditor::ChArrLab(Settings, index);
    if (AsymCall == -1) asym.YSymReg();
    ShowSettings();
}
