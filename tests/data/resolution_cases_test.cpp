// The resolution check on hand-worked squares, one or more for every shipped formation with a
// get-out: the square is danced from the squared set through the floor engine (or laid down in an
// arrangement the shipped calls do not reach), the get-out labels are worked out from the
// formation row and the dancers as the floor does, and the HOME label's move is danced: from a
// resolved square it brings everybody home.
#include "engine/ActiveDancers.h"
#include "engine/FloorDancer.h"
#include "engine/Resolution.h"
#include "engine/SquareState.h"
#include "platform/db/Connection.h"
#include "tests/common/TestSupport.h"
#include "tests/data/SequenceSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <tuple>

using namespace engine;

namespace {

struct Step {
    int call;
    int16_t actives;
};

// A square laid down instead of danced: the formation in flip 0, the couple digits of the odd
// slots and of the even slots; the odd slots are the boys', or the girls' when halfSashayed.
struct Laid {
    int formID = 0;
    const char* odd = "";
    const char* even = "";
    bool halfSashayed = false;
};

struct Case {
    const char* name;
    std::vector<Step> steps;
    int formID;          // where the square stands
    uint32_t al;         // the AL label's colour (white: not a get-out here)
    bool homeResolves;   // the HOME label names a move that brings everybody home
    Laid laid = {};      // the start instead of the squared set
    uint32_t home = OutGreen;   // the HOME label's colour
};

constexpr int16_t All = 2000, Heads = 2100, Sides = 2200, AllHalfSashayed = 3000;

const Case Cases[] = {
    {"the squared set", {}, 2, OutGreen, true},
    {"heads square thru 4: the corner box", {{24, Heads}}, 5, OutGreen, true},
    {"sides square thru 4: the corner box", {{24, Sides}}, 5, OutGreen, true},
    {"heads square thru 4, right and left thru twice", {{24, Heads}, {127, All}, {127, All}}, 5, OutGreen, true},
    {"heads square thru 4, allemande left", {{24, Heads}, {168, All}}, 5, OutGreen, true},
    // B2 G2 B1 G1 facing B4 G4 B3 G3: the boys read OUT, nobody has the corner across or beside
    {"sides lead left, circle to a line", {{124, Sides}, {113, All}}, 25, OutRed, false, {}, OutRed},
    {"heads lead right, circle to a line", {{123, Heads}, {113, All}}, 25, OutGreen, true},
    {"promenade", {{465, All}}, 11, OutWhite, true},
    {"circle left around: the ring, a quarter on", {{497, All}, {1, All}}, 47, OutGreen, false, {}, OutGrey},
    {"right and left grand: partners meet on the far side", {{103, All}}, 2, OutGreen, true},
    // On the grand ring the boys stand on the even slots (1/2 SASH), each facing clockwise along the
    // ring. Dixie grand from the corner box: each boy faces his partner (the outside checker
    // resolves it with a pass thru before the allemande left): the boys in sequence, the girls not
    // with them.
    {"heads square thru 4, dixie grand", {{24, Heads}, {228, All}}, 77, OutYellow, false, {}, OutGrey},
    // from the double pass thru each boy ends facing his corner along the ring, his partner behind
    // him: the checker resolves it with the allemande left
    {"heads square thru 4, pass to the center, dixie grand", {{24, Heads}, {153, All}, {228, All}}, 77, OutGreen, false,
     {}, OutGrey},
    {"sides square thru 4, pass to the center, dixie grand", {{24, Sides}, {153, All}, {228, All}}, 77, OutGreen, false,
     {}, OutGrey},
    // the heads led right: boys 1 and 3 have changed places round the ring, the checker has no
    // resolve
    {"heads lead right, pass to the center, dixie grand", {{123, Heads}, {153, All}, {228, All}}, 77, OutRed, false,
     {}, OutGrey},
    // star thru from the corner box: facing lines with each boy beside his corner (the outside
    // checker: 1B 4G 2B 1G facing 3B 2G 4B 3G); the allemande left would turn the centre boys with
    // their opposites
    {"heads square thru 4, star thru", {{24, Heads}, {128, All}}, 25, OutYellow, false, {}, OutYellow},
    {"allemande left, right and left grand", {{11, All}}, 2, OutGreen, true},
    // Right-hand waves. B1 G4 G1 B2 / B3 G2 G3 B4 (going round the slots B1 G1 B2 G2 ...): every boy
    // holds right hands with his corner; no allemande left here (the corner holds the right hand).
    {"heads square thru 4, dosado to a wave: the corner waves", {{24, Heads}, {167, All}}, 31, OutWhite, true},
    {"sides square thru 4, step to a wave: the corner waves", {{24, Sides}, {520, All}}, 31, OutWhite, true},
    // G4 B4 B1 G1 / G2 B2 B3 G3: every boy holds right hands with his partner (right and left grand)
    {"boys in the centres holding their partners' right hands", {}, 31, OutWhite, true, {31, "4123", "1234", true}},
    // B1 G2 G1 B2 ...: the girls out of sequence; HOME does not resolve
    {"right-hand waves, girls out of sequence", {}, 31, OutWhite, false, {31, "1234", "1432"}, OutYellow},
    // Left-hand waves. G4 B1 B2 G1 / G2 B3 B4 G3 (an eight chain thru stepped to left-hand waves):
    // every boy holds left hands with his corner.
    {"left-hand corner waves", {}, 32, OutGreen, true, {32, "4123", "1234", true}},
    {"left-hand corner waves, allemande left: back where they were", {{168, AllHalfSashayed}}, 32, OutGreen, true,
     {32, "4123", "1234", true}},
    // G1 B2 B1 G4 / G3 B4 B3 G2: the corners hold left hands too, but boys 1 and 2 have changed
    // places: going round the boxes the boys read 2 1 4 3 and nothing resolves
    {"heads square thru 4, step to a wave, trade the wave", {{24, Heads}, {520, All}, {220, All}}, 32, OutRed, false,
     {}, OutRed},
    // B1 G1 G2 B2 / B3 G3 G4 B4: every boy holds left hands with his partner
    {"boys on the ends holding their partners' left hands", {}, 32, OutWhite, true, {32, "1234", "1234"}},
    // the boys out of sequence: nothing resolves
    {"left-hand waves, boys out of sequence", {}, 32, OutRed, false, {32, "4123", "1432", true}, OutRed},
    // Two-faced lines veered out of the corner box: the couples of the box side by side in each
    // line (west to east B2 G2 | G1 B3 in the south line, B1 G3 | G4 B4 in the north) after heads
    // square thru 4, veer left
    {"heads square thru 4, veer left", {{24, Heads}, {125, All}}, 33, OutWhite, true},
    {"sides square thru 4, veer right", {{24, Sides}, {126, All}}, 34, OutWhite, true},
    {"heads square thru 4, veer left, couples circulate twice", {{24, Heads}, {125, All}, {133, All}, {133, All}}, 33,
     OutWhite, true},
    // bend the line keeps the couples of the box, the heads' couples each boy with his opposite:
    // in the facing lines the girls read OUT, HOME only almost
    {"heads square thru 4, veer left, bend the line", {{24, Heads}, {125, All}, {114, All}}, 25, OutYellow, false,
     {}, OutYellow},
    // Lines facing out: zero lines that partner trade (a bend the line gives the zero lines back),
    // B1 G1 B2 G2 facing out; lines that read OUT in the facing lines and pass thru read IN. Each
    // boy stands in a couple with his partner: the allemande left, which turns the couples of lines
    // facing out, would turn him with her (yellow; the checker has no resolve there).
    {"heads lead right, circle to a line, partner trade", {{123, Heads}, {113, All}, {175, All}}, 30, OutYellow, true},
    {"sides lead left, circle to a line, pass thru", {{124, Sides}, {113, All}, {107, All}}, 30, OutYellow, true},
    // zero lines that pass thru stand mirrored: both rotations OUT
    {"heads lead right, circle to a line, pass thru", {{123, Heads}, {113, All}, {107, All}}, 30, OutRed, false, {},
     OutRed},
    // Lines facing out in which each boy stands in a couple with his corner, his partner beside him
    // in the other couple of his line (the outside checker: 4B 3G 3B 2G facing north, 4G 1B 1G 2B
    // facing south, "left allemande (at home)"): AL resolves; HOME would bring the couples home with
    // the wrong partners.
    {"heads square thru 4, right and left thru, star thru, pass thru", {{24, Heads}, {127, All}, {128, All}, {107, All}}, 30,
     OutGreen, false, {}, OutYellow},
    {"sides square thru 4, right and left thru, slide thru, pass thru", {{24, Sides}, {127, All}, {158, All}, {107, All}}, 30,
     OutGreen, false, {}, OutYellow},
    // Columns: zero lines touched a quarter (GBGB from the front); column circulate and girls run
    // make the zero box.
    {"heads lead right, circle to a line, touch 1/4", {{123, Heads}, {113, All}, {144, All}}, 35, OutWhite, true},
    {"heads lead left, veer left, crossfire", {{124, Heads}, {125, All}, {204, All}}, 35, OutWhite, true},
    // left-hand columns BGBG from the front: the boys on the even slots (1/2 SASH)
    {"heads lead right, veer right, crossfire", {{123, Heads}, {126, All}, {204, All}}, 36, OutWhite, true},
    // the columns that circulated once stand in the other arrangement and still read in sequence: the
    // even slots (the boys there) run into the zero box on the way home
    {"heads lead right, circle to a line, touch 1/4, circulate", {{123, Heads}, {113, All}, {144, All}, {132, All}}, 35,
     OutWhite, true},
    {"heads lead right, veer right, crossfire, circulate", {{123, Heads}, {126, All}, {204, All}, {132, AllHalfSashayed}},
     36, OutWhite, true},
    // Trade by: the one whose trade by makes the zero box (the zero box that eight chains 3). The
    // outside couples are partners, the centres face their opposites: the checker says "trade by,
    // left allemande", and the AL label is yellow.
    {"heads square thru 4, eight chain 3", {{24, Heads}, {33, All}}, 37, OutYellow, true},
    {"heads square thru 2, partner trade", {{22, Heads}, {175, All}}, 37, OutYellow, true},
    // The trade by whose outside couples are each boy with his corner and whose centres face their
    // corners (the outside checker: "left allemande (7/8 promenade)"): AL resolves.
    {"heads lead right, circle to a line, star thru, square thru 3", {{123, Heads}, {113, All}, {128, All}, {23, All}}, 37,
     OutGreen, false, {}, OutYellow},
    {"heads lead right, circle to a line, star thru, right and left thru, pass thru",
     {{123, Heads}, {113, All}, {128, All}, {127, All}, {107, All}}, 37, OutGreen, false, {}, OutYellow},
    // Double pass thru: zero lines that pass thru and wheel and deal (double pass thru, first couple
    // go left, next go right: the zero lines again).
    {"heads lead right, circle to a line, pass thru, wheel and deal", {{123, Heads}, {113, All}, {107, All}, {136, All}},
     38, OutWhite, true},
    {"heads lead right, pass to the center", {{123, Heads}, {153, All}}, 38, OutWhite, true},
    // the couples of the corner box ferris wheel: the girls read OUT, HOME only almost
    {"heads square thru 4, veer left, ferris wheel", {{24, Heads}, {125, All}, {145, All}}, 38, OutWhite, false, {},
     OutYellow},
    // Completed double pass thru: zero lines that wheel and deal (first couple go left, next go right
    // brings them back).
    {"heads lead right, circle to a line, wheel and deal", {{123, Heads}, {113, All}, {136, All}}, 39, OutWhite, true},
    {"heads lead right, pass to the center, double pass thru", {{123, Heads}, {153, All}, {137, All}}, 39, OutWhite,
     true},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ResolutionCases : public SharedFixture<::testing::TestWithParam<Case>> {};

ResolutionInput InputOf(const platform::ConnectionPtr& conn, const sequences::State& state) {
    ResolutionInput in;
    in.FormID = static_cast<int16_t>(state.formID);
    platform::Statement row(*conn, QStringLiteral("SELECT OutAL, OutSW, OutSWPR, OutHOME FROM Formations WHERE FormID = %1")
                                       .arg(state.formID));
    if (row.step())
        for (int i = 0; i < 4; ++i)
            if (!row.column(i).isNull()) in.columns.column[i] = row.column(i).toString();
    QString pattern;
    for (const sequences::Dancer& d : state.floor) pattern += d.code.left(1);
    in.arrangement = static_cast<int16_t>(ArrangementLabelOfPattern(pattern));   // ArrCode "123456"
    const RotState rot = sequences::SquareRot(state);
    in.boysRotation = rot.boysRotation;
    in.girlsRotation = rot.girlsRotation;
    in.boysSequence = rot.boysSequence;
    engine::SquareDancers dancers;
    for (int k = 0; k < 8; ++k) dancers[k].code = state.floor[k].code;
    in.partnersFollowBoys = engine::PartnersFollowBoys(dancers);
    in.cornersFollowBoys = engine::CornersFollowBoys(dancers);
    in.FloorFlip = static_cast<int16_t>(state.flip);
    return in;
}

// The dancers of a squared set who do not stand on their own home spot (blank-separated codes);
// empty when everybody is home.
QString NotAtHome(const QString& db, const sequences::State& state) {
    QString away;
    for (const sequences::Dancer& h : sequences::Lay(db, 2, 0)) {
        const auto d = std::find_if(state.floor.begin(), state.floor.end(),
                                    [&](const sequences::Dancer& f) { return f.code.left(2) == h.code.left(2); });
        if (d == state.floor.end() || d->x != h.x || d->y != h.y || d->facing != h.facing) away += h.code + QLatin1Char(' ');
    }
    return away.trimmed();
}

}  // namespace

TEST_P(ResolutionCases, TheGetOutLabelsSayWhatResolvesTheSquare) {
    const Case& c = GetParam();
    const QString db = base_->path();
    sequences::State state{sequences::Lay(db, 2, 0), 2, 0};
    if (c.laid.formID) {
        state = sequences::LayState(db, c.laid.formID, 0, QString::fromLatin1(c.laid.odd), QString::fromLatin1(c.laid.even));
        if (c.laid.halfSashayed)
            for (sequences::Dancer& d : state.floor)
                d.code = engine::MakeDancerCode(d.code.left(1) == QLatin1String("1") ? 2 : 1, d.code.mid(1, 1).toInt(), d.facing);
    }
    for (const Step& s : c.steps) {
        const QString why = sequences::PlayCall(*conn_, db, state, s.call, s.actives);
        ASSERT_TRUE(why.isEmpty()) << qPrintable(why);
    }
    ASSERT_EQ(state.formID, c.formID);
    const ResolutionInput in = InputOf(*conn_, state);
    const ResolutionView view = ChkOut(in);
    EXPECT_EQ(view.clabColour[1], c.al) << "AL";
    EXPECT_EQ(view.home.colour, c.home) << "HOME";
    if (c.al == OutGreen && AllemandeMeetsCouples(c.formID)) {
        // the AL label's call from lines facing out and the trade by: each boy turns his corner
        // once round by the left and everybody stands where he stood, facing the same way
        sequences::State after = state;
        const QString why = sequences::PlayCall(*conn_, db, after, 168, static_cast<int16_t>(1000 * (in.arrangement + 1)));
        ASSERT_TRUE(why.isEmpty()) << qPrintable(why);
        EXPECT_EQ(after.formID, c.formID);
        for (int k = 0; k < 8; ++k) {
            const auto d = std::find_if(after.floor.begin(), after.floor.end(),
                                        [&](const sequences::Dancer& f) { return f.code.left(2) == state.floor[k].code.left(2); });
            ASSERT_NE(d, after.floor.end());
            EXPECT_EQ(std::make_tuple(d->x, d->y, d->facing), std::make_tuple(state.floor[k].x, state.floor[k].y, state.floor[k].facing))
                << qPrintable(state.floor[k].code);
        }
    }
    if (!c.homeResolves) return;
    ASSERT_EQ(view.home.colour, OutGreen) << "HOME";
    const int mvID = view.home.tag.toInt();
    ASSERT_EQ(mvID % 1000, c.formID) << qPrintable(view.home.tag);
    // the HOME label runs its call with the floor's active code: everybody in the arrangement
    const QString why = sequences::PlayCall(*conn_, db, state, mvID / 1000, static_cast<int16_t>(1000 * (in.arrangement + 1)));
    ASSERT_TRUE(why.isEmpty()) << qPrintable(why);
    // Everybody on the home spot, whichever flip the squared set is read in.
    ASSERT_EQ(state.formID, 2);
    const QString away = NotAtHome(db, state);
    EXPECT_TRUE(away.isEmpty()) << qPrintable(away) << " not at home";
}

INSTANTIATE_TEST_SUITE_P(Shipped, ResolutionCases, ::testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<Case>& info) { return "Case" + std::to_string(info.index + 1); });

