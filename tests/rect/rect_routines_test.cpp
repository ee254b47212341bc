// The rectangle's routines: a routine of rectangle calls and centre-eight calls recorded through
// the call labels, saved through the routines editor, loaded back and replayed to the same end;
// positioning on every line against the state danced up to it; "<", "R", "Copy" and the full
// list; the shipped sample routine played; and a table of damaged rectangle codes refused.
#include "tests/common/CallPanelOf.h"
#include "engine/HexDisp.h"
#include "console/HexKeyCalling.h"
#include "floor/FloorParts.h"
#include "platform/ports/FakePorts.h"
#include "routines/HexRoutine.h"
#include "routines/PrintFrame.h"
#include "routines/RoutineFormat.h"
#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/Logo.h"
#include "shell/Messenger.h"
#include "platform/db/TableCursor.h"
#include "tests/common/FloorSupport.h"
#include "tests/common/TestSupport.h"
#include "tests/common/UiInput.h"
#include "tests/common/UserInput.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << qPrintable(s) << '"'; }

namespace {

class RectRoutines : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(base.ok()) << qPrintable(base.error());
        ASSERT_TRUE(openProgramOn(base));
        resetFloorRegisters(2);
        MaintenanceMode = 0;
        r = &SetUpRectangleFloor();
        SuppressEvents = -1;
        r->SaveCheck.setValue(1);
        SuppressEvents = 0;
    }
    void TearDown() override {
        forms().reset();
        RoutinePlaying = false;
    }
    void settle(uint32_t ms = 30000) { fake.clock.advance(ms); }
    void choose(int formID) {
        if (!ChooseRectangleFormation(*r, fake.clock, formID)) FAIL() << "formation " << formID << " not listed";
        settle(500);
    }
    // The call label holding this call from the floor's formation (the centre eight's square
    // formation while they are called) is clicked.
    void clickCall(int callID) {
        const int formID = r->floor.HexCallingMode >= 2 ? r->parts->centre->CTFormID : r->FormList.Tag().toInt();
        for (int i = 0; i < console::CallLabelCount; ++i) {
            if (!Panel(r).CLab.exists(i) || Panel(r).CLab(i).Tag().toInt() != callID * 1000 + formID) continue;
            ASSERT_EQ(Panel(r).CLab(i).BackColor(), Display::Available) << "call " << callID << " not callable";
            ASSERT_TRUE(userinput::Click(Panel(r).CLab(i))) << callID;
            settle();
            return;
        }
        FAIL() << "no label for call " << callID << " from " << formID;
    }
    QStringList lines() const {
        QStringList l;
        for (int i = 0; i < r->MList.ListCount(); ++i) l << r->MList.List(i);
        return l;
    }
    QString recordOf(int line) const { return routines::RoutineLineRecord(r->MList.List(line)); }
    // The floor's state as a record, without the call.
    QString stateNow() {
        r->parts->routine.SetMod(0, 0);
        return MessageText.mid(3);
    }
    engine::HexDancers dancers() const { return r->HexFloorDancers(); }
    // A click on a line of the routine list (which may move the selection on).
    void clickLine(int line) {
        r->MList.setListIndex(-1);
        userinput::ClickRow(r->MList, line);
        settle(500);
    }

    // The mixed routine: two rectangle calls, the centre eight's RIGHT AND LEFT THRU (back in
    // the rectangle formation) and their PASS THRU (which leaves them a square of their own).
    // The state before each step and at the end is kept in `danced`.
    void danceMixed() {
        choose(225);
        danced.clear();
        dancedAt.clear();
        auto step = [&](auto&& call) {
            danced << stateNow();
            dancedAt.push_back(dancers());
            call();
        };
        step([&] { clickCall(107); });   // PASS THRU
        step([&] { clickCall(175); });
        ASSERT_TRUE(userinput::Click(r->HxActLab(1)));   // CT8: the centre eight as a square
        ASSERT_EQ(r->floor.HexCallingMode, 2);
        step([&] { clickCall(127); });   // RIGHT AND LEFT THRU
        step([&] { clickCall(107); });   // PASS THRU: the centre eight stay a square
        ASSERT_EQ(r->floor.HexCallingMode, 3);
        danced << stateNow();
        dancedAt.push_back(dancers());
    }

    // The facing lines split: the outer eight PASS THRU, then the centre four CIRCULATE, "ALL"
    // joins them in the lines facing out, and the rectangle's own call 175 follows.
    void danceSplit() {
        choose(225);
        danced.clear();
        dancedAt.clear();
        ASSERT_TRUE(r->ZSelect(4).Visible());
        ASSERT_EQ(r->ZSelect(4).BackColor(), Display::Available);
        ASSERT_TRUE(userinput::Click(r->ZSelect(4)));   // OUT8
        ASSERT_EQ(r->floor.HexCallingMode, 4);
        ASSERT_TRUE(r->ZFrame.Visible());
        ASSERT_EQ(r->parts->centre->CTFormID, 25);
        danced << stateNow();
        dancedAt.push_back(dancers());
        clickCall(107);
        ASSERT_EQ(r->floor.HexCallingMode, 4);
        ASSERT_EQ(r->parts->centre->CTFormID, 30) << "the outer eight in lines facing out";
        EXPECT_EQ(r->ZActLab(0).BackColor(), 0xE8D8D8u) << "the twelve stand in no rectangle formation";
        ASSERT_TRUE(userinput::Click(r->ZSelect(6)));   // CT4
        ASSERT_EQ(r->floor.HexCallingMode, 5);
        ASSERT_EQ(r->parts->centre->CTFormID, 25);
        danced << stateNow();
        dancedAt.push_back(dancers());
        clickCall(132);   // CIRCULATE: the centres of the lines
        ASSERT_EQ(r->floor.HexCallingMode, 5);
        ASSERT_EQ(r->ZActLab(0).BackColor(), Display::Available) << "the twelve in a rectangle formation";
        ASSERT_TRUE(userinput::Click(r->ZActLab(0)));   // ALL
        settle();
        ASSERT_LE(r->floor.HexCallingMode, 1) << "the split resolved";
        ASSERT_EQ(r->FormList.Tag().toInt(), 230);
        EXPECT_FALSE(r->ZFrame.Visible());
        danced << stateNow();
        dancedAt.push_back(dancers());
        clickCall(175);
        danced << stateNow();
        dancedAt.push_back(dancers());
    }

    // The routine danced (its states in `danced`) saved through the editor under `name`, loaded
    // back from HexModules and replayed with ">>": the same lines, the same end.
    void savedReloadedReplayed(const QString& name) {
        const QString end = danced.last();
        const engine::HexDancers endAt = dancedAt.back();
        PrintFrame& e = forms().printFrame();
        e.LoadForm();
        ASSERT_TRUE(userinput::Click(r->CmdLab(1)));   // Save
        ASSERT_TRUE(e.SFrame.Visible());
        ASSERT_TRUE(e.SMOpt(1).Value());
        e.NTxt.setText(name);
        e.onCmdButClick(1);
        EXPECT_FALSE(r->SShape.Visible()) << "saved";
        ASSERT_EQ(answers.shown.size(), 1);
        EXPECT_TRUE(answers.shown[0].text.startsWith(name + "\r\nwill be saved as a new routine."));
        answers.shown.clear();
        const QStringList recorded = lines();

        platform::TableCursor c{QStringLiteral("SELECT * FROM HexModules WHERE Name = '%1';").arg(name)};
        c.setConnection(forms().logo().connection());
        ASSERT_TRUE(c.Refresh());
        ASSERT_FALSE(c.isEOF());
        const int modID = c.field("ModID").toInt();
        const QString code = c.text("Code");
        EXPECT_EQ(code.size(), (recorded.size() - 3) * 61);
        EXPECT_TRUE(routines::ReadHexRoutineCode(code).ok);

        choose(230);   // somewhere else, then the routine back
        r->parts->routine.LoadMod(static_cast<int16_t>(modID), 0, 0);
        settle(500);
        ASSERT_EQ(r->MList.ListCount(), recorded.size());
        for (int i = 1; i < recorded.size(); ++i)
            EXPECT_EQ(routines::RoutineLineRecord(r->MList.List(i)), routines::RoutineLineRecord(recorded[i])) << i;
        for (int i = 0; i < recorded.size(); ++i)
            EXPECT_EQ(r->MList.List(i).left(60).trimmed(), recorded[i].left(60).trimmed()) << "the text of line " << i;
        EXPECT_EQ(r->MList.ListIndex(), 2);
        EXPECT_EQ(stateNow(), danced[0]) << "positioned at the start";

        ASSERT_TRUE(userinput::Click(r->CmdLab(4)));   // >>
        EXPECT_TRUE(RoutinePlaying);
        for (int i = 0; i < 40 && RoutinePlaying; ++i) settle(10000);
        EXPECT_FALSE(RoutinePlaying);
        EXPECT_EQ(r->MList.ListIndex(), r->MList.ListCount() - 2) << "the first closing line";
        EXPECT_EQ(stateNow(), end) << "replayed to the same end";
        EXPECT_EQ(dancers(), endAt);
        EXPECT_EQ(r->MList.ListCount(), recorded.size()) << "playing records nothing";
        EXPECT_TRUE(answers.shown.isEmpty()) << answers.shown.value(0).text.toStdString();
    }

    FixtureBase base;
    platform::FakePorts fake;
    MessageScript answers{QList<int>{1, 1, 1, 1, 1, 1, 1, 1}};
    HexDisp* r = nullptr;
    QStringList danced;
    std::vector<engine::HexDancers> dancedAt;
};

