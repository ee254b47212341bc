// The move check on a small fixture database: a move that ends on the formation it names matches
// in every flip, one that names the wrong formation does not, and the tool reports both.
#include "tests/common/TestSupport.h"
#include "tests/engine/EngineTestSupport.h"

#include "platform/db/ConnectString.h"

#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace engine;
using namespace enginetest;

namespace {

QString FormationRow(int id, const FloorRecord& r) {
    QString row = QString::number(id);
    for (int k = 1; k <= 8; ++k) row += u'\t' + r.Dancer[k];
    return row + u'\n';
}

// Formation 1: couples facing in. Formation 2: the heads (positions 1 and 5) have stepped 1200
// into the middle.
FloorRecord HeadsIn() {
    FloorRecord r = StaticSquare();
    r.Dancer[1] = Field(1900, 2200, 0);
    r.Dancer[5] = Field(2500, 2200, 16);
    return r;
}

// The block for active code 2000 names the wrong end formation.
const QString HeadsForward = "001" + SquareBlock("2000", 1, 0, {{"1000", 12, "L12000     012"}}) +
                             SquareBlock("1000", 2, 0, {{"1000", 12, "L12000     012"}});
// Everybody half way round the floor: the start formation again, laid down a half turn on.
const QString AllTurnBack = "001" + SquareBlock("1000", 1, 2, {{"1111", 16, "C16016"}});

class MoveCheckFixture : public ::testing::Test {
protected:
    void SetUp() override {
        QString header = "FormID";
        for (int k = 1; k <= 8; ++k) header += QStringLiteral("\tDancer%1").arg(k);
        const QString formations = header + u'\n' + FormationRow(1, StaticSquare()) + FormationRow(2, HeadsIn());
        const QString moves = QStringLiteral("MvID\tCallID\tFormID\tMove\n") +
                              QStringLiteral("5001\t5\t1\t%1\n").arg(HeadsForward) +
                              QStringLiteral("6001\t6\t1\t%1\n").arg(AllTurnBack);
        base = std::make_unique<FixtureBase>(QMap<QString, QString>{{"Formations", formations}, {"Moves", moves}});
        ASSERT_TRUE(base->ok()) << qPrintable(base->error());
        QString error;
        conn = base->connect(&error);
        ASSERT_TRUE(conn) << qPrintable(error);
    }
    std::unique_ptr<FixtureBase> base;
    platform::ConnectionPtr conn;
};

}  // namespace

TEST_F(MoveCheckFixture, AMoveEndingOnItsFormationMatchesInEveryFlip) {
    const MoveCheckReport r = CheckMoveId(conn, false, 5001);
    ASSERT_TRUE(r.ok) << qPrintable(r.error);
    ASSERT_EQ(r.blocks.size(), 2);
    for (const FlipCheck& f : r.blocks[0].flips) EXPECT_FALSE(f.matches) << f.flip;   // names formation 1
    for (const FlipCheck& f : r.blocks[1].flips) {
        EXPECT_TRUE(f.danced) << f.flip;
        EXPECT_TRUE(f.matches) << f.flip;
        EXPECT_EQ(f.endFormID, 2);
        EXPECT_EQ(f.frames, 12);
        EXPECT_EQ(f.endPlaces[1], TurnPlace({1900, 2200, 0}, f.flip, 4400));
    }
    EXPECT_FALSE(r.allMatch());
    const QString text = FormatMoveCheck(r);
    EXPECT_TRUE(text.contains("MATCH")) << qPrintable(text);
    EXPECT_TRUE(text.contains("MISMATCH")) << qPrintable(text);
}

TEST_F(MoveCheckFixture, TheEndFlipTurnsTheEndFormation) {
    const MoveCheckReport r = CheckMoveId(conn, false, 6001);
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.allMatch()) << qPrintable(FormatMoveCheck(r));
    EXPECT_EQ(r.blocks[0].flips[1].endFlip, 3);
}

TEST_F(MoveCheckFixture, ACodeAndAStartFormationCanBeGivenDirectly) {
    const MoveCheckReport r = CheckMoveCode(conn, false, AllTurnBack, 1);
    EXPECT_TRUE(r.allMatch());
    const MoveCheckReport missing = CheckMoveCode(conn, false, AllTurnBack, 77);
    EXPECT_FALSE(missing.ok);
    EXPECT_FALSE(CheckMoveId(conn, false, 9001).ok);
    const MoveCheckReport damaged = CheckMoveCode(conn, false, "001X10000010Y1111016T+80", 1);
    ASSERT_TRUE(damaged.ok);
    EXPECT_FALSE(damaged.blocks[0].flips[0].danced);
}

TEST_F(MoveCheckFixture, TheToolReportsAndExits) {
    const QString tool = QStringLiteral(VQ_BIN_DIR) + QStringLiteral("/../tools/movecheck");
    if (!QFileInfo::exists(tool)) GTEST_SKIP() << "movecheck not built";
    QProcess p;
    p.start(tool, {base->path(), "6001"});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardOutput().constData();
    p.start(tool, {base->path(), "5001"});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_TRUE(p.readAllStandardOutput().contains("MISMATCH"));
    p.start(tool, {base->path(), "--code", AllTurnBack, "--start", "1"});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0);
}

