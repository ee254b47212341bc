// The movement macros, one at a time, from the cases their rules single out.
#include "tests/engine/EngineTestSupport.h"

#include <gtest/gtest.h>

using namespace engine;
using enginetest::PlaceAt;

namespace {

// One moving dancer (cell 1, with its opposite 5 or 7 when asked) at a place in frame 0.
class MacroFixture : public ::testing::Test {
protected:
    void SetUpFloor(const FloorGeometry& g) {
        geo = &g;
        runner = std::make_unique<MacroRunner>(g, couple);
        FrameBuffer = FrameBufferType();
        ActiveFlags.fill(0);
        FrameIndex = 0;
        CoupleHalfDistance = 300;
        couple.clear();
    }
    void Put(int cell, int x, int y, int f, bool moving = true) {
        FrameBuffer.at(0, cell) = FrameCell{static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(f)};
        if (moving) ActiveFlags[cell] = -1;
    }
    void SetUp() override { SetUpFloor(SquareFloor); }

    const FloorGeometry* geo = nullptr;
    QString couple;
    std::unique_ptr<MacroRunner> runner;
};

}  // namespace

TEST_F(MacroFixture, PauseCopiesTheMovingCellsOnly) {
    Put(1, 1000, 2000, 4);
    Put(2, 1600, 2000, 4, false);
    runner->RunMacroText(u"P004");
    EXPECT_EQ(FrameIndex, 4);
    for (int f = 1; f <= 4; ++f) {
        EXPECT_EQ(PlaceAt(f, 1), (Place{1000, 2000, 4}));
        EXPECT_EQ(FrameBuffer.at(f, 2).facing, -1);
    }
}

TEST_F(MacroFixture, TurnPerFrameIsTheRoundedShare) {
    const struct { const char* macro; int start; std::vector<int> facings; } cases[] = {
        {"T+2001", 31, {1}},
        {"T+8008", 0, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"T+8004", 0, {2, 4, 6, 8}},
        {"T+8003", 0, {3, 6, 9}},
        {"T+2004", 5, {5, 5, 5, 5}},
        {"T-8004", 2, {0, 30, 28, 26}},
        {"TB8008", 4, {4, 4, 4, 4, 4, 4, 4, 4}},   // a rectangle form on the square: no turn
    };
    for (const auto& c : cases) {
        SetUp();
        Put(1, 1000, 1000, c.start);
        runner->RunMacroText(QString::fromLatin1(c.macro));
        ASSERT_EQ(FrameIndex, static_cast<int>(c.facings.size())) << c.macro;
        for (size_t i = 0; i < c.facings.size(); ++i)
            EXPECT_EQ(FrameBuffer.at(int(i) + 1, 1).facing, c.facings[i]) << c.macro << " frame " << i + 1;
    }
}

TEST_F(MacroFixture, SpacingKeepsItsRangeAndStillWritesItsFrame) {
    couple = "12";
    Put(0, 1200, 1000, 0);
    CoupleHalfDistance = 900;
    runner->RunMacroText(u"S+001");
    EXPECT_EQ(FrameIndex, 1);
    EXPECT_EQ(CoupleHalfDistance, 900);
    EXPECT_EQ(PlaceAt(1, 0), (Place{1200, 1000, 0}));
    EXPECT_EQ(PlaceAt(1, 1), (Place{300, 1000, 0}));
    CoupleHalfDistance = 800;
    runner->RunMacroText(u"S+001");
    EXPECT_EQ(CoupleHalfDistance, 900);
}

TEST_F(MacroFixture, LineLegFloorsEachOffsetFromTheStart) {
    Put(1, 1000, 1000, 0);
    Put(2, 2000, 1000, 16);
    runner->LineLeg(100, 3, 0.0f);
    EXPECT_EQ(FrameBuffer.at(1, 1).y, 1000 - 34);
    EXPECT_EQ(FrameBuffer.at(2, 1).y, 1000 - 67);
    EXPECT_EQ(FrameBuffer.at(3, 1).y, 1000 - 100);
    EXPECT_EQ(FrameBuffer.at(1, 2).y, 1000 + 33);
    EXPECT_EQ(FrameBuffer.at(2, 2).y, 1000 + 66);
    EXPECT_EQ(FrameBuffer.at(3, 2).y, 1000 + 99);
    EXPECT_EQ(FrameBuffer.at(3, 2).x, 2000);
}

