// The call editors driven through their controls: Display > CALL EDITOR, the shipped moves of a
// call shown in the act list, a custom call created, renamed and deleted, the order of a group
// changed, the question before unsaved moves are dropped, the buttons of the two states, and the
// maintenance switch of the About box now that the editor is on the screen.
#include "tests/common/CallPanelOf.h"
#include "call_editor/core/EditorButtons.h"
#include "call_editor/core/MoveCode.h"
#include "call_editor/core/Timing.h"
#include "call_editor/tools/CallEditor.h"
#include "engine/Display.h"
#include "platform/ports/FakePorts.h"
#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/Logo.h"
#include "shell/MainFrame.h"
#include "shell/Messenger.h"
#include "modes/asym/ArrangementTable.h"
#include "tests/common/CaptionFit.h"
#include "tests/common/TestSupport.h"
#include "tests/common/UiInput.h"
#include "tests/common/UserInput.h"
#include "tests/call_editor/EditorFixture.h"

#include <QListWidget>

#include <cmath>

#include <gtest/gtest.h>

namespace {

using calleditor::ButtonChange;
using calleditor::EditorMode;

// Each test drives an editor through its own buttons, lists and boxes and then judges it by three
// things: its public state, the message boxes it raised, and the rows left in the database. A
// MessageScript in scope supplies the replies in order (6 Yes, 7 No, 1 OK, 2 Cancel, 5 Ignore) and
// records what was asked, so it must be constructed before the click that asks. The usual path is
// a start formation, a record from EditList, Edit, then play, change or record moves in MoveTable,
// and finally Save, which writes the move text back. Flags such as MovesOpen, CallEditorUnsaved
// and MaintenanceMode are globals or members that hold -1 for true and 0 for false. Records are
// keyed by call number times 1000 plus formation number, so call 1 on formation 47 is 1047.
class EditorWindow : public EditorFixture {
protected:
    // Picks the start formation of a group and the recorded call by name; false when missing.
    bool chooseRecord(CallEditor& ed, int formID, const QString& call) {
        // The start formation comes first because the records are then looked for by name in
        // EditList, the list that belongs to that formation.
        if (!chooseStart(ed, formID)) return false;
        for (int r = 0; r < ed.EditList.ListCount(); ++r)
            if (ed.EditList.List(r) == call) return userinput::ClickRow(ed.EditList, r);
        return false;
    }
    // Reads the square's table; the rectangle tests query HexMoves themselves. A record that does
    // not exist comes back as an empty text, which the deletion test relies on.
    QString storedMove(int32_t mvID) { return one(QStringLiteral("SELECT Move FROM Moves WHERE MvID = ?;"), mvID); }
    // The buttons as the table of a state has left them.
    void expectButtons(CallEditor& ed, EditorMode mode, const char* when) {
        // Walks the same rule table the editor is expected to follow, so a changed rule moves the
        // expectation with it. Buttons marked Keep are passed over, because their state depends on
        // what happened before and the table makes no promise about them.
        for (int i = 0; i < calleditor::ButtonCount; ++i) {
            const ButtonChange c = calleditor::ButtonRule(mode, i);
            if (c == ButtonChange::Keep) continue;
            EXPECT_EQ(ed.CmdBut(i).Enabled(), c == ButtonChange::Enable) << when << ": button " << i;
        }
    }
    // A custom call made through New and Save; answers the two questions.
    QList<ShownMessage> newCall(CallEditor& ed, const QString& shortName, const QString& name) {
        MessageScript answers({6, 1});
        EXPECT_TRUE(click(ed.CmdBut(2)));
        type(ed.header.ShortBox, shortName);
        type(ed.header.LongBox, name);
        type(ed.header.BeatBox, QStringLiteral("8"));
        type(ed.header.NoteBox, QStringLiteral("my own call"));
        EXPECT_TRUE(click(ed.CmdBut(1)));
        // The list is copied out here because the script ends with this function; the caller
        // checks the texts and codes later.
        return answers.shown;
    }
};

TEST_F(EditorWindow, DisplayMenuOpensTheSquareEditorAndAShippedCallsMovesShow) {
    CallEditor& ed = open();
    // FormsLoaded holds one character per form, '1' once the form is set up. Position 3 belongs to
    // the square call editor and position 4 to the rectangle one.
    EXPECT_EQ(FormsLoaded.at(3), u'1');
    EXPECT_EQ(forms().mainFrame().windowTitle(), QStringLiteral("VELQUORIN -CALL EDITOR"));
    QStringList groups;
    for (int i = 0; i < ed.header.CallGroup.ListCount(); ++i) groups << ed.header.CallGroup.List(i);
    EXPECT_TRUE(groups.contains(QStringLiteral("CUST")) && groups.contains(QStringLiteral("SPEC")) && groups.contains(QStringLiteral("MS")));
    EXPECT_FALSE(ed.header.NewGroup.Visible());
    expectButtons(ed, EditorMode::Browse, "after the set-up");

    const QString name = one(QStringLiteral("SELECT Name FROM Calls WHERE CallID = 1;"));
    ASSERT_TRUE(chooseRecord(ed, 47, name));
    ASSERT_TRUE(click(ed.CmdBut(3)));
    EXPECT_EQ(ed.MovesOpen, -1);
    EXPECT_EQ(ed.CallNameLab.Caption(), name);
    // The minimum of four rows guards the reads below: row 1 names the start formation, row 2 is
    // the first act and row 3 its first move. Later tests rely on the same layout when they click
    // row 2 for an act and row 3 for a move.
    ASSERT_GE(ed.ActList.ListCount(), 4);
    EXPECT_EQ(ed.ActList.List(1), QStringLiteral("from ") + ed.FormList.Text() + u' ' + ed.FormGroup.Text());
    EXPECT_EQ(ed.ActList.List(2), QStringLiteral("ALL  ALL  active"));
    EXPECT_EQ(ed.ActList.List(3), QStringLiteral("   move ALL"));
    expectButtons(ed, EditorMode::EditMoves, "with a record open");
    // The call list is locked while a record is open, so the header cannot drift to another call
    // than the one whose moves are shown.
    EXPECT_FALSE(ed.header.CallList.Enabled());
    // Dancers are numbered from 1 in Shell, so the square uses entries 1 to 8 and entry 0 is left
    // alone.
    for (int k = 1; k <= 8; ++k) EXPECT_TRUE(ed.Shell[k].visible) << k;

    // Clear closes the record.
    ASSERT_TRUE(click(ed.CmdBut(6)));
    EXPECT_EQ(ed.MovesOpen, 0);
    EXPECT_EQ(ed.ActList.ListCount(), 0);
    expectButtons(ed, EditorMode::Browse, "after Clear");

}

// Follows one call, number 601, through its whole life, so each step depends on the one before. It
// ends with a program call to show that the delete button tells the two kinds apart.
TEST_F(EditorWindow, ACustomCallIsCreatedRenamedAndDeletedOnBothFloors) {
    CallEditor& ed = open();
    const QList<ShownMessage> shown = newCall(ed, QStringLiteral("mine"), QStringLiteral("my first call"));
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].code, QStringLiteral("5512123"));
    EXPECT_EQ(shown[0].text, QStringLiteral("List 'MY FIRST CALL' as a new call (1) in 'CUSTOM' group ?"));
    // Index is quoted because it is a keyword in SQL. The typed beat count "8" is expected as the
    // two-digit "08", the call lands in group 8 with index 1, and the note is stored as it was
    // typed.
    EXPECT_EQ(one(QStringLiteral("SELECT Name || '|' || Short || '|' || CGroup || '|' || \"Index\" || '|' || Beats || '|' || Definition "
                                 "|| '|' || Var || '|' || Hex FROM Calls WHERE CallID = 601;")),
              QStringLiteral("MY FIRST CALL|MINE|8|1|08|my own call|0|0"));
    EXPECT_EQ(ed.header.CallGroup.Text(), QStringLiteral("CUST"));
    EXPECT_EQ(ed.header.CallList.Text(), QStringLiteral("MY FIRST CALL"));
    // The tag of the short name box carries the number of the call in the header. Tests use it to
    // learn which call an action will hit, and an empty tag means that no call is chosen.
    EXPECT_EQ(ed.header.ShortBox.Tag(), QStringLiteral("601"));
    EXPECT_EQ(ListsChanged, -1);

    // Renamed: a click into the long name, a new name, Save and Yes.
    {
        // A rename asks one question where a new call asks two. The question repeats the name as
        // typed, while the database and the list afterwards show it in upper case.
        MessageScript answers({6});
        type(ed.header.LongBox, QStringLiteral("my renamed call"));
        ASSERT_TRUE(click(ed.CmdBut(1)));
        ASSERT_EQ(answers.shown.size(), 1);
        EXPECT_EQ(answers.shown[0].code, QStringLiteral("5442123"));
        EXPECT_EQ(answers.shown[0].text, QStringLiteral("Save changes to my renamed call (CUST) ?"));
    }
    EXPECT_EQ(one(QStringLiteral("SELECT Name FROM Calls WHERE CallID = 601;")), QStringLiteral("MY RENAMED CALL"));
    EXPECT_EQ(ed.header.CallList.Text(), QStringLiteral("MY RENAMED CALL"));
    EXPECT_EQ(ed.header.ShortBox.Tag(), QStringLiteral("601")) << "the header stays on the call";
    // Save is disabled again because the header now matches what is stored.
    EXPECT_FALSE(ed.CmdBut(1).Enabled());

    // A name of another call is refused, whatever its case; Yes to continue keeps the entries.
    {
        MessageScript answers({6, 6});
        type(ed.header.LongBox, QStringLiteral("allemande left"));
        click(ed.CmdBut(1));
        ASSERT_EQ(answers.shown.size(), 2);
        EXPECT_EQ(answers.shown[0].text, QStringLiteral("This Call Name is already in use!"));
        EXPECT_EQ(answers.shown[1].text, QStringLiteral("Continue with this call?"));
    }
    EXPECT_EQ(one(QStringLiteral("SELECT Name FROM Calls WHERE CallID = 601;")), QStringLiteral("MY RENAMED CALL"));
    {
        MessageScript answers({1, 7});   // No to the continue question: the entries go
        // The refused name is still in the box, since the earlier Yes kept the entries, so a
        // second Save runs into the same refusal without retyping. The script answers that notice
        // with OK and then declines to continue.
        click(ed.CmdBut(1));
        // The refused save must not leave the cancel flag raised, or a later action that looks at
        // it would take itself for cancelled.
        EXPECT_EQ(CancelFlag, 0);
    }

    // Moves of the call on both floors (as the recording will store them).
    exec(QStringLiteral("INSERT INTO Moves (MvID, CallID, FormID, Move) VALUES (601047, 601, 47, '047X100004700Y1111008P008Z');"));
    // The rectangle's text has the same build with other widths: the approved end takes four
    // characters, 2020, and the movers take six digits, 101010.
    exec(QStringLiteral("INSERT INTO HexMoves (MvID, CallID, FormID, Move) VALUES (601202, 601, 202, '202X10002020Y101010008P008Z');"));

    // Deleted: asked twice; No to the first or Cancel to the last keeps everything.
    userinput::Pick(ed.header.CallList, 0);
    // Confirms that the list selection really brought call 601 into the header; otherwise the
    // deletions below would be tried on some other call.
    ASSERT_EQ(ed.header.ShortBox.Tag(), QStringLiteral("601"));
    // The two scripts cover both ways out: No to the first question, or Yes and then Cancel at the
    // last warning. After either of them the call row must still be there.
    for (const QList<int>& keep : {QList<int>{7}, QList<int>{6, 2}}) {
        MessageScript answers(keep);
        click(ed.CmdBut(4));
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM Calls WHERE CallID = 601;")), QStringLiteral("1"));
    }
    {
        MessageScript answers({6, 1});
        ASSERT_TRUE(click(ed.CmdBut(4)));
        ASSERT_EQ(answers.shown.size(), 2);
        EXPECT_EQ(answers.shown[0].text, QStringLiteral("Are you sure, you want to delete 'MY RENAMED CALL'?\r\n\r\n"
                                                        "1 moves have been recorded for this call and will be deleted!"));
        EXPECT_EQ(answers.shown[0].code, QStringLiteral("5573124"));
        EXPECT_EQ(answers.shown[1].text, QStringLiteral("Last warning -call we be deleted!"));
        EXPECT_EQ(answers.shown[1].code, QStringLiteral("5583032"));
    }
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM Calls WHERE CallID = 601;")), QStringLiteral("0"));
    // Both move tables are checked because a move row left behind would refer to a call that no
    // longer exists, and could attach itself to a later call given the same number.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM Moves WHERE CallID = 601;")), QStringLiteral("0"));
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM HexMoves WHERE CallID = 601;")), QStringLiteral("0"));
    EXPECT_TRUE(ed.header.ShortBox.Tag().isEmpty());

    // A program call cannot be deleted outside maintenance.
    userinput::PickData(ed.header.CallGroup, 1);
    userinput::Pick(ed.header.CallList, 0);
    MessageScript answers({1});
    click(ed.CmdBut(4));
    ASSERT_EQ(answers.shown.size(), 1);
    EXPECT_EQ(answers.shown[0].text, QStringLiteral("This is a 'Program' call and cannot be deleted."));
}

