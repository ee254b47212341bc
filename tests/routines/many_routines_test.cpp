// A database of 20 000 routines through the windows a caller uses on it: "Select All" and "Export"
// in the window "EXPORT/IMPORT" write every routine to the file while a progress window shows how
// far the export has come ("Cancel" there writes nothing), and "Delete" in the routines editor,
// answered through the message box, removes the chosen routine and no other.
#include "exchange/ExFrame.h"
#include "exchange/ExchangeFiles.h"
#include "platform/ports/FakePorts.h"
#include "routines/PrintFrame.h"
#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/LogModule.h"
#include "shell/Logo.h"
#include "shell/Messenger.h"
#include "shell/ProgressBox.h"
#include "tests/common/FloorSupport.h"
#include "tests/common/TestSupport.h"
#include "tests/common/UiInput.h"
#include "tests/common/UserInput.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

constexpr int kRoutines = 20000;
const QString kFile = QStringLiteral("/prog/Modules/Tester.vml");

int count(platform::Connection& conn, const QString& sql) {
    platform::Statement st(conn, sql);
    return st.step() ? int(st.columnInt64(0)) : -1;
}

class ManyRoutines : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(base.ok()) << qPrintable(base.error());
        ASSERT_TRUE(openProgramOn(base));
        resetFloorRegisters(1);
        SetUpSquareFloor();
        LogModule::setProgramFolder(QStringLiteral("/prog"));
        fake.files.makePath(QStringLiteral("/prog/Modules"));
        platform::Connection& conn = db();
        ASSERT_EQ(count(conn, QStringLiteral("SELECT COUNT(*) FROM Modules WHERE ModID > 0;")), 0);
        // Routines 1 .. 20000, "ROUTINE 00001" .., each with the code of a shipped sample.
        ASSERT_TRUE(conn.execScript(QStringLiteral(
            "BEGIN; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
            "INSERT INTO Modules (ModID, Name, Code, CGroup, MGroup) "
            "SELECT i, printf('ROUTINE %05d', i), (SELECT Code FROM Modules WHERE ModID < 0 ORDER BY ModID LIMIT 1), 1, 6 "
            "FROM n; UPDATE Options SET Text = 'Tester' WHERE OptID = 28; COMMIT;").arg(kRoutines)));
        ASSERT_EQ(count(conn, QStringLiteral("SELECT COUNT(*) FROM Modules WHERE ModID > 0;")), kRoutines);
    }
    void TearDown() override {
        ProgressBox::onStep = nullptr;
        forms().reset();
        LogModule::setProgramFolder(QString());
    }
    platform::Connection& db() { return *forms().logo().connection(); }

    FixtureBase base;
    platform::FakePorts fake;
};

TEST_F(ManyRoutines, SelectAllAndExportWriteEveryRoutine) {
    ExFrame& ex = forms().exFrame();
    {
        MessageScript notice{QList<int>{1}};
        uiinput::Click(ex.ExOpt(0));
    }
    ASSERT_EQ(ex.ModList.ListCount(), kRoutines);
    EXPECT_EQ(ex.ModList.SelCount(), 0);
    uiinput::Click(ex.CmdBut(1));   // Select All
    EXPECT_EQ(ex.ModList.SelCount(), kRoutines);
    EXPECT_TRUE(ex.ModList.Selected(0));
    EXPECT_TRUE(ex.ModList.Selected(kRoutines - 1));

    MessageScript answers{QList<int>{1, 1}};   // the folder question, the report
    uiinput::Click(ex.CmdBut(2));              // Export
    ASSERT_EQ(answers.shown.size(), 2);
    EXPECT_TRUE(answers.shown[1].text.startsWith(QStringLiteral("File has been saved as:"))) << qPrintable(answers.shown[1].text);
    ASSERT_TRUE(fake.files.files.contains(kFile));
    const exchange::RoutineFileReading reading = exchange::ReadRoutineFile(QString::fromLatin1(fake.files.files.value(kFile)));
    ASSERT_TRUE(reading.ok) << qPrintable(reading.error);
    ASSERT_EQ(reading.entries.size(), kRoutines);
    QSet<QString> names;
    for (const exchange::RoutineFileEntry& e : reading.entries) names.insert(e.name.trimmed());
    EXPECT_EQ(names.size(), kRoutines);
    EXPECT_TRUE(names.contains(QStringLiteral("ROUTINE 00001")));
    EXPECT_TRUE(names.contains(QStringLiteral("ROUTINE 20000")));
}

