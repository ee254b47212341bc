// PrintFrame: the save panel (save as new, over the routine it came from, over another routine
// picked in the list, rename), deleting, and the editor's command buttons and labels.
//
// A save either writes the whole row or reports why it did not: a refused name, a Cancel, a row
// that has gone from the table or a write the database refused leave the panel open with the
// preview as it was, and the floor's routine keeps its unsaved mark.
#include "engine/Display.h"
#include "routines/PrintFrame.h"
#include "routines/PrintFrameHost.h"
#include "routines/RoutinePanel.h"
#include "shell/database/Tables.h"
#include "routines/RoutineLibrary.h"
#include "routines/RoutineText.h"
#include "platform/ui/MessageBox.h"
#include "shell/Globals.h"
#include "shell/database/BusyRead.h"

namespace {
const QString kPickPrompt = QStringLiteral("-select routine to overwrite-");

int Ask(const QString& text, const QString& code) { return askMessage(text, code, MessageInput); }
}  // namespace

// ---- Opening the panel --------------------------------------------------------------------------------------

void PrintFrame::SaveOpen(int16_t mode) {
    const double s = ScaleFactor;
    NTxt.setTag(QString());
    int a = 0;
    if (mode == 3) {
        NTxt.setText(kPickPrompt);
        NTxt.setLocked(true);
        SMOpt(3).setTag(QString());
    } else if (mode == 0) {
        int m = MessageResult;
        if (m < 0 && !MaintenanceMode) return;
        if (!visibleNow() || Height() < 5500 * s) {
            Configure(0);
            showEditor();
        }
        auto selected = [this, &m] {
            const int i = ModList.ListIndex();
            return i >= 0 && ModList.ItemData(i) == m;
        };
        if (m != 0) {
            whileFilling([this] {
                SMOpt(2).setValue(true);
                NTxt.setLocked(false);
                ModList.setListIndex(-1);
            });
            FindMod(int16_t(m));
            if (!selected()) {
                SelAny();
                FindMod(int16_t(m));
            }
            if (!selected()) m = 0;
        }
        if (m == 0) {
            whileFilling([this] {
                SMOpt(1).setValue(true);
                NTxt.setLocked(false);
            });
            SelAny();
            ClearPreview();
            Configure(1);
            NTxt.widget()->setFocus(Qt::OtherFocusReason);
        }
        SyncPList();
        savingFloor_ = floorWindow();
        a = m;
    }
    EFrame.setTop(4020 * s);
    SFrame.setVisible(true);
    SFrame.setTag(QString::number(a));
}

void PrintFrame::SyncPList() {
    Display* floor = floorWindow();
    if (!floor) return;
    QStringList lines;
    for (int i = 0; i < floor->MList.ListCount(); ++i) lines << floor->MList.List(i);
    MessageText = routines::CodeOfPreviewLines(lines);
    if (MessageText.isEmpty()) {   // lines without records: nothing to preview or save
        PList.Clear();
        for (int k = 1; k <= 3; ++k) CmdLab(k).setBackColor(Grey);
        return;
    }
    host_->routinesOf(*floor).LoadMod(0, 4, 0);
}

// ---- Saving ---------------------------------------------------------------------------------------------------

void PrintFrame::CheckModNme(int16_t ModID, const QString& name) {
    CancelFlag = 0;
    std::vector<routines::StoredName> rows;
    platform::TableCursor& prt = tables().PrtData;
    if (prt.MoveFirst())
        for (; !prt.isEOF(); prt.MoveNext()) rows.push_back({prt.field("ModID").toInt(), prt.text("Name")});
    if (routines::NameInUse(rows, COpt(0).Value(), ModID, name)) {
        Ask(QStringLiteral("This name is already in use!"), QStringLiteral("3231011"));
        CancelFlag = -1;
    }
}

