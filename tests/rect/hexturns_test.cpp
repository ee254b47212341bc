// The rectangle's generic turns as plain code on the shipped rectangle formations: which way each
// dancer turns, the formation the twelve dancers end in, the frames, the actives, the couple
// turn and the roll record.
#include "engine/GenericTurns.h"
#include "engine/HexActives.h"
#include "engine/HexState.h"
#include "shell/Forms.h"
#include "shell/Logo.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace engine;

namespace {

// The shipped rectangle formations, read once from a fixture database.
const std::vector<FormationRecord>& ShippedHexForms() {
    static const std::vector<FormationRecord> records = [] {
        FixtureBase base;
        std::vector<FormationRecord> out;
        if (base.ok() && openProgramOn(base)) out = LoadHexFormations(forms().logo().HexFmData);
        forms().reset();
        return out;
    }();
    return records;
}

class RectangleTurns : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_GE(records.size(), 10u); }

    // Turn n from a shipped formation laid down in a flip, every dancer active.
    TurnResult turn(int formID, int flip, int n) {
        const FormationRecord* rec = FindRecord(records, formID);
        EXPECT_TRUE(rec) << formID;
        if (!rec) return {};
        TurnInput in;
        in.n = int16_t(n);
        in.FormID = int16_t(formID);
        in.geo = RectangleFloor;
        in.dancers = HexPlaceStartFormation(*rec, flip, QString::fromLatin1(HexHomeOrder)).dancers;
        in.hexPanel = &panel;
        in.checkOverride = false;
        const std::array<int32_t, 3> pairs = HexCouplePairs(rec->Pairs);
        in.couplePair1 = pairs[0];
        in.couplePair2 = pairs[1];
        in.couplePair3 = pairs[2];
        TurnServices s;
        s.formations = &records;
        return ComputeTurn(in, s);
    }

    const std::vector<FormationRecord>& records = ShippedHexForms();
    HexActivesPanel panel;
};

}  // namespace

// Lines of six (225), waves (231) and columns (235) turned into the formation the dancers end in.
TEST_F(RectangleTurns, TurnsEndOnTheShippedFormations) {
    struct Case {
        const char* what;
        int form, flip, n;
        int end;
        bool turned;
        int frames;        // 4 a quarter, 8 a half or a quarter and a glide
        const char* digits;
    };
    const Case cases[] = {
        {"facing lines U-TURN BACK: partners turn toward each other", 225, 0, 1, 230, false, 8, "434343434343"},
        {"facing lines U-TURN BACK in flip 1 ends turned", 225, 1, 1, 230, true, 8, nullptr},
        {"waves have no couple pairs: all turn left", 231, 0, 1, 232, false, 8, "333333333333"},
        {"columns U-TURN BACK", 235, 0, 1, 236, false, 8, "333333333333"},
        {"facing lines FACE LEFT glide onto RH columns", 225, 0, 4, 235, false, 8, "111111111111"},
        {"facing lines FACE RIGHT glide onto LH columns", 225, 0, 3, 236, false, 8, "222222222222"},
        {"columns FACE IN: facing lines", 235, 0, 5, 225, false, 8, "222222222222"},
        {"columns FACE OUT: lines facing out", 235, 0, 6, 230, false, 8, "111111111111"},
        {"columns FACE RIGHT: facing lines", 235, 0, 3, 225, false, 8, nullptr},
        {"columns FACE LEFT: lines facing out", 235, 0, 4, 230, false, 8, nullptr},
    };
    for (const Case& c : cases) {
        const TurnResult r = turn(c.form, c.flip, c.n);
        ASSERT_EQ(r.outcome, TurnOutcome::Started) << c.what;
        EXPECT_EQ(r.endFormID, c.end) << c.what;
        EXPECT_EQ(r.turned, c.turned) << c.what;
        EXPECT_EQ(r.CallFrames, c.frames) << c.what;
        if (c.digits) {
            EXPECT_EQ(r.digits, c.digits) << c.what;
        }
        EXPECT_EQ(r.routineMvID, 990000 + c.n * 1000 + c.form) << c.what;
        EXPECT_EQ(r.CallBeats, c.n == 1 ? 4 : 2) << c.what;
        // The last frame stands exactly on the end formation in the recognised flip.
        const FormationRecord* end = FindRecord(records, r.endFormID);
        ASSERT_TRUE(end) << c.what;
        const HexDancers placed = HexPlaceFormation(*end, c.turned ? 1 : 0);
        const TurnFrame& last = r.animation.frames.back();
        for (int k = 1; k <= 12; ++k) {
            bool found = false;
            for (const FloorDancer& d : placed)
                found = found || (d.x == last[k].x && d.y == last[k].y && d.facing == last[k].facing);
            EXPECT_TRUE(found) << c.what << ": dancer " << k << " off the record";
        }
    }
}

