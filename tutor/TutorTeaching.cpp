// Tutor: the teaching flow - program, call, start formation and variation lists, the command
// buttons and the list navigation.
#include "engine/EngineMath.h"
#include "shell/Globals.h"
#include "platform/ui/MessageBox.h"
#include "shell/database/Tables.h"
#include "shell/database/OptionKeys.h"
#include "tutor/Tutor.h"

#include <utility>
#include "tutor/TutorLists.h"

#include <QApplication>

#include <algorithm>

using engine::FieldNumber;

namespace {

// Sets SuppressEvents for a block and gives back the value it found.
struct Quiet {
    // The member initialiser reads the flag before the constructor body changes it, so a nested
    // Quiet finds -1, puts -1 back and leaves the outer block still silent.
    int16_t kept = SuppressEvents;
    Quiet() { SuppressEvents = -1; }
    ~Quiet() { SuppressEvents = kept; }
};

// Shows the wait cursor for a scope. Qt keeps override cursors on a stack, so every set needs its
// restore; the destructor does that on early returns too, and nested scopes stay balanced.
struct Hourglass {
    Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QApplication::restoreOverrideCursor(); }
};

// Replaces the rows of a list box. The number stored with a row is what the click handlers later
// read with ItemData: a CallID in the call list, a MvID in the formation list, an active code in
// the variation list.
void fillList(platform::ui::ListBox& list, const QList<tutor::ListLine>& lines) {
    list.Clear();
    for (const tutor::ListLine& l : lines) {
        list.AddItem(l.text);
        list.setItemData(list.NewIndex(), l.data);
    }
}

}  // namespace

// ---- Program and call lists ------------------------------------------------------------------------

void Tutor::ListCGroups() {
    {
        Quiet quiet;
        CallGroup.Clear();
        auto& g = tables().ClGData;
        g.setRecordSource(QStringLiteral("SELECT * FROM CallGroups ORDER BY Index;"));
        g.Refresh();
        for (bool more = !g.isEOF(); more; more = g.MoveNext() && !g.isEOF()) {
            CallGroup.AddItem(g.text(QStringLiteral("Name")));
            CallGroup.setItemData(CallGroup.NewIndex(), g.field(QStringLiteral("CGroup")).toInt());
        }
        // ClGData is shared through tables(), so its record source goes back to the plain table
        // once the ordered rows have been read.
        g.setRecordSource(QStringLiteral("CallGroups"));
    }
    // The program handler does not look at SuppressEvents: this selection fills the call list.
    if (CallGroup.ListCount() > 0) {
        // With row 0 already current the handler is called directly instead of relying on the
        // assignment to raise a click. This stands after the Quiet block, when SuppressEvents has
        // its earlier value again.
        if (CallGroup.ListIndex() == 0) onCallGroupClick();
        else CallGroup.setListIndex(0);
    }
}

void Tutor::onCallGroupClick() {
    const int i = CallGroup.ListIndex();
    // The tag goes straight into the queries of ListCalls and TeachOrder, so it must be set before
    // they run. Without a selection it is 0. Call 0 as the wanted call matches no row, since both
    // queries ask for CallID > 0, and so the first call is chosen.
    CallGroupTag = i >= 0 ? CallGroup.ItemData(i) : 0;
    ListCalls(0);
}

void Tutor::onSOptClick(int index) {
    // The button just chosen is the order (its neighbour may not be cleared yet).
    AlphabeticOrder = index == 1;
    // The order has already been taken over at this point: a suppressed click still changes it,
    // but neither refills the list nor stores the option.
    if (SuppressEvents) return;
    ListCalls(0);
    host().saveOption(OptTutorOrder, index);
}

