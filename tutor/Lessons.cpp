#include "tutor/Lessons.h"

#include "engine/EngineMath.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MessageBox.h"
#include "shell/Globals.h"
#include "shell/database/BusyRead.h"
#include "shell/database/OptionKeys.h"
#include "shell/database/Tables.h"
#include "tutor/TutorLists.h"
#include "tutor/Quiet.h"
#include "tutor/TutorRecords.h"
#include "tutor/TutorStage.h"

#include <QApplication>

#include <algorithm>
#include <utility>

namespace tutor {

namespace {

struct Hourglass {
    Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QApplication::restoreOverrideCursor(); }
};

void fillList(platform::ui::ListBox& list, const QList<ListLine>& lines) {
    list.Clear();
    for (const ListLine& l : lines) {
        list.AddItem(l.text);
        list.setItemData(list.NewIndex(), l.data);
    }
}

// The row whose data is `data` picked again (none when no row has it).
template <class List>
void pickBack(List& list, int32_t data) {
    int row = -1;
    for (int i = 0; i < list.ListCount() && row < 0; ++i)
        if (list.ItemData(i) == data) row = i;
    list.setListIndex(row);
}

}  // namespace

Lessons::Lessons(platform::ui::Container& window, Array<platform::ui::CommandButton>& buttons, LessonsPort& port)
    : CFrame(window), FFrame(window), NoteBox(window, true), CmdBut(buttons), port_(port) {}

// ---- Layout ------------------------------------------------------------------------------------------

void Lessons::layOut(Array<Label>& help) {
    auto caption = [](Label& l, const char* text, double left, double top, double width, double height = 255) {
        l.setCaption(QString::fromLatin1(text));
        l.setBackStyle(0);
        l.Move(left, top, width, height);
    };
    auto step = [](Label& l, const char* digit, double left, double top) {
        l.setCaption(QString::fromLatin1(digit));
        l.setAlignment(2);
        l.setFontBold(true);
        l.setBackColor(0x404040);
        l.setForeColor(0xFFFFFF);
        l.Move(left, top, 255, 255);
    };

    // Steps 1 and 2: the program and the call.
    CFrame.setCaption(QStringLiteral("CALLS"));
    CFrame.Move(60, 45, 3330, 8520);
    step(StepLab1, "1", 120, 285);
    caption(SelProgLab, "SELECT PROGRAM", 435, 285, 1700);
    CallGroup.setStyle(2);
    CallGroup.Move(120, 585, 1500, 315);
    CallGroup.setToolTipText(QStringLiteral("SELECT DANCE PROGRAM"));
    SOpt(0).setCaption(QStringLiteral("Teaching Order"));
    SOpt(0).Move(1710, 540, 1530, 240);
    SOpt(1).setCaption(QStringLiteral("A-Z"));
    SOpt(1).Move(1710, 780, 1530, 240);
    SOpt(1).setValue(true);
    CallList.Move(120, 1080, 3090, 3900);
    step(StepLab2, "2", 120, 5070);
    caption(SelCallLab, "SELECT CALL", 435, 5070, 1500);
    CmdBut(8).setCaption(QStringLiteral("Open"));
    CmdBut(8).setToolTipText(QStringLiteral("MANUALLY SELECT CALL"));
    CmdBut(8).Move(CFrame.Left() + 2310, CFrame.Top() + 5010, 900, 345);
    LongLab0.Move(120, 5460, 3090, 285);
    LongLab0.setFontBold(true);
    LongLab0.setBackColor(colour::White);
    caption(DefLab, "DEFINITION", 120, 5940, 1200);
    DefLab.setFontBold(true);
    caption(NoteLab, "click to enlarge", 1380, 5940, 1500);
    NoteLab.setForeColor(0x800000);
    help(2).Move(CFrame.Left() + 2970, CFrame.Top() + 285, 240, 255);

    NoteBox.Move(270, 6525, 2775, 1680);
    NoteBox.setLocked(true);

    // Steps 3 and 4: the start formation and the variation.
    FFrame.setCaption(QStringLiteral("FORMATIONS"));
    FFrame.Move(3480, 45, 5130, 2475);
    LongLab1.Move(120, 240, 4890, 255);
    LongLab1.setFontBold(true);
    LongLab1.setBackColor(colour::White);
    FormList.Move(120, 540, 2370, 1455);
    step(StepLab3, "3", 120, 2070);
    caption(SelFormLab, "SELECT FORMATION", 435, 2070, 1400);
    CmdBut(9).setCaption(QStringLiteral("Open"));
    CmdBut(9).setToolTipText(QStringLiteral("MANUALLY SELECT FORMATION"));
    CmdBut(9).Move(FFrame.Left() + 1800, FFrame.Top() + 2010, 690, 330);
    caption(AnimLab, "ANIMATIONS", 2610, 540, 1000);
    AnimLab.setFontBold(true);
    // The start formation's name and group take a row of their own beneath the caption.
    StartLab.Move(2610, 810, 2400, 255);
    StartLab.setBackStyle(0);
    MoveList.Move(2610, 1080, 2400, 915);
    step(StepLab4, "4", 2610, 2070);
    caption(SelMoveLab, "SELECT MOVE", 2910, 2070, 1050);
    CmdBut(10).setCaption(QStringLiteral("Open"));
    CmdBut(10).setToolTipText(QStringLiteral("MANUALLY SELECT MOVE"));
    CmdBut(10).Move(FFrame.Left() + 3975, FFrame.Top() + 2010, 480, 330);
    CmdBut(7).setCaption(QStringLiteral("Reset"));
    CmdBut(7).setToolTipText(QStringLiteral("SHOW NORMAL SETUP"));
    CmdBut(7).Move(FFrame.Left() + 4470, FFrame.Top() + 2010, 570, 330);
    help(3).Move(FFrame.Left() + 4770, FFrame.Top() + 240, 240, 255);
}

