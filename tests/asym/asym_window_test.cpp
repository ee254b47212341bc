// The Asymmetric Calling window of the square floor on the shipped database, driven through the
// controls the caller touches: the ASYM mode label, the region and bridge labels, the arrangement
// scroll labels and the bridge rule counter, the group labels, the asymmetric call list, "Exit
// Asym" and the routine list. The failure paths change nothing.
#include "engine/Display.h"
#include "modes/asym/ArrangementTable.h"
#include "floor/FloorParts.h"
#include "platform/ports/FakePorts.h"
#include "routines/RoutineFormat.h"
#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/Logo.h"
#include "shell/Messenger.h"
#include "tests/common/FloorSupport.h"
#include "tests/common/TestSupport.h"
#include "tests/common/UiInput.h"
#include "tests/common/UserInput.h"

#include <gtest/gtest.h>

#include <ostream>

// Drives the asymmetric calling window on a simulated clock and checks what it shows, what the
// dancers do and what the routine records. Tests start from facing lines with the window closed;
// most then open region I, whose first bridge gives mask 149, and some go on to dance the U-turn
// call. The mask ties the checks together: it appears as the region caption, as the dancers'
// sexes, inside the active code and inside the routine's record. Refused actions are checked by
// comparing a snapshot taken before with one taken after.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << qPrintable(s) << '"'; }

using namespace userinput;

namespace {

constexpr int kLinesGroup = 3;
constexpr int kFacingLines = 25;
constexpr int kLinesFacingOut = 30;
constexpr int32_t kTurnBack = 600025;   // U-TURN BACK BOYS RIGHT GIRLS LEFT from facing lines

// What a failure must leave as it was: the dancers, the window and the mode, the routine.
struct FloorSnapshot {
    QStringList codes;
    QList<int> places;
    QString regCaption, regTag, stateRecord;
    bool windowShown = false;
    int16_t asymOn = 0, asymWindow = 0, callingMode = 0, asymCode = 0;
    bool arrangementFlag = false;
    QStringList routine;
    int selected = -1;
    // Compares every field, so a field added to the struct takes part at once. It must also be
    // filled in snapshot(), or both sides hold its default and a change goes unnoticed.
    bool operator==(const FloorSnapshot&) const = default;
};

class AsymWindow : public ShippedDatabaseTest {
protected:
    void SetUp() override {
        ShippedDatabaseTest::SetUp();
        resetFloorRegisters(1);
        d = &SetUpSquareFloor();
        // The group is picked before the formation, with the clock moved on after each pick, so
        // that formation 25 is looked up in the list belonging to its own group. A failed pick
        // ends SetUp, and the test body is then not run.
        ASSERT_TRUE(PickData(d->FormGroup, kLinesGroup));
        settle(300);
        ASSERT_TRUE(PickData(d->FormList, kFacingLines));
        settle(300);
    }
    // The forms own the floor that d points to, so d must not be used after this.
    void TearDown() override { forms().reset(); }
    // Moves only the fake clock, so no real time passes. The default of 30 seconds lets a call
    // dance to its end; 300 ms is used where just a pick or a click has to take effect.
    void settle(uint32_t ms = 30000) { fake.clock.advance(ms); }

