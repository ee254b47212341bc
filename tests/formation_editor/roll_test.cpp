// The roll data of the square moves: reading one act's code (bounded to the value), the cleaning
// rule as a table of cases, and the square viewer's roll panel driven through its controls on a
// copy of the shipped database: shown in maintenance mode, the direction labels switched, "Clean"
// answered No (nothing changes), Yes (only values with short codes only become "X"), and a failing
// write leaving the table as it was.
#include "tests/common/CallPanelOf.h"
#include "engine/Display.h"
#include "formation_editor/FormView.h"
#include "tutor/TutorAct.h"
#include "formation_editor/RollData.h"
#include "platform/ports/FakePorts.h"
#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/Logo.h"
#include "shell/MainFrame.h"
#include "shell/Messenger.h"
#include "tests/common/TestSupport.h"
#include "tests/formation_editor/ProgramFixture.h"
#include "tests/common/UserInput.h"
#include "tests/common/FloorSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>
#include <map>

namespace {

using namespace formeditor;

TEST(RollData, CleaningKeepsValuesWithTurnMarksOnly) {
    struct Case {
        const char* value;
        const char* cleaned;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"", ""},
             {"X", "X"},
             {"X1010", "X"},                               // one short code
             {"X1010X2020", "X"},                          // short codes only
             {"X10101012031", "X10101012031"},             // a full code (13 characters)
             {"X1010X20201012031", "X1010X20201012031"},   // a short and a full code
             {"X101010", "X101010"},                       // six characters after the X: kept
             {"X10101", "X"},                              // five: a short code
         })
        EXPECT_EQ(CleanedRoll(QLatin1String(c.value)), QLatin1String(c.cleaned)) << c.value;
}

TEST(RollData, ReadingAnActsCodeStaysInsideTheValue) {
    // Marks 1, 0, 1, 2: dancers 1 and 5 left, 2 and 6 none, 3 and 7 left, 4 and 8 right.
    const auto full = ReadRollCode(QStringLiteral("X2020X101010120311"), QStringLiteral("1010"));
    ASSERT_TRUE(full);
    EXPECT_TRUE(full->marked);
    EXPECT_EQ(full->turns, (std::array<int, 8>{1, 0, 1, 2, 1, 0, 1, 2}));
    EXPECT_EQ(full->endFormID, 31);
    EXPECT_TRUE(full->quarterTurned);
    const auto shortCode = ReadRollCode(QStringLiteral("X2020X101010120311"), QStringLiteral("2020"));
    ASSERT_TRUE(shortCode);
    EXPECT_FALSE(shortCode->marked);
    EXPECT_TRUE(ReadRollCode(QStringLiteral("X1010"), QStringLiteral("1010")).has_value());
    // Missing, cut short or damaged: no code.
    for (const char* v : {"X2020", "X1010101203", "X101010", "X1010301203 0", "X10101012A31", "X101010120319", ""})
        EXPECT_FALSE(ReadRollCode(QLatin1String(v), QStringLiteral("1010")).has_value()) << v;
}

class RollPanel : public FormationProgram {
protected:
    std::map<qint64, QString> rolls() {
        std::map<qint64, QString> r;
        platform::Statement st(db(), QStringLiteral("SELECT MvID, Roll FROM Moves ORDER BY MvID;"));
        while (st.step()) r[st.columnInt64(0)] = st.columnText(1);
        return r;
    }
    // Gives the first moves known values: short codes only, a full code, "X", empty.
    void seed() {
        const char* values[] = {"X1010X2020", "X1010X20201012031", "X", "", "X3030"};
        platform::Statement st(db(), QStringLiteral("SELECT MvID FROM Moves ORDER BY MvID LIMIT 5;"));
        QList<qint64> ids;
        while (st.step()) ids << st.columnInt64(0);
        ASSERT_EQ(ids.size(), 5);
        for (int i = 0; i < 5; ++i) {
            platform::Statement up(db(), QStringLiteral("UPDATE Moves SET Roll = ? WHERE MvID = ?;"));
            up.bind(1, QLatin1String(values[i]));
            up.bind(2, ids[i]);
            ASSERT_TRUE(up.exec());
        }
    }
    FormView& openViewer() {
        forms().mainFrame().MenSquareForms.Click();
        return forms().formView();
    }

    platform::FakePorts fake;
};