// Moves the call at index 3 to index 5 and checks that its neighbours close up, then shows that
// refused numbers leave the whole order of the group alone.
TEST_F(EditorWindow, IndexMovesACallWithinItsGroupAndRefusesOtherNumbers) {
    CallEditor& ed = open();
    ASSERT_TRUE(userinput::PickData(ed.header.CallGroup, 2));
    // Rows count from 0 and indexes from 1, so row 2 is the call of index 3. The query two lines
    // down confirms this before anything is moved.
    ASSERT_TRUE(userinput::Pick(ed.header.CallList, 2));   // the call of index 3
    const QString moved = ed.header.ShortBox.Tag();
    ASSERT_EQ(one(QStringLiteral("SELECT \"Index\" FROM Calls WHERE CallID = ?;"), moved), QStringLiteral("3"));
    // Remembered by call number, because its index is about to change: when the call at 3 goes to
    // 5, the one at 4 has to slide down to 3 to close the gap.
    const QString fourth = one(QStringLiteral("SELECT CallID FROM Calls WHERE CGroup = 2 AND \"Index\" = 4;"));
    {
        // The second list holds the text typed into the input box, and the first the answers to
        // the two message boxes around it.
        MessageScript answers({6, 1}, {QStringLiteral("5")});
        ASSERT_TRUE(click(ed.CmdBut(21)));
        ASSERT_EQ(answers.shown.size(), 2);
        EXPECT_EQ(answers.shown[0].code, QStringLiteral("5713124"));
        EXPECT_EQ(answers.shown[1].code, QStringLiteral("5548031"));
    }
    EXPECT_EQ(one(QStringLiteral("SELECT \"Index\" FROM Calls WHERE CallID = ?;"), moved), QStringLiteral("5"));
    EXPECT_EQ(one(QStringLiteral("SELECT \"Index\" FROM Calls WHERE CallID = ?;"), fourth), QStringLiteral("3"));
    // The list is sorted again after the move, so the selection has to follow the call and not the
    // row. The entry then starts with the new index padded to three digits and two blanks, "005
    // ".
    EXPECT_EQ(ed.header.CallList.ItemData(ed.header.CallList.ListIndex()), moved.toInt());
    EXPECT_TRUE(ed.header.CallList.Text().startsWith(QStringLiteral("005  ")));
    // Taken after the successful move, as the reference for the refused ones. The inner query
    // sorts first, so the indexes are joined in order and a gap or a doubled index would show in
    // the text.
    const QString order = one(QStringLiteral("SELECT group_concat(\"Index\") FROM (SELECT \"Index\" FROM Calls WHERE CGroup = 2 ORDER BY \"Index\");"));

    // The four inputs stand for a number below 1, one of more than three digits, one that is no
    // number, and a negative one. Each passes the two ordinary messages first and is turned down
    // by a third, hence three answers.
    for (const char* bad : {"0", "1000", "x", "-3"}) {
        // The first call of the group is chosen anew in each round, so that every refusal is tried
        // from the same starting point.
        userinput::Pick(ed.header.CallList, 0);
        MessageScript answers({6, 1, 1}, {QString::fromLatin1(bad)});
        click(ed.CmdBut(21));
        ASSERT_EQ(answers.shown.size(), 3) << bad;
        EXPECT_EQ(answers.shown[2].text, QStringLiteral("Invalid number!")) << bad;
    }
    EXPECT_EQ(one(QStringLiteral("SELECT group_concat(\"Index\") FROM (SELECT \"Index\" FROM Calls WHERE CGroup = 2 ORDER BY \"Index\");")), order);

    // The user's group is listed by name: Index does nothing there.
    newCall(ed, QStringLiteral("mine"), QStringLiteral("my first call"));
    MessageScript none;
    click(ed.CmdBut(21));
    EXPECT_TRUE(none.shown.isEmpty());
}

TEST_F(EditorWindow, UnsavedMovesAreNeverDroppedWithoutTheQuestion) {
    CallEditor& ed = open();
    const QString first = one(QStringLiteral("SELECT Name FROM Calls WHERE CallID = 1;"));
    const QString second = one(QStringLiteral("SELECT Name FROM Calls WHERE CallID = 2;"));
    ASSERT_TRUE(chooseRecord(ed, 47, first));
    ASSERT_TRUE(click(ed.CmdBut(3)));
    // A copy of the act list as it stands before the question. Comparing whole lists later shows
    // that a cancelled switch has neither cleared nor reloaded any row.
    const QStringList shownFirst = [&] {
        QStringList l;
        for (int i = 0; i < ed.ActList.ListCount(); ++i) l << ed.ActList.List(i);
        return l;
    }();
    // Setting the flag directly is enough to raise the question, since the editor goes by this
    // flag. The act list and the record stay as they were loaded, which makes the later comparison
    // exact.
    CallEditorUnsaved = -1;   // a recorded change (recording comes with the move table)

    // Switching to another record: Cancel keeps everything; Yes cannot save yet and keeps it too.
    for (const QList<int>& answers : {QList<int>{2}, QList<int>{6, 1}}) {
        MessageScript script(answers);
        EXPECT_FALSE(ed.CmdBut(3).Enabled()) << "Edit waits for Clear; a double click opens another record";
        for (int r = 0; r < ed.EditList.ListCount(); ++r)
            if (ed.EditList.List(r) == second) doubleClickRow(ed.EditList, r);
        // Ends the test here when no message came, because the next lines read the first entry. It
        // asks for at least one message and not for an exact number, as the two scripts hold one
        // and two answers.
        ASSERT_FALSE(script.shown.isEmpty());
        EXPECT_EQ(script.shown[0].code, QStringLiteral("5652143"));
        EXPECT_EQ(script.shown[0].text, QStringLiteral("Call in Call Editor has been changed.\r\n\r\nDo you want to save?"));
        EXPECT_EQ(CallEditorUnsaved, -1);
        EXPECT_EQ(ed.MovesOpen, -1);
        EXPECT_EQ(ed.CallNameLab.Caption(), first);
        QStringList now;
        for (int i = 0; i < ed.ActList.ListCount(); ++i) now << ed.ActList.List(i);
        EXPECT_EQ(now, shownFirst);
    }
    // Clear and Clear formation ask too.
    for (int button : {6, 19}) {
        MessageScript script({2});
        click(ed.CmdBut(button));
        ASSERT_EQ(script.shown.size(), 1) << button;
        EXPECT_EQ(ed.MovesOpen, -1) << button;
    }
    // No drops the changes and the other record opens.
    {
        MessageScript script({7});
        for (int r = 0; r < ed.EditList.ListCount(); ++r)
            if (ed.EditList.List(r) == second) doubleClickRow(ed.EditList, r);
        ASSERT_EQ(script.shown.size(), 1);
    }
    // After No the flag must be down, or the record just opened would count as changed and raise
    // the question again on the next switch.
    EXPECT_EQ(CallEditorUnsaved, 0);
    EXPECT_EQ(ed.CallNameLab.Caption(), second);
}

// A note made of a star and a call number is a reference: "*168" shows the note of call 168. The
// other rows show that the text is displayed as it stands when the call does not exist, when no
// number follows the star, or when there is no star.
TEST_F(EditorWindow, CallHeaderShowsTheNoteAnotherCallStandsFor) {
    exec(QStringLiteral("UPDATE Calls SET Definition = 'the real note' WHERE CallID = 168;"));
    const struct {
        const char* definition;
        const char* shown;
    } cases[] = {{"*168", "the real note"}, {"*999", "*999"}, {"*ab", "*ab"}, {"*", "*"}, {"plain", "plain"}};
    CallEditor& ed = open();
    userinput::PickData(ed.header.CallGroup, 1);
    for (const auto& c : cases) {
        platform::Statement st(db(), QStringLiteral("UPDATE Calls SET Definition = ? WHERE CallID = 190;"));
        st.bind(1, QString::fromLatin1(c.definition));
        ASSERT_TRUE(st.exec());
        // Moving to another row and back makes the header read the call again. Row 0 may already
        // be selected from the round before, and the note changed in the database would then not
        // reach the box.
        userinput::Pick(ed.header.CallList, 1);
        userinput::Pick(ed.header.CallList, 0);
        // The changed call has to be the one shown, so this ties row 0 of group 1 to call 190, the
        // call the update wrote to.
        ASSERT_EQ(ed.header.ShortBox.Tag(), QStringLiteral("190"));
        EXPECT_EQ(ed.header.NoteBox.Text(), QString::fromLatin1(c.shown)) << c.definition;
    }
    EXPECT_EQ(ed.header.BeatBox.Text(), QStringLiteral("08"));
    EXPECT_FALSE(ed.header.BeatBox.Enabled()) << "a program call keeps its beats outside maintenance";
}

#ifdef VQ_TEST_MAINTENANCE_WORD
// Compiled only when the build defines VQ_TEST_MAINTENANCE_WORD, because the test types that word
// into the About box. The box is used three times: with the floor on show, with the editor on
// show, and with an empty field.
TEST_F(EditorWindow, TheAboutBoxFindsTheEditorAndRevealsTheMaintenanceControls) {
    MainFrame& frame = forms().mainFrame();
    EXPECT_FALSE(frame.MenHexCall.Visible());
    {
        MessageScript script({1}, {QStringLiteral(VQ_TEST_MAINTENANCE_WORD)});
        frame.onMenAboutClick();   // the square floor is shown: nothing happens
    }
    // The word alone does not switch the mode: with the same input as below, the mode stays 0 here
    // because the editor is not the form on the screen.
    EXPECT_EQ(MaintenanceMode, 0);
    EXPECT_EQ(FormsLoaded.at(3), u'1') << "the About box sets the call editor up";
    // Brings the editor to the front, which is the one difference between the About click above
    // that had no effect and the one below that switches the mode on.
    CallEditor& ed = open();
    EXPECT_FALSE(ed.TLab.Visible());
    {
        MessageScript script({1}, {QStringLiteral(VQ_TEST_MAINTENANCE_WORD)});
        frame.onMenAboutClick();
    }
    EXPECT_EQ(MaintenanceMode, -1);
    EXPECT_TRUE(frame.MenHexCall.Visible());
    EXPECT_TRUE(frame.MenHexForm.Visible());
    EXPECT_TRUE(ed.TLab.Visible());
    EXPECT_TRUE(ed.CLab.Visible());
    // The switch reaches beyond the editor: a list on the display's panel and two menu entries of
    // the main frame are revealed together with the editor's two labels.
    EXPECT_TRUE(Panel(forms().display()).KList.Visible());
    // The rectangle editor opens now, in display mode 5.
    frame.MenHexCall.Click();
    EXPECT_TRUE(frame.childVisible(5));
    EXPECT_EQ(FormsLoaded.at(4), u'1');
    HexCall& hex = forms().hexCall();
    // The rectangle editor shares the class of the square one but has its own captions and header,
    // so button 7 and a header list are checked on this form separately.
    EXPECT_EQ(hex.CmdBut(7).Caption(), QStringLiteral("Rec"));
    EXPECT_FALSE(hex.header.YList.Visible());
    // An empty field switches the mode off; the menus stay.
    {
        MessageScript script({1}, {QString()});
        frame.onMenAboutClick();
    }
    EXPECT_EQ(MaintenanceMode, 0);
    EXPECT_TRUE(frame.MenHexCall.Visible());
}
#endif

}  // namespace