TEST(ClosestApproach, PairsThatCrossBetweenFramesAreCaught) {
    // Dancers 1 and 2 change places in one frame, walking through each other; dancer 3 walks
    // beside dancer 1, 400 away; dancer 4 passes dancer 2 at 300.
    const FrameCell frames[2][5] = {{{}, {0, 0, 24}, {1000, 0, 8}, {0, 400, 24}, {500, 300, 0}},
                                    {{}, {1000, 0, 24}, {0, 0, 8}, {1000, 400, 24}, {500, 300, 0}}};
    for (int f = 0; f < 2; ++f)
        for (int k = 1; k <= 4; ++k) FrameBuffer.at(f, k) = frames[f][k];
    const PairApproaches pairs = ClosestPairs(4, 1);
    EXPECT_EQ(pairs[1][2].distance, 0);
    EXPECT_EQ(pairs[1][2].frame, 1);
    EXPECT_EQ(pairs[1][3].distance, 400);
    EXPECT_EQ(pairs[2][4].distance, 300);
    const Approach closest = ClosestOf(pairs, 4);
    EXPECT_EQ(closest.distance, 0);
    EXPECT_EQ(closest.dancerA, 1);
    EXPECT_EQ(closest.dancerB, 2);
}

// The closest two dancers may come: 150 only for the two who face each other at the start of a
// facing hand turn, 200 for every other pair of that move and for every pair of any other call.
TEST(LeastApproach, OnlyTheDancersFacedAtTheStartOfAHandTurnComeCloser) {
    FloorRecord r = StaticSquare();
    // 1 faces 5 across an empty lane, 3 faces 7; 2 faces 6 with 3 standing between; 4 and 8 face the
    // same way.
    r.Dancer[1] = Field(1000, 3000, 0);
    r.Dancer[5] = Field(1000, 1000, 16);
    r.Dancer[2] = Field(2000, 3000, 0);
    r.Dancer[6] = Field(2000, 1000, 16);
    r.Dancer[3] = Field(2000, 2000, 24);
    r.Dancer[7] = Field(3400, 2000, 8);
    r.Dancer[4] = Field(3000, 3000, 0);
    r.Dancer[8] = Field(3000, 1000, 0);
    const QSet<QPair<int, int>> facing = FacingPairsOf(r, 8);
    EXPECT_EQ(facing, (QSet<QPair<int, int>>{{1, 5}, {3, 7}}));
    struct Case {
        int call, a, b, least;
    };
    const Case cases[] = {{148, 1, 5, 150}, {148, 5, 1, 150}, {148, 2, 6, 200}, {148, 1, 2, 200}, {148, 4, 8, 200},
                          {131, 3, 7, 150}, {144, 1, 5, 150}, {149, 1, 5, 150}, {168, 1, 5, 150}, {536, 1, 5, 150},
                          {50, 1, 5, 200},  {0, 1, 5, 200}};
    for (const Case& c : cases) EXPECT_EQ(LeastApproachOf(c.call, facing, c.a, c.b), c.least) << c.call << " " << c.a << "-" << c.b;

    // A report whose every pair came to 170: only the faced pairs of a hand turn pass.
    MoveCheckReport report;
    report.ok = true;
    report.blocks.append(BlockCheck{});
    FlipCheck& f = report.blocks[0].flips[0];
    f.danced = true;
    for (int a = 1; a <= 8; ++a)
        for (int b = a + 1; b <= 8; ++b) f.pairs[a][b] = Approach{170, int16_t(a), int16_t(b), 3};
    EXPECT_EQ(ApproachFaultsOf(report, r, 148).size(), 28 - 2);
    EXPECT_EQ(ApproachFaultsOf(report, r, 50).size(), 28);
}

// The path check: a dancer who turns three quarters while he trades and rolls walks only the trade's
// loop; the roll's last quarter, turned on the spot in the way he was turning, is no walk in a call
// that ends in a roll, and only there. More than a quarter on the spot stays walked.
TEST(PathCheck, TheRollOfACallEndingInARollIsTurnedOnTheSpot) {
    struct Case {
        int turn, endTurn, callID;
        bool fault;
    };
    const Case cases[] = {
        {24, 8, 231, false},    // trade and roll: the trade's half turn is walked, the quarter rolled
        {-24, -8, 231, false},  // the same, turning the other way
        {24, 8, 176, true},     // a trade that turns on the spot at the end walked a shortcut
        {24, 12, 231, true},    // more than a quarter on the spot is no roll
        {24, 0, 231, true},     // no roll: the whole turn is walked
        {16, 0, 231, false},    // a trade walked on its loop
    };
    for (const Case& c : cases) {
        DancerPath p;
        p.chord = 600;
        p.length = 900;          // the loop of a trade across 600
        p.turn = c.turn;
        p.endTurn = c.endTurn;
        EXPECT_EQ(!PathFaultsOf(p, EndsInRoll(c.callID)).isEmpty(), c.fault)
            << c.turn << " " << c.endTurn << " " << c.callID;
    }
}