// Fills the call list with the current group in alphabetical order, or hands over to TeachOrder.
// The call with callID is highlighted if it is in the list, else the first one. The highlighted
// call is not opened here; that waits for a click.
void Tutor::ListCalls(int32_t callID) {
    if (!AlphabeticOrder) {
        TeachOrder(callID);
        return;
    }
    Hourglass wait;
    ResFields();
    Quiet quiet;
    auto& c = tables().ClData;
    // Var > -1 leaves out the family heads, which carry Var -1. Their variants have a Var above 0
    // and come in as rows of their own, so no second query is needed as in TeachOrder.
    c.setRecordSource(QStringLiteral("SELECT * FROM Calls WHERE CallID > 0 AND CGroup = %1 AND Var > -1 AND Gen < 2 AND "
                                     "Hex < 2;")
                          .arg(CallGroupTag));
    c.Refresh();
    QList<tutor::ListLine> lines;
    for (bool more = !c.isEOF(); more; more = c.MoveNext() && !c.isEOF())
        lines.append({c.text(QStringLiteral("Name")), c.field(QStringLiteral("CallID")).toInt()});
    // Sorting uses the list control's own comparison instead of the database's order. Because the
    // sort is stable, calls whose names compare equal keep the order in which the query gave them.
    std::stable_sort(lines.begin(), lines.end(), [](const tutor::ListLine& a, const tutor::ListLine& b) {
        return platform::ui::ListItems::compare(a.text, b.text) < 0;
    });
    CallList.Clear();
    fillList(CallList, lines);
    int pick = 0;
    for (int i = 0; i < CallList.ListCount(); ++i)
        if (CallList.ItemData(i) == callID) pick = i;
    if (CallList.ListCount() > 0) CallList.setListIndex(pick);
    // Quiet keeps onCallListClick from acting on the new selection, so the tag is brought in step
    // by hand; an empty list gives 0.
    CallListTag = CallList.ListCount() > 0 ? CallList.ItemData(pick) : 0;
    c.setRecordSource(QStringLiteral("Calls"));
}

// Fills the call list in the order of the Index field. Var < 1 brings in the ordinary calls (0)
// and the family heads (-1). A head with CallID 40, for example, is replaced on the spot by the
// calls whose Var is 40, themselves ordered by Index.
void Tutor::TeachOrder(int32_t callID) {
    Hourglass wait;
    ResFields();
    Quiet quiet;
    auto& c = tables().ClData;
    c.setRecordSource(QStringLiteral("SELECT * FROM Calls WHERE CallID > 0 AND CGroup = %1 AND Var < 1 AND Gen < 2 AND "
                                     "Hex < 2 ORDER BY Index;")
                          .arg(CallGroupTag));
    c.Refresh();
    // The variants need a cursor of their own: a second query on ClData would lose the place of
    // the outer loop.
    platform::TableCursor variants;
    variants.setConnection(tables().connection());
    QList<tutor::ListLine> lines;
    for (bool more = !c.isEOF(); more; more = c.MoveNext() && !c.isEOF()) {
        const int var = c.field(QStringLiteral("Var")).toInt();
        const int id = c.field(QStringLiteral("CallID")).toInt();
        if (var == 0) {
            lines.append({c.text(QStringLiteral("Name")), id});
        } else if (var == -1) {
            // A family head is not listed: its variants stand in its place.
            variants.setRecordSource(QStringLiteral("SELECT * FROM Calls WHERE CGroup = %1 AND Var = %2 AND Gen < 2 AND "
                                                    "Hex < 2 ORDER BY Index;")
                                         .arg(CallGroupTag)
                                         .arg(id));
            variants.Refresh();
            for (bool v = !variants.isEOF(); v; v = variants.MoveNext() && !variants.isEOF())
                lines.append({variants.text(QStringLiteral("Name")), variants.field(QStringLiteral("CallID")).toInt()});
        }
    }
    CallList.Clear();
    fillList(CallList, lines);
    int pick = 0;
    for (int i = 0; i < CallList.ListCount(); ++i)
        if (CallList.ItemData(i) == callID) pick = i;
    if (CallList.ListCount() > 0) CallList.setListIndex(pick);
    CallListTag = CallList.ListCount() > 0 ? CallList.ItemData(pick) : 0;
    c.setRecordSource(QStringLiteral("Calls"));
}