    FloorSnapshot snapshot() const {
        FloorSnapshot s;
        // Slots run from 1 to 8, here and in the other loops over dancers.
        for (int k = 1; k <= 8; ++k) {
            s.codes << d->floor.DancerCodes[k];
            s.places << d->floor.DancerX[k] << d->floor.DancerY[k];
        }
        s.regCaption = d->parts->asym.RegLab.Caption();
        s.regTag = d->parts->asym.RegLab.Tag();
        s.stateRecord = d->StateRecord;
        s.windowShown = d->parts->asym.YFrame.Visible();
        s.asymOn = AsymCallingOn;
        s.asymWindow = AsymWindowOpen;
        s.callingMode = CallingMode;
        s.asymCode = d->floor.AsymActiveCode;
        s.arrangementFlag = d->floor.AsymArrangementFlag;
        for (int i = 0; i < d->MList.ListCount(); ++i) s.routine << d->MList.List(i);
        s.selected = d->MList.ListIndex();
        return s;
    }
    // The sexes of slots 1..8 as eight "1"/"2" digits.
    QString sexes() const {
        QString t;
        // The first character of a dancer's code is the sex, 1 for a boy and 2 for a girl; the
        // last two characters are the facing.
        for (int k = 1; k <= 8; ++k) t += d->floor.DancerCodes[k].left(1);
        return t;
    }
    QString sexesOf(int mask) const {
        QString t;
        // The girls' text has 1 where a girl stands, so each digit is turned into the 1 and 2 of
        // sexes(). Mask 85 is 01010101 in binary and gives 12121212, the NORMAL order. A mask with
        // no text gives an empty string, which can never equal eight digits, so the comparison
        // fails cleanly.
        for (QChar c : asym::GirlsText(mask).value_or(QString())) t += c == u'1' ? u'2' : u'1';
        return t;
    }
    int listRow(const QString& text) const {
        for (int i = 0; i < d->parts->asym.YList.ListCount(); ++i)
            if (d->parts->asym.YList.List(i) == text) return i;
        return -1;
    }
    // Selection is read from the label's colour alone.
    bool selected(const platform::ui::Label& l) const { return l.BackColor() == asym::ColourSelected; }
    QStringList messageTexts() const {
        QStringList out;
        for (const ShownMessage& m : messages.shown) out << m.text;
        return out;
    }
    // ASYM, then region I: the first bridge's arrangement (149).
    void openRegionOne() {
        // A failed ASSERT in this helper returns from the helper only; the calling test carries on
        // with its next line.
        ASSERT_TRUE(Click(d->WLab(1)));
        ASSERT_TRUE(Click(d->parts->asym.RLab(1)));
        settle(300);
        ASSERT_EQ(d->parts->asym.RegLab.Caption(), "149");
    }
    // The asymmetric call from the list, danced to its end.
    void danceTurnBack() {
        const int row = listRow("#U-TURN B/G");
        ASSERT_GE(row, 0);
        ASSERT_TRUE(ClickRow(d->parts->asym.YList, row));
        // The full wait matters: the routine's new line and the arrangement the dancers end in are
        // read only after the dance is over.
        settle();
    }

    platform::FakePorts fake;
    // Forty answers of 6 (Yes), so a question met on the way is accepted unless a test puts in its
    // own answers.
    MessageScript messages{QList<int>(40, 6)};
    Display* d = nullptr;
};

}  // namespace

TEST_F(AsymWindow, TheAsymLabelOpensTheWindowOnTheSelectedArrangement) {
    ASSERT_FALSE(d->parts->asym.YFrame.Visible());
    ASSERT_TRUE(Click(d->WLab(1)));
    EXPECT_TRUE(messageTexts().filter("not available").isEmpty());
    EXPECT_TRUE(d->parts->asym.YFrame.Visible());
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(d->WLab(i).Visible()) << i;
    // These flags hold -1 for on and 0 for off, so a comparison with 1 would fail.
    EXPECT_EQ(AsymWindowOpen, -1);
    EXPECT_EQ(AsymCallingOn, -1);
    EXPECT_TRUE(selected(d->parts->asym.RLab(0)));
    EXPECT_EQ(d->parts->asym.RegLab.Caption(), "85") << "NORMAL";
    EXPECT_TRUE(d->parts->asym.RegLab.Tag().isEmpty());
    EXPECT_TRUE(selected(d->parts->asym.XLab(0)));
    // The active code is 1000 plus ten times the mask plus the group: 1000 + 850 + 0 for NORMAL
    // and all dancers. Region I's mask 149 gives 2490 in the same way.
    EXPECT_EQ(d->floor.AsymActiveCode, 1850);
    EXPECT_FALSE(d->floor.AsymArrangementFlag);
    for (int b = 1; b <= 12; ++b) EXPECT_EQ(d->parts->asym.PLab(b).BackColor(), asym::ColourUnavailable) << b;
    const int row = listRow("#U-TURN B/G");
    ASSERT_GE(row, 0) << "the asymmetric call from facing lines";
    EXPECT_EQ(d->parts->asym.YList.ItemData(row), kTurnBack);
}

