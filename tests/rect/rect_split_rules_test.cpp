// The split rules on values: reading a ZCode (a damaged one refused with its place), the gap
// shift in each flip, the shift a part records, and a kept part state read back.
#include "modes/rectsplit/RectSplitRules.h"

#include <gtest/gtest.h>

using namespace rectsplit;

TEST(RectSplitRules, ZCodesAreReadAndDamagedOnesRefusedWithThePlace) {
    const ZCodeReading good = ReadZCode(QStringLiteral("025 006 032 34 5678"));
    ASSERT_TRUE(good.code);
    EXPECT_EQ(good.code->outerFormID, 25);
    EXPECT_EQ(good.code->centreFormID, 32);
    EXPECT_EQ(good.code->axis, 0);
    EXPECT_EQ(good.code->width, 600);
    EXPECT_EQ(good.code->centreCells, (std::array<int, 2>{3, 4}));
    EXPECT_EQ(good.code->outerCells, (std::array<int, 4>{5, 6, 7, 8}));
    EXPECT_EQ(ReadZCode(QStringLiteral("000 106 025 AB    ")).why, QStringLiteral("is not 19 characters long"));
    const ZCodeReading only = ReadZCode(QStringLiteral("000 106 025 AB 0000"));
    ASSERT_TRUE(only.code) << "the outer eight not there: their cells are not read";
    EXPECT_EQ(only.code->centreCells, (std::array<int, 2>{10, 11}));
    const ZCodeReading none = ReadZCode(QString());
    EXPECT_FALSE(none.code);
    EXPECT_TRUE(none.why.isEmpty()) << "an empty code is no split, not a damage";
    const ZCodeReading noGap = ReadZCode(QStringLiteral("025 906 025 34 5678"));
    ASSERT_TRUE(noGap.code);
    EXPECT_EQ(GapShift(*noGap.code, 0), (std::array<int, 2>{0, 0})) << "an axis digit other than 0 or 1: no gap";
    struct Case {
        const char* code;
        int position;
    } cases[] = {
        {"025 006 025 34 567", 19},    // short
        {"0X5 006 025 34 5678", 1},    // outer formation
        {"025 006 0Y5 34 5678", 9},    // centre formation
        {"000 006 000 34 5678", 1},    // neither part
        {"025 0Z6 025 34 5678", 5},    // gap code
        {"025 006 025 3X 5678", 14},   // a centre cell that names no dancer (once "cell 10")
        {"025 006 025 30 5678", 14},   // "0" names no dancer (once cell 0)
        {"025 006 025 34 56D8", 18},   // an outer cell
    };
    for (const Case& c : cases) {
        const ZCodeReading r = ReadZCode(QString::fromLatin1(c.code));
        EXPECT_FALSE(r.code) << c.code;
        EXPECT_FALSE(r.why.isEmpty()) << c.code;
        EXPECT_EQ(r.position, c.position) << c.code << " " << qPrintable(r.why);
    }
}

TEST(RectSplitRules, TheGapShiftFollowsTheFlipAndIsRecordedAsClosing) {
    ZCode z;
    z.outerFormID = 25;
    z.axis = 0;
    z.width = 500;
    const std::array<std::array<int, 2>, 4> axis0{{{500, 0}, {0, -500}, {-500, 0}, {0, 500}}};
    for (int f = 0; f < 4; ++f) EXPECT_EQ(GapShift(z, f), axis0[f]) << f;
    z.axis = 1;
    EXPECT_EQ(GapShift(z, 0), (std::array<int, 2>{0, -500}));
    EXPECT_EQ(ShiftCode(0, -500, 225, true), QStringLiteral("0T+05225"));
    EXPECT_EQ(ShiftCode(-600, 0, 0, true), QStringLiteral("0L+06000")) << "closing whichever side the cells are on";
    EXPECT_EQ(ShiftCode(0, 0, 225, true), QStringLiteral("00000000"));
    EXPECT_EQ(ShiftOfCode(QStringLiteral("0L+06225")), (std::array<int, 2>{600, 0}));
    EXPECT_EQ(ShiftOfCode(QStringLiteral("0T-05000")), (std::array<int, 2>{0, -500}));
    EXPECT_EQ(ShiftOfCode(QStringLiteral("00000000")), (std::array<int, 2>{0, 0}));
    EXPECT_EQ(ShiftOfCode(QStringLiteral("4       ")), (std::array<int, 2>{0, 0}));
}