// ---- Acts: play, approve, save ---------------------------------------------------------------------

TEST_F(EditorWindow, AShippedActIsPlayedApprovedAndSavedBackUnchanged) {
    // Plays one shipped act against a wrong and then the right end formation, following the end
    // text in the move table from approved to skipped and back to approved, and then saves it.
    CallEditor& ed = open();
    const QString name = one(QStringLiteral("SELECT Name FROM Calls WHERE CallID = 1;"));
    const QString stored = storedMove(1047);
    ASSERT_TRUE(stored.startsWith(QStringLiteral("047X100004700")));
    ASSERT_TRUE(chooseRecord(ed, 47, name));
    ASSERT_TRUE(click(ed.CmdBut(3)));
    // Four rows mean one act with one move. Row 2 is therefore the act to play and slot 1 the move
    // whose end text is followed below.
    ASSERT_EQ(ed.ActList.ListCount(), 4);

    // Played against another end formation: the mismatch is asked; Ignore skips the end.
    ASSERT_TRUE(chooseEnd(ed, 2));
    EXPECT_FALSE(ed.EndShadow.isEmpty());
    {
        MessageScript script({5});
        ASSERT_TRUE(playAct(ed, 2));
        ASSERT_EQ(script.shown.size(), 1);
        EXPECT_EQ(script.shown[0].code, QStringLiteral("5321373"));
        EXPECT_EQ(script.shown[0].text, QStringLiteral("Call does not match End Formation!"));
    }
    // Ignore approves the act without a formation and writes 99900 in place of the stored 04700.
    // This counts as a change to the record, so the unsaved flag goes up although no macro was
    // touched.
    EXPECT_EQ(ed.MoveTable.slot(1).actString, QStringLiteral("99900"));
    EXPECT_EQ(CallEditorUnsaved, -1);
    // The message form is shared by the whole program, so after a question its button has to carry
    // the plain caption again; a caption left over would appear in the next unrelated question.
    EXPECT_EQ(forms().messenger().MsgYes.Caption(), QStringLiteral("Yes"));
    EXPECT_TRUE(ed.SpeedScroll.Enabled());

    // OK leaves the act as it was.
    {
        MessageScript script({1});
        ASSERT_TRUE(playAct(ed, 2));
        EXPECT_EQ(script.shown.size(), 1);
    }
    EXPECT_EQ(ed.MoveTable.slot(1).actString, QStringLiteral("99900"));

    // Played onto its own end formation: approved without a question.
    ASSERT_TRUE(chooseEnd(ed, 47));
    {
        MessageScript script;
        ASSERT_TRUE(playAct(ed, 2));
        EXPECT_TRUE(script.shown.isEmpty());
    }
    // The end text is the formation number in three digits followed by 00, so formation 47 gives
    // 04700, the same text the record had when it was loaded.
    EXPECT_EQ(ed.MoveTable.slot(1).actString, QStringLiteral("04700"));

    // Saving writes back exactly the stored text.
    {
        // Outside maintenance a program call asks twice: first that it will be marked as
        // customized, then the ordinary save question. Both need Yes before anything is written.
        MessageScript script({6, 6});
        ASSERT_TRUE(click(ed.CmdBut(15)));
        ASSERT_EQ(script.shown.size(), 2);
        EXPECT_EQ(script.shown[0].code, QStringLiteral("5273123"));
        EXPECT_EQ(script.shown[0].text, QStringLiteral("Save Changes to ") + name +
                                            QStringLiteral("?\r\n\r\nCall will be marked as customized to be preserved in future Update."));
        EXPECT_EQ(script.shown[1].code, QStringLiteral("5292123"));
    }
    EXPECT_EQ(storedMove(1047), stored);
    EXPECT_EQ(CallEditorUnsaved, 0);
    // The mark is set although the move text is unchanged, since it is the saving of a program
    // call that sets it and not a difference in the text.
    EXPECT_EQ(one(QStringLiteral("SELECT Customized FROM Moves WHERE MvID = 1047;")), QStringLiteral("1"));
}

// Where the previous test answers the mismatch with Ignore, Yes here starts a search for a
// formation that fits where the dancers ended.
TEST_F(EditorWindow, AFindApprovesTheActWithTheFormationItFound) {
    CallEditor& ed = open();
    ASSERT_TRUE(chooseRecord(ed, 47, one(QStringLiteral("SELECT Name FROM Calls WHERE CallID = 1;"))));
    ASSERT_TRUE(click(ed.CmdBut(3)));
    ASSERT_TRUE(chooseEnd(ed, 2));
    MessageScript script({6});
    ASSERT_TRUE(playAct(ed, 2));
    ASSERT_EQ(script.shown.size(), 1);
    const QString end = ed.MoveTable.slot(1).actString;
    ASSERT_EQ(end.size(), 5);
    // Formation 2 was the one that did not match, so the search must have come up with another.
    // The five characters begin with its number in three digits.
    EXPECT_NE(end.left(3), QStringLiteral("002"));
    // The tag holds the plain number without leading zeros, so an end beginning with 047 is
    // compared as 47.
    EXPECT_EQ(ed.EndList.Tag(), QString::number(end.left(3).toInt()));
    // The dancers stand on the shadows of what was found.
    QList<calleditor::Spot> dancers;
    // Position and facing of each dancer are both collected, so a formation with the right places
    // but wrong facings would not pass for a match.
    for (int k = 1; k <= 8; ++k) dancers.append({ed.Shell[k].x, ed.Shell[k].y, ed.Shell[k].facing()});
    EXPECT_TRUE(calleditor::DancersOnShadows(dancers, ed.EndShadow));
}

// Opens and saves each record of one formation without an edit, which checks reading and writing
// of the move text against shipped data. A difference in one character means that the two no
// longer mirror each other.
TEST_F(EditorWindow, EveryShippedRecordOfAFormationSavesBackUnchanged) {
    CallEditor& ed = open();
    ASSERT_TRUE(chooseRecord(ed, 47, one(QStringLiteral("SELECT Name FROM Calls WHERE CallID = 1;"))));
    QList<int32_t> ids;
    for (int r = 0; r < ed.EditList.ListCount(); ++r)
        if (ed.EditList.ItemData(r) > 1000) ids << ed.EditList.ItemData(r);
    // Without this floor an empty or nearly empty list would let the loop below pass without
    // testing anything.
    ASSERT_GT(ids.size(), 20);
    for (int32_t id : ids) {
        const QString before = storedMove(id);
        int row = -1;
        // The row is looked up by key in every round, because saving may rebuild the list and a
        // row number kept from earlier could then point at another record.
        for (int r = 0; r < ed.EditList.ListCount(); ++r)
            if (ed.EditList.ItemData(r) == id) row = r;
        ASSERT_TRUE(userinput::ClickRow(ed.EditList, row)) << id;
        ASSERT_TRUE(click(ed.CmdBut(3))) << id;
        ASSERT_EQ(ed.MovesOpen, -1) << id;
        MessageScript script({6, 6});
        ASSERT_TRUE(click(ed.CmdBut(15))) << id;
        EXPECT_EQ(storedMove(id), before) << id;
        // Clear is needed before the next round: Edit is disabled while a record is open, so the
        // following record could not be opened with the button.
        ASSERT_TRUE(click(ed.CmdBut(6))) << id;   // Clear
    }
}

// Pasting: tests/call_editor/unsaved_work_test.cpp.

TEST_F(EditorWindow, ADamagedRecordOpensNothingAndCannotBeSavedOver) {
    // The text ends after C+4008 with no closing Z. It has 27 characters, so the position named in
    // the refusal is the end of the text, where the reader gave up waiting for the Z.
    exec(QStringLiteral("UPDATE Moves SET Move = '047X100004700Y1111008C+4008' WHERE MvID = 1047;"));
    CallEditor& ed = open();
    ASSERT_TRUE(chooseRecord(ed, 47, one(QStringLiteral("SELECT Name FROM Calls WHERE CallID = 1;"))));
    MessageScript script({1});
    ASSERT_TRUE(click(ed.CmdBut(3)));
    ASSERT_EQ(script.shown.size(), 1);
    EXPECT_EQ(script.shown[0].text, QStringLiteral("Could not read Call Data!\r\n\r\nA move is not closed by \"Z\" (character 27 of the move code)."))
        << "the refusal says what is wrong and where";
    EXPECT_EQ(script.shown[0].code, QStringLiteral("5361011"));
    EXPECT_EQ(ed.MovesOpen, 0);
    // The moves read before the fault must not stay in the table, and Save is disabled as well. A
    // half-read record could otherwise be written over the stored one.
    EXPECT_TRUE(ed.MoveTable.empty());
    EXPECT_FALSE(ed.CmdBut(15).Enabled());
    EXPECT_EQ(storedMove(1047), QStringLiteral("047X100004700Y1111008C+4008"));
}

TEST_F(EditorWindow, AnActOfTooManyMovesIsNotPlayed) {
    // One act with five moves, one more than a square call may have. The record is readable and
    // opens normally; the limit is applied when the act is played.
    exec(QStringLiteral("UPDATE Moves SET Move = '047X100004700Y1111008P008ZY1111008P008ZY1111008P008ZY1111008P008ZY1111008P008Z' WHERE MvID = 1047;"));
    CallEditor& ed = open();
    ASSERT_TRUE(chooseRecord(ed, 47, one(QStringLiteral("SELECT Name FROM Calls WHERE CallID = 1;"))));
    ASSERT_TRUE(click(ed.CmdBut(3)));
    // Eight rows: two opening rows, the act header and five moves. Row 7 is therefore the last
    // move, the one removed further down.
    ASSERT_EQ(ed.ActList.ListCount(), 8);
    MessageScript script({1});
    ASSERT_TRUE(userinput::ClickRow(ed.ActList, 2));
    ASSERT_TRUE(click(ed.CmdBut(13)));
    ASSERT_EQ(script.shown.size(), 1);
    EXPECT_EQ(script.shown[0].text, QStringLiteral("Normal Call cannot have more than 4 moves.\r\n\r\nCheck list and correct!"));
    EXPECT_EQ(ed.PlayState, 0);
    // Removing one move lets it play.
    {
        MessageScript yes({6});
        ASSERT_TRUE(userinput::ClickRow(ed.ActList, 7));
        ASSERT_TRUE(click(ed.CmdBut(10)));
        EXPECT_EQ(yes.shown.value(0).code, QStringLiteral("5092123"));
    }
    // Removing a move takes one row off the list and leaves the act header in place, with four
    // moves under it, which is just within the limit.
    EXPECT_EQ(ed.ActList.ListCount(), 7);
    EXPECT_EQ(ed.ActList.ListIndex(), 2) << "the act of the removed move is selected";
    EXPECT_EQ(CallEditorUnsaved, -1);
    // The right end formation is chosen so that playing raises no mismatch question, for which the
    // empty script would have no answer.
    ASSERT_TRUE(chooseEnd(ed, 47));
    MessageScript none;
    ASSERT_TRUE(playAct(ed, 2));
}

