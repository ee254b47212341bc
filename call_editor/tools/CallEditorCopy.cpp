// The COPY window and the MODIFY frame of the call editors: browsing the moves of other calls and
// formations, copying a whole call, an act or a move into the open call unchanged or mirrored,
// mirroring moves in place, swapping and reassigning the dancers that move, and combining two
// acts. The rules are plain code in call_editor/core (Mirror, CopySource, MoveModify); this file
// gathers the controls' values, asks the questions and shows the results.
#include "call_editor/tools/CallEditorCopy.h"

#include "call_editor/core/CopySource.h"
#include "call_editor/core/MoveModify.h"
#include "call_editor/tools/CallEditor.h"
#include "call_editor/tools/EditorHost.h"
#include "platform/ui/MessageBox.h"
#include "shell/Globals.h"
#include "shell/database/BusyRead.h"
#include "shell/database/Tables.h"

#include <QApplication>

using calleditor::MoveSlot;

namespace {

platform::Connection& db() { return *tables().connection(); }
const QString CrLf = QStringLiteral("\r\n");

bool MoveLine(const QString& line) { return line.startsWith(QStringLiteral("  ")); }

// The move lines that follow the header at line i, up to the next header.
QList<int> MoveLinesAfter(const platform::ui::ListBox& list, int i) {
    QList<int> out;
    for (int l = i + 1; l < list.ListCount() && MoveLine(list.List(l)); ++l) out.append(l);
    return out;
}

// The window keeps a frame's button while it shows: the button's widget moves into the frame.
void IntoFrame(platform::ui::CommandButton& b, platform::ui::Frame& f, double left, double top, double width, double height = 315) {
    b.widget()->setParent(f.containerWidget());
    b.Move(left, top, width, height);
    b.setVisible(true);
}

void PlaceOptions(platform::ui::ControlArray<platform::ui::Label>& row) {
    for (int i = 0; i < 6; ++i) {
        platform::ui::Label& l = row(i);
        l.setCaption(QString::fromLatin1(calleditor::MirrorCaptions[i]));
        l.setToolTipText(QString::fromLatin1(calleditor::MirrorTips[i]));
        l.setAlignment(2);
        l.setBorderStyle(1);
        l.Move(80 + (i % 3) * 930, 250 + (i / 3) * 280, 880, 240);
        l.setBackColor(calleditor::MirrorOptions{}.on[i] ? CopyWindow::OptionOn : CopyWindow::OptionOff);
    }
}

// The act code of the SETTINGS built again; nothing (and the message) when the selection is not
// complete, so that no code left from an earlier selection is taken.
std::optional<int64_t> CompleteSettingsCode(CallEditor& ed) {
    CancelFlag = 0;
    ed.GetActCode();
    if (CancelFlag == 0) return ed.CodeLab.Caption().toLongLong();
    MessageResult = 0;
    MessageInput.clear();
    askMessage(QStringLiteral("The selection in 'SETTINGS' is not complete!"), QStringLiteral("5251011"));
    return std::nullopt;
}

}  // namespace

CopyWindow::CopyWindow(CallEditor& editor)
    : CFormGroup(editor.PFrame), CFormList(editor.PFrame), CCallList(editor.PFrame), CActList(editor.PFrame), MirrLab(editor.PFrame),
      MirrMLab(editor.ModFrame), CombLab(editor.CombFrame), CopyTable(editor.rectangle()), ed(editor) {}

calleditor::MirrorOptions CopyWindow::options() const {
    calleditor::MirrorOptions o;
    auto& labels = const_cast<platform::ui::ControlArray<platform::ui::Label>&>(MirrLab);
    for (int i = 0; i < 6; ++i) o.on[i] = labels(i).BackColor() == OptionOn;
    return o;
}

bool CopyWindow::external() const { return ed.PFrame.Height() >= ModeBound; }

// ---- Set-up ------------------------------------------------------------------------------------------

