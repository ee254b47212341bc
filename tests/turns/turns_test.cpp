// The generic turns: actives, roll record, individual and couple frames, and whole turns from a
// formation into the one the dancers end in.
#include "engine/GenericTurns.h"
#include "tests/turns/TurnFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace engine;
using turnfix::Spot;

static bool operator==(const FrameCell& a, const FrameCell& b) {
    return a.x == b.x && a.y == b.y && a.facing == b.facing;
}
static std::ostream& operator<<(std::ostream& os, const FrameCell& c) {
    return os << "(" << c.x << ", " << c.y << ", " << c.facing << ")";
}

namespace {

std::unique_ptr<FrameBufferType> FramesWithFacings(const std::vector<std::vector<int>>& cellFacings) {
    auto fb = std::make_unique<FrameBufferType>();
    for (size_t c = 0; c < cellFacings.size(); ++c)
        for (size_t g = 0; g < cellFacings[c].size(); ++g) fb->at(int(g), int(c) + 1).facing = int16_t(cellFacings[c][g]);
    return fb;
}

}  // namespace

TEST(GenericTurns, NamesAndIds) {
    EXPECT_EQ(TurnCaption(2), "FCPT");
    EXPECT_EQ(TurnCallName(7), "AND ROLL");
    EXPECT_EQ(TurnCallName(0), "");
    EXPECT_EQ(GenericTurnMvID(4, 11), 994011);
    EXPECT_EQ(GenericTurnOverrideMvID(1, 25), 981025);
    EXPECT_EQ(TurnOfRoutineMvID(994011), 4);
    EXPECT_EQ(TurnOfRoutineMvID(170011), 0);
    EXPECT_EQ(TurnOfOverrideMvID(985039), 5);
    EXPECT_EQ(TurnOfOverrideMvID(981025), 1);
    EXPECT_EQ(TurnOfOverrideMvID(994011), 0);
    EXPECT_EQ(TurnOfOverrideMvID(188025), 0);
    EXPECT_EQ(TurnBeats(1), 4);
    EXPECT_EQ(TurnBeats(5), 2);
}

TEST(GenericTurns, ActHeads) {
    EXPECT_TRUE(ActHeadFits("1002", 3002, false, false)) << "a head beginning with 1 fits by 3 digits";
    EXPECT_TRUE(ActHeadFits("3040", 2040, true, false)) << "ARKY lit";
    EXPECT_FALSE(ActHeadFits("3040", 2040, false, false));
    EXPECT_TRUE(ActHeadFits("2040", 2040, false, false));
    EXPECT_FALSE(ActHeadFits("20", 2040, false, false));
    EXPECT_EQ(FittingActHead("011X3002011000X1002011000Y", 1002, false, false), "1002");
    EXPECT_EQ(FittingActHead("011X3002011000", 1002, false, false), "");
}

TEST(GenericTurns, TurnActsKeepTheActiveDancers) {
    const QString digits = "12341234";
    ActivesPanel all;
    EXPECT_EQ(GetTurnActs(digits, all).value_or("none"), "1234");

    ActivesPanel p;
    p.state[ActALL] = ActState::Available;
    p.state[ActHD] = ActState::Selected;
    p.tag[ActHD] = "15";
    EXPECT_EQ(GetTurnActs(digits, p).value_or("none"), "1000") << "5 counts as 1";
    p.tag[ActHD] = "23";
    p.state[ActINF] = ActState::Selected;
    p.tag[ActINF] = "34";
    EXPECT_EQ(GetTurnActs(digits, p).value_or("none"), "0030") << "role narrowed by the qualifier";
    p.state[ActHD] = ActState::Available;
    EXPECT_EQ(GetTurnActs(digits, p).value_or("none"), "0034") << "qualifier alone";

    ActivesPanel none;
    none.state[ActALL] = ActState::Available;
    CancelFlag = 0;
    EXPECT_FALSE(GetTurnActs(digits, none));
    EXPECT_EQ(CancelFlag, -1);

    ActivesPanel rev;
    rev.tag[ActCT] = "23";
    EXPECT_EQ(GetTurnActs(digits, rev, ReverseActives{true, false, true, false}).value_or("none"), "0230");
    EXPECT_TRUE(rev.selected(ActCT));
    EXPECT_FALSE(rev.selected(ActALL));
    ActivesPanel rev2;
    EXPECT_FALSE(GetTurnActs(digits, rev2, ReverseActives{true, false, false, false}))
        << "reverse window without a choice: all buttons white, no actives";
}