TEST_F(RectRoutines, AMixedRoutineIsRecordedWithTheStateEachStepStartsFrom) {
    danceMixed();
    ASSERT_EQ(r->MList.ListCount(), 6);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(recordOf(i + 1).mid(3), danced[i]) << "line " << i + 1;
    EXPECT_EQ(recordOf(1).left(3), "107");
    EXPECT_EQ(recordOf(3).at(3), u'H');
    EXPECT_EQ(recordOf(3).at(10), u'2') << "a centre-eight line";
    EXPECT_EQ(recordOf(4).at(3), u'H');
    EXPECT_EQ(r->StateRecord.at(3), u'C') << "the centre eight in a square formation of their own";
    EXPECT_TRUE(r->MList.List(2).startsWith("ALL PASS THRU")) << qPrintable(r->MList.List(2));
    EXPECT_TRUE(r->MList.List(3).startsWith("   ")) << "the same actives: " << qPrintable(r->MList.List(3));
    EXPECT_TRUE(r->MList.List(4).startsWith("CT8 ")) << qPrintable(r->MList.List(4));
    EXPECT_TRUE(r->SShape.Visible());
}

// Positioning on every line shows what dancing up to it showed; the list stays as it was.
TEST_F(RectRoutines, PositioningOnEveryLineShowsTheStateDancedUpToIt) {
    danceMixed();
    ASSERT_TRUE(userinput::Click(r->CmdLab(6)));   // |<: the routine closes, line 2 positions
    settle(500);
    const QStringList closed = lines();
    ASSERT_EQ(closed.size(), 8);
    EXPECT_TRUE(closed[6].startsWith("TO CT8 ")) << qPrintable(closed[6]);
    for (int line = 2; line <= 6; ++line) {
        clickLine(line);
        const int step = line - 2;
        EXPECT_EQ(r->StateRecord, recordOf(line - 1)) << line;
        EXPECT_EQ(stateNow(), danced[step]) << "line " << line;
        EXPECT_EQ(dancers(), dancedAt[step]) << "the dancers' places, line " << line;
        EXPECT_EQ(lines(), closed) << "positioning records nothing";
    }
    // The last line selects the first closing line; line 0 the first step.
    clickLine(7);
    EXPECT_EQ(r->MList.ListIndex(), 6);
    clickLine(0);
    EXPECT_EQ(r->MList.ListIndex(), 2);
    EXPECT_EQ(stateNow(), danced[0]);
}

