// What a caller meets in the call editor's entries and buttons: beats and names a call cannot
// hold are refused at Save with the box and the reason; Record without a mover says what the
// SETTINGS lack; Delete names the stored routines that dance the call; the start list shows a
// formation finished in the formation editor meanwhile.
#include "call_editor/core/CallRecords.h"
#include "call_editor/tools/CallEditor.h"
#include "formation_editor/FormEditor.h"
#include "routines/RoutineFormat.h"
#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/MainFrame.h"
#include "shell/Messenger.h"
#include "tests/call_editor/EditorFixture.h"
#include "tests/common/TestSupport.h"
#include "tests/common/UiInput.h"
#include "tests/common/UserInput.h"

#include <gtest/gtest.h>

namespace {

TEST(CallerEntries, BeatsAndNamesACallCanHold) {
    for (const char* ok : {"1", "8", "99", " 12 ", "2.4", "", "0", "x"})
        EXPECT_TRUE(calleditor::BeatsRefusal(QLatin1String(ok)).isEmpty()) << ok;
    for (const char* bad : {"-5", "100", "99999999", "0.2", "-0.7", "1e9"})
        EXPECT_FALSE(calleditor::BeatsRefusal(QLatin1String(bad)).isEmpty()) << bad;
    EXPECT_EQ(calleditor::BeatsRefusal(QStringLiteral("-5")), QStringLiteral("Beats: a call takes 1 to 99 beats (\"-5\" is not possible)!"));
    EXPECT_TRUE(calleditor::NameLengthRefusal(QStringLiteral("GRAND SW THRU"), QString(40, u'A')).isEmpty());
    EXPECT_EQ(calleditor::NameLengthRefusal(QString(14, u'S'), QStringLiteral("LONG")),
              QStringLiteral("Short Name: at most 13 characters (this one has 14)!"));
    EXPECT_EQ(calleditor::NameLengthRefusal(QStringLiteral("S"), QString(200, u'L')),
              QStringLiteral("Long Name: at most 40 characters (this one has 200)!"));
}

TEST(CallerEntries, TheCallsOfARoutineIncludeBothCallsOfACombination) {
    const QString plain = QStringLiteral("M041.005200012421F0M034.005200011431F0M000.005200011431F0");
    EXPECT_EQ(routines::CallsOfRoutine(plain, false), (QList<int>{41, 34}));
    // A combination step: first call 12, second call 603 (characters 22-24 of its record).
    const QString combiRecord = QStringLiteral("012.005200012421F0") + QStringLiteral("C") + QStringLiteral("00") +
                                QStringLiteral("603") + QStringLiteral("2000") + QStringLiteral("01") + QStringLiteral("66") +
                                QStringLiteral("00");
    ASSERT_EQ(combiRecord.size(), 34);
    const QString combi = QStringLiteral("M") + combiRecord + QStringLiteral("M000.005200011431F0");
    EXPECT_EQ(routines::CallsOfRoutine(combi, false), (QList<int>{12, 603}));
    EXPECT_TRUE(routines::CallsOfRoutine(QStringLiteral("Q12"), false).isEmpty());
}

class CallerWindow : public EditorFixture {
protected:
    // New, the four entries typed, Save: the messages the caller is shown.
    QList<ShownMessage> saveNew(CallEditor& ed, const QString& shortName, const QString& name, const QString& beats,
                                QList<int> answers) {
        MessageScript script(answers);
        EXPECT_TRUE(click(ed.CmdBut(2)));
        type(ed.header.ShortBox, shortName);
        type(ed.header.LongBox, name);
        type(ed.header.BeatBox, beats);
        EXPECT_TRUE(click(ed.CmdBut(1)));
        return script.shown;
    }
};

struct RefusedEntry {
    const char* what;
    QString shortName;
    QString name;
    const char* beats;
    QString message;
};

TEST_F(CallerWindow, SaveRefusesBeatsAndNamesTheCallCannotHoldNamingTheBox) {
    CallEditor& ed = open();
    const QList<RefusedEntry> cases = {
        {"negative beats", QStringLiteral("MINE"), QStringLiteral("MY CALL"), "-5",
         QStringLiteral("Beats: a call takes 1 to 99 beats (\"-5\" is not possible)!")},
        {"beats past two digits", QStringLiteral("MINE"), QStringLiteral("MY CALL"), "99999999",
         QStringLiteral("Beats: a call takes 1 to 99 beats (\"99999999\" is not possible)!")},
        {"long short name", QString(200, u'S'), QStringLiteral("MY CALL"), "8",
         QStringLiteral("Short Name: at most 13 characters (this one has 200)!")},
        {"long long name", QStringLiteral("MINE"), QString(200, u'L'), "8",
         QStringLiteral("Long Name: at most 40 characters (this one has 200)!")},
    };
    for (const RefusedEntry& c : cases) {
        // No to "Continue with this call?": the entries go, nothing is stored.
        const QList<ShownMessage> shown = saveNew(ed, c.shortName, c.name, QLatin1String(c.beats), {1, 7});
        ASSERT_EQ(shown.size(), 2) << c.what;
        EXPECT_EQ(shown[0].text, c.message) << c.what;
        EXPECT_EQ(shown[0].code, QStringLiteral("5471011")) << c.what;
        EXPECT_EQ(shown[1].text, QStringLiteral("Continue with this call?")) << c.what;
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM Calls WHERE CGroup = 8;")), QStringLiteral("0")) << c.what;
    }

    // What a call can hold is stored: 13 and 40 characters, 99 beats.
    const QList<ShownMessage> made = saveNew(ed, QString(13, u'S'), QString(40, u'L'), QStringLiteral("99"), {6, 1});
    ASSERT_EQ(made.size(), 2);
    EXPECT_EQ(one(QStringLiteral("SELECT Short || '|' || Name || '|' || Beats FROM Calls WHERE CallID = 601;")),
              QString(13, u'S') + u'|' + QString(40, u'L') + QStringLiteral("|99"));

    // Changing the call: the same refusals, with the heading of a change.
    ASSERT_EQ(ed.header.ShortBox.Tag(), QStringLiteral("601"));
    {
        MessageScript script({1, 6});   // Yes to "Continue with this call?": the entries stay
        type(ed.header.BeatBox, QStringLiteral("-5"));
        ASSERT_TRUE(click(ed.CmdBut(1)));
        ASSERT_EQ(script.shown.size(), 2);
        EXPECT_EQ(script.shown[0].text,
                  QStringLiteral("Changing existing call:\r\n\r\nBeats: a call takes 1 to 99 beats (\"-5\" is not possible)!"));
        EXPECT_EQ(ed.header.BeatBox.Text(), QStringLiteral("-5"));
    }
    {
        MessageScript script({1, 6});
        type(ed.header.BeatBox, QStringLiteral("12"));
        type(ed.header.LongBox, QString(41, u'M'));
        ASSERT_TRUE(click(ed.CmdBut(1)));
        ASSERT_EQ(script.shown.size(), 2);
        EXPECT_EQ(script.shown[0].text, QStringLiteral("Changing existing call:\r\n\r\nLong Name: at most 40 characters (this one has 41)!"));
    }
    EXPECT_EQ(one(QStringLiteral("SELECT Name || '|' || Beats FROM Calls WHERE CallID = 601;")), QString(40, u'L') + QStringLiteral("|99"));
}

// "Invalid or missing entry for Beats -continue?" answered Yes never stores invalid beats: a
// changed call keeps its stored beats, a new call is not saved and the caller hears why.
TEST_F(CallerWindow, YesToInvalidBeatsKeepsTheStoredBeatsAndRefusesANewCall) {
    CallEditor& ed = open();
    for (const char* beats : {"abc", ""}) {
        // New call: Yes, then the refusal, then No to "Continue with this call?".
        const QList<ShownMessage> shown = saveNew(ed, QStringLiteral("MINE"), QStringLiteral("MY CALL"), QLatin1String(beats), {6, 1, 7});
        ASSERT_EQ(shown.size(), 3) << beats;
        EXPECT_EQ(shown[0].text, QStringLiteral("Invalid or missing entry for Beats -continue?")) << beats;
        EXPECT_EQ(shown[1].text, QStringLiteral("A new call needs its Beats (1 to 99) before it can be saved!")) << beats;
        EXPECT_EQ(shown[2].text, QStringLiteral("Continue with this call?")) << beats;
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM Calls WHERE Name = 'MY CALL';")), QStringLiteral("0")) << beats;
        // No to the question: nothing stored either, the entries stay for the caller to mend.
        const QList<ShownMessage> no = saveNew(ed, QStringLiteral("MINE"), QStringLiteral("MY CALL"), QLatin1String(beats), {7, 7});
        ASSERT_EQ(no.size(), 2) << beats;
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM Calls WHERE Name = 'MY CALL';")), QStringLiteral("0")) << beats;
    }
    // A call of its own with 12 beats, then changed with invalid beats and Yes: the 12 stay.
    const QList<ShownMessage> made = saveNew(ed, QStringLiteral("MINE"), QStringLiteral("MY CALL"), QStringLiteral("12"), {6, 1});
    ASSERT_EQ(made.size(), 2);
    const QString id = ed.header.ShortBox.Tag();
    ASSERT_EQ(one(QStringLiteral("SELECT Beats FROM Calls WHERE CallID = ?;"), id.toInt()), QStringLiteral("12"));
    for (const char* beats : {"abc", ""}) {
        MessageScript script({6, 6, 1});   // Yes to the beats, Yes to saving
        type(ed.header.LongBox, QStringLiteral("MY CALL ") + QLatin1String(beats[0] ? "B" : "E"));
        type(ed.header.BeatBox, QLatin1String(beats));
        ASSERT_TRUE(click(ed.CmdBut(1)));
        ASSERT_GE(script.shown.size(), 2) << beats;
        EXPECT_EQ(script.shown[0].text, QStringLiteral("Changing existing call:\r\n\r\nInvalid or missing entry for Beats -continue?")) << beats;
        EXPECT_EQ(one(QStringLiteral("SELECT Name || '|' || Beats FROM Calls WHERE CallID = ?;"), id.toInt()),
                  QStringLiteral("MY CALL ") + QLatin1String(beats[0] ? "B" : "E") + QStringLiteral("|12"))
            << "the name is saved, the stored beats are kept: " << beats;
    }
}

TEST_F(CallerWindow, RecordWithoutAMoverSaysTheSettingsAreNotComplete) {
    CallEditor& ed = open();
    const QString name = one(QStringLiteral("SELECT Name FROM Calls WHERE CallID = 1;"));
    ASSERT_TRUE(chooseStart(ed, 47));
    for (int r = 0; r < ed.EditList.ListCount(); ++r) {
        if (ed.EditList.List(r) == name) {
            ASSERT_TRUE(userinput::ClickRow(ed.EditList, r));
        }
    }
    ASSERT_TRUE(click(ed.CmdBut(3)));   // Edit
    ASSERT_EQ(ed.MovesOpen, -1);
    // Arrangement ALL and actives ALL stand selected; no mover is chosen.
    for (int i = 0; i <= 7; ++i) ASSERT_NE(ed.NameLab(i).BackColor(), CallEditor::Selected) << i;
    {
        MessageScript script({1});
        ASSERT_TRUE(click(ed.CmdBut(7)));   // Record
        ASSERT_EQ(script.shown.size(), 1);
        EXPECT_EQ(script.shown[0].code, QStringLiteral("5251011"));
        EXPECT_TRUE(script.shown[0].text.startsWith(QStringLiteral("The selection in 'SETTINGS' is not complete!")));
        EXPECT_TRUE(script.shown[0].text.contains(QStringLiteral("who move")));
    }
    EXPECT_FALSE(ed.TShell.visible);
    EXPECT_FALSE(ed.AFrame.Visible());
    {
        MessageScript script({1});
        ASSERT_TRUE(click(ed.CmdBut(25)));   // X: the partner of no mover
        EXPECT_EQ(script.shown.size(), 1);
    }
    // With a mover the recording starts on that dancer.
    ASSERT_TRUE(click(ed.NameLab(1)));
    MessageScript none;
    ASSERT_TRUE(click(ed.CmdBut(7)));
    EXPECT_TRUE(none.shown.isEmpty());
    EXPECT_TRUE(ed.TShell.visible);
    EXPECT_TRUE(ed.AFrame.Visible());
}

TEST_F(CallerWindow, DeletingACallNamesTheStoredRoutinesThatDanceIt) {
    CallEditor& ed = open();
    ASSERT_EQ(saveNew(ed, QStringLiteral("MINE"), QStringLiteral("MY CALL"), QStringLiteral("8"), {6, 1}).size(), 2);
    ASSERT_EQ(ed.header.ShortBox.Tag(), QStringLiteral("601"));
    exec(QStringLiteral("INSERT INTO Modules (ModID, Name, Code, CGroup, MGroup) VALUES (40, 'MY OPENER', "
                        "'M601.005200012421F0M000.005200011431F0', 8, 0);"));
    exec(QStringLiteral("INSERT INTO Modules (ModID, Name, Code, CGroup, MGroup) VALUES (41, 'NOT THIS ONE', "
                        "'M041.005200012421F0M000.005200011431F0', 8, 0);"));
    {
        MessageScript script({7});   // No: the call and the routine stay
        ASSERT_TRUE(click(ed.CmdBut(4)));
        ASSERT_EQ(script.shown.size(), 1);
        EXPECT_EQ(script.shown[0].code, QStringLiteral("5573124"));
        EXPECT_EQ(script.shown[0].text, QStringLiteral("Are you sure, you want to delete 'MY CALL'?\r\n\r\n"
                                                       "-there are no moves recorded for this call\r\n\r\n"
                                                       "1 stored routine uses this call and will lose its steps:\r\nMY OPENER"));
    }
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM Calls WHERE CallID = 601;")), QStringLiteral("1"));
    const QStringList using41 = calleditor::RoutinesUsingCall(db(), 41);
    EXPECT_TRUE(using41.contains(QStringLiteral("NOT THIS ONE")));
    EXPECT_FALSE(using41.contains(QStringLiteral("MY OPENER")));
}

TEST_F(CallerWindow, TheStartListShowsAFormationFinishedMeanwhile) {
    CallEditor& ed = open();
    ASSERT_TRUE(userinput::PickData(ed.FormGroup, 7));
    const int shownBefore = ed.FormList.ListCount();
    const int startBefore = ed.FormList.ListIndex() >= 0 ? ed.FormList.ItemData(ed.FormList.ListIndex()) : 0;
    // A formation of group 7 stored and the lists updated, as Finish in the formation editor does.
    exec(QStringLiteral("INSERT INTO Formations (FormID, Name, FGroup, \"Index\", Dancer1, Dancer2, Dancer3, Dancer4, Dancer5, "
                        "Dancer6, Dancer7, Dancer8) SELECT 361, 'WIDE STATIC', 7, 99, Dancer1, Dancer2, Dancer3, Dancer4, "
                        "Dancer5, Dancer6, Dancer7, Dancer8 FROM Formations WHERE FormID = 2;"));
    forms().mainFrame().RefLists();
    QStringList names;
    for (int i = 0; i < ed.FormList.ListCount(); ++i) names << ed.FormList.List(i);
    EXPECT_EQ(ed.FormList.ListCount(), shownBefore + 1);
    EXPECT_TRUE(names.contains(QStringLiteral("WIDE STATIC"))) << qPrintable(names.join(u','));
    EXPECT_EQ(ed.FormGroup.ItemData(ed.FormGroup.ListIndex()), 7) << "the group chosen stays";
    EXPECT_EQ(ed.FormList.ItemData(ed.FormList.ListIndex()), startBefore) << "the start formation chosen stays";
}

}  // namespace