// Builds a code by clicking labels and reads one back from a move line. In the eight digits the
// first follows the arrangement label, and the last four follow the name labels.
TEST_F(EditorWindow, SettingsLabelsBuildTheActCodeAndShowAStoredOne) {
    CallEditor& ed = open();
    ASSERT_TRUE(chooseRecord(ed, 47, one(QStringLiteral("SELECT Name FROM Calls WHERE CallID = 1;"))));
    ASSERT_TRUE(click(ed.CmdBut(3)));
    EXPECT_EQ(ed.ActLab(0).BackColor(), CallEditor::Selected);
    ASSERT_TRUE(click(ed.ArrLab(1)));
    EXPECT_EQ(ed.ArrLab(1).BackColor(), CallEditor::Selected);
    EXPECT_TRUE(ed.CodeLab.Caption().startsWith(u'2'));
    ASSERT_TRUE(click(ed.ActLab(14)));
    // The second click on the same label must not clear it: the label is still marked afterwards,
    // and the code keeps its 002.
    ASSERT_TRUE(click(ed.ActLab(14)));
    EXPECT_EQ(ed.ActLab(14).BackColor(), CallEditor::Selected) << "8 stays selected";
    ASSERT_TRUE(click(ed.NameLab(1)));
    EXPECT_EQ(ed.CodeLab.Caption(), QStringLiteral("20021000"));
    // Name labels combine with those already chosen: the last four digits go from 1000 to 5454,
    // while the leading 2002 of the arrangement and act labels is untouched.
    ASSERT_TRUE(click(ed.NameLab(3)));
    ASSERT_TRUE(click(ed.NameLab(7)));
    EXPECT_EQ(ed.CodeLab.Caption(), QStringLiteral("20025454"));
    // A move line shows its stored code in the labels.
    ASSERT_TRUE(userinput::ClickRow(ed.ActList, 3));
    // The line's code joins two parts of the stored text, 1000 after the X and 1111 after the Y.
    // Clicking the line replaces the labels chosen before, so arrangement 0 is marked again and
    // the name label for part of the dancers is not.
    EXPECT_EQ(ed.CodeLab.Caption(), QStringLiteral("10001111"));
    EXPECT_EQ(ed.ArrLab(0).BackColor(), CallEditor::Selected);
    EXPECT_EQ(ed.NameLab(0).BackColor(), CallEditor::Selected);
    EXPECT_EQ(ed.NameLab(1).BackColor() == CallEditor::Selected, false);
}

// The same round trip as on the square, for the twelve-dancer floor: one act of two moves, played
// onto its end and saved to HexMoves.
TEST_F(EditorWindow, TheRectangleEditorPlaysApprovesAndSavesItsMovesBackUnchanged) {
    // Set before the click because the rectangle editor is reached through a maintenance menu. It
    // also removes the first of the two save questions, which is why one answer is enough at the
    // end.
    MaintenanceMode = -1;
    forms().mainFrame().MenHexCall.Click();
    CallEditor& ed = forms().hexCall();
    ASSERT_TRUE(ed.rectangle());
    const QString stored = one(QStringLiteral("SELECT Move FROM HexMoves WHERE MvID = 5202;"));
    ASSERT_TRUE(stored.startsWith(QStringLiteral("202X10002020Y101010016")));
    ASSERT_TRUE(chooseRecord(ed, 202, one(QStringLiteral("SELECT Name FROM Calls WHERE CallID = 5;"))));
    ASSERT_TRUE(click(ed.CmdBut(3)));
    ASSERT_EQ(ed.ActList.ListCount(), 5);
    EXPECT_EQ(ed.ActList.List(2), QStringLiteral("ALL  ALL  active"));
    // Six digits name the movers here. 101010 reads as three pairs of boxes, and the second move
    // of the act has 010101 in their place.
    EXPECT_EQ(ed.ActList.List(3), QStringLiteral("   move Bx 1+4 & Bx 2+5 & Bx 3+6 "));
    ASSERT_TRUE(userinput::ClickRow(ed.ActList, 4));
    // Four digits from the act and six from the movers make ten, 1000 and 010101, two more than
    // the square's code.
    EXPECT_EQ(ed.CodeLab.Caption(), QStringLiteral("1000010101")) << "ten plain digits";
    ASSERT_TRUE(chooseEnd(ed, 202));
    {
        MessageScript none;
        ASSERT_TRUE(playAct(ed, 2));
        EXPECT_TRUE(none.shown.isEmpty());
    }
    // An act is approved as a whole, so both of its moves receive the same end. The rectangle's
    // end text is four characters, formation 202 followed by 0.
    EXPECT_EQ(ed.MoveTable.slot(1).actString, QStringLiteral("2020"));
    EXPECT_EQ(ed.MoveTable.slot(2).actString, QStringLiteral("2020"));
    MessageScript script({6});
    ASSERT_TRUE(click(ed.CmdBut(15)));
    ASSERT_EQ(script.shown.size(), 1) << "no 'Program' call question in the maintenance mode";
    EXPECT_EQ(script.shown[0].code, QStringLiteral("5292123"));
    EXPECT_EQ(one(QStringLiteral("SELECT Move FROM HexMoves WHERE MvID = 5202;")), stored);
}

TEST_F(EditorWindow, TheSettingsCaptionsFitTheirLabels) {
    // The square editor is opened before the maintenance mode is set and the rectangle one after
    // it; both stay loaded, so their labels can be measured together and reported in one list.
    CallEditor& square = open();
    MaintenanceMode = -1;
    forms().mainFrame().MenHexCall.Click();
    CallEditor& rect = forms().hexCall();
    QStringList clipped = clippedCaptions(square, QStringLiteral("call editor")) + clippedCaptions(rect, QStringLiteral("rectangle editor"));
    EXPECT_TRUE(clipped.isEmpty()) << qPrintable(clipped.join(u'\n'));
}

// Runs on the fake clock, so a tick happens only when the test advances the time. Each wait is a
// multiple of 50, the speed set here, which lets exact frame numbers be compared.
TEST_F(EditorWindow, ThePreviewPausesStepsResumesAndStopsEarly) {
    // A long act: one move of 40 steps.
    exec(QStringLiteral("UPDATE Moves SET Move = '047X100004700Y1111040C+8040Z' WHERE MvID = 1047;"));
    CallEditor& ed = open();
    ASSERT_TRUE(chooseRecord(ed, 47, one(QStringLiteral("SELECT Name FROM Calls WHERE CallID = 1;"))));
    ASSERT_TRUE(click(ed.CmdBut(3)));
    ASSERT_TRUE(chooseEnd(ed, 47));
    // The speed is stored as option 22.
    ed.SpeedScroll.setValue(50);
    EXPECT_EQ(one(QStringLiteral("SELECT Value FROM Options WHERE OptID = 22;")), QStringLiteral("50"));
    ASSERT_TRUE(userinput::ClickRow(ed.ActList, 2));
    ASSERT_TRUE(click(ed.CmdBut(13)));
    EXPECT_EQ(ed.PlayState, 1);
    // The speed is locked while the preview runs, so the length of a tick cannot change under it;
    // it is freed again when the preview ends.
    EXPECT_FALSE(ed.SpeedScroll.Enabled());
    fake.clock.advance(50 * 4);
    const int shown = ed.PlayFrame;
    EXPECT_EQ(shown, 6) << "frame 1 at once, then one a tick";
    ASSERT_TRUE(click(ed.CmdBut(32)));   // | |
    fake.clock.advance(50 * 5);
    EXPECT_EQ(ed.PlayFrame, shown) << "paused";
    ASSERT_TRUE(click(ed.CmdBut(33)));   // >
    // Five ticks pass, but a single step must show one frame and then hold, which is why the state
    // is 2, paused, afterwards.
    fake.clock.advance(50 * 5);
    EXPECT_EQ(ed.PlayFrame, shown + 1) << "exactly one more frame";
    EXPECT_EQ(ed.PlayState, 2);
    ASSERT_TRUE(click(ed.CmdBut(34)));   // >>
    fake.clock.advance(50 * 3);
    EXPECT_EQ(ed.PlayFrame, shown + 4);
    // A click on the list stops the preview at its next tick: no end check, the speed free again.
    MessageScript none;
    ASSERT_TRUE(userinput::ClickRow(ed.ActList, 3));
    // Sixty ticks are more than the rest of the 40-step act needs. A preview that had not stopped
    // would have run on to its end check within this time.
    fake.clock.advance(50 * 60);
    EXPECT_EQ(ed.PlayState, 0);
    EXPECT_TRUE(ed.SpeedScroll.Enabled());
    // The stop must also clear the count of preview frames and leave the end text 04700 as it was,
    // since an act that was broken off has been neither approved nor refused.
    EXPECT_EQ(PreviewFrames, 0);
    EXPECT_TRUE(none.shown.isEmpty());
    EXPECT_EQ(ed.MoveTable.slot(1).actString, QStringLiteral("04700"));
    // Nothing plays: the three buttons do nothing.
    ASSERT_TRUE(click(ed.CmdBut(34)));
    EXPECT_EQ(ed.PlayState, 0);
}

TEST_F(EditorWindow, AMoveLineReplaysItsMoveLive) {
    CallEditor& ed = open();
    ASSERT_TRUE(chooseRecord(ed, 47, one(QStringLiteral("SELECT Name FROM Calls WHERE CallID = 1;"))));
    ASSERT_TRUE(click(ed.CmdBut(3)));
    // Shell and the slot are taken as copies, not references; compared with a reference they would
    // always equal the live values and the checks below would prove nothing.
    const auto before = ed.Shell;
    const calleditor::MoveSlot slot = ed.MoveTable.slot(1);
    ed.SpeedScroll.setValue(10);
    ASSERT_TRUE(userinput::ClickRow(ed.ActList, 3));
    ASSERT_TRUE(click(ed.CmdBut(13)));
    bool moved = false;
    // One dancer out of place is enough. The positions are read straight after the click, so the
    // replay of a move line has already moved the dancers by then, with no clock advanced here.
    for (int k = 1; k <= 8; ++k) moved = moved || ed.Shell[k].x != before[k].x || ed.Shell[k].y != before[k].y;
    EXPECT_TRUE(moved);
    EXPECT_EQ(ed.MoveTable.slot(1), slot) << "a replay of a well-formed move changes nothing";
    EXPECT_EQ(CallEditorUnsaved, 0);
    // Play starts a recording that holds the move; the target stands on the recorded dancer.
    EXPECT_TRUE(ed.CLab.Visible());
    // The recording starts out with the whole move: the one label shows its macros and the other
    // its steps. Appending once more therefore doubles the text and the step count.
    EXPECT_EQ(ed.CLab.Caption(), slot.macros);
    EXPECT_EQ(ed.TLab.Caption(), QString::number(slot.steps));
    ASSERT_GE(::RecordedDancer, 1);
    EXPECT_TRUE(ed.TShell.visible);
    EXPECT_EQ(ed.TShell.x, ed.Shell[::RecordedDancer].x);
    EXPECT_EQ(ed.TShell.y, ed.Shell[::RecordedDancer].y);
    // Append adds the move once more to the recording going on.
    ASSERT_TRUE(click(ed.CmdBut(26)));
    EXPECT_EQ(ed.CLab.Caption(), slot.macros + slot.macros);
    EXPECT_EQ(ed.TLab.Caption(), QString::number(2 * slot.steps));
    // Appending works on the recording alone. The table's slot keeps its macros until the
    // recording is written to it, so an abandoned recording costs nothing.
    EXPECT_EQ(ed.MoveTable.slot(1), slot);
}

