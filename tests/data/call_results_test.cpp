// Calls that reach the formation their row names but were once danced wrong, checked against the
// definitions worked out by hand: who stands where after the call.
#include "engine/ActiveDancers.h"
#include "engine/FloorDancer.h"
#include "platform/db/Connection.h"
#include "tests/common/TestSupport.h"
#include "tests/data/SequenceSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr int16_t All = 2000, Heads = 2100, Sides = 2200;

class CallResults : public SharedFixture<::testing::Test> {
protected:
    sequences::State Dance(std::initializer_list<std::pair<int, int16_t>> calls) {
        const QString db = base_->path();
        sequences::State state{sequences::Lay(db, 2, 0), 2, 0};
        for (const auto& [call, actives] : calls) {
            const QString why = sequences::PlayCall(*conn_, db, state, call, actives);
            EXPECT_TRUE(why.isEmpty()) << qPrintable(why);
        }
        return state;
    }
};

int Sex(const sequences::Dancer& d) { return d.code.left(1).toInt(); }
int Couple(const sequences::Dancer& d) { return d.code.mid(1, 1).toInt(); }

}  // namespace

// Circle to a line: the outside couple's left dancer breaks and leads the line out to the right,
// so each line reads, from its left end, boy, his partner, boy, his partner: the couple that led
// in (the original inside couple) on the left half, the outside couple on the right half.
TEST_F(CallResults, CircleToALineKeepsEachCoupleTogetherBoyOnTheLeft) {
    const struct {
        const char* what;
        std::initializer_list<std::pair<int, int16_t>> calls;
        int leftCouple[2];   // the couple at the left end of the line of slots 1..4 and of 5..8
    } cases[] = {
        {"heads lead right", {{123, Heads}, {113, All}}, {1, 3}},
        {"sides lead left", {{124, Sides}, {113, All}}, {2, 4}},
    };
    for (const auto& c : cases) {
        const sequences::State s = Dance(c.calls);
        ASSERT_EQ(s.formID, 25) << c.what;
        // Slots 1..4 and 5..8 run along each line from its left end (facing the other line).
        for (int line = 0; line < 2; ++line) {
            const auto* d = &s.floor[4 * line];
            EXPECT_EQ(Couple(d[0]), c.leftCouple[line]) << c.what << " line " << line;
            for (int k = 0; k < 4; k += 2) {
                EXPECT_EQ(Sex(d[k]), 1) << c.what << " line " << line << " slot " << k + 1;
                EXPECT_EQ(Sex(d[k + 1]), 2) << c.what << " line " << line << " slot " << k + 2;
                EXPECT_EQ(Couple(d[k]), Couple(d[k + 1])) << c.what << " line " << line << ": partners apart";
            }
        }
    }
}

// Half tag from lines: the dancers of each line face its centre and pass right shoulders half
// way: each line becomes a right-hand box, and the two boxes stand as parallel right-hand waves.
TEST_F(CallResults, HalfTagEndsInParallelRightHandWaves) {
    const sequences::State out = Dance({{124, Sides}, {113, All}, {107, All}});
    ASSERT_EQ(out.formID, 30);
    sequences::State s = out;
    const QString why = sequences::PlayCall(*conn_, base_->path(), s, 181, All);
    ASSERT_TRUE(why.isEmpty()) << qPrintable(why);
    EXPECT_EQ(s.formID, 31);
    // In a right-hand wave every dancer holds the right hand with a neighbour facing the other way.
    for (const sequences::Dancer& d : s.floor) {
        const int rx = d.facing == 0 ? 600 : d.facing == 16 ? -600 : 0;
        const int ry = d.facing == 8 ? -600 : d.facing == 24 ? 600 : 0;
        const auto right = std::find_if(s.floor.begin(), s.floor.end(), [&](const sequences::Dancer& o) {
            return o.x == d.x + rx && o.y == d.y + ry;
        });
        ASSERT_NE(right, s.floor.end()) << qPrintable(d.code) << ": no hand held by the right";
        EXPECT_EQ((right->facing + 16) % 32, d.facing) << qPrintable(d.code);
    }
}