void Tutor::onCallListClick() {
    if (SuppressEvents) return;
    // A fresh pick of a call drops a focus wish left over from the variation list, so that
    // FocusAfterPick does not jump to the formations.
    pickGoesToFormations_ = false;
    LoadCall();
}

void Tutor::onCallListDblClick() { LoadCall(); }

// After a pick in the call, formation or variation list: with a call ready to play the focus rests
// on ">>", so that Enter plays it; after the last "to" line it rests on the formation list.
void Tutor::FocusAfterPick() {
    // The exchange reads and clears the wish in one go, so it counts for a single pick.
    if (std::exchange(pickGoesToFormations_, false)) FormList.SetFocus();
    else if (PlayState == 1) CmdBut(4).SetFocus();
}

// ---- Opening a call --------------------------------------------------------------------------------

void Tutor::LoadCall() {
    if (SuppressEvents) return;
    // The reset comes before the selection is looked at: with no call chosen, or one that cannot
    // be opened, the window stays empty instead of showing the previous call.
    ResFields();
    const int i = CallList.ListIndex();
    if (i < 0 || CallList.ItemData(i) == 0) return;
    const int callID = CallList.ItemData(i);
    CallListTag = callID;
    Hourglass wait;
    Tables& logo = tables();
    auto& c = logo.ClData;
    c.setRecordSource(QStringLiteral("Calls"));
    logo.CallOpen(static_cast<int16_t>(callID));
    // CallOpen reports failure through CancelFlag, not through a return value, so the flag has to
    // be tested before ClData is read.
    if (CancelFlag == -1) return;
    const QString name = c.text(QStringLiteral("Name"));
    LongLab(0).setCaption(name);
    LongLab(1).setCaption(name);
    const QString own = c.fieldIndex(QStringLiteral("Definition")) >= 0 ? c.text(QStringLiteral("Definition")) : QString();
    // ShownDefinition may ask for the definition of another call. The callback opens that call on
    // the same ClData cursor, or answers nullopt if it cannot be opened.
    NoteBox.setText(tutor::ShownDefinition(own, [&](int other) -> std::optional<QString> {
        logo.CallOpen(static_cast<int16_t>(other));
        if (CancelFlag == -1) return std::nullopt;
        return c.text(QStringLiteral("Definition"));
    }));
    // Brings ClData back to the chosen call, as the callback above may have left it on another
    // one.
    logo.CallOpen(static_cast<int16_t>(callID));

    // The start formations of the call: symmetric moves from symmetric formations of a known group.
    QList<tutor::StartEntry> entries;
    auto& mv = logo.MvData;
    mv.setRecordSource(QStringLiteral("SELECT * FROM Moves WHERE CallID = %1;").arg(callID));
    mv.Refresh();
    QList<std::pair<int32_t, QString>> moves;
    for (bool more = !mv.isEOF(); more; more = mv.MoveNext() && !mv.isEOF())
        moves.append({mv.field(QStringLiteral("MvID")).toInt(), mv.text(QStringLiteral("Move"))});
    mv.setRecordSource(QStringLiteral("Moves"));
    for (const auto& [mvID, move] : moves) {
        if (move.size() >= 4 && move[3] == u'#') continue;   // an asymmetric call
        // A MvID is the CallID times 1000 plus the formation's number: MvID 51007 of call 51 gives
        // formation 7. Results outside 1 to 999 cannot be such a pair and are passed over.
        const int formID = mvID - callID * 1000;
        if (formID <= 0 || formID > 999) continue;
        const auto form = readFormation(formID);
        if (!form || form->asym != 0) continue;
        // The entry takes the group's order and name from FmGData, so the group must be open
        // first; a formation whose group cannot be opened is left out of the list.
        logo.GroupOpen(static_cast<int16_t>(form->fgroup));
        if (CancelFlag == -1) continue;
        auto& g = logo.FmGData;
        entries.append({form->fgroup, g.field(QStringLiteral("Index")).toInt(), form->index, form->name,
                        g.text(QStringLiteral("Name")), mvID});
    }
    {
        Quiet quiet;
        fillList(FormList, tutor::StartFormationLines(entries));
        // Row 1 is chosen because row 0 is taken to be a group heading, as onFormListClick also
        // does. The selection is silent, hence the direct call of OpenFormation below.
        if (FormList.ListCount() > 1) FormList.setListIndex(1);
        formListLastIndex_ = FormList.ListIndex();
    }
    OpenFormation();
}