// Saved through the editor, loaded back from HexModules and replayed with ">>": the same lines,
// the same end.
TEST_F(RectRoutines, SavedLoadedAndReplayedToTheSameEnd) {
    danceMixed();
    savedReloadedReplayed(QStringLiteral("Rectangle mix"));
}

// "<" dances the step before the selected line backwards and the floor ends in that line's
// state; "R" brings back the routine "Clear" took away; "Copy" puts the texts on the clipboard.
TEST_F(RectRoutines, StepBackRestoreAndCopy) {
    danceMixed();
    ASSERT_TRUE(userinput::Click(r->CmdLab(6)));
    settle(500);
    clickLine(4);
    const QStringList before = lines();
    ASSERT_TRUE(userinput::Click(r->CmdLab(23)));
    EXPECT_EQ(r->floor.FloorState, 7) << "the reversed step animates";
    settle();
    EXPECT_EQ(r->MList.ListIndex(), 3);
    EXPECT_EQ(stateNow(), danced[1]);
    EXPECT_EQ(dancers(), dancedAt[1]);
    EXPECT_EQ(lines(), before);
    clickLine(2);
    ASSERT_TRUE(userinput::Click(r->CmdLab(23)));
    settle();
    EXPECT_EQ(r->MList.ListIndex(), 2) << "nothing before the first step";

    ASSERT_TRUE(userinput::Click(r->CmdLab(21)));   // Copy: no question
    const QString copied = fake.clipboard.text();
    EXPECT_TRUE(copied.startsWith(before[0].left(60).trimmed() + "\r\n")) << qPrintable(copied);
    EXPECT_EQ(copied.count("\r\n"), before.size());

    MessageScript yes({6});
    ASSERT_TRUE(userinput::Click(r->CmdLab(5)));   // Clear
    settle(500);
    EXPECT_EQ(r->MList.ListCount(), 2);
    ASSERT_TRUE(r->CmdLab(18).Visible());
    ASSERT_TRUE(userinput::Click(r->CmdLab(18)));   // R
    settle(500);
    EXPECT_EQ(lines(), before);
    EXPECT_EQ(r->MList.ListIndex(), 2);
}

// The rectangle's sample routine (the speed calibration's) plays to its end.
TEST_F(RectRoutines, TheShippedSampleRoutinePlays) {
    choose(230);
    r->parts->routine.LoadMod(-20, 0, 0);
    settle(500);
    ASSERT_EQ(r->MList.ListCount(), 28);
    EXPECT_TRUE(r->MList.List(2).contains("PASS THRU")) << qPrintable(r->MList.List(2));
    ASSERT_TRUE(userinput::Click(r->CmdLab(4)));
    for (int i = 0; i < 80 && RoutinePlaying; ++i) settle(10000);
    EXPECT_FALSE(RoutinePlaying);
    EXPECT_EQ(r->MList.ListIndex(), 26);
    EXPECT_EQ(r->FormList.Tag().toInt(), 225);
    EXPECT_EQ(r->DancerOrder, "123456");
    EXPECT_TRUE(answers.shown.isEmpty()) << answers.shown.value(0).text.toStdString();
}

// A full list takes no further call: it says so and keeps its start line.
TEST_F(RectRoutines, AFullListRefusesTheNextCall) {
    choose(225);
    for (int i = 0; i < 60 && r->MList.ListCount() < routines::MaxHexRoutineLines; ++i) {
        clickCall(107);
        clickCall(175);
    }
    ASSERT_EQ(r->MList.ListCount(), routines::MaxHexRoutineLines);
    const QString first = r->MList.List(0);
    MessageScript ok({1});
    clickCall(107);
    EXPECT_EQ(r->MList.ListCount(), routines::MaxHexRoutineLines);
    EXPECT_EQ(r->MList.List(0), first);
    ASSERT_EQ(ok.shown.size(), 1);
    EXPECT_TRUE(ok.shown[0].text.startsWith("The routine is full (122 lines)"));
}

// ---- Damaged codes ------------------------------------------------------------------------------