void CopyWindow::layOut() {
    CopyWindow& c = *this;
    IntoFrame(ed.CmdBut(12), ed.MFrame, 3920, 2730, 950, 260);   // Clone, in the SETTINGS
    ed.PFrame.Move(9090, 45, 2850, CopyWindow::FullHeight);
    PlaceOptions(c.MirrLab);
    IntoFrame(ed.CmdBut(16), ed.PFrame, 80, 820, 640);
    IntoFrame(ed.CmdBut(17), ed.PFrame, 770, 820, 640);
    IntoFrame(ed.CmdBut(22), ed.PFrame, 1460, 820, 640);
    IntoFrame(ed.CmdBut(18), ed.PFrame, 2150, 820, 620);
    c.CFormGroup.setStyle(2);
    c.CFormGroup.Move(80, 1250, 2690, 315);
    c.CFormList.setStyle(2);
    c.CFormList.Move(80, 1620, 2690, 315);
    c.CCallList.Move(80, 2000, 2690, 2350);
    c.CActList.Move(80, 4600, 2690, 3280);
    IntoFrame(ed.CmdBut(23), ed.PFrame, 80, 7980, 900);
    IntoFrame(ed.CmdBut(27), ed.PFrame, 1060, 7980, 900);
    ed.InLab.Move(11650, 3700, 250, 240);
    ed.InLab.setAlignment(2);

    // The MODIFY frame and the combine prompt stand over the EDIT frame's buttons while shown.
    for (platform::ui::Frame* f : {&ed.ModFrame, &ed.CombFrame}) {
        f->widget()->setParent(&ed);
        f->setVisible(false);
    }
    ed.ModFrame.Move(ed.EFrame.Left() + 135, ed.EFrame.Top() + 3240, 3000, 2000);
    ed.CombFrame.Move(ed.EFrame.Left() + 135, ed.EFrame.Top() + 3240, 3000, 1500);
    PlaceOptions(c.MirrMLab);
    IntoFrame(ed.CmdBut(28), ed.ModFrame, 80, 850, 900);
    IntoFrame(ed.CmdBut(29), ed.ModFrame, 1010, 850, 900);
    IntoFrame(ed.CmdBut(31), ed.ModFrame, 1940, 850, 900);
    IntoFrame(ed.CmdBut(35), ed.ModFrame, 80, 1300, 900);
    IntoFrame(ed.CmdBut(30), ed.ModFrame, 1940, 1300, 900);
    c.CombLab.setCaption(QStringLiteral("Select the second call and click OK"));
    c.CombLab.setAlignment(2);
    c.CombLab.Move(100, 300, 2800, 480);
    IntoFrame(ed.CmdBut(37), ed.CombFrame, 300, 900, 900);
    IntoFrame(ed.CmdBut(36), ed.CombFrame, 1800, 900, 900);

    c.CFormGroup.onClick = [this] { onCFormGroupClick(); };
    c.CFormList.onClick = [this] { onCFormListClick(); };
    c.CCallList.onDblClick = [this] { onCCallListDblClick(); };
    c.MirrLab.on(&platform::ui::Label::onClick, [this](int i) { onMirrLabClick(static_cast<int16_t>(i)); });
    c.MirrMLab.on(&platform::ui::Label::onClick, [this](int i) { onMirrMLabClick(static_cast<int16_t>(i)); });

    // The help labels sit in the top right corner of their frames (FORMATION, CALL, EDIT,
    // SETTINGS, MACRO, MODIFY, TIMING, COPY) and come and go with them; a frame shown over another
    // covers that one's help too (the square editor's help only).
    if (!ed.rectangle()) {
        const std::pair<int, platform::ui::Frame*> helps[] = {{0, &ed.FFrame}, {1, &ed.CFrame}, {2, &ed.EFrame}, {3, &ed.MFrame},
                                                              {4, &ed.AFrame}, {5, &ed.ModFrame}, {6, &ed.TMFrame}, {7, &ed.PFrame}};
        for (const auto& [i, frame] : helps) {
            platform::ui::Label& h = ed.HLab(i);
            h.widget()->setParent(frame->containerWidget());
            h.Move(frame->Width() - 330, 0, 250, 240);
            h.setVisible(true);
            h.ZOrder(0);
        }
    }
}

bool CopyWindow::copyButton(int16_t index) {
    switch (index) {
    case 12: ShowCopy(); return true;
    case 16: CopySelection(0); return true;
    case 17: CopySelection(-1); return true;
    case 22: InExClick(); return true;
    case 23: CopyCall(0); return true;
    case 24: ModifyClick(); return true;
    case 27: CopyCall(-1); return true;
    case 28: MirrMove(); return true;
    case 29: AssActs(); return true;
    case 31: SwapActs(0); return true;
    case 35: Combine(0); return true;
    case 37: ed.CombFrame.setVisible(false); Combine(1); return true;
    default: return false;
    }
}

// ---- The COPY window -------------------------------------------------------------------------------

namespace {
// The tables of the source: the rectangle with N ticked reads the square's.
struct SourceTables {
    QString formations, moves;
    calleditor::CopySourceKind kind;
};
SourceTables SourceOf(const CallEditor& ed) {
    if (!ed.rectangle()) return {QStringLiteral("Formations"), QStringLiteral("Moves"), calleditor::CopySourceKind::Square};
    if (ed.NCheck.Value() == 1) return {QStringLiteral("Formations"), QStringLiteral("Moves"), calleditor::CopySourceKind::SquareForRectangle};
    return {QStringLiteral("HexForms"), QStringLiteral("HexMoves"), calleditor::CopySourceKind::Rectangle};
}
}  // namespace