TEST_F(AsymWindow, RegionIPutsTheSquareInTheBridgesArrangementAndStartsAnAsymmetricRoutine) {
    openRegionOne();
    EXPECT_TRUE(selected(d->parts->asym.RLab(1)));
    EXPECT_TRUE(selected(d->parts->asym.PLab(1)));
    EXPECT_EQ(d->parts->asym.RegLab.Tag(), "30");
    EXPECT_TRUE(d->floor.AsymArrangementFlag);
    EXPECT_EQ(d->floor.AsymActiveCode, 2490);
    EXPECT_EQ(sexes(), sexesOf(149));
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(d->ArrLab(k).BackColor(), asym::ColourUnavailable) << k;
    EXPECT_FALSE(d->ArkLab.Visible());
    // Opening the region adds the arrangement as row 1 of the routine, and a danced call makes it
    // three rows. Later tests rely on these counts and row numbers.
    ASSERT_EQ(d->MList.ListCount(), 2);
    EXPECT_EQ(d->MList.List(1).left(20).trimmed(), "ASYM REG.I 149");
    const QString record = routines::RoutineLineRecord(d->MList.List(1));
    EXPECT_EQ(routines::KindOfRecord(record, false), routines::RecordKind::AsymArrRecord);
    // Characters 7-9 hold the mask plus 100, so 149 is written as 249.
    EXPECT_EQ(record.mid(0, 9), "000025249") << "the state record carries the mask";
}

TEST_F(AsymWindow, BridgesScrollAndTheBridgeRuleChooseTheArrangement) {
    openRegionOne();
    ASSERT_TRUE(Click(d->parts->asym.PLab(3)));
    EXPECT_EQ(d->parts->asym.RegLab.Caption(), "89");
    EXPECT_EQ(d->parts->asym.RegLab.Tag(), "48");
    EXPECT_TRUE(selected(d->parts->asym.PLab(3)));
    EXPECT_FALSE(selected(d->parts->asym.PLab(1)));
    EXPECT_EQ(sexes(), sexesOf(89));
    ASSERT_TRUE(Click(d->parts->asym.YScroll(1)));   // "<": the next number
    EXPECT_EQ(d->parts->asym.RegLab.Tag(), "49");
    EXPECT_EQ(d->parts->asym.RegLab.Caption(), "86");
    EXPECT_TRUE(selected(d->parts->asym.PLab(4))) << "bridge 4 shows 86";
    EXPECT_EQ(sexes(), sexesOf(86));
    ASSERT_TRUE(Click(d->parts->asym.YScroll(0)));   // ">": back
    EXPECT_EQ(d->parts->asym.RegLab.Caption(), "89");
    // Bridge 3 is selected before the rule changes, so that the new arrangement on that bridge
    // also shows in the region caption and on the floor.
    ASSERT_TRUE(Click(d->parts->asym.PLab(3)));
    ASSERT_TRUE(Click(d->parts->asym.PFind));
    EXPECT_EQ(d->parts->asym.PFind.Caption(), "1");
    EXPECT_EQ(d->parts->asym.PLab(1).Caption(), "89");
    EXPECT_EQ(d->parts->asym.PLab(3).Caption(), "149");
    EXPECT_EQ(d->parts->asym.RegLab.Caption(), "149") << "the selected bridge's new arrangement";
    EXPECT_EQ(sexes(), sexesOf(149));
    // The first click took the counter from 0 to 1 and eight more bring it back to 0, so a full
    // round is nine clicks. The bridges then show their first arrangements again.
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(Click(d->parts->asym.PFind));
    EXPECT_EQ(d->parts->asym.PFind.Caption(), "0");
    EXPECT_EQ(d->parts->asym.PLab(3).Caption(), "89");
    ASSERT_TRUE(Click(d->parts->asym.RLab(2)));
    EXPECT_EQ(d->parts->asym.RegLab.Caption(), "165");
    EXPECT_TRUE(selected(d->parts->asym.PLab(9)));
    EXPECT_EQ(sexes(), sexesOf(165));
}

