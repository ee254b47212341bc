// The MACRO panel's solvers: the worked codes character for character, the refusals, and solved
// moves played through the floor's executors ending where the target was dropped; the pass
// thru's pairs passing each other.
#include "call_editor/core/ActPreview.h"
#include "call_editor/core/EditorMacros.h"
#include "call_editor/core/Solvers.h"
#include "engine/MoveCheck.h"
#include "shell/Globals.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace calleditor;

TEST(Solvers, AngleFieldsKeepSixCharactersWithAPoint) {
    struct Row { double a; const char* text; };
    for (const Row& r : std::initializer_list<Row>{{0, "0     "}, {-0.00001, "0     "}, {1.5707963, "1.5708"},
                                                   {-0.7853981, "-0.785"}, {-6.2831853, "-6.283"},
                                                   {3.0, "3     "}, {-2.5, "-2.5  "}})
        EXPECT_EQ(AngleField(r.a), QString::fromLatin1(r.text)) << r.a;
}

TEST(Solvers, WorkedCodes) {
    // Line: 1200 straight ahead of a dancer facing 0 at NORM.
    SolvedMacro m = SolveLine({3000, 3000}, 0, {3000, 1800}, 1);
    EXPECT_EQ(m.code, QStringLiteral("L1200-6.283012"));
    EXPECT_EQ(m.steps, 12);
    // Straight ahead of a dancer facing 16 stores a zero angle.
    EXPECT_EQ(SolveLine({3000, 3000}, 16, {3000, 4200}, 1).code, QStringLiteral("L12000     012"));
    // Hinge: a half with the other dancer 1200 straight ahead.
    m = SolveHinge({3000, 3000}, 0, {3000, 1800}, 2);
    EXPECT_EQ(m.code, QStringLiteral("H206001.5708020"));
    EXPECT_EQ(m.steps, 20);
    // Circle: FIXED clockwise quarter, dancer facing 16, marker 1000 toward increasing x.
    m = SolveCircle({3000, 3000}, 16, {4000, 3000}, true, QStringLiteral("C1+8"));
    EXPECT_EQ(m.code, QStringLiteral("C+8*1000-1.570024"));
    EXPECT_EQ(m.steps, 24);
    // A hidden marker gives the short code; FIXED steps do not depend on the radius.
    EXPECT_EQ(SolveCircle({3000, 3000}, 16, {5000, 3000}, false, QStringLiteral("C1-2")).code, QStringLiteral("C-2006"));
    // Zip: to the dancer's own facing "00", a quarter to the right "24".
    EXPECT_EQ(SolveZip({3000, 3000}, 0, {3000, 2400}, 0).code, QStringLiteral("I0600-6.28300004"));
    EXPECT_EQ(SolveZip({3000, 3000}, 8, {2400, 3000}, 0).code, QStringLiteral("I0600-6.28324004"));
}

TEST(Solvers, Refusals) {
    struct Row { SolvedMacro m; const char* code; };
    const Row rows[] = {
        {SolveLine({3000, 3000}, 0, {3000, 2901}, 1), "5211011"},      // 99 away
        {SolveLine({0, 0}, 0, {9000, 9000}, 1), "5211011"},            // 12727 does not fit 4 digits
        {SolveZip({3000, 3000}, 0, {3000, 3000}, 8), "5221011"},
        {SolveHinge({3000, 3000}, 0, {3000, 2402}, 2), "5241011"},     // R 299
        {SolveHinge({3000, 3000}, 0, {3000, 6602}, 2), "5241011"},     // behind
        {SolveHinge({3000, 3000}, 0, {3000, -602}, 2), "5241011"},     // R 1801
        {SolveHinge({3000, 3000}, 0, {3600, 3000}, 2), "5241011"},     // exactly on its right
        {SolveCircle({3000, 3000}, 0, {3299, 3000}, true, QStringLiteral("C0+8")), "5231011"},
        {SolveCircle({0, 0}, 0, {9000, 9000}, true, QStringLiteral("C0+8")), "5231011"},   // radius 12727
    };
    for (const Row& r : rows) {
        EXPECT_FALSE(r.m.ok()) << r.m.code.toStdString();
        EXPECT_EQ(r.m.refusalCode, QString::fromLatin1(r.code));
        EXPECT_EQ(r.m.refusalText, QStringLiteral("Cannot find resolution for this move!"));
    }
    // Limits allowed: R 300 and R 1800; exactly on the left.
    EXPECT_TRUE(SolveHinge({3000, 3000}, 0, {3000, 2400}, 1).ok());
    EXPECT_TRUE(SolveHinge({3000, 3000}, 0, {3000, -600}, 1).ok());
    EXPECT_EQ(SolveHinge({3000, 3000}, 0, {2400, 3000}, 1).code.mid(6, 6), QStringLiteral("0     "));
    // 100 away at FAST: no steps; the editor's run then does not reach the target.
    EXPECT_EQ(SolveLine({3000, 3000}, 0, {3000, 2900}, 2).steps, 0);
}