TEST_F(RollPanel, ShownInMaintenanceOnlyAndTheLabelsCycle) {
    FormView& plain = openViewer();
    EXPECT_FALSE(plain.CmdBut(2).Visible());
    EXPECT_FALSE(plain.TLab(1).Visible());
    ASSERT_TRUE(userinput::Click(plain.CmdBut(1)));
    MaintenanceMode = -1;
    FormView& v = openViewer();
    EXPECT_TRUE(v.CmdBut(2).Visible());
    EXPECT_EQ(v.CmdBut(2).Caption(), QStringLiteral("Clean"));
    EXPECT_TRUE(v.TLab(9).Visible());
    EXPECT_EQ(v.TLab(9).Caption(), QStringLiteral("DISABLE MODULE!  CLOSE FOR NORMAL USE!"));
    EXPECT_GE(v.Height(), 7275 - 1);
    v.TLab(2).setCaption(QString());
    const QStringList captions{"L", "R", ""}, tags{"1", "2", "0"};
    for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(userinput::Click(v.TLab(2)));
        EXPECT_EQ(v.TLab(2).Caption(), captions[k]);
        EXPECT_EQ(v.TLab(2).Tag(), tags[k]);
    }
    // Closing shrinks the viewer back.
    ASSERT_TRUE(userinput::Click(v.CmdBut(1)));
    EXPECT_LE(v.Height(), 6800 + 1);
}

TEST_F(RollPanel, CleanAsksFirstAndRewritesOnlyShortCodes) {
    seed();
    MaintenanceMode = -1;
    FormView& v = openViewer();
    const auto before = rolls();
    MessageScript answers({7});
    ASSERT_TRUE(userinput::Click(v.CmdBut(2)));
    ASSERT_EQ(answers.shown.size(), 1);
    EXPECT_EQ(answers.shown[0].text, QStringLiteral("Are you ready to clean Roll data?"));
    EXPECT_EQ(answers.shown[0].code, QStringLiteral("0003124"));
    EXPECT_EQ(rolls(), before);

    answers.answers = {6, 1};
    answers.shown.clear();
    ASSERT_TRUE(userinput::Click(v.CmdBut(2)));
    ASSERT_EQ(answers.shown.size(), 2);
    EXPECT_EQ(answers.shown[1].text, QStringLiteral("Done with RollClean"));
    const auto after = rolls();
    ASSERT_EQ(after.size(), before.size());
    int changed = 0;
    for (const auto& [id, roll] : before) {
        EXPECT_EQ(after.at(id), CleanedRoll(roll)) << id;
        if (after.at(id) != roll) ++changed;
    }
    EXPECT_GE(changed, 2);   // at least the two seeded values of short codes only
    EXPECT_EQ(after.begin()->second, QStringLiteral("X"));
    EXPECT_EQ(std::next(after.begin())->second, QStringLiteral("X1010X20201012031"));
}

TEST_F(RollPanel, AFailingWriteLeavesTheRollDataAsItWas) {
    seed();
    MaintenanceMode = -1;
    FormView& v = openViewer();
    // Let the first rewrite pass and the last one fail.
    platform::Statement last(db(), QStringLiteral("SELECT MvID FROM Moves ORDER BY MvID LIMIT 1 OFFSET 4;"));
    ASSERT_TRUE(last.step());
    ASSERT_TRUE(exec(QStringLiteral("CREATE TRIGGER t BEFORE UPDATE OF Roll ON Moves WHEN OLD.MvID = %1 BEGIN SELECT RAISE(ABORT, 'no'); END;")
                         .arg(last.columnInt64(0))));
    const auto before = rolls();
    MessageScript answers({6, 1});
    ASSERT_TRUE(userinput::Click(v.CmdBut(2)));
    ASSERT_EQ(answers.shown.size(), 2);
    EXPECT_TRUE(answers.shown[1].text.startsWith(QStringLiteral("The roll data could not be cleaned; the database was left as it was.")))
        << qPrintable(answers.shown[1].text);
    EXPECT_EQ(rolls(), before);
    ASSERT_TRUE(exec(QStringLiteral("DROP TRIGGER t;")));
}

