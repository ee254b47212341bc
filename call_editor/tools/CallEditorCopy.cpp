// The COPY window and the MODIFY frame of the call editors: browsing the moves of other calls and
// formations, copying a whole call, an act or a move into the open call unchanged or mirrored,
// mirroring moves in place, swapping and reassigning the dancers that move, and combining two
// acts. The rules are plain code in call_editor/core (Mirror, CopySource, MoveModify); this file
// gathers the controls' values, asks the questions and shows the results.
#include "call_editor/tools/CallEditorCopy.h"

#include "call_editor/core/CopySource.h"
#include "call_editor/core/MoveModify.h"
#include "call_editor/tools/CallEditor.h"
#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/Logo.h"
#include "shell/Messenger.h"

#include <QApplication>

using calleditor::MoveSlot;

namespace {

platform::Connection& db() { return *forms().logo().connection(); }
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

void CallEditor::layOutCopy() {
    Copy = std::make_unique<CopyWindow>(*this);
    CopyWindow& c = *Copy;
    IntoFrame(CmdBut(12), MFrame, 3920, 2730, 950, 260);   // Clone, in the SETTINGS
    PFrame.Move(9090, 45, 2850, CopyWindow::FullHeight);
    PlaceOptions(c.MirrLab);
    IntoFrame(CmdBut(16), PFrame, 80, 820, 640);
    IntoFrame(CmdBut(17), PFrame, 770, 820, 640);
    IntoFrame(CmdBut(22), PFrame, 1460, 820, 640);
    IntoFrame(CmdBut(18), PFrame, 2150, 820, 620);
    c.CFormGroup.setStyle(2);
    c.CFormGroup.Move(80, 1250, 2690, 315);
    c.CFormList.setStyle(2);
    c.CFormList.Move(80, 1620, 2690, 315);
    c.CCallList.Move(80, 2000, 2690, 2350);
    c.CActList.Move(80, 4600, 2690, 3280);
    IntoFrame(CmdBut(23), PFrame, 80, 7980, 900);
    IntoFrame(CmdBut(27), PFrame, 1060, 7980, 900);
    InLab.Move(11650, 3700, 250, 240);
    InLab.setAlignment(2);

    // The MODIFY frame and the combine prompt stand over the EDIT frame's buttons while shown.
    for (platform::ui::Frame* f : {&ModFrame, &CombFrame}) {
        f->widget()->setParent(this);
        f->setVisible(false);
    }
    ModFrame.Move(EFrame.Left() + 135, EFrame.Top() + 3240, 3000, 2000);
    CombFrame.Move(EFrame.Left() + 135, EFrame.Top() + 3240, 3000, 1500);
    PlaceOptions(c.MirrMLab);
    IntoFrame(CmdBut(28), ModFrame, 80, 850, 900);
    IntoFrame(CmdBut(29), ModFrame, 1010, 850, 900);
    IntoFrame(CmdBut(31), ModFrame, 1940, 850, 900);
    IntoFrame(CmdBut(35), ModFrame, 80, 1300, 900);
    IntoFrame(CmdBut(30), ModFrame, 1940, 1300, 900);
    c.CombLab.setCaption(QStringLiteral("Select the second call and click OK"));
    c.CombLab.setAlignment(2);
    c.CombLab.Move(100, 300, 2800, 480);
    IntoFrame(CmdBut(37), CombFrame, 300, 900, 900);
    IntoFrame(CmdBut(36), CombFrame, 1800, 900, 900);

    c.CFormGroup.onClick = [this] { onCFormGroupClick(); };
    c.CFormList.onClick = [this] { onCFormListClick(); };
    c.CCallList.onDblClick = [this] { onCCallListDblClick(); };
    c.MirrLab.on(&platform::ui::Label::onClick, [this](int i) { onMirrLabClick(static_cast<int16_t>(i)); });
    c.MirrMLab.on(&platform::ui::Label::onClick, [this](int i) { onMirrMLabClick(static_cast<int16_t>(i)); });

    // The help labels sit in the top right corner of their frames (FORMATION, CALL, EDIT,
    // SETTINGS, MACRO, MODIFY, TIMING, COPY) and come and go with them; a frame shown over another
    // covers that one's help too (the square editor's help only).
    if (!rectangle()) {
        const std::pair<int, platform::ui::Frame*> helps[] = {{0, &FFrame}, {1, &CFrame}, {2, &EFrame}, {3, &MFrame},
                                                              {4, &AFrame}, {5, &ModFrame}, {6, &TMFrame}, {7, &PFrame}};
        for (const auto& [i, frame] : helps) {
            platform::ui::Label& h = HLab(i);
            h.widget()->setParent(frame->containerWidget());
            h.Move(frame->Width() - 330, 0, 250, 240);
            h.setVisible(true);
            h.ZOrder(0);
        }
    }
}

bool CallEditor::copyButton(int16_t index) {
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
    case 37: CombFrame.setVisible(false); Combine(1); return true;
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

void CallEditor::ShowCopy() {
    if (MovesOpen != -1) return;
    CopyWindow& c = *Copy;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool squareSource = SourceOf(*this).kind != calleditor::CopySourceKind::Rectangle;
    SuppressEvents = -1;
    c.CFormGroup.Clear();
    platform::Statement st(db(), QStringLiteral("SELECT FGroup, Name, CTText FROM FormGroups ORDER BY \"Index\";"));
    while (st.step()) {
        const QString mark = st.columnText(2);
        const bool rectGroup = mark == u"H" || mark == u"HH" || mark == u"SH";
        if (squareSource ? (mark == u"HH" || mark == u"SH") : !rectGroup) continue;
        c.CFormGroup.AddItem(st.columnText(1));
        c.CFormGroup.setItemData(c.CFormGroup.NewIndex(), static_cast<int32_t>(st.columnInt64(0)));
    }
    const int gi = FormGroup.ListIndex();
    const int group = gi < 0 ? 0 : FormGroup.ItemData(gi);
    int pick = c.CFormGroup.ListCount() > 0 ? 0 : -1;
    for (int i = 0; i < c.CFormGroup.ListCount(); ++i)
        if (c.CFormGroup.ItemData(i) == group) pick = i;
    c.CFormGroup.setListIndex(pick);
    c.CFormGroup.setTag(QString::number(pick < 0 ? 0 : c.CFormGroup.ItemData(pick)));
    SuppressEvents = 0;
    c.CActList.Clear();
    c.CCallList.Clear();
    const int16_t start = static_cast<int16_t>(FormList.Tag().toInt());
    // The square selects the start formation (and lists its calls); the rectangle fills quietly.
    if (rectangle()) SuppressEvents = -1;
    ListCopForms(start);
    SuppressEvents = 0;
    if (start != 0) {
        ListCopCalls(start);
        const int32_t open = EditList.Tag().toInt();
        int line = -1;
        for (int i = 0; i < c.CCallList.ListCount(); ++i)
            if (open != 0 && c.CCallList.ItemData(i) == open) line = i;
        SuppressEvents = -1;
        c.CCallList.setListIndex(line >= 0 ? line : (c.CCallList.ListCount() > 0 ? 0 : -1));
        SuppressEvents = 0;
        if (line >= 0) LoadCMoves();
        else c.CActList.Clear();
    }
    PFrame.Move(9090, 45, PFrame.Width(), CopyWindow::FullHeight);
    InLab.setVisible(false);
    if (rectangle()) PFrame.setBackColor(NCheck.Value() == 1 ? 0xE0F0D0 : 0xC0EFFF);
    PFrame.setVisible(true);
    PFrame.ZOrder(0);
    QApplication::restoreOverrideCursor();
}

void CallEditor::ListCopForms(int16_t formID) {
    CopyWindow& c = *Copy;
    const int gi = c.CFormGroup.ListIndex();
    const int group = gi < 0 ? 0 : c.CFormGroup.ItemData(gi);
    const int16_t was = SuppressEvents;
    SuppressEvents = -1;
    c.CFormList.Clear();
    platform::Statement st(db(), QStringLiteral("SELECT FormID, Name FROM ") + SourceOf(*this).formations +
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

void CallEditor::ListCopCalls(int16_t formID) {
    CopyWindow& c = *Copy;
    fillRecordedCalls(c.CCallList, SourceOf(*this).moves, formID, false, 0);
    CancelFlag = 0;
    c.CActList.Clear();
    const QString name = CallNameLab.Caption();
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

void CallEditor::onCFormGroupClick() {
    if (SuppressEvents || MovesOpen != -1) return;
    CopyWindow& c = *Copy;
    const int gi = c.CFormGroup.ListIndex();
    c.CFormGroup.setTag(QString::number(gi < 0 ? 0 : c.CFormGroup.ItemData(gi)));
    ListCopForms(0);
}

void CallEditor::onCFormListClick() {
    if (SuppressEvents) return;
    CopyWindow& c = *Copy;
    const int i = c.CFormList.ListIndex();
    if (i < 0) return;
    const int16_t formID = static_cast<int16_t>(c.CFormList.ItemData(i));
    c.CFormList.setTag(QString::number(formID));
    ListCopCalls(formID);
}

void CallEditor::onCCallListDblClick() { LoadCMoves(); }

void CallEditor::LoadCMoves() {
    CopyWindow& c = *Copy;
    const int i = c.CCallList.ListIndex();
    const int32_t mvID = i < 0 ? 0 : c.CCallList.ItemData(i);
    if (mvID <= 0 || mvID % 1000 == 0) {
        c.CActList.Clear();
        return;
    }
    const SourceTables source = SourceOf(*this);
    platform::Statement st(db(), QStringLiteral("SELECT Move FROM ") + source.moves + QStringLiteral(" WHERE MvID = ?;"));
    st.bind(1, mvID);
    if (!st.step()) {
        refuseMessage(QStringLiteral("Could not find Call"), QStringLiteral("5381011"));
        c.CActList.Clear();
        return;
    }
    const QString text = st.columnText(0);
    c.CopyTable.clear();
    c.CActList.Clear();
    const calleditor::CopySourceRead r = calleditor::ReadCopySource(text, source.kind, SwitchBox.Text());
    for (const QString& note : r.notes) refuseMessage(note, QStringLiteral("5361011"));
    for (const calleditor::CopySlot& p : r.parts) {
        MoveSlot s;
        s.actCode = p.actCode;
        s.macros = p.macros;
        s.steps = p.steps;
        s.actString = p.actString;
        const calleditor::ActNames names = NamesOf(p.actCode, r.asym);
        s.header = names.header;
        s.moveText = names.move;
        c.CopyTable.add(s);
    }
    if (!r.ok()) {
        if (r.failure == calleditor::CopyFailure::Overload) refuseMessage(QStringLiteral("Call Data Overload!"), QStringLiteral("5401011"));
        else refuseMessage(QStringLiteral("Could not read Call Data!"), QStringLiteral("5391011"));
        return;
    }
    UpdateCActs();
}

void CallEditor::UpdateCActs() {
    CopyWindow& c = *Copy;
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

void CallEditor::InExClick() {
    EFrame.Move(EFrame.Left(), 45, EFrame.Width(), 8430);
    ActList.Move(ActList.Left(), ActList.Top(), ActList.Width(), 3345);
    // The reduced window stands at the foot of the full one, so that the act list it copies from
    // stays in sight.
    if (PFrame.Height() > CopyWindow::ModeBound) {
        PFrame.Move(PFrame.Left(), 45 + CopyWindow::FullHeight - CopyWindow::ReducedHeight, PFrame.Width(), CopyWindow::ReducedHeight);
        InLab.setVisible(true);
        InLab.ZOrder(0);
    } else if (PFrame.Height() < CopyWindow::ModeBound) {
        PFrame.Move(PFrame.Left(), 45, PFrame.Width(), CopyWindow::FullHeight);
        InLab.setVisible(false);
    }
}

// ---- Mirror options and the transform ---------------------------------------------------------------

void CallEditor::onMirrLabClick(int16_t index) {
    if (index < 0 || index > 5) return;
    const bool on = Copy->MirrLab(index).BackColor() != CopyWindow::OptionOn;
    Copy->MirrLab(index).setBackColor(on ? CopyWindow::OptionOn : CopyWindow::OptionOff);
    Copy->MirrMLab(index).setBackColor(on ? CopyWindow::OptionOn : CopyWindow::OptionOff);
}

void CallEditor::onMirrMLabClick(int16_t index) { onMirrLabClick(index); }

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

void CallEditor::CopyCall(int16_t m) {
    CopyWindow& c = *Copy;
    const int i = c.CCallList.ListIndex();
    if (i < 0) return;
    const int32_t mvID = c.CCallList.ItemData(i);
    const QString target = CallNameLab.Caption();
    if (mvID == 0 || target.isEmpty()) return;
    const QString source = c.CCallList.List(i);
    const QString question = m == 0 ? QStringLiteral("Going to copy all moves from ") + source + QStringLiteral(" to ") + target + u'.'
                                    : QStringLiteral("Going to copy all moves from ") + source + QStringLiteral(" to ") + target + CrLf +
                                          QStringLiteral("and MIRROR.") + CrLf + CrLf +
                                          QStringLiteral("(Right and Left in highlighted macros will be reversed)");
    MessageResult = 0;
    MessageInput.clear();
    if (askMessage(question, QStringLiteral("5611031")) != 1) return;
    const SourceTables tables = SourceOf(*this);
    platform::Statement st(db(), QStringLiteral("SELECT Move FROM ") + tables.moves + QStringLiteral(" WHERE MvID = ?;"));
    st.bind(1, mvID);
    if (!st.step()) {
        refuseMessage(QStringLiteral("Could not find Call"), QStringLiteral("5621011"));
        return;
    }
    const calleditor::CopySourceRead r = calleditor::ReadCopySource(st.columnText(0), tables.kind, SwitchBox.Text());
    for (const QString& note : r.notes) refuseMessage(note, QStringLiteral("5361011"));
    if (!r.ok()) {
        // The open call keeps the moves it had.
        const bool over = r.failure == calleditor::CopyFailure::Overload;
        refuseMessage(over ? QStringLiteral("Call Data Overload!") : QStringLiteral("Could not read Call Data!"),
                      rectangle() ? (over ? QStringLiteral("5401011") : QStringLiteral("5391011"))
                                  : (over ? QStringLiteral("5641011") : QStringLiteral("5631011")));
        return;
    }
    calleditor::MoveTable copied(rectangle());
    for (const calleditor::CopySlot& p : r.parts) {
        MoveSlot s;
        s.actCode = p.actCode;
        s.macros = p.macros;
        if (m == -1 && !MirrString(s.macros)) return;
        s.steps = p.steps;
        // The square's copied acts must be played again before they can be saved.
        if (rectangle()) s.actString = p.actString;
        const calleditor::ActNames names = NamesOf(s.actCode, AsymCall == -1);
        s.header = names.header;
        s.moveText = names.move;
        copied.add(s);
    }
    ActClear();
    MoveTable = copied;
    UpdateActs(0);
    CallEditorUnsaved = -1;
    PFrame.setVisible(false);
    InLab.setVisible(false);
    ActList.SetFocus();
}

void CallEditor::CopySelection(int16_t m) {
    CopyWindow& c = *Copy;
    const bool external = c.external();
    platform::ui::ListBox& list = external ? c.CActList : ActList;
    const int i = list.ListIndex();
    if (i < 2) return;
    if (!MoveLine(list.List(i))) {
        if (external) CopyActs(m);
        else
            refuseMessage(QStringLiteral("Only single moves can be copied from the internal list.") + CrLf + CrLf +
                              QStringLiteral("When the call has been saved, it will appear ") +
                              QStringLiteral("on the external list and can be copied from there."),
                          QStringLiteral("5041011"));
        return;
    }
    if (i < 3) return;
    const MoveSlot source = (external ? c.CopyTable : MoveTable).slot(list.ItemData(i));
    if (source.actCode == 0) return;
    InitMove(0);
    if (CancelFlag != 0) return;   // the SETTINGS are not complete: said, and nothing is stored
    const QString description = source.header + u' ' + source.moveText;
    const QString question = m == 0 ? QStringLiteral("Do you want this move to be identical to") + CrLf + CrLf + description + QStringLiteral(" ?")
                                    : QStringLiteral("Do you want this move to be a MIRROR of") + CrLf + CrLf + description + QStringLiteral(" ?") +
                                          CrLf + CrLf + QStringLiteral("(R and L in highlighted macros will be reversed)");
    MessageResult = 0;
    MessageInput.clear();
    QString macros = source.macros;
    if (askMessage(question, QStringLiteral("5052123")) != 6 || (m == -1 && !MirrString(macros))) {
        CLab.setCaption(QString());
        TLab.setCaption(QString());
        return;
    }
    CancelFlag = 0;
    GetActCode();
    CLab.setCaption(macros);
    TLab.setCaption(QString::number(source.steps));
    PFrame.setVisible(false);
    InLab.setVisible(false);
    const int before = MoveTable.count();
    AddMove();
    if (MoveTable.count() > before) CallEditorUnsaved = -1;
}

void CallEditor::CopyActs(int16_t m) {
    CopyWindow& c = *Copy;
    const int i = c.CActList.ListIndex();
    if (i < 2 || MoveLine(c.CActList.List(i))) return;
    const QString description = c.CopyTable.slot(c.CActList.ItemData(i)).header;
    const auto settings = CompleteSettingsCode(*this);
    if (!settings) return;
    const int64_t code = *settings;
    const int head = calleditor::ActHeadOf(code, rectangle());
    const QString target = AsymCall == -1 && !rectangle() ? NamesOf(code, true).header : calleditor::ComposeNames(Settings, Captions).header;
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
        if (m == -1 && !MirrString(s.macros)) return;
        s.steps = source.steps;
        s.actCode = calleditor::JoinActCode(head, calleditor::MoverCodeOf(source.actCode, rectangle()), rectangle());
        s.header = target;
        s.moveText = source.moveText;
        added.append(s);
    }
    for (const MoveSlot& s : added)
        if (MoveTable.add(s) == 0) {
            refuseMessage(QStringLiteral("Sorry, cannot list more than 112 moves."), QStringLiteral("5071011"));
            break;
        }
    UpdateActs(0);
    CallEditorUnsaved = -1;
    PFrame.setVisible(false);
    InLab.setVisible(false);
}

// ---- The MODIFY frame ---------------------------------------------------------------------------------

void CallEditor::ModifyClick() {
    if (CallNameLab.Caption().trimmed().isEmpty() || ActList.ListCount() < 3) return;
    ModFrame.Move(EFrame.Left() + 135, EFrame.Top() + 3240, ModFrame.Width(), ModFrame.Height());
    ModFrame.setVisible(true);
    ModFrame.ZOrder(0);
    CmdBut(28).SetFocus();
}

void CallEditor::MirrMove() {
    if (CallNameLab.Caption().trimmed().isEmpty() || ActList.ListCount() < 3) return;
    const int i = ActList.ListIndex();
    if (i < 2) return;
    QList<int> chosen;
    if (MoveLine(ActList.List(i))) chosen.append(ActList.ItemData(i));
    else
        for (int l : MoveLinesAfter(ActList, i)) chosen.append(ActList.ItemData(l));
    MessageResult = 0;
    MessageInput.clear();
    if (askMessage(QStringLiteral("Do you want to mirror selected move(s) according to mirror options last set in Copy Window?"),
                   QStringLiteral("5682123")) != 6)
        return;
    QStringList texts;
    for (int s : chosen) {
        QString t = MoveTable.slot(s).macros;
        if (!MirrString(t)) return;   // all or nothing
        texts.append(t);
    }
    for (int k = 0; k < chosen.size(); ++k)
        if (MoveSlot* s = MoveTable.at(chosen[k])) s->macros = texts[k];
    if (!chosen.isEmpty()) CallEditorUnsaved = -1;
}

namespace {
// The OK, Yes and No captions of the message box, set for one question and given back on every
// way out.
class ButtonCaptions {
public:
    ButtonCaptions(const QString& ok, const QString& yes, const QString& no) : box(forms().messenger()) {
        box.MsgOK.setCaption(ok);
        box.MsgYes.setCaption(yes);
        box.MsgNo.setCaption(no);
    }
    ~ButtonCaptions() {
        box.MsgOK.setCaption(QStringLiteral("OK"));
        box.MsgYes.setCaption(QStringLiteral("Yes"));
        box.MsgNo.setCaption(QStringLiteral("No"));
    }

private:
    Messenger& box;
};
}  // namespace

// A move changed by swap, assign or combine: its act is no longer approved and must be played
// (and pass the closest-approach check) again before the call can be saved.
void CallEditor::dropApproval(int slot) {
    for (int s : MoveTable.actSlots(slot))
        if (calleditor::MoveSlot* m = MoveTable.at(s)) m->actString.clear();
    if (calleditor::MoveSlot* m = MoveTable.at(slot)) m->actString.clear();
}

void CallEditor::SwapActs(int16_t mode) {
    const QString name = CallNameLab.Caption();
    if (name.trimmed().isEmpty()) return;
    const int i = ActList.ListIndex();
    const bool moveLine = i >= 2 && MoveLine(ActList.List(i));
    MessageResult = 0;
    MessageInput.clear();

    if (!rectangle() && AsymCall == -1 && mode == 1) {
        // Assign to one move of an asymmetric call: the movers of the SETTINGS.
        if (!moveLine) return;
        const int s = ActList.ItemData(i);
        MoveSlot* slot = MoveTable.at(s);
        if (!slot || slot->actCode == 0) return;
        if (askMessage(QStringLiteral("Reassign active dancers as selected in 'SETTINGS/MOVE'?"), QStringLiteral("5662123")) != 6) return;
        const int64_t code = calleditor::JoinActCode(calleditor::ActHeadOf(slot->actCode, false), CodeLab.Caption().right(4), false);
        if (code == 0) return;
        QString text = QStringLiteral("move ");
        for (int j = 0; j <= 8; ++j)
            if (YShape(j).Visible()) text += (j == 0 ? QStringLiteral("ALL") : QStringLiteral("Dcr.") + QString::number(j)) + QStringLiteral(" &");
        if (text.endsWith(QStringLiteral(" &"))) text.chop(2);
        slot->actCode = code;
        slot->moveText = text;
        dropApproval(s);
        UpdateActs(static_cast<int16_t>(s));
        CallEditorUnsaved = -1;
        return;
    }
    if (!rectangle() && AsymCall == -1) {
        // The boys/girls pattern of every act complemented; the whole call only.
        if (i >= 2) return;
        if (askMessage(QStringLiteral("This action will swap Boys/Girls and reassign bridge numbers in all listed moves") + QStringLiteral(" for '") +
                           name + QStringLiteral("'.") + CrLf + CrLf + QStringLiteral("Continue?"),
                       QStringLiteral("5662123")) != 6)
            return;
        for (int s = 1; s <= calleditor::MoveTable::Capacity; ++s) {
            MoveSlot* slot = MoveTable.at(s);
            if (slot->actCode == 0) continue;
            const auto head = calleditor::ComplementAsymHead(calleditor::ActHeadOf(slot->actCode, false));
            if (!head) continue;
            slot->actCode = calleditor::JoinActCode(*head, calleditor::MoverCodeOf(slot->actCode, false), false);
            const calleditor::ActNames names = NamesOf(slot->actCode, true);
            slot->header = names.header;
            slot->moveText = names.move;
            dropApproval(s);
        }
        UpdateActs(static_cast<int16_t>(ActList.ListCount() > 2 ? ActList.ItemData(2) : 0));
        CallEditorUnsaved = -1;
        return;
    }

    QList<int> lines;
    QString description;
    if (i < 2) {
        for (int l = 2; l < ActList.ListCount(); ++l) lines.append(l);
        description = QStringLiteral("This action will swap active dancers in all moves listed for '") + name + QStringLiteral("'.");
    } else {
        lines.append(i);
        if (!moveLine) lines.append(MoveLinesAfter(ActList, i));
        description = QStringLiteral("This action will swap active dancers in '") + ActList.List(i) + QStringLiteral("'.");
    }
    std::function<QString(const QString&)> swap;
    if (!rectangle()) {
        int answer = 0;
        {
            ButtonCaptions captions(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"));
            answer = askMessage(description + CrLf + CrLf + QStringLiteral("1 = swap Beaux for Belles") + CrLf + QStringLiteral("2 = swap 1+3 for 2+4") +
                                    CrLf + QStringLiteral("3 = cross swap Beaux 1+3 for Belle 2+4 etc."),
                                QStringLiteral("5661151"));
        }
        const auto p = calleditor::SquareSwap(answer == 1 ? 1 : answer == 6 ? 2 : answer == 7 ? 3 : 0);
        if (!p) return;
        swap = [p](const QString& mover) { return calleditor::PermuteMover(mover, *p); };
    } else {
        Messenger& box = forms().messenger();
        box.SwapFrame.setVisible(true);
        const int answer = askMessage(description, QStringLiteral("5661031"));
        box.SwapFrame.setVisible(false);
        if (answer != 1) return;
        const bool numSwap = box.NumSwap.Value() == 1;
        const QString switchBox = SwitchBox.Text();
        if (numSwap && !calleditor::SwitchBoxMap(QStringLiteral("123456"), switchBox)) return;
        std::optional<calleditor::RectanglePermutation> p;
        for (int o = 0; o <= 4; ++o)
            if (box.SwapOpt(o).Value()) p = calleditor::RectangleSwap(o, box.SwapCheck.Value() == 1);
        swap = [p, numSwap, switchBox](const QString& mover) {
            if (p) return calleditor::PermuteMover(mover, *p);
            return numSwap ? calleditor::SwitchBoxMap(mover, switchBox).value_or(mover) : mover;
        };
    }
    int selected = 0;
    for (int l : lines) {
        if (!MoveLine(ActList.List(l))) continue;
        const int s = ActList.ItemData(l);
        MoveSlot* slot = MoveTable.at(s);
        if (!slot || slot->actCode == 0) continue;
        const int64_t code = calleditor::JoinActCode(calleditor::ActHeadOf(slot->actCode, rectangle()),
                                                     swap(calleditor::MoverCodeOf(slot->actCode, rectangle())), rectangle());
        if (code == 0) continue;
        slot->actCode = code;
        slot->moveText = NamesOf(code, false).move;   // the list names the dancers that move now
        dropApproval(s);
        if (l == i) selected = s;
    }
    UpdateActs(static_cast<int16_t>(selected));
    CallEditorUnsaved = -1;
}

void CallEditor::AssActs() {
    const int i = ActList.ListIndex();
    const bool moveLine = i >= 2 && MoveLine(ActList.List(i));
    if (!rectangle() && AsymCall == -1 && (moveLine || i < 0)) {
        SwapActs(1);
        return;
    }
    if (i < 2) return;
    const int s = ActList.ItemData(i);
    if (MoveTable.slot(s).actCode == 0) return;
    const auto settings = CompleteSettingsCode(*this);
    if (!settings) return;
    const int64_t code = *settings;
    const calleditor::ActNames names = calleditor::ComposeNames(Settings, Captions);
    bool any = false;
    if (!moveLine) {
        for (int a = 0; a < Settings.arr.size(); ++a) any = any || Settings.arrSel(a);
        for (int a = 0; a < Settings.act.size(); ++a) any = any || Settings.actSel(a);
    } else {
        for (int a = 0; a < Settings.name.size(); ++a) any = any || Settings.nameSel(a);
    }
    if (!any) return;
    const QString question = (moveLine ? QStringLiteral("Changing to") + CrLf + CrLf + names.move
                                       : QStringLiteral("Changing Actives to") + CrLf + CrLf + names.header) +
                             CrLf + CrLf + QStringLiteral("Do you want to proceed?");
    MessageResult = 0;
    MessageInput.clear();
    if (askMessage(question, QStringLiteral("5672123")) != 6) return;
    if (moveLine) {
        MoveSlot* slot = MoveTable.at(s);
        slot->actCode = code;
        slot->header = names.header;
        slot->moveText = names.move;
        dropApproval(s);
    } else {
        const int head = calleditor::ActHeadOf(code, rectangle());
        for (int l : MoveLinesAfter(ActList, i)) {
            MoveSlot* slot = MoveTable.at(ActList.ItemData(l));
            if (!slot || slot->actCode == 0) continue;
            slot->actCode = calleditor::JoinActCode(head, calleditor::MoverCodeOf(slot->actCode, rectangle()), rectangle());
            slot->header = names.header;
            dropApproval(ActList.ItemData(l));
        }
    }
    UpdateActs(static_cast<int16_t>(s));
    CallEditorUnsaved = -1;
}

void CallEditor::Combine(int16_t mode) {
    CopyWindow& c = *Copy;
    if (!rectangle() && AsymCall == -1) return;
    const int i = ActList.ListIndex();
    const bool blank = CallNameLab.Caption().trimmed().isEmpty();
    if (mode == 0) {
        if (blank || i < 2 || MoveLine(ActList.List(i))) {
            CombFrame.setVisible(false);
            return;
        }
        const QList<int> moves = MoveLinesAfter(ActList, i);
        c.combineHeader = i;
        c.combineLast = moves.isEmpty() ? i : moves.last();
        c.combineHeaderText = ActList.List(i);
        CombFrame.Move(EFrame.Left() + 135, EFrame.Top() + 3240, CombFrame.Width(), CombFrame.Height());
        CombFrame.setVisible(true);
        CombFrame.ZOrder(0);
        return;
    }
    CombFrame.setVisible(false);
    const int header = c.combineHeader, last = c.combineLast;
    c.combineHeader = c.combineLast = -1;
    if (blank || (i >= 2 && MoveLine(ActList.List(i)))) return;
    // The remembered places must still hold the first act as it was listed.
    const int n = ActList.ListCount();
    bool intact = header >= 2 && last >= header && last < n && ActList.List(header) == c.combineHeaderText && !MoveLine(ActList.List(header)) &&
                  (last + 1 >= n || !MoveLine(ActList.List(last + 1)));
    for (int l = header + 1; intact && l <= last; ++l) intact = MoveLine(ActList.List(l));
    if (!intact) {
        refuseMessage(QStringLiteral("The first call is no longer listed where it was.") + CrLf + CrLf +
                          QStringLiteral("Select it and click 'Combine' again."),
                      QStringLiteral("5661011"));
        return;
    }
    auto parts = [&](const QList<int>& lines) {
        QList<calleditor::CombinePart> out;
        for (int l : lines) {
            const MoveSlot& s = MoveTable.slot(ActList.ItemData(l));
            out.append({calleditor::MoverCodeOf(s.actCode, rectangle()), s.macros, s.steps});
        }
        return out;
    };
    QList<int> firstLines;
    for (int l = header + 1; l <= last; ++l) firstLines.append(l);
    const QList<int> secondLines = i >= 2 ? MoveLinesAfter(ActList, i) : QList<int>{};
    const calleditor::CombineResult r = calleditor::CombineActs(parts(firstLines), parts(secondLines), FrameBufferType::LastFrame);
    switch (r.failure) {
    case calleditor::CombineFailure::CountMismatch:
        refuseMessage(QStringLiteral("Calls must have matching moves to combine!"), QStringLiteral("5661011"));
        return;
    case calleditor::CombineFailure::Unmatched:
        refuseMessage(QStringLiteral("Could not match moves!"), QStringLiteral("5661011"));
        return;
    case calleditor::CombineFailure::TooLong:
        refuseMessage(QStringLiteral("The combined move would last %1 steps; a move can last at most %2.").arg(r.longest).arg(FrameBufferType::LastFrame),
                      QStringLiteral("5661011"));
        return;
    case calleditor::CombineFailure::None: break;
    }
    MessageResult = 0;
    MessageInput.clear();
    if (askMessage(QStringLiteral("Combining selected calls"), QStringLiteral("5661031")) != 1) return;
    for (int k = 0; k < firstLines.size(); ++k)
        if (MoveSlot* s = MoveTable.at(ActList.ItemData(firstLines[k]))) {
            s->macros = r.combined[k].macros;
            s->steps = static_cast<int16_t>(r.combined[k].steps);
            dropApproval(ActList.ItemData(firstLines[k]));
        }
    CallEditorUnsaved = -1;
}