TEST_F(AsymWindow, AnAsymmetricCallIsDancedByEachDancersSexAndRecorded) {
    openRegionOne();
    const QString before = sexes();
    std::array<int, 9> facing{};
    // Sexes and facings are kept before the click, because the dance rewrites the codes they are
    // read from.
    for (int k = 1; k <= 8; ++k) facing[k] = d->floor.DancerCodes[k].right(2).toInt();
    const int row = listRow("#U-TURN B/G");
    ASSERT_GE(row, 0);
    EXPECT_EQ(d->parts->asym.YList.BackColor(), asym::ColourAvailable);
    ASSERT_TRUE(ClickRow(d->parts->asym.YList, row));
    // The frames: every boy turns by his right, every girl by her left.
    for (int k = 1; k <= 8; ++k) {
        // A full circle is 32 steps, so a quarter is 8. Left adds 8; right adds 24 in place of
        // taking 8 away, which keeps the value from going negative before the remainder. From
        // facing 4 a boy comes to 28 and a girl to 12.
        const int quarter = before[k - 1] == u'1' ? (facing[k] + 24) % 32 : (facing[k] + 8) % 32;
        EXPECT_EQ(FrameBuffer.at(4, k).facing, quarter) << "dancer " << k;
    }
    settle();
    EXPECT_EQ(d->formation.FormID, kLinesFacingOut);
    EXPECT_FALSE(d->XShape.Visible()) << "no failure signal";
    ASSERT_EQ(d->MList.ListCount(), 3);
    EXPECT_EQ(d->MList.List(2).trimmed(), "#ALL U-TURN BACK BOYS RIGHT GIRLS LEFT");
    const QString step = routines::RoutineLineRecord(d->MList.List(1));
    // Row 1 now carries the step danced from it: call 600025, then active code 2490. The mask
    // digits 249 still stand at characters 7-9, as they did in the state record.
    EXPECT_EQ(step.left(12), "6000252490#0") << "the list call with its asymmetric active code";
    EXPECT_EQ(step.mid(16, 1), "0") << "the flip digit";
    // The window follows the arrangement the dancers now stand in.
    const int mask = d->parts->asym.RegLab.Caption().toInt();
    EXPECT_TRUE(asym::IsArrangementMask(mask));
    EXPECT_EQ(sexes(), sexesOf(mask));
    EXPECT_EQ(d->floor.AsymActiveCode, 1000 + mask * 10);
    EXPECT_EQ(d->parts->asym.YList.ListIndex(), -1) << "the list is deselected after the call";
}

TEST_F(AsymWindow, TheRecordedRoutineIsPositionedAndReplayedInItsArrangement) {
    openRegionOne();
    danceTurnBack();
    // The codes at the end of the first dance are copied here, since positioning the routine moves
    // the dancers back. The replay has to reach exactly these codes and the same end mask.
    const QStringList codes = [&] {
        QStringList c;
        for (int k = 1; k <= 8; ++k) c << d->floor.DancerCodes[k];
        return c;
    }();
    const QString endMask = d->parts->asym.RegLab.Caption();
    // The first step's line positions the floor where the step starts: region I's arrangement.
    ASSERT_TRUE(ClickRow(d->MList, 2));
    settle(300);
    EXPECT_EQ(d->formation.FormID, kFacingLines);
    EXPECT_EQ(d->parts->asym.RegLab.Caption(), "149");
    EXPECT_TRUE(d->parts->asym.YFrame.Visible());
    EXPECT_EQ(sexes(), sexesOf(149));
    ASSERT_TRUE(Click(d->CmdLab(3)));   // ">" plays the line
    settle();
    EXPECT_EQ(d->formation.FormID, kLinesFacingOut);
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(d->floor.DancerCodes[k], codes[k - 1]) << k;
    EXPECT_EQ(d->parts->asym.RegLab.Caption(), endMask);
}

TEST_F(AsymWindow, GroupsMarkTheCallsTheirDancersCannotDance) {
    openRegionOne();
    ASSERT_TRUE(Click(d->parts->asym.XLab(1)));
    EXPECT_EQ(d->KLab(0).Caption(), "#1");
    // Only the last digit changes with the group: 2490 becomes 2491 while the mask stays 149.
    EXPECT_EQ(d->floor.AsymActiveCode, 2491);
    const int row = listRow("...#U-TURN B/G");
    ASSERT_GE(row, 0) << "no block of the call is for couple 1";
    const FloorSnapshot before = snapshot();
    ClickRow(d->parts->asym.YList, row);
    settle();
    EXPECT_EQ(snapshot(), before) << "a marked entry is refused";
    // The call list's own pick is not part of the snapshot, so it is checked separately.
    EXPECT_EQ(d->parts->asym.YList.ListIndex(), -1);
    ASSERT_TRUE(Click(d->parts->asym.XLab(0)));
    EXPECT_GE(listRow("#U-TURN B/G"), 0);
}