TEST(GenericTurns, RollDirectionsFromTheLastAnimation) {
    struct Case {
        const char* what;
        std::vector<int> facings;   // frames 0..n
        char dir;
    };
    const Case cases[] = {
        {"counter-clockwise steps", {0, 2, 4, 6, 8}, '1'},
        {"clockwise steps", {8, 6, 4, 2, 0}, '2'},
        {"counter-clockwise through 0", {28, 30, 0, 2}, '1'},
        {"clockwise through 0", {4, 2, 0, 30}, '2'},
        {"no turn", {8, 8, 8, 8}, '0'},
        {"a jump of 16 is passed over, the turn before counts", {0, 2, 18, 18}, '1'},
        {"the last turn decides", {0, 2, 4, 2}, '2'},
        {"a floor set up afresh: its places drawn over none", {-1, 24}, '0'},
        {"nothing before a frame without a facing counts", {0, 2, -1, 8, 8}, '0'},
    };
    for (const Case& c : cases) {
        auto fb = FramesWithFacings({c.facings});
        EXPECT_EQ(RollDirection(*fb, 1, int(c.facings.size()) - 1), QChar(c.dir)) << c.what;
    }
    // A glide after a facing mismatch: its 4 frames are not looked at.
    auto fb = FramesWithFacings({{0, 2, 4, 4, 2, 2, 2}, {0, 0, 0, 0, 0, 0, 0}, {8, 6, 4, 4, 4, 4, 4}});
    EXPECT_EQ(XGetRoll(*fb, 6, 0), "202" + QString(5, '0'));
    EXPECT_EQ(XGetRoll(*fb, 6, -1), "102" + QString(5, '0'));
    // Directions are stored at the slot the dancer holds now.
    EXPECT_EQ(XGetRoll(*fb, 6, -1, {3, 2, 1, 4, 5, 6, 7, 8}), "201" + QString(5, '0'));
}

TEST(GenericTurns, IndividualFramesTurnTwoStepsAFrame) {
    const SquareDancers d = turnfix::Square(turnfix::LinesUp());
    const TurnAnimation left = IndividualTurnFrames(d, "11111111");
    ASSERT_EQ(left.CallFrames(), 4);
    for (int g = 0; g <= 4; ++g) {
        EXPECT_EQ(left.frames[g][1].facing, 2 * g);
        EXPECT_EQ(left.frames[g][5].facing, 16 + 2 * g);
        EXPECT_EQ(left.frames[g][1].x, 1300);
    }
    EXPECT_EQ(left.frame13[1].facing, 8);

    const TurnAnimation mixed = IndividualTurnFrames(d, "14001400");
    ASSERT_EQ(mixed.CallFrames(), 8) << "a half turn needs 8 frames";
    EXPECT_EQ(mixed.frames[4][1].facing, 8);
    EXPECT_EQ(mixed.frames[8][1].facing, 8) << "the quarter turner stands after 4 frames";
    EXPECT_EQ(mixed.frames[4][2].facing, 24);
    EXPECT_EQ(mixed.frames[8][2].facing, 16);
    EXPECT_EQ(mixed.frames[8][3].facing, 0) << "not turning";
}

TEST(GenericTurns, CoupleTurnPivotsAboutTheCouplesCentre) {
    // Couple 1 facing up, boy (slot 1, first listed) right of the girl (slot 2).
    const SquareDancers d =
        turnfix::Square({{{2500, 3100, 0}, {1900, 3100, 0}, {3700, 2500, 8}, {3700, 1900, 8}}});
    TurnAnimation a = TurnCpl(d, "11111111", "1121");
    EXPECT_EQ(a.frames[4][3].facing, -1) << "standing couples are left to the fill";
    FillFromBefore(a);
    ASSERT_EQ(a.CallFrames(), 8);
    // The second member is the left dancer: after a quarter left it stands below the centre.
    EXPECT_EQ(a.frames[8][2], (FrameCell{2200, 3400, 8}));
    EXPECT_EQ(a.frames[8][1], (FrameCell{2200, 2800, 8}));
    EXPECT_EQ(a.frames[8][6], (FrameCell{2200, 1000, 24}));
    EXPECT_EQ(a.frames[8][5], (FrameCell{2200, 1600, 24}));
    for (int g = 0; g <= 8; ++g) {
        for (int k : {1, 2}) {
            const double dist = std::hypot(a.frames[g][k].x - 2200.0, a.frames[g][k].y - 3100.0);
            EXPECT_NEAR(dist, 300, 1.5) << "frame " << g;
            EXPECT_EQ(a.frames[g][k].facing, g);
        }
        EXPECT_EQ(a.frames[g][3], (FrameCell{3700, 2500, 8})) << "an unlisted couple stands";
    }
    for (int k : {1, 2, 5, 6}) EXPECT_EQ(a.frame13[k], a.frames[8][k]);

    const TurnAnimation differ = TurnCpl(d, "12111211", "1121");
    EXPECT_EQ(differ.frames[8][1].facing, -1) << "partners with different digits do not turn";
    const TurnAnimation gone = TurnCpl(d, "11111111", "1129");
    EXPECT_EQ(gone.frames[8][1].facing, -1) << "a listed dancer not on the floor";
}