void CopyWindow::ShowCopy() {
    if (ed.MovesOpen != -1) return;
    CopyWindow& c = *this;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool squareSource = SourceOf(ed).kind != calleditor::CopySourceKind::Rectangle;
    // The groups are read before the window changes: under another program's lock the C button
    // leaves the editor as it was and the action says why.
    QList<QPair<int32_t, QString>> groups;
    {
        platform::Statement st(db(), QStringLiteral("SELECT FGroup, Name, CTText FROM FormGroups ORDER BY \"Index\";"));
        while (st.step()) {
            const QString mark = st.columnText(2);
            const bool rectGroup = mark == u"H" || mark == u"HH" || mark == u"SH";
            if (squareSource ? (mark == u"HH" || mark == u"SH") : !rectGroup) continue;
            groups.append({static_cast<int32_t>(st.columnInt64(0)), st.columnText(1)});
        }
    }
    if (ReadBlocked()) {
        QApplication::restoreOverrideCursor();
        return;
    }
    SuppressEvents = -1;
    c.CFormGroup.Clear();
    for (const auto& [id, name] : groups) {
        c.CFormGroup.AddItem(name);
        c.CFormGroup.setItemData(c.CFormGroup.NewIndex(), id);
    }
    const int gi = ed.FormGroup.ListIndex();
    const int group = gi < 0 ? 0 : ed.FormGroup.ItemData(gi);
    int pick = c.CFormGroup.ListCount() > 0 ? 0 : -1;
    for (int i = 0; i < c.CFormGroup.ListCount(); ++i)
        if (c.CFormGroup.ItemData(i) == group) pick = i;
    c.CFormGroup.setListIndex(pick);
    c.CFormGroup.setTag(QString::number(pick < 0 ? 0 : c.CFormGroup.ItemData(pick)));
    SuppressEvents = 0;
    c.CActList.Clear();
    c.CCallList.Clear();
    const int16_t start = static_cast<int16_t>(ed.FormList.Tag().toInt());
    // The square selects the start formation (and lists its calls); the rectangle fills quietly.
    if (ed.rectangle()) SuppressEvents = -1;
    ListCopForms(start);
    SuppressEvents = 0;
    if (start != 0) {
        ListCopCalls(start);
        const int32_t open = ed.EditList.Tag().toInt();
        int line = -1;
        for (int i = 0; i < c.CCallList.ListCount(); ++i)
            if (open != 0 && c.CCallList.ItemData(i) == open) line = i;
        SuppressEvents = -1;
        c.CCallList.setListIndex(line >= 0 ? line : (c.CCallList.ListCount() > 0 ? 0 : -1));
        SuppressEvents = 0;
        if (line >= 0) LoadCMoves();
        else c.CActList.Clear();
    }
    if (ReadBlocked()) {   // a later read refused: the copy window stays closed
        QApplication::restoreOverrideCursor();
        return;
    }
    ed.PFrame.Move(9090, 45, ed.PFrame.Width(), CopyWindow::FullHeight);
    ed.InLab.setVisible(false);
    if (ed.rectangle()) ed.PFrame.setBackColor(ed.NCheck.Value() == 1 ? 0xE0F0D0 : 0xC0EFFF);
    ed.PFrame.setVisible(true);
    ed.PFrame.ZOrder(0);
    QApplication::restoreOverrideCursor();
}

void CopyWindow::ListCopForms(int16_t formID) {
    CopyWindow& c = *this;
    const int gi = c.CFormGroup.ListIndex();
    const int group = gi < 0 ? 0 : c.CFormGroup.ItemData(gi);
    const int16_t was = SuppressEvents;
    SuppressEvents = -1;
    c.CFormList.Clear();
    platform::Statement st(db(), QStringLiteral("SELECT FormID, Name FROM ") + SourceOf(ed).formations +
                                     QStringLiteral(" WHERE FGroup = ? AND FormID > 0 ORDER BY \"Index\", FormID;"));
    st.bind(1, group);
    int pick = -1;
    while (st.step()) {
        c.CFormList.AddItem(st.columnText(1));
        c.CFormList.setItemData(c.CFormList.NewIndex(), static_cast<int32_t>(st.columnInt64(0)));
        if (formID != 0 && st.columnInt64(0) == formID) pick = c.CFormList.NewIndex();
    }
    SuppressEvents = was;
    if (SuppressEvents || c.CFormList.ListCount() == 0) return;
    c.CFormList.setListIndex(pick >= 0 ? pick : 0);   // raises the formation click
}

void CopyWindow::ListCopCalls(int16_t formID) {
    CopyWindow& c = *this;
    ed.fillRecordedCalls(c.CCallList, SourceOf(ed).moves, formID, false, 0);
    CancelFlag = 0;
    c.CActList.Clear();
    const QString name = ed.CallNameLab.Caption();
    if (name.isEmpty()) return;
    for (int i = 0; i < c.CCallList.ListCount(); ++i) {
        if (c.CCallList.List(i) != name) continue;
        const int16_t was = SuppressEvents;
        SuppressEvents = -1;
        c.CCallList.setListIndex(i);
        SuppressEvents = was;
        LoadCMoves();
        return;
    }
}

void CopyWindow::onCFormGroupClick() {
    if (SuppressEvents || ed.MovesOpen != -1) return;
    CopyWindow& c = *this;
    const int gi = c.CFormGroup.ListIndex();
    c.CFormGroup.setTag(QString::number(gi < 0 ? 0 : c.CFormGroup.ItemData(gi)));
    ListCopForms(0);
}

void CopyWindow::onCFormListClick() {
    if (SuppressEvents) return;
    CopyWindow& c = *this;
    const int i = c.CFormList.ListIndex();
    if (i < 0) return;
    const int16_t formID = static_cast<int16_t>(c.CFormList.ItemData(i));
    c.CFormList.setTag(QString::number(formID));
    ListCopCalls(formID);
}

void CopyWindow::onCCallListDblClick() { LoadCMoves(); }

