// The COPY window and the MODIFY frame of the call editors driven through their controls: a
// shipped call copied mirrored into a new call, played, saved and checked by the move checker in
// its four flips; damaged and overlong sources; single moves and acts copied from the window and
// from the editor's own list; moves mirrored in place; dancers swapped and reassigned; two acts
// combined.
#include "call_editor/core/MoveModify.h"
#include "call_editor/tools/CallEditor.h"
#include "call_editor/tools/CallEditorCopy.h"
#include "engine/MoveCheck.h"
#include "platform/ports/FakePorts.h"
#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/Logo.h"
#include "shell/MainFrame.h"
#include "shell/Messenger.h"
#include "tests/common/TestSupport.h"
#include "tests/common/UiInput.h"
#include "tests/common/UserInput.h"
#include "tests/call_editor/EditorFixture.h"

#include <QListWidget>

#include <gtest/gtest.h>

namespace {

const QString CrLf = QStringLiteral("\r\n");

class CopyTools : public EditorFixture {
protected:
    static int rowOf(const platform::ui::ListBox& list, const QString& text) {
        for (int r = 0; r < list.ListCount(); ++r)
            if (list.List(r) == text) return r;
        return -1;
    }
    // A shipped record opened with Edit.
    bool openRecord(CallEditor& ed, int formID, int callID) {
        if (!chooseStart(ed, formID)) return false;
        const int row = rowOf(ed.EditList, one(QStringLiteral("SELECT Name FROM Calls WHERE CallID = ?;"), callID));
        return userinput::ClickRow(ed.EditList, row) && click(ed.CmdBut(3)) && ed.MovesOpen == -1;
    }
    // A new custom call made with New and Save, opened from a start formation with Edit >.
    int newCallFrom(CallEditor& ed, const QString& name, int formID) {
        {
            MessageScript answers({6, 1});
            click(ed.CmdBut(2));
            type(ed.header.ShortBox, name.left(8));
            type(ed.header.LongBox, name);
            type(ed.header.BeatBox, QStringLiteral("4"));
            click(ed.CmdBut(1));
        }
        const int callID = ed.header.ShortBox.Tag().toInt();
        if (callID == 0 || !chooseStart(ed, formID) || !click(ed.CmdBut(5)) || ed.MovesOpen != -1) return 0;
        return callID;
    }
    QString movesOf(const CallEditor& ed) {
        QString out;
        for (int s = 1; s <= calleditor::MoveTable::Capacity; ++s)
            if (ed.MoveTable.slot(s).actCode != 0) out += QString::number(ed.MoveTable.slot(s).actCode) + u':' + ed.MoveTable.slot(s).macros + u';';
        return out;
    }
};

// ---- Whole calls --------------------------------------------------------------------------------

TEST_F(CopyTools, AShippedCallCopiedMirroredIntoANewCallIsSavedAndDancesToTheMirroredEnd) {
    // VEER LEFT from the eight chain thru as all eight dance it (the shipped move also holds a
    // block for the ends alone; this copy is about the one block).
    exec(QStringLiteral("UPDATE Moves SET Move = '005' || substr(Move, instr(Move, 'X100003300')) WHERE MvID = 125005;"));
    ASSERT_EQ(one(QStringLiteral("SELECT substr(Move, 1, 13) FROM Moves WHERE MvID = 125005;")), QStringLiteral("005X100003300"));
    CallEditor& ed = open();
    ed.SpeedScroll.setValue(10);
    const int callID = newCallFrom(ed, QStringLiteral("MIRRORED VEER"), 5);
    ASSERT_GT(callID, 600);
    CopyWindow& c = *ed.Copy;
    EXPECT_FALSE(ed.PFrame.Visible());

    // Clone opens the window on the new record: its formation's calls, none selected to read.
    ASSERT_TRUE(click(ed.CmdBut(12)));
    ASSERT_TRUE(ed.PFrame.Visible());
    EXPECT_EQ(ed.PFrame.Left(), 9090);
    EXPECT_EQ(ed.PFrame.Height(), 8450);
    EXPECT_EQ(c.CFormList.ItemData(c.CFormList.ListIndex()), 5);
    EXPECT_EQ(c.CCallList.ListIndex(), 0);
    EXPECT_EQ(c.CActList.ListCount(), 0);
    const int veer = rowOf(c.CCallList, QStringLiteral("VEER LEFT"));
    ASSERT_GE(veer, 0);
    ASSERT_TRUE(doubleClickRow(c.CCallList, veer));
    ASSERT_EQ(c.CActList.ListCount(), 7);
    EXPECT_EQ(c.CActList.List(0), QStringLiteral("VEER LEFT"));
    EXPECT_EQ(c.CActList.List(1), QStringLiteral("from ") + c.CFormList.Text());
    EXPECT_TRUE(c.CActList.List(3).startsWith(QStringLiteral("   move ")));

    // Mirror all moves.
    {
        MessageScript script({1});
        ASSERT_TRUE(click(ed.CmdBut(27)));
        ASSERT_EQ(script.shown.size(), 1);
        EXPECT_EQ(script.shown[0].code, QStringLiteral("5611031"));
        EXPECT_EQ(script.shown[0].text, QStringLiteral("Going to copy all moves from VEER LEFT to MIRRORED VEER") + CrLf + QStringLiteral("and MIRROR.") +
                                            CrLf + CrLf + QStringLiteral("(Right and Left in highlighted macros will be reversed)"));
    }
    EXPECT_FALSE(ed.PFrame.Visible());
    EXPECT_EQ(CallEditorUnsaved, -1);
    ASSERT_EQ(ed.MoveTable.count(), 4);
    EXPECT_EQ(ed.MoveTable.slot(1).macros, QStringLiteral("L07210.983 010"));
    EXPECT_EQ(ed.MoveTable.slot(1).steps, 10);
    EXPECT_TRUE(ed.MoveTable.slot(1).actString.isEmpty());
    EXPECT_EQ(ed.ActList.ListCount(), 7);

    // Not played yet: saving is refused.
    {
        MessageScript script({6, 6, 1});
        ASSERT_TRUE(click(ed.CmdBut(15)));
        ASSERT_EQ(script.shown.size(), 3);
        EXPECT_TRUE(script.shown[2].text.contains(QStringLiteral("has not been approved"))) << qPrintable(script.shown[2].text);
    }
    // Played onto the mirror of the shipped end formation (the other two-faced line): approved at once.
    EXPECT_EQ(one(QStringLiteral("SELECT substr(Move, 5, 8) FROM Moves WHERE MvID = 125005;")), QStringLiteral("10000330"));
    ASSERT_TRUE(chooseEnd(ed, 34));
    {
        MessageScript script;
        ASSERT_TRUE(playAct(ed, 2));
        EXPECT_TRUE(script.shown.isEmpty());
    }
    EXPECT_EQ(ed.MoveTable.slot(1).actString.left(3), QStringLiteral("034"));
    {
        MessageScript script({6, 6});
        ASSERT_TRUE(click(ed.CmdBut(15)));
        EXPECT_EQ(script.shown.size(), 2);
    }
    const int32_t mvID = callID * 1000 + 5;
    const QString stored = one(QStringLiteral("SELECT Move FROM Moves WHERE MvID = ?;"), mvID);
    ASSERT_TRUE(stored.startsWith(QStringLiteral("005X100003400Y1000010L07210.983 010Z"))) << qPrintable(stored);
    const engine::MoveCheckReport report = engine::CheckMoveId(forms().logo().connection(), false, mvID);
    EXPECT_TRUE(report.ok) << qPrintable(report.error);
    EXPECT_TRUE(report.allMatch()) << qPrintable(engine::FormatMoveCheck(report));
}

TEST_F(CopyTools, AWholeCallCopyThatCannotBeReadLeavesTheOpenCallAsItWas) {
    // A damaged source and one of 113 moves, both from formation 47 beside the shipped calls.
    QString overlong = QStringLiteral("047X100004700");
    for (int i = 0; i < 113; ++i) overlong += QStringLiteral("Y1111008C+4008Z");
    exec(QStringLiteral("UPDATE Moves SET Move = ? WHERE MvID = ?;"), QStringLiteral("047X1000047"), 2047);
    const QString callOf2 = one(QStringLiteral("SELECT Name FROM Calls WHERE CallID = 2;"));
    CallEditor& ed = open();
    ASSERT_TRUE(openRecord(ed, 47, 1));
    const QString before = movesOf(ed);
    ASSERT_FALSE(before.isEmpty());
    ASSERT_TRUE(click(ed.CmdBut(12)));
    CopyWindow& c = *ed.Copy;
    // The record's own line is selected and its act listed.
    EXPECT_EQ(c.CCallList.Text(), ed.CallNameLab.Caption());
    EXPECT_EQ(c.CActList.ListCount(), 4);

    const int damaged = rowOf(c.CCallList, callOf2);
    ASSERT_GE(damaged, 0);
    {
        MessageScript script({1});
        ASSERT_TRUE(doubleClickRow(c.CCallList, damaged));
        ASSERT_EQ(script.shown.size(), 1) << qPrintable(script.shown.value(0).text) << " / " << qPrintable(script.shown.value(1).text);
        EXPECT_EQ(script.shown[0].text, QStringLiteral("Could not read Call Data!"));
        EXPECT_EQ(script.shown[0].code, QStringLiteral("5391011"));
    }
    EXPECT_EQ(c.CActList.ListCount(), 0);
    {
        MessageScript script({1, 1});
        ASSERT_TRUE(click(ed.CmdBut(23)));
        ASSERT_EQ(script.shown.size(), 2);
        EXPECT_EQ(script.shown[1].text, QStringLiteral("Could not read Call Data!"));
        EXPECT_EQ(script.shown[1].code, QStringLiteral("5631011"));
    }
    EXPECT_EQ(movesOf(ed), before);
    EXPECT_EQ(ed.ActList.ListCount(), 4);
    EXPECT_EQ(CallEditorUnsaved, 0);

    exec(QStringLiteral("UPDATE Moves SET Move = ? WHERE MvID = ?;"), overlong, 2047);
    {
        MessageScript script({1});
        ASSERT_TRUE(doubleClickRow(c.CCallList, damaged));
        ASSERT_EQ(script.shown.size(), 1);
        EXPECT_EQ(script.shown[0].text, QStringLiteral("Call Data Overload!"));
        EXPECT_EQ(script.shown[0].code, QStringLiteral("5401011"));
    }
    EXPECT_EQ(c.CActList.ListCount(), 0);
    {
        MessageScript script({1, 1});
        ASSERT_TRUE(click(ed.CmdBut(27)));
        ASSERT_EQ(script.shown.size(), 2);
        EXPECT_EQ(script.shown[1].code, QStringLiteral("5641011"));
    }
    EXPECT_EQ(movesOf(ed), before);

    // A group header names no record; an empty line just empties the act list.
    int header = -1, blank = -1;
    for (int r = 0; r < c.CCallList.ListCount(); ++r) {
        if (header < 0 && c.CCallList.List(r).endsWith(u':')) header = r;
        if (blank < 0 && c.CCallList.List(r).isEmpty()) blank = r;
    }
    {
        MessageScript script({1});
        ASSERT_TRUE(doubleClickRow(c.CCallList, header));
        ASSERT_EQ(script.shown.size(), 1);
        EXPECT_EQ(script.shown[0].text, QStringLiteral("Could not find Call"));
    }
    {
        MessageScript script;
        ASSERT_TRUE(doubleClickRow(c.CCallList, blank));
        EXPECT_TRUE(script.shown.isEmpty());
    }
    EXPECT_EQ(c.CActList.ListCount(), 0);
    ASSERT_TRUE(click(ed.CmdBut(18)));
    EXPECT_FALSE(ed.PFrame.Visible());
}

// ---- Single moves and acts -----------------------------------------------------------------------

TEST_F(CopyTools, AMoveAndAnActAreCopiedFromTheWindowAndAMoveFromTheEditorsOwnList) {
    CallEditor& ed = open();
    ASSERT_TRUE(openRecord(ed, 47, 1));   // one act of one move: C+4008
    ASSERT_EQ(ed.MoveTable.count(), 1);
    ASSERT_TRUE(click(ed.CmdBut(12)));
    CopyWindow& c = *ed.Copy;
    const int two = rowOf(c.CCallList, one(QStringLiteral("SELECT Name FROM Calls WHERE CallID = 2;")));
    ASSERT_TRUE(doubleClickRow(c.CCallList, two));
    ASSERT_EQ(c.CActList.ListCount(), 4);

    // The move line, mirrored, with the movers of the SETTINGS (heads 1 and 3).
    ASSERT_TRUE(click(ed.ArrLab(1)));
    ASSERT_TRUE(click(ed.ActLab(1)));
    const QString code = ed.CodeLab.Caption();
    ASSERT_TRUE(userinput::ClickRow(c.CActList, 3));
    {
        MessageScript script({6});
        ASSERT_TRUE(click(ed.CmdBut(17)));
        ASSERT_EQ(script.shown.size(), 1);
        EXPECT_EQ(script.shown[0].code, QStringLiteral("5052123"));
        EXPECT_TRUE(script.shown[0].text.startsWith(QStringLiteral("Do you want this move to be a MIRROR of") + CrLf + CrLf));
    }
    ASSERT_EQ(ed.MoveTable.count(), 2);
    EXPECT_EQ(ed.MoveTable.slot(2).macros, QStringLiteral("C+4008"));
    EXPECT_EQ(calleditor::FormatActCode(ed.MoveTable.slot(2).actCode, false), code);
    EXPECT_FALSE(ed.PFrame.Visible());
    EXPECT_EQ(CallEditorUnsaved, -1);

    // The act header: its moves appended as one act under the SETTINGS' head, movers kept.
    ASSERT_TRUE(click(ed.CmdBut(12)));
    ASSERT_TRUE(doubleClickRow(c.CActList.ListCount() ? c.CCallList : c.CCallList, two));
    ASSERT_TRUE(userinput::ClickRow(c.CActList, 2));
    {
        MessageScript script({6});
        ASSERT_TRUE(click(ed.CmdBut(16)));
        ASSERT_EQ(script.shown.size(), 1);
        EXPECT_EQ(script.shown[0].code, QStringLiteral("5062123"));
        EXPECT_TRUE(script.shown[0].text.startsWith(QStringLiteral("Going to copy all moves") + CrLf + QStringLiteral("from ")));
        EXPECT_TRUE(script.shown[0].text.endsWith(QStringLiteral("Note: You may have to reassign active dancers for these moves!")));
    }
    ASSERT_EQ(ed.MoveTable.count(), 3);
    EXPECT_EQ(ed.MoveTable.slot(3).macros, QStringLiteral("C-4008"));
    EXPECT_EQ(calleditor::MoverCodeOf(ed.MoveTable.slot(3).actCode, false), QStringLiteral("1111"));
    EXPECT_EQ(calleditor::ActHeadOf(ed.MoveTable.slot(3).actCode, false), code.left(4).toInt());

    // In/Ex: the reduced window copies single moves from the editor's own list, not acts.
    ASSERT_TRUE(click(ed.CmdBut(12)));
    ASSERT_TRUE(click(ed.CmdBut(22)));
    EXPECT_EQ(ed.PFrame.Height(), 4500);
    EXPECT_TRUE(ed.InLab.Visible());
    ASSERT_TRUE(userinput::ClickRow(ed.ActList, 2));
    {
        MessageScript script({1});
        ASSERT_TRUE(click(ed.CmdBut(16)));
        ASSERT_EQ(script.shown.size(), 1);
        EXPECT_EQ(script.shown[0].code, QStringLiteral("5041011"));
        EXPECT_TRUE(script.shown[0].text.startsWith(QStringLiteral("Only single moves can be copied from the internal list.")));
    }
    int firstMove = -1;
    for (int r = 3; r < ed.ActList.ListCount() && firstMove < 0; ++r)
        if (ed.ActList.List(r).startsWith(QStringLiteral("  ")) && ed.MoveTable.slot(ed.ActList.ItemData(r)).macros == u"C+4008") firstMove = r;
    ASSERT_GE(firstMove, 3);
    ASSERT_TRUE(userinput::ClickRow(ed.ActList, firstMove));
    ASSERT_TRUE(click(ed.ArrLab(1)));
    ASSERT_TRUE(click(ed.ActLab(2)));
    {
        MessageScript script({6});
        ASSERT_TRUE(click(ed.CmdBut(16)));
        ASSERT_EQ(script.shown.size(), 1);
        EXPECT_TRUE(script.shown[0].text.startsWith(QStringLiteral("Do you want this move to be identical to")));
    }
    ASSERT_EQ(ed.MoveTable.count(), 4);
    EXPECT_EQ(ed.MoveTable.slot(4).macros, QStringLiteral("C+4008"));
    // In/Ex again: the full window.
    ASSERT_TRUE(click(ed.CmdBut(12)));
    EXPECT_EQ(ed.PFrame.Height(), 8450);
    ASSERT_TRUE(click(ed.CmdBut(22)));
    ASSERT_TRUE(click(ed.CmdBut(22)));
    EXPECT_EQ(ed.PFrame.Height(), 8450);
    EXPECT_FALSE(ed.InLab.Visible());
}

TEST_F(CopyTools, ACopyWithIncompleteSettingsStoresNothing) {
    CallEditor& ed = open();
    ASSERT_TRUE(openRecord(ed, 47, 1));
    ASSERT_TRUE(click(ed.CmdBut(12)));
    CopyWindow& c = *ed.Copy;
    ASSERT_TRUE(doubleClickRow(c.CCallList, rowOf(c.CCallList, ed.CallNameLab.Caption())));
    // No arrangement chosen (the labels always keep one; a damaged state stands for it).
    for (auto& a : ed.Settings.arr) a = calleditor::LabelState::Available;
    ASSERT_TRUE(userinput::ClickRow(c.CActList, 3));
    const QString before = movesOf(ed);
    for (int button : {16, 17}) {
        for (auto& a : ed.Settings.arr) a = calleditor::LabelState::Available;
        MessageScript script({1, 6});
        ASSERT_TRUE(click(ed.CmdBut(button)));
        ASSERT_EQ(script.shown.size(), 1) << button;
        EXPECT_EQ(script.shown[0].text, QStringLiteral("The selection in 'SETTINGS' is not complete!"));
    }
    ASSERT_TRUE(userinput::ClickRow(c.CActList, 2));
    for (auto& a : ed.Settings.arr) a = calleditor::LabelState::Available;
    {
        MessageScript script({1, 6});
        ASSERT_TRUE(click(ed.CmdBut(16)));
        ASSERT_EQ(script.shown.size(), 1);
        EXPECT_EQ(script.shown[0].code, QStringLiteral("5251011"));
    }
    EXPECT_EQ(movesOf(ed), before);
    EXPECT_EQ(CallEditorUnsaved, 0);
}

// ---- The MODIFY frame ---------------------------------------------------------------------------------

TEST_F(CopyTools, MovesAreMirroredInPlaceByTheOptionsOfEitherRow) {
    CallEditor& ed = open();
    ASSERT_TRUE(openRecord(ed, 60, 7));   // four moves of turns and sideways lines
    CopyWindow& c = *ed.Copy;
    ASSERT_TRUE(click(ed.CmdBut(24)));
    ASSERT_TRUE(ed.ModFrame.Visible());
    const calleditor::MoveTable before = ed.MoveTable;
    // "Turn" off from the MODIFY row: both rows show it.
    ASSERT_TRUE(click(c.MirrMLab(calleditor::Turn)));
    EXPECT_EQ(c.MirrLab(calleditor::Turn).BackColor(), CopyWindow::OptionOff);
    EXPECT_EQ(c.MirrMLab(calleditor::Turn).BackColor(), CopyWindow::OptionOff);
    EXPECT_EQ(c.MirrLab(calleditor::LineForwardBack).BackColor(), CopyWindow::OptionOff);
    EXPECT_EQ(c.MirrLab(calleditor::LineLeftRight).BackColor(), CopyWindow::OptionOn);
    // The act header: every move of the act.
    ASSERT_TRUE(userinput::ClickRow(ed.ActList, 2));
    {
        MessageScript script({6});
        ASSERT_TRUE(click(ed.CmdBut(28)));
        ASSERT_EQ(script.shown.size(), 1);
        EXPECT_EQ(script.shown[0].code, QStringLiteral("5682123"));
    }
    calleditor::MirrorOptions o;
    o.on[calleditor::Turn] = false;
    for (int s = 1; s <= 4; ++s) {
        EXPECT_EQ(ed.MoveTable.slot(s).macros, calleditor::MirrorTransform(before.slot(s).macros, o, false).text) << s;
        EXPECT_EQ(ed.MoveTable.slot(s).actCode, before.slot(s).actCode);
    }
    EXPECT_TRUE(ed.MoveTable.slot(2).macros.contains(QStringLiteral("L02001.571 004"))) << qPrintable(ed.MoveTable.slot(2).macros);
    EXPECT_EQ(CallEditorUnsaved, -1);
    // No keeps the moves.
    const calleditor::MoveTable mirrored = ed.MoveTable;
    ASSERT_TRUE(userinput::ClickRow(ed.ActList, 3));
    {
        MessageScript script({7});
        ASSERT_TRUE(click(ed.CmdBut(28)));
    }
    EXPECT_EQ(ed.MoveTable.slot(1), mirrored.slot(1));
    ASSERT_TRUE(click(ed.CmdBut(30)));
    EXPECT_FALSE(ed.ModFrame.Visible());
}

TEST_F(CopyTools, SwapAsksWithNumberedButtonsAndPermutesTheMovers) {
    CallEditor& ed = open();
    ASSERT_TRUE(openRecord(ed, 60, 7));   // movers 1000, 0100, 0010, 0001
    ASSERT_TRUE(click(ed.CmdBut(24)));
    Messenger& box = forms().messenger();
    QStringList captions;
    box.onShown = [&] {
        captions = {box.MsgOK.Caption(), box.MsgYes.Caption(), box.MsgNo.Caption()};
        click(box.MsgYes);   // 2 = swap 1+3 for 2+4
    };
    for (int s = 1; s <= 4; ++s) ASSERT_FALSE(ed.MoveTable.slot(s).actString.isEmpty()) << "a stored act is approved";
    ASSERT_TRUE(click(ed.CmdBut(31)));   // nothing selected: the whole call
    box.onShown = nullptr;
    for (int s = 1; s <= 4; ++s)
        EXPECT_TRUE(ed.MoveTable.slot(s).actString.isEmpty()) << "a swapped act must be played and approved again: " << s;
    EXPECT_EQ(captions, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(box.MsgOK.Caption(), QStringLiteral("OK"));
    EXPECT_EQ(box.MsgYes.Caption(), QStringLiteral("Yes"));
    EXPECT_EQ(box.MsgNo.Caption(), QStringLiteral("No"));
    QStringList movers;
    for (int s = 1; s <= 4; ++s) movers << calleditor::MoverCodeOf(ed.MoveTable.slot(s).actCode, false);
    EXPECT_EQ(movers, (QStringList{"0010", "0001", "1000", "0100"}));
    EXPECT_EQ(CallEditorUnsaved, -1);

    // One move line, choice 1; Cancel changes nothing and still gives the captions back.
    const int line = 3;
    ASSERT_TRUE(userinput::ClickRow(ed.ActList, line));
    const int slot = ed.ActList.ItemData(line);
    const QString mover = calleditor::MoverCodeOf(ed.MoveTable.slot(slot).actCode, false);
    {
        MessageScript script({2});
        ASSERT_TRUE(click(ed.CmdBut(31)));
        ASSERT_EQ(script.shown.size(), 1);
        EXPECT_EQ(script.shown[0].code, QStringLiteral("5661151"));
        EXPECT_EQ(script.shown[0].text, QStringLiteral("This action will swap active dancers in '") + ed.ActList.List(line) + QStringLiteral("'.") + CrLf +
                                            CrLf + QStringLiteral("1 = swap Beaux for Belles") + CrLf + QStringLiteral("2 = swap 1+3 for 2+4") + CrLf +
                                            QStringLiteral("3 = cross swap Beaux 1+3 for Belle 2+4 etc."));
    }
    EXPECT_EQ(box.MsgOK.Caption(), QStringLiteral("OK"));
    EXPECT_EQ(calleditor::MoverCodeOf(ed.MoveTable.slot(slot).actCode, false), mover);
    ASSERT_TRUE(userinput::ClickRow(ed.ActList, line));
    {
        MessageScript script({1});
        ASSERT_TRUE(click(ed.CmdBut(31)));
    }
    EXPECT_EQ(calleditor::MoverCodeOf(ed.MoveTable.slot(slot).actCode, false),
              calleditor::PermuteMover(mover, *calleditor::SquareSwap(1)));
}

TEST_F(CopyTools, AssignGivesAnActOrAMoveTheActivesOfTheSettings) {
    CallEditor& ed = open();
    ASSERT_TRUE(openRecord(ed, 60, 7));
    ASSERT_TRUE(click(ed.CmdBut(24)));
    const calleditor::MoveTable before = ed.MoveTable;
    ASSERT_TRUE(userinput::ClickRow(ed.ActList, 2));
    ASSERT_TRUE(click(ed.ArrLab(1)));
    ASSERT_TRUE(click(ed.ActLab(1)));
    const QString code = ed.CodeLab.Caption();
    {
        MessageScript script({6});
        ASSERT_TRUE(click(ed.CmdBut(29)));
        ASSERT_EQ(script.shown.size(), 1);
        EXPECT_EQ(script.shown[0].code, QStringLiteral("5672123"));
        EXPECT_TRUE(script.shown[0].text.startsWith(QStringLiteral("Changing Actives to") + CrLf + CrLf));
    }
    for (int s = 1; s <= 4; ++s) {
        EXPECT_EQ(calleditor::ActHeadOf(ed.MoveTable.slot(s).actCode, false), code.left(4).toInt()) << s;
        EXPECT_EQ(calleditor::MoverCodeOf(ed.MoveTable.slot(s).actCode, false), calleditor::MoverCodeOf(before.slot(s).actCode, false)) << s;
    }
    // A move line takes the whole code.
    ASSERT_TRUE(userinput::ClickRow(ed.ActList, 3));
    const int slot = ed.ActList.ItemData(3);
    ASSERT_TRUE(click(ed.ArrLab(1)));
    ASSERT_TRUE(click(ed.ActLab(1)));
    ASSERT_TRUE(click(ed.NameLab(1)));
    const QString moveCode = ed.CodeLab.Caption();
    {
        MessageScript script({6});
        ASSERT_TRUE(click(ed.CmdBut(29)));
        ASSERT_EQ(script.shown.size(), 1);
        EXPECT_TRUE(script.shown[0].text.startsWith(QStringLiteral("Changing to") + CrLf + CrLf + QStringLiteral("move ")));
    }
    EXPECT_EQ(calleditor::FormatActCode(ed.MoveTable.slot(slot).actCode, false), moveCode);
}

TEST_F(CopyTools, CombineJoinsTheMovesOfTwoActsByTheirMovers) {
    CallEditor& ed = open();
    ASSERT_TRUE(openRecord(ed, 60, 7));
    ASSERT_TRUE(click(ed.CmdBut(24)));
    const calleditor::MoveTable before = ed.MoveTable;
    // With itself: every move doubled.
    ASSERT_TRUE(userinput::ClickRow(ed.ActList, 2));
    ASSERT_TRUE(click(ed.CmdBut(35)));
    ASSERT_TRUE(ed.CombFrame.Visible());
    EXPECT_EQ(ed.Copy->CombLab.Caption(), QStringLiteral("Select the second call and click OK"));
    {
        MessageScript script({1});
        ASSERT_TRUE(click(ed.CmdBut(37)));
        ASSERT_EQ(script.shown.size(), 1);
        EXPECT_EQ(script.shown[0].text, QStringLiteral("Combining selected calls"));
        EXPECT_EQ(script.shown[0].code, QStringLiteral("5661031"));
    }
    EXPECT_FALSE(ed.CombFrame.Visible());
    for (int s = 1; s <= 4; ++s) {
        EXPECT_EQ(ed.MoveTable.slot(s).macros, before.slot(s).macros + before.slot(s).macros) << s;
        EXPECT_EQ(ed.MoveTable.slot(s).steps, 2 * before.slot(s).steps) << s;
    }
    // Again and again: the doubled moves would outgrow what a move may last, and nothing changes.
    for (int round = 0; round < 4; ++round) {
        const calleditor::MoveTable now = ed.MoveTable;
        ASSERT_TRUE(userinput::ClickRow(ed.ActList, 2));
        ASSERT_TRUE(click(ed.CmdBut(35)));
        MessageScript script({1, 1});
        ASSERT_TRUE(click(ed.CmdBut(37)));
        ASSERT_EQ(script.shown.size(), 1);
        if (script.shown[0].text.startsWith(QStringLiteral("The combined move would last"))) {
            EXPECT_TRUE(script.shown[0].text.endsWith(QStringLiteral("a move can last at most 268.")));
            EXPECT_EQ(ed.MoveTable.slot(1), now.slot(1));
            return;
        }
    }
    FAIL() << "the combined moves never reached the bound";
}

TEST_F(CopyTools, CombineRefusesActsThatDoNotMatch) {
    CallEditor& ed = open();
    ASSERT_TRUE(openRecord(ed, 60, 7));   // one act of four moves
    // A second act of one move: a copy of the first move under another head.
    ASSERT_TRUE(click(ed.CmdBut(12)));
    CopyWindow& c = *ed.Copy;
    ASSERT_TRUE(doubleClickRow(c.CCallList, rowOf(c.CCallList, ed.CallNameLab.Caption())));
    ASSERT_TRUE(click(ed.ArrLab(1)));
    ASSERT_TRUE(click(ed.ActLab(1)));
    ASSERT_TRUE(userinput::ClickRow(c.CActList, 3));
    {
        MessageScript script({6});
        ASSERT_TRUE(click(ed.CmdBut(16)));
    }
    ASSERT_EQ(ed.ActList.ListCount(), 9);
    ASSERT_TRUE(click(ed.CmdBut(24)));
    const calleditor::MoveTable before = ed.MoveTable;
    int other = -1, big = -1;
    for (int r = 2; r < ed.ActList.ListCount(); ++r)
        if (!ed.ActList.List(r).startsWith(QStringLiteral("  "))) (r + 2 < ed.ActList.ListCount() && ed.ActList.List(r + 2).startsWith(u' ') ? big : other) = r;
    ASSERT_GE(other, 2);
    ASSERT_GE(big, 2);
    ASSERT_TRUE(userinput::ClickRow(ed.ActList, big));
    ASSERT_TRUE(click(ed.CmdBut(35)));
    ASSERT_TRUE(userinput::ClickRow(ed.ActList, other));
    {
        MessageScript script({1});
        ASSERT_TRUE(click(ed.CmdBut(37)));
        ASSERT_EQ(script.shown.size(), 1);
        EXPECT_EQ(script.shown[0].text, QStringLiteral("Calls must have matching moves to combine!"));
    }
    // The list changed between the two steps: the remembered place is checked.
    ASSERT_TRUE(userinput::ClickRow(ed.ActList, other));
    ASSERT_TRUE(click(ed.CmdBut(35)));
    ASSERT_TRUE(ed.CombFrame.Visible());
    {
        MessageScript script({6});
        ASSERT_TRUE(userinput::ClickRow(ed.ActList, other + 1));
        ASSERT_TRUE(click(ed.CmdBut(10)));   // the act's one move removed
    }
    ASSERT_TRUE(userinput::ClickRow(ed.ActList, 2));
    {
        MessageScript script({1});
        ASSERT_TRUE(click(ed.CmdBut(37)));
        ASSERT_EQ(script.shown.size(), 1);
        EXPECT_TRUE(script.shown[0].text.startsWith(QStringLiteral("The first call is no longer listed where it was.")));
    }
    EXPECT_EQ(ed.MoveTable.slot(1), before.slot(1));
}

// ---- The rectangle ------------------------------------------------------------------------------------

TEST_F(CopyTools, TheRectangleCopiesAWholeCallWithItsEndsAndSwapsThroughItsPanel) {
    MaintenanceMode = -1;
    forms().mainFrame().MenHexCall.Click();
    CallEditor& ed = forms().hexCall();
    ASSERT_TRUE(openRecord(ed, 202, 5));   // one act of two moves
    const calleditor::MoveTable own = ed.MoveTable;
    ASSERT_TRUE(click(ed.CmdBut(12)));
    EXPECT_EQ(ed.PFrame.BackColor(), 0xC0EFFFu);
    {
        MessageScript script({1});
        ASSERT_TRUE(click(ed.CmdBut(23)));
        ASSERT_EQ(script.shown.size(), 1);
    }
    // Copied onto itself: the same moves, each act still approved.
    for (int s = 1; s <= calleditor::MoveTable::Capacity; ++s) {
        EXPECT_EQ(ed.MoveTable.slot(s).macros, own.slot(s).macros) << s;
        EXPECT_EQ(ed.MoveTable.slot(s).actString, own.slot(s).actString) << s;
    }
    // Swap 1+4 / 2+5 with X Swap from the message box's panel.
    ASSERT_TRUE(click(ed.CmdBut(24)));
    Messenger& box = forms().messenger();
    box.onShown = [&] {
        EXPECT_TRUE(box.SwapFrame.Visible());
        click(box.SwapOpt(2));
        userinput::ClickBox(box.SwapCheck);
        click(box.MsgOK);
    };
    ASSERT_TRUE(click(ed.CmdBut(31)));
    box.onShown = nullptr;
    EXPECT_FALSE(box.SwapFrame.Visible());
    for (int s = 1; s <= calleditor::MoveTable::Capacity; ++s) {
        if (own.slot(s).actCode == 0) continue;
        EXPECT_EQ(calleditor::MoverCodeOf(ed.MoveTable.slot(s).actCode, true),
                  calleditor::PermuteMover(calleditor::MoverCodeOf(own.slot(s).actCode, true), *calleditor::RectangleSwap(2, true)))
            << s;
    }
}

}  // namespace