namespace {

struct Floor {
    EditorMacros ed{engine::SquareFloor};
    EditorImages im{};
    double closest = 1e9;
    Floor() {
        for (int k = 0; k <= 12; ++k) ActiveFlags[k] = 0;
        for (int k = 1; k <= 8; ++k) {
            im[k].code = engine::MakeDancerCode(10 + k, 0);
            im[k].x = static_cast<int16_t>(-3000 + 700 * k);   // far off, standing still
            im[k].y = -3000;
            im[k].visible = true;
        }
        ed.wait = [this] {
            const double dx = im[1].x - im[2].x, dy = im[1].y - im[2].y;
            closest = std::min(closest, std::sqrt(dx * dx + dy * dy));
        };
    }
    FloorPoint centre(int k) const { return {im[k].x + 300, im[k].y + 300}; }
    void run(const QString& code) {
        QString text = code;
        ed.RunLive(text, im);
    }
};

}  // namespace

// A solved line, zip or hinge, played through the floor's executors, ends on the target's grid point.
TEST(Solvers, SolvedMovesEndOnTheTarget) {
    struct Row { int facing; int tx; int ty; };
    const Row rows[] = {{0, 2700, 1500}, {0, 4500, 2700}, {8, 1500, 1500}, {16, 2700, 3900},
                        {24, 3900, 2100}, {0, 2700, 2600}, {4, 3300, 2000}};
    for (const Row& r : rows) {
        for (int speed : {0, 1, 2}) {
            Floor f;
            f.im[1] = {2400, 2400, engine::MakeDancerCode(11, r.facing), true, false};
            ActiveFlags[1] = -1;
            const SolvedMacro m = SolveLine(f.centre(1), r.facing, {r.tx, r.ty}, speed);
            ASSERT_TRUE(m.ok()) << r.tx << "," << r.ty;
            f.run(m.code);
            const bool reached = f.centre(1).x == r.tx && f.centre(1).y == r.ty;
            // A dancer with an odd facing does not walk a line: the editor refuses it.
            EXPECT_EQ(reached, r.facing % 2 == 0 && m.steps > 0) << m.code.toStdString();
        }
        Floor f;
        f.im[1] = {2400, 2400, engine::MakeDancerCode(11, r.facing), true, false};
        ActiveFlags[1] = -1;
        const SolvedMacro z = SolveZip(f.centre(1), r.facing, {r.tx, r.ty}, 12);
        ASSERT_TRUE(z.ok());
        f.run(z.code);
        EXPECT_EQ(f.centre(1).x, r.tx) << z.code.toStdString();
        EXPECT_EQ(f.centre(1).y, r.ty) << z.code.toStdString();
        EXPECT_EQ(f.im[1].facing(), 12);
    }
}