void CopyWindow::LoadCMoves() {
    CopyWindow& c = *this;
    const int i = c.CCallList.ListIndex();
    const int32_t mvID = i < 0 ? 0 : c.CCallList.ItemData(i);
    if (mvID <= 0 || mvID % 1000 == 0) {
        c.CActList.Clear();
        return;
    }
    const SourceTables source = SourceOf(ed);
    platform::Statement st(db(), QStringLiteral("SELECT Move FROM ") + source.moves + QStringLiteral(" WHERE MvID = ?;"));
    st.bind(1, mvID);
    if (!st.step()) {
        if (ReadBlocked()) return;   // another program's lock: the shown moves stay
        ed.refuseMessage(QStringLiteral("Could not find Call"), QStringLiteral("5381011"));
        c.CActList.Clear();
        return;
    }
    const QString text = st.columnText(0);
    c.CopyTable.clear();
    c.CActList.Clear();
    const calleditor::CopySourceRead r = calleditor::ReadCopySource(text, source.kind, ed.SwitchBox.Text());
    for (const QString& note : r.notes) ed.refuseMessage(note, QStringLiteral("5361011"));
    for (const calleditor::CopySlot& p : r.parts) {
        MoveSlot s;
        s.actCode = p.actCode;
        s.macros = p.macros;
        s.steps = p.steps;
        s.actString = p.actString;
        const calleditor::ActNames names = ed.NamesOf(p.actCode, r.asym);
        s.header = names.header;
        s.moveText = names.move;
        c.CopyTable.add(s);
    }
    if (!r.ok()) {
        if (r.failure == calleditor::CopyFailure::Overload) ed.refuseMessage(QStringLiteral("Call Data Overload!"), QStringLiteral("5401011"));
        else ed.refuseMessage(QStringLiteral("Could not read Call Data!"), QStringLiteral("5391011"));
        return;
    }
    UpdateCActs();
}

void CopyWindow::UpdateCActs() {
    CopyWindow& c = *this;
    c.CActList.Clear();
    const int i = c.CCallList.ListIndex();
    c.CActList.AddItem(c.CCallList.List(i));
    c.CActList.setItemData(0, i < 0 ? 0 : c.CCallList.ItemData(i));
    c.CActList.AddItem(QStringLiteral("from ") + c.CFormList.Text());
    c.CActList.setItemData(1, c.CFormList.Tag().toInt());
    for (const calleditor::ActLine& l : c.CopyTable.lines()) {
        c.CActList.AddItem(l.text);
        c.CActList.setItemData(c.CActList.NewIndex(), l.slot);
    }
}

void CopyWindow::InExClick() {
    ed.EFrame.Move(ed.EFrame.Left(), 45, ed.EFrame.Width(), 8430);
    ed.ActList.Move(ed.ActList.Left(), ed.ActList.Top(), ed.ActList.Width(), 3345);
    // The reduced window stands at the foot of the full one, so that the act list it copies from
    // stays in sight.
    if (ed.PFrame.Height() > CopyWindow::ModeBound) {
        ed.PFrame.Move(ed.PFrame.Left(), 45 + CopyWindow::FullHeight - CopyWindow::ReducedHeight, ed.PFrame.Width(), CopyWindow::ReducedHeight);
        ed.InLab.setVisible(true);
        ed.InLab.ZOrder(0);
    } else if (ed.PFrame.Height() < CopyWindow::ModeBound) {
        ed.PFrame.Move(ed.PFrame.Left(), 45, ed.PFrame.Width(), CopyWindow::FullHeight);
        ed.InLab.setVisible(false);
    }
}

// ---- Mirror options and the transform ---------------------------------------------------------------

void CopyWindow::onMirrLabClick(int16_t index) {
    if (index < 0 || index > 5) return;
    const bool on = ed.Copy->MirrLab(index).BackColor() != CopyWindow::OptionOn;
    ed.Copy->MirrLab(index).setBackColor(on ? CopyWindow::OptionOn : CopyWindow::OptionOff);
    ed.Copy->MirrMLab(index).setBackColor(on ? CopyWindow::OptionOn : CopyWindow::OptionOff);
}

void CopyWindow::onMirrMLabClick(int16_t index) { onMirrLabClick(index); }

bool CallEditor::MirrString(QString& text) {
    const calleditor::MirrorResult r = calleditor::MirrorTransform(text, Copy->options(), rectangle());
    if (!r.ok) {
        refuseMessage(QStringLiteral("This move cannot be mirrored: ") + r.reason + QStringLiteral(" (character %1).").arg(r.position) + CrLf +
                          CrLf + QStringLiteral("Nothing has been changed."),
                      QStringLiteral("5681011"));
        return false;
    }
    text = r.text;
    MessageInput = text;
    return true;
}

// ---- Copying ------------------------------------------------------------------------------------------