void Lessons::wire() {
    CallGroup.onClick = [this] { onCallGroupClick(); };
    SOpt.on(&platform::ui::OptionButton::onClick, [this](int i) { onSOptClick(i); });
    CallList.onClick = [this] { onCallListClick(); };
    CallList.onDblClick = [this] { onCallListDblClick(); };
    FormList.onClick = [this] { onFormListClick(); };
    FormList.onDblClick = [this] { onFormListDblClick(); };
    MoveList.onClick = [this] { onMoveListClick(); };
    MoveList.onDblClick = [this] { onMoveListDblClick(); };
    // A pick with the mouse ends with the focus where the pick sends it, once the button is up:
    // the toolkit gives the pressed list the focus, and a click on the line already chosen is no
    // new choice, so without this Enter would go to the list instead of playing the call.
    for (platform::ui::ListBox* list : {&CallList, &FormList, &MoveList})
        list->onMouseUp = [this](int button, int, double, double) {
            if (button == platform::ui::Button::Left) FocusAfterPick();
        };
    NoteLab.onClick = [this] { onNoteLabClick(); };
}

// ---- Program and call lists ------------------------------------------------------------------------

void Lessons::ListCGroups() {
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
        g.setRecordSource(QStringLiteral("CallGroups"));
    }
    // The program handler does not look at SuppressEvents: this selection fills the call list.
    if (CallGroup.ListCount() > 0) {
        if (CallGroup.ListIndex() == 0) onCallGroupClick();
        else CallGroup.setListIndex(0);
    }
}

// Each pick of the lessons clears what the one before showed and resets the tutor's floor before it
// reads: the database is held first, and a pick another program's lock refuses goes back to the
// row picked before with nothing changed (the action says so once).
void Lessons::onCallGroupClick() {
    if (!HoldForAction(QStringLiteral("Calls"))) {
        Quiet quiet;
        pickBack(CallGroup, CallGroupTag);
        return;
    }
    const int i = CallGroup.ListIndex();
    CallGroupTag = i >= 0 ? CallGroup.ItemData(i) : 0;
    ListCalls(0);
}

void Lessons::onSOptClick(int index) {
    if (SuppressEvents) {
        // The button just chosen is the order (its neighbour may not be cleared yet).
        AlphabeticOrder = index == 1;
        return;
    }
    // The calls are read again in the new order: a lock of another program keeps the list and
    // the order it is shown in (its button picked again), and the action says why once.
    if (!HoldForAction(QStringLiteral("Calls"))) {
        const bool shown = AlphabeticOrder;
        {
            Quiet quiet;
            SOpt(shown ? 1 : 0).setValue(true);
            SOpt(shown ? 0 : 1).setValue(false);
        }
        AlphabeticOrder = shown;
        return;
    }
    AlphabeticOrder = index == 1;
    ListCalls(0);
    port_.saveOption(OptTutorOrder, index);
}