namespace {

struct TurnCase {
    std::vector<FormationRecord> records;
    TurnInput in;
    ActivesPanel panel;
    std::map<int32_t, MoveRow> moves;

    TurnResult run() {
        in.panel = &panel;
        TurnServices s;
        s.formations = &records;
        s.move = [this](int32_t id) -> std::optional<MoveRow> {
            auto it = moves.find(id);
            if (it == moves.end()) return std::nullopt;
            return it->second;
        };
        return ComputeTurn(in, s);
    }
};

TurnCase FromLines(int n) {
    TurnCase t;
    t.records = {fixtures::FacingLines()};
    t.in.n = int16_t(n);
    t.in.FormID = 11;
    t.in.dancers = turnfix::Square(turnfix::LinesUp());
    t.in.ActiveCode = 1002;
    t.in.couplePair1 = 12;
    t.in.couplePair2 = 34;
    t.in.arrangement = 1;
    return t;
}

}  // namespace

TEST(GenericTurns, FaceLeftIntoAnExactFormation) {
    TurnCase t = FromLines(4);
    t.records.push_back(fixtures::MakeRecord(40, 2, turnfix::WithFacing(turnfix::LinesUp(), 8), "LINES LEFT"));
    const TurnResult r = t.run();
    ASSERT_EQ(r.outcome, TurnOutcome::Started);
    EXPECT_EQ(r.digits, "11111111");
    EXPECT_EQ(r.endFormID, 40);
    EXPECT_FALSE(r.turned);
    EXPECT_EQ(r.mapping, "0000");
    EXPECT_EQ(r.CallFrames, 4) << "no glide";
    EXPECT_EQ(r.routineMvID, 994011);
    EXPECT_EQ(r.CallBeats, 2);
    EXPECT_EQ(r.CallName, "FACE LEFT");
    EXPECT_EQ(r.animation.frames[4][3].facing, 8);

    auto fb = std::make_unique<FrameBufferType>();
    fb->at(20, 1) = FrameCell{1, 1, 1};
    WriteTurnFrames(*fb, r.animation);
    EXPECT_EQ(fb->at(20, 1).facing, -1) << "the frames of an earlier call are cleared";
    EXPECT_EQ(fb->at(2, 1), (FrameCell{1300, 3100, 4}));
    EXPECT_EQ(fb->at(13, 8).facing, 24);
}

TEST(GenericTurns, UTurnBackHalfTurnsInEightFrames) {
    TurnCase t = FromLines(1);
    t.records.push_back(fixtures::MakeRecord(41, 2, turnfix::WithFacing(turnfix::LinesUp(), 16), "LINES OUT"));
    const TurnResult r = t.run();
    ASSERT_EQ(r.outcome, TurnOutcome::Started);
    EXPECT_EQ(r.digits, "43434343");
    EXPECT_EQ(r.CallFrames, 8);
    EXPECT_EQ(r.CallBeats, 4);
    EXPECT_EQ(r.animation.frames[4][1].facing, 24) << "dancer 1 turns right";
    EXPECT_EQ(r.animation.frames[4][2].facing, 8) << "dancer 2 turns left";
}

TEST(GenericTurns, NearFormationGlidesOntoTheRecord) {
    TurnCase t = FromLines(4);
    auto shifted = turnfix::WithFacing(turnfix::LinesUp(), 8);
    for (Spot& s : shifted) s.x += 200;
    t.records.push_back(fixtures::MakeRecord(42, 2, shifted, "LINES LEFT SHIFTED"));
    const TurnResult r = t.run();
    ASSERT_EQ(r.outcome, TurnOutcome::Started);
    EXPECT_EQ(r.endFormID, 42);
    EXPECT_NE(r.mapping, "0000");
    ASSERT_EQ(r.CallFrames, 8) << "4 turning frames and 4 glide frames";
    EXPECT_EQ(r.animation.frames[5][1].x, 1350) << "steps of a quarter of the distance";
    EXPECT_EQ(r.animation.frames[7][1].x, 1450);
    EXPECT_EQ(r.animation.frames[8][1].x, 1500) << "the last glide frame lands exactly";
    EXPECT_EQ(r.animation.frames[8][5].x, 4400 - 1500);
    EXPECT_EQ(r.animation.frames[8][1].facing, 8);
}