// The shipped roll data: the calls whose definitions end in a turn direction carry a full code for
// acts of their moves; every code names an act head of its move, marks 0..2 and a numeric end.
TEST_F(RollPanel, ShippedRollDataNamesTheActsOfItsMoves) {
    int withData = 0;
    platform::Statement st(db(), QStringLiteral("SELECT MvID, Move, Roll FROM Moves WHERE Roll <> '' ORDER BY MvID;"));
    while (st.step()) {
        ++withData;
        const QString move = st.columnText(1), roll = st.columnText(2);
        EXPECT_EQ(CleanedRoll(roll), roll) << st.columnInt64(0) << ": holds turn marks";
        for (const QString& code : roll.split(u'X', Qt::SkipEmptyParts)) {
            ASSERT_EQ(code.size(), 12) << st.columnInt64(0) << " " << qPrintable(code);
            const QString head = code.left(4);
            EXPECT_TRUE(move.contains(u'X' + head) || move.contains(u'#' + head)) << st.columnInt64(0) << " " << qPrintable(head);
            const auto entry = ReadRollCode(roll, head);
            ASSERT_TRUE(entry.has_value()) << st.columnInt64(0);
            EXPECT_TRUE(entry->marked);
            EXPECT_TRUE(std::any_of(entry->turns.begin(), entry->turns.end(), [](int t) { return t != 0; }));
            // The tutor's + ROLL takes the act's data.
            EXPECT_TRUE(tutor::RollData(roll, head).has_value()) << st.columnInt64(0);
        }
    }
    EXPECT_GE(withData, 20);
    // CALIFORNIA TWIRL from a couple: the boy rolls on to the right, the girl to the left.
    platform::Statement tw(db(), QStringLiteral("SELECT Roll FROM Moves WHERE MvID = 129005;"));
    ASSERT_TRUE(tw.step());
    const auto twirl = ReadRollCode(tw.columnText(0), QStringLiteral("2000"));
    ASSERT_TRUE(twirl.has_value());
    EXPECT_EQ(twirl->turns[0], 2);
    EXPECT_EQ(twirl->turns[1], 1);
}

// The direction labels start at "0" and cycle from there at the first click.
TEST_F(RollPanel, TheLabelsCycleFromTheirFirstCaption) {
    MaintenanceMode = -1;
    FormView& v = openViewer();
    ASSERT_EQ(v.TLab(3).Caption(), QStringLiteral("0"));
    const QStringList captions{"L", "R", "", "L"}, tags{"1", "2", "0", "1"};
    for (int k = 0; k < 4; ++k) {
        ASSERT_TRUE(userinput::Click(v.TLab(3)));
        EXPECT_EQ(v.TLab(3).Caption(), captions[k]) << k;
        EXPECT_EQ(v.TLab(3).Tag(), tags[k]) << k;
    }
}

// The panel's labels after a ROLL: each label's Tag keeps its slot's mark and DancerID from the
// start; once the dancers stand in the end formation each mark is on the label of the slot its
// dancer now holds (slots 5..8 on labels 1..4).
TEST(RollData, ThePanelShowsEachMarkOnTheSlotItsDancerNowHolds) {
    const std::array<int16_t, 8> start{11, 12, 13, 14, 21, 22, 23, 24};
    struct Case {
        const char* marks;
        std::array<int16_t, 8> end;
        std::array<const char*, 4> captions;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"12011201", start, {"L", "R", "", "L"}},                                   // nobody changed slots
             {"12011201", {12, 13, 14, 11, 22, 23, 24, 21}, {"R", "", "L", "L"}},        // one slot on: 11 now in slot 4
             {"12001200", {14, 11, 12, 13, 24, 21, 22, 23}, {"", "L", "R", ""}},
             {"21002100", {21, 22, 23, 24, 11, 12, 13, 14}, {"R", "L", "", ""}},         // the halves swapped: slot j + 4
             {"0000", {12, 11, 14, 13, 22, 21, 24, 23}, {"", "", "", ""}},
             {"", start, {"", "", "", ""}},
         }) {
        const auto labels = formeditor::RollPanelAfterRoll(QLatin1String(c.marks), start, c.end);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(labels.captions[i], QLatin1String(c.captions[i])) << c.marks << " label " << i + 1;
            const QChar mark = i < int(std::strlen(c.marks)) ? QLatin1Char(c.marks[i]) : QLatin1Char('0');
            EXPECT_EQ(labels.tags[i], QString(mark) + QString::number(start[i])) << c.marks << " label " << i + 1;
        }
    }
    // While the ROLL is danced: the Tags only, every caption empty.
    const auto playing = formeditor::RollPanelAfterRoll(QStringLiteral("12011201"), {1, 2, 3, 4, 5, 6, 7, 8}, std::nullopt);
    EXPECT_EQ(playing.tags, (std::array<QString, 4>{"101", "202", "003", "104"}));
    EXPECT_EQ(playing.captions, (std::array<QString, 4>{}));
}

