// Choreography on the rectangle, played call by call through the floor engine with recognition
// between the calls, the way the floor plays a routine (the square's sequences use the same
// player). Each sequence starts from a start formation in the normal arrangement and ends in a
// known formation and flip; the ones marked back home end with every dancer on its start place.
#include "engine/MoveCheck.h"
#include "platform/db/Connection.h"
#include "tests/common/TestSupport.h"
#include "tests/data/SequenceSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <set>

using namespace engine;

namespace {

struct Step {
    int call;
    int16_t actives;   // the rectangle's ActiveCode when the call is given
};

struct RectSequence {
    const char* name;
    int start;                 // start formation, flip 0
    std::vector<Step> steps;
    int endForm;
    int endFlip;
    bool backHome;             // every dancer on its start place with its start facing
};

constexpr int16_t All = 2000, Boys = 2050, Girls = 2060;

const RectSequence Sequences[] = {
    {"circle left 1/2, circle right 1/2", 202, {{327, All}, {329, All}}, 202, 0, true},
    {"circle left 1/4 four times", 202, {{161, All}, {161, All}, {161, All}, {161, All}}, 202, 0, true},
    {"circle left 3/4, circle right 3/4", 202, {{505, All}, {509, All}}, 202, 0, true},
    {"circle left 1/4", 202, {{161, All}}, 202, 1, false},
    {"circle left full, circle right full", 202, {{507, All}, {511, All}}, 202, 0, true},
    {"forward and back, swing, half sashay twice", 202, {{51, All}, {5, All}, {108, All}, {108, All}}, 202, 0, true},
    {"promenade, home", 202, {{465, All}, {901, All}}, 202, 0, true},
    {"promenade, promenade 1/2 twice, home", 202, {{465, All}, {172, All}, {172, All}, {901, All}}, 202, 0, true},
    {"promenade, promenade 1/4 four times, square the set", 202,
     {{465, All}, {7, All}, {7, All}, {7, All}, {7, All}, {190, All}}, 202, 0, true},
    {"promenade, wheel around, wheel around, home", 202, {{465, All}, {45, All}, {45, All}, {901, All}}, 202, 0, true},
    {"promenade, girls backtrack twice, home", 202, {{465, All}, {147, Girls}, {147, Girls}, {901, All}}, 202, 0, true},
    {"promenade, boys backtrack twice, home", 202, {{465, All}, {147, Boys}, {147, Boys}, {901, All}}, 202, 0, true},
    {"promenade, u-turn back twice, square the set", 202, {{465, All}, {188, All}, {188, All}, {190, All}}, 202, 0, true},
    {"wrong way promenade, square the set", 202, {{102, All}, {190, All}}, 202, 0, true},
    {"single file promenade, square the set", 202, {{101, All}, {190, All}}, 202, 0, true},
    {"lines: right and left thru twice", 225, {{127, All}, {127, All}}, 225, 0, true},
    {"lines: ladies chain twice, dosado", 225, {{41, All}, {41, All}, {100, All}}, 225, 0, true},
    {"lines: pass thru, partner trade, pass thru, partner trade", 225,
     {{107, All}, {175, All}, {107, All}, {175, All}}, 225, 0, true},
    {"lines: pass thru, bend the line", 225, {{107, All}, {114, All}}, 225, 1, false},
    {"lines: star thru, right and left thru, california twirl, trade by", 225,
     {{128, All}, {127, All}, {129, All}, {143, All}}, 205, 0, false},
    {"twelve chain thru: pass thru, trade by", 205, {{107, All}, {143, All}}, 205, 0, false},
    {"twelve chain thru: right hand star 1/2, left hand star 1/2", 205, {{61, All}, {66, All}}, 205, 0, true},
    {"waves: swing thru, trade twice, swing thru", 231, {{173, All}, {176, All}, {176, All}, {173, All}}, 231, 0, false},
    {"waves: circulate four times", 231, {{132, All}, {132, All}, {132, All}, {132, All}}, 231, 0, true},
    {"waves: boys run, partner trade, pass thru", 231, {{174, Boys}, {175, All}, {107, All}}, 230, 0, false},
    {"waves: girls run, california twirl", 231, {{174, Girls}, {129, All}}, 230, 0, false},
    // HOME from the lines facing out: in sequence where facing lines in sequence partner trade
    {"lines: partner trade, home", 225, {{175, All}, {901, All}}, 202, 0, false},
    {"lines: partner trade, partner trade", 225, {{175, All}, {175, All}}, 225, 0, true},
    {"columns: circulate six times", 235,
     {{132, All}, {132, All}, {132, All}, {132, All}, {132, All}, {132, All}}, 235, 0, false},
};

void PrintTo(const RectSequence& s, std::ostream* os) { *os << s.name; }

class RectangleSequences : public SharedFixture<::testing::TestWithParam<RectSequence>> {};

}  // namespace

