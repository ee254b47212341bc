// The split square on the shipped database, driven through the controls the caller touches: the
// ASYM mode label, the split and part pictures, the part captions, the call labels, the "X" of the
// split frame and the routine list with its commands.
#include "floor/FloorParts.h"

#include "engine/Display.h"
#include "engine/GenericTurns.h"
#include "console/Availability.h"
#include "modes/split/SplitRules.h"
#include "platform/ports/FakePorts.h"
#include "routines/PrintFrame.h"
#include "routines/RoutineFormat.h"
#include "routines/RoutineLibrary.h"
#include "routines/SplitLine.h"
#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/Logo.h"
#include "shell/Messenger.h"
#include "tests/common/FloorFixture.h"

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << qPrintable(s) << '"'; }

using namespace userinput;

namespace {

constexpr int kEightChainThru = 5, kOceanWaves = 31;
constexpr int kSwingThru = 173, kRecycle = 179;
constexpr uint32_t kSelected = 0xFFC4F0, kUnselected = 0xF0F0F0;

class Split : public FloorFixture<> {
protected:
    void SetUp() override {
        openFloor(1);
        choose(kOceanWaves);
    }
    bool dancersOn(int formID) {
        forms().logo().FormOpen(static_cast<int16_t>(formID));
        const engine::FormationRecord rec = engine::ReadFormation(forms().logo().FmData);
        return engine::MatchEndFormation(rec, d->FloorDancers(), d->floor.FloorFlip).matched;
    }
    struct Now {
        engine::SquareDancers dancers;
        int16_t mode = 0;
        split::Part a, b;
        QStringList lines;
        bool operator==(const Now&) const = default;
    };
    Now now() const { return {d->FloorDancers(), CallingMode, d->parts->split.A, d->parts->split.B, routine()}; }
};

}  // namespace

TEST_F(Split, ASplitPictureSplitsTheWavesIntoTwoParts) {
    splitSquare(1);
    EXPECT_TRUE(texts().filter("not available").isEmpty()) << qPrintable(texts().join('|'));
    EXPECT_EQ(CallingMode, 1);
    EXPECT_EQ(d->parts->split.splitKind, 1);
    EXPECT_FALSE(d->parts->split.ZLab(1).Visible()) << "the picture of the split in use gives way to its part picture";
    EXPECT_TRUE(d->parts->split.ZLab(5).Visible());
    for (int k = 2; k <= 4; ++k) EXPECT_TRUE(d->parts->split.ZLab(k).Visible()) << k;
    EXPECT_EQ(d->parts->split.A.formID, kOceanWaves);
    EXPECT_EQ(d->parts->split.B.formID, kOceanWaves);
    EXPECT_EQ(d->parts->split.A.arrangement, 1);
    int inA = 0;
    for (int j = 1; j <= 8; ++j) {
        EXPECT_NE(d->parts->split.A.dancers[j] == 0, d->parts->split.B.dancers[j] == 0) << "dancer " << j << " in one part";
        if (d->parts->split.A.dancers[j]) {
            ++inA;
            EXPECT_GE(d->floor.DancerY[j], 2351) << "part A is the lower half";
        }
    }
    EXPECT_EQ(inA, 4);
    EXPECT_TRUE(d->parts->split.MLab(0).Caption().startsWith("RH OCEAN WAVES")) << qPrintable(d->parts->split.MLab(0).Caption());
    EXPECT_TRUE(d->parts->split.MLab(0).Caption().endsWith("(0)"));
    EXPECT_EQ(d->parts->split.MLab(0).BackColor(), kSelected);
    EXPECT_EQ(d->parts->split.MLab(1).BackColor(), kUnselected);
    EXPECT_EQ(d->parts->split.shape, 1);
    // The labels offer the calls of part A's formation.
    EXPECT_NE(label(kSwingThru), nullptr);

    // The part picture switches to part B and back; a double click makes both parts active.
    ASSERT_TRUE(Click(d->parts->split.ZLab(5)));
    EXPECT_EQ(CallingMode, 2);
    EXPECT_EQ(d->parts->split.shape, 5);
    EXPECT_EQ(d->parts->split.MLab(1).BackColor(), kSelected);
    EXPECT_EQ(d->parts->split.MLab(0).BackColor(), kUnselected);
    ASSERT_TRUE(Click(d->parts->split.ZLab(5)));
    EXPECT_EQ(CallingMode, 1);
    d->parts->split.ZLab(5).onDblClick();
    EXPECT_EQ(CallingMode, 3);
    EXPECT_EQ(d->parts->split.shape, 9);
    EXPECT_EQ(d->parts->split.MLab(1).BackColor(), kSelected);
    EXPECT_EQ(d->parts->split.MLab(0).BackColor(), kSelected);
}