TEST(RectRoutineCodes, DamagedCodesAreRefusedWithThePlace) {
    const QString good = QStringLiteral("Z107H22500002000R123456T000001000A1000000000000000     000000");
    const QString end = QStringLiteral("Z000H22500002000R123456T000001000A1000000000000000     000000");
    ASSERT_TRUE(routines::ReadHexRoutineCode(good + end).ok);
    // A split line of the outer eight (part 4): flags, the outer eight's state, no centre four,
    // the shift.
    const QString split = QStringLiteral("Z107Z400001") + QStringLiteral("025101122334455667788") + QString(21, u' ') +
                          QStringLiteral("0L+05225");
    auto at = [](QString s, int pos, const QString& with) { return s.replace(pos - 1, with.size(), with); };
    struct Case {
        QString code;
        int position;   // of the code
    } cases[] = {
        {QString(), 1},
        {good.left(40), 41},                                   // cut short: the end of the code
        {at(good, 1, "X"), 1},                                 // no prefix
        {at(good, 5, "Q"), 2},                                 // no kind: the record's start
        {at(good, 2, "1A7") + end, 2},                         // call not digits
        {at(good, 6, "000") + end, 6},                         // no formation
        {at(good, 12, "7") + end, 12},                         // calling mode above 5
        {at(good, 18, "0") + end, 18},                         // dancer order names no dancer
        {at(good, 20, "D") + end, 20},
        {at(good, 25, "Z") + end, 25},                         // centre map
        {at(good, 29, "4") + end, 29},                         // flip
        {at(good, 33, "2") + end, 33},                         // ARKY
        {at(good, 40, "5") + end, 40},                         // actives flag
        {at(good, 17, "X") + end, 17},                         // the dancers' mark
        {end.left(1) + "107W" + end.mid(5) + end, 0},          // a manual record behind "Z"
        {at(split, 8, "4096") + end, 8},                       // split actives above 4095
        {at(split, 17, "00") + end, 17},                       // outer eight with an empty slot
        {at(split, 19, "D1") + end, 19},                       // a slot naming no dancer
        {at(split, 55, "X+") + end, 55},                       // the shift has no direction
        {at(split, 6, "6") + end, 6},                          // split part not 4 or 5
        {split + end, 0},                                      // a split first record: no start formation
    };
    for (const Case& c : cases) {
        const routines::RoutineCodeReading reading = routines::ReadHexRoutineCode(c.code);
        EXPECT_FALSE(reading.ok) << qPrintable(c.code);
        EXPECT_FALSE(reading.error.isEmpty());
        if (c.position > 0) {
            EXPECT_EQ(reading.errorPosition, c.position) << qPrintable(c.code) << " " << qPrintable(reading.error);
        }
    }
    EXPECT_TRUE(routines::ReadHexRoutineCode(good + split + end).ok) << "a sound split line";
}

// A damaged stored routine is reported through the message box and the floor's routine stays.
TEST_F(RectRoutines, ADamagedStoredRoutineIsReportedAndTheFloorsRoutineStays) {
    choose(225);
    clickCall(107);
    const QStringList before = lines();
    platform::TableCursor c{QStringLiteral("HexModules")};
    c.setConnection(forms().logo().connection());
    ASSERT_TRUE(c.Refresh());
    c.AddNew();
    c.setField("ModID", 5);
    c.setField("Name", "Damaged");
    c.setField("Code", QStringLiteral("Z107H22500002000R12345XT000001000A1000000000000000     000000"));
    ASSERT_TRUE(c.Update());
    MessageScript ok({1});
    r->parts->routine.LoadMod(5, 0, 0);
    ASSERT_EQ(ok.shown.size(), 1);
    EXPECT_TRUE(ok.shown[0].text.startsWith("Could not load Routine!")) << qPrintable(ok.shown[0].text);
    EXPECT_TRUE(ok.shown[0].text.contains("character 23")) << qPrintable(ok.shown[0].text);
    EXPECT_EQ(lines(), before);
    EXPECT_TRUE(r->SShape.Visible());
}

// The split of the facing lines through the controls: OUT8 chosen and called, CT4 chosen and
// called, the parts joined by "ALL"; then a rectangle call. The routine records the unsplit
// rectangle with the part chosen, then a split line, then the rectangle again.
TEST_F(RectRoutines, SplitPartsAreCalledAndJoined) {
    danceSplit();
    EXPECT_LE(r->floor.HexCallingMode, 1);
    EXPECT_EQ(r->FormList.Tag().toInt(), 225);
    ASSERT_EQ(r->MList.ListCount(), 5) << qPrintable(lines().join('\n'));
    EXPECT_EQ(recordOf(1).at(3), u'H');
    EXPECT_EQ(recordOf(1).at(10), u'4') << "the outer eight chosen before their first call";
    EXPECT_EQ(recordOf(2).at(3), u'Z') << qPrintable(recordOf(2));
    EXPECT_EQ(recordOf(2).at(4), u'5') << "the centre four called";
    EXPECT_EQ(recordOf(3).at(3), u'H') << "the rectangle again";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(recordOf(i + 1).mid(3), danced[i]) << "line " << i + 1;
    EXPECT_TRUE(r->MList.List(2).startsWith("OUT8 PASS THRU")) << qPrintable(r->MList.List(2));
    EXPECT_TRUE(r->MList.List(3).startsWith("CT4 CIRCULATE")) << qPrintable(r->MList.List(3));
    EXPECT_EQ(r->StateRecord.mid(3), danced[3]);
}

// Saved, reloaded and replayed: the split line dances its part again and the parts join by
// themselves before the rectangle line; the end is the end the caller danced.
TEST_F(RectRoutines, ASplitRoutineIsSavedReloadedAndReplayedToTheSameEnd) {
    danceSplit();
    savedReloadedReplayed(QStringLiteral("Rectangle split"));
}

// Positioning on every line of the split routine shows what dancing up to it showed.
TEST_F(RectRoutines, PositioningOnEverySplitLineShowsTheStateDancedUpToIt) {
    danceSplit();
    ASSERT_TRUE(userinput::Click(r->CmdLab(6)));   // |<
    settle(500);
    for (int line = 2; line <= 5; ++line) {
        clickLine(line);
        EXPECT_EQ(stateNow(), danced[line - 2]) << "line " << line;
        EXPECT_EQ(dancers(), dancedAt[line - 2]) << "line " << line;
    }
    clickLine(3);
    EXPECT_EQ(r->floor.HexCallingMode, 5) << "the centre four chosen again";
    EXPECT_TRUE(r->ZFrame.Visible());
    EXPECT_TRUE(answers.shown.isEmpty()) << answers.shown.value(0).text.toStdString();
}