TEST(GenericTurns, FacingCorrectionTakesTheRecordsFacings) {
    TurnCase t = FromLines(4);
    t.records.push_back(fixtures::MakeRecord(43, 2, turnfix::WithFacing(turnfix::LinesUp(), 10), "LINES TEN"));
    const TurnResult r = t.run();
    ASSERT_EQ(r.outcome, TurnOutcome::Started);
    EXPECT_EQ(r.FacingMismatch, -1);
    EXPECT_EQ(r.animation.frames[r.CallFrames][1].facing, 10);
    EXPECT_EQ(r.animation.frames[r.CallFrames][6].facing, 26);
    EXPECT_EQ(r.animation.frames[r.CallFrames - 1][1].facing, 8) << "only the last frame is corrected";
}

TEST(GenericTurns, RefusalsLeaveEverythingAsItWas) {
    {
        // Every dancer faces in already.
        TurnCase t;
        t.in.n = 5;
        t.in.FormID = 99;
        t.in.dancers = turnfix::Square({{{2000, 3700, 0}, {2500, 3700, 0}, {3700, 2000, 8}, {3700, 2500, 8}}});
        const TurnResult r = t.run();
        EXPECT_EQ(r.outcome, TurnOutcome::Refused);
        EXPECT_EQ(r.beep, 3);
        EXPECT_EQ(r.routineMvID, 0);
    }
    {
        TurnCase t = FromLines(4);   // no end formation in the library
        const TurnResult r = t.run();
        EXPECT_EQ(r.outcome, TurnOutcome::Refused);
        EXPECT_EQ(r.beep, 3);
        EXPECT_TRUE(r.message.isEmpty());
        t.in.manualFrameVisible = true;
        EXPECT_EQ(t.run().beep, 0) << "no failure signal while the manual frame shows";
    }
    {
        TurnCase t = FromLines(7);
        t.in.RollRecord = "Z12121212";
        const TurnResult r = t.run();
        EXPECT_EQ(r.outcome, TurnOutcome::Refused);
        EXPECT_EQ(r.message, RollAfterNormaliseMessage());
        EXPECT_TRUE(r.message.startsWith("Cannot find ROLL after mirror or split formation has normalized.\r\n\r\n"));
    }
}

TEST(GenericTurns, CoupleDecisions) {
    struct Case {
        const char* what;
        int n;
        const char* coupledIDs;
        int16_t activeCode;
        bool cplSelected;
        bool asCouples;
        bool message;
    };
    const Case cases[] = {
        {"FACE LEFT after a couple call with CPL", 4, "1121", 1001, true, true, true},
        {"FACE PARTNER is never a couple turn", 2, "1121", 1001, false, false, false},
        {"U-TURN BACK with CPL selected fails as couples", 1, "1121", 1001, true, false, true},
        {"no couples left by the last call", 4, "", 1001, false, false, false},
        {"no couples but CPL selected", 4, "", 1001, true, false, true},
        {"couples, actives not CPL", 4, "1121", 1002, false, false, false},
    };
    for (const Case& c : cases) {
        TurnCase t = FromLines(c.n);
        t.records.clear();   // nothing is recognised: only the decision is looked at
        t.in.CoupledIDs = c.coupledIDs;
        t.in.ActiveCode = c.activeCode;
        if (c.cplSelected) t.panel.state[ActCPL] = ActState::Selected;
        const TurnResult r = t.run();
        EXPECT_EQ(r.asCouples, c.asCouples) << c.what;
        EXPECT_EQ(r.message == CoupleTurnMessage(), c.message) << c.what;
        EXPECT_EQ(r.beep, 3) << c.what;
    }
}