void CopyWindow::CopyCall(int16_t m) {
    CopyWindow& c = *this;
    const int i = c.CCallList.ListIndex();
    if (i < 0) return;
    const int32_t mvID = c.CCallList.ItemData(i);
    const QString target = ed.CallNameLab.Caption();
    if (mvID == 0 || target.isEmpty()) return;
    const QString source = c.CCallList.List(i);
    const QString question = m == 0 ? QStringLiteral("Going to copy all moves from ") + source + QStringLiteral(" to ") + target + u'.'
                                    : QStringLiteral("Going to copy all moves from ") + source + QStringLiteral(" to ") + target + CrLf +
                                          QStringLiteral("and MIRROR.") + CrLf + CrLf +
                                          QStringLiteral("(Right and Left in highlighted macros will be reversed)");
    MessageResult = 0;
    MessageInput.clear();
    if (askMessage(question, QStringLiteral("5611031")) != 1) return;
    const SourceTables tables = SourceOf(ed);
    platform::Statement st(db(), QStringLiteral("SELECT Move FROM ") + tables.moves + QStringLiteral(" WHERE MvID = ?;"));
    st.bind(1, mvID);
    if (!st.step()) {
        ed.refuseMessage(QStringLiteral("Could not find Call"), QStringLiteral("5621011"));
        return;
    }
    const calleditor::CopySourceRead r = calleditor::ReadCopySource(st.columnText(0), tables.kind, ed.SwitchBox.Text());
    for (const QString& note : r.notes) ed.refuseMessage(note, QStringLiteral("5361011"));
    if (!r.ok()) {
        // The open call keeps the moves it had.
        const bool over = r.failure == calleditor::CopyFailure::Overload;
        ed.refuseMessage(over ? QStringLiteral("Call Data Overload!") : QStringLiteral("Could not read Call Data!"),
                      ed.rectangle() ? (over ? QStringLiteral("5401011") : QStringLiteral("5391011"))
                                  : (over ? QStringLiteral("5641011") : QStringLiteral("5631011")));
        return;
    }
    calleditor::MoveTable copied(ed.rectangle());
    for (const calleditor::CopySlot& p : r.parts) {
        MoveSlot s;
        s.actCode = p.actCode;
        s.macros = p.macros;
        if (m == -1 && !ed.MirrString(s.macros)) return;
        s.steps = p.steps;
        // The square's copied acts must be played again before they can be saved.
        if (ed.rectangle()) s.actString = p.actString;
        const calleditor::ActNames names = ed.NamesOf(s.actCode, ed.AsymCall == -1);
        s.header = names.header;
        s.moveText = names.move;
        copied.add(s);
    }
    ed.ActClear();
    ed.MoveTable = copied;
    ed.UpdateActs(0);
    CallEditorUnsaved = -1;
    ed.PFrame.setVisible(false);
    ed.InLab.setVisible(false);
    ed.ActList.SetFocus();
}

void CopyWindow::CopySelection(int16_t m) {
    CopyWindow& c = *this;
    const bool external = c.external();
    platform::ui::ListBox& list = external ? c.CActList : ed.ActList;
    const int i = list.ListIndex();
    if (i < 2) return;
    if (!MoveLine(list.List(i))) {
        if (external) CopyActs(m);
        else
            ed.refuseMessage(QStringLiteral("Only single moves can be copied from the internal list.") + CrLf + CrLf +
                              QStringLiteral("When the call has been saved, it will appear ") +
                              QStringLiteral("on the external list and can be copied from there."),
                          QStringLiteral("5041011"));
        return;
    }
    if (i < 3) return;
    const MoveSlot source = (external ? c.CopyTable : ed.MoveTable).slot(list.ItemData(i));
    if (source.actCode == 0) return;
    ed.InitMove(0);
    if (CancelFlag != 0) return;   // the SETTINGS are not complete: said, and nothing is stored
    const QString description = source.header + u' ' + source.moveText;
    const QString question = m == 0 ? QStringLiteral("Do you want this move to be identical to") + CrLf + CrLf + description + QStringLiteral(" ?")
                                    : QStringLiteral("Do you want this move to be a MIRROR of") + CrLf + CrLf + description + QStringLiteral(" ?") +
                                          CrLf + CrLf + QStringLiteral("(R and L in highlighted macros will be reversed)");
    MessageResult = 0;
    MessageInput.clear();
    QString macros = source.macros;
    if (askMessage(question, QStringLiteral("5052123")) != 6 || (m == -1 && !ed.MirrString(macros))) {
        ed.CLab.setCaption(QString());
        ed.TLab.setCaption(QString());
        return;
    }
    CancelFlag = 0;
    ed.GetActCode();
    ed.CLab.setCaption(macros);
    ed.TLab.setCaption(QString::number(source.steps));
    ed.PFrame.setVisible(false);
    ed.InLab.setVisible(false);
    const int before = ed.MoveTable.count();
    ed.AddMove();
    if (ed.MoveTable.count() > before) CallEditorUnsaved = -1;
}