// The export of 20 000 routines shows its progress in a window of its own, which stands over the
// program while the export runs and is gone when the file is written.
TEST_F(ManyRoutines, ExportShowsItsProgressUntilTheFileIsWritten) {
    ExFrame& ex = forms().exFrame();
    {
        MessageScript notice{QList<int>{1}};
        uiinput::Click(ex.ExOpt(0));
    }
    uiinput::Click(ex.CmdBut(1));   // Select All
    QStringList steps;
    QList<int> bars;
    bool modal = true;
    ProgressBox::onStep = [&](ProgressBox& box) {
        steps << box.Text.Caption();
        bars << int(box.Bar.Width());
        modal = modal && box.Cancel.Visible() && QApplication::activeModalWidget() == &box;
    };
    MessageScript answers{QList<int>{1, 1}};
    uiinput::Click(ex.CmdBut(2));   // Export
    ASSERT_GE(steps.size(), 10);
    EXPECT_TRUE(modal);
    EXPECT_EQ(steps.first(), QStringLiteral("Exporting routine 250 of 20000 ..."));
    EXPECT_TRUE(steps.contains(QStringLiteral("Exporting routine 10000 of 20000 ...")));
    EXPECT_EQ(steps.last(), QStringLiteral("Preparing the file ..."));
    EXPECT_TRUE(std::is_sorted(bars.begin(), bars.end()));
    EXPECT_LT(bars.first(), bars.last());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the progress window is gone";
    ASSERT_EQ(answers.shown.size(), 2);
    EXPECT_TRUE(answers.shown[1].text.startsWith(QStringLiteral("File has been saved as:"))) << qPrintable(answers.shown[1].text);
    const exchange::RoutineFileReading reading = exchange::ReadRoutineFile(QString::fromLatin1(fake.files.files.value(kFile)));
    ASSERT_TRUE(reading.ok) << qPrintable(reading.error);
    EXPECT_EQ(reading.entries.size(), kRoutines);
}

// "Cancel" in the progress window, clicked half-way, ends the export: no file is written, not
// even in part, the caller is told so and the database is as it was.
TEST_F(ManyRoutines, CancelInTheProgressWindowWritesNoFile) {
    ExFrame& ex = forms().exFrame();
    {
        MessageScript notice{QList<int>{1}};
        uiinput::Click(ex.ExOpt(0));
    }
    uiinput::Click(ex.CmdBut(1));   // Select All
    int steps = 0;
    QString shownWhenCancelled;
    ProgressBox::onStep = [&](ProgressBox& box) {
        if (++steps == 40) {
            shownWhenCancelled = box.Text.Caption();
            uiinput::Click(box.Cancel);
        }
    };
    MessageScript answers{QList<int>{1, 1}};
    uiinput::Click(ex.CmdBut(2));   // Export
    EXPECT_EQ(shownWhenCancelled, QStringLiteral("Exporting routine 10000 of 20000 ..."));
    EXPECT_EQ(steps, 40) << "no step after Cancel";
    ASSERT_EQ(answers.shown.size(), 1);
    EXPECT_EQ(answers.shown[0].text, QStringLiteral("The export was cancelled. No file was written."));
    EXPECT_FALSE(fake.files.files.contains(kFile));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Modules WHERE ModID > 0;")), kRoutines);

    // The window is ready for the next export, which writes every routine.
    {
        MessageScript notice{QList<int>{1}};
        uiinput::Click(ex.ExOpt(0));
    }
    ASSERT_EQ(ex.ModList.ListCount(), kRoutines);
    uiinput::Click(ex.CmdBut(1));
    ProgressBox::onStep = nullptr;
    MessageScript again{QList<int>{1, 1}};
    uiinput::Click(ex.CmdBut(2));
    const exchange::RoutineFileReading reading = exchange::ReadRoutineFile(QString::fromLatin1(fake.files.files.value(kFile)));
    ASSERT_TRUE(reading.ok) << qPrintable(reading.error);
    EXPECT_EQ(reading.entries.size(), kRoutines);
}