TEST_F(EditorWindow, ARecordIsDeletedFromTheListOfItsFormation) {
    CallEditor& ed = open();
    const QString name = one(QStringLiteral("SELECT Name FROM Calls WHERE CallID = 2;"));
    ASSERT_TRUE(chooseRecord(ed, 47, name));
    {
        // Answered with No first: the row for call 2 on formation 47, key 2047, has to survive, so
        // the later deletion is known to come from the Yes.
        MessageScript no({7});
        ASSERT_TRUE(click(ed.CmdBut(38)));
        ASSERT_EQ(no.shown.size(), 1);
        EXPECT_EQ(no.shown[0].code, QStringLiteral("5352123"));
        EXPECT_EQ(no.shown[0].text, QStringLiteral("Delete ") + name + QStringLiteral("\r\nfrom the list?"));
    }
    EXPECT_FALSE(storedMove(2047).isEmpty());
    MessageScript yes({6});
    ASSERT_TRUE(click(ed.CmdBut(38)));
    EXPECT_TRUE(storedMove(2047).isEmpty());
    // The database row and the list entry are checked separately, because an entry left in the
    // list would offer a record that can no longer be opened.
    for (int r = 0; r < ed.EditList.ListCount(); ++r) EXPECT_NE(ed.EditList.ItemData(r), 2047);
    // Group headers and blank lines open and copy nothing.
    int header = -1, blank = -1;
    for (int r = 0; r < ed.EditList.ListCount(); ++r) {
        // Headers are recognised by their closing colon and separators by being empty. The first
        // of each is enough, and -1 marks one that was not found.
        if (ed.EditList.List(r).endsWith(u':') && header < 0) header = r;
        if (ed.EditList.List(r).isEmpty() && blank < 0) blank = r;
    }
    ASSERT_GE(header, 0);
    ASSERT_GE(blank, 0);
    ASSERT_TRUE(doubleClickRow(ed.EditList, header));
    EXPECT_EQ(ed.MovesOpen, 0);
    ASSERT_TRUE(userinput::ClickRow(ed.EditList, blank));
    MessageScript copy({1});
    ASSERT_TRUE(click(ed.CopyBut));
    ASSERT_EQ(copy.shown.size(), 1);
    EXPECT_EQ(copy.shown[0].text, QStringLiteral("Nothing to copy!"));
    EXPECT_EQ(copy.shown[0].code, QStringLiteral("5111011"));
}

TEST_F(EditorWindow, AnAsymmetricCallOpensItsPanelAndItsLabelsBuildTheCode) {
    // Two acts of one move each. The marker # stands where a symmetric record has X, and each act
    // repeats it, so saving has to write it back twice.
    const QString code = QStringLiteral("047#185004700Y2550008C+4008Z#100004700Y0050008P008Z");
    // The call and its record are both changed before the editor opens, so that it loads them as
    // an asymmetric call from the start.
    exec(QStringLiteral("UPDATE Calls SET Gen = 2 WHERE CallID = 1;"));
    exec(QStringLiteral("UPDATE Moves SET Move = '") + code + QStringLiteral("' WHERE MvID = 1047;"));
    CallEditor& ed = open();
    EXPECT_FALSE(ed.asym.YFrame.Visible());
    ASSERT_TRUE(chooseRecord(ed, 47, one(QStringLiteral("SELECT Name FROM Calls WHERE CallID = 1;"))));
    ASSERT_TRUE(click(ed.CmdBut(3)));
    EXPECT_EQ(ed.AsymCall, -1);
    EXPECT_TRUE(ed.asym.YFrame.Visible());
    EXPECT_EQ(ed.asym.RLab(0).BackColor(), CallEditor::Selected);
    // Two opening rows, then an act header and a move for each of the two acts: rows 2 and 4 are
    // the acts, rows 3 and 5 the moves.
    ASSERT_EQ(ed.ActList.ListCount(), 6);
    EXPECT_TRUE(ed.ActList.List(2).startsWith(QStringLiteral("0 "))) << qPrintable(ed.ActList.List(2));
    EXPECT_TRUE(ed.ActList.List(2).endsWith(QStringLiteral(" /ALL active")));
    EXPECT_EQ(ed.ActList.List(3), QStringLiteral("   move ALL"));
    EXPECT_EQ(ed.ActList.List(4), QStringLiteral("0 ALL /ALL active"));
    EXPECT_EQ(ed.ActList.List(5), QStringLiteral("   move Dcr.1 &Dcr.3"));

    // A stored move shows its movers and arrangement; the labels build the code again.
    ASSERT_TRUE(userinput::ClickRow(ed.ActList, 3));
    EXPECT_EQ(ed.CodeLab.Caption(), QStringLiteral("18502550"));
    // The first three digits of the code are the region number plus 100: 85 gives 185 here, and
    // further down 149 gives 249 and 89 gives 189. The fourth digit follows the X labels and the
    // last four name the movers.
    EXPECT_EQ(ed.asym.RegLab.Caption(), QStringLiteral("85"));
    ASSERT_TRUE(userinput::ClickRow(ed.ActList, 5));
    EXPECT_EQ(ed.CodeLab.Caption(), QStringLiteral("10000050"));
    EXPECT_EQ(ed.ArrLab(0).BackColor(), CallEditor::Selected);
    // Movers 0050 mark the first and third shape but not the second, in line with the text of row
    // 5. All three are checked, since a shape left from the previous line would also look marked.
    EXPECT_TRUE(ed.asym.YShape(1).Visible() && ed.asym.YShape(3).Visible() && !ed.asym.YShape(2).Visible());
    ASSERT_TRUE(click(ed.asym.XLab(1)));
    EXPECT_EQ(ed.CodeLab.Caption(), QStringLiteral("10010050"));
    ASSERT_TRUE(click(ed.asym.YLab(0)));
    // The Y label replaces the movers 0050 by 2550, the code row 3 had for ALL, and leaves the
    // fourth digit set by the X label just before.
    EXPECT_EQ(ed.CodeLab.Caption(), QStringLiteral("10012550"));
    // Region I starts from bridge 1 (149); the bridge rule 1 turns it into 89.
    ASSERT_TRUE(click(ed.asym.RLab(1)));
    EXPECT_EQ(ed.asym.RegLab.Caption(), QStringLiteral("149"));
    EXPECT_EQ(ed.CodeLab.Caption(), QStringLiteral("24912550"));
    // This colour marks a label that cannot be used, as distinct from one that is merely not
    // chosen. The same value is expected on the bridge labels outside region II.
    EXPECT_EQ(ed.ArrLab(1).BackColor(), 0xE8D8D8u) << "no symmetric arrangement in region I";
    ASSERT_TRUE(click(ed.asym.PFind));
    EXPECT_EQ(ed.asym.PFind.Caption(), QStringLiteral("1"));
    EXPECT_EQ(ed.asym.RegLab.Caption(), QStringLiteral("89"));
    EXPECT_EQ(ed.CodeLab.Caption(), QStringLiteral("18912550"));
    // The tag keeps the number itself, which need not be the caption, as the bridge rule alters
    // what is shown. It is read before the click because the scroll button steps it.
    const QString number = ed.asym.RegLab.Tag();
    ASSERT_TRUE(click(ed.asym.YScroll(1)));
    EXPECT_EQ(ed.asym.RegLab.Tag().toInt(), asym::StepNumber(number.toInt(), 1, 0));
    // Region II: bridges 9..12 only.
    ASSERT_TRUE(click(ed.asym.RLab(2)));
    EXPECT_EQ(ed.asym.RegLab.Caption(), QStringLiteral("105")) << "bridge 9 under rule 1";
    EXPECT_EQ(ed.asym.PLab(1).BackColor(), 0xE8D8D8u);

    // The act plays with its asymmetric movers and is saved with its marker.
    ASSERT_TRUE(click(ed.asym.RLab(0)));
    ASSERT_TRUE(chooseEnd(ed, 47));
    // Both acts are played against formation 47 with an empty script, so neither may ask anything.
    // The printed text of an unexpected question tells which one it was.
    for (int row : {2, 4}) {
        MessageScript none;
        ASSERT_TRUE(playAct(ed, row));
        EXPECT_TRUE(none.shown.isEmpty()) << qPrintable(none.shown.value(0).text);
    }
    MessageScript script({6, 6});
    ASSERT_TRUE(click(ed.CmdBut(15)));
    EXPECT_EQ(storedMove(1047), code);
}

TEST_F(EditorWindow, TheRectangleEditorReadsASquareRecordThroughN) {
    // Goes into the square's table under the same key, 5202, that the rectangle's own record has
    // in HexMoves. The test then shows that the one is read and the other written.
    exec(QStringLiteral("INSERT INTO Moves (MvID, CallID, FormID, Move) VALUES (5202, 5, 202, '202X100020200Y1010016P016Z');"));
    MaintenanceMode = -1;
    forms().mainFrame().MenHexCall.Click();
    CallEditor& ed = forms().hexCall();
    // The box turns the record list over to the square's data, and the changed background tells
    // the user so. It has to be set before the record is chosen.
    ASSERT_TRUE(userinput::ClickBox(ed.NCheck));
    EXPECT_EQ(ed.EditList.BackColor(), 0xF0F0C0u);
    ASSERT_TRUE(chooseRecord(ed, 202, one(QStringLiteral("SELECT Name FROM Calls WHERE CallID = 5;"))));
    // The notice needs an answer before the record opens. It is the sign that the data came from
    // the square's table and not from the rectangle's own.
    MessageScript ok({1});
    ASSERT_TRUE(click(ed.CmdBut(3)));
    ASSERT_EQ(ok.shown.size(), 1);
    EXPECT_EQ(ok.shown[0].code, QStringLiteral("5351031"));
    EXPECT_EQ(ok.shown[0].text, QStringLiteral("Loading Normal Square data for ") + ed.CallNameLab.Caption());
    EXPECT_EQ(ed.MovesOpen, -1);
    ASSERT_EQ(ed.ActList.ListCount(), 4);
    EXPECT_EQ(ed.ActList.List(3), QStringLiteral("   move Bx 2+5 & Bx 3+6 "));
    MessageScript yes({6});
    ASSERT_TRUE(click(ed.CmdBut(15)));
    // The text is converted to the rectangle's widths on saving: the four movers 1010 become six
    // digits, 001010, with zeros in front, and the end 20200 shortens to 2020. The macro and its
    // 016 steps stay as they were.
    EXPECT_EQ(one(QStringLiteral("SELECT Move FROM HexMoves WHERE MvID = 5202;")), QStringLiteral("202X10002020Y001010016P016Z"));
}

namespace {

// A press or release of the left button at a point of a control, in twips from its corner.
void MouseAtTwips(platform::ui::Control& c, QEvent::Type type, double x, double y) {
    QWidget* w = c.widget();
    const QPointF at(x * w->width() / c.Width(), y * w->height() / c.Height());
    // A release reports no button as still held, whereas a press or move reports the left one, as
    // Qt does for real input. A move without the held button would not look like a drag.
    QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::MouseButtons(Qt::NoButton) : Qt::MouseButtons(Qt::LeftButton), Qt::NoModifier);
    // sendEvent delivers at once, so the result can be checked on the next line, and the event may
    // live on the stack.
    QApplication::sendEvent(w, &e);
}

}  // namespace