// Reads one formation into a value of its own, so the result stays good when FmData moves on. As a
// side effect the shared FmData cursor is left on this formation. Numbers outside 1 to 999 and
// rows that cannot be opened give nullopt.
std::optional<tutor::StartFormation> Tutor::readFormation(int formID) {
    if (formID <= 0 || formID > 999) return std::nullopt;
    Tables& logo = tables();
    logo.FormOpen(static_cast<int16_t>(formID));
    if (CancelFlag == -1) return std::nullopt;
    auto& f = logo.FmData;
    tutor::StartFormation s;
    s.formID = formID;
    // The fields are read by position: 1 to 8 fill the dancers and 9 to 20 the twelve act entries.
    // Changing the order of the table's columns would break this. Both arrays are used from index
    // 1.
    for (int k = 1; k <= 8; ++k) s.dancer[static_cast<size_t>(k)] = f.text(k);
    for (int k = 1; k <= 12; ++k) s.act[static_cast<size_t>(k)] = f.text(8 + k);
    s.name = f.text(QStringLiteral("Name"));
    s.fgroup = static_cast<int>(FieldNumber(f.text(QStringLiteral("FGroup")), 1, 12));
    s.index = f.field(QStringLiteral("Index")).toInt();
    s.asym = f.field(QStringLiteral("Asym")).toInt();
    s.arrCode = f.text(QStringLiteral("ArrCode"));
    s.rev = f.fieldIndex(QStringLiteral("Rev")) >= 0 ? f.text(QStringLiteral("Rev")) : QString();
    return s;
}

// Gives the formation's name followed by its group's name. It falls back to the bare name if the
// group cannot be opened and to an empty string if the formation cannot. Both FmData and FmGData
// are moved by it.
QString Tutor::formationName(int formID) {
    const auto form = readFormation(formID);
    if (!form) return QString();
    Tables& logo = tables();
    logo.GroupOpen(static_cast<int16_t>(form->fgroup));
    if (CancelFlag == -1) return form->name;
    return form->name + u' ' + logo.FmGData.text(QStringLiteral("Name"));
}

// ---- Start formations and variations ------------------------------------------------------------------

void Tutor::OpenFormation() {
    const int i = FormList.ListIndex();
    // The remainder by 1000 takes the formation number out of the MvID, 51007 giving 7. A heading
    // carries 0 and ends the method here.
    const int formID = i >= 0 ? FormList.ItemData(i) % 1000 : 0;
    if (formID == 0) return;
    FormListTag = formID;
    // The variations are listed without opening one, because Normalize and MarkShells have to run
    // first; OpenVariation follows further down with row 0 chosen.
    LoadMoves(0, false);
    Normalize();
    MarkShells();
    PlayState = 0;
    if (MoveList.ListCount() > 0) {
        {
            Quiet quiet;
            MoveList.setListIndex(0);
            moveListLastIndex_ = 0;
        }
        OpenVariation();
    }
    MoveList.SetFocus();
}