namespace {

// SWING and SWING AND PROMENADE where the partners hold hands in the waves, and the right and left
// grand from there: the labels' colours, then the label's move (and the grand) danced.
struct PartnerCase {
    const char* name;
    std::vector<Step> steps;
    Laid laid;
    int formID;
    uint32_t swing;      // SW and SWPR
};

const PartnerCase PartnerCases[] = {
    // G4 B4 B1 G1 / G2 B2 B3 G3: each boy in the centre holds his partner's right hand
    {"heads lead right, dosado to a wave, swing thru", {{123, Heads}, {167, All}, {173, All}}, {}, 31, OutGreen},
    {"boys on the ends holding their partners' left hands", {}, {32, "1234", "1234"}, 32, OutGreen},
    // the corners hold hands: no swing here
    {"heads square thru 4, dosado to a wave: the corner waves", {{24, Heads}, {167, All}}, {}, 31, OutWhite},
    {"left-hand corner waves", {}, {32, "4123", "1234", true}, 32, OutWhite},
};

void PrintTo(const PartnerCase& c, std::ostream* os) { *os << c.name; }

class PartnerWaves : public SharedFixture<::testing::TestWithParam<PartnerCase>> {};

}  // namespace

TEST_P(PartnerWaves, SwingLabelsAndTheGrandFromThePartnersHands) {
    const PartnerCase& c = GetParam();
    const QString db = base_->path();
    sequences::State start{sequences::Lay(db, 2, 0), 2, 0};
    if (c.laid.formID) {
        start = sequences::LayState(db, c.laid.formID, 0, QString::fromLatin1(c.laid.odd), QString::fromLatin1(c.laid.even));
        if (c.laid.halfSashayed)
            for (sequences::Dancer& d : start.floor)
                d.code = engine::MakeDancerCode(d.code.left(1) == QLatin1String("1") ? 2 : 1, d.code.mid(1, 1).toInt(), d.facing);
    }
    for (const Step& s : c.steps) {
        const QString why = sequences::PlayCall(*conn_, db, start, s.call, s.actives);
        ASSERT_TRUE(why.isEmpty()) << qPrintable(why);
    }
    ASSERT_EQ(start.formID, c.formID);
    const ResolutionInput in = InputOf(*conn_, start);
    const ResolutionView view = ChkOut(in);
    EXPECT_EQ(view.clabColour[2], c.swing) << "SW";
    EXPECT_EQ(view.clabColour[3], c.swing) << "SWPR";
    if (c.swing != OutGreen) return;
    const int16_t everybody = static_cast<int16_t>(1000 * (in.arrangement + 1));
    // SWING: the couples open out into the ring and swing there, each boy with his partner on his right
    // SWING AND PROMENADE: a quarter of promenade after the swing, from which HOME is proper
    // RIGHT AND LEFT GRAND: partners meet on the far side of the ring
    const struct {
        int call;
        int formID;
    } figures[] = {{5, 47}, {171, 11}, {103, 47}};
    for (const auto& f : figures) {
        sequences::State s = start;
        const QString why = sequences::PlayCall(*conn_, db, s, f.call, everybody);
        ASSERT_TRUE(why.isEmpty()) << f.call << ": " << qPrintable(why);
        ASSERT_EQ(s.formID, f.formID) << f.call;
        const engine::RotState rot = sequences::SquareRot(s);
        EXPECT_EQ(rot.boysRotation, 1) << f.call;
        EXPECT_EQ(rot.girlsRotation, 1) << f.call;
        // partners side by side: each boy's partner in the slot after his
        for (int k = 0; k < 8; k += 2) {
            EXPECT_EQ(s.floor[k].code.left(1), QStringLiteral("1")) << f.call << " slot " << k + 1;
            EXPECT_EQ(s.floor[k].code.mid(1, 1), s.floor[k + 1].code.mid(1, 1)) << f.call << " slot " << k + 1;
        }
        if (f.call == 171) {
            const ResolutionView after = ChkOut(InputOf(*conn_, s));
            EXPECT_EQ(after.home.colour, OutGreen) << "HOME after the swing and promenade";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, PartnerWaves, ::testing::ValuesIn(PartnerCases),
                         [](const testing::TestParamInfo<PartnerCase>& info) { return "Case" + std::to_string(info.index + 1); });

namespace {

// Every formation the HOME label is proper in, in the normal and the half-sashayed arrangement:
// the boys in sequence and the girls laid on in each of their four rotations, in every flip.
// HOME (and AL, SW, SWPR where the formation names them) is green exactly when the HOME call
// brings every dancer to his own home spot; a square whose girls are in rotation but each beside
// another boy is yellow.
class GreenMeansResolved : public SharedFixture<::testing::Test> {};

}  // namespace

TEST_F(GreenMeansResolved, HomeIsGreenExactlyWhenItBringsEverybodyHome) {
    const QString db = base_->path();
    const int formations[] = {2, 5, 11, 25, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39};
    const char* girls[] = {"1234", "2341", "3412", "4123"};
    int greens = 0, alGreens = 0;
    for (int formID : formations) {
        for (bool halfSashayed : {false, true}) {
            for (const char* g : girls) {
                for (int flip = 0; flip < 4; ++flip) {
                    sequences::State state = sequences::LayState(db, formID, flip, QStringLiteral("1234"), QString::fromLatin1(g));
                    if (halfSashayed)
                        for (sequences::Dancer& d : state.floor)
                            d.code = engine::MakeDancerCode(d.code.left(1) == QLatin1String("1") ? 2 : 1,
                                                            d.code.mid(1, 1).toInt(), d.facing);
                    const ResolutionInput in = InputOf(*conn_, state);
                    const ResolutionView view = ChkOut(in);
                    const QString what = QStringLiteral("formation %1%2, girls %3, flip %4")
                                             .arg(formID).arg(halfSashayed ? " half sashayed" : "").arg(QLatin1String(g)).arg(flip);
                    if (view.home.colour != OutGreen && view.home.colour != OutYellow) continue;   // not proper here
                    const int mvID = view.home.tag.toInt();
                    sequences::State s = state;
                    const QString why = sequences::PlayCall(*conn_, db, s, mvID / 1000, static_cast<int16_t>(1000 * (in.arrangement + 1)));
                    const bool home = why.isEmpty() && s.formID == 2 && NotAtHome(db, s).isEmpty();
                    EXPECT_EQ(view.home.colour == OutGreen, home) << qPrintable(what) << " " << qPrintable(why);
                    // AL, SW, SWPR where this formation names them in this arrangement: the same look;
                    // where the allemande left turns the couples, AL is green exactly where each boy
                    // stands in a couple with his corner
                    for (int g2 = 1; g2 <= 3; ++g2) {
                        if (view.clabColour[g2] == OutWhite) continue;
                        if (g2 == 1 && AllemandeMeetsCouples(formID)) {
                            EXPECT_EQ(view.clabColour[1] == OutGreen,
                                      in.boysRotation == 1 && in.girlsRotation == 1 && in.cornersFollowBoys)
                                << qPrintable(what) << " AL";
                            alGreens += view.clabColour[1] == OutGreen;
                            continue;
                        }
                        EXPECT_EQ(view.clabColour[g2], view.home.colour) << qPrintable(what) << " label " << g2;
                    }
                    greens += view.home.colour == OutGreen;
                }
            }
        }
    }
    EXPECT_GT(greens, 0);
    EXPECT_EQ(alGreens, 8) << "the corner couples of lines facing out and the trade by, in every flip";
}

namespace {

// ALLEMANDE LEFT from the grand ring a dixie grand leaves: the AL label is offered whichever way
// the boys face along the ring; the swings are no get-outs there. Danced, it ends in the circle
// with each boy's partner on the slot after his; where the outside checker resolves the grand ring
// with the allemande left and then half a promenade, the ring stands in sequence half round from
// home.
struct RingCase {
    const char* name;
    std::vector<Step> steps;
    uint32_t al;         // the AL label on the grand ring
    bool inSequence;     // after the allemande left each boy's partner stands on the slot after his
    int16_t homeCall;    // then the HOME call of the circle (0: not checked)
};

const RingCase RingCases[] = {
    {"heads square thru 4, pass to the center, dixie grand", {{24, Heads}, {153, All}, {228, All}}, OutGreen, true, 903},
    {"sides square thru 4, pass to the center, dixie grand", {{24, Sides}, {153, All}, {228, All}}, OutGreen, true, 903},
    // the checker: pass thru, then the allemande left; the allemande left turns each boy with the
    // partner he faces and leaves her on the slot before his
    {"heads square thru 4, dixie grand", {{24, Heads}, {228, All}}, OutYellow, false, 0},
    // the checker has no resolve
    {"sides lead right, pass to the center, dixie grand", {{123, Sides}, {153, All}, {228, All}}, OutRed, false, 0},
};

void PrintTo(const RingCase& c, std::ostream* os) { *os << c.name; }

class GrandRingAllemande : public SharedFixture<::testing::TestWithParam<RingCase>> {};

}  // namespace

TEST_P(GrandRingAllemande, TheAllemandeLeftIsOfferedAndEndsInTheCircle) {
    const RingCase& c = GetParam();
    const QString db = base_->path();
    sequences::State state{sequences::Lay(db, 2, 0), 2, 0};
    for (const Step& s : c.steps) {
        const QString why = sequences::PlayCall(*conn_, db, state, s.call, s.actives);
        ASSERT_TRUE(why.isEmpty()) << qPrintable(why);
    }
    ASSERT_EQ(state.formID, 77);
    const ResolutionView view = ChkOut(InputOf(*conn_, state));
    EXPECT_EQ(view.clabColour[1], c.al) << "AL";
    EXPECT_EQ(view.clabColour[2], OutWhite) << "SW";
    EXPECT_EQ(view.clabColour[3], OutWhite) << "SWPR";
    // the caller presses ALL where the dancers stand, then AL
    const int16_t all = sequences::PanelCode(db, state, engine::ActALL);
    ASSERT_NE(all, 0) << "ALL is not offered";
    const QString why = sequences::PlayCall(*conn_, db, state, 168, all);
    ASSERT_TRUE(why.isEmpty()) << qPrintable(why);
    ASSERT_EQ(state.formID, 47);
    engine::SquareDancers dancers;
    for (int k = 0; k < 8; ++k) dancers[k].code = state.floor[k].code;
    EXPECT_EQ(engine::SexPattern(dancers), QStringLiteral("12121212")) << "the boys on the circle's odd slots";
    EXPECT_EQ(engine::PartnersFollowBoys(dancers), c.inSequence) << "each boy's partner on the slot after his";
    if (!c.homeCall) return;
    const engine::RotState rot = sequences::SquareRot(state);
    EXPECT_EQ(rot.boysRotation, 1);
    EXPECT_EQ(rot.girlsRotation, 1);
    EXPECT_EQ(engine::HomeCallID(rot.boysSequence, state.flip), c.homeCall) << "how far round from home";
}

INSTANTIATE_TEST_SUITE_P(Shipped, GrandRingAllemande, ::testing::ValuesIn(RingCases),
                         [](const testing::TestParamInfo<RingCase>& info) { return "Case" + std::to_string(info.index + 1); });