// A stored floor state (ModID -1, the code in MessageText) asks before it replaces an unsaved
// routine: "No" keeps the routine; "Yes" starts a routine from the state, the floor placed on it.
TEST_F(RectRoutines, AStoredStateAsksBeforeItReplacesAnUnsavedRoutine) {
    choose(225);
    clickCall(107);
    const QStringList before = lines();
    const QString state = QStringLiteral("Z000H22500002000R123456T000001000A1000000000000000     000000");
    {
        MessageScript no({7});
        MessageText = state;
        r->parts->routine.LoadMod(-1, 0, 0);
        ASSERT_EQ(no.shown.size(), 1);
        EXPECT_EQ(no.shown[0].text, "Quit current routine without saving?");
        EXPECT_EQ(lines(), before);
    }
    MessageScript yes({6});
    MessageText = state;
    r->parts->routine.LoadMod(-1, 0, 0);
    settle(500);
    ASSERT_EQ(r->MList.ListCount(), 2);
    EXPECT_EQ(r->FormList.Tag().toInt(), 225);
    EXPECT_EQ(r->StateRecord, state.mid(1));
}

}  // namespace

// Every shipped rectangle formation with a split: both parts are placed from the labels, the
// caller switches between them, "ALL" right after the choice joins them back into the unchanged
// formation, and "X" leaves the split (asking first once a part has a state).
TEST_F(RectRoutines, EveryShippedSplitPlacesBothParts) {
    for (int formID : {225, 230, 231, 232, 235, 236}) {
        SCOPED_TRACE(formID);
        choose(formID);
        ASSERT_TRUE(r->ZSelect(4).Visible());
        ASSERT_TRUE(userinput::Click(r->ZSelect(4)));
        ASSERT_EQ(r->floor.HexCallingMode, 4);
        EXPECT_FALSE(r->ZForm(4).Caption().isEmpty());
        EXPECT_FALSE(r->ZForm(5).Caption().isEmpty()) << "the centre four were placed first";
        EXPECT_TRUE(r->ZFFrame.Visible());
        ASSERT_TRUE(userinput::Click(r->ZSelect(6)));   // the other part
        ASSERT_EQ(r->floor.HexCallingMode, 5);
        EXPECT_EQ(r->parts->centre->CTActiveCode % 1000, 300) << "the centre four are the CT";
        ASSERT_TRUE(userinput::Click(r->ZActLab(0)));   // ALL
        settle();
        EXPECT_LE(r->floor.HexCallingMode, 1);
        EXPECT_EQ(r->FormList.Tag().toInt(), formID) << "the unchanged formation";
        EXPECT_FALSE(r->ZFrame.Visible());
        ASSERT_TRUE(userinput::Click(r->ZSelect(5)));
        ASSERT_EQ(r->floor.HexCallingMode, 5);
        MessageScript yes({6});
        ASSERT_TRUE(userinput::Click(r->ZLab));   // X
        settle(500);
        ASSERT_EQ(yes.shown.size(), 1);
        EXPECT_TRUE(yes.shown[0].text.startsWith("Unresolved Split Formation.")) << qPrintable(yes.shown[0].text);
        EXPECT_LE(r->floor.HexCallingMode, 1);
        EXPECT_FALSE(r->ZFrame.Visible());
    }
    EXPECT_TRUE(answers.shown.isEmpty()) << answers.shown.value(0).text.toStdString();
}

// A formation row whose ZCode is damaged offers no split and says why when it is chosen.
TEST_F(RectRoutines, ADamagedSplitCodeOffersNoSplit) {
    platform::TableCursor c{QStringLiteral("HexForms")};
    c.setConnection(forms().logo().connection());
    ASSERT_TRUE(c.Refresh());
    c.FindFirst(QStringLiteral("FormID = 225"));
    ASSERT_FALSE(c.NoMatch());
    ASSERT_TRUE(c.Edit());
    c.setField("ZCode", "025 006 025 3X 5678");
    ASSERT_TRUE(c.Update());
    forms().logo().HexFmData.Refresh();
    MessageScript ok({1, 1});
    choose(225);
    ASSERT_GE(ok.shown.size(), 1);
    EXPECT_TRUE(ok.shown[0].text.contains("character 14")) << qPrintable(ok.shown[0].text);
    EXPECT_FALSE(r->ZSelect(4).Visible());
    EXPECT_FALSE(r->ZSelect(5).Visible());
}