namespace {

// A place on the square's floor: the left and top of the dancer's cell and its facing (0 north,
// 8 west, 16 south, 24 east).
struct Place {
    int x, y, facing;
};
constexpr int N = 0, W = 8, S = 16, E = 24;
constexpr int16_t Boys = 2050, Girls = 2060, EndsOnly = 2400;

}  // namespace

// Dancer by dancer: each call danced from a formation laid in its normal arrangement, and where
// every dancer ends, worked out by hand from the call's definition. Positions 1..4 are listed;
// their opposites 5..8 end on the opposite places (x and y mirrored about the floor's middle,
// facing turned half).
TEST_F(CallResults, EveryDancerEndsWhereTheDefinitionPutsHim) {
    const struct {
        const char* what;
        int call;
        int16_t actives;
        int from;
        Place start[4];   // positions 1..4 of the start formation, as a check of the table
        Place end[4];
    } cases[] = {
        // Right-hand waves: 1 (1300 N), 2 (2500 N), 3 (3100 S) in the south wave, 4 (2500 N) in the
        // north one (the slots go round the boxes the waves stand in). The ends cross fold to
        // face the far centre, each centre follows its own end round and stands a step back
        // beside it: facing couples, each end with the centre whose hand it held.
        {"recycle, right-hand waves", 179, All, 31,
         {{1300, 2900, N}, {2500, 2900, N}, {3100, 2900, S}, {2500, 1500, N}},
         {{2500, 2500, S}, {2500, 3300, N}, {1900, 3300, N}, {2500, 1900, N}}},
        {"recycle, left-hand waves", 179, All, 32,
         {{1300, 2900, S}, {1900, 2900, N}, {3100, 2900, N}, {2500, 2900, S}},
         {{2500, 3300, N}, {1900, 3300, N}, {1900, 2500, S}, {2500, 2500, S}}},
        // Each end with the centre beside it turns half by the right, the new centres half by the left.
        {"swing thru, right-hand waves", 173, All, 31,
         {{1300, 2900, N}, {2500, 2900, N}, {3100, 2900, S}, {2500, 1500, N}},
         {{2500, 2900, N}, {3100, 2900, S}, {1900, 2900, S}, {3100, 1500, S}}},
        // From a left-hand wave the centres turn first by the right, then the ends by the left.
        {"swing thru, left-hand waves", 173, All, 32,
         {{1300, 2900, S}, {1900, 2900, N}, {3100, 2900, N}, {2500, 2900, S}},
         {{1900, 2900, N}, {3100, 2900, N}, {2500, 2900, S}, {1300, 2900, S}}},
        // Half by the right, the centres three quarters by the left while the ends move up a
        // quarter: each wave turns a quarter about its own centre and the two slide apart along
        // the set's axis into a right-hand tidal wave (the south wave south of the middle), as the
        // outside checker dances it.
        {"spin the top, right-hand waves", 154, All, 31,
         {{1300, 2900, N}, {2500, 2900, N}, {3100, 2900, S}, {2500, 1500, N}},
         {{2200, 3100, W}, {2200, 4300, W}, {2200, 3700, E}, {2200, 1900, W}}},
        // Those facing in walk to the place ahead, those facing out run right into the place
        // of the dancer beside them: everybody ends in the mini-wave partner's place, turned.
        // Right-hand columns: 1..4 the east column from north to south, all facing south (the
        // slots go round the columns the way zero lines touched a quarter read in sequence).
        {"scoot back, right-hand columns", 182, All, 35,
         {{2500, 1300, S}, {2500, 1900, S}, {2500, 2500, S}, {2500, 3100, S}},
         {{1900, 1300, N}, {1900, 1900, N}, {1900, 2500, N}, {1900, 3100, N}}},
        // The even positions run right round the dancer beside them, who slides over.
        {"girls run, right-hand columns", 174, Girls, 35,
         {{2500, 1300, S}, {2500, 1900, S}, {2500, 2500, S}, {2500, 3100, S}},
         {{1900, 1100, S}, {1900, 1900, N}, {1900, 2500, S}, {1900, 3300, N}}},
        {"boys run, right-hand waves", 174, Boys, 31,
         {{1300, 2900, N}, {2500, 2900, N}, {3100, 2900, S}, {2500, 1500, N}},
         {{1900, 2900, S}, {3100, 2900, N}, {2500, 2900, N}, {3100, 1500, N}}},
        // Each end casts off three quarters with the centre beside it round their hands.
        {"cast off 3/4, right-hand waves", 156, All, 31,
         {{1300, 2900, N}, {2500, 2900, N}, {3100, 2900, S}, {2500, 1500, N}},
         {{1500, 3100, W}, {2900, 3100, W}, {2900, 2500, E}, {2900, 1900, W}}},
        // From lines the end is the pivot and the centre walks round it three quarters.
        {"cast off 3/4, lines facing out", 156, All, 30,
         {{1900, 2900, S}, {1300, 2900, S}, {3100, 2900, S}, {2500, 2900, S}},
         {{1500, 2500, E}, {1500, 3100, E}, {2900, 3100, W}, {2900, 2500, W}}},
        // The right-hand dancers step ahead into a tandem and pull by, everybody left touch 1/4:
        // a left-hand wave along the set with the original left-hand dancers in its centre.
        {"dixie style to a wave, facing lines", 523, All, 25,
         {{1300, 2900, N}, {1900, 2900, N}, {2500, 2900, N}, {3100, 2900, N}},
         {{1500, 2500, W}, {1500, 1300, W}, {2900, 2500, W}, {2900, 1300, W}}},
        // The centres are the pivots: each couple wheels half toward the middle of its line.
        {"wheel and deal, right-hand two-faced lines", 136, All, 33,
         {{1300, 2900, N}, {1900, 2900, N}, {3100, 2900, S}, {1900, 1500, N}},
         {{2500, 2500, S}, {1900, 2500, S}, {1900, 3300, N}, {1900, 1100, S}}},
        // The couples facing in step ahead into a two-faced line in the middle and wheel and
        // deal there, those facing out wheel in place: a double pass thru.
        {"ferris wheel, right-hand two-faced lines", 145, All, 33,
         {{1300, 2900, N}, {1900, 2900, N}, {3100, 2900, S}, {1900, 1500, N}},
         {{2500, 1900, S}, {1900, 1900, S}, {1900, 3300, N}, {1900, 1100, S}}},
        // Face the middle of the line and pass right shoulders all the way: the leaders end
        // ahead, a completed double pass thru across the set.
        {"tag the line, lines facing out", 180, All, 30,
         {{1900, 2900, S}, {1300, 2900, S}, {3100, 2900, S}, {2500, 2900, S}},
         {{3300, 2500, E}, {2500, 2500, E}, {1900, 2500, W}, {1100, 2500, W}}},
        // Half way: each leader ends beside the other half's trailer, right hands.
        {"half tag, lines facing out", 181, All, 30,
         {{1900, 2900, S}, {1300, 2900, S}, {3100, 2900, S}, {2500, 2900, S}},
         {{2900, 2500, E}, {1500, 2500, E}, {2900, 3100, W}, {1500, 3100, W}}},
        // The leaders roll back into the trailers' places, the trailers step ahead.
        {"zoom, double pass thru", 140, All, 38,
         {{1900, 3300, N}, {2500, 3300, N}, {1900, 2500, N}, {2500, 2500, N}},
         {{1900, 2500, N}, {2500, 2500, N}, {1900, 3300, N}, {2500, 3300, N}}},
        // Those facing in walk to the place ahead, those facing out dodge into the walker's.
        {"walk and dodge, right-hand waves", 157, All, 31,
         {{1300, 2900, N}, {2500, 2900, N}, {3100, 2900, S}, {2500, 1500, N}},
         {{1300, 1500, N}, {2500, 1500, N}, {2500, 2900, S}, {3100, 1500, N}}},
        // The ends circulate on the ends' path and the centres on the centres': facing in across
        // to the other wave, facing out round to the other place of the same kind in their own.
        {"circulate, right-hand waves", 132, All, 31,
         {{1300, 2900, N}, {2500, 2900, N}, {3100, 2900, S}, {2500, 1500, N}},
         {{1300, 1500, N}, {2500, 1500, N}, {1300, 2900, N}, {1900, 1500, S}}},
        {"couples circulate, right-hand two-faced lines", 133, All, 33,
         {{1300, 2900, N}, {1900, 2900, N}, {3100, 2900, S}, {1900, 1500, N}},
         {{1300, 1500, N}, {1900, 1500, N}, {1300, 2900, N}, {2500, 1500, S}}},
        // A right-hand quarter turn of each mini-wave about its hands.
        {"hinge, right-hand waves", 177, All, 31,
         {{1300, 2900, N}, {2500, 2900, N}, {3100, 2900, S}, {2500, 1500, N}},
         {{1500, 2500, E}, {2900, 2500, E}, {2900, 3100, W}, {2900, 1300, E}}},
        // Folding from a mini-wave ends in tandem: each end behind the centre it held.
        {"ends fold, right-hand waves", 164, EndsOnly, 31,
         {{1300, 2900, N}, {2500, 2900, N}, {3100, 2900, S}, {2500, 1500, N}},
         {{1900, 2500, S}, {2500, 2500, N}, {2500, 3100, N}, {2500, 1300, N}}},
        // Eight chain thru 1 (1900 3300 N) 2 (2500 3300 N) 3 (2500 2500 S) 4 (2500 1900 N): each
        // couple slides ahead and to its left beside the couple it faced: right-hand two-faced lines.
        {"veer left, eight chain thru", 125, All, 5,
         {{1900, 3300, N}, {2500, 3300, N}, {2500, 2500, S}, {2500, 1900, N}},
         {{1300, 2900, N}, {1900, 2900, N}, {3100, 2900, S}, {1900, 1500, N}}},
        {"veer right, eight chain thru", 126, All, 5,
         {{1900, 3300, N}, {2500, 3300, N}, {2500, 2500, S}, {2500, 1900, N}},
         {{2500, 2900, N}, {3100, 2900, N}, {1900, 2900, S}, {3100, 1500, N}}},
        // The boy turns a quarter right, the girl he faces a quarter left: a couple, boy on the left.
        {"star thru, eight chain thru", 128, All, 5,
         {{1900, 3300, N}, {2500, 3300, N}, {2500, 2500, S}, {2500, 1900, N}},
         {{1500, 2500, E}, {2900, 2500, W}, {2900, 3100, W}, {2900, 1300, W}}},
        {"slide thru, facing lines", 158, All, 25,
         {{1300, 2900, N}, {1900, 2900, N}, {2500, 2900, N}, {3100, 2900, N}},
         {{1100, 1900, E}, {1900, 1900, W}, {2500, 1900, E}, {3300, 1900, W}}},
        // The boy and the girl he faces trade places by the right, the girl under his arm.
        {"box the gnat, eight chain thru", 131, All, 5,
         {{1900, 3300, N}, {2500, 3300, N}, {2500, 2500, S}, {2500, 1900, N}},
         {{1900, 2500, S}, {2500, 2500, S}, {2500, 3300, N}, {2500, 1100, S}}},
        // The centres facing in pass thru, the outsides facing out partner trade.
        // Trade by: 1, 2 the south outside couple, 3 the north centre couple's east dancer, 4 the
        // south centre couple's east dancer (the slots the zero box reads in after the trade by).
        {"trade by", 143, All, 37,
         {{2500, 3300, S}, {1900, 3300, S}, {2500, 1900, S}, {2500, 2500, N}},
         {{1900, 3300, N}, {2500, 3300, N}, {2500, 2500, S}, {2500, 1900, N}}},
        // Ends and centres half by the right, the new centres three quarters by the left into a wave
        // across the set, its very centres half, a left-hand star three quarters on each side, the
        // new very centres half, three quarters back into the waves while the others turn out:
        // each end ends an end a quarter round the set (the south wave's west end on the north
        // wave's west end, its east end on its west end), each centre a centre.
        {"spin chain the gears, right-hand waves", 217, All, 31,
         {{1300, 2900, N}, {2500, 2900, N}, {3100, 2900, S}, {2500, 1500, N}},
         {{1300, 1500, N}, {1900, 2900, S}, {1300, 2900, N}, {2500, 2900, N}}},
        {"spin chain the gears, left-hand waves", 217, All, 32,
         {{1300, 2900, S}, {1900, 2900, N}, {3100, 2900, N}, {2500, 2900, S}},
         {{3100, 2900, N}, {2500, 2900, S}, {3100, 1500, N}, {2500, 1500, S}}},
        // Each pair touches and turns a quarter by the right.
        {"touch 1/4, facing lines", 144, All, 25,
         {{1300, 2900, N}, {1900, 2900, N}, {2500, 2900, N}, {3100, 2900, N}},
         {{1300, 1900, E}, {1900, 1900, E}, {2500, 1900, E}, {3100, 1900, E}}},
        // Turn and deal: a half tag (face the middle of the line, pass right shoulders half way) and
        // a quarter more the same way: each line becomes two couples in its own place, everybody
        // facing the other way. Lines facing out: the east half (the right-hand couple) leads.
        {"turn and deal, lines facing out", 224, All, 30,
         {{1900, 2900, S}, {1300, 2900, S}, {3100, 2900, S}, {2500, 2900, S}},
         {{2500, 2500, N}, {1900, 2500, N}, {2500, 3300, N}, {1900, 3300, N}}},
        {"turn and deal, facing lines", 224, All, 25,
         {{1300, 2900, N}, {1900, 2900, N}, {2500, 2900, N}, {3100, 2900, N}},
         {{1900, 2500, S}, {2500, 2500, S}, {1900, 3300, S}, {2500, 3300, S}}},
        // Right-hand two-faced lines: each line becomes facing couples (an eight chain thru); left-hand
        // ones a trade by (the couples that end in the middle face in).
        {"turn and deal, right-hand two-faced lines", 224, All, 33,
         {{1300, 2900, N}, {1900, 2900, N}, {3100, 2900, S}, {1900, 1500, N}},
         {{1900, 2500, S}, {2500, 2500, S}, {2500, 3300, N}, {2500, 1100, S}}},
        {"turn and deal, left-hand two-faced lines", 224, All, 34,
         {{2500, 2900, N}, {3100, 2900, N}, {1900, 2900, S}, {3100, 1500, N}},
         {{1900, 3300, S}, {2500, 3300, S}, {2500, 2500, N}, {2500, 1900, S}}},
        {"turn and deal, right-hand waves", 224, All, 31,
         {{1300, 2900, N}, {2500, 2900, N}, {3100, 2900, S}, {2500, 1500, N}},
         {{1900, 2500, S}, {1900, 3100, S}, {2500, 3100, N}, {1900, 1900, S}}},
        // From a tidal wave each half of the line of eight turns and deals on its own; the two boxes'
        // rows make parallel waves of the other hand.
        {"turn and deal, right-hand tidal wave", 224, All, 70,
         {{100, 2200, N}, {700, 2200, S}, {1900, 2200, S}, {1300, 2200, N}},
         {{1300, 1500, S}, {1900, 1500, N}, {1900, 2900, N}, {1300, 2900, S}}},
        // 3/4 tag the line: the leaders pass and walk on to the far end, the trailers meet in the
        // middle by the right: a right-hand three-quarter tag across the set.
        {"3/4 tag the line, lines facing out", 226, All, 30,
         {{1900, 2900, S}, {1300, 2900, S}, {3100, 2900, S}, {2500, 2900, S}},
         {{2900, 2500, E}, {2200, 2500, E}, {2200, 3100, W}, {1500, 2500, W}}},
        {"3/4 tag the line, right-hand waves", 226, All, 31,
         {{1300, 2900, N}, {2500, 2900, N}, {3100, 2900, S}, {2500, 1500, N}},
         {{2200, 2500, E}, {1500, 2500, W}, {2200, 3100, W}, {1500, 1900, W}}},
        // Triple trade: the three pairs in the middle of the tidal line trade, the very ends stand.
        {"triple trade, right-hand tidal wave", 225, All, 70,
         {{100, 2200, N}, {700, 2200, S}, {1900, 2200, S}, {1300, 2200, N}},
         {{100, 2200, N}, {1300, 2200, N}, {2500, 2200, N}, {700, 2200, S}}},
        // Single circle to a wave: the facing pair circles half way to the left and steps to a
        // right-hand wave: each dancer on the wave place of the one it faced.
        {"single circle to a wave, eight chain thru", 227, All, 5,
         {{1900, 3300, N}, {2500, 3300, N}, {2500, 2500, S}, {2500, 1900, N}},
         {{1900, 2900, S}, {3100, 2900, S}, {2500, 2900, N}, {3100, 1500, S}}},
        // From facing lines: the pairs facing across circle half way and step into a right-hand tidal
        // wave along the middle of the set.
        {"single circle to a wave, facing lines", 227, All, 25,
         {{1300, 2900, N}, {1900, 2900, N}, {2500, 2900, N}, {3100, 2900, N}},
         {{700, 2200, S}, {1900, 2200, S}, {3100, 2200, S}, {4300, 2200, S}}},
        // Dixie grand: the leaders pull by, then everybody two more pull bys round the ring, those
        // who faced north on the west side (south on the east) clockwise; each ends on the grand ring
        // (the circle's places, formation 77) facing the next dancer of the grand along the ring, the
        // two of each pair face to face (as the outside checker leaves them). The west leader 3 ends
        // on ring 6, the east leader 4 on ring 7, the trailers 1 on ring 8 and 2 on ring 5. From an
        // eight chain thru everybody pulls by across the box first: 1 ends on ring 6, 2 on ring 5, 3
        // on ring 8, 4 on ring 7.
        {"dixie grand, eight chain thru", 228, All, 5,
         {{1900, 3300, N}, {2500, 3300, N}, {2500, 2500, S}, {2500, 1900, N}},
         {{1600, 800, 24}, {2800, 800, 8}, {800, 2800, 0}, {800, 1600, 16}}},
        {"dixie grand, double pass thru", 228, All, 38,
         {{1900, 3300, N}, {2500, 3300, N}, {1900, 2500, N}, {2500, 2500, N}},
         {{800, 2800, 0}, {2800, 800, 8}, {1600, 800, 24}, {800, 1600, 16}}},
        // Square thru 5: four hands bring every dancer of the box back onto its own place, turned a
        // quarter in; it turns in once more, facing the way it faced at the start, and pulls by the
        // dancer it faced then: each ends where one hand puts it. Heads: back to back in the middle
        // facing their own walls, the sides at home.
        {"square thru 5, heads from the squared set", 25, Heads, 2,
         {{1900, 3700, N}, {2500, 3700, N}, {3700, 2500, W}, {3700, 1900, W}},
         {{1900, 1900, N}, {2500, 1900, N}, {3700, 2500, W}, {3700, 1900, W}}},
        {"square thru 5, eight chain thru", 25, All, 5,
         {{1900, 3300, N}, {2500, 3300, N}, {2500, 2500, S}, {2500, 1900, N}},
         {{1900, 2500, N}, {2500, 2500, N}, {2500, 3300, S}, {2500, 1100, N}}},
        {"square thru 5, facing lines", 25, All, 25,
         {{1300, 2900, N}, {1900, 2900, N}, {2500, 2900, N}, {3100, 2900, N}},
         {{1300, 1500, N}, {1900, 1500, N}, {2500, 1500, N}, {3100, 1500, N}}},
        // Left square thru 5: the first pull by passes left shoulders; the same places.
        {"left square thru 5, heads from the squared set", 530, Heads, 2,
         {{1900, 3700, N}, {2500, 3700, N}, {3700, 2500, W}, {3700, 1900, W}},
         {{1900, 1900, N}, {2500, 1900, N}, {3700, 2500, W}, {3700, 1900, W}}},
        {"left square thru 5, eight chain thru", 530, All, 5,
         {{1900, 3300, N}, {2500, 3300, N}, {2500, 2500, S}, {2500, 1900, N}},
         {{1900, 2500, N}, {2500, 2500, N}, {2500, 3300, S}, {2500, 1100, N}}},
        {"left square thru 5, facing lines", 530, All, 25,
         {{1300, 2900, N}, {1900, 2900, N}, {2500, 2900, N}, {3100, 2900, N}},
         {{1300, 1500, N}, {1900, 1500, N}, {2500, 1500, N}, {3100, 1500, N}}},
        // Spin chain and exchange the gears: spin chain the gears up to the stars turned three
        // quarters (the south star: 8 leading between the stars, then 5, 2, 3); each star's leader
        // goes three quarters round the other star and flips in to a centre, the second walks on to
        // the end beyond it, the third flips in after a quarter, the last walks a quarter to the near
        // end: the south star makes the north wave, west to east 3, 2, 8, 5. Waves of the same hand
        // in the same places.
        {"spin chain and exchange the gears, right-hand waves", 229, All, 31,
         {{1300, 2900, N}, {2500, 2900, N}, {3100, 2900, S}, {2500, 1500, N}},
         {{1300, 2900, N}, {1900, 1500, S}, {1300, 1500, N}, {1900, 2900, S}}},
        // From left-hand waves the mirror image (east and west exchanged).
        {"spin chain and exchange the gears, left-hand waves", 229, All, 32,
         {{1300, 2900, S}, {1900, 2900, N}, {3100, 2900, N}, {2500, 2900, S}},
         {{3100, 1500, N}, {2500, 1500, S}, {3100, 2900, N}, {1900, 1500, N}}},
        // Peel the top from columns (each half a box circulate formation): the leaders peel off away
        // from the middle of their box onto the ends of a line across, the trailers step ahead into
        // its middle; the line slides along itself (the south one east, the north one west) and fans
        // the top: the trailers turn three quarters by the hand they hold, the leaders move up a
        // quarter, and the two waves close in end to end, each on its own half of the set.
        // Right-hand columns (1..4 the east column from north to south, facing south; 1 and 3
        // trailers, 2 and 4 leaders) end in a left-hand tidal wave along the set on x 2200, as the
        // outside checker dances it.
        {"peel the top, right-hand columns", 230, All, 35,
         {{2500, 1300, S}, {2500, 1900, S}, {2500, 2500, S}, {2500, 3100, S}},
         {{2200, 700, E}, {2200, 100, W}, {2200, 3100, E}, {2200, 2500, W}}},
        // Left-hand columns (1 the west column's north dancer facing south, 2..4 the east column from
        // the north, facing north; 1 and 3 trailers): the mirror image, a right-hand tidal wave.
        {"peel the top, left-hand columns", 230, All, 36,
         {{1900, 1300, S}, {2500, 1300, N}, {2500, 1900, N}, {2500, 2500, N}},
         {{2200, 700, W}, {2200, 1900, W}, {2200, 1300, E}, {2200, 4300, W}}},
    };
    const QString db = base_->path();
    for (const auto& c : cases) {
        sequences::State s{sequences::Lay(db, c.from, 0), c.from, 0};
        for (int k = 0; k < 4; ++k) {
            ASSERT_EQ(s.floor[k].x, c.start[k].x) << c.what << " position " << k + 1;
            ASSERT_EQ(s.floor[k].y, c.start[k].y) << c.what << " position " << k + 1;
            ASSERT_EQ(s.floor[k].facing, c.start[k].facing) << c.what << " position " << k + 1;
        }
        const sequences::Floor before = s.floor;
        const QString why = sequences::PlayCall(*conn_, db, s, c.call, c.actives);
        ASSERT_TRUE(why.isEmpty()) << c.what << ": " << qPrintable(why);
        for (int k = 0; k < 8; ++k) {
            const Place& p = c.end[k % 4];
            const Place want = k < 4 ? p : Place{4400 - p.x, 4400 - p.y, (p.facing + 16) % 32};
            const QString who = before[k].code.left(2);
            const auto d = std::find_if(s.floor.begin(), s.floor.end(),
                                        [&](const sequences::Dancer& o) { return o.code.left(2) == who; });
            ASSERT_NE(d, s.floor.end()) << c.what;
            EXPECT_EQ(d->x, want.x) << c.what << ": position " << k + 1;
            EXPECT_EQ(d->y, want.y) << c.what << ": position " << k + 1;
            EXPECT_EQ(d->facing, want.facing) << c.what << ": position " << k + 1;
        }
    }
}

