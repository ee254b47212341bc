// The move transfer of the search window (maintenance) driven through its controls on a copy of
// the shipped database: the moves listed under "Start Formation" copied to the formation chosen
// in the square call editor, each danced from its new start first; a copy onto an existing move
// (single copy), onto the source formation, one that does not reach its end formations, a No and
// a failing write each leave the moves as they were. The plain rules as tables of cases.
#include "call_editor/core/MoveCode.h"
#include "call_editor/tools/CallEditor.h"
#include "engine/MoveCheck.h"
#include "formation_editor/MoveTransfer.h"
#include "formation_editor/SearchFrame.h"
#include "platform/ports/FakePorts.h"
#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/Logo.h"
#include "shell/MainFrame.h"
#include "shell/Messenger.h"
#include "tests/common/TestSupport.h"
#include "tests/common/UserInput.h"

#include <gtest/gtest.h>

namespace {

using namespace formeditor;

TEST(MoveTransferRules, TextFilterAndMoverSwitch) {
    EXPECT_EQ(RetargetedMove(QStringLiteral("012X1010abcZ"), 7), QStringLiteral("007X1010abcZ"));
    // Keep the blocks whose head's second digit is 1 or 2; "#" blocks go with a cut "X" block.
    EXPECT_EQ(FilterActs(QStringLiteral("012X1110aZX1310bZ#cZX1210dZ"), QStringLiteral("12")),
              QStringLiteral("012X1110aZX1210dZ"));
    EXPECT_EQ(FilterActs(QStringLiteral("012X1110aZX1310bZ"), QStringLiteral("1")), QStringLiteral("012X1110aZ"));
    EXPECT_FALSE(FilterActs(QStringLiteral("012X1310bZ"), QStringLiteral("12")).has_value());
    EXPECT_EQ(FilterActs(QStringLiteral("012X1310bZ"), QStringLiteral("  ")), QStringLiteral("012X1310bZ"));
    struct Case {
        const char* mover;
        const char* switchText;
        int width;
        const char* result;   // nullptr: refused
    };
    for (const Case& c : std::initializer_list<Case>{{"1010", "120340", 4, "100100"},
                                                       {"123456", "654321", 6, "654321"},
                                                       {"123456", "100000", 6, "100000"},
                                                       {"123456", "123457", 6, nullptr},   // a digit above 6
                                                       {"1010", "120350", 4, nullptr},
                                                       {"123456", "12345", 6, nullptr},
                                                       {"123456", "12a456", 6, nullptr}}) {
        const auto r = SwitchedMover(QLatin1String(c.mover), QLatin1String(c.switchText), c.width);
        if (c.result) EXPECT_EQ(r, QLatin1String(c.result)) << c.switchText;
        else EXPECT_FALSE(r.has_value()) << c.switchText;
    }
}

class MoveTransfer : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(base.ok()) << qPrintable(base.error());
        ASSERT_TRUE(openProgramOn(base));
        resetFloorRegisters(1);
        MaintenanceMode = -1;
        FormsLoaded = QString(16, '0');
        CallEditorUnsaved = 0;
        ListsChanged = 0;
        Started = -1;
    }
    void TearDown() override {
        forms().reset();
        MaintenanceMode = 0;
        CallEditorUnsaved = 0;
        FormsLoaded = QString(16, '0');
    }
    platform::Connection& db() { return *forms().logo().connection(); }
    bool exec(const QString& sql) {
        platform::Statement st(db(), sql);
        return st.exec();
    }
    qint64 one(const QString& sql) {
        platform::Statement st(db(), sql);
        return st.step() ? st.columnInt64(0) : -1;
    }
    QString moves() {
        QString all;
        for (const char* t : {"Moves", "HexMoves"}) {
            platform::Statement st(db(), QStringLiteral("SELECT * FROM ") + QLatin1String(t) + QStringLiteral(" ORDER BY MvID;"));
            while (st.step())
                for (int c = 0; c < st.columnCount(); ++c) all += st.columnText(c) + (c + 1 == st.columnCount() ? u'\n' : u'|');
        }
        return all;
    }
    // The square formation with the fewest (at least two) listed moves, and a copy of its row
    // under a new id: the same places, so every move reaches its ends from there too.
    void prepare(bool hex = false) {
        rect = hex;
        const QString forms = hex ? QStringLiteral("HexForms") : QStringLiteral("Formations");
        const QString moves = hex ? QStringLiteral("HexMoves") : QStringLiteral("Moves");
        source = static_cast<int>(one(QStringLiteral(
            "SELECT m.FormID FROM %1 m JOIN Calls c ON m.MvID = abs(c.CallID) * 1000 + m.FormID WHERE c.Var > -1 AND m.FormID > 0 "
            "GROUP BY m.FormID HAVING count(*) >= 2 ORDER BY count(*), m.FormID LIMIT 1;").arg(moves)));
        ASSERT_GT(source, 0);
        twin = static_cast<int>(one(QStringLiteral("SELECT max(FormID) + 1 FROM %1 WHERE FormID < 999;").arg(forms)));
        ASSERT_GT(twin, 0);
        ASSERT_LT(twin, 1000);
        ASSERT_TRUE(exec(QStringLiteral("CREATE TEMP TABLE twin AS SELECT * FROM %2 WHERE FormID = %1;").arg(source).arg(forms)));
        ASSERT_TRUE(exec(QStringLiteral("UPDATE twin SET FormID = %1, Name = 'TWIN';").arg(twin)));
        ASSERT_TRUE(exec(QStringLiteral("INSERT INTO %1 SELECT * FROM twin;").arg(forms)));
        ASSERT_TRUE(exec(QStringLiteral("DROP TABLE twin;")));
    }
    QString formTable() const { return rect ? QStringLiteral("HexForms") : QStringLiteral("Formations"); }
    CallEditor& chooseTarget(int formID) {
        (rect ? forms().mainFrame().MenHexCall : forms().mainFrame().MenCallEditor).Click();
        CallEditor& ed = rect ? static_cast<CallEditor&>(forms().hexCall()) : forms().callEditor();
        EXPECT_TRUE(userinput::PickData(ed.FormGroup, static_cast<int32_t>(one(QStringLiteral("SELECT FGroup FROM %2 WHERE FormID = %1;").arg(formID).arg(formTable())))));
        for (int i = 0; i < ed.FormList.ListCount(); ++i)
            if (ed.FormList.ItemData(i) == formID) {
                EXPECT_TRUE(userinput::ClickRow(ed.FormList, i));
            }
        EXPECT_EQ(ed.FormList.Tag(), QString::number(formID));
        return ed;
    }
    SearchFrame& listSource() {
        forms().mainFrame().MenSearch.Click();
        SearchFrame& s = forms().searchFrame();
        EXPECT_TRUE(s.CmdBut(3).Visible());
        if ((s.HexCheck.Value() == 1) != rect) {
            EXPECT_TRUE(userinput::Click(s.HexCheck));
        }
        EXPECT_TRUE(userinput::Click(s.SOption(1)));
        EXPECT_TRUE(userinput::PickData(s.FormGroup, static_cast<int32_t>(one(QStringLiteral("SELECT FGroup FROM %2 WHERE FormID = %1;").arg(source).arg(formTable())))));
        EXPECT_TRUE(userinput::PickData(s.FormList, source));
        EXPECT_TRUE(userinput::Click(s.CmdBut(0)));
        return s;
    }
    QList<int32_t> callLines(SearchFrame& s, QList<int>* rows = nullptr) {
        QList<int32_t> ids;
        for (int i = 3; i < s.SearchList.ListCount(); ++i) {
            const int32_t m = s.SearchList.ItemData(i);
            if (m / 1000 != 0 && !s.SearchList.List(i).startsWith(QStringLiteral("  "))) {
                ids << m;
                if (rows) *rows << i;
            }
        }
        return ids;
    }
    QString moveOf(int32_t mvID) {
        platform::Statement st(db(), QStringLiteral("SELECT Move FROM ") + (rect ? QStringLiteral("HexMoves") : QStringLiteral("Moves")) +
                                         QStringLiteral(" WHERE MvID = ?;"));
        st.bind(1, mvID);
        return st.step() ? st.columnText(0) : QString();
    }

    int source = 0, twin = 0;
    bool rect = false;
    platform::FakePorts fake;
    FixtureBase base;
};