// The start routines: the tab lists the stored routines that begin in the static rectangle in
// place of the routine list; one picked away from the static rectangle resets the floor first
// and stays listed; picked there it is loaded and played. MTab slides the list out while pressed.
TEST_F(RectRoutines, StartRoutinesAreListedLoadedAndPlayed) {
    choose(202);
    clickCall(51);
    ASSERT_EQ(r->MList.ListCount(), 3) << "one call recorded";
    PrintFrame& e = forms().printFrame();
    e.LoadForm();
    ASSERT_TRUE(userinput::Click(r->CmdLab(1)));   // Save
    ASSERT_TRUE(e.SFrame.Visible());
    e.NTxt.setText(QStringLiteral("From home"));
    e.onCmdButClick(1);
    ASSERT_FALSE(r->SShape.Visible()) << "saved";
    answers.shown.clear();

    ASSERT_TRUE(userinput::Click(r->TTab(3)));
    ASSERT_TRUE(r->parts->hexRoutine->SList.Visible());
    EXPECT_FALSE(r->MList.Visible());
    ASSERT_EQ(r->parts->hexRoutine->SList.ListCount(), 1);
    EXPECT_EQ(r->parts->hexRoutine->SList.List(0), "From home");
    ASSERT_TRUE(userinput::Click(r->TTab(3)));
    EXPECT_TRUE(r->MList.Visible()) << "the tab again: the routine list";

    choose(225);
    ASSERT_TRUE(userinput::Click(r->TTab(3)));
    userinput::ClickRow(r->parts->hexRoutine->SList, 0);   // (the line is deselected again, to be picked once more)
    settle(500);
    EXPECT_EQ(r->FormList.Tag().toInt(), 202) << "reset to the static rectangle";
    EXPECT_TRUE(r->parts->hexRoutine->SList.Visible()) << "the start routines stay listed";
    ASSERT_TRUE(userinput::ClickRow(r->parts->hexRoutine->SList, 0));
    EXPECT_TRUE(r->MList.Visible());
    EXPECT_FALSE(r->parts->hexRoutine->SList.Visible());
    EXPECT_EQ(r->ModNameLab.Caption(), "From home");
    EXPECT_TRUE(RoutinePlaying) << "played at once";
    for (int i = 0; i < 10 && RoutinePlaying; ++i) settle(10000);

    const double width = r->MList.Width();
    QWidget* w = r->parts->hexRoutine->MTab.widget();
    ASSERT_NE(w, nullptr);
    QMouseEvent down(QEvent::MouseButtonPress, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &down);
    EXPECT_GT(r->MList.Width(), width) << "slid out";
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton, Qt::NoButton,
                   Qt::NoModifier);
    QApplication::sendEvent(w, &up);
    EXPECT_LE(r->MList.Width(), width);
    EXPECT_TRUE(answers.shown.isEmpty()) << answers.shown.value(0).text.toStdString();
}

// The split through the keyboard: the typed shortcuts name the split selectors ("Z" codes) and
// the split part's labels ("S" codes) of the panel that shows, and Enter clicks them.
TEST_F(RectRoutines, TypedSplitCodesChooseCallAndJoinTheParts) {
    choose(225);
    const auto type = [&](const char* text) { uiinput::Type(r->parts->keys.Target, QString::fromLatin1(text)); };
    type("O8");
    EXPECT_EQ(r->KLab(2).Caption(), "OUTSIDE 8");
    type("\n");
    ASSERT_EQ(r->floor.HexCallingMode, 4) << "Z04: the outer eight chosen";
    EXPECT_TRUE(r->ZFrame.Visible());
    clickCall(107);   // PASS THRU
    ASSERT_EQ(r->parts->centre->CTFormID, 30);
    type("C4\n");   // Z06 in the split frame: the other part
    ASSERT_EQ(r->floor.HexCallingMode, 5);
    ASSERT_EQ(r->parts->centre->CTFormID, 25);
    type("B\n");   // S11: the boys of the centre four
    EXPECT_EQ(r->ZActLab(11).BackColor(), Display::Selected);
    EXPECT_EQ(r->CtActLab(11).BackColor(), Display::Selected);
    type("B\n");   // S11 again: all of them
    EXPECT_NE(r->ZActLab(11).BackColor(), Display::Selected);
    clickCall(132);   // CIRCULATE
    ASSERT_EQ(r->ZActLab(0).BackColor(), Display::Available) << "the twelve in a rectangle formation";
    type("A\n");   // S00: ALL joins the parts
    settle();
    EXPECT_LE(r->floor.HexCallingMode, 1);
    EXPECT_EQ(r->FormList.Tag().toInt(), 230);
    EXPECT_FALSE(r->ZFrame.Visible());

    // From the centre-eight frame "O8" names its own selector (Z44): the centre eight are left
    // and the outer eight chosen.
    choose(225);
    answers.shown.clear();   // the routine danced was let go
    ASSERT_TRUE(userinput::Click(r->HxActLab(1)));   // CT8
    ASSERT_EQ(r->floor.HexCallingMode, 2);
    type("O8\n");
    EXPECT_EQ(r->floor.HexCallingMode, 4);
    EXPECT_FALSE(r->CTFrame.Visible());
    EXPECT_TRUE(r->ZFrame.Visible());
    EXPECT_TRUE(answers.shown.isEmpty()) << answers.shown.value(0).text.toStdString();
}

// Leaving the centre eight through their "ALL" label gives the formation list back through the
// rectangle's actives click, which offers the split of the formation again.
TEST_F(RectRoutines, TheActivesClickOffersTheSplitOnceTheCentreEightAreLeft) {
    choose(225);
    ASSERT_TRUE(r->ZSelect(4).Visible());
    ASSERT_TRUE(userinput::Click(r->HxActLab(1)));   // CT8
    ASSERT_EQ(r->floor.HexCallingMode, 2);
    EXPECT_FALSE(r->FormList.Enabled());
    EXPECT_FALSE(r->ZSelect(4).Visible()) << "the split choice goes with the centre eight's frame";
    ASSERT_TRUE(userinput::Click(r->CtActLab(16)));   // ALL: the twelve again
    EXPECT_LE(r->floor.HexCallingMode, 1);
    EXPECT_TRUE(r->FormList.Enabled());
    EXPECT_FALSE(r->CTFrame.Visible());
    EXPECT_TRUE(r->ZSelect(4).Visible());
    EXPECT_TRUE(r->ZSelect(5).Visible());
    ASSERT_TRUE(userinput::Click(r->ZSelect(5)));
    EXPECT_EQ(r->floor.HexCallingMode, 5);
}