// A move recorded through the MACRO panel: Record, the target dragged ahead of the dancer, a
// line, a turn and a pause, Undo of the pause, Add > and Save; the saved record holds the code.
TEST_F(EditorWindow, AMoveIsRecordedThroughThePanelAddedAndSaved) {
    CallEditor& ed = open();
    const QString name = one(QStringLiteral("SELECT Name FROM Calls WHERE CallID = 1;"));
    ASSERT_TRUE(chooseRecord(ed, 47, name));
    ASSERT_TRUE(click(ed.CmdBut(3)));
    ed.SpeedScroll.setValue(10);
    EXPECT_FALSE(ed.AFrame.Visible());
    // Arrangement, act and name labels give the code 20021000 before Record is pressed. The added
    // move later carries this same number as its act code.
    ASSERT_TRUE(click(ed.ArrLab(1)));
    ASSERT_TRUE(click(ed.ActLab(14)));
    ASSERT_TRUE(click(ed.ActLab(14)));
    ASSERT_TRUE(click(ed.NameLab(1)));
    ASSERT_EQ(ed.CodeLab.Caption(), QStringLiteral("20021000"));
    ASSERT_TRUE(click(ed.CmdBut(7)));
    ASSERT_TRUE(ed.TShell.visible);
    ASSERT_TRUE(ed.AFrame.Visible());
    // The number is kept because it is used as an index all through the test, and it must be at
    // least 1 since dancer entries start there.
    const int k = RecordedDancer;
    ASSERT_GE(k, 1);
    EXPECT_EQ(ed.TShell.x, ed.Shell[k].x);
    // The target's tag is 7000 plus a facing, and here it must be the recorded dancer's: the
    // target starts out as a copy of that dancer's place and direction.
    EXPECT_EQ(ed.TShell.tag, QString::number(7000 + ed.Shell[k].facing()));
    EXPECT_TRUE(ed.CLab.Caption().isEmpty());

    // A line onto the dancer's own place is refused and records nothing.
    {
        MessageScript script({1});
        ASSERT_TRUE(click(ed.TMacro(0)));
        ASSERT_EQ(script.shown.size(), 1);
        EXPECT_EQ(script.shown[0].code, QStringLiteral("5211011"));
        EXPECT_EQ(script.shown[0].text, QStringLiteral("Cannot find resolution for this move!"));
    }
    EXPECT_TRUE(ed.CLab.Caption().isEmpty());

    // The target dragged about 600 ahead of the dancer, grabbed 40 twips inside its corner.
    const int f = ed.Shell[k].facing();
    // A full circle is 32 facings, so f times pi over 16 is the angle. Facing 0 gives 0 and -600,
    // straight up, and facing 8 gives -600 and 0, to the left. Rounding before the factor 100
    // keeps both distances on whole hundreds for slanted facings too.
    const int dx = static_cast<int>(std::lround(-std::sin(f * M_PI / 16) * 6)) * 100;
    const int dy = static_cast<int>(std::lround(-std::cos(f * M_PI / 16) * 6)) * 100;
    // The start is stored as plain numbers, because the line macro moves the dancer and the
    // expected places are counted from here.
    const int startX = ed.Shell[k].x, startY = ed.Shell[k].y;
    MouseAtTwips(ed.SFrame, QEvent::MouseButtonPress, startX + 40, startY + 40);
    // The release is 30 twips beyond the wanted spot in both directions. The target must still
    // land exactly on it, which shows that the drop is snapped and that the grab offset of 40 is
    // taken off.
    MouseAtTwips(ed.SFrame, QEvent::MouseButtonRelease, startX + 40 + dx + 30, startY + 40 + dy + 30);
    EXPECT_EQ(ed.TShell.x, startX + dx);
    EXPECT_EQ(ed.TShell.y, startY + dy);

    // The solver works with centres, which lie 300 from the corner that Shell stores. Asking it
    // for the same line gives the text the panel has to record.
    const QString line = calleditor::SolveLine({startX + 300, startY + 300}, f, {startX + dx + 300, startY + dy + 300}, 1).code;
    ASSERT_FALSE(line.isEmpty());
    ASSERT_TRUE(click(ed.TMacro(0)));
    EXPECT_EQ(ed.CLab.Caption(), line);
    EXPECT_EQ(ed.Shell[k].x, startX + dx);
    EXPECT_EQ(ed.Shell[k].y, startY + dy);
    ASSERT_TRUE(click(ed.TMacro(12)));   // TURN L with NORM and 1/4
    // T+8008 turns by 8 of the 32 facings, a quarter to the left, and takes 8 steps. The modulo
    // keeps the facing in range, so 28 becomes 4.
    EXPECT_EQ(ed.CLab.Caption(), line + QStringLiteral("T+8008"));
    EXPECT_EQ(ed.TShell.facing(), (f + 8) % 32) << "the target turns with the dancer";
    ASSERT_TRUE(click(ed.TMacro(8)));    // PAUSE 1/2
    // A macro ends with its step count in three digits, so the last three characters of the line
    // give its length. Turn and half pause add 8 and 4, which makes the 12 below.
    const int lineSteps = line.right(3).toInt();
    EXPECT_EQ(ed.TLab.Caption(), QString::number(lineSteps + 12));
    ASSERT_TRUE(ed.CmdBut(20).Enabled());
    ASSERT_TRUE(click(ed.CmdBut(20)));   // Undo the pause
    EXPECT_EQ(ed.CLab.Caption(), line + QStringLiteral("T+8008"));
    EXPECT_EQ(ed.TLab.Caption(), QString::number(lineSteps + 8));
    // One Undo is available at a time: after it the button is disabled, and the turn recorded
    // earlier cannot be taken back in the same way.
    EXPECT_FALSE(ed.CmdBut(20).Enabled());

    const int before = ed.MoveTable.count();
    ASSERT_TRUE(click(ed.CmdBut(9)));    // Add >
    ASSERT_EQ(ed.MoveTable.count(), before + 1);
    // Slots count from 1, so the new one is at the old count plus one. Adding also raises the
    // unsaved flag, as the table now differs from the stored record.
    const calleditor::MoveSlot& added = ed.MoveTable.slot(before + 1);
    EXPECT_EQ(added.macros, line + QStringLiteral("T+8008"));
    EXPECT_EQ(added.steps, lineSteps + 8);
    EXPECT_EQ(added.actCode, 20021000);
    EXPECT_EQ(CallEditorUnsaved, -1);

    // The new act played (its end is no listed formation: Ignore approves it as it ends) and saved.
    int header = -1;
    for (int r = 2; r < ed.ActList.ListCount(); ++r)
        if (ed.ActList.ItemData(r) == before + 1 && !ed.ActList.List(r).startsWith(QStringLiteral("  "))) header = r;
    ASSERT_GE(header, 2);
    ASSERT_TRUE(chooseEnd(ed, 47));
    {
        MessageScript script({5});
        ASSERT_TRUE(playAct(ed, header));
    }
    // Any text here means approved. The act needs it before the save below, which asks its usual
    // two questions.
    EXPECT_FALSE(ed.MoveTable.slot(before + 1).actString.isEmpty());
    {
        MessageScript script({6, 6});
        ASSERT_TRUE(click(ed.CmdBut(15)));
        EXPECT_EQ(script.shown.size(), 2);
    }
    EXPECT_TRUE(storedMove(1047).contains(line + QStringLiteral("T+8008"))) << qPrintable(storedMove(1047));
}

namespace {

// Shows a start formation through the formation lists; false when it is not listed.
bool ChooseStart(CallEditor& ed, int formID) {
    for (int g = 0; g < ed.FormGroup.ListCount(); ++g) {
        userinput::Pick(ed.FormGroup, g);
        for (int i = 0; i < ed.FormList.ListCount(); ++i)
            if (ed.FormList.ItemData(i) == formID) return userinput::ClickRow(ed.FormList, i);
    }
    return false;
}

// Opens a new, empty record of a call on a start formation through the call list, the
// formation list and "Edit >".
bool OpenNewRecord(CallEditor& ed, int callID, int formID) {
    bool picked = false;
    for (int g = 0; g < ed.header.CallGroup.ListCount() && !picked; ++g) {
        userinput::Pick(ed.header.CallGroup, g);
        picked = userinput::PickData(ed.header.CallList, callID);
    }
    return picked && ChooseStart(ed, formID) && userinput::Click(ed.CmdBut(5)) && ed.MovesOpen == -1;
}

}  // namespace

// PT+ on the rectangle: the facing lines' partners pass thru, the recorded dancer's three lines
// and the chosen turn are recorded as one button, and Undo takes the whole pass thru back.
TEST_F(EditorWindow, TheRectanglePassThruRecordsThreeLinesAndItsTurn) {
    MaintenanceMode = -1;
    forms().mainFrame().MenHexCall.Click();
    CallEditor& ed = forms().hexCall();
    ed.SpeedScroll.setValue(1);
    // Formation 202 laid out as facing lines: each dancer faces its partner 1400 away.
    const char* lines[] = {"1700390000", "2300390000", "2900390000", "3500390000", "4100390000", "4700390000",
                           "4700250016", "4100250016", "3500250016", "2900250016", "2300250016", "1700250016"};
    for (int k = 1; k <= 12; ++k)
        exec(QStringLiteral("UPDATE HexForms SET Dancer%1 = '%2' WHERE FormID = 202;").arg(k).arg(QString::fromLatin1(lines[k - 1])));
    exec(QStringLiteral("DELETE FROM HexMoves WHERE MvID = 5202;"));
    ASSERT_TRUE(OpenNewRecord(ed, 5, 202));
    ASSERT_TRUE(click(ed.ArrLab(0)));
    ASSERT_TRUE(click(ed.ActLab(0)));
    ASSERT_TRUE(click(ed.NameLab(0)));
    ASSERT_TRUE(click(ed.CmdBut(7)));
    ASSERT_TRUE(ed.TShell.visible) << qPrintable(ed.CodeLab.Caption());
    ASSERT_TRUE(ed.TMacro(2).Visible());
    EXPECT_EQ(ed.TMacro(2).Caption(), QStringLiteral("PT+"));
    // The turn label: five clicks to "R".
    const char* captions[] = {"SLT", "L/SLT", "IN", "OUT", "R"};
    for (const char* c : captions) {
        ASSERT_TRUE(click(ed.POpt));
        EXPECT_EQ(ed.POpt.Caption(), QString::fromLatin1(c));
    }
    // The tag counts the clicks, and this 5 is the option handed to the solver below.
    EXPECT_EQ(ed.POpt.Tag(), QStringLiteral("5"));
    calleditor::PassThruFloor floor{};
    // A copy, since the button moves the dancers and the checks need the places from before. It
    // has 13 entries so that dancers 1 to 12 keep their own numbers.
    std::array<calleditor::EditorImage, 13> before = ed.Shell;
    for (int j = 1; j <= 12; ++j) floor[j] = {{before[j].x + 300, before[j].y + 300}, before[j].facing()};
    // In the ten-digit code the movers are the six digits after the first four. They are passed
    // twice in a row, which gives one digit for each of the twelve dancers.
    const QString movers = ed.CodeLab.Caption().mid(4, 6);
    const calleditor::PassThruPlan plan = calleditor::SolvePassThru(floor, movers + movers, RecordedDancer, 5);
    ASSERT_TRUE(plan.ok()) << qPrintable(plan.refusalText);
    {
        MessageScript none;
        ASSERT_TRUE(click(ed.TMacro(2)));
        EXPECT_TRUE(none.shown.isEmpty());
    }
    EXPECT_EQ(ed.CLab.Caption(), plan.code());
    EXPECT_TRUE(plan.code().endsWith(QStringLiteral("T-8008")));
    EXPECT_EQ(ed.TLab.Caption(), QString::number(plan.steps()));
    // Every dancer of a facing pair stands on its partner's place, turned a quarter right.
    for (int j = 1; j <= 12; ++j) {
        int partner = 0;
        for (int i = 1; i <= 12; ++i)
            if (i != j && before[i].x == before[j].x && before[i].facing() + before[j].facing() == 16) partner = i;
        ASSERT_GT(partner, 0) << j;
        EXPECT_EQ(ed.Shell[j].x, before[partner].x) << j;
        EXPECT_EQ(ed.Shell[j].y, before[partner].y) << j;
        // Adding 24 of 32 is the same as going back 8, a quarter to the right: facing 0 ends at 24
        // and facing 16 at 8. This matches the T-8008 at the end of the code.
        EXPECT_EQ(ed.Shell[j].facing(), (before[j].facing() + 24) % 32) << j;
    }
    ASSERT_TRUE(click(ed.CmdBut(20)));   // Undo: the whole pass thru
    EXPECT_TRUE(ed.CLab.Caption().isEmpty());
    for (int j = 1; j <= 12; ++j) EXPECT_EQ(ed.Shell[j].y, before[j].y) << j;
    // The square has no PT+.
    CallEditor& square = open();
    // Existence is asked first, so that the button is not accessed on a form that may not have it.
    EXPECT_FALSE(square.TMacro.exists(2) && square.TMacro(2).Visible());
}