TEST(GenericTurns, CoupleTurnStartsAndUsesUpTheCouples) {
    TurnCase t;
    t.in.n = 4;
    t.in.FormID = 99;
    t.in.dancers = turnfix::Square({{{2500, 3100, 0}, {1900, 3100, 0}, {3700, 2500, 8}, {3700, 1900, 8}}});
    t.in.CoupledIDs = "1121";
    t.in.ActiveCode = 1001;
    t.in.RollRecord = "11111111";
    t.records = {fixtures::MakeRecord(44, 1, {{{2200, 2800, 8}, {2200, 3400, 8}, {3700, 2500, 8}, {3700, 1900, 8}}},
                                      "COUPLE TURNED")};
    const TurnResult r = t.run();
    ASSERT_EQ(r.outcome, TurnOutcome::Started);
    EXPECT_TRUE(r.asCouples);
    EXPECT_EQ(r.endFormID, 44);
    EXPECT_EQ(r.CallFrames, 8);
    EXPECT_TRUE(r.coupledIDsEmptied);
    EXPECT_TRUE(r.rollRecordChanged);
    EXPECT_TRUE(r.RollRecord.isEmpty());
}

TEST(GenericTurns, OverrideRecordReplacesTheTurnWhenItsHeadFits) {
    TurnCase t = FromLines(4);
    t.records.push_back(fixtures::MakeRecord(40, 2, turnfix::WithFacing(turnfix::LinesUp(), 8)));
    t.moves[984011] = MoveRow{"011X3002040000", {}};
    EXPECT_EQ(t.run().outcome, TurnOutcome::Started) << "no fitting head: computed";
    t.moves[984011] = MoveRow{"011X3002040000X1002040000", {}};
    const TurnResult r = t.run();
    EXPECT_EQ(r.outcome, TurnOutcome::Override);
    EXPECT_EQ(r.overrideMvID, 984011);
}

TEST(GenericTurns, RollFromTheRecordOrFromTheLastAnimation) {
    auto last = FramesWithFacings({{8, 6, 4, 2, 0}, {0, 0, 0, 0, 0}, {8, 6, 4, 2, 0}, {0, 0, 0, 0, 0},
                                   {24, 22, 20, 18, 16}, {16, 16, 16, 16, 16}, {24, 22, 20, 18, 16}, {16, 16, 16, 16, 16}});
    auto roll = [&](const QString& rollText, int16_t actsFlag) {
        TurnCase t = FromLines(7);
        t.records.push_back(fixtures::MakeRecord(40, 2, turnfix::WithFacing(turnfix::LinesUp(), 8)));
        t.records.push_back(fixtures::MakeRecord(45, 2, {{{1300, 3100, 24}, {1900, 3100, 0}, {2500, 3100, 24}, {3100, 3100, 0}}}));
        t.in.CurrentMvID = 50011;
        t.in.MatchedStartCode = "1002";
        t.in.RollActivesFlag = actsFlag;
        t.in.lastFrames = last.get();
        t.in.lastCallFrames = 4;
        t.moves[50011] = MoveRow{"011X1002011000Y", rollText};
        return t.run();
    };
    EXPECT_EQ(roll("X", 0).beep, 4) << "rolling switched off after this call";
    TurnResult computed = roll("X", -1);
    ASSERT_EQ(computed.outcome, TurnOutcome::Started) << "actives chosen by hand: computed";
    EXPECT_EQ(computed.digits, "20202020");
    EXPECT_EQ(computed.endFormID, 45);
    EXPECT_EQ(computed.RollRecord, "20202020");

    EXPECT_EQ(roll("X1002", 0).beep, 4) << "the act has no roll";
    const TurnResult recorded = roll("X3002X10021111040", 0);
    ASSERT_EQ(recorded.outcome, TurnOutcome::Started);
    EXPECT_EQ(recorded.digits, "11111111");
    EXPECT_EQ(recorded.expectedEnd, 40);
    EXPECT_TRUE(recorded.rollLabelLit);
    EXPECT_EQ(recorded.endFormID, 40);
    EXPECT_EQ(recorded.CallName, "AND ROLL");
}

TEST(GenericTurns, RecognitionOfTheStandingFloor) {
    const std::vector<FormationRecord> records = {fixtures::FacingLines()};
    const FloorRecognition asIs = RecogniseFloor(records, turnfix::Square(turnfix::LinesUp()));
    EXPECT_EQ(asIs.formID, 11);
    EXPECT_EQ(asIs.mapping, "0000");
    // The same lines turned a quarter clockwise on the screen.
    SquareDancers turned;
    for (int k = 1; k <= 8; ++k)
        turned[k - 1] = PlaceByFlip(fixtures::FacingLines().dancer(k), 1);
    EXPECT_EQ(RecogniseFloor(records, turned).formID, -11);
    EXPECT_EQ(RecogniseFloor({}, turned).formID, 0);
}