void CopyWindow::CopyActs(int16_t m) {
    CopyWindow& c = *this;
    const int i = c.CActList.ListIndex();
    if (i < 2 || MoveLine(c.CActList.List(i))) return;
    const QString description = c.CopyTable.slot(c.CActList.ItemData(i)).header;
    const auto settings = CompleteSettingsCode(ed);
    if (!settings) return;
    const int64_t code = *settings;
    const int head = calleditor::ActHeadOf(code, ed.rectangle());
    const QString target = ed.AsymCall == -1 && !ed.rectangle() ? ed.NamesOf(code, true).header : calleditor::ComposeNames(ed.Settings, ed.Captions).header;
    const QString question = (m == -1 ? QStringLiteral("Going to MIRROR all moves and copy") : QStringLiteral("Going to copy all moves")) + CrLf +
                             QStringLiteral("from ") + description + CrLf + QStringLiteral(" to ") + target + CrLf + CrLf +
                             QStringLiteral("Note: You may have to reassign active dancers for these moves!");
    MessageResult = 0;
    MessageInput.clear();
    if (askMessage(question, QStringLiteral("5062123")) != 6) return;
    QList<MoveSlot> added;
    for (int l : MoveLinesAfter(c.CActList, i)) {
        const MoveSlot& source = c.CopyTable.slot(c.CActList.ItemData(l));
        MoveSlot s;
        s.macros = source.macros;
        if (m == -1 && !ed.MirrString(s.macros)) return;
        s.steps = source.steps;
        s.actCode = calleditor::JoinActCode(head, calleditor::MoverCodeOf(source.actCode, ed.rectangle()), ed.rectangle());
        s.header = target;
        s.moveText = source.moveText;
        added.append(s);
    }
    for (const MoveSlot& s : added)
        if (ed.MoveTable.add(s) == 0) {
            ed.refuseMessage(QStringLiteral("Sorry, cannot list more than 112 moves."), QStringLiteral("5071011"));
            break;
        }
    ed.UpdateActs(0);
    CallEditorUnsaved = -1;
    ed.PFrame.setVisible(false);
    ed.InLab.setVisible(false);
}

// ---- The MODIFY frame ---------------------------------------------------------------------------------

void CopyWindow::ModifyClick() {
    if (ed.CallNameLab.Caption().trimmed().isEmpty() || ed.ActList.ListCount() < 3) return;
    ed.ModFrame.Move(ed.EFrame.Left() + 135, ed.EFrame.Top() + 3240, ed.ModFrame.Width(), ed.ModFrame.Height());
    ed.ModFrame.setVisible(true);
    ed.ModFrame.ZOrder(0);
    ed.CmdBut(28).SetFocus();
}

void CopyWindow::MirrMove() {
    if (ed.CallNameLab.Caption().trimmed().isEmpty() || ed.ActList.ListCount() < 3) return;
    const int i = ed.ActList.ListIndex();
    if (i < 2) return;
    QList<int> chosen;
    if (MoveLine(ed.ActList.List(i))) chosen.append(ed.ActList.ItemData(i));
    else
        for (int l : MoveLinesAfter(ed.ActList, i)) chosen.append(ed.ActList.ItemData(l));
    MessageResult = 0;
    MessageInput.clear();
    if (askMessage(QStringLiteral("Do you want to mirror selected move(s) according to mirror options last set in Copy Window?"),
                   QStringLiteral("5682123")) != 6)
        return;
    QStringList texts;
    for (int s : chosen) {
        QString t = ed.MoveTable.slot(s).macros;
        if (!ed.MirrString(t)) return;   // all or nothing
        texts.append(t);
    }
    for (int k = 0; k < chosen.size(); ++k)
        if (MoveSlot* s = ed.MoveTable.at(chosen[k])) s->macros = texts[k];
    if (!chosen.isEmpty()) CallEditorUnsaved = -1;
}

// A move changed by swap, assign or combine: its act is no longer approved and must be played
// (and pass the closest-approach check) again before the call can be saved.
void CopyWindow::dropApproval(int slot) {
    for (int s : ed.MoveTable.actSlots(slot))
        if (calleditor::MoveSlot* m = ed.MoveTable.at(s)) m->actString.clear();
    if (calleditor::MoveSlot* m = ed.MoveTable.at(slot)) m->actString.clear();
}