TEST_F(ManyRoutines, ExportWritesOnlyTheChosenRoutines) {
    ExFrame& ex = forms().exFrame();
    {
        MessageScript notice{QList<int>{1}};
        uiinput::Click(ex.ExOpt(0));
    }
    ASSERT_EQ(ex.ModList.ListCount(), kRoutines);
    // Sorted by the list's line: "ROUTINE 00002" is the second; a click chooses it alone.
    ASSERT_TRUE(ex.ModList.List(1).contains(QStringLiteral("ROUTINE 00002"))) << qPrintable(ex.ModList.List(1));
    ASSERT_TRUE(userinput::ClickRow(ex.ModList, 1));
    EXPECT_EQ(ex.ModList.SelCount(), 1);
    int steps = 0;
    ProgressBox::onStep = [&](ProgressBox&) { ++steps; };
    MessageScript answers{QList<int>{1, 1}};
    uiinput::Click(ex.CmdBut(2));
    EXPECT_EQ(steps, 0) << "a short export shows no progress window";
    const exchange::RoutineFileReading reading = exchange::ReadRoutineFile(QString::fromLatin1(fake.files.files.value(kFile)));
    ASSERT_TRUE(reading.ok) << qPrintable(reading.error);
    ASSERT_EQ(reading.entries.size(), 1);
    EXPECT_EQ(reading.entries[0].name.trimmed(), QStringLiteral("ROUTINE 00002"));
}

TEST_F(ManyRoutines, DeleteInTheEditorRemovesTheChosenRoutineOnly) {
    PrintFrame& editor = forms().printFrame();
    editor.LoadForm();
    ASSERT_EQ(editor.ModList.ListCount(), kRoutines);
    const int row = editor.ModList.items().find(QStringLiteral("ROUTINE 12345"));
    ASSERT_GE(row, 0);
    ASSERT_TRUE(userinput::ClickRow(editor.ModList, row));
    ASSERT_EQ(editor.ModList.ListIndex(), row);

    {
        MessageScript no{QList<int>{7}};
        uiinput::Click(editor.CmdBut(0));   // Delete, answered No
        ASSERT_EQ(no.shown.size(), 1);
        EXPECT_TRUE(no.shown[0].text.endsWith(QStringLiteral("ROUTINE 12345"))) << qPrintable(no.shown[0].text);
    }
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Modules WHERE ModID > 0;")), kRoutines);

    MessageScript yes{QList<int>{6}};
    uiinput::Click(editor.CmdBut(0));   // Delete, answered Yes
    ASSERT_EQ(yes.shown.size(), 1);
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Modules WHERE ModID > 0;")), kRoutines - 1);
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Modules WHERE ModID = 12345;")), 0);
    EXPECT_EQ(editor.ModList.ListCount(), kRoutines - 1);
    EXPECT_LT(editor.ModList.items().find(QStringLiteral("ROUTINE 12345")), 0);
    EXPECT_GE(editor.ModList.items().find(QStringLiteral("ROUTINE 12346")), 0);
    EXPECT_EQ(editor.ModList.ListIndex(), -1) << "no other routine chosen in its place";
    EXPECT_EQ(editor.ModList.List(row), QStringLiteral("ROUTINE 12346"));
}

// A routine already gone from the database when "Delete" is answered (another program removed
// it): the database deleted nothing, so the editor says it could not delete and keeps the list.
TEST_F(ManyRoutines, DeleteOfARoutineNoLongerStoredSaysSo) {
    PrintFrame& editor = forms().printFrame();
    editor.LoadForm();
    const int row = editor.ModList.items().find(QStringLiteral("ROUTINE 00777"));
    ASSERT_GE(row, 0);
    ASSERT_TRUE(userinput::ClickRow(editor.ModList, row));
    ASSERT_TRUE(db().execScript(QStringLiteral("DELETE FROM Modules WHERE ModID = 777;")));

    MessageScript answers{QList<int>{6, 1}};
    uiinput::Click(editor.CmdBut(0));   // Delete, answered Yes
    ASSERT_EQ(answers.shown.size(), 2);
    EXPECT_EQ(answers.shown[1].text, QStringLiteral("Could not delete Routine!"));
    EXPECT_EQ(editor.ModList.ListCount(), kRoutines);
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Modules WHERE ModID > 0;")), kRoutines - 1);
}

}  // namespace