// The macro clipboard: Copy keeps the recording's texts, Paste puts them back, Append adds them
// on; an empty recording empties the clipboard; the square's Copy fills the rectangle's.
TEST_F(EditorWindow, TheMacroClipboardCopiesPastesAndAppends) {
    MaintenanceMode = -1;
    forms().mainFrame().MenHexCall.Click();
    // The rectangle editor is loaded before the square one copies anything, because the copy is
    // expected to reach a form that is already there.
    CallEditor& rect = forms().hexCall();
    CallEditor& ed = open();
    ed.SpeedScroll.setValue(1);
    exec(QStringLiteral("DELETE FROM Moves WHERE MvID = 1047;"));
    ASSERT_TRUE(OpenNewRecord(ed, 1, 47));
    ASSERT_TRUE(click(ed.ArrLab(1)));
    ASSERT_TRUE(click(ed.ActLab(14)));
    ASSERT_TRUE(click(ed.ActLab(14)));
    ASSERT_TRUE(click(ed.NameLab(1)));
    ASSERT_TRUE(click(ed.CmdBut(7)));
    ASSERT_TRUE(ed.TShell.visible);
    // The target is drawn with the picture of the dancer's facing (the pictures have even facings).
    const int facing = ed.Shell[RecordedDancer].facing();
    if (facing % 2 == 0) {
        EXPECT_EQ(ed.TShell.picture, 7000 + facing);
    }
    ASSERT_TRUE(click(ed.TMacro(9)));    // PAUSE 1/1
    ASSERT_TRUE(click(ed.TMacro(12)));   // TURN L
    const QString text = QStringLiteral("P008T+8008");
    ASSERT_EQ(ed.CLab.Caption(), text);
    EXPECT_FALSE(ed.CopyShape.Visible());
    ASSERT_TRUE(click(ed.CopyLab(0)));
    EXPECT_TRUE(ed.CopyShape.Visible());
    EXPECT_TRUE(rect.CopyShape.Visible()) << "the loaded rectangle editor's clipboard is filled too";
    // The clipboard lives in the labels themselves: the tag of label 1 holds the macro text and
    // that of label 0 its steps, here 8 for the pause and 8 for the turn.
    EXPECT_EQ(rect.CopyLab(1).Tag(), text);
    EXPECT_EQ(rect.CopyLab(0).Tag(), QStringLiteral("16"));
    // Taken after the macros have run and before pasting, so a paste that replayed the text on the
    // floor would show as a changed place.
    const int dancerX = ed.Shell[RecordedDancer].x, dancerY = ed.Shell[RecordedDancer].y;
    ASSERT_TRUE(click(ed.CmdBut(7)));    // a new recording empties the texts
    EXPECT_TRUE(ed.CLab.Caption().isEmpty());
    ASSERT_TRUE(click(ed.CopyLab(1)));   // Paste
    EXPECT_EQ(ed.CLab.Caption(), text);
    EXPECT_EQ(ed.TLab.Caption(), QStringLiteral("16"));
    ASSERT_TRUE(click(ed.CopyLab(2)));   // Append
    EXPECT_EQ(ed.CLab.Caption(), text + text);
    // Append joins the texts and adds the step counts, 16 and 16. The two have to stay in step, as
    // the count is what the added move would be given as its length.
    EXPECT_EQ(ed.TLab.Caption(), QStringLiteral("32"));
    EXPECT_EQ(ed.Shell[RecordedDancer].x, dancerX) << "the texts only: nobody moves";
    EXPECT_EQ(ed.Shell[RecordedDancer].y, dancerY);
    // Copy of an empty recording hides the shape; Paste and Append then do nothing.
    ASSERT_TRUE(click(ed.CmdBut(7)));
    ASSERT_TRUE(click(ed.CopyLab(0)));
    EXPECT_FALSE(ed.CopyShape.Visible());
    // A short pause gives the recording some content, so that a paste replacing it or an append
    // adding to it would be visible. Afterwards only P004 may be there.
    ASSERT_TRUE(click(ed.TMacro(8)));
    ASSERT_TRUE(click(ed.CopyLab(1)));
    ASSERT_TRUE(click(ed.CopyLab(2)));
    EXPECT_EQ(ed.CLab.Caption(), QStringLiteral("P004"));
    EXPECT_FALSE(rect.CopyShape.Visible()) << "the rectangle's clipboard follows the same rule";
}

// The red circle centre and a blue reference marker dragged with the mouse: their centres land on
// grid points, and a circle runs about the red marker where it was dropped.
TEST_F(EditorWindow, MarkersAreDraggedOntoTheGridWithTheMouse) {
    CallEditor& ed = open();
    ed.SpeedScroll.setValue(1);
    exec(QStringLiteral("DELETE FROM Moves WHERE MvID = 1047;"));
    ASSERT_TRUE(OpenNewRecord(ed, 1, 47));
    ASSERT_TRUE(click(ed.ArrLab(1)));
    ASSERT_TRUE(click(ed.ActLab(14)));
    ASSERT_TRUE(click(ed.ActLab(14)));
    ASSERT_TRUE(click(ed.NameLab(1)));
    ASSERT_TRUE(click(ed.CmdBut(7)));
    const double scale = 5000.0 / ed.traits.floorSpan;   // floor twips to the picture's twips
    // The three events follow the order of a real drag, with a move before the release.
    // Coordinates are given on the floor and scaled here to the picture.
    auto drag = [&](int fromX, int fromY, int toX, int toY) {
        MouseAtTwips(ed.SFrame, QEvent::MouseButtonPress, fromX * scale, fromY * scale);
        MouseAtTwips(ed.SFrame, QEvent::MouseMove, toX * scale, toY * scale);
        MouseAtTwips(ed.SFrame, QEvent::MouseButtonRelease, toX * scale, toY * scale);
    };
    // Marker 2, grabbed 30 inside its corner, dropped with its corner 40 right of and 160 below a
    // grid point (a pixel is 15 twips here).
    const auto m2 = ed.RefMarker[2];
    ASSERT_TRUE(m2.visible);
    drag(m2.x + 30, m2.y + 30, 1040 + 30, 1160 + 30);
    // The corner is dropped at 1040 and 1160. With the centre 50 further on, that is 1090 and
    // 1210, which go to the nearest hundreds 1100 and 1200, so the corner ends at 1050 and 1150.
    EXPECT_EQ(ed.RefMarker[2].x, 1050);
    EXPECT_EQ(ed.RefMarker[2].y, 1150);
    // The red marker: shown by "OFF", dragged, and the circle is solved about its centre.
    EXPECT_FALSE(ed.Marker0.visible);
    ASSERT_TRUE(click(ed.COpt(5)));
    ASSERT_TRUE(ed.Marker0.visible);
    const int k = RecordedDancer;
    // The wanted centre lies 1000 to the right of the dancer's own centre, which is 300 from the
    // corner. The same point is given to the solver afterwards.
    const int cx = ed.Shell[k].x + 300 + 1000, cy = ed.Shell[k].y + 300;
    // Taking off the grab offset, the corner is released at cx less 60 and cy less 70. The centre
    // is then 10 and 20 short of the wanted point, near enough to be drawn onto it.
    drag(ed.Marker0.x + 40, ed.Marker0.y + 40, cx - 100 + 40 + 40, cy - 100 + 40 + 30);
    EXPECT_EQ(ed.Marker0.x, cx - 50);
    EXPECT_EQ(ed.Marker0.y, cy - 50);
    ASSERT_TRUE(click(ed.COpt(1)));   // FIXED
    // Solved from the dancer's place before the macro is clicked, since the circle moves the
    // dancer and the same call afterwards would start elsewhere.
    const QString circle = calleditor::SolveCircle({ed.Shell[k].x + 300, ed.Shell[k].y + 300}, ed.Shell[k].facing(), {cx, cy}, true,
                                                   QStringLiteral("C1+8")).code;
    ASSERT_FALSE(circle.isEmpty());
    ASSERT_TRUE(click(ed.TMacro(14)));
    EXPECT_EQ(ed.CLab.Caption(), circle);
    // "CT," puts the red marker home and hides it.
    ASSERT_TRUE(click(ed.COpt(4)));
    EXPECT_FALSE(ed.Marker0.visible);
    EXPECT_EQ(ed.Marker0.x, 2450);
}

// An act whose dancers walk through each other is not approved: the refusal names them.
TEST_F(EditorWindow, AnActWhoseDancersWalkThroughEachOtherIsNotApproved) {
    CallEditor& ed = open();
    ed.SpeedScroll.setValue(1);
    // Key 1002 is call 1 on formation 2. The record is removed so that the test starts with no
    // moves and the recorded one is alone in its act.
    exec(QStringLiteral("DELETE FROM Moves WHERE MvID = 1002;"));
    ASSERT_TRUE(OpenNewRecord(ed, 1, 2));
    ASSERT_TRUE(click(ed.ArrLab(1)));
    ASSERT_TRUE(click(ed.ActLab(1)));    // HD
    ASSERT_TRUE(click(ed.NameLab(0)));   // ALL of them
    ASSERT_TRUE(click(ed.CmdBut(7)));
    ASSERT_TRUE(ed.TShell.visible) << qPrintable(ed.CodeLab.Caption());
    const int k = RecordedDancer;
    // The heads face each other 3000 apart: the target 1500 straight ahead, in the middle.
    const int f = ed.Shell[k].facing();
    // The choice between the two arrows below works only for a dancer facing straight up or down,
    // so another facing ends the test at once.
    ASSERT_TRUE(f == 0 || f == 16) << f;
    // Each click shifts the target by 100, so 15 clicks make the 1500 to the middle. Label 3 leads
    // up for facing 0 and label 7 down for facing 16.
    for (int i = 0; i < 15; ++i) ASSERT_TRUE(click(ed.TMoveLab(f == 0 ? 3 : 7)));
    ASSERT_TRUE(click(ed.TMacro(0)));
    ASSERT_FALSE(ed.CLab.Caption().isEmpty());
    const int before = ed.MoveTable.count();
    ASSERT_TRUE(click(ed.CmdBut(9)));    // Add >
    ASSERT_EQ(ed.MoveTable.count(), before + 1);
    int header = -1;
    for (int r = 2; r < ed.ActList.ListCount(); ++r)
        if (ed.ActList.ItemData(r) == before + 1 && !ed.ActList.List(r).startsWith(QStringLiteral("  "))) header = r;
    ASSERT_GE(header, 2);
    // Ignore gets past the end formation, and OK closes the refusal that follows. The order shows
    // that skipping the end check does not skip the check of the paths.
    MessageScript script({5, 1});
    ASSERT_TRUE(playAct(ed, header));
    ASSERT_EQ(script.shown.size(), 2);
    EXPECT_EQ(script.shown[0].code, QStringLiteral("5321373"));
    EXPECT_EQ(script.shown[1].code, QStringLiteral("5381011"));
    EXPECT_TRUE(script.shown[1].text.startsWith(QStringLiteral("Dancers "))) << qPrintable(script.shown[1].text);
    // Both heads walk 1500 towards each other in the same steps and so reach the middle together,
    // which makes the smallest distance 0.
    EXPECT_TRUE(script.shown[1].text.contains(QStringLiteral(" come within 0 twips"))) << qPrintable(script.shown[1].text);
    EXPECT_TRUE(script.shown[1].text.endsWith(QStringLiteral("The act is not approved -change its moves and play it again.")))
        << qPrintable(script.shown[1].text);
    EXPECT_TRUE(ed.MoveTable.slot(before + 1).actString.isEmpty()) << "not approved";
}

