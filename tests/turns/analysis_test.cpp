// The partner and centre analyses: which way each dancer turns for U-TURN BACK, FACE PARTNER,
// FACE IN and FACE OUT.
#include "engine/TurnAnalysis.h"
#include "tests/turns/TurnFixtures.h"

#include <gtest/gtest.h>

using namespace engine;
using turnfix::Spot;

TEST(TurnAnalysis, WallRounding) {
    const std::pair<int, int> cases[] = {{0, 0},   {1, 0},   {2, 0},   {3, 3},   {30, 0},  {31, 0},
                                         {5, 5},   {6, 8},   {10, 8},  {11, 11}, {14, 16}, {18, 16},
                                         {22, 24}, {26, 24}, {27, 27}, {4, 4}};
    for (auto [in, out] : cases) EXPECT_EQ(WallRound(in), out) << in;
}

TEST(TurnAnalysis, PartnerDigitsByPlacesAndFacings) {
    struct Case {
        const char* what;
        std::array<Spot, 4> dancers;
        int pair1, pair2;
        int formID, arrangement;
        const char* uTurn;
        const char* facePartner;
    };
    const Case cases[] = {
        {"side by side, same facing, b on a's right: turn toward each other",
         {{{1900, 3700, 0}, {2500, 3700, 0}, {3700, 2500, 8}, {3700, 1900, 8}}}, 12, 0, 25, 1,
         "43334333", "21332133"},
        {"facing within two steps of the wall counts as the wall",
         {{{1900, 3700, 1}, {2500, 3700, 31}, {3700, 2500, 8}, {3700, 1900, 8}}}, 12, 0, 25, 1,
         "43334333", "21332133"},
        {"side by side facing opposite ways, b on a's right",
         {{{1900, 3700, 0}, {2500, 3700, 16}, {3700, 2500, 8}, {3700, 1900, 8}}}, 12, 0, 25, 1,
         "44334433", "22332233"},
        {"one behind the other 700 apart: no quarter turn, both half left",
         {{{1900, 3700, 0}, {1900, 3000, 0}, {3700, 2500, 8}, {3700, 1900, 8}}}, 12, 0, 25, 1,
         "33333333", "33333333"},
        {"no couple pairs", {{{1900, 3700, 0}, {2500, 3700, 0}, {3700, 2500, 8}, {3700, 1900, 8}}}, 0, 0,
         25, 1, "33333333", "33333333"},
        {"both pairs; sides a facing left with b on its right (above)",
         {{{1900, 3700, 0}, {2500, 3700, 0}, {3700, 2500, 8}, {3700, 1900, 8}}}, 12, 34, 25, 1,
         "43434343", "21212121"},
        {"formation 47 in ARKY 1: mirrored", {{{1900, 3700, 0}, {2500, 3700, 0}, {3700, 2500, 8}, {3700, 1900, 8}}},
         12, 0, 47, 5, "34333433", "12331233"},
        {"formation 47 in arrangement 1: not mirrored",
         {{{1900, 3700, 0}, {2500, 3700, 0}, {3700, 2500, 8}, {3700, 1900, 8}}}, 12, 0, 47, 1,
         "43334333", "21332133"},
    };
    for (const Case& c : cases) {
        const SquareDancers d = turnfix::Square(c.dancers);
        EXPECT_EQ(AnalyzeU(0, c.formID, d, c.pair1, c.pair2, c.arrangement), c.uTurn) << c.what;
        EXPECT_EQ(AnalyzeU(-1, c.formID, d, c.pair1, c.pair2, c.arrangement), c.facePartner) << c.what;
    }
}

TEST(TurnAnalysis, RectanglePairsUseTheirOpposites) {
    std::vector<FloorDancer> d(12);
    d[0] = {2900, 5700, 0, {}};
    d[1] = {3500, 5700, 0, {}};
    EXPECT_EQ(HexAnalyzeU(0, d, 10102, 0, 0), "433333433333");
    EXPECT_EQ(RectanglePairs(10102, 0, 11213).size(), 1u) << "slot 13 is off the floor";
}

TEST(TurnAnalysis, CentreDigitOfOneDancer) {
    struct Case {
        const char* what;
        int x, y, f;
        char in, out;
    };
    const Case cases[] = {
        {"facing up, cell centre X 2300", 2000, 3700, 0, '0', '0'},
        {"facing up, cell centre X 2800", 2500, 3700, 0, '0', '0'},
        {"facing up, cell centre X 2200", 1900, 3700, 0, '2', '1'},
        {"facing up, cell centre X 2900", 2600, 3700, 0, '1', '2'},
        {"facing left above the band", 3700, 1000, 8, '1', '2'},
        {"facing down left of the band", 700, 700, 16, '1', '2'},
        {"facing right below the band", 700, 3700, 24, '1', '2'},
        {"facing 4 in the lower right quarter faces in already", 3100, 3100, 4, '0', '1'},
        {"diagonal on the vertical centre line below the centre", 2200, 3400, 6, '2', '1'},
    };
    for (const Case& c : cases) {
        const FloorDancer d{int16_t(c.x), int16_t(c.y), int16_t(c.f), {}};
        EXPECT_EQ(CentreDigit(SquareTurnFloor, d, false), QChar(c.in)) << c.what;
        EXPECT_EQ(CentreDigit(SquareTurnFloor, d, true), QChar(c.out)) << c.what;
    }
}

TEST(TurnAnalysis, CentreDigitsRepeatForTheOpposites) {
    const SquareDancers d =
        turnfix::Square({{{1900, 3700, 0}, {2600, 3700, 0}, {2000, 3700, 0}, {3700, 1000, 8}}});
    EXPECT_EQ(AnalyzeCT(0, d), "21012101");
    EXPECT_EQ(AnalyzeCT(-1, d), "12021202");
}