void Tutor::LoadMoves(int filter, bool openFirst) {
    const int i = FormList.ListIndex();
    if (i < 0 || FormList.List(i).trimmed().isEmpty()) return;
    const int32_t mvID = FormList.ItemData(i);
    const int callID = mvID / 1000;
    const int formID = mvID - callID * 1000;
    FormListTag = formID;
    Tables& logo = tables();
    logo.FormOpen(static_cast<int16_t>(formID));
    // Filter -1 relists the variations while keeping the arrangement and leaving the choice of a
    // row to the caller. Other filters reset the arrangement here and pick row 0 at the end.
    if (filter != -1) {
        ArrRev();
        ChArrLab(NormalArrangement);
    }
    if (mvID == 0 || callID == 0 || formID == 0) return;
    auto& mv = logo.MvData;
    mv.setRecordSource(QStringLiteral("Moves"));
    logo.MoveOpen(mvID);
    if (CancelFlag == -1) {
        askMessage(QStringLiteral("Could not find Call"), QStringLiteral("4021011"));
        return;
    }
    const QString move = mv.text(QStringLiteral("Move"));
    {
        Quiet quiet;
        // ActiveCode goes in through a local, and whatever VariationLines leaves there is written
        // back before the list is filled.
        int code = ActiveCode;
        const auto lines = tutor::VariationLines(
            move, filter, code, [](int head) { return tutor::ActHeaderText(head); },
            [this](int end) { return formationName(end); });
        ActiveCode = code;
        fillList(MoveList, lines);
    }
    if (filter != -1 && MoveList.ListCount() > 0) {
        {
            Quiet quiet;
            MoveList.setListIndex(0);
            moveListLastIndex_ = 0;
        }
        if (openFirst) OpenVariation();
    }
}

void Tutor::OpenVariation() {
    const int i = MoveList.ListIndex();
    if (i < 0) return;
    // The row's number is the active code itself. It has to be in ActiveCode before ShowActives
    // and ShowState run; a row with code 0 has nothing to open.
    ActiveCode = MoveList.ItemData(i);
    if (ActiveCode == 0) return;
    ShowActives();
    ShowState(FormListTag);
    const int f = FormList.ListIndex();
    const int32_t mvID = f >= 0 ? FormList.ItemData(f) : 0;
    if (mvID == 0) return;
    // State 1 stands for a call ready to play, which FocusAfterPick and the closing of the start
    // frame both test.
    PlayState = 1;
    InitCall(mvID);
    {
        Quiet quiet;
        CScroll.setValue(0);
        // The scroll range follows FrameCount, so it is set after InitCall. A negative count is
        // taken as 0, and Quiet keeps the reset from acting as a move by the user.
        CScroll.setMax(std::max(FrameCount, 0));
    }
    CmdBut(4).SetFocus();
}

// An empty selection counts as a heading too, so the playing buttons 1 to 6 do nothing in either
// case.
bool Tutor::selectedLineIsHeader() const {
    const int i = FormList.ListIndex();
    return i < 0 || FormList.ItemData(i) == 0;
}

void Tutor::onFormListClick() {
    if (SuppressEvents) return;
    pickGoesToFormations_ = false;
    int i = FormList.ListIndex();
    if (i >= 0 && FormList.ItemData(i) == 0) {
        Quiet quiet;
        // A heading cannot be chosen, so the selection moves on in the direction it came from:
        // from row 3 onto heading 4 it goes to 5, from row 5 up onto heading 4 it goes to 3. The
        // top heading leads to row 1.
        if (i == 0) i = 1;
        else if (i > formListLastIndex_) i += 1;
        else i -= 1;
        i = std::clamp(i, 0, FormList.ListCount() - 1);
        FormList.setListIndex(i);
    }
    formListLastIndex_ = FormList.ListIndex();
    OpenFormation();
    CmdBut(4).SetFocus();
}

void Tutor::onFormListDblClick() { OpenFormation(); }

void Tutor::onMoveListClick() {
    if (SuppressEvents) return;
    int i = MoveList.ListIndex();
    if (i < 0) return;
    bool toFormations = false;
    if (MoveList.List(i).startsWith(u' ')) {
        // A "to" line: the neighbouring variation's header is taken instead.
        Quiet quiet;
        // The last "to" line has no header below it: the choice wraps round to the first
        // variation, and the focus is sent to the formation list.
        if (i == MoveList.ListCount() - 1) {
            i = 0;
            toFormations = true;
        } else if (i > moveListLastIndex_) {
            i += 1;
        } else {
            i -= 1;
        }
        MoveList.setListIndex(std::clamp(i, 0, MoveList.ListCount() - 1));
    }
    moveListLastIndex_ = MoveList.ListIndex();
    for (int k = 1; k <= 8; ++k) Shells[static_cast<size_t>(k)].visible = true;
    OpenVariation();
    // Set after OpenVariation, which puts the focus on ">>" itself; the focus is then placed again
    // to suit the pick.
    pickGoesToFormations_ = toFormations;
    if (toFormations) FormList.SetFocus();
    else CmdBut(4).SetFocus();
}