TEST_F(AsymWindow, TheListsToolTipNamesOnlyARowThatIsThere) {
    ASSERT_TRUE(Click(d->WLab(1)));
    ASSERT_GT(d->parts->asym.YList.ListCount(), 0);
    ASSERT_TRUE(d->parts->asym.YList.onMouseMove);
    // A row counts as 195 units high here, so 60 lies in the first one.
    d->parts->asym.YList.onMouseMove(0, 0, 0, 60);   // the pointer over the first row
    EXPECT_EQ(d->parts->asym.YList.ToolTipText(), "U-TURN BACK BOYS RIGHT GIRLS LEFT");
    d->parts->asym.YList.onMouseMove(0, 0, 0, 195 * (d->parts->asym.YList.ListCount() + 3));   // below the last row
    EXPECT_TRUE(d->parts->asym.YList.ToolTipText().isEmpty());
    // This points at row 40000, more than a 16-bit number can hold, so a row number cut to 16 bits
    // would show up here.
    d->parts->asym.YList.onMouseMove(0, 0, 0, 195.0 * 40000);   // far below: still no row
    EXPECT_TRUE(d->parts->asym.YList.ToolTipText().isEmpty());
}

TEST_F(AsymWindow, FailuresChangeNothing) {
    openRegionOne();
    danceTurnBack();
    ASSERT_TRUE(ClickRow(d->MList, 2));   // closes the routine and positions its first step
    settle(300);
    FloorSnapshot before = snapshot();
    // A bridge of the other region, and a step past the end of the region.
    EXPECT_TRUE(Click(d->parts->asym.PLab(9)));
    EXPECT_EQ(snapshot(), before);
    // A damaged line of a stored routine: its mask (characters 7-9 less 100) is no arrangement.
    QString line = d->MList.List(1);
    // The record begins at column 60 of the line, and six more characters lead to the mask.
    // Replacing 249 with 131 turns mask 149 into 31, which is 00011111 in binary, so five bits are
    // set where a valid arrangement has four.
    const int at = 60 + 6;
    line.replace(at, 3, "131");   // 31: five girls
    d->MList.setList(1, line);
    ASSERT_TRUE(ClickRow(d->MList, 3));   // the end of the routine
    settle(300);
    // Taken again because the routine now contains the damaged line and the floor stands at the
    // routine's end. The refused click must leave both like this.
    before = snapshot();
    messages.shown.clear();
    ClickRow(d->MList, 2);
    settle(300);
    const FloorSnapshot after = snapshot();
    EXPECT_EQ(after.codes, before.codes);
    EXPECT_EQ(after.places, before.places);
    EXPECT_EQ(after.regCaption, before.regCaption);
    EXPECT_EQ(after.windowShown, before.windowShown);
    EXPECT_EQ(after.asymCode, before.asymCode);
    EXPECT_EQ(after.routine, before.routine);
    EXPECT_EQ(after.stateRecord, before.stateRecord);
    EXPECT_EQ(after.selected, before.selected) << "the line positioned before stays selected";
    EXPECT_TRUE(messageTexts().contains("Error in asymmetric arrangement!"));
}

TEST_F(AsymWindow, RegionTwoStopsAtTheEndOfItsNumbers) {
    ASSERT_TRUE(Click(d->WLab(1)));
    ASSERT_TRUE(Click(d->parts->asym.RLab(2)));
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(Click(d->parts->asym.YScroll(0)));   // 24 -> 17 15 8 5 1
    EXPECT_EQ(d->parts->asym.RegLab.Tag(), "1");
    EXPECT_EQ(d->parts->asym.RegLab.Caption(), "240");
    const FloorSnapshot before = snapshot();
    messages.shown.clear();
    // The region stands at its number 1, so this sixth click has nowhere to go. It is ignored
    // without a message.
    ASSERT_TRUE(Click(d->parts->asym.YScroll(0)));
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(AsymWindow, ExitAsymAsksBeforeItEndsAnAsymmetricRoutine) {
    openRegionOne();
    danceTurnBack();
    const FloorSnapshot before = snapshot();
    // With No, the routine, the window and the mode all stay; the same label is then clicked again
    // with Yes.
    messages.answers = {7};   // No
    ASSERT_TRUE(Click(d->CmdLab(19)));
    EXPECT_EQ(snapshot(), before);
    messages.answers = {6};   // Yes
    messages.shown.clear();
    ASSERT_TRUE(Click(d->CmdLab(19)));
    settle(300);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown.first().text, "This action will end your current routine.\r\n\r\nContinue?");
    EXPECT_FALSE(d->parts->asym.YFrame.Visible());
    EXPECT_EQ(AsymWindowOpen, 0);
    EXPECT_EQ(AsymCallingOn, 0);
    EXPECT_FALSE(d->floor.AsymArrangementFlag);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(d->WLab(i).Visible()) << i;
    EXPECT_TRUE(d->ArkLab.Visible());
    // The exit also puts the dancers back from the region's arrangement to mask 85.
    EXPECT_EQ(sexes(), "12121212") << "the square in NORMAL arrangement again";
    EXPECT_EQ(d->MList.ListCount(), 2) << "a new routine";
}