TEST_F(Split, ASplitThatDoesNotGiveFourDancersIsRefusedAndChangesNothing) {
    // Ocean waves split along the rising diagonal: three dancers on its lower right.
    ASSERT_TRUE(Click(d->WLab(kAsym)));
    const Now before = now();
    int count = 0;
    for (int j = 1; j <= 8; ++j) count += split::InPartA(3, d->floor.DancerX[j], d->floor.DancerY[j]) ? 1 : 0;
    ASSERT_EQ(count, 3);
    ASSERT_TRUE(Click(d->parts->split.ZLab(3)));
    EXPECT_EQ(texts().filter("does not give each part four dancers").size(), 1) << qPrintable(texts().join('|'));
    EXPECT_EQ(now(), before);
    for (int k = 1; k <= 4; ++k) EXPECT_TRUE(d->parts->split.ZLab(k).Visible()) << k;
    EXPECT_EQ(d->parts->split.shape, 0);
}

TEST_F(Split, EachPartIsCalledAndThePartsRejoin) {
    splitSquare(1);
    // Part A's swing thru keeps it in its wave: both parts are the same waves again, a whole square.
    ASSERT_TRUE(call(kSwingThru));
    EXPECT_EQ(CallingMode, 0) << "whole again";
    EXPECT_EQ(d->FormList.Tag().toInt(), kOceanWaves);
    EXPECT_TRUE(dancersOn(kOceanWaves));
    ASSERT_EQ(d->MList.ListCount(), 3);
    EXPECT_TRUE(d->MList.List(2).contains("SWING THRU")) << qPrintable(d->MList.List(2));
    const QString first = routines::RoutineLineRecord(d->MList.List(1));
    EXPECT_EQ(first.mid(0, 6), "173Z11") << qPrintable(first);

    // A recycle by part A only: the lower wave becomes a box, the upper one stays a wave.
    splitSquare(1);
    const Now beforeRecycle = now();
    ASSERT_TRUE(call(kRecycle));
    EXPECT_EQ(CallingMode, 1);
    EXPECT_EQ(d->parts->split.A.formID, kEightChainThru);
    EXPECT_EQ(d->parts->split.B.formID, kOceanWaves);
    EXPECT_TRUE(d->parts->split.MLab(0).Caption().startsWith("EIGHT CHAIN THRU")) << qPrintable(d->parts->split.MLab(0).Caption());
    for (int j = 1; j <= 8; ++j)
        if (d->parts->split.B.dancers[j]) {
            EXPECT_EQ(d->floor.DancerX[j], beforeRecycle.dancers[j - 1].x) << "part B stood still";
            EXPECT_EQ(d->floor.DancerY[j], beforeRecycle.dancers[j - 1].y);
        }
    EXPECT_EQ(d->StateRecord.mid(3, 3), "Z11");
    EXPECT_EQ(d->StateRecord.mid(16, 3), "005");

    // "X": a box beside a wave is no whole formation: the square stays split.
    const Now stillSplit = now();
    ASSERT_TRUE(Click(d->parts->split.ZCancel));
    settle(300);
    EXPECT_EQ(now(), stillSplit);

    // Part B recycles too: both parts are the box of an eight chain thru, the square is whole.
    ASSERT_TRUE(Click(d->parts->split.ZLab(5)));
    ASSERT_EQ(CallingMode, 2);
    ASSERT_TRUE(call(kRecycle));
    EXPECT_EQ(CallingMode, 0);
    EXPECT_EQ(d->FormList.Tag().toInt(), kEightChainThru);
    EXPECT_TRUE(dancersOn(kEightChainThru));
    for (int k = 1; k <= 4; ++k) EXPECT_TRUE(d->parts->split.ZLab(k).Visible()) << k;
    EXPECT_EQ(d->parts->split.shape, 0);
}