void CopyWindow::SwapActs(int16_t mode) {
    const QString name = ed.CallNameLab.Caption();
    if (name.trimmed().isEmpty()) return;
    const int i = ed.ActList.ListIndex();
    const bool moveLine = i >= 2 && MoveLine(ed.ActList.List(i));
    MessageResult = 0;
    MessageInput.clear();

    if (!ed.rectangle() && ed.AsymCall == -1 && mode == 1) {
        // Assign to one move of an asymmetric call: the movers of the SETTINGS.
        if (!moveLine) return;
        const int s = ed.ActList.ItemData(i);
        MoveSlot* slot = ed.MoveTable.at(s);
        if (!slot || slot->actCode == 0) return;
        if (askMessage(QStringLiteral("Reassign active dancers as selected in 'SETTINGS/MOVE'?"), QStringLiteral("5662123")) != 6) return;
        const int64_t code = calleditor::JoinActCode(calleditor::ActHeadOf(slot->actCode, false), ed.CodeLab.Caption().right(4), false);
        if (code == 0) return;
        QString text = QStringLiteral("move ");
        for (int j = 0; j <= 8; ++j)
            if (ed.asym.YShape(j).Visible()) text += (j == 0 ? QStringLiteral("ALL") : QStringLiteral("Dcr.") + QString::number(j)) + QStringLiteral(" &");
        if (text.endsWith(QStringLiteral(" &"))) text.chop(2);
        slot->actCode = code;
        slot->moveText = text;
        dropApproval(s);
        ed.UpdateActs(static_cast<int16_t>(s));
        CallEditorUnsaved = -1;
        return;
    }
    if (!ed.rectangle() && ed.AsymCall == -1) {
        // The boys/girls pattern of every act complemented; the whole call only.
        if (i >= 2) return;
        if (askMessage(QStringLiteral("This action will swap Boys/Girls and reassign bridge numbers in all listed moves") + QStringLiteral(" for '") +
                           name + QStringLiteral("'.") + CrLf + CrLf + QStringLiteral("Continue?"),
                       QStringLiteral("5662123")) != 6)
            return;
        for (int s = 1; s <= calleditor::MoveTable::Capacity; ++s) {
            MoveSlot* slot = ed.MoveTable.at(s);
            if (slot->actCode == 0) continue;
            const auto head = calleditor::ComplementAsymHead(calleditor::ActHeadOf(slot->actCode, false));
            if (!head) continue;
            slot->actCode = calleditor::JoinActCode(*head, calleditor::MoverCodeOf(slot->actCode, false), false);
            const calleditor::ActNames names = ed.NamesOf(slot->actCode, true);
            slot->header = names.header;
            slot->moveText = names.move;
            dropApproval(s);
        }
        ed.UpdateActs(static_cast<int16_t>(ed.ActList.ListCount() > 2 ? ed.ActList.ItemData(2) : 0));
        CallEditorUnsaved = -1;
        return;
    }

    QList<int> lines;
    QString description;
    if (i < 2) {
        for (int l = 2; l < ed.ActList.ListCount(); ++l) lines.append(l);
        description = QStringLiteral("This action will swap active dancers in all moves listed for '") + name + QStringLiteral("'.");
    } else {
        lines.append(i);
        if (!moveLine) lines.append(MoveLinesAfter(ed.ActList, i));
        description = QStringLiteral("This action will swap active dancers in '") + ed.ActList.List(i) + QStringLiteral("'.");
    }
    std::function<QString(const QString&)> swap;
    if (!ed.rectangle()) {
        const int answer = ed.host().askWithCaptions(description + CrLf + CrLf + QStringLiteral("1 = swap Beaux for Belles") + CrLf +
                                                QStringLiteral("2 = swap 1+3 for 2+4") + CrLf +
                                                QStringLiteral("3 = cross swap Beaux 1+3 for Belle 2+4 etc."),
                                            QStringLiteral("5661151"), QStringLiteral("1"), QStringLiteral("2"),
                                            QStringLiteral("3"));
        const auto p = calleditor::SquareSwap(answer == 1 ? 1 : answer == 6 ? 2 : answer == 7 ? 3 : 0);
        if (!p) return;
        swap = [p](const QString& mover) { return calleditor::PermuteMover(mover, *p); };
    } else {
        const calleditor::SwapAnswer choice = ed.host().askSwap(description, QStringLiteral("5661031"));
        if (choice.answer != 1) return;
        const bool numSwap = choice.numbered;
        const QString switchBox = ed.SwitchBox.Text();
        if (numSwap && !calleditor::SwitchBoxMap(QStringLiteral("123456"), switchBox)) return;
        std::optional<calleditor::RectanglePermutation> p;
        if (choice.option) p = calleditor::RectangleSwap(*choice.option, choice.cross);
        swap = [p, numSwap, switchBox](const QString& mover) {
            if (p) return calleditor::PermuteMover(mover, *p);
            return numSwap ? calleditor::SwitchBoxMap(mover, switchBox).value_or(mover) : mover;
        };
    }
    int selected = 0;
    for (int l : lines) {
        if (!MoveLine(ed.ActList.List(l))) continue;
        const int s = ed.ActList.ItemData(l);
        MoveSlot* slot = ed.MoveTable.at(s);
        if (!slot || slot->actCode == 0) continue;
        const int64_t code = calleditor::JoinActCode(calleditor::ActHeadOf(slot->actCode, ed.rectangle()),
                                                     swap(calleditor::MoverCodeOf(slot->actCode, ed.rectangle())), ed.rectangle());
        if (code == 0) continue;
        slot->actCode = code;
        slot->moveText = ed.NamesOf(code, false).move;   // the list names the dancers that move now
        dropApproval(s);
        if (l == i) selected = s;
    }
    ed.UpdateActs(static_cast<int16_t>(selected));
    CallEditorUnsaved = -1;
}