// A ROLL danced on the square floor after a call with roll data, watched from the roll panel
// through the floor's call label and its ROLL label.
class FloorRoll : public RollPanel {
protected:
    void settle() {
        for (int i = 0; i < 4000 && d->floor.FloorState != 0; ++i) fake.clock.advance(50);
        fake.clock.advance(500);
    }
    // The floor set up in formation 5, STAR THRU (roll data shipped) danced from its label: the
    // ROLL after it ends in a formation that puts the boys on the slots the girls held.
    void danceCallWithRollData() {
        d = &SetUpSquareFloor();
        settle();
        ASSERT_TRUE(ChooseSquareFormation(*d, fake.clock, 5));
        settle();
        int label = -1;
        for (int k = 5; k < 337 && label < 0; ++k)
            if (Panel(d).CLab.exists(k) && Panel(d).CLab(k).Visible() && Panel(d).CLab(k).BackStyle() == 1 && Panel(d).CLab(k).Tag().toInt() / 1000 == 128) label = k;
        ASSERT_GE(label, 0) << "a call with roll data can be danced";
        ASSERT_TRUE(userinput::Click(Panel(d).CLab(label)));
        settle();
    }
    std::array<int16_t, 8> slotIDs() const {
        std::array<int16_t, 8> ids{};
        for (int k = 1; k <= 8; ++k) ids[k - 1] = d->floor.DancerIDs[k];
        return ids;
    }
    // For each dancer of slots 1..4 before the ROLL: the label of the slot it holds now shows its
    // mark, and the label of its first slot keeps its mark and DancerID in the Tag.
    void expectMarksOnTheDancers(FormView& v, const std::array<int16_t, 8>& before, const QString& marks) {
        const std::array<int16_t, 8> now = slotIDs();
        for (int i = 0; i < 4; ++i) {
            const int j = static_cast<int>(std::find(now.begin(), now.end(), before[i]) - now.begin());
            ASSERT_LT(j, 8) << "dancer " << before[i] << " is on the floor";
            const QString want = marks[i] == u'1' ? QStringLiteral("L") : marks[i] == u'2' ? QStringLiteral("R") : QString();
            EXPECT_EQ(v.TLab(j % 4 + 1).Caption(), want) << "dancer " << before[i] << " now in slot " << j + 1;
            EXPECT_EQ(v.TLab(i + 1).Tag().mid(1), QString::number(before[i]).rightJustified(2, u'0')) << i + 1;
            EXPECT_EQ(v.TLab(i + 1).Tag().left(1), QString(marks[i])) << i + 1;
        }
        int moved = 0;   // slots 1..4 now held by a dancer whose mark is not the mark the slot had
        for (int j = 0; j < 4; ++j) {
            const int i = static_cast<int>(std::find(before.begin(), before.end(), now[j]) - before.begin());
            if (i < 8 && marks[i % 4] != marks[j]) ++moved;
        }
        EXPECT_GT(moved, 0) << "the ROLL's end formation puts dancers on slots of another mark";
    }

    Display* d = nullptr;
};

// The panel shown before the ROLL: filled as it is danced, the marks re-mapped at its end.
TEST_F(FloorRoll, ThePanelFollowsARollDancedWhileItIsShown) {
    MaintenanceMode = -1;
    danceCallWithRollData();
    FormView& v = openViewer();
    ASSERT_TRUE(v.TLab(1).Visible());
    const std::array<int16_t, 8> before = slotIDs();
    ASSERT_TRUE(userinput::Click(d->ALab(7)));
    const QString marks = d->lastRoll.marks;
    ASSERT_GE(marks.size(), 4);
    EXPECT_NE(marks.left(4), QStringLiteral("0000")) << "the ROLL turns someone";
    settle();
    ASSERT_EQ(d->floor.FloorState, 0);
    expectMarksOnTheDancers(v, before, marks);
    EXPECT_EQ(v.MCheck.Value(), 1) << "drawn with its positions";
    EXPECT_EQ(v.FormList.Tag().toInt(), d->lastRoll.endFormID);
}

// The viewer opened after the ROLL: the panel fills from the floor's last ROLL; reopened after the
// maintainer's click, the click stays until the next ROLL.
TEST_F(FloorRoll, ThePanelOpenedAfterTheRollShowsIt) {
    MaintenanceMode = -1;
    danceCallWithRollData();
    const std::array<int16_t, 8> before = slotIDs();
    ASSERT_TRUE(userinput::Click(d->ALab(7)));
    const QString marks = d->lastRoll.marks;
    settle();
    FormView& v = openViewer();
    expectMarksOnTheDancers(v, before, marks);
    const QString first = v.TLab(1).Caption();
    ASSERT_TRUE(userinput::Click(v.TLab(1)));
    const QString clicked = v.TLab(1).Caption();
    EXPECT_NE(clicked, first);
    ASSERT_TRUE(userinput::Click(v.CmdBut(1)));   // Close
    FormView& again = openViewer();
    EXPECT_EQ(again.TLab(1).Caption(), clicked);
}

}  // namespace