TEST_F(Split, BothPartsDanceTheSameCall) {
    splitSquare(1);
    d->parts->split.ZLab(5).onDblClick();
    ASSERT_EQ(CallingMode, 3);
    ASSERT_TRUE(call(kRecycle));
    EXPECT_EQ(CallingMode, 0) << "both parts in the same box: whole";
    EXPECT_EQ(d->FormList.Tag().toInt(), kEightChainThru);
    EXPECT_TRUE(dancersOn(kEightChainThru));
    const QString record = routines::RoutineLineRecord(d->MList.List(1));
    EXPECT_EQ(record.mid(0, 6), "179Z31");
}

TEST_F(Split, TheXRejoinsByRecognisingTheWholeSquare) {
    splitSquare(1);
    ASSERT_TRUE(Click(d->parts->split.ZCancel));
    settle(300);
    EXPECT_EQ(CallingMode, 0);
    EXPECT_EQ(d->FormList.Tag().toInt(), kOceanWaves);
    EXPECT_TRUE(dancersOn(kOceanWaves));
    ASSERT_EQ(d->MList.ListCount(), 3);
    EXPECT_TRUE(d->MList.List(2).trimmed().startsWith("CHK. FORMATION")) << qPrintable(d->MList.List(2));
    EXPECT_EQ(routines::RoutineLineRecord(d->MList.List(1)).left(4), "998Z");
}

TEST_F(Split, ASplitRoutineIsSavedReloadedPositionedAndReplayed) {
    MessageScript answers{QList<int>(40, 1)};
    PrintFrame& e = forms().printFrame();
    e.LoadForm();
    splitSquare(1);
    ASSERT_TRUE(call(kRecycle));                      // part A
    ASSERT_TRUE(Click(d->parts->split.ZLab(5)));
    ASSERT_TRUE(call(kRecycle));                      // part B: whole again
    ASSERT_EQ(CallingMode, 0);
    ASSERT_EQ(d->MList.ListCount(), 4);
    const engine::SquareDancers end = d->FloorDancers();
    const int endForm = d->FormList.Tag().toInt();
    const QStringList recorded = routine();

    ASSERT_TRUE(Click(d->CmdLab(1)));
    ASSERT_TRUE(e.SFrame.Visible());
    e.NTxt.setText(QStringLiteral("Split recycle"));
    ASSERT_TRUE(Click(e.CmdBut(1)));
    ASSERT_FALSE(d->SShape.Visible());

    ASSERT_TRUE(Click(d->CmdLab(kReset)));
    settle(300);
    int row = -1;
    for (int i = 0; i < e.ModList.ListCount(); ++i)
        if (e.ModList.List(i).contains("Split recycle")) row = i;
    ASSERT_GE(row, 0);
    e.ModList.setListIndex(row);
    ASSERT_TRUE(Click(e.CmdLab(1)));   // LOAD
    settle(300);
    ASSERT_EQ(d->MList.ListCount(), recorded.size() + 2) << qPrintable(routine().join('\n'));
    for (int i = 1; i < 3; ++i)
        EXPECT_EQ(routines::RoutineLineRecord(d->MList.List(i)), routines::RoutineLineRecord(recorded[i])) << i;

    // Positioned on the middle line: the split square after part A's recycle.
    d->MList.setListIndex(-1);
    d->MList.setListIndex(3);
    settle(500);
    EXPECT_EQ(CallingMode, 2) << "the line's part B is active";
    EXPECT_EQ(d->parts->split.splitKind, 1);
    EXPECT_EQ(d->parts->split.A.formID, kEightChainThru);
    EXPECT_EQ(d->parts->split.B.formID, kOceanWaves);
    EXPECT_TRUE(d->parts->asym.YFrame.Visible());

    // Played from there: the same end formation and places.
    const QStringList loaded = routine();
    ASSERT_TRUE(Click(d->CmdLab(4)));   // >>
    for (int i = 0; i < 20 && RoutinePlaying; ++i) settle(30000);
    EXPECT_FALSE(RoutinePlaying);
    EXPECT_EQ(routine(), loaded) << "playback records nothing";
    EXPECT_EQ(d->FormList.Tag().toInt(), endForm);
    EXPECT_EQ(d->FloorDancers(), end);
    EXPECT_EQ(CallingMode, 0);
}

