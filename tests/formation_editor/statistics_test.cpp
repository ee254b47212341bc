// The statistics of the search window ("Stats", then "Search") against direct counts of the
// shipped database, and counts beyond 32767 that go on counting.
#include "formation_editor/SearchFrame.h"
#include "formation_editor/Statistics.h"
#include "platform/ports/FakePorts.h"
#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/Logo.h"
#include "shell/MainFrame.h"
#include "shell/Messenger.h"
#include "tests/common/TestSupport.h"
#include "tests/formation_editor/ProgramFixture.h"
#include "tests/common/UserInput.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

class Statistics : public FormationProgram {
protected:
    qint64 count(const char* sql) {
        platform::Statement st(db(), QLatin1String(sql));
        return st.step() ? st.columnInt64(0) : -1;
    }
    // The window's lines after "Stats" and "Search".
    QStringList shown() {
        forms().mainFrame().MenSearch.Click();
        SearchFrame& s = forms().searchFrame();
        EXPECT_TRUE(userinput::Click(s.SOption(3)));
        EXPECT_TRUE(userinput::Click(s.CmdBut(0)));
        QStringList lines;
        for (int i = 0; i < s.SearchList.ListCount(); ++i) lines << s.SearchList.List(i);
        EXPECT_EQ(s.CountLab.Caption(), QStringLiteral("0"));
        return lines;
    }
    // The number written before the caption of a line (thousands separators dropped).
    static qint64 value(const QStringList& lines, const QString& caption) {
        for (const QString& l : lines)
            if (l.endsWith(QStringLiteral("  ") + caption)) return l.left(l.size() - caption.size() - 2).remove(u',').toLongLong();
        return -1;
    }

    platform::FakePorts fake;
};

TEST_F(Statistics, AgreeWithDirectCountsOfTheShippedDatabase) {
    MessageScript answers;
    // Act blocks: the markers of the move texts; roll codes with turn marks: an "X" whose fifth
    // character on is there and is no "X".
    auto markers = [&](const char* table) {
        return count((std::string("SELECT SUM(LENGTH(Move) - LENGTH(REPLACE(REPLACE(Move, 'X', ''), '#', ''))) FROM ") + table + ";").c_str());
    };
    qint64 rolls = 0;
    {
        platform::Statement st(db(), QStringLiteral("SELECT Roll FROM Moves WHERE LENGTH(Roll) > 1;"));
        const QRegularExpression code(QStringLiteral("X(?=.{4}[^X])"));
        while (st.step()) rolls += st.columnText(0).count(code);
    }
    const QStringList lines = shown();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines[0], QStringLiteral("STATISTICS"));
    const struct {
        const char* caption;
        qint64 expected;
    } rows[] = {
        {"Square Formations", count("SELECT COUNT(*) FROM Formations WHERE FormID < 361;")},
        {"RECTANGLE Formations", count("SELECT COUNT(*) FROM HexForms;")},
        {"Custom Formations", count("SELECT COUNT(*) FROM Formations WHERE FormID > 360;")},
        {"General Calls", count("SELECT COUNT(*) FROM Calls WHERE Var > -1 AND Hex < 2 AND CallID > 0 AND CGroup <> 8;")},
        {"Rectangle Calls", count("SELECT COUNT(*) FROM Calls WHERE Var > -1 AND Hex = 2 AND CallID > 0;")},
        {"Custom Calls", count("SELECT COUNT(*) FROM Calls WHERE Var > -1 AND Hex < 2 AND CallID > 0 AND CGroup = 8;")},
        {"Sample Routines", count("SELECT COUNT(*) FROM Modules WHERE ModID < 0;")},
        {"Custom Routines", count("SELECT COUNT(*) FROM Modules WHERE ModID > 0;")},
        {"Rectangle Routines", count("SELECT COUNT(*) FROM HexModules;")},
        {"Choreo Routines", count("SELECT COUNT(*) FROM PlayMods;")},
        {"Square Animations", markers("Moves")},
        {"Rectangle Animations", markers("HexMoves")},
        {"Rolls programmed", rolls},
    };
    for (const auto& r : rows) EXPECT_EQ(value(lines, QLatin1String(r.caption)), r.expected) << r.caption;
    EXPECT_GT(value(lines, QStringLiteral("Square Animations")), 0);
    // Format: "000" and "00,000".
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{3,}  Square Formations$")).match(lines[2]).hasMatch()) << qPrintable(lines[2]);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{2},\\d{3}  Square Animations$")).match(lines[15]).hasMatch()) << qPrintable(lines[15]);
    // No program animation touches a custom formation: no such lines; nor the maintenance line.
    EXPECT_EQ(lines.size(), 19);
    EXPECT_TRUE(answers.shown.isEmpty());
}