TEST_F(MacroFixture, LineDirectionsAndTheEndSnap) {
    const struct { int facing; const char* macro; Place end; } cases[] = {
        {0, "L01500     001", {1000, 1600, 0}},      // 1650 snaps to 1600 (16.5 -> 16)
        {8, "L03000     003", {700, 1800, 8}},       // facing left walks left
        {16, "L03000     003", {1000, 2100, 16}},
        {24, "L03001.5708003", {1000, 2100, 24}},    // facing right, a quarter to the right: down
        {3, "L03000     003", {1000, 1800, 3}},      // an odd facing keeps its place
    };
    for (const auto& c : cases) {
        SetUp();
        Put(1, 1000, 1800, c.facing);
        runner->RunMacroText(QString::fromLatin1(c.macro));
        EXPECT_EQ(PlaceAt(FrameIndex, 1), c.end) << c.macro << " facing " << c.facing;
    }
    SetUp();
    Put(1, 1000, 1800, 4);
    runner->RunMacroText(u"L02000     002");
    EXPECT_LT(FrameBuffer.at(2, 1).x, 1000);   // facing 4 walks up and to the left
    EXPECT_LT(FrameBuffer.at(2, 1).y, 1800);
}

TEST_F(MacroFixture, ZipTakesFourFramesAndTurnsAtTheEnd) {
    Put(1, 1000, 1800, 16);
    runner->RunMacroText(u"I04000     24999");
    EXPECT_EQ(FrameIndex, 4);
    EXPECT_EQ(PlaceAt(4, 1), (Place{1000, 2200, 8}));
    EXPECT_EQ(FrameBuffer.at(3, 1).facing, 16);
    SetUp();
    Put(1, 1000, 1800, 16);
    runner->RunMacroText(u"I04000     00004");
    EXPECT_EQ(FrameBuffer.at(4, 1).facing, 16);
}

TEST_F(MacroFixture, GetCouplesOrdersTheLeftDancerFirst) {
    Put(1, 900, 2000, 0, false);
    Put(2, 1500, 2000, 0, false);
    couple = "21";
    const auto c = runner->GetCouples();
    EXPECT_EQ(couple, u"12");
    EXPECT_EQ(c.x, 1200);
    EXPECT_EQ(c.y, 2000);
    EXPECT_EQ(CoupleHalfDistance, 300);
    EXPECT_EQ(ActiveFlags[0], -1);
    EXPECT_EQ(ActiveFlags[1], 0);
    // Dancers at (1000, 1000) and (1500, 1400): half distance 320, centre (1250, 1200).
    Put(1, 1000, 1000, 0, false);
    Put(2, 1500, 1400, 0, false);
    couple = "12";
    const auto d = runner->GetCouples();
    EXPECT_EQ(CoupleHalfDistance, 320);
    EXPECT_EQ(d.x, 1250);
    EXPECT_EQ(d.y, 1200);
}

TEST_F(MacroFixture, CPlacePutsTheCoupleAndItsOpposites) {
    couple = "12";
    CoupleHalfDistance = 300;
    runner->CPlace(2000, 2000, 8);
    EXPECT_EQ(PlaceAt(0, 1), (Place{2000, 2300, 8}));
    EXPECT_EQ(PlaceAt(0, 2), (Place{2000, 1700, 8}));
    EXPECT_EQ(PlaceAt(0, 5), (Place{2400, 2100, 24}));
    EXPECT_EQ(PlaceAt(0, 6), (Place{2400, 2700, 24}));
    runner->CPlace(1300, 1000, 4);
    EXPECT_EQ(PlaceAt(0, 1), (Place{1088, 1212, 4}));
    EXPECT_EQ(PlaceAt(0, 2), (Place{1512, 788, 4}));
}

