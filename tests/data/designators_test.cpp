// Designators by the caller's words where the shipped moves were written for everybody or for a
// group: the actives panel is filled from the formation and the dancers as the floor fills it, the
// designator's button is pressed (HD, SD, BS, GS), the call's move is danced with the code the panel
// gives, and every dancer must stand where the outside choreography checker puts him (its picture,
// north at the top, translated to the floor's places; facing 0 up, 8 left, 16 down, 24 right).
#include "engine/ActiveDancers.h"
#include "platform/db/Connection.h"
#include "tests/common/TestSupport.h"
#include "tests/data/SequenceSupport.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct Step {
    int call;
    int button;   // the actives button pressed before the call (engine::ActButton)
};

struct Spot {
    const char* dancer;   // "1B", "3G"
    int x, y, facing;
};

struct Case {
    const char* name;      // the sequence as given to the checker, after "heads start"
    std::vector<Step> steps;
    int formID;            // where the square ends
    std::vector<Spot> spots;
};

using engine::ActALL, engine::ActHD, engine::ActSD, engine::ActBS, engine::ActGS;

const std::vector<Step> kSwingThru = {{24, ActHD}, {520, ActALL}, {173, ActALL}};   // heads square thru 4, swing thru
const std::vector<Step> kStepToAWave = {{24, ActHD}, {520, ActALL}};

std::vector<Step> Then(std::vector<Step> steps, Step last) {
    steps.push_back(last);
    return steps;
}

const Case Cases[] = {
    // 4B> 3BV 3GV 2G< / 4G> 1G^ 1B^ 2B<
    {"half sashay (heads)", {{108, ActHD}}, 2,
     {{"1G", 1900, 3700, 0}, {"1B", 2500, 3700, 0}, {"3B", 1900, 700, 16}, {"3G", 2500, 700, 16},
      {"2B", 3700, 2500, 8}, {"2G", 3700, 1900, 8}, {"4B", 700, 1900, 24}, {"4G", 700, 2500, 24}}},
    // sides start / half sashay: 4G> 3GV 3BV 2B< / 4B> 1B^ 1G^ 2G<
    {"half sashay (sides)", {{108, ActSD}}, 2,
     {{"1B", 1900, 3700, 0}, {"1G", 2500, 3700, 0}, {"3G", 1900, 700, 16}, {"3B", 2500, 700, 16},
      {"2G", 3700, 2500, 8}, {"2B", 3700, 1900, 8}, {"4G", 700, 1900, 24}, {"4B", 700, 2500, 24}}},
    // square thru 4, swing thru, boys run: 1B> 2B> / 3G> 2G> / 4G< 1G< / 4B< 3B<
    {"square thru 4, swing thru, boys run", Then(kSwingThru, {174, ActBS}), 33,
     {{"1B", 1500, 1300, 24}, {"2B", 2900, 1300, 24}, {"3G", 1500, 1900, 24}, {"2G", 2900, 1900, 24},
      {"4G", 1500, 2500, 8}, {"1G", 2900, 2500, 8}, {"4B", 1500, 3100, 8}, {"3B", 2900, 3100, 8}}},
    // square thru 4, swing thru, girls trade: 4G> 1G> / 1B< 2B< / 4B> 3B> / 3G< 2G<
    {"square thru 4, swing thru, girls trade", Then(kSwingThru, {176, ActGS}), 31,
     {{"4G", 1500, 1300, 24}, {"1G", 2900, 1300, 24}, {"1B", 1500, 1900, 8}, {"2B", 2900, 1900, 8},
      {"4B", 1500, 2500, 24}, {"3B", 2900, 2500, 24}, {"3G", 1500, 3100, 8}, {"2G", 2900, 3100, 8}}},
    // square thru 4, swing thru, boys trade (the centres): 3G> 2G> / 4B< 3B< / 1B> 2B> / 4G< 1G<
    {"square thru 4, swing thru, boys trade", Then(kSwingThru, {176, ActBS}), 31,
     {{"3G", 1500, 1300, 24}, {"2G", 2900, 1300, 24}, {"4B", 1500, 1900, 8}, {"3B", 2900, 1900, 8},
      {"1B", 1500, 2500, 24}, {"2B", 2900, 2500, 24}, {"4G", 1500, 3100, 8}, {"1G", 2900, 3100, 8}}},
    // square thru 4, step to a wave, boys trade: 1B> 2B> / 3G< 2G< / 4G> 1G> / 4B< 3B<
    {"square thru 4, step to a wave, boys trade", Then(kStepToAWave, {176, ActBS}), 31,
     {{"1B", 1500, 1300, 24}, {"2B", 2900, 1300, 24}, {"3G", 1500, 1900, 8}, {"2G", 2900, 1900, 8},
      {"4G", 1500, 2500, 24}, {"1G", 2900, 2500, 24}, {"4B", 1500, 3100, 8}, {"3B", 2900, 3100, 8}}},
    // square thru 4, step to a wave, girls trade (the centres): 4B> 3B> / 4G< 1G< / 3G> 2G> / 1B< 2B<
    {"square thru 4, step to a wave, girls trade", Then(kStepToAWave, {176, ActGS}), 31,
     {{"4B", 1500, 1300, 24}, {"3B", 2900, 1300, 24}, {"4G", 1500, 1900, 8}, {"1G", 2900, 1900, 8},
      {"3G", 1500, 2500, 24}, {"2G", 2900, 2500, 24}, {"1B", 1500, 3100, 8}, {"2B", 2900, 3100, 8}}},
    // Everybody in an arrangement other than NORMAL (the panel's ALL gives that arrangement's code):
    // heads pass thru, separate around 1 to a line leaves the boys side by side in each line (ARKY 1);
    // star thru: 2GV 4BV / 1GV 1BV / 3B^ 3G^ / 2B^ 4G^, a double pass thru.
    {"pass thru, separate around 1 to a line, star thru", {{107, ActHD}, {119, ActALL}, {128, ActALL}}, 38,
     {{"2G", 1900, 1100, 16}, {"4B", 2500, 1100, 16}, {"1G", 1900, 1900, 16}, {"1B", 2500, 1900, 16},
      {"3B", 1900, 2500, 0}, {"3G", 2500, 2500, 0}, {"2B", 1900, 3300, 0}, {"4G", 2500, 3300, 0}}},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Designators : public SharedFixture<::testing::TestWithParam<Case>> {};

}  // namespace