// The call list filled with the lines, the call callID picked (else the first).
void Lessons::showCalls(const QList<ListLine>& lines, int32_t callID) {
    CallList.Clear();
    fillList(CallList, lines);
    int pick = 0;
    for (int i = 0; i < CallList.ListCount(); ++i)
        if (CallList.ItemData(i) == callID) pick = i;
    if (CallList.ListCount() > 0) CallList.setListIndex(pick);
    CallListTag = CallList.ListCount() > 0 ? CallList.ItemData(pick) : 0;
}

void Lessons::ListCalls(int32_t callID) {
    if (!AlphabeticOrder) {
        TeachOrder(callID);
        return;
    }
    Hourglass wait;
    ResFields();
    Quiet quiet;
    auto& c = tables().ClData;
    c.setRecordSource(QStringLiteral("SELECT * FROM Calls WHERE CallID > 0 AND CGroup = %1 AND Var > -1 AND Gen < 2 AND "
                                     "Hex < 2;")
                          .arg(CallGroupTag));
    c.Refresh();
    QList<tutor::ListLine> lines;
    for (bool more = !c.isEOF(); more; more = c.MoveNext() && !c.isEOF())
        lines.append({c.text(QStringLiteral("Name")), c.field(QStringLiteral("CallID")).toInt()});
    std::stable_sort(lines.begin(), lines.end(), [](const tutor::ListLine& a, const tutor::ListLine& b) {
        return platform::ui::ListItems::compare(a.text, b.text) < 0;
    });
    showCalls(lines, callID);
    c.setRecordSource(QStringLiteral("Calls"));
}

void Lessons::TeachOrder(int32_t callID) {
    Hourglass wait;
    ResFields();
    Quiet quiet;
    auto& c = tables().ClData;
    c.setRecordSource(QStringLiteral("SELECT * FROM Calls WHERE CallID > 0 AND CGroup = %1 AND Var < 1 AND Gen < 2 AND "
                                     "Hex < 2 ORDER BY Index;")
                          .arg(CallGroupTag));
    c.Refresh();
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
    showCalls(lines, callID);
    c.setRecordSource(QStringLiteral("Calls"));
}

void Lessons::onCallListClick() {
    if (SuppressEvents) return;
    pickGoesToFormations_ = false;
    LoadCall();
}

void Lessons::onCallListDblClick() { LoadCall(); }

// After a pick in the call, formation or variation list: with a call ready to play the focus rests
// on ">>", so that Enter plays it; after the last "to" line it rests on the formation list.
void Lessons::FocusAfterPick() {
    if (std::exchange(pickGoesToFormations_, false)) FormList.SetFocus();
    else if (port_.readyToPlay()) CmdBut(4).SetFocus();
}

// ---- Opening a call --------------------------------------------------------------------------------

void Lessons::LoadCall() {
    if (SuppressEvents) return;
    if (!HoldForAction(QStringLiteral("Calls"))) {
        Quiet quiet;
        pickBack(CallList, CallListTag);
        return;
    }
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
    if (CancelFlag == -1) return;
    const QString name = c.text(QStringLiteral("Name"));
    LongLab(0).setCaption(name);
    LongLab(1).setCaption(name);
    const QString own = c.fieldIndex(QStringLiteral("Definition")) >= 0 ? c.text(QStringLiteral("Definition")) : QString();
    NoteBox.setText(tutor::ShownDefinition(own, [&](int other) -> std::optional<QString> {
        logo.CallOpen(static_cast<int16_t>(other));
        if (CancelFlag == -1) return std::nullopt;
        return c.text(QStringLiteral("Definition"));
    }));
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
        const int formID = mvID - callID * 1000;
        if (formID <= 0 || formID > 999) continue;
        const auto form = ReadFormation(formID);
        if (!form || form->asym != 0) continue;
        logo.GroupOpen(static_cast<int16_t>(form->fgroup));
        if (CancelFlag == -1) continue;
        auto& g = logo.FmGData;
        entries.append({form->fgroup, g.field(QStringLiteral("Index")).toInt(), form->index, form->name,
                        g.text(QStringLiteral("Name")), mvID});
    }
    {
        Quiet quiet;
        fillList(FormList, tutor::StartFormationLines(entries));
        if (FormList.ListCount() > 1) FormList.setListIndex(1);
        formListLastIndex_ = FormList.ListIndex();
    }
    OpenFormation();
}