TEST_F(MacroFixture, HingeEndsAQuarterOnTheSideOfItsPivot) {
    const struct { const char* macro; int end; } cases[] = {
        {"H103000     008", 8},    // pivot on the left (angle 0): counter-clockwise
        {"H103003.1416008", -8},  // pivot on the right: clockwise
        {"H103001.5708008", -8},  // 1.5708 lies just past a quarter: the pivot is ahead on the right
    };
    for (const auto& c : cases) {
        SetUp();
        Put(1, 1000, 1800, 8);
        runner->RunMacroText(QString::fromLatin1(c.macro));
        EXPECT_EQ(FrameIndex, 8);
        EXPECT_EQ(FrameBuffer.at(8, 1).facing, WrapFacing(8 + c.end)) << c.macro;
        EXPECT_EQ(MacroSteps, 8);
    }
    // Facing 8 with angle 0: the pivot is straight below; a quarter swings the dancer to face down.
    SetUp();
    Put(1, 1000, 1800, 8);
    runner->RunMacroText(u"H103000     008");
    const Place first = PlaceAt(1, 1);
    EXPECT_LE(std::abs(first.x - 1000), 60);
    EXPECT_LE(std::abs(first.y - 1800), 60);
    EXPECT_EQ(PlaceAt(8, 1), (Place{700, 2100, 16}));   // west of the pivot, facing down
}

TEST_F(MacroFixture, CircleAboutTheFloorCentre) {
    // "C-8025": a quarter counter-clockwise about the centre, a quarter turn to the left.
    Put(1, 1900, 3400, 0);
    runner->RunMacroText(u"C-8025");
    EXPECT_EQ(FrameIndex, 25);
    EXPECT_EQ(PlaceAt(25, 1), (Place{3400, 2500, 8}));
    SetUp();
    Put(1, 1900, 3400, 0);
    runner->RunMacroText(u"C+8008");
    EXPECT_EQ(PlaceAt(8, 1), (Place{1000, 1900, 24}));   // clockwise, facing - 8
    SetUp();
    Put(1, 2200, 2200, 0);   // on the centre: stays, still turns
    runner->RunMacroText(u"C+8008");
    EXPECT_EQ(PlaceAt(8, 1), (Place{2200, 2200, 24}));
    EXPECT_EQ(PlaceAt(4, 1).x, 2200);
}

TEST_F(MacroFixture, CircleAboutAPointAhead) {
    // The centre 600 straight ahead: a half circle clockwise ends 1200 ahead, facing back.
    Put(1, 1000, 3000, 0);
    runner->RunMacroText(u"C16*06000     016");
    EXPECT_EQ(PlaceAt(16, 1), (Place{1000, 1800, 16}));
    SetUp();
    Put(1, 1000, 3000, 1);   // an odd facing gets its centre the same way
    runner->RunMacroText(u"C+8*06000     016");
    EXPECT_NE(PlaceAt(16, 1).y, 3000);
}

TEST_F(MacroFixture, ArcFacingsAndFrameCounts) {
    Put(1, 1000, 2000, 0);
    runner->RunMacroText(u"R0+0800000300000");
    EXPECT_EQ(FrameIndex, 4);
    EXPECT_EQ(PlaceAt(4, 1), (Place{700, 1700, 8}));
    SetUp();
    Put(1, 1000, 2000, 0);
    runner->RunMacroText(u"R0-0800000300000");
    EXPECT_EQ(FrameIndex, 5);
    EXPECT_EQ(PlaceAt(5, 1), (Place{1300, 1700, 24}));
    SetUp();
    Put(1, 1000, 2000, 0);
    runner->RunMacroText(u"R2+0800000300000");   // backward: ends facing start + 8 as well
    EXPECT_EQ(PlaceAt(FrameIndex, 1).facing, 8);
    EXPECT_EQ(PlaceAt(FrameIndex, 1), (Place{1300, 2300, 8}));   // backs round a pivot on its right
    SetUp();
    Put(1, 1000, 2000, 0);
    runner->RunMacroText(u"R1+0803000300000");   // leg after the arc, along the end facing
    EXPECT_EQ(FrameIndex, 4 + 3);
    EXPECT_EQ(PlaceAt(7, 1), (Place{400, 1700, 8}));
}