TEST_F(MoveTransfer, AllListedMovesAreCopiedAfterTheyDanceFromTheNewStart) {
    prepare();
    chooseTarget(twin);
    SearchFrame& s = listSource();
    const QList<int32_t> sources = callLines(s);
    ASSERT_GE(sources.size(), 2);
    const QString before = moves();
    MessageScript answers({7});
    ASSERT_TRUE(userinput::Click(s.CmdBut(3)));
    ASSERT_EQ(answers.shown.size(), 1);
    EXPECT_EQ(answers.shown[0].text, QStringLiteral("Copy all selected Calls to TWIN ") +
                                         s.FormGroup.Text() + u'?');
    EXPECT_EQ(moves(), before) << "No copies nothing";

    answers.answers = {6};
    answers.shown.clear();
    ASSERT_TRUE(userinput::Click(s.CmdBut(3)));
    EXPECT_EQ(answers.shown.size(), 1) << qPrintable(answers.shown.last().text);
    for (const int32_t m : sources) {
        const int32_t copy = m / 1000 * 1000 + twin;
        EXPECT_EQ(moveOf(copy), RetargetedMove(moveOf(m), twin)) << copy;
        EXPECT_TRUE(engine::CheckMoveId(forms().logo().connection(), false, copy).allMatch()) << copy;
    }
    EXPECT_EQ(one(QStringLiteral("SELECT count(*) FROM Moves WHERE FormID = %1;").arg(twin)), sources.size());
    EXPECT_EQ(one(QStringLiteral("SELECT count(*) FROM Moves WHERE FormID = %1 AND Roll IS NOT NULL AND Roll <> '';").arg(twin)), 0);
    EXPECT_EQ(ListsChanged, -1);

    // "Trans" again: every copy already holds the source's acts; each is reported, none grows.
    {
        const QString copied = moves();
        MessageScript again({6, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
        ASSERT_TRUE(userinput::Click(s.CmdBut(3)));
        ASSERT_EQ(again.shown.size(), 1 + sources.size());
        for (int k = 0; k < sources.size(); ++k)
            EXPECT_EQ(again.shown[1 + k].text, QString::number(sources[k] / 1000 * 1000 + twin) + QStringLiteral(" already exists!"));
        EXPECT_EQ(moves(), copied) << "no act is appended twice";
    }

    // One line again (double click): the copy exists, nothing changes.
    const QString after = moves();
    QList<int> rows;
    callLines(s, &rows);
    answers.answers = {6, 1};
    answers.shown.clear();
    ASSERT_TRUE(userinput::ClickRow(s.SearchList, rows[0]));
    s.SearchList.onDblClick();
    ASSERT_EQ(answers.shown.size(), 2);
    EXPECT_EQ(answers.shown[0].text, QStringLiteral("Copy Call to TWIN ") + s.FormGroup.Text() + u'?');
    EXPECT_EQ(answers.shown[1].text, QString::number(sources[0] / 1000 * 1000 + twin) + QStringLiteral(" already exists!"));
    EXPECT_EQ(moves(), after);
}

TEST_F(MoveTransfer, EveryRefusedOrFailingCopyLeavesTheMovesAsTheyWere) {
    prepare();
    // Onto the source itself.
    {
        chooseTarget(source);
        SearchFrame& s = listSource();
        const QString before = moves();
        MessageScript answers({6, 1});
        ASSERT_TRUE(userinput::Click(s.CmdBut(3)));
        ASSERT_EQ(answers.shown.size(), 2);
        EXPECT_TRUE(answers.shown[1].text.contains(QStringLiteral("nothing was copied"))) << qPrintable(answers.shown[1].text);
        EXPECT_EQ(moves(), before);
    }
    // A failing write: nothing of the transfer stays.
    {
        chooseTarget(twin);
        SearchFrame& s = listSource();
        const QList<int32_t> sources = callLines(s);
        ASSERT_TRUE(exec(QStringLiteral("CREATE TRIGGER t BEFORE INSERT ON Moves WHEN NEW.MvID = %1 BEGIN SELECT RAISE(ABORT, 'no'); END;")
                             .arg(sources.last() / 1000 * 1000 + twin)));
        const QString before = moves();
        MessageScript answers({6, 1});
        ASSERT_TRUE(userinput::Click(s.CmdBut(3)));
        ASSERT_EQ(answers.shown.size(), 2);
        EXPECT_TRUE(answers.shown[1].text.startsWith(QStringLiteral("The moves could not be copied; the database was left as it was.")))
            << qPrintable(answers.shown[1].text);
        EXPECT_EQ(moves(), before);
        ASSERT_TRUE(exec(QStringLiteral("DROP TRIGGER t;")));
    }
    // Onto a formation of other places: a copy that does not reach its end formations is reported
    // and left out; one that does is stored.
    {
        const int other = static_cast<int>(one(QStringLiteral(
            "SELECT FormID FROM Formations WHERE FormID > 0 AND FormID NOT IN (%1, %2) AND FGroup <> (SELECT FGroup FROM Formations WHERE FormID = %1) "
            "AND FormID NOT IN (SELECT FormID FROM Moves WHERE MvID / 1000 IN (SELECT MvID / 1000 FROM Moves WHERE FormID = %1)) "
            "ORDER BY FormID LIMIT 1;").arg(source).arg(twin)));
        ASSERT_GT(other, 0);
        chooseTarget(other);
        SearchFrame& s = listSource();
        const QList<int32_t> sources = callLines(s);
        const QString before = moves();
        MessageScript answers({6, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
        ASSERT_TRUE(userinput::Click(s.CmdBut(3)));
        int refused = 0;
        for (const int32_t m : sources) {
            const int32_t copy = m / 1000 * 1000 + other;
            const QString text = RetargetedMove(moveOf(m), other);
            const bool reaches = engine::CheckMoveCode(forms().logo().connection(), false, text, static_cast<int16_t>(other)).allMatch();
            EXPECT_EQ(moveOf(copy), reaches ? text : QString()) << copy;
            bool reported = false;
            for (const ShownMessage& msg : answers.shown)
                reported |= msg.text.startsWith(QString::number(copy) + QStringLiteral(" does not end in its end formations when danced from "));
            EXPECT_EQ(reported, !reaches) << copy;
            refused += reaches ? 0 : 1;
        }
        EXPECT_GT(refused, 0);
        if (refused == sources.size()) {
            EXPECT_EQ(moves(), before);
        }
    }
}

TEST_F(MoveTransfer, RectangleMovesAreCopiedWithTheSwitchOfTheActivesChecked) {
    prepare(true);
    CallEditor& ed = chooseTarget(twin);
    SearchFrame& s = listSource();
    const QList<int32_t> sources = callLines(s);
    ASSERT_GE(sources.size(), 2);
    // A switch naming a digit above 6 would shorten the mover codes: refused before anything.
    ed.SwitchBox.setText(QStringLiteral("123457"));
    QString before = moves();
    MessageScript answers({1});
    ASSERT_TRUE(userinput::Click(s.CmdBut(3)));
    ASSERT_EQ(answers.shown.size(), 1);
    EXPECT_TRUE(answers.shown[0].text.startsWith(QStringLiteral("The switch of the actives may name only the digits 0 to 6")));
    EXPECT_EQ(moves(), before);
    // The identity switch: asked to modify, then to copy; the copies equal their sources.
    ed.SwitchBox.setText(QStringLiteral("123456"));
    answers.answers = {6, 6};
    answers.shown.clear();
    ASSERT_TRUE(userinput::Click(s.CmdBut(3)));
    ASSERT_GE(answers.shown.size(), 2);
    EXPECT_TRUE(answers.shown[0].text.startsWith(QStringLiteral("Modify Moves?")));
    EXPECT_EQ(answers.shown[1].text, QStringLiteral("Copy all Moves to TWIN ") + s.FormGroup.Text() + u'?');
    EXPECT_EQ(answers.shown.size(), 2) << qPrintable(answers.shown.last().text);
    for (const int32_t m : sources) {
        const int32_t copy = m / 1000 * 1000 + twin;
        EXPECT_EQ(moveOf(copy), RetargetedMove(moveOf(m), twin)) << copy;
    }
    // Again: every copy exists, each is reported, nothing changes.
    ed.SwitchBox.setText(QString());
    before = moves();
    answers.answers = {6};
    answers.shown.clear();
    ASSERT_TRUE(userinput::Click(s.CmdBut(3)));
    ASSERT_EQ(answers.shown.size(), 1 + sources.size());
    EXPECT_EQ(answers.shown[1].text, QString::number(sources[0] / 1000 * 1000 + twin) + QStringLiteral(" already exists!"));
    EXPECT_EQ(moves(), before);
}

TEST_F(MoveTransfer, ASquareMoveIsWidenedForTheRectangleAndCopiedWhenItReachesItsEnds) {
    prepare();
    // The widening on a shipped move: every mover "00" + the square code (or by the switch),
    // every end string its first 4 characters.
    platform::Statement some(db(), QStringLiteral("SELECT Move FROM Moves WHERE FormID = %1;").arg(source));
    ASSERT_TRUE(some.step());
    const QString squareText = some.columnText(0);
    const auto square = calleditor::ReadMoveCode(squareText, calleditor::SquareCode);
    ASSERT_TRUE(square.ok);
    for (const char* sw : {"", "120340", "12a456"}) {
        const auto widened = WidenedToRectangle(squareText, QLatin1String(sw));
        ASSERT_TRUE(widened) << sw;
        const auto rect = calleditor::ReadMoveCode(*widened, calleditor::RectangleCode);
        ASSERT_TRUE(rect.ok) << sw;
        ASSERT_EQ(rect.code.blocks.size(), square.code.blocks.size());
        for (int b = 0; b < rect.code.blocks.size(); ++b) {
            EXPECT_EQ(rect.code.blocks[b].endString, square.code.blocks[b].endString.left(4));
            for (int p = 0; p < rect.code.blocks[b].moves.size(); ++p) {
                const QString m = square.code.blocks[b].moves[p].mover;
                const QString expected = QLatin1String(sw) == QStringLiteral("120340")
                                             ? QString(m[0]) + m[1] + u'0' + m[2] + m[3] + u'0'
                                             : QStringLiteral("00") + m;
                EXPECT_EQ(rect.code.blocks[b].moves[p].mover, expected);
            }
        }
    }
    // Through the window: "to Hex" ticked, one line double clicked, the rectangle editor's
    // formation the target. Stored exactly when the widened copy dances to its ends.
    rect = true;
    const int target = static_cast<int>(one(QStringLiteral("SELECT min(FormID) FROM HexForms WHERE FormID > 0;")));
    chooseTarget(target);
    rect = false;
    SearchFrame& s = listSource();
    QList<int> rows;
    const QList<int32_t> sources = callLines(s, &rows);
    ASSERT_FALSE(sources.isEmpty());
    ASSERT_TRUE(userinput::Click(s.ToCheck));
    // The first listed move, its rectangle copy taken out first where the shipped moves have one.
    const int32_t copy = sources[0] / 1000 * 1000 + target;
    ASSERT_TRUE(exec(QStringLiteral("DELETE FROM HexMoves WHERE MvID = %1;").arg(copy)));
    ASSERT_EQ(one(QStringLiteral("SELECT count(*) FROM HexMoves WHERE MvID = %1;").arg(copy)), 0);
    const QString widened = *WidenedToRectangle(RetargetedMove(moveOf(sources[0]), target), QString());
    const bool reaches = engine::CheckMoveCode(forms().logo().connection(), true, widened, static_cast<int16_t>(target)).allMatch();
    const QString before = moves();
    MessageScript answers({6, 1});
    ASSERT_TRUE(userinput::ClickRow(s.SearchList, rows[0]));
    s.SearchList.onDblClick();
    ASSERT_GE(answers.shown.size(), 1);
    EXPECT_TRUE(answers.shown[0].text.startsWith(QStringLiteral("Copy NORMAL Move to HEX\r\n")));
    rect = true;
    if (reaches) {
        EXPECT_EQ(moveOf(copy), widened);
        EXPECT_EQ(answers.shown.size(), 1);
    } else {
        ASSERT_EQ(answers.shown.size(), 2);
        EXPECT_TRUE(answers.shown[1].text.startsWith(QString::number(copy) + QStringLiteral(" does not end in its end formations")));
        EXPECT_EQ(moves(), before);
    }
}

}  // namespace
