// Formation recognition over hand-made formations: exact, near, turned, the skip rules, the
// expected end formation, and the mapping and flip results.
#include "engine/FindForm.h"
#include "shell/Globals.h"
#include "tests/recognition/Fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;

namespace {

SquareDancers Standing(const FormationRecord& r, int flip = 0) { return PlaceFormation(r, flip); }

// Moves dancer `pos` (1..4) and keeps its opposite point-symmetric.
SquareDancers Moved(SquareDancers d, int pos, int dx, int dy, int facing = -1) {
    FloorDancer& a = d[pos - 1];
    a.x = static_cast<int16_t>(a.x + dx);
    a.y = static_cast<int16_t>(a.y + dy);
    if (facing >= 0) a.facing = static_cast<int16_t>(facing);
    d[pos + 3] = OppositeOf(a);
    return d;
}

// The dancers of a floor as a set (order of slots ignored).
std::vector<std::tuple<int, int, int>> AsSet(const SquareDancers& d) {
    std::vector<std::tuple<int, int, int>> s;
    for (const FloorDancer& x : d) s.emplace_back(x.x, x.y, x.facing);
    std::sort(s.begin(), s.end());
    return s;
}

}  // namespace

TEST(FindForm, EveryFormationIsRecognisedAsItselfInAllFourFlips) {
    const auto records = fixtures::Shipped();
    for (const FormationRecord& r : records) {
        for (int flip = 0; flip < 4; ++flip) {
            FindFormInput in;
            in.dancers = Standing(r, flip);
            in.groupRule = r.FGroup <= 48;
            const FindFormResult res = FindForm(records, in);
            EXPECT_EQ(res.FormID, r.FormID) << "formation " << r.FormID << " flip " << flip;
            ASSERT_GE(res.FlipIncrement, 0);
            EXPECT_LE(res.pass, 2) << "an exact pass";
            EXPECT_EQ(res.mapping, "0000");
            EXPECT_EQ(res.FacingMismatch, 0);
            // The flip result lays the record down exactly where the dancers stand.
            EXPECT_EQ(AsSet(PlaceFormation(r, res.FlipIncrement)), AsSet(in.dancers))
                << "formation " << r.FormID << " flip " << flip;
        }
    }
}

struct Case {
    const char* what;
    SquareDancers dancers;
    int16_t StartID = 0, IsRoll = 0, EndID = 0, AsCouples = 0, TurnCode = 0;
    bool groupRule = true;
    int formID;
    int flipIncrement;
    int pass;
    const char* mapping;
    int facingMismatch;
    int endIDAfter;
};

TEST(FindForm, TableOfCases) {
    const auto lib = fixtures::Library();
    const FormationRecord lines = fixtures::FacingLines(), waves = fixtures::RightHandWaves();
    const FormationRecord tidal = fixtures::TidalWave();
    // Facing lines with the floor's slots numbered differently from the record (1<->2, 3<->4).
    SquareDancers swapped = Standing(lines);
    std::swap(swapped[0], swapped[1]);
    std::swap(swapped[2], swapped[3]);
    std::swap(swapped[4], swapped[5]);
    std::swap(swapped[6], swapped[7]);

    const Case cases[] = {
        {"exact, as stored", Standing(lines), 0, 0, 0, 0, 0, true, 11, 0, 1, "0000", 0, 0},
        {"exact, turned a quarter", Standing(lines, 1), 0, 0, 0, 0, 0, true, 11, 1, 2, "0000", 0, 0},
        {"exact, slots numbered otherwise", swapped, 0, 0, 0, 0, 0, true, 11, 0, 1, "0000", 0, 0},
        {"a leading dancer facing 2: near, same orientation", Moved(Standing(lines), 1, 0, 0, 2),
         0, 0, 0, 0, 0, true, 11, 0, 3, "1234", -1, 0},
        {"near pass maps the floor's slots onto the record's", Moved(swapped, 2, 0, 0, 2),
         0, 0, 0, 0, 0, true, 11, 0, 3, "2143", -1, 0},
        {"near, turned", Moved(Standing(lines, 1), 1, 0, 0, 10), 0, 0, 0, 0, 0, true, 11, 1, 4, "1234", -1, 0},
        {"250 off: tolerance 300", Moved(Standing(lines), 1, 250, 0), 0, 0, 0, 0, 0, true, 11, 0, 3, "1234", 0, 0},
        {"450 off: tolerance 600", Moved(Standing(lines), 1, 450, 0), 0, 0, 0, 0, 0, true, 11, 0, 5, "1234", 0, 0},
        {"650 off: nothing", Moved(Standing(lines), 1, 650, 0), 0, 0, 0, 0, 0, true, 0, -1, 0, "", 0, 0},
        {"facing 4 steps off never agrees", Moved(Standing(lines), 1, 0, 0, 4), 0, 0, 0, 0, 0, true, 0, -1, 0, "", 0, 0},
        {"the start formation is never returned", Standing(lines), 11, 0, 0, 0, 0, true, 13, 0, 5, "1234", 0, 0},
        {"group 49 not on the visible square", Standing(tidal), 0, 0, 0, 0, 0, true, 0, -1, 0, "", 0, 0},
        {"group 49 for the centre eight", Standing(tidal), 0, 0, 0, 0, 0, false, 60, 0, 1, "0000", 0, 0},
        {"record 181 passed over, the same layout found turned", Standing(fixtures::TurnedWavesAs181()),
         0, 0, 0, 0, 0, true, 27, 1, 2, "0000", 0, 0},
        {"first record with the key", Standing(waves), 0, 0, 0, 0, 0, true, 27, 0, 1, "0000", 0, 0},
        {"from 26, U-turn back: group 7 tested", Standing(waves), 26, 0, 0, 0, 1, true, 27, 0, 1, "0000", 0, 0},
        {"from 26, other turns: 26 and 27 passed over", Standing(waves), 26, 0, 0, 0, 2, true, 12, 0, 1, "0000", 0, 0},
        {"from 26, U-turn back: other groups not tested", Standing(lines), 26, 0, 0, 0, 1, true, 0, -1, 0, "", 0, 0},
        {"roll from 28: 27 and 29 passed over", Standing(waves), 28, -1, 0, 0, 7, true, 12, 0, 1, "0000", 0, 0},
        {"as couples: only couple groups", Standing(lines), 0, 0, 0, -1, 0, true, 0, -1, 0, "", 0, 0},
        {"as couples: waves are a couple group", Standing(waves), 0, 0, 0, -1, 0, true, 27, 0, 1, "0000", 0, 0},
        {"expected end formation preferred", Standing(lines), 0, 0, 13, 0, 0, true, 13, 0, 5, "1234", 0, 13},
        {"negative end id stands for its value", Standing(lines), 0, 0, -13, 0, 0, true, 13, 0, 5, "1234", 0, 13},
        {"expected end that does not fit: plain search", Standing(lines), 0, 0, 12, 0, 0, true, 11, 0, 1, "0000", 0, 0},
        {"missing expected end: plain search", Standing(lines), 0, 0, 999, 0, 0, true, 11, 0, 1, "0000", 0, 0},
        {"expected end equal to the start: plain search", Standing(lines), 11, 0, 11, 0, 0, true, 13, 0, 5, "1234", 0, 0},
        {"expected end in group 49 on the visible square: given up", Standing(tidal), 0, 0, 60, 0, 0, true, 0, -1, 0, "", 0, 0},
    };
    for (const Case& c : cases) {
        FindFormInput in;
        in.dancers = c.dancers;
        in.StartID = c.StartID;
        in.IsRoll = c.IsRoll;
        in.EndID = c.EndID;
        in.AsCouples = c.AsCouples;
        in.TurnCode = c.TurnCode;
        in.groupRule = c.groupRule;
        const FindFormResult r = FindForm(lib, in);
        EXPECT_EQ(r.FormID, c.formID) << c.what;
        EXPECT_EQ(r.FlipIncrement, c.flipIncrement) << c.what;
        EXPECT_EQ(r.pass, c.pass) << c.what;
        EXPECT_EQ(r.mapping, QString(c.mapping)) << c.what;
        EXPECT_EQ(r.FacingMismatch, c.facingMismatch) << c.what;
        EXPECT_EQ(r.EndID, c.endIDAfter) << c.what;
    }
}