TEST_P(Designators, TheDesignatedDancersDanceToTheCheckersPlaces) {
    const Case& c = GetParam();
    const QString db = base_->path();
    sequences::State state{sequences::Lay(db, 2, 0), 2, 0};
    for (const Step& s : c.steps) {
        const int16_t code = sequences::PanelCode(db, state, s.button);
        ASSERT_NE(code, 0) << "button " << s.button << " not offered before call " << s.call;
        const QString why = sequences::PlayCall(*conn_, db, state, s.call, code);
        ASSERT_TRUE(why.isEmpty()) << "call " << s.call << " with " << code << ": " << qPrintable(why);
    }
    EXPECT_EQ(state.formID, c.formID);
    QString where;
    for (const sequences::Dancer& d : state.floor) where += QStringLiteral("%1(%2,%3) ").arg(d.code).arg(d.x).arg(d.y);
    for (const Spot& s : c.spots) {
        const QString id = QStringLiteral("%1%2").arg(s.dancer[1] == 'B' ? 1 : 2).arg(s.dancer[0]);
        const auto d = std::find_if(state.floor.begin(), state.floor.end(),
                                    [&](const sequences::Dancer& f) { return f.code.left(2) == id; });
        ASSERT_NE(d, state.floor.end()) << s.dancer;
        EXPECT_TRUE(d->x == s.x && d->y == s.y && d->facing == s.facing)
            << s.dancer << " at (" << d->x << ", " << d->y << ") facing " << d->facing << "; all: " << qPrintable(where);
    }
}

INSTANTIATE_TEST_SUITE_P(Checked, Designators, ::testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<Case>& info) { return "Case" + std::to_string(info.index + 1); });