TEST_F(Split, ADamagedSplitLineIsReportedWithItsPlaceAndChangesNothing) {
    splitSquare(1);
    ASSERT_TRUE(call(kRecycle));
    ASSERT_EQ(d->MList.ListCount(), 3);
    d->parts->routine.ModFinish();
    QString line = d->MList.List(1);
    const int at = 60 + 24;   // dancer 1's slot in part A
    line[at - 1] = u'9';
    d->MList.setList(1, line);
    // Positioned on the line after the damaged one.
    const QStringList before = routine();
    const engine::SquareDancers dancers = d->FloorDancers();
    messages.shown.clear();
    d->MList.setListIndex(-1);
    d->MList.setListIndex(2);
    settle(300);
    EXPECT_EQ(texts().filter("character 24").size(), 1) << qPrintable(texts().join('|'));
    EXPECT_EQ(routine(), before);
    EXPECT_EQ(d->FloorDancers(), dancers);
}

TEST_F(Split, TheGenericTurnsTurnTheActivePart) {
    constexpr int kLeftWaves = 32;
    splitSquare(1);
    const engine::SquareDancers before = d->FloorDancers();
    ASSERT_TRUE(Click(d->ALab(1)));   // U: part A turns back
    settle();
    ASSERT_EQ(CallingMode, 1) << qPrintable(texts().join('|'));
    EXPECT_EQ(d->parts->split.A.formID, kLeftWaves);
    EXPECT_EQ(d->parts->split.B.formID, kOceanWaves);
    for (int j = 1; j <= 8; ++j) {
        EXPECT_EQ(d->floor.DancerX[j], before[j - 1].x) << "a turn keeps the places";
        const int turned = (before[j - 1].facing + 16) % 32;
        EXPECT_EQ(engine::FacingOf(d->floor.DancerCodes[j]), d->parts->split.A.dancers[j] ? turned : before[j - 1].facing) << j;
    }
    EXPECT_EQ(routines::RoutineLineRecord(d->MList.List(1)).left(6), "991Z11");
    // Part B turns back too: both parts are left-hand waves, the square is whole.
    ASSERT_TRUE(Click(d->parts->split.ZLab(5)));
    ASSERT_TRUE(Click(d->ALab(1)));
    settle();
    EXPECT_EQ(CallingMode, 0);
    EXPECT_EQ(d->FormList.Tag().toInt(), kLeftWaves);
    EXPECT_TRUE(dancersOn(kLeftWaves));
}

// ROLL on a part: each dancer of the part turns a quarter more the way it turned last (here its
// U-turn back), the other part stands still; the line carries CallID 997.
TEST_F(Split, RollTurnsThePartOnTheWayItTurnedLast) {
    splitSquare(1);
    ASSERT_TRUE(Click(d->ALab(1)));   // U: part A turns back
    settle();
    ASSERT_EQ(CallingMode, 1);
    const engine::SquareDancers afterU = d->FloorDancers();
    const FrameBufferType frames = FrameBuffer;
    const int n = d->floor.CallFrames;
    messages.shown.clear();
    ASSERT_TRUE(Click(d->ALab(7)));   // ROLL
    settle();
    EXPECT_TRUE(texts().filter("not available").isEmpty()) << qPrintable(texts().join('|'));
    for (int j = 1; j <= 8; ++j) {
        const int was = afterU[j - 1].facing, now = engine::FacingOf(d->floor.DancerCodes[j]);
        if (afterU[j - 1].y < 2200) {   // part B, the upper half
            EXPECT_EQ(now, was) << "part B stands still, dancer " << j;
            continue;
        }
        // The way the U-turn went, a quarter more.
        const QChar way = engine::RollDirection(frames, j, n);
        ASSERT_NE(way, u'0') << j;
        EXPECT_EQ(now, engine::WrapFacing(was + (way == u'1' ? 8 : -8))) << "dancer " << j;
    }
    const QStringList lines = routine();
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(routines::RoutineLineRecord(lines[2]).left(6), "997Z11") << qPrintable(lines.join('\n'));
}