TEST(FindForm, SearchGroupOfTheStartChoosesTheNearCandidates) {
    auto lib = fixtures::Library();
    for (FormationRecord& r : lib) {
        if (r.FormID == 25) r.SGroup = "2";   // the start
        if (r.FormID == 13) r.SGroup = "2";   // the only record of that search group
    }
    FindFormInput in;
    in.dancers = Moved(PlaceFormation(fixtures::FacingLines(), 0), 1, 0, 0, 2);  // exact passes miss
    in.StartID = 25;
    FindFormResult r = FindForm(lib, in);
    EXPECT_EQ(r.FormID, 13) << "group 2 ignores the facing key and offers only its own records";
    EXPECT_EQ(r.pass, 5);

    // Search group 3 needs both the group and the facing key.
    for (FormationRecord& rec : lib) if (rec.FormID == 25 || rec.FormID == 13) rec.SGroup = "3";
    r = FindForm(lib, in);
    EXPECT_EQ(r.FormID, 13);
    for (FormationRecord& rec : lib) if (rec.FormID == 13) rec.Key2 = "00000000";
    r = FindForm(lib, in);
    EXPECT_EQ(r.FormID, 0);
}

TEST(FindForm, ResultsGoThroughTheRegisters) {
    const auto lib = fixtures::Library();
    FindFormInput in;
    in.dancers = Moved(PlaceFormation(fixtures::FacingLines(), 0), 1, 0, 0, 2);
    int16_t endID = -13, mismatch = 0;
    MessageResult = 77;
    MessageInput = "stale";
    FlipIncrement = 5;
    FindFormToRegisters(lib, in, endID, mismatch);
    EXPECT_EQ(MessageResult, 13);
    EXPECT_EQ(MessageInput, "1234");
    EXPECT_EQ(FlipIncrement, 0);
    EXPECT_EQ(endID, 13);
    EXPECT_EQ(mismatch, -1);

    in.dancers = Moved(PlaceFormation(fixtures::FacingLines(), 0), 1, 700, 0);
    endID = 0;
    FindFormToRegisters(lib, in, endID, mismatch);
    EXPECT_EQ(MessageResult, 0);
    EXPECT_TRUE(MessageInput.isEmpty());
    EXPECT_EQ(FlipIncrement, -1);
    EXPECT_EQ(mismatch, 0) << "no mismatch is reported for a failed search";
}

TEST(FindForm, TurningFormulasAreInverse) {
    const RecordDancer r{900, 300, 30};
    const FloorDancer back = TurnBackRecordDancer(r);
    EXPECT_EQ(back.x, 300);
    EXPECT_EQ(back.y, 3500);
    EXPECT_EQ(back.facing, 6);
    const FloorDancer again = TurnFloorDancer(back);
    EXPECT_EQ(again.x, 900);
    EXPECT_EQ(again.y, 300);
    EXPECT_EQ(again.facing, 30);
    // Turning back equals placing with flip 1.
    EXPECT_EQ(back, PlaceByFlip(r, 1));
}