TEST_P(RectangleSequences, PlaysThroughAndEndsWhereCallersExpect) {
    const RectSequence& seq = GetParam();
    const QString db = base_->path();
    const sequences::Floor start = sequences::Lay(db, seq.start, 0, RectangleFloor);
    sequences::State state{start, seq.start, 0};
    for (size_t i = 0; i < seq.steps.size(); ++i) {
        SCOPED_TRACE(testing::Message() << seq.name << ": call " << i + 1);
        const QString why = sequences::PlayCall(*conn_, db, state, seq.steps[i].call, seq.steps[i].actives, RectangleFloor);
        ASSERT_TRUE(why.isEmpty()) << qPrintable(why);
    }
    EXPECT_EQ(state.formID, seq.endForm);
    if (!seq.backHome) {
        EXPECT_EQ(state.flip, seq.endFlip);
        return;
    }
    // The rectangle's formations are point symmetric: the same places read in flip f + 2 number
    // the slots from the opposite couples. Back home therefore means every dancer on its own place
    // with its own facing, in flip 0 or 2.
    EXPECT_EQ(state.flip % 2, 0);
    for (const sequences::Dancer& d : start) {
        const auto it = std::find_if(state.floor.begin(), state.floor.end(),
                                     [&](const sequences::Dancer& e) { return e.code == d.code; });
        ASSERT_NE(it, state.floor.end()) << qPrintable(d.code) << " is not on the floor as it started";
        EXPECT_EQ(it->x, d.x) << qPrintable(d.code);
        EXPECT_EQ(it->y, d.y) << qPrintable(d.code);
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, RectangleSequences, ::testing::ValuesIn(Sequences),
                         [](const testing::TestParamInfo<RectSequence>& info) {
                             return "Sequence" + std::to_string(info.index + 1);
                         });

namespace {

// The rectangle's Advanced calls that dance on six couples as on four: from the rectangle's start
// and from the square's start of the same name, with the square's move checked against the outside
// checker dancer by dancer (tests/data/sd_sequences_adv.txt).
struct SameAsSquare {
    int call;
    int rectStart;
    int squareStart;
};

const SameAsSquare AdvancedOnSixCouples[] = {
    {830, 231, 31}, {829, 231, 31}, {831, 231, 31}, {828, 231, 31},   // zig zag, zag zig, zig zig, zag zag
    {830, 232, 32}, {829, 232, 32}, {831, 232, 32}, {828, 232, 32},
    {725, 225, 25}, {726, 225, 25}, {725, 230, 30}, {726, 230, 30},   // quarter in, quarter out
    {721, 225, 25}, {721, 230, 30},                                   // partner tag
    {800, 231, 31}, {800, 232, 32}, {801, 231, 31}, {801, 232, 32},   // box counter rotate, box transfer
    {821, 231, 31}, {821, 232, 32}, {822, 231, 31}, {822, 232, 32},   // split counter rotate, split transfer
    {728, 231, 31}, {728, 232, 32},                                   // scoot and dodge
};

void PrintTo(const SameAsSquare& c, std::ostream* os) { *os << c.call << " from " << c.rectStart; }

// Each dancer's column and row among the places the given dancers stand on, and its facing
// (as the outside checker's pictures read a set).
std::map<QString, QString> Ranks(const sequences::Floor& floor, const std::set<QString>& who) {
    std::set<int> xs, ys;
    for (const auto& d : floor)
        if (who.count(d.code.left(2))) {
            xs.insert(d.x);
            ys.insert(d.y);
        }
    std::map<QString, QString> out;
    for (const auto& d : floor) {
        if (!who.count(d.code.left(2))) continue;
        const int cx = int(std::distance(xs.begin(), xs.find(d.x)));
        const int ry = int(std::distance(ys.begin(), ys.find(d.y)));
        out[d.code.left(2)] = QStringLiteral("%1 %2 %3").arg(cx).arg(ry).arg(((d.facing % 32) + 32) % 32);
    }
    return out;
}

class AdvancedRectangle : public SharedFixture<::testing::TestWithParam<SameAsSquare>> {};
class AdvancedRectangleTable : public SharedFixture<::testing::Test> {};

}  // namespace

// The two west boxes of the rectangle (the dancers of its four west columns) stand as the square's
// two boxes do; after the call they must stand, dancer by dancer, as the square's dancers who
// started on the same places: the rectangle's boxes dance the square's checked figure, and the east
// box is the opposite of the west one.
TEST_P(AdvancedRectangle, TheWestBoxesEndAsTheSquaresCheckedMove) {
    const SameAsSquare& c = GetParam();
    const QString db = base_->path();
    sequences::State rect{sequences::Lay(db, c.rectStart, 0, RectangleFloor), c.rectStart, 0};
    sequences::State square{sequences::Lay(db, c.squareStart, 0), c.squareStart, 0};
    std::set<int> rx;
    for (const auto& d : rect.floor) rx.insert(d.x);
    const int fourthColumn = *std::next(rx.begin(), 3);
    std::set<QString> west, all;
    for (const auto& d : rect.floor)
        if (d.x <= fourthColumn) west.insert(d.code.left(2));
    for (const auto& d : square.floor) all.insert(d.code.left(2));
    ASSERT_EQ(west.size(), 8u);
    // the dancers of both floors who start on the same place of the pictures
    const auto rectBefore = Ranks(rect.floor, west), squareBefore = Ranks(square.floor, all);
    std::map<QString, QString> squareDancerAt;   // picture place -> square dancer
    for (const auto& [code, place] : squareBefore) squareDancerAt[place] = code;
    ASSERT_EQ(squareDancerAt.size(), 8u);
    for (const auto& [code, place] : rectBefore) ASSERT_TRUE(squareDancerAt.count(place)) << qPrintable(code);

    ASSERT_EQ(sequences::PlayCall(*conn_, db, rect, c.call, 2000, RectangleFloor), QString());
    ASSERT_EQ(sequences::PlayCall(*conn_, db, square, c.call, 2000), QString());
    const auto rectAfter = Ranks(rect.floor, west), squareAfter = Ranks(square.floor, all);
    for (const auto& [code, place] : rectBefore) {
        const QString twin = squareDancerAt[place];
        EXPECT_EQ(rectAfter.at(code).toStdString(), squareAfter.at(twin).toStdString())
            << "rectangle dancer " << qPrintable(code) << " (square dancer " << qPrintable(twin) << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, AdvancedRectangle, ::testing::ValuesIn(AdvancedOnSixCouples),
                         [](const testing::TestParamInfo<SameAsSquare>& info) {
                             return "Call" + std::to_string(info.param.call) + "From" +
                                    std::to_string(info.param.rectStart);
                         });

TEST_F(AdvancedRectangleTable, NamesEveryAdvancedMoveOfTheRectangle) {
    std::set<std::pair<int, int>> listed;
    for (const auto& c : AdvancedOnSixCouples) listed.insert({c.call, c.rectStart});
    platform::Statement m(**conn_,
                          "SELECT CallID, FormID FROM HexMoves WHERE CallID BETWEEN 700 AND 899");
    int n = 0;
    while (m.step()) {
        ++n;
        EXPECT_TRUE(listed.count({m.column(0).toInt(), m.column(1).toInt()}))
            << "rectangle move " << m.column(0).toInt() << " from " << m.column(1).toInt() << " is not compared";
    }
    EXPECT_EQ(n, int(std::size(AdvancedOnSixCouples)));
}