TEST_F(RectangleTurns, ExactAndNearRecognitionMapTwelveDancers) {
    const TurnResult exact = turn(225, 0, 1);
    EXPECT_EQ(exact.mapping, "000000000000");
    const TurnResult near = turn(225, 0, 4);
    ASSERT_EQ(near.mapping.size(), 12) << "two digits for each of dancers 1..6";
    EXPECT_NE(near.mapping, "000000000000");
    // The glide: four frames from the turned places to the record's, the last landing exactly.
    EXPECT_EQ(near.animation.frames[4][1].y, 3900);
    EXPECT_EQ(near.animation.frames[5][1].y, 3800);
    EXPECT_EQ(near.animation.frames[8][1].y, 3500);
    EXPECT_EQ(near.animation.frames[8][7].y, 6400 - 3500) << "the opposite glides the mirrored way";
}

TEST_F(RectangleTurns, RefusedTurnsMoveNothing) {
    // FACE IN from facing lines: the dancers left and right of the centre face across, those in
    // the middle stay; no formation holds that.
    TurnResult r = turn(225, 0, 5);
    EXPECT_EQ(r.outcome, TurnOutcome::Refused);
    EXPECT_EQ(r.beep, 3);
    EXPECT_EQ(r.routineMvID, 0);
    // FACE PARTNER in facing lines turns partners to face along the line: no formation either.
    EXPECT_EQ(turn(225, 0, 2).outcome, TurnOutcome::Refused);
    // No actives button selected.
    panel.state[HxALL] = ActState::Available;
    r = turn(225, 0, 1);
    EXPECT_EQ(r.outcome, TurnOutcome::Refused);
    EXPECT_EQ(r.beep, 3);
    // CPL selected without couples: the couple message.
    panel.state[HxALL] = ActState::Selected;
    panel.state[HxCPL] = ActState::Selected;
    EXPECT_EQ(turn(225, 0, 4).message, CoupleTurnMessage());
}

TEST(RectangleTurnParts, ActivesKeepSixDigits) {
    HexActivesPanel p;
    EXPECT_EQ(GetTurnActs("123412341234", p).value_or("none"), "123412");
    p.state[HxALL] = ActState::Available;
    p.state[HxGroup1] = ActState::Selected;
    p.tag[HxGroup1] = "18";   // position 8 counts as 2
    EXPECT_EQ(GetTurnActs("123412341234", p).value_or("none"), "120000");
    p.state[HxBS] = ActState::Selected;
    p.tag[HxBS] = "135";
    EXPECT_EQ(GetTurnActs("123412341234", p).value_or("none"), "100000") << "narrowed by the qualifier";
    p.state[HxGroup1] = ActState::Available;
    p.state[HxBS] = ActState::Available;
    EXPECT_FALSE(GetTurnActs("123412341234", p));
    EXPECT_EQ(CancelFlag, -1);
    CancelFlag = 0;
}