void PrintFrame::SaveMod() {
    const int n = SaveMode();
    if (n == 0) return;
    const QString name = NTxt.Text().trimmed();
    const QString code = routines::CodeOfPreviewLines([this] {
        QStringList l;
        for (int i = 0; i < PList.ListCount(); ++i) l << PList.List(i);
        return l;
    }());
    if (code.isEmpty()) {
        Ask(QStringLiteral("There is no routine in the preview to save."), QStringLiteral("3101011"));
        return;
    }
    if (n != 3 && name.size() > routines::MaxNameLength) {
        Ask(QStringLiteral("Name must have max. %1 characters").arg(routines::MaxNameLength), QStringLiteral("3101011"));
        return;
    }
    // Another program holding the database: the names and rows read below would seem missing.
    // The first refused read ends the save before anything is asked or written, and says why.
    const platform::BusyWatch watch(tables().connection());
    auto blocked = [&watch] { return TellBusyRead(watch, QStringLiteral("The routine library")); };
    SetPrtData(QStringLiteral("ORDER BY ModID"));
    platform::TableCursor& prt = tables().PrtData;
    if (blocked()) return;

    bool writeName = false;
    int t = 0;
    QString storedName = name;   // the name the row carries after the save
    const bool selectedInList = ModList.ListIndex() >= 0;
    if (n == 1) {
        if (name.size() < routines::MinNameLength) {
            Ask(QStringLiteral("Please enter a name (min. 3 characters) to save this new routine"), QStringLiteral("3101011"));
            return;
        }
        CheckModNme(0, name);
        if (blocked() || CancelFlag) return;
        if (Ask(name + QStringLiteral("\r\nwill be saved as a new routine.\r\n\r\nProgram: ") + CGroup(1).Text() +
                    QStringLiteral("  Type: ") + MGroup(1).Text(),
                QStringLiteral("3101031")) == 2)
            return;
        std::vector<int> ids;
        if (prt.MoveFirst())
            for (; !prt.isEOF(); prt.MoveNext()) ids.push_back(prt.field("ModID").toInt());
        if (blocked()) return;
        const std::optional<int16_t> id = routines::NextModID(ids);
        if (!id) {
            Ask(QStringLiteral("Could not save Routine!\r\n\r\nThe library holds no free routine number."),
                QStringLiteral("3161011"));
            return;
        }
        t = *id;
        writeName = true;
        if (!prt.AddNew() || !prt.setField(QStringLiteral("ModID"), t)) {
            prt.CancelUpdate();
            Ask(QStringLiteral("Could not save Routine!"), QStringLiteral("3161011"));
            return;
        }
    } else {
        QString message;
        if (n == 2) {
            t = selectedInList ? ModList.ItemData(ModList.ListIndex()) : SFrame.Tag().toInt();
            if (name != NTxt.Tag() && !NTxt.Tag().isEmpty()) {
                if (name.size() < routines::MinNameLength) {
                    Ask(QStringLiteral("Name must have min. 3 characters"), QStringLiteral("3101011"));
                    return;
                }
                if (t == 0) {
                    onCmdButClick(12);
                    return;
                }
                CheckModNme(int16_t(t), name);
                if (blocked() || CancelFlag) return;
                writeName = true;
            }
            message = name + QStringLiteral("\r\n\r\nChanges will be saved.");
        } else {
            if (NTxt.Text() == kPickPrompt) {
                Ask(QStringLiteral("Please select routine to overwrite from list above."), QStringLiteral("3101011"));
                return;
            }
            t = SMOpt(3).Tag().toInt();
            message = QStringLiteral("Changes will be applied to \r\n\r\n") + name;
        }
        if (t < 1 && !MaintenanceMode) return;
        if (!prt.FindFirst(QStringLiteral("ModID=") + QString::number(t)) || prt.NoMatch()) {
            if (blocked()) return;
            // The routine to overwrite has gone since it was chosen: nothing is written and the
            // floor's routine stays unsaved.
            Ask(QStringLiteral("Could not save Routine!\r\n\r\nThe routine to overwrite is no longer in the library."),
                QStringLiteral("3161011"));
            return;
        }
        if (!writeName) storedName = prt.text("Name").trimmed();
        if (Ask(message, QStringLiteral("3101031")) == 2) return;
        if (n == 2 && !prt.text("Text").isEmpty() &&
            Ask(QStringLiteral("This routine has previously been saved with customized text. The text may need to be "
                               "updated to reflect the changes."),
                QStringLiteral("3101031")) == 2)
            return;
        if (!prt.Edit()) {
            Ask(QStringLiteral("Could not save Routine!"), QStringLiteral("3161011"));
            return;
        }
    }

    // The row's fields; every value is bound by the cursor, the name and tags as typed.
    const int program = CGroup(1).ListIndex() >= 0 ? CGroup(1).ItemData(CGroup(1).ListIndex()) : 0;
    const int type = MGroup(1).ListIndex() >= 0 ? MGroup(1).ItemData(MGroup(1).ListIndex()) : 0;
    QStringList tags;
    for (int k = 1; k <= 4; ++k) tags << TagList(k).Text().trimmed();
    bool ok = true;
    if (writeName) ok = prt.setField(QStringLiteral("Name"), name) && ok;
    ok = prt.setField(QStringLiteral("Code"), code) && ok;
    ok = prt.setField(QStringLiteral("CGroup"), program) && ok;
    ok = prt.setField(QStringLiteral("MGroup"), type) && ok;
    ok = prt.setField(QStringLiteral("Tag"), routines::ComposeTag(CallLab.Tag().toInt(), tags)) && ok;
    ok = prt.setField(QStringLiteral("Gen"), 0) && ok;
    ok = prt.setField(QStringLiteral("Forms"), QString()) && ok;
    if (!ok || !prt.Update()) {
        prt.CancelUpdate();
        Ask(QStringLiteral("Could not save Routine!"), QStringLiteral("3161011"));
        return;
    }

    // The floor's routine now is the stored routine: its header names it, and the floor's next
    // "Save" offers to save over it.
    Display* savedFloor = savingFloor_;
    savingFloor_ = nullptr;
    auto floorCode = [](Display& floor) {
        QStringList lines;
        for (int i = 0; i < floor.MList.ListCount(); ++i) lines << floor.MList.List(i);
        return routines::CodeOfPreviewLines(lines);
    };
    if (savedFloor && savedFloor == floorWindow() && floorCode(*savedFloor) == code) {
        savedFloor->ModNameLab.setCaption(storedName);
        if (t > 0 || MaintenanceMode) savedFloor->MList.setTag(QString::number(t));
    }
    SFrame.setVisible(false);
    ClearPreview();
    if (!(n == 2 && selectedInList)) {
        CheckPos();
        if (CancelFlag == -1) hideEditor();
        CancelFlag = 0;
    }
    NTxt.setTag(QString());
    SearchMods();
    if (Display* floor = floorWindow()) host_->routinesOf(*floor).SaveFlag(0);   // the square's, the touch floor's or the rectangle's
}