// COMBI in merged mode: the first call is stored for part A, the second dances both, one line.
TEST_F(Split, ACombiPairDancesPartAsCallAndPartBsTogether) {
    splitSquare(1);
    d->parts->split.ZLab(5).onDblClick();
    ASSERT_EQ(CallingMode, 3);
    ASSERT_TRUE(d->parts->split.ZMCheck.Visible());
    ASSERT_TRUE(ClickBox(d->parts->split.ZMCheck));
    ASSERT_EQ(d->parts->split.ZMCheck.Value(), 1);
    const engine::SquareDancers start = d->FloorDancers();
    ASSERT_TRUE(call(kRecycle));   // stored for part A: nothing moves
    EXPECT_EQ(d->FloorDancers(), start);
    EXPECT_EQ(d->MList.ListCount(), 2) << "nothing recorded yet";
    EXPECT_FALSE(d->parts->split.ZMLab.Caption().isEmpty());
    EXPECT_EQ(d->parts->split.ZMLab.BackColor(), 0xE0FFFFu);
    EXPECT_EQ(CallingMode, 3);
    ASSERT_TRUE(call(kSwingThru));   // part B: both dance
    EXPECT_TRUE(texts().filter("not available").isEmpty()) << qPrintable(texts().join('|'));
    EXPECT_EQ(d->parts->split.A.formID, kEightChainThru);
    EXPECT_EQ(d->parts->split.B.formID, kOceanWaves);
    EXPECT_EQ(d->parts->split.ZMCheck.Value(), 0);
    EXPECT_TRUE(d->parts->split.ZMLab.Caption().isEmpty());
    ASSERT_EQ(d->MList.ListCount(), 3);
    EXPECT_TRUE(d->MList.List(2).contains(" / ")) << qPrintable(d->MList.List(2));
    const QString record = routines::RoutineLineRecord(d->MList.List(1));
    EXPECT_EQ(record.mid(0, 5), "173Z4") << qPrintable(record);
    EXPECT_EQ(record.mid(12, 4), "0179") << "the first call's CallID";
    const engine::SquareDancers end = d->FloorDancers();

    // Positioned on the pair's line and played again: the same places.
    ASSERT_TRUE(Click(d->CmdLab(6)));   // |<
    settle(500);
    EXPECT_EQ(d->FloorDancers(), start);
    const QStringList loaded = routine();
    ASSERT_TRUE(Click(d->CmdLab(4)));   // >>
    for (int i = 0; i < 20 && RoutinePlaying; ++i) settle(30000);
    EXPECT_FALSE(RoutinePlaying);
    EXPECT_EQ(routine(), loaded) << "playback records nothing";
    EXPECT_EQ(d->FloorDancers(), end);
    EXPECT_EQ(d->parts->split.A.formID, kEightChainThru);
}

// A first call part A cannot dance is refused: nothing stored, nothing moved.
TEST_F(Split, ACombiPairThatCannotStartChangesNothing) {
    constexpr int kPassThru = 107;   // from a box, not from a wave
    splitSquare(1);
    d->parts->split.ZLab(5).onDblClick();
    ASSERT_TRUE(ClickBox(d->parts->split.ZMCheck));
    const Now before = now();
    d->InitCall(kPassThru * 1000 + kOceanWaves);
    settle();
    EXPECT_EQ(now(), before);
    EXPECT_EQ(d->parts->split.combiMvID, 0);
    EXPECT_TRUE(d->parts->split.ZMLab.Caption().isEmpty());
}

// The call labels offer the calls of the active part's formation; with both parts active only the
// calls both parts can dance.
TEST_F(Split, TheLabelsOfferEachPartsCalls) {
    splitSquare(1);
    ASSERT_TRUE(call(kRecycle));   // part A: a box of an eight chain thru; part B: a wave
    ASSERT_EQ(d->parts->split.A.formID, kEightChainThru);
    auto callable = [&](int callID) {
        const platform::ui::Label* l = label(callID);
        return l && l->BackStyle() == 1 && l->BackColor() == console::ColourCallable;
    };
    constexpr int kPassThru = 107;   // from the box, not from a wave
    constexpr int kScootBack = 182;  // from a wave, not from the box (swing thru steps to a wave first)
    ASSERT_TRUE(Click(d->ActLab(0)));
    EXPECT_FALSE(callable(kScootBack)) << "no scoot back from the box";
    EXPECT_TRUE(callable(kPassThru));
    ASSERT_TRUE(Click(d->parts->split.ZLab(5)));   // part B
    ASSERT_EQ(CallingMode, 2);
    ASSERT_TRUE(Click(d->ActLab(0)));
    EXPECT_TRUE(callable(kScootBack)) << "the wave scoots back";
    EXPECT_EQ(label(kScootBack)->Tag().toInt(), kScootBack * 1000 + kOceanWaves);
    d->parts->split.ZLab(5).onDblClick();   // both parts
    ASSERT_EQ(CallingMode, 3);
    ASSERT_TRUE(Click(d->ActLab(0)));
    EXPECT_FALSE(callable(kScootBack)) << "part A cannot";
    ASSERT_NE(label(kPassThru), nullptr);
    EXPECT_EQ(label(kPassThru)->BackColor(), console::ColourNotForActives) << "part B cannot";
}