void Tutor::onMoveListDblClick() {
    onCmdButClick(10);
    onCmdButClick(4);
}

// ---- Command buttons -----------------------------------------------------------------------------------

void Tutor::onCmdButClick(int index) {
    if (index >= 1 && index <= 6 && selectedLineIsHeader()) return;
    switch (index) {
    case 0:
        // Steps through the flips 0, 1, 2, 3 and back to 0.
        FlipClick((Flip + 1) % 4);
        ShowState(FormListTag);
        break;
    case 1:
        PlayState = 1;
        CScroll.setValue(0);
        // Called by hand so that the change is handled even when the bar already stood at the
        // start.
        onCScrollChange();
        break;
    case 2:
    case 5:
        Shapes(-1);
        PlayState = 0;
        XTimer.setEnabled(false);
        // The focus goes to the button that starts again what was stopped: 3 for stop button 2,
        // and 4 for stop button 5.
        CmdBut(index == 2 ? 3 : 4).SetFocus();
        break;
    case 3:
        Shapes(0);
        PlayState = 3;
        XTimer.setEnabled(true);
        CmdBut(2).SetFocus();
        break;
    case 4:
        Shapes(0);
        PlayState = 2;
        XTimer.setEnabled(true);
        CmdBut(5).SetFocus();
        break;
    case 6:
        PlayState = 1;
        CScroll.setValue(CScroll.Max());
        onCScrollChange();
        break;
    case 7:
        LoadMoves(0);
        break;
    case 8:
        LoadCall();
        FormList.SetFocus();
        break;
    case 9:
        OpenFormation();
        break;
    case 10:
        OpenVariation();
        break;
    case 11:
        StartFrame.setVisible(false);
        placeStartButtons();
        // With a variation ready, Enter plays it.
        if (PlayState != 0) CmdBut(4).SetFocus();
        break;
    case 12: {
        StartFrame.setVisible(false);
        placeStartButtons();
        host().showHelpContents();
        break;
    }
    default: break;
    }
}

// ---- Reset -------------------------------------------------------------------------------------------------

void Tutor::ResFields() {
    // Puts the window back to having no call open: arrangement, colours, flip, shells, lists,
    // captions and note. It is called before a call list is refilled and before a call is loaded.
    ChArrLab(NormalArrangement);
    RotClick(1);
    RotClick(3);
    BClick(1);
    GClick(1);
    for (int k = 1; k <= 4; ++k) {
        AHLab(k).setBackColor(White);
        ASLab(k).setBackColor(White);
    }
    FlipClick(0);
    for (int k = 1; k <= 8; ++k) Shells[static_cast<size_t>(k)].visible = true;
    {
        // Clearing the lists must not run their click handlers, which would try to open what is
        // being taken away.
        Quiet quiet;
        FormList.Clear();
        MoveList.Clear();
    }
    FormListTag = 0;
    StartLab.setCaption(QString());
    LongLab(0).setCaption(QString());
    LongLab(1).setCaption(QString());
    NoteBox.setText(QString());
    NoteBox.Move(NoteBox.Left(), 6525, 2775, 1680);
    // Stops a running dance as well, so that the timer does not go on playing a call whose lists
    // are empty.
    PlayState = 0;
    XTimer.setEnabled(false);
}

// ---- The main frame switches to the tutor ---------------------------------------------------------------------

void Tutor::Shown() {
    {
        Quiet quiet;
        if (CallGroup.Text() == QLatin1String("MS")) {
            for (int i = 0; i < CallList.ListCount(); ++i)
                if (CallList.ItemData(i) == 51) {
                    CallList.setListIndex(i);
                    break;
                }
        } else if (CallList.ListCount() > 0) {
            CallList.setListIndex(0);
        }
    }
}