void PrintFrame::SaveQuest() {
    CancelFlag = 0;
    if (!SavePanelOpen()) return;
    if (Ask(QStringLiteral("Routine has not been saved.\r\n\r\nContinue?"), QStringLiteral("0002123")) == 7) CancelFlag = -1;
}

// ---- Deleting ------------------------------------------------------------------------------------------------

void PrintFrame::DelMod() {
    const int i = ModList.ListIndex();
    if (i < 0) return;
    const int t = ModList.ItemData(i);
    if (t <= 0 && !MaintenanceMode) return;
    if (Ask(QStringLiteral("Are you sure, you want to delete this Routine:\r\n\r\n") + ModList.List(i),
            QStringLiteral("3153124")) != 6)
        return;
    // The routine's row goes by its key and the list loses its line; the rest of the list and the
    // filter boxes stand as they are (reading the whole list again took over a second with 20 000
    // routines). Done only when the database says it deleted exactly that row.
    SetPrtData(QString());
    platform::TableCursor& prt = tables().PrtData;
    platform::Connection& conn = *tables().connection();
    bool deleted = false;
    if (!prt.tableName().isEmpty()) {
        platform::Statement del(conn, QStringLiteral("DELETE FROM \"%1\" WHERE ModID = ?;").arg(prt.tableName()));
        del.bind(1, t);
        // The connection's own count of the rows this statement deleted: no statement of its own,
        // so it cannot meet another program's lock.
        deleted = del.ok() && del.exec() && conn.changes() == 1;
    }
    prt.Refresh();   // the cursor reads the table as it is now
    if (!deleted) {
        Ask(QStringLiteral("Could not delete Routine!"), QStringLiteral("3161011"));
        return;
    }
    ClearPreview();
    ModList.RemoveItem(i);
}

// ---- Handlers of the edit pane --------------------------------------------------------------------------------