TEST_F(AsymWindow, PeekMovesTheWindowDownWhilePressed) {
    ASSERT_TRUE(Click(d->WLab(1)));
    const double top = d->parts->asym.YFrame.Top();
    // Press and release are sent separately, because a click would do both and the lowered
    // position could not be seen. The window goes down by 1500 units before scaling, from 675 to
    // 2175.
    uiinput::Press(d->parts->asym.PeekLab);
    EXPECT_NEAR(d->parts->asym.YFrame.Top(), 2175 * ScaleFactor, 15);
    uiinput::Release(d->parts->asym.PeekLab);
    EXPECT_NEAR(d->parts->asym.YFrame.Top(), top, 15);
    EXPECT_NEAR(top, 675 * ScaleFactor, 15);
}

TEST_F(AsymWindow, ClearKeepsTheArrangementAndItsCalls) {
    openRegionOne();
    danceTurnBack();
    ASSERT_EQ(d->MList.ListCount(), 3);
    ASSERT_TRUE(Click(d->CmdLab(5)));   // Clear
    settle(300);
    // The danced call's row goes, while the row that records region I's arrangement stays.
    EXPECT_EQ(d->MList.ListCount(), 2);
    EXPECT_EQ(d->formation.FormID, kFacingLines) << "back at the routine's start";
    EXPECT_EQ(d->parts->asym.RegLab.Caption(), "149");
    EXPECT_EQ(sexes(), sexesOf(149));
    EXPECT_GE(listRow("#U-TURN B/G"), 0);
}

// The typed region commands select the window's groups: "#C" + Enter is "ASYM CENTERS", and so on;
// with the window closed "#C" is no command.
TEST_F(AsymWindow, TypedRegionCommandsSelectTheGroups) {
    const struct {
        const char* typed;
        // The index of the group label the command should select, which is also the last digit of
        // the active code. "#A" comes last because group 0 is already selected when the window
        // opens; only after another group does it show a change.
        int group;
    } rows[] = {{"#C", 5}, {"#E", 6}, {"#1", 1}, {"#4", 4}, {"#I", 7}, {"#O", 8}, {"#A", 0}};
    const FloorSnapshot closed = snapshot();
    uiinput::Type(d->parts->keys.Target, "#C\n");
    settle(300);
    EXPECT_EQ(snapshot(), closed);
    uiinput::Type(d->parts->keys.Target, "\b\b");   // the text that named nothing stays to be edited
    ASSERT_TRUE(Click(d->WLab(1)));
    for (const auto& row : rows) {
        uiinput::Type(d->parts->keys.Target, QString::fromLatin1(row.typed));
        // The command's name is shown while it is typed, so it is checked before Enter is sent.
        EXPECT_TRUE(d->KLab(2).Caption().startsWith("ASYM")) << row.typed;
        uiinput::Type(d->parts->keys.Target, "\n");
        settle(300);
        EXPECT_TRUE(selected(d->parts->asym.XLab(row.group))) << row.typed;
        // Exactly one of the nine group labels may be selected at a time.
        for (int g = 0; g <= 8; ++g) {
            if (g != row.group) {
                EXPECT_FALSE(selected(d->parts->asym.XLab(g))) << row.typed << " " << g;
            }
        }
        EXPECT_EQ(d->floor.AsymActiveCode % 10, row.group) << row.typed;
    }
}
