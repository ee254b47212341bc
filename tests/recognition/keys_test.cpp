// Recognition keys: items, the two keys, the facing snap and half-to-even rounding.
#include "engine/FormationRecord.h"
#include "engine/RecognitionKeys.h"
#include "tests/recognition/Fixtures.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(RecognitionKeys, RoundingGoesHalfToEven) {
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    EXPECT_EQ(RoundHalfEven(-2.5), -2);
    EXPECT_EQ(RoundHalfEven(2.51), 3);
    EXPECT_EQ(SnapToGrid(250), 200);
    EXPECT_EQ(SnapToGrid(350), 400);
    EXPECT_EQ(SnapToGrid(150), 200);
}

TEST(RecognitionKeys, ItemAndKey1OfOneDancer) {
    EXPECT_EQ(KeyItem(FormatDancerField(1000, 800, 16)), "100816");
    EXPECT_EQ(Key1FromSorted({"100816"}, 4), "034");
    // Coordinates off the grid round half to even: 1050 -> 10, 1150 -> 12.
    EXPECT_EQ(KeyItem(QString("1050") + "1150" + "08"), "101208");
    // The facing part is taken as stored; a short field never reads past its end.
    EXPECT_EQ(KeyItem(QString("900 0   ")), "0900  ");
    EXPECT_EQ(KeyItem(QString()), "0000  ");
}

TEST(RecognitionKeys, FacingSnapTable) {
    const int cases[][2] = {{2, 0},   {30, 0},  {6, 8},   {10, 8},  {14, 16}, {18, 16}, {22, 24},
                            {26, 24}, {0, 0},   {8, 8},   {16, 16}, {24, 24}, {4, 4},   {12, 12},
                            {20, 20}, {28, 28}, {1, 1},   {31, 31}, {15, 15}};
    for (const auto& c : cases) EXPECT_EQ(SnapFacingKey(c[0]), c[1]) << c[0];
}

TEST(RecognitionKeys, DancerFieldIsWrittenLeftJustifiedAndReadBack) {
    EXPECT_EQ(FormatDancerField(900, 0, 16), "900 0   16");
    const RecordDancer d = ParseDancerField("0900440008");  // the rectangle's zero-padded form
    EXPECT_EQ(d.left, 900);
    EXPECT_EQ(d.top, 4400);
    EXPECT_EQ(d.facing, 8);
}

TEST(RecognitionKeys, FacingThirtyChangesKey1ButNotKey2) {
    auto a = fixtures::FacingLines();
    QStringList fa(a.Dancers.begin(), a.Dancers.end());
    QStringList fb = fa;
    // Dancer 1 at (1300, 3100) is among the four leading items; it faces 30 instead of 0.
    fb[0] = FormatDancerField(1300, 3100, 30);
    const FormationKeys ka = RecordKeys(fa, 4), kb = RecordKeys(fb, 4);
    EXPECT_NE(ka.key1, kb.key1);
    EXPECT_EQ(ka.key2, kb.key2);
    EXPECT_EQ(ka.key1.size(), 12);
    EXPECT_EQ(ka.key2.size(), 8);
    EXPECT_TRUE(RecordKeys(fa, 4, 1).key1.isEmpty()) << "an asymmetric row has empty keys";
}

TEST(RecognitionKeys, FloorKeysEqualStoredKeysForEveryFormation) {
    for (const FormationRecord& r : fixtures::Shipped()) {
        const SquareDancers placed = PlaceFormation(r, 0);
        std::vector<KeyDancer> kd;
        for (const FloorDancer& d : placed) kd.push_back({d.x, d.y, d.facing});
        const FloorKeys fk = BuildFloorKeys(kd, 4);
        EXPECT_EQ(fk.key1, r.Key1) << r.FormID;
        EXPECT_EQ(fk.key2, r.Key2) << r.FormID;
        EXPECT_EQ(fk.order.size(), 8);
    }
}