TEST(RectangleTurnParts, CouplesOfSixPivotOnTheLargerFloor) {
    // Three couples in the bottom line facing up, boys left of their girls.
    HexDancers d;
    for (int k = 1; k <= 6; ++k) {
        const int16_t x = int16_t(1700 + 600 * (k - 1));
        d[k - 1] = {x, 3900, 0, MakeDancerCode(k % 2 ? 1 : 2, (k + 1) / 2, 0)};
        d[k + 5] = {int16_t(6400 - x), 2500, 16, MakeDancerCode(k % 2 ? 1 : 2, (k + 1) / 2 + 3, 16)};
    }
    TurnAnimation a = TurnCpl(d, "111111111111", "112112221323", RectangleFloor);
    FillFromBefore(a);
    ASSERT_EQ(a.CallFrames(), 8);
    for (int c = 0; c < 3; ++c) {
        const int boy = 2 * c + 1, girl = 2 * c + 2;
        const int cx = 2000 + 1200 * c;
        // A quarter left: the girl (on the right) ends above the centre, the boy below it.
        EXPECT_EQ(a.frames[8][boy].x, cx) << c;
        EXPECT_EQ(a.frames[8][boy].y, 4200) << c;
        EXPECT_EQ(a.frames[8][girl].y, 3600) << c;
        EXPECT_EQ(a.frames[8][boy].facing, 8) << c;
        // Opposites mirror on the 6400 floor.
        EXPECT_EQ(a.frames[8][boy + 6].x, 6400 - cx) << c;
        EXPECT_EQ(a.frames[8][boy + 6].y, 6400 - 4200) << c;
        EXPECT_EQ(a.frames[8][boy + 6].facing, 24) << c;
        for (int g = 0; g <= 8; ++g)
            EXPECT_NEAR(std::hypot(a.frames[g][girl].x - double(cx), a.frames[g][girl].y - 3900.0), 300, 1.5);
    }
    for (int k : {1, 2, 7, 8}) EXPECT_EQ(a.frame13[k].y, a.frames[8][k].y);
}

TEST(RectangleTurnParts, RollRecordOfTwelveCellsFollowsTheDancersToTheirSlots) {
    auto fb = std::make_unique<FrameBufferType>();
    // Cell 1 turned counter-clockwise, cell 12 clockwise, the rest stood.
    for (int g = 0; g <= 4; ++g) {
        for (int k = 1; k <= 12; ++k) fb->at(g, k) = FrameCell{int16_t(100 * k), 0, 0};
        fb->at(g, 1).facing = int16_t(2 * g);
        fb->at(g, 12).facing = int16_t((32 - 2 * g) % 32);
    }
    EXPECT_EQ(XGetRoll(*fb, 4, 0, {}, 12), "100000000002");
    // After the end formation cells 1 and 12 hold each other's slots.
    TurnDancers now;
    for (int k = 1; k <= 12; ++k) now.push_back({int16_t(100 * (k == 1 ? 12 : k == 12 ? 1 : k)), 0, 0, {}});
    const std::vector<int> map = SlotMapByPlaces(*fb, 4, now);
    ASSERT_EQ(map.size(), 12u);
    EXPECT_EQ(map[0], 12);
    EXPECT_EQ(XGetRoll(*fb, 4, 0, map, 12), "200000000001");
    now[5].x = 9999;   // a dancer no cell ended on: the cells keep their order
    EXPECT_TRUE(SlotMapByPlaces(*fb, 4, now).empty());
}

TEST(RectangleTurnParts, FlipParityFollowsTheRecognition) {
    EXPECT_EQ(HexTurnFlip(0, false), 0);
    EXPECT_EQ(HexTurnFlip(2, false), 2);
    EXPECT_EQ(HexTurnFlip(1, false), 2);
    EXPECT_EQ(HexTurnFlip(3, false), 0) << "4 becomes 0";
    EXPECT_EQ(HexTurnFlip(0, true), 1);
    EXPECT_EQ(HexTurnFlip(1, true), 1);
    EXPECT_EQ(HexTurnFlip(2, true), 3);
}