// A left-hand half hinge of two dancers swaps them, and they stay a couple's width apart.
TEST(Solvers, AHingedPairSwapsWithoutWalkingThroughEachOther) {
    Floor f;
    f.im[1] = {3000, 3000, engine::MakeDancerCode(11, 0), true, false};
    f.im[2] = {2400, 3000, engine::MakeDancerCode(12, 16), true, false};
    ActiveFlags[1] = -1;
    ActiveFlags[2] = -1;
    const SolvedMacro m = SolveHinge(f.centre(1), 0, f.centre(2), 2);
    ASSERT_TRUE(m.ok());
    EXPECT_EQ(m.code, QStringLiteral("H203000     016"));
    f.run(m.code);
    EXPECT_EQ(f.im[1].x, 2400); EXPECT_EQ(f.im[1].y, 3000);
    EXPECT_EQ(f.im[2].x, 3000); EXPECT_EQ(f.im[2].y, 3000);
    EXPECT_EQ(f.im[1].facing(), 16);
    EXPECT_GE(f.closest, 500.0);   // never inside each other's 600-twip cell by more than the grid allows
}

// The arc: the construction's code, then the floor's arc executor run on it gives the steps and
// must bring the dancer onto the target with the target's facing.
TEST(Solvers, ArcWorkedCases) {
    struct Row { int dx, dy, fd, tx, ty, ft; const char* opts; const char* code; };
    const Row rows[] = {
        {1000, 3000, 0, 2000, 2000, 24, "FRV", "R0-0800011000016"},
        {1000, 3000, 0, 1600, 2000, 16, "FRV", "R0-1610000300020"},
        {2000, 3000, 0, 3000, 3000, 16, "FRV", "R0-1600000500016"},
        {1000, 3000, 0, 3000, 2000, 24, "FRV", "R1-0810001001026"},
        {1000, 3000, 0, 3000, 2000, 24, "FRX", "R5-0810001001022"},
    };
    for (const Row& r : rows) {
        const SolvedMacro m = SolveArc({r.dx, r.dy}, r.fd, {r.tx, r.ty}, r.ft, QString::fromLatin1(r.opts));
        ASSERT_TRUE(m.ok()) << r.code;
        EXPECT_EQ(m.code, QString::fromLatin1(r.code).left(13));
        Floor f;
        f.im[1] = {static_cast<int16_t>(r.dx - 300), static_cast<int16_t>(r.dy - 300), engine::MakeDancerCode(11, r.fd), true, false};
        ActiveFlags[1] = -1;
        QString text = m.code;
        MessageText.clear();
        f.ed.RunLive(text, f.im);
        EXPECT_EQ(m.code + MessageText.rightJustified(3, u'0'), QString::fromLatin1(r.code));
        EXPECT_EQ(f.centre(1).x, r.tx) << r.code;
        EXPECT_EQ(f.centre(1).y, r.ty) << r.code;
        EXPECT_EQ(f.im[1].facing(), r.ft) << r.code;
    }
    // Refused: a left arc that would turn three quarters; a target straight ahead on the line.
    EXPECT_EQ(SolveArc({1000, 3000}, 0, {2000, 2000}, 24, QStringLiteral("FLV")).refusalCode, QStringLiteral("5201011"));
    EXPECT_FALSE(SolveArc({1000, 3000}, 0, {1000, 2000}, 0, QStringLiteral("FRV")).ok());
    // The left arc of a target facing 8 is built but swings away: the run misses the target.
    const SolvedMacro away = SolveArc({1000, 3000}, 0, {2000, 2000}, 8, QStringLiteral("FLV"));
    ASSERT_TRUE(away.ok());
    EXPECT_EQ(away.code, QStringLiteral("R0+0800011000"));
    Floor f;
    f.im[1] = {700, 2700, engine::MakeDancerCode(11, 0), true, false};
    ActiveFlags[1] = -1;
    f.run(away.code);
    EXPECT_FALSE(f.centre(1).x == 2000 && f.centre(1).y == 2000 && f.im[1].facing() == 8);
}