// The tag family by its fractions: a half tag and an extend is a 3/4 tag the line, a 3/4 tag and an
// extend a tag the line, dancer by dancer.
TEST_F(CallResults, TagFractionsAddUp) {
    const struct {
        const char* what;
        std::initializer_list<std::pair<int, int16_t>> calls, same;
    } cases[] = {
        {"3/4 tag the line, extend = tag the line (lines facing out)",
         {{124, Sides}, {113, All}, {107, All}, {226, All}, {522, All}}, {{124, Sides}, {113, All}, {107, All}, {180, All}}},
        {"half tag, extend = 3/4 tag the line (lines facing out)",
         {{124, Sides}, {113, All}, {107, All}, {181, All}, {522, All}}, {{124, Sides}, {113, All}, {107, All}, {226, All}}},
        {"3/4 tag the line, extend = tag the line (right-hand waves)",
         {{24, Heads}, {520, All}, {226, All}, {522, All}}, {{24, Heads}, {520, All}, {180, All}}},
    };
    for (const auto& c : cases) {
        const sequences::State a = Dance(c.calls);
        const sequences::State b = Dance(c.same);
        ASSERT_EQ(a.formID, b.formID) << c.what;
        for (const sequences::Dancer& d : a.floor) {
            const auto o = std::find_if(b.floor.begin(), b.floor.end(),
                                        [&](const sequences::Dancer& e) { return e.code.left(2) == d.code.left(2); });
            ASSERT_NE(o, b.floor.end()) << c.what;
            EXPECT_EQ(o->x, d.x) << c.what << ": " << qPrintable(d.code);
            EXPECT_EQ(o->y, d.y) << c.what << ": " << qPrintable(d.code);
            EXPECT_EQ(o->facing, d.facing) << c.what << ": " << qPrintable(d.code);
        }
    }
}