// "<" over split lines: each step danced backwards, the floor and the split square as the line
// before left them, the list unchanged.
TEST_F(Split, StepBackOverSplitLinesRestoresTheSplitSquare) {
    splitSquare(1);
    const engine::SquareDancers start = d->FloorDancers();
    ASSERT_TRUE(call(kRecycle));   // part A
    const engine::SquareDancers afterA = d->FloorDancers();
    ASSERT_TRUE(Click(d->parts->split.ZLab(5)));
    ASSERT_TRUE(call(kRecycle));   // part B: whole again
    ASSERT_EQ(CallingMode, 0);
    const QStringList before = routine();
    ASSERT_EQ(before.size(), 4);

    ASSERT_TRUE(Click(d->CmdLab(23)));   // "<": part B's recycle backwards
    settle();
    EXPECT_TRUE(texts().filter("not available").isEmpty()) << qPrintable(texts().join('|'));
    EXPECT_EQ(d->MList.ListIndex(), 3);
    EXPECT_EQ(CallingMode, 2);
    EXPECT_EQ(d->parts->split.A.formID, kEightChainThru);
    EXPECT_EQ(d->parts->split.B.formID, kOceanWaves);
    EXPECT_EQ(d->FloorDancers(), afterA);

    ASSERT_TRUE(Click(d->CmdLab(23)));   // part A's recycle backwards
    settle();
    EXPECT_EQ(d->MList.ListIndex(), 2);
    EXPECT_EQ(CallingMode, 1);
    EXPECT_EQ(d->parts->split.A.formID, kOceanWaves);
    EXPECT_EQ(d->FloorDancers(), start);
    // The routine closed by the first step back: the same steps, the end state on the last one.
    const QStringList after = routine();
    ASSERT_EQ(after.size(), before.size() + 2);
    for (int i = 0; i < before.size(); ++i) EXPECT_EQ(after[i].left(60), before[i].left(60)) << i;
    for (int i = 0; i + 1 < before.size(); ++i) EXPECT_EQ(after[i], before[i]) << i;
}

// APP with a stored routine of split steps: the steps are danced again from where the routine
// ends and recorded as split lines, to the stored routine's end.
TEST_F(Split, AStoredSplitRoutineIsAppendedAndItsSplitStepsDancedAgain) {
    PrintFrame& e = forms().printFrame();
    e.LoadForm();
    // Stored: a swing thru of the whole square, then part A and part B recycle (whole again).
    ASSERT_TRUE(call(kSwingThru));
    splitSquare(1);
    ASSERT_TRUE(call(kRecycle));
    ASSERT_TRUE(Click(d->parts->split.ZLab(5)));
    ASSERT_TRUE(call(kRecycle));
    ASSERT_EQ(CallingMode, 0);
    const int endForm = d->FormList.Tag().toInt();
    ASSERT_TRUE(Click(d->CmdLab(1)));
    ASSERT_TRUE(e.SFrame.Visible());
    e.NTxt.setText(QStringLiteral("Split append"));
    ASSERT_TRUE(Click(e.CmdBut(1)));
    ASSERT_FALSE(d->SShape.Visible());

    // A new routine from the waves, two swing thrus; the stored routine appended at its end.
    ASSERT_TRUE(Click(d->CmdLab(kReset)));
    settle(300);
    choose(kOceanWaves);
    ASSERT_TRUE(call(kSwingThru));
    ASSERT_TRUE(call(kSwingThru));
    d->parts->routine.ModFinish();
    ASSERT_TRUE(ClickRow(d->MList, d->MList.ListCount() - 2));
    settle(500);
    int row = -1;
    for (int i = 0; i < e.ModList.ListCount(); ++i)
        if (e.ModList.List(i).contains("Split append")) row = i;
    ASSERT_GE(row, 0);
    ASSERT_TRUE(ClickRow(e.ModList, row));
    settle(300);
    ASSERT_NE(e.CmdLab(2).BackColor(), routines::JoinGrey) << "APP joins here";
    messages.answers = QList<int>(40, 6);
    messages.shown.clear();
    ASSERT_TRUE(Click(e.CmdLab(2)));   // APP
    for (int i = 0; i < 60 && (AppendStep > 0 || d->AppTimer.running()); ++i) settle(1000);
    settle(1000);
    EXPECT_EQ(AppendStep, 0);
    EXPECT_TRUE(texts().filter("Choreo mismatch").isEmpty()) << qPrintable(texts().join('|'));
    const QStringList lines = routine();
    QStringList splitLines;
    for (const QString& l : lines)
        if (routines::RoutineLineRecord(l).mid(3, 1) == "Z") splitLines << l;
    EXPECT_EQ(splitLines.size(), 2) << qPrintable(lines.join('\n'));
    // Danced to the stored routine's end: the eight chain thru of the parts' recycles.
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(routines::RoutineLineRecord(lines[lines.size() - 3]).left(7),
              QStringLiteral("000.%1").arg(endForm, 3, 10, QLatin1Char('0')))
        << qPrintable(lines.join('\n'));
    EXPECT_TRUE(lines[lines.size() - 2].startsWith("TO EIGHT CHAIN THRU")) << qPrintable(lines.join('\n'));
}