// Formation 21 reached by a part call from formation 26 or 27 is not offered for joining: with the
// facing lines stored as 21 and once more as 26, the outer eight's RIGHT AND LEFT THRU leaves the
// twelve in the facing lines, which "ALL" offers from 21 and not from 26.
TEST_F(RectRoutines, TwentyOneIsNotOfferedForJoiningFromTwentySix) {
    platform::TableCursor c{QStringLiteral("HexForms")};
    c.setConnection(forms().logo().connection());
    ASSERT_TRUE(c.Refresh());
    c.FindFirst(QStringLiteral("FormID = 225"));
    ASSERT_FALSE(c.NoMatch());
    QList<QVariant> row;
    for (int i = 0; i < c.fieldCount(); ++i) row << c.field(i);
    ASSERT_TRUE(c.Edit());
    c.setField("FormID", 21);
    ASSERT_TRUE(c.Update());
    ASSERT_TRUE(c.AddNew());
    for (int i = 0; i < c.fieldCount(); ++i) c.setField(i, row[i]);
    c.setField("FormID", 26);
    c.setField("Index", 9);
    ASSERT_TRUE(c.Update()) << qPrintable(c.lastError());
    forms().logo().HexFmData.Refresh();

    for (int formID : {21, 26}) {
        SCOPED_TRACE(formID);
        choose(formID);
        ASSERT_TRUE(userinput::Click(r->ZSelect(4)));   // OUT8
        ASSERT_EQ(r->floor.HexCallingMode, 4);
        clickCall(127);   // RIGHT AND LEFT THRU
        ASSERT_EQ(r->floor.HexCallingMode, 4);
        EXPECT_EQ(r->ZActLab(0).BackColor(), formID == 21 ? Display::Available : 0xE8D8D8u);
        EXPECT_EQ(r->ZActLab(0).Tag().isEmpty(), formID == 26) << qPrintable(r->ZActLab(0).Tag());
        MessageScript yes({6, 6});
        ASSERT_TRUE(userinput::Click(r->ZLab));   // X
        settle(500);
    }
}

// The rectangle opened as the caller opens it, its confirm box left as set-up leaves it.
class RectAsksToSave : public RectRoutines {
protected:
    void SetUp() override {
        ASSERT_TRUE(base.ok()) << qPrintable(base.error());
        ASSERT_TRUE(openProgramOn(base));
        resetFloorRegisters(2);
        MaintenanceMode = 0;
        SuppressEvents = -1;
        forms().display().SaveCheck.setValue(1);   // the stored setting: ask, as start-up shows it
        SuppressEvents = 0;
        r = &SetUpRectangleFloor();
    }
};

// The rectangle's confirm box starts from the stored setting, so Reset on an unsaved routine asks
// first as the square does: "No" keeps every line, "Yes" starts again.
TEST_F(RectAsksToSave, ResetOnAnUnsavedRoutineAsksFirst) {
    EXPECT_EQ(r->SaveCheck.Value(), 1);
    choose(225);
    clickCall(107);
    const QStringList before = lines();
    ASSERT_GT(before.size(), 2);
    {
        MessageScript no({7});
        ASSERT_TRUE(userinput::Click(r->CmdLab(7)));   // Reset
        settle(500);
        ASSERT_EQ(no.shown.size(), 1);
        EXPECT_EQ(no.shown[0].text, "Quit current routine without saving?");
        EXPECT_EQ(lines(), before) << "No keeps the routine";
    }
    MessageScript yes({6});
    ASSERT_TRUE(userinput::Click(r->CmdLab(7)));
    settle(500);
    EXPECT_EQ(yes.shown.size(), 1);
    EXPECT_EQ(r->MList.ListCount(), 2) << "Yes starts a new routine";
}

// ASK TO SAVE is one stored setting: ticked or unticked on either floor, both floors show it at
// once and the rectangle's Reset follows it without a restart.
TEST_F(RectAsksToSave, TheConfirmBoxIsOneSettingOfBothFloors) {
    Display& square = forms().display();
    ASSERT_EQ(r->SaveCheck.Value(), 1);
    ASSERT_TRUE(userinput::ClickBox(square.SaveCheck));   // unticked on the square
    EXPECT_EQ(square.SaveCheck.Value(), 0);
    EXPECT_EQ(r->SaveCheck.Value(), 0) << "the rectangle shows the square's setting at once";
    choose(225);
    clickCall(107);
    ASSERT_GT(r->MList.ListCount(), 2);
    {
        MessageScript none;
        ASSERT_TRUE(userinput::Click(r->CmdLab(7)));   // Reset
        settle(500);
        EXPECT_TRUE(none.shown.isEmpty()) << "unticked: Reset does not ask";
        EXPECT_EQ(r->MList.ListCount(), 2);
    }
    ASSERT_TRUE(userinput::ClickBox(r->SaveCheck));   // ticked on the rectangle
    EXPECT_EQ(r->SaveCheck.Value(), 1);
    EXPECT_EQ(square.SaveCheck.Value(), 1) << "the square shows the rectangle's setting at once";
    ASSERT_TRUE(userinput::ClickBox(square.SaveCheck));
    ASSERT_TRUE(userinput::ClickBox(square.SaveCheck));   // off and on again on the square
    EXPECT_EQ(r->SaveCheck.Value(), 1);
    choose(225);
    clickCall(107);
    MessageScript no({7});
    ASSERT_TRUE(userinput::Click(r->CmdLab(7)));
    settle(500);
    ASSERT_EQ(no.shown.size(), 1) << "ticked: Reset asks";
    EXPECT_EQ(no.shown[0].text, "Quit current routine without saving?");
}