// Dancer 1's frames for the path check, drawn as the macros draw them: arcs tangent to his facing,
// straight walks and slides, turns on the spot.
class PathDrawing {
public:
    PathDrawing(double x, double y, double facing) : x_(x), y_(y), f_(facing) { put(); }
    int frames() const { return frame_; }
    // Walks `turn` 32nds (left positive) on a circle of `radius` tangent to his facing.
    PathDrawing& arc(double turn, double radius, int steps) {
        const double side = turn > 0 ? 8 : -8;
        const double cx = x_ + radius * dx(f_ + side), cy = y_ + radius * dy(f_ + side);
        const double f0 = f_;
        for (int i = 1; i <= steps; ++i) {
            f_ = f0 + turn * i / steps;
            x_ = cx - radius * dx(f_ + side);
            y_ = cy - radius * dy(f_ + side);
            put();
        }
        return *this;
    }
    // Walks to (x, y) keeping his facing (forward, sideways or backward).
    PathDrawing& slide(double x, double y, int steps) {
        const double x0 = x_, y0 = y_;
        for (int i = 1; i <= steps; ++i) {
            x_ = x0 + (x - x0) * i / steps;
            y_ = y0 + (y - y0) * i / steps;
            put();
        }
        return *this;
    }
    PathDrawing& forward(double dist, int steps) { return slide(x_ + dist * dx(f_), y_ + dist * dy(f_), steps); }
    PathDrawing& spin(double turn, int steps) {
        const double f0 = f_;
        for (int i = 1; i <= steps; ++i) {
            f_ = f0 + turn * i / steps;
            put();
        }
        return *this;
    }

private:
    // the way a facing walks: 0 up the floor (y falling), 8 to the left (x falling)
    static double dx(double f) { return -std::sin(f * M_PI / 16); }
    static double dy(double f) { return -std::cos(f * M_PI / 16); }
    void put() {
        const int facing = static_cast<int>(std::lround(f_)) % 32;
        FrameBuffer.at(frame_, 1) = FrameCell{static_cast<int16_t>(std::lround(x_)), static_cast<int16_t>(std::lround(y_)),
                                              static_cast<int16_t>(facing < 0 ? facing + 32 : facing)};
        ++frame_;
    }
    double x_, y_, f_;
    int frame_ = 0;
};

// A figure made of parts is held to each part's own arc: the leader of a box who peels round the
// outside (a half arc), walks on up beside the box and turns the last quarter on an arc turns three
// quarters on a path shorter than the three-quarter arc through his start and end, and is no
// shortcut. A slide to the same end with the turn made on the spot, a walk along lanes turning at
// the corners, the peel with its half turn made on the spot, or the peel cut short by a slide onto
// the end and a quarter turned there, stay flagged.
TEST(PathCheck, AFigureOfPartsIsHeldToEachPartsOwnArc) {
    struct Case {
        const char* what;
        std::function<void(PathDrawing&)> draw;
        bool fault;
    };
    const Case cases[] = {
        {"peel, walk round the outside, quarter arc",
         [](PathDrawing& d) { d.arc(16, 300, 9).forward(700, 7).arc(8, 900, 14); }, false},
        {"straight slide to the end, three quarters on the spot",
         [](PathDrawing& d) { d.slide(2800, 1300, 16).spin(24, 12); }, true},
        {"slide along lanes, a quarter on the spot at each corner",
         [](PathDrawing& d) { d.spin(8, 4).slide(3700, 2900, 6).spin(8, 4).slide(3700, 1300, 16).spin(8, 4).slide(2800, 1300, 9); },
         true},
        {"the peel's half turn on the spot, then the walk and the arc",
         [](PathDrawing& d) { d.spin(16, 8).slide(3700, 2900, 6).forward(700, 7).arc(8, 900, 14); }, true},
        {"peel, then a slide onto the end turning a quarter on the spot",
         [](PathDrawing& d) { d.arc(16, 300, 9).forward(700, 7).slide(2800, 1300, 10).spin(8, 4); }, true},
    };
    for (const Case& c : cases) {
        PathDrawing d(3100, 2900, 16);   // the leader at the south-east corner of a box, facing out
        c.draw(d);
        const DancerPath p = PathsOf(1, d.frames() - 1)[1];
        EXPECT_EQ(std::abs(p.turn), 24) << c.what;
        // held to one arc over the whole, every one of them is short of it
        DancerPath whole = p;
        whole.walks = 0;
        EXPECT_FALSE(PathFaultsOf(whole).isEmpty()) << c.what;
        EXPECT_EQ(!PathFaultsOf(p).isEmpty(), c.fault) << c.what << ": " << qPrintable(PathFaultsOf(p).join(u'\n'));
    }
}
