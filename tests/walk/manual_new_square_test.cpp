// A new square set up on the square floor while manual mode is open, on the shipped database,
// through the formation lists, which manual mode leaves within the caller's reach (it covers the
// state panel): the new square ends manual mode, so that its Cancel cannot put the new square's dancers
// back on the old square's places, and the lists, the floor's record and the dancers agree.
#include "tests/common/CallPanelOf.h"
#include "engine/FindForm.h"
#include "modes/ManualMode.h"
#include "tests/common/FloorFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr int kMan = 0;

struct Road {
    const char* name;
    std::function<platform::ui::ComboBox&(Display&)> combo;   // the list the caller picks from
};

class ManualNewSquare : public FloorFixture<::testing::TestWithParam<Road>> {
protected:
    // The caller can reach the control: its frames are shown and nothing lies over its centre.
    static bool reachable(platform::ui::Control& c) {
        QWidget* w = c.widget();
        if (!w || !w->isVisibleTo(w->window()) || !c.Enabled()) return false;
        QWidget* hit = w->window()->childAt(w->mapTo(w->window(), w->rect().center()));
        return hit == w || (hit && w->isAncestorOf(hit));
    }
};

}  // namespace

TEST_P(ManualNewSquare, EndsManualModeAndTheDancersStandInTheNamedFormation) {
    const Road road = GetParam();
    openFloor(1);
    ASSERT_TRUE(userinput::Click(d->CmdLab(kReset)));
    settle();
    ASSERT_TRUE(userinput::Click(d->WLab(kMan)));
    settle(300);
    modes::ManualMode& manual = d->parts->manual;
    ASSERT_TRUE(manual.IsOpen());

    platform::ui::ComboBox& combo = road.combo(*d);
    ASSERT_TRUE(reachable(combo)) << road.name << " is within the caller's reach in manual mode";
    ASSERT_TRUE(userinput::Pick(combo, (combo.ListIndex() + 1) % combo.ListCount()));
    settle();

    EXPECT_FALSE(manual.IsOpen()) << "the new square ends manual mode";
    EXPECT_FALSE(ManualModeOn);
    EXPECT_FALSE(reachable(d->CmdLab(37))) << "no Cancel left to take the old places back";
    EXPECT_TRUE(d->WLab(kMan).Visible()) << "MAN offered again";
    EXPECT_FALSE(d->XShape.Visible());
    EXPECT_EQ(d->FormList.Tag().toInt(), d->formation.FormID);
    EXPECT_TRUE(engine::MatchEndFormation(d->formation, d->FloorDancers(), d->floor.FloorFlip).matched)
        << "the dancers stand in " << qPrintable(d->formation.Name);
}

INSTANTIATE_TEST_SUITE_P(
    Roads, ManualNewSquare,
    ::testing::Values(Road{"the formation group", [](Display& f) -> platform::ui::ComboBox& { return f.FormGroup; }},
                      Road{"the formation", [](Display& f) -> platform::ui::ComboBox& { return f.FormList; }}));