// Clear on a routine whose first step was danced by a part of the split square puts the floor back
// at the routine's start, on the split square it started from, as a click on its first step does;
// "Exit Asym" then shows the whole square anew: the lists and the floor's own formation record name
// the formation the dancers stand in. No to Clear's question keeps the routine and the floor; No
// to Exit Asym's keeps the split square. Before, Clear left the split square with the dancers where
// part A's call had put them and the floor's record on part A's formation, while the lists named
// the square the routine started from (seeded walk, square, seed 419).
TEST_F(Split, ClearOnASplitRoutinePutsTheSplitSquareBackAtItsStart) {
    constexpr int kClear = 5, kExitAsym = 19, Yes = 6, No = 7;
    for (const int clearAnswer : {No, Yes}) {
        for (const int exitAnswer : {No, Yes}) {
            SCOPED_TRACE(testing::Message() << "Clear answered " << clearAnswer << ", Exit Asym " << exitAnswer);
            openFloor(1);
            choose(kOceanWaves);
            splitSquare(1);
            const Now start = now();
            ASSERT_TRUE(call(kRecycle));   // part A only
            ASSERT_EQ(CallingMode, 1);
            ASSERT_EQ(d->formation.FormID, kEightChainThru) << "the floor's record follows the part called";
            const Now recycled = now();
            answerWith(clearAnswer);
            ASSERT_TRUE(Click(d->CmdLab(kClear)));
            settle();
            if (clearAnswer == No) {
                EXPECT_EQ(now(), recycled);
                continue;
            }
            EXPECT_EQ(CallingMode, 1) << "the split square the routine started from";
            EXPECT_EQ(d->FloorDancers(), start.dancers);
            EXPECT_EQ(d->parts->split.A, start.a);
            EXPECT_EQ(d->parts->split.B, start.b);
            EXPECT_EQ(d->FormList.ListIndex(), -1) << "a split square: the lists name no whole formation";
            EXPECT_EQ(d->FormList.Tag().toInt(), 0);
            EXPECT_EQ(d->MList.ListCount(), 2) << "the routine cleared";
            answerWith(exitAnswer);
            ASSERT_TRUE(Click(d->CmdLab(kExitAsym)));
            settle();
            if (exitAnswer == No) {
                EXPECT_EQ(CallingMode, 1) << "still split";
                EXPECT_EQ(d->FloorDancers(), start.dancers);
                continue;
            }
            EXPECT_EQ(CallingMode, 0);
            EXPECT_EQ(AsymWindowOpen, 0);
            EXPECT_EQ(d->FormList.Tag().toInt(), kOceanWaves);
            EXPECT_EQ(d->formation.FormID, kOceanWaves) << "the floor's record names the formation the lists name";
            EXPECT_TRUE(dancersOn(kOceanWaves));
        }
    }
}