namespace {

// A rectangle floor of facing pairs for the pass thru: each pair's partners in cells a and b,
// centres given, the rest of the floor empty.
struct PassFloor {
    PassThruFloor floor{};
    QString mask = QString(12, u'0');
    void put(int cell, int x, int y, int facing, bool moving = true) {
        floor[cell] = {{x, y}, facing};
        if (moving) mask[cell - 1] = u'1';
    }
    // The plan's code danced through the floor's executors from these places (corners = centre
    // - 300); answers the end centres and the closest two dancers came.
    struct Danced {
        std::array<FloorPoint, 13> end{};
        std::array<int, 13> facing{};
        engine::Approach closest;
    };
    Danced dance(const QString& code) const {
        QString couple;
        engine::MacroRunner runner(engine::RectangleFloor, couple);
        FrameBuffer = FrameBufferType();
        ActiveFlags.fill(0);
        FrameIndex = 0;
        for (int k = 1; k <= 12; ++k) {
            const PassThruDancer& d = floor[k];
            if (d.facing < 0) continue;
            FrameBuffer.at(0, k) = FrameCell{static_cast<int16_t>(d.centre.x - 300), static_cast<int16_t>(d.centre.y - 300),
                                             static_cast<int16_t>(d.facing)};
            if (mask[k - 1] == u'1') ActiveFlags[k] = -1;
        }
        runner.RunMacroText(code);
        Danced out;
        const int frames = FrameIndex;
        CarryStillCells(12, frames);
        int dancers = 0;
        for (int k = 1; k <= 12; ++k) {
            const FrameCell& c = FrameBuffer.at(frames, k);
            out.end[k] = {c.x + 300, c.y + 300};
            out.facing[k] = c.facing;
            if (floor[k].facing >= 0) dancers = k;
        }
        out.closest = engine::ClosestOf(engine::ClosestPairs(dancers, frames), dancers);
        return out;
    }
};

}  // namespace

// Pass thru: the facing pairs are found, the recorded dancer's three lines are solved, and the
// move danced by the floor's executors brings every partner onto the other's place, passing right
// shoulders at a couple's width.
TEST(Solvers, PassThruWorkedCases) {
    struct Pair { int a, ax, ay, af, b, bx, by, bf; };
    struct Row {
        const char* what;
        std::vector<Pair> pairs;
        int recorded, mode;
        const char* code;
    };
    const Row rows[] = {
        {"column 1200 apart", {{1, 2300, 2300, 16, 2, 2300, 3500, 0}}, 1, 0,
         "L0424-0.785004L06000     006L04240.7854004"},
        {"two columns, turn right", {{1, 2300, 2300, 16, 2, 2300, 3500, 0}, {3, 3500, 2300, 16, 4, 3500, 3500, 0}}, 2, 5,
         "L0424-7.068004L0600-6.283006L0424-5.497004T-8008"},
        {"row 1800 apart, turn left", {{5, 1100, 3500, 24, 6, 2900, 3500, 8}}, 5, 6,
         "L0670-0.463006L06000     006L06700.4636006T+8008"},
        {"row 600 apart", {{7, 3500, 1100, 24, 8, 4100, 1100, 8}}, 8, 0,
         "L0300-1.570003L0600-6.283006L0300-4.712003"},
        {"face in after", {{1, 2300, 2300, 16, 2, 2300, 3500, 0}}, 1, 3,
         "L0424-0.785004L06000     006L04240.7854004TI8008"},
    };
    for (const Row& r : rows) {
        PassFloor p;
        for (const Pair& q : r.pairs) {
            p.put(q.a, q.ax, q.ay, q.af);
            p.put(q.b, q.bx, q.by, q.bf);
        }
        for (int k = 1; k <= 12; ++k)   // the others stand still in a row off the floor
            if (p.floor[k].facing < 0) p.put(k, 700 * k, 7500, 0, false);
        const PassThruPlan plan = SolvePassThru(p.floor, p.mask, r.recorded, r.mode);
        ASSERT_TRUE(plan.ok()) << r.what << ": " << plan.refusalText.toStdString();
        EXPECT_EQ(plan.code().toStdString(), r.code) << r.what;
        EXPECT_EQ(plan.steps(), [&] {
            int n = 0;
            for (const SolvedMacro& l : plan.lines) n += l.steps;
            return n + (r.mode ? 8 : 0);
        }()) << r.what;
        // Danced without the turn: each partner ends on the other's place.
        const PassFloor::Danced d = p.dance(plan.lines[0].code + plan.lines[1].code + plan.lines[2].code);
        for (const Pair& q : r.pairs) {
            EXPECT_EQ(d.end[q.a].x, q.bx) << r.what;
            EXPECT_EQ(d.end[q.a].y, q.by) << r.what;
            EXPECT_EQ(d.end[q.b].x, q.ax) << r.what;
            EXPECT_EQ(d.end[q.b].y, q.ay) << r.what;
            EXPECT_EQ(d.facing[q.a], q.af) << r.what;
        }
        EXPECT_EQ(d.end[12].x, 8400);
        EXPECT_GE(d.closest.distance, 500) << r.what << ": dancers " << d.closest.dancerA << " and " << d.closest.dancerB;
        // The last line's target is where the recorded dancer ended.
        EXPECT_EQ(plan.targets[2].x, d.end[r.recorded].x) << r.what;
        EXPECT_EQ(plan.targets[2].y, d.end[r.recorded].y) << r.what;
    }
}

