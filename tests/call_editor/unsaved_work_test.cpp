// Unsaved work of the call editor is never dropped unasked: Exit asks about each window that
// holds unsaved work (the floor's routine and the editor's moves alike), and a pasted record
// stays in the editor until the user saves it.
#include "call_editor/tools/CallEditor.h"
#include "shell/Messenger.h"
#include "tests/call_editor/EditorFixture.h"

#include <gtest/gtest.h>

namespace {

class UnsavedWork : public EditorFixture {
protected:
    void TearDown() override {
        DisplayUnsaved = 0;
        EditorFixture::TearDown();
    }
    int rowOf(const platform::ui::ListBox& list, const QString& text) {
        for (int r = 0; r < list.ListCount(); ++r)
            if (list.List(r) == text) return r;
        return -1;
    }
    bool openRecord(CallEditor& ed, int formID, int callID) {
        if (!chooseStart(ed, formID)) return false;
        const int row = rowOf(ed.EditList, one(QStringLiteral("SELECT Name FROM Calls WHERE CallID = ?;"), callID));
        return userinput::ClickRow(ed.EditList, row) && click(ed.CmdBut(3)) && ed.MovesOpen == -1;
    }
    QString storedMove(int32_t mvID) { return one(QStringLiteral("SELECT Move FROM Moves WHERE MvID = ?;"), mvID); }
    void copyRecord(CallEditor& ed, int formID, int callID) {
        ASSERT_TRUE(chooseStart(ed, formID));
        const int row = rowOf(ed.EditList, one(QStringLiteral("SELECT Name FROM Calls WHERE CallID = ?;"), callID));
        ASSERT_TRUE(userinput::ClickRow(ed.EditList, row));
        MessageScript ok({1});
        ASSERT_TRUE(click(ed.CopyBut));
    }
};

TEST_F(UnsavedWork, ExitAsksAboutTheEditorsMovesAfterTheFloorsRoutine) {
    CallEditor& ed = open();
    ASSERT_TRUE(openRecord(ed, 47, 1));
    // A move removed from the open record: the editor holds unsaved work.
    ASSERT_TRUE(userinput::ClickRow(ed.ActList, 3));
    {
        MessageScript yes({6});
        ASSERT_TRUE(click(ed.CmdBut(10)));
    }
    ASSERT_EQ(CallEditorUnsaved, -1);
    DisplayUnsaved = -1;   // and the floor's routine has not been saved either

    MessageScript answers({6, 6, 7});
    forms().mainFrame().MenFileExit.Click();
    ASSERT_EQ(answers.shown.size(), 3);
    EXPECT_EQ(answers.shown[1].text, QStringLiteral("Changes have not been saved in\r\nDance Display\r\nDo you want to proceed?"));
    EXPECT_EQ(answers.shown[2].text, QStringLiteral("Changes have not been saved in\r\nCall Editor\r\nDo you want to proceed?"));
    EXPECT_EQ(answers.shown[2].code, QStringLiteral("1042124"));
    // No keeps the program running with the editor's moves as they were.
    EXPECT_FALSE(forms().logo().EndTimer.running());
    EXPECT_EQ(CallEditorUnsaved, -1);
    EXPECT_EQ(ed.MovesOpen, -1);
    EXPECT_TRUE(forms().mainFrame().childVisible(4));
}

TEST_F(UnsavedWork, APasteOpensTheCopiedMovesInTheEditorAndWritesNothingUntilSaved) {
    CallEditor& ed = open();
    copyRecord(ed, 47, 1);
    ASSERT_TRUE(ed.CShape.Visible());
    ASSERT_TRUE(storedMove(1002).isEmpty());
    ASSERT_TRUE(openRecord(ed, 2, 5));
    const QString fifthBefore = storedMove(5002);
    {
        MessageScript yes({6});
        ASSERT_TRUE(click(ed.PasteBut));
        ASSERT_EQ(yes.shown.size(), 1);
        EXPECT_EQ(yes.shown[0].code, QStringLiteral("5152123"));
    }
    // The copied call from the shown start formation stands open in the editor, unsaved.
    EXPECT_TRUE(storedMove(1002).isEmpty()) << "nothing is written by the paste";
    EXPECT_EQ(ed.EditList.Tag(), QStringLiteral("1002"));
    EXPECT_EQ(ed.CallNameLab.Caption(), one(QStringLiteral("SELECT Name FROM Calls WHERE CallID = 1;")));
    EXPECT_EQ(ed.MovesOpen, -1);
    EXPECT_EQ(CallEditorUnsaved, -1);
    EXPECT_GE(ed.ActList.ListCount(), 4);

    // Saving before the acts are played again is refused.
    {
        MessageScript answers({6, 6});
        ASSERT_TRUE(click(ed.CmdBut(15)));
        ASSERT_EQ(answers.shown.size(), 3);
        EXPECT_EQ(answers.shown[2].code, QStringLiteral("5301011"));
    }
    EXPECT_TRUE(storedMove(1002).isEmpty());

    // No to "Do you want to save?" drops the pasted moves: the database never saw them.
    {
        MessageScript no({7});
        ASSERT_TRUE(click(ed.CmdBut(6)));
        ASSERT_EQ(no.shown.size(), 1);
        EXPECT_EQ(no.shown[0].code, QStringLiteral("5652143"));
    }
    EXPECT_TRUE(storedMove(1002).isEmpty());
    EXPECT_EQ(storedMove(5002), fifthBefore);
    EXPECT_EQ(CallEditorUnsaved, 0);
    EXPECT_EQ(ed.MovesOpen, 0);
}

TEST_F(UnsavedWork, AnOverwritingPasteReplacesTheOpenMovesOnlyWhenTheyAreSaved) {
    exec(QStringLiteral("UPDATE Moves SET Roll = '12345678' WHERE MvID = 2047;"));
    CallEditor& ed = open();
    copyRecord(ed, 47, 1);
    ASSERT_TRUE(openRecord(ed, 47, 2));
    const QString before = storedMove(2047);
    {
        MessageScript yes({6});
        ASSERT_TRUE(click(ed.PasteBut));
        ASSERT_EQ(yes.shown.size(), 1);
        EXPECT_TRUE(yes.shown[0].text.endsWith(QStringLiteral("'. Existing moves will be lost!")));
    }
    EXPECT_EQ(ed.EditList.Tag(), QStringLiteral("2047"));
    EXPECT_EQ(storedMove(2047), before);
    EXPECT_EQ(one(QStringLiteral("SELECT Roll FROM Moves WHERE MvID = 2047;")), QStringLiteral("12345678"));

    // Played act by act and saved: now the record holds the pasted moves.
    for (int row = 0; row < ed.ActList.ListCount(); ++row) {
        if (ed.ActList.List(row).startsWith(u' ') || !ed.ActList.List(row).endsWith(QStringLiteral(" active"))) continue;
        MessageScript any({6, 6, 6});
        ASSERT_TRUE(playAct(ed, row));
    }
    {
        MessageScript answers({6, 6});
        ASSERT_TRUE(click(ed.CmdBut(15)));
    }
    // The pasted moves (the end arrangement digit after the act head is the save's own).
    EXPECT_EQ(storedMove(2047).left(12), storedMove(1047).left(12)) << qPrintable(storedMove(2047));
    EXPECT_EQ(storedMove(2047).mid(13), storedMove(1047).mid(13)) << qPrintable(storedMove(2047));
    EXPECT_EQ(one(QStringLiteral("SELECT Roll FROM Moves WHERE MvID = 2047;")), QString());
    EXPECT_EQ(CallEditorUnsaved, 0);
}

}  // namespace