void PrintFrame::onSMOptClick(int16_t n) {
    if (Filling) return;
    if (n == 3) SaveOpen(3);
    if (n == 1 || n == 3) Configure(1);
    if ((n == 1 || n == 2) && NTxt.Locked()) {
        whileFilling([this] { NTxt.setText(QString()); });
        NTxt.setTag(QString());
        NTxt.setLocked(false);
    }
}

void PrintFrame::onNTxtChange() {
    if (Filling) return;
    if (SMOpt(2).Value() && NTxt.Text().trimmed() != NTxt.Tag()) SFrame.setVisible(true);
}

void PrintFrame::onCmdButClick(int16_t index) {
    switch (index) {
    case 0:
        if (ModList.ListIndex() >= 0) DelMod();
        break;
    case 1: SaveMod(); break;
    case 2: Configure(2); break;
    case 3: {   // Apply: the featured call from the selected preview line
        const int i = PList.ListIndex();
        if (i < 0) return;
        const int c = PList.ItemData(i);
        if (c <= 0) {
            CallLab.setCaption(QString());
            CallLab.setTag(QStringLiteral("0"));
        } else {
            Tables& logo = tables();
            const int16_t keep = CancelFlag;
            logo.CallOpen(int16_t(c));
            if (CancelFlag == 0) {
                CallLab.setCaption(logo.ClData.text("Name"));
                CallLab.setTag(QString::number(c));
            }
            CancelFlag = keep;
        }
        if (SMOpt(2).Value()) SFrame.setVisible(true);
        break;
    }
    case 4:   // Edit: the text editor stands on the "Columns" sheet of the print layout
        if (TextEditing) break;
        if (!LOpt(1).Value() || Width() < 10000 * ScaleFactor) {
            whileFilling([this] { LOpt(1).setValue(true); });
            Configure(2);
        }
        EditText(0);
        break;
    case 5: EditText(3); break;
    case 6:   // Done: back from the print layout
        if (TextEditing) EditText(1);
        CmdLab(4).setCaption(QString());
        CurrentLayout = 0;
        LayoutFields = 0;
        Configure(1);
        break;
    case 7: FontScale(); break;
    case 8: InsertText(); break;
    case 9: ClearText(SelectedField); break;
    case 10: platform::Ports::printer().setUp(); break;
    case 11: PrintText(); break;
    case 13: EditText(2); break;
    case 14: EditText(1); break;
    case 12:                       // Cancel: the saved properties stand
        savingFloor_ = nullptr;
        ClearPreview();
        SFrame.setVisible(false);
        CheckPos();
        if (CancelFlag == -1) hideEditor();
        CancelFlag = 0;
        break;
    case 15: ClearPreview(); break;
    default: break;
    }
}

void PrintFrame::onCmdLabClick(int16_t index) {
    switch (index) {
    case 0: hideEditor(); break;
    case 1:
        if (SessionRole == 0 && ModList.ListIndex() >= 0) LoadMod(int16_t(ModList.ItemData(ModList.ListIndex())));
        break;
    case 4: {   // the field selector of the print sheet
        if (!routines::LayoutOf(CurrentLayout)) break;
        int k = routines::NextSelectorField(CmdLab(4).Caption().toInt(), LayoutFields);
        if (k == 0) k = 1;   // a caption beyond the sheet's fields starts again at the first
        CmdLab(4).setCaption(QString::number(k));
        SelectedField = int16_t(routines::FieldIndex(CurrentLayout, k));
        onPTxtClick(SelectedField);
        break;
    }
    case 2:
    case 3:
        // APP and INS hand the previewed routine to the square's append and insert: the floor's
        // routine is closed first, then rebuilt with the preview at its selected line. While a
        // call dances the routine has no end yet (closed then, it would end where the call began):
        // the click is refused, and taken once the call has ended.
        if (SessionRole != 0 || TwoCoupleModeOn || SavePanelOpen()) return;
        if (RefusedWhileDancing()) return;
        // Not offered (grey): nothing to join at the floor's chosen line; the click is ignored
        // rather than closing the routine for nothing.
        if (CmdLab(index).BackColor() == Grey) return;
        if (Display* floor = floorWindow(); floor && !floor->IsRectangle()) {
            host_->routinesOf(*floor).ModFinish();
            host_->routinesOf(*floor).AppMod(index == 2 ? 0 : 1);
        }
        break;
    default: break;
    }
}