TEST(Solvers, PassThruRefusals) {
    const QString noPair = QStringLiteral("Cannot identify opposite dancers for PASS THRU!");
    const QString noLine = QStringLiteral("Cannot find resolution for this move!");
    struct Row { const char* what; std::vector<std::array<int, 4>> dancers; const char* mask; int recorded; QString text; const char* code; };
    const Row rows[] = {
        {"pairs 1200 and 1800 apart", {{2300, 2300, 16, 0}, {2300, 3500, 0, 0}, {3500, 1700, 16, 0}, {3500, 3500, 0, 0}},
         "111100000000", 1, noPair, "5241011"},
        {"back to back but too far", {{2300, 1300, 0, 0}, {2300, 3500, 16, 0}}, "110000000000", 1, noPair, "5241011"},
        {"nobody faces anybody", {{2300, 2300, 0, 0}, {2300, 3500, 0, 0}}, "110000000000", 1, noPair, "5241011"},
        {"the partner does not move", {{2300, 2300, 16, 0}, {2300, 3500, 0, 0}}, "100000000000", 1, noPair, "5241011"},
        {"1100 apart: the first target lies between grid points", {{2300, 2300, 16, 0}, {2300, 3400, 0, 0}},
         "110000000000", 1, noLine, "5211011"},
        {"the recorded dancer faces a diagonal", {{2300, 2300, 16, 0}, {2300, 3500, 0, 0}, {4000, 4000, 4, 0}},
         "111000000000", 3, noLine, "5211011"},
    };
    for (const Row& r : rows) {
        PassThruFloor floor{};
        for (size_t k = 0; k < r.dancers.size(); ++k) floor[k + 1] = {{r.dancers[k][0], r.dancers[k][1]}, r.dancers[k][2]};
        const PassThruPlan plan = SolvePassThru(floor, QString::fromLatin1(r.mask), r.recorded, 0);
        EXPECT_FALSE(plan.ok()) << r.what;
        EXPECT_EQ(plan.refusalText, r.text) << r.what;
        EXPECT_EQ(plan.refusalCode, QString::fromLatin1(r.code)) << r.what;
    }
    // Back to back pair too: the test does not ask who is in front.
    PassThruFloor floor{};
    floor[1] = {{2300, 2300}, 0};
    floor[2] = {{2300, 3500}, 16};
    EXPECT_TRUE(SolvePassThru(floor, QStringLiteral("110000000000"), 1, 0).ok());
}