void CopyWindow::AssActs() {
    const int i = ed.ActList.ListIndex();
    const bool moveLine = i >= 2 && MoveLine(ed.ActList.List(i));
    if (!ed.rectangle() && ed.AsymCall == -1 && (moveLine || i < 0)) {
        SwapActs(1);
        return;
    }
    if (i < 2) return;
    const int s = ed.ActList.ItemData(i);
    if (ed.MoveTable.slot(s).actCode == 0) return;
    const auto settings = CompleteSettingsCode(ed);
    if (!settings) return;
    const int64_t code = *settings;
    const calleditor::ActNames names = calleditor::ComposeNames(ed.Settings, ed.Captions);
    bool any = false;
    if (!moveLine) {
        for (int a = 0; a < ed.Settings.arr.size(); ++a) any = any || ed.Settings.arrSel(a);
        for (int a = 0; a < ed.Settings.act.size(); ++a) any = any || ed.Settings.actSel(a);
    } else {
        for (int a = 0; a < ed.Settings.name.size(); ++a) any = any || ed.Settings.nameSel(a);
    }
    if (!any) return;
    const QString question = (moveLine ? QStringLiteral("Changing to") + CrLf + CrLf + names.move
                                       : QStringLiteral("Changing Actives to") + CrLf + CrLf + names.header) +
                             CrLf + CrLf + QStringLiteral("Do you want to proceed?");
    MessageResult = 0;
    MessageInput.clear();
    if (askMessage(question, QStringLiteral("5672123")) != 6) return;
    if (moveLine) {
        MoveSlot* slot = ed.MoveTable.at(s);
        slot->actCode = code;
        slot->header = names.header;
        slot->moveText = names.move;
        dropApproval(s);
    } else {
        const int head = calleditor::ActHeadOf(code, ed.rectangle());
        for (int l : MoveLinesAfter(ed.ActList, i)) {
            MoveSlot* slot = ed.MoveTable.at(ed.ActList.ItemData(l));
            if (!slot || slot->actCode == 0) continue;
            slot->actCode = calleditor::JoinActCode(head, calleditor::MoverCodeOf(slot->actCode, ed.rectangle()), ed.rectangle());
            slot->header = names.header;
            dropApproval(ed.ActList.ItemData(l));
        }
    }
    ed.UpdateActs(static_cast<int16_t>(s));
    CallEditorUnsaved = -1;
}

void CopyWindow::Combine(int16_t mode) {
    CopyWindow& c = *this;
    if (!ed.rectangle() && ed.AsymCall == -1) return;
    const int i = ed.ActList.ListIndex();
    const bool blank = ed.CallNameLab.Caption().trimmed().isEmpty();
    if (mode == 0) {
        if (blank || i < 2 || MoveLine(ed.ActList.List(i))) {
            ed.CombFrame.setVisible(false);
            return;
        }
        const QList<int> moves = MoveLinesAfter(ed.ActList, i);
        c.combineHeader = i;
        c.combineLast = moves.isEmpty() ? i : moves.last();
        c.combineHeaderText = ed.ActList.List(i);
        ed.CombFrame.Move(ed.EFrame.Left() + 135, ed.EFrame.Top() + 3240, ed.CombFrame.Width(), ed.CombFrame.Height());
        ed.CombFrame.setVisible(true);
        ed.CombFrame.ZOrder(0);
        return;
    }
    ed.CombFrame.setVisible(false);
    const int header = c.combineHeader, last = c.combineLast;
    c.combineHeader = c.combineLast = -1;
    if (blank || (i >= 2 && MoveLine(ed.ActList.List(i)))) return;
    // The remembered places must still hold the first act as it was listed.
    const int n = ed.ActList.ListCount();
    bool intact = header >= 2 && last >= header && last < n && ed.ActList.List(header) == c.combineHeaderText && !MoveLine(ed.ActList.List(header)) &&
                  (last + 1 >= n || !MoveLine(ed.ActList.List(last + 1)));
    for (int l = header + 1; intact && l <= last; ++l) intact = MoveLine(ed.ActList.List(l));
    if (!intact) {
        ed.refuseMessage(QStringLiteral("The first call is no longer listed where it was.") + CrLf + CrLf +
                          QStringLiteral("Select it and click 'Combine' again."),
                      QStringLiteral("5661011"));
        return;
    }
    auto parts = [&](const QList<int>& lines) {
        QList<calleditor::CombinePart> out;
        for (int l : lines) {
            const MoveSlot& s = ed.MoveTable.slot(ed.ActList.ItemData(l));
            out.append({calleditor::MoverCodeOf(s.actCode, ed.rectangle()), s.macros, s.steps});
        }
        return out;
    };
    QList<int> firstLines;
    for (int l = header + 1; l <= last; ++l) firstLines.append(l);
    const QList<int> secondLines = i >= 2 ? MoveLinesAfter(ed.ActList, i) : QList<int>{};
    const calleditor::CombineResult r = calleditor::CombineActs(parts(firstLines), parts(secondLines), FrameBufferType::LastFrame);
    switch (r.failure) {
    case calleditor::CombineFailure::CountMismatch:
        ed.refuseMessage(QStringLiteral("Calls must have matching moves to combine!"), QStringLiteral("5661011"));
        return;
    case calleditor::CombineFailure::Unmatched:
        ed.refuseMessage(QStringLiteral("Could not match moves!"), QStringLiteral("5661011"));
        return;
    case calleditor::CombineFailure::TooLong:
        ed.refuseMessage(QStringLiteral("The combined move would last %1 steps; a move can last at most %2.").arg(r.longest).arg(FrameBufferType::LastFrame),
                      QStringLiteral("5661011"));
        return;
    case calleditor::CombineFailure::None: break;
    }
    MessageResult = 0;
    MessageInput.clear();
    if (askMessage(QStringLiteral("Combining selected calls"), QStringLiteral("5661031")) != 1) return;
    for (int k = 0; k < firstLines.size(); ++k)
        if (MoveSlot* s = ed.MoveTable.at(ed.ActList.ItemData(firstLines[k]))) {
            s->macros = r.combined[k].macros;
            s->steps = static_cast<int16_t>(r.combined[k].steps);
            dropApproval(ed.ActList.ItemData(firstLines[k]));
        }
    CallEditorUnsaved = -1;
}