// A call on a line of a closed routine replaces that line and all after it; the list as it was
// is kept first, and "R" brings it back.
TEST_F(RectRoutines, ACallThatCutsTheRoutineKeepsItForR) {
    danceMixed();
    ASSERT_TRUE(userinput::Click(r->CmdLab(6)));   // |<: closed
    settle(500);
    const QStringList closed = lines();
    clickLine(3);
    clickCall(175);
    ASSERT_LT(r->MList.ListCount(), closed.size()) << "the steps after the line are gone";
    EXPECT_EQ(recordOf(2).left(3), "175") << "the new step from the line clicked";
    ASSERT_TRUE(r->CmdLab(18).Visible());
    ASSERT_TRUE(userinput::Click(r->CmdLab(18)));   // R
    settle(500);
    EXPECT_EQ(lines(), closed);
}

// "X" on a list of its two opening lines has no rectangle line to go back to: the floor is reset
// (no line beyond the list is selected).
TEST_F(RectRoutines, CancellingASplitOnAFreshListResetsTheFloor) {
    choose(225);
    ASSERT_EQ(r->MList.ListCount(), 2);
    ASSERT_TRUE(userinput::Click(r->ZSelect(4)));
    ASSERT_EQ(r->floor.HexCallingMode, 4);
    MessageScript yes({6});
    ASSERT_TRUE(userinput::Click(r->ZLab));   // X
    settle(500);
    EXPECT_LE(r->floor.HexCallingMode, 1);
    EXPECT_FALSE(r->ZFrame.Visible());
    EXPECT_EQ(r->MList.ListCount(), 2);
    EXPECT_LT(r->MList.ListIndex(), 2);
    EXPECT_EQ(r->FormList.Tag().toInt(), 202) << "the static rectangle of the reset";
}

// Positioned on a split line that is the list's last line: there is no next line to arm the
// joining, so "ALL" stays grey and the part is chosen again.
TEST_F(RectRoutines, ASplitLineAtTheEndOfTheListIsPositionedWithoutJoining) {
    choose(225);
    ASSERT_TRUE(userinput::Click(r->ZSelect(4)));
    clickCall(107);   // PASS THRU: the outer eight
    ASSERT_TRUE(userinput::Click(r->ZSelect(6)));
    const QString before = stateNow();
    const engine::HexDancers at = dancers();
    clickCall(132);   // CIRCULATE: the centre four
    const int last = r->MList.ListCount() - 1;
    ASSERT_EQ(recordOf(last - 1).at(3), u'Z');
    clickLine(last);
    EXPECT_EQ(r->floor.HexCallingMode, 5);
    EXPECT_EQ(r->ZActLab(0).BackColor(), 0xE8D8D8u) << "nothing follows to join into";
    EXPECT_EQ(dancers(), at);
    EXPECT_EQ(stateNow(), before);
    EXPECT_TRUE(answers.shown.isEmpty()) << answers.shown.value(0).text.toStdString();
}

// A part that cannot be followed after its call (here the group of its end formation is gone):
// the message shows and the floor, the part and the routine are as before the call.
TEST_F(RectRoutines, APartLostAfterItsCallIsPutBack) {
    platform::TableCursor c{QStringLiteral("Formations")};
    c.setConnection(forms().logo().connection());
    ASSERT_TRUE(c.Refresh());
    c.FindFirst(QStringLiteral("FormID = 30"));
    ASSERT_FALSE(c.NoMatch());
    ASSERT_TRUE(c.Edit());
    c.setField("FGroup", 99);
    ASSERT_TRUE(c.Update());
    choose(225);
    ASSERT_TRUE(userinput::Click(r->ZSelect(4)));
    const QStringList routine = lines();
    const engine::HexDancers at = dancers();
    MessageScript ok({1});
    clickCall(107);   // PASS THRU: the outer eight would stand in lines facing out
    ASSERT_EQ(ok.shown.size(), 1);
    EXPECT_EQ(ok.shown[0].text, "could not find Split Formation!");
    EXPECT_EQ(r->floor.HexCallingMode, 4);
    EXPECT_EQ(r->parts->centre->CTFormID, 25);
    EXPECT_EQ(dancers(), at);
    EXPECT_EQ(lines(), routine);
}

// The columns split with both parts of one formation type: after the outer eight's CIRCULATE the
// twelve stand in the centre band, and the spread the rule gives would put the outermost dancers
// off the floor; the dancers stay where the call left them and the split goes on.
TEST_F(RectRoutines, TheCentreLineSpreadLeavesNobodyOffTheFloor) {
    platform::TableCursor c{QStringLiteral("Formations")};
    c.setConnection(forms().logo().connection());
    ASSERT_TRUE(c.Refresh());
    c.FindFirst(QStringLiteral("FormID = 35"));
    ASSERT_FALSE(c.NoMatch());
    ASSERT_TRUE(c.Edit());
    c.setField("CTName", "3");   // RH OCEAN WAVE: the outer eight and the centre four alike
    ASSERT_TRUE(c.Update());
    choose(235);
    ASSERT_TRUE(userinput::Click(r->ZSelect(4)));   // OUT8
    ASSERT_EQ(r->floor.HexCallingMode, 4);
    EXPECT_EQ(r->ZForm(5).Caption(), "RH OCEAN WAVE") << "the centre four named by their type";
    clickCall(132);   // CIRCULATE
    EXPECT_EQ(r->floor.HexCallingMode, 4);
    const engine::HexDancers at = dancers();
    int least = 6400;
    for (const auto& d : at) {
        least = std::min<int>(least, d.y);
        EXPECT_GE(d.x, 0);
        EXPECT_LE(d.x, 6400);
    }
    EXPECT_EQ(least, 2900) << "the twelve in the centre band";
    EXPECT_TRUE(answers.shown.isEmpty()) << answers.shown.value(0).text.toStdString();
}