TEST_F(MacroFixture, ArcWithoutFramesWritesItsFacingIntoTheCurrentFrame) {
    Put(1, 1000, 2000, 0);
    runner->RunMacroText(u"P002R0+0800000000000");
    EXPECT_EQ(FrameIndex, 2);
    EXPECT_EQ(PlaceAt(2, 1), (Place{1000, 2000, 8}));
    EXPECT_EQ(PlaceAt(1, 1).facing, 0);
}

TEST_F(MacroFixture, ZeroStepsWriteNoFrameAndDivideByNothing) {
    const char* macros[] = {"T+8000", "L03000     000", "H103000     000", "C-8000", "C+8*03000     000", "P000"};
    for (const char* m : macros) {
        SetUp();
        Put(1, 1030, 2000, 0);
        runner->RunMacroText(QString::fromLatin1(m));
        EXPECT_EQ(FrameIndex, 0) << m;
        EXPECT_EQ(FrameBuffer.at(1, 1).facing, -1) << m;
    }
    // The circular macros still apply their end facing and snap to the current frame.
    SetUp();
    Put(1, 1030, 2000, 0);
    runner->RunMacroText(u"C-8000");
    EXPECT_EQ(PlaceAt(0, 1), (Place{1000, 2000, 8}));
}

TEST_F(MacroFixture, RectangleTurnForms) {
    SetUpFloor(RectangleFloor);
    std::array<QString, 13> codes;
    codes[1] = "1100";
    codes[2] = "2100";
    codes[3] = "1200";
    runner->StartCodes = &codes;
    Put(1, 1800, 4000, 0);
    Put(2, 2400, 4000, 0);
    Put(3, 3200, 4000, 0);
    runner->RunMacroText(u"TB8008");
    EXPECT_EQ(FrameBuffer.at(8, 1).facing, 24);   // boys clockwise
    EXPECT_EQ(FrameBuffer.at(8, 2).facing, 8);    // girls counter-clockwise
    EXPECT_EQ(runner->SexTurnMode, 1);
    FrameIndex = 0;
    runner->RunMacroText(u"TI8008");
    EXPECT_EQ(FrameBuffer.at(1, 1).facing, 31);   // left of the centre line, facing up: turns right
    EXPECT_EQ(FrameBuffer.at(8, 3).facing, 0);    // on the centre line: no turn
    EXPECT_EQ(runner->SexTurnMode, 3);
}

TEST_F(MacroFixture, RectangleInAndOutTurnsAlikeInEveryFlip) {
    // A dancer turning in faces the centre line whichever way the formation is laid.
    SetUpFloor(RectangleFloor);
    const Place start{1800, 4000, 0};
    for (int flip = 0; flip < 4; ++flip) {
        for (const char* macro : {"TI8008", "TO8008"}) {
            SetUpFloor(RectangleFloor);
            const Place p = TurnPlace(start, flip, 6400);
            std::array<QString, 13> codes;
            codes[1] = MakeDancerCode(11, p.facing);
            runner->StartCodes = &codes;
            Put(1, p.x, p.y, p.facing);
            runner->RunMacroText(QString::fromLatin1(macro));
            const Place flip0End{1800, 4000, static_cast<int16_t>(QByteArray(macro) == "TI8008" ? 24 : 8)};
            EXPECT_EQ(PlaceAt(8, 1), TurnPlace(flip0End, flip, 6400)) << macro << " flip " << flip;
        }
    }
}

TEST_F(MacroFixture, FramesStopAtTheEndOfTheBuffer) {
    Put(1, 1000, 1000, 0);
    runner->RunMacroText(u"P200P200");
    EXPECT_EQ(FrameIndex, FrameBufferType::LastFrame);
    EXPECT_TRUE(runner->overflowed());
}