// ---- Start formations and variations ------------------------------------------------------------------

void Lessons::OpenFormation() {
    const int i = FormList.ListIndex();
    const int formID = i >= 0 ? FormList.ItemData(i) % 1000 : 0;
    if (formID == 0) return;
    FormListTag = formID;
    LoadMoves(0, false);
    port_.formationOpened();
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

void Lessons::LoadMoves(int filter, bool openFirst) {
    const int i = FormList.ListIndex();
    if (i < 0 || FormList.List(i).trimmed().isEmpty()) return;
    const int32_t mvID = FormList.ItemData(i);
    const int callID = mvID / 1000;
    const int formID = mvID - callID * 1000;
    FormListTag = formID;
    Tables& logo = tables();
    logo.FormOpen(static_cast<int16_t>(formID));
    if (filter != -1) {
        port_.formationRead();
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
        int code = port_.activeCode();
        const auto lines = tutor::VariationLines(
            move, filter, code, [](int head) { return tutor::ActHeaderText(head); },
            [](int end) { return FormationName(end); });
        port_.setActiveCode(code);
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

void Lessons::OpenVariation() {
    const int i = MoveList.ListIndex();
    if (i < 0) return;
    const int code = MoveList.ItemData(i);
    port_.setActiveCode(code);
    if (code == 0) return;
    port_.variationChosen(FormListTag);
    const int f = FormList.ListIndex();
    const int32_t mvID = f >= 0 ? FormList.ItemData(f) : 0;
    if (mvID == 0) return;
    port_.prepare(mvID);
    CmdBut(4).SetFocus();
}

void Lessons::StartChanged() {
    if (FormListTag == 0 || selectedLineIsHeader()) return;
    // The variations listed anew (another arrangement) leave none chosen: nothing plays until
    // the learner picks one.
    if (MoveList.ListIndex() < 0) port_.nothingToPlay();
    else port_.prepare(chosenMove());
}

bool Lessons::selectedLineIsHeader() const {
    const int i = FormList.ListIndex();
    return i < 0 || FormList.ItemData(i) == 0;
}

void Lessons::onFormListClick() {
    if (SuppressEvents) return;
    if (!HoldForAction(QStringLiteral("Formations"))) {
        Quiet quiet;
        FormList.setListIndex(formListLastIndex_);
        return;
    }
    pickGoesToFormations_ = false;
    int i = FormList.ListIndex();
    if (i >= 0 && FormList.ItemData(i) == 0) {
        Quiet quiet;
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

void Lessons::onFormListDblClick() { OpenFormation(); }

void Lessons::onMoveListClick() {
    if (SuppressEvents) return;
    int i = MoveList.ListIndex();
    if (i < 0) return;
    if (!HoldForAction(QStringLiteral("Moves"))) {
        Quiet quiet;
        MoveList.setListIndex(moveListLastIndex_);
        return;
    }
    bool toFormations = false;
    if (MoveList.List(i).startsWith(u' ')) {
        // A "to" line: the neighbouring variation's header is taken instead.
        Quiet quiet;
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
    port_.showAllDancers();
    OpenVariation();
    pickGoesToFormations_ = toFormations;
    if (toFormations) FormList.SetFocus();
    else CmdBut(4).SetFocus();
}

void Lessons::onMoveListDblClick() {
    port_.command(10);
    port_.command(4);
}

// ---- Reset -------------------------------------------------------------------------------------------------

void Lessons::ResFields() {
    port_.resetFloor();
    {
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
}

// ---- The main frame switches to the tutor ---------------------------------------------------------------------

void Lessons::Shown() {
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

// ---- Command buttons -----------------------------------------------------------------------------------

void Lessons::command(int index) {
    // Reset and the Open buttons read the picked call's moves again: the database is held first,
    // and a press another program's lock refuses changes nothing (the action says so once).
    if (index != 8 && !HoldForAction(QStringLiteral("Moves"))) return;
    switch (index) {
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
    default: break;
    }
}

int32_t Lessons::chosenMove() const {
    const int f = FormList.ListIndex();
    return f >= 0 ? FormList.ItemData(f) : -1;
}

void Lessons::onNoteLabClick() {
    NoteBox.Move(NoteBox.Left(), NoteBox.Top(), NoteBox.Width() < 3000 ? 5250 : 2775, NoteBox.Height());
    NoteBox.ZOrder(0);
    CallList.SetFocus();
}

}  // namespace tutor