// The TIMING frame: a block dragged with the mouse opens a gap, Close refuses the gap, Fill/Save
// writes it as a pause, and the edit survives saving the call and opening it again.
TEST_F(EditorWindow, ATimingBlockIsDraggedWrittenAndSaved) {
    CallEditor& ed = open();
    const QString name = one(QStringLiteral("SELECT Name FROM Calls WHERE CallID = 1;"));
    ASSERT_TRUE(chooseRecord(ed, 47, name));
    ASSERT_TRUE(click(ed.CmdBut(3)));
    ASSERT_TRUE(userinput::ClickRow(ed.ActList, 3));   // a move line: nothing happens
    ASSERT_TRUE(click(ed.CmdBut(14)));
    EXPECT_FALSE(ed.TMFrame.Visible());
    ASSERT_TRUE(userinput::ClickRow(ed.ActList, 2));
    ASSERT_TRUE(click(ed.CmdBut(14)));
    ASSERT_TRUE(ed.TMFrame.Visible());
    // The frame's first label carries the slot of the act's first move in its tag. It must be
    // above 0, since slots count from 1 and it is used as an index from here on.
    const int slot = ed.timing.TimeLab(1).Tag().toInt();
    ASSERT_GT(slot, 0);
    const QString macros = ed.MoveTable.slot(slot).macros;
    const int steps = ed.MoveTable.slot(slot).steps;
    // Blocks of the first row are numbered from 100, and each keeps its macro code in its tag. The
    // numbers follow the position in the row, so after an insertion 100 names another macro.
    ASSERT_TRUE(ed.timing.MLab.exists(100));
    EXPECT_EQ(ed.timing.MLab(100).Tag(), calleditor::timing::SplitCodes(macros).value(0));
    EXPECT_EQ(ed.timing.TimeLab(9).Caption(), QString::number(steps));

    // The first block grabbed 40 twips in and dropped 5 steps (and a bit) to the right.
    MouseAtTwips(ed.timing.MLab(100), QEvent::MouseButtonPress, 40, 100);
    MouseAtTwips(ed.timing.MLab(100), QEvent::MouseMove, 40 + 120, 100);
    // One step is 40 twips wide. The release at 255 less the grab point 40 is a shift of 215, and
    // the 15 left over are dropped, so the block lands at 200, five steps along.
    MouseAtTwips(ed.timing.MLab(100), QEvent::MouseButtonRelease, 40 + 5 * 40 + 15, 100);
    EXPECT_EQ(ed.timing.MLab(100).Left(), 200);
    EXPECT_EQ(ed.timing.MarkedBlock, 100);
    EXPECT_EQ(ed.timing.MLab(100).BackColor(), CallEditor::Selected);
    // The total shown already counts the gap of five steps, although the slot itself is not
    // changed until the blocks are written.
    EXPECT_EQ(ed.timing.TimeLab(9).Caption(), QString::number(steps + 5));
    // "<" nudges it a step back, ">" forward again.
    ASSERT_TRUE(click(ed.timing.ArrL));
    EXPECT_EQ(ed.timing.MLab(100).Left(), 160);
    ASSERT_TRUE(click(ed.timing.ArrR));
    EXPECT_EQ(ed.timing.MLab(100).Left(), 200);
    {
        MessageScript script({1});
        ASSERT_TRUE(click(ed.timing.TimeClose));
        ASSERT_EQ(script.shown.size(), 1);
        EXPECT_EQ(script.shown[0].text, QStringLiteral("Check Moves -you must close the gaps before you continue!"));
        EXPECT_EQ(script.shown[0].code, QStringLiteral("5161011"));
    }
    EXPECT_TRUE(ed.TMFrame.Visible());
    ASSERT_TRUE(click(ed.timing.TimeSave));
    // The gap becomes a pause of its own in front of the old macros, five steps as P005, and the
    // step count of the slot grows by the same five. Blocks are then rebuilt, so block 100 is the
    // pause and no block is marked.
    EXPECT_EQ(ed.MoveTable.slot(slot).macros, QStringLiteral("P005") + macros);
    EXPECT_EQ(ed.MoveTable.slot(slot).steps, steps + 5);
    EXPECT_EQ(ed.timing.MLab(100).Caption(), QStringLiteral("P"));
    EXPECT_EQ(ed.timing.MarkedBlock, 0);
    {
        MessageScript none;
        ASSERT_TRUE(click(ed.timing.TimeClose));
        EXPECT_TRUE(none.shown.isEmpty());
    }
    EXPECT_FALSE(ed.TMFrame.Visible());

    {
        MessageScript script({6, 6});
        ASSERT_TRUE(click(ed.CmdBut(15)));
    }
    EXPECT_TRUE(storedMove(1047).contains(QStringLiteral("P005") + macros)) << qPrintable(storedMove(1047));
    // Cleared and opened again: the move holds the pause.
    ASSERT_TRUE(click(ed.CmdBut(6)));
    ASSERT_TRUE(chooseRecord(ed, 47, name));
    ASSERT_TRUE(click(ed.CmdBut(3)));
    EXPECT_EQ(ed.MoveTable.slot(slot).macros, QStringLiteral("P005") + macros);
    EXPECT_EQ(ed.MoveTable.slot(slot).steps, steps + 5);
}

// Copy and Paste/R of a block, the square's question, and Delete; Cap/Save refuses blocks that
// were moved but not written.
TEST_F(EditorWindow, TimingBlocksAreCopiedPastedAndDeleted) {
    CallEditor& ed = open();
    const QString name = one(QStringLiteral("SELECT Name FROM Calls WHERE CallID = 1;"));
    ASSERT_TRUE(chooseRecord(ed, 47, name));
    ASSERT_TRUE(click(ed.CmdBut(3)));
    ASSERT_TRUE(userinput::ClickRow(ed.ActList, 2));
    ASSERT_TRUE(click(ed.CmdBut(14)));
    const int slot = ed.timing.TimeLab(1).Tag().toInt();
    const QString macros = ed.MoveTable.slot(slot).macros;
    // The macro code is kept as text because the block numbers shift once a copy is inserted. The
    // texts expected later are built from it.
    const QString first = ed.timing.MLab(100).Tag();
    {
        MessageScript script({1});
        ASSERT_TRUE(click(ed.timing.TimePR));   // nothing marked: nothing happens
        EXPECT_TRUE(script.shown.isEmpty());
    }
    ASSERT_TRUE(click(ed.timing.MLab(100)));
    EXPECT_EQ(ed.timing.MarkedBlock, 100);
    {
        // Declining the copy must leave the clipboard empty, which the next paste confirms with
        // its notice. Copying and pasting are thus shown to be separate steps.
        MessageScript script({7});
        ASSERT_TRUE(click(ed.timing.TimeCopy));
        ASSERT_EQ(script.shown.size(), 1);
        EXPECT_EQ(script.shown[0].text, QStringLiteral("Copy the marked Macro in Move 1 to the ClipBoard?"));
    }
    {
        MessageScript script({1});
        ASSERT_TRUE(click(ed.timing.TimePR));
        ASSERT_EQ(script.shown.size(), 1);
        EXPECT_EQ(script.shown[0].text, QStringLiteral("Nothing to paste."));
    }
    {
        MessageScript script({6, 6});
        ASSERT_TRUE(click(ed.timing.TimeCopy));
        ASSERT_TRUE(click(ed.timing.TimePR));
        ASSERT_EQ(script.shown.size(), 2);
        // The step count is read from the copied macro, and the question must name the same
        // number. The fallback 0 covers a code without a readable count and would make the
        // comparison fail.
        const int n = calleditor::timing::CodeSteps(first).value_or(0);
        EXPECT_EQ(script.shown[1].text, QStringLiteral("Insert ") + calleditor::timing::BlockName(first[0]) + u' ' + QString::number(n) +
                                            QStringLiteral(" STEPS to the Right of marked element in Move 1 ?"));
    }
    const QStringList codes = calleditor::timing::SplitCodes(macros);
    // Inserted to the right of the first block, the copy stands second, before the rest of the
    // row. The slot is changed at once, without a further save in the frame.
    EXPECT_EQ(ed.MoveTable.slot(slot).macros, first + first + codes.mid(1).join(QString()));
    EXPECT_EQ(CallEditorUnsaved, -1);
    // The last block nudged but not written: Cap/Save refuses rather than lose it.
    const int last = 100 + static_cast<int>(ed.timing.TimingRows[0].size()) - 1;
    ASSERT_TRUE(click(ed.timing.MLab(last)));
    ASSERT_TRUE(click(ed.timing.ArrRR));
    // Marks the first block again, so that the deletion further down acts on it and not on the
    // block just nudged.
    ASSERT_TRUE(click(ed.timing.MLab(100)));
    {
        MessageScript script({1});
        ASSERT_TRUE(click(ed.timing.TimeCap));
        ASSERT_EQ(script.shown.size(), 1);
        EXPECT_EQ(script.shown[0].code, QStringLiteral("5161011"));
    }
    // Delete the marked block: the move loses it.
    ASSERT_TRUE(click(ed.timing.TimeRem));
    // The first block and its copy have the same text, so removing either one gives the original
    // macros back. No pause appears, so the nudge that was not written has left no trace in the
    // slot.
    EXPECT_EQ(ed.MoveTable.slot(slot).macros, macros);
}

// A block dragged far past the grid's edge and nudged on stays inside the grid; Fill/Save writes no
// more than the grid's 256 steps, and no edit leaves a move without macros (which the move reader
// refuses): deleting a row's only block is refused and changes nothing.
TEST_F(EditorWindow, TimingEditsStayInTheGridAndNeverWriteAnUnreadableMove) {
    namespace timing = calleditor::timing;
    CallEditor& ed = open();
    ASSERT_TRUE(chooseRecord(ed, 47, one(QStringLiteral("SELECT Name FROM Calls WHERE CallID = 1;"))));
    ASSERT_TRUE(click(ed.CmdBut(3)));
    ASSERT_TRUE(userinput::ClickRow(ed.ActList, 2));
    ASSERT_TRUE(click(ed.CmdBut(14)));
    ASSERT_TRUE(ed.TMFrame.Visible());
    const int slot = ed.timing.TimeLab(1).Tag().toInt();
    const QString macros = ed.MoveTable.slot(slot).macros;
    // The limits are tested with a row of a single block, so a shipped move with more macros would
    // make the later checks meaningless. The printed text shows what the move holds.
    ASSERT_EQ(ed.timing.TimingRows.value(0).size(), 1) << qPrintable(macros);

    MouseAtTwips(ed.timing.MLab(100), QEvent::MouseButtonPress, 40, 100);
    MouseAtTwips(ed.timing.MLab(100), QEvent::MouseMove, 400, 100);
    // A shift of 20000 twips is 500 steps at 40 each, well past the grid's 256. The block has to
    // stop with its right edge at the grid's end, so its own width counts too.
    MouseAtTwips(ed.timing.MLab(100), QEvent::MouseButtonRelease, 40 + 20000, 100);
    EXPECT_LE(ed.timing.MLab(100).Left() + ed.timing.MLab(100).Width(), timing::GridEnd);
    EXPECT_GT(ed.timing.MLab(100).Left(), 9000) << "dropped at the grid's end";
    // Both nudge buttons are tried three times from the very edge, since they move the block by
    // another way than the drag and need the same limit.
    for (int k = 0; k < 3; ++k) {
        click(ed.timing.ArrRR);
        click(ed.timing.ArrR);
    }
    EXPECT_LE(ed.timing.MLab(100).Left() + ed.timing.MLab(100).Width(), timing::GridEnd);
    ASSERT_TRUE(click(ed.timing.TimeSave));
    EXPECT_LE(ed.MoveTable.slot(slot).steps, timing::MaxRowSteps);
    EXPECT_FALSE(calleditor::FindMacroFault(ed.MoveTable.slot(slot).macros, false)) << qPrintable(ed.MoveTable.slot(slot).macros);
    // The long pause goes in front, and the original macros must be whole at the end: the limit on
    // the row may shorten the pause but not the move itself.
    EXPECT_TRUE(ed.MoveTable.slot(slot).macros.endsWith(macros));

    // The pause and then the only block left are deleted: the second is refused.
    ASSERT_TRUE(click(ed.timing.MLab(100)));
    ASSERT_TRUE(click(ed.timing.TimeRem));
    EXPECT_EQ(ed.MoveTable.slot(slot).macros, macros);
    ASSERT_TRUE(click(ed.timing.MLab(100)));
    {
        MessageScript script({1});
        ASSERT_TRUE(click(ed.timing.TimeRem));
        ASSERT_EQ(script.shown.size(), 1);
        EXPECT_EQ(script.shown[0].text, QStringLiteral("Move 1 keeps at least one macro -remove the move from the list instead."));
    }
    EXPECT_EQ(ed.MoveTable.slot(slot).macros, macros);
    // The refusal must leave the blocks on the screen as well as the slot, or a later save in the
    // frame would write a row without macros.
    EXPECT_EQ(ed.timing.TimingRows.value(0).size(), 1);
}