// BOYS and GIRLS on the actives panel name the boys and the girls wherever they stand: in every
// shipped formation and every arrangement of the dancers, the code the panel gives for the button
// designates exactly the positions the boys (girls) hold. The code names either a group of the
// formation (its column) or, in the normal arrangement only, the odd (boys) or even (girls)
// positions; a code for another arrangement with the boys' or girls' digit matches no block, so
// the call is not offered rather than danced by others.
TEST_F(CallResults, BoysAndGirlsButtonsNameTheBoysAndTheGirls) {
    const QString db = base_->path();
    static const char* const patterns[] = {"1212", "2121", "1221", "2112", "1122", "2211"};
    int checked = 0;
    for (int form = 1; form <= 360; ++form) {
        sequences::State s{sequences::Lay(db, form, 0), form, 0};
        if (s.floor.empty() || s.floor[0].code.isEmpty()) continue;
        for (const char* pattern : patterns) {
            int couples[3] = {0, 0, 0};
            for (int k = 0; k < 8; ++k) {
                const int sex = QChar::fromLatin1(pattern[k % 4]).digitValue();
                s.floor[k].code = engine::MakeDancerCode(sex, 1 + couples[sex]++ % 4, s.floor[k].facing);
            }
            for (const int sex : {1, 2}) {
                std::vector<QString> tags;
                const int16_t code = sequences::PanelCode(db, s, sex == 1 ? engine::ActBS : engine::ActGS, &tags);
                if (code == 0) continue;
                const engine::ActCodeDigits d = engine::SplitActiveCode(code);
                QString want;
                for (int pos = 1; pos <= 4; ++pos) if (QChar::fromLatin1(pattern[pos - 1]).digitValue() == sex) want += QString::number(pos);
                QString named;
                if (d.R >= 1 && d.R <= 6) {
                    QList<int> ps;
                    for (const QChar c : tags[d.R]) if (c.isDigit()) ps << (c.digitValue() - 1) % 4 + 1;
                    std::sort(ps.begin(), ps.end());
                    for (int p : ps) named += QString::number(p);
                } else if (d.Q == 5 || d.Q == 6) {
                    if (d.A != 2) continue;   // no block carries it: not offered
                    named = d.Q == 5 ? QStringLiteral("13") : QStringLiteral("24");
                } else {
                    ADD_FAILURE() << "formation " << form << " " << pattern << ": code " << code << " names no group";
                    continue;
                }
                EXPECT_EQ(named, want) << "formation " << form << ", arrangement " << pattern << ", "
                                       << (sex == 1 ? "BOYS" : "GIRLS") << ": code " << code;
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 100);
}