TEST(RectSplitRules, APartStateIsReadBackAndADamagedOneRefused) {
    const std::optional<PartState> p = ReadPartState(QStringLiteral("02520003344000099AA0012"));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->formID, 25);
    EXPECT_EQ(p->arrangement, 2);
    EXPECT_EQ(p->map, (std::array<int, 9>{0, 0, 3, 4, 0, 0, 9, 10, 0}));
    const std::optional<PartState> empty = ReadPartState(QString(21, u' '));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->formID, 0);
    EXPECT_FALSE(ReadPartState(QStringLiteral("02520003D44000099AA00"))) << "a slot naming no dancer";
    EXPECT_FALSE(ReadPartState(QStringLiteral("02524003344000099AA00"))) << "a rotation above 3";
    EXPECT_FALSE(ReadPartState(QStringLiteral("0252000334400"))) << "cut short";
}

TEST(RectSplitRules, TheWholeRectangleCountsUnlessTwentyOneIsReachedFromTwentySixOrSeven) {
    struct Case {
        int flip, formID;
        const char* order;
        int hexFormID;
        bool recognised;
    } cases[] = {
        {0, 225, "010203040506", 225, true},
        {-1, 225, "010203040506", 225, false},   // no orientation
        {0, 0, "010203040506", 225, false},      // no formation
        {0, 225, "", 225, false},                // no dancer order
        {0, 21, "010203040506", 26, false},
        {1, 21, "000000000000", 27, false},
        {0, 21, "010203040506", 25, true},
        {0, 21, "010203040506", 0, true},        // once the split is unresolved
        {0, 22, "010203040506", 26, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WholeRectangleRecognised(c.flip, c.formID, QString::fromLatin1(c.order), c.hexFormID), c.recognised)
            << c.formID << " from " << c.hexFormID;
}

// The centre-line spread on the twelve's places: it needs the centre band and one formation type
// of both parts, and it never puts a dancer off the floor.
TEST(RectSplitRules, TheCentreLineSpreadKeepsEveryDancerOnTheFloor) {
    using Places = std::array<std::array<int, 2>, 13>;
    auto symmetric = [](std::array<std::array<int, 2>, 6> half) {
        Places p{};
        for (int c = 1; c <= 6; ++c) {
            p[c] = half[c - 1];
            p[c + 6] = {6400 - half[c - 1][0], 6400 - half[c - 1][1]};
        }
        return p;
    };
    // Two columns of six on the centre line (least y 2900) and the same lying along it (least x 2900).
    const Places columns = symmetric({{{1700, 2900}, {2300, 2900}, {2900, 2900}, {3500, 2900}, {4100, 2900}, {4700, 2900}}});
    const Places turned = symmetric({{{2900, 1700}, {2900, 2300}, {2900, 2900}, {2900, 3500}, {2900, 4100}, {2900, 4700}}});
    // Facing lines stand off the centre line (least y 2500).
    const Places lines = symmetric({{{1700, 2500}, {2300, 2500}, {2900, 2500}, {3500, 2500}, {4100, 2500}, {4700, 2500}}});
    // Three rows of four inside the centre band: nobody beyond 2300 / 4100.
    const Places block = symmetric({{{2300, 2900}, {2900, 2900}, {3500, 2900}, {4100, 2900}, {2300, 3200}, {2900, 3200}}});
    const QString wave = QStringLiteral("RH OCEAN WAVE"), mini = QStringLiteral("RH MINI WAVE");
    EXPECT_FALSE(CentreLineSpread(lines, wave, mini)) << "not in the centre band";
    EXPECT_FALSE(CentreLineSpread(columns, wave, QStringLiteral("LH MINI WAVE"))) << "other types";
    EXPECT_FALSE(CentreLineSpread(columns, QString(), QString())) << "no type is no type in common";
    // The rule read as written moves the outermost dancers by the least x + 100 (or y): onto -100.
    EXPECT_FALSE(CentreLineSpread(columns, wave, mini)) << "(1800, 0) would put cells 1 and 12 at -100 and 6500";
    EXPECT_FALSE(CentreLineSpread(turned, wave, mini)) << "(0, 1800) likewise";
    const std::optional<Spread> s = CentreLineSpread(block, wave, mini);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->sx, 2400);
    EXPECT_EQ(s->sy, 0);
    EXPECT_EQ(s->places, block) << "nobody stands beyond the band";
}
