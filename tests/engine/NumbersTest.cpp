// Rounding, snapping, opposites, dancer codes and fixed-width field reading.
#include "tests/engine/EngineTestSupport.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(EngineNumbers, RoundHalfToEven) {
    const struct { double in; double out; } cases[] = {
        {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2}, {2.4999, 2}, {-0.6, -1}, {16.5, 16},
    };
    for (const auto& c : cases) EXPECT_EQ(RoundEven(c.in), c.out) << c.in;
}

TEST(EngineNumbers, SnapGoesToTheEvenHundredOnHalves) {
    const struct { int in; int out; } cases[] = {
        {250, 200}, {350, 400}, {150, 200}, {1249, 1200}, {1250, 1200}, {1350, 1400}, {1650, 1600}, {-150, -200},
    };
    for (const auto& c : cases) EXPECT_EQ(Snap(c.in), c.out) << c.in;
}

TEST(EngineNumbers, ValuesOutsideSixteenBitsAreHeldAtTheEnds) {
    EXPECT_EQ(ToInt16(1e9), 32767);
    EXPECT_EQ(ToInt16(-1e9), -32768);
    EXPECT_EQ(ToInt16(std::nan("")), 0);
}

TEST(EngineNumbers, OppositeAndDancerCodes) {
    const Place p = TurnPlace({900, 300, 30}, 2, 4400);
    EXPECT_EQ(p, (Place{3500, 4100, 14}));
    EXPECT_EQ(MakeDancerCode(73, 8), u"7308");
    EXPECT_EQ(MakeDancerCode(11, 8), u"1108");
    EXPECT_EQ(DancerIDOf(u"2416"), 24);
    EXPECT_EQ(FacingOf(u"2416"), 16);
    EXPECT_EQ(TurnPlace({2200, 0, 0}, 1, 4400), (Place{0, 2200, 8}));   // a quarter counter-clockwise
}

TEST(EngineNumbers, FieldReading) {
    const struct { const char* text; int from; int to; double value; } cases[] = {
        {"T+8008", 2, 3, 8}, {"T-2001", 2, 3, -2}, {"TB8008", 2, 3, 0}, {"L0150-0.785004", 6, 11, -0.785},
        {"L01500     004", 6, 11, 0}, {"L0150 1.5  004", 6, 11, 1.5}, {"P00", 2, 4, 0}, {"P0", 2, 4, 0},
        {"P008", 2, 4, 8}, {"", 1, 3, 0}, {"R0+08", 3, 5, 8},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(FieldNumber(QString::fromLatin1(c.text), c.from, c.to), c.value) << c.text;
}

TEST(EngineNumbers, MoverMaskOfAnAsymmetricPart) {
    EXPECT_EQ(YMask(1), u"10000000");
    EXPECT_EQ(YMask(129), u"10000001");
    EXPECT_EQ(YMask(255), u"11111111");
    EXPECT_EQ(YMask(0), u"0");
    EXPECT_EQ(YMask(256), u"0");
}

TEST(EngineNumbers, MacroFrameCounts) {
    EXPECT_EQ(MacroTextFrames(u"P008T+8004S+001"), 8 + 4 + 1);
    EXPECT_EQ(MacroTextFrames(u"I01000     08999"), 4);              // a zip is always 4 frames
    EXPECT_EQ(MacroTextFrames(u"R0-0800000300000"), 5);              // Ra 300, tt -8
    EXPECT_EQ(MacroTextFrames(u"R0+0800000300000"), 4);              // Ra 300, tt +8
    EXPECT_EQ(MacroTextFrames(u"R0+0820000300000"), 20 + 4);         // leg of 2000 before
    EXPECT_EQ(MacroTextFrames(u"C+8*03000     012"), 12);
    EXPECT_FALSE(MacroTextIntact(u"P008L0150"));
    EXPECT_TRUE(MacroTextIntact(u"P008xP004"));
}

// The square's formation editor pads coordinates with blanks ("700 "); such rows must lay out
// on the floor like the zero-padded form, while damaged fields are still refused.
TEST(EngineNumbers, DancerFieldsWithBlankPaddedCoordinates) {
    const struct { const char* field; bool readable; } cases[] = {
        {"0700190024", true}, {"700 190024", true}, {"0   0   00", true}, {"2500700 16", true},
        {"70 0190024", false}, {"    190024", false}, {"700 1900x4", false}, {"700 19002", false},
    };
    for (const auto& c : cases) EXPECT_EQ(DancerFieldReadable(QString::fromLatin1(c.field)), c.readable) << c.field;

    FloorRecord rec = enginetest::StaticSquare();
    rec.Dancer[7] = QStringLiteral("700 190024");
    rec.Dancer[8] = QStringLiteral("700 250024");
    FloorEngine floor(SquareFloor);
    ASSERT_TRUE(floor.LayFormation(rec, 1, CheckDancerIDs(SquareFloor)));
    EXPECT_EQ(floor.DancerX[7], 1900);   // (700, 1900) turned a quarter: (top, 4400 - left)
    EXPECT_EQ(floor.DancerY[7], 3700);
    rec.Dancer[8] = QStringLiteral("70 0250024");
    EXPECT_FALSE(floor.LayFormation(rec, 0, CheckDancerIDs(SquareFloor)));
}