TEST_F(Statistics, CountOnPast32767AndShowTheMaintenanceLines) {
    // 33000 moves of a program call from a custom formation, each one act block ending in 999.
    ASSERT_TRUE(db().execScript(QStringLiteral(
        "INSERT INTO Moves (MvID, CallID, FormID, Move) "
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 33000) "
        "SELECT 900000000 + i, 500, 361, '361X1000999000Y1111008C+4008Z' FROM n;")));
    const qint64 before = count("SELECT SUM(LENGTH(Move) - LENGTH(REPLACE(REPLACE(Move, 'X', ''), '#', ''))) FROM Moves;");
    ASSERT_GT(before, 33000);
    // The shipped roll data: its full codes (13 characters, with turn marks).
    int shippedRolls = 0;
    {
        platform::Statement st(db(), QStringLiteral("SELECT Roll FROM Moves WHERE Roll <> '';"));
        while (st.step())
            for (const QString& code : st.columnText(0).split(u'X', Qt::SkipEmptyParts)) shippedRolls += code.size() >= 12 ? 1 : 0;
    }
    // Roll data: one full code and a short one, a value of short codes only, "X" alone.
    ASSERT_TRUE(db().execScript(QStringLiteral(
        "UPDATE Moves SET Roll = 'X10001012031X2000' WHERE MvID = 900000001;"
        "UPDATE Moves SET Roll = 'X1000X2000' WHERE MvID = 900000002;"
        "UPDATE Moves SET Roll = 'X' WHERE MvID = 900000003;")));
    MaintenanceMode = -1;
    MessageScript answers;
    const QStringList lines = shown();
    EXPECT_EQ(value(lines, QStringLiteral("Rolls programmed")), shippedRolls + 1);
    EXPECT_EQ(value(lines, QStringLiteral("Square Animations")), before);
    EXPECT_TRUE(lines.contains(QStringLiteral("33000  Program Animations from/to Custom")));
    EXPECT_TRUE(lines.contains(QStringLiteral("    Formations")));
    const int without = static_cast<int>(lines.indexOf(QRegularExpression(QStringLiteral("^\\d+  Calls without End Formation \\(Split Mode\\)$"))));
    ASSERT_GE(without, 0);
    EXPECT_GE(lines[without].section(u' ', 0, 0).toLongLong(), 33000);
    EXPECT_EQ(formeditor::FiveDigitsGrouped(7), QStringLiteral("00,007"));
    EXPECT_EQ(formeditor::FiveDigitsGrouped(1234567), QStringLiteral("1,234,567"));
    EXPECT_EQ(formeditor::ThreeDigits(5), QStringLiteral("005"));
    EXPECT_EQ(formeditor::RollsProgrammed(QStringLiteral("X1000X2000")), 0);
    EXPECT_EQ(formeditor::RollsProgrammed(QStringLiteral("X10001012031X2000")), 1);
    EXPECT_EQ(formeditor::RollsProgrammed(QStringLiteral("X")), 0);
}

}  // namespace
