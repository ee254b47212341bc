// An actives label clicked on the rectangle while a call dances, after a click that drew the
// active dancers' marks, on the shipped database, through the labels the caller clicks: the call
// ends as it ends when the actives are clicked after it (the lists and the floor's record name the
// call's end formation, the dancers stand in it, the routine holds the call once).
#include "tests/common/CallPanelOf.h"
#include "engine/FindForm.h"
#include "tests/common/FloorFixture.h"
#include "tests/common/UiInput.h"

#include <gtest/gtest.h>

namespace {

struct Road {
    int formation;      // where the call starts
    const char* call;   // the call label's caption, or the typed call
    bool typed;
};

class ActivesDuringCall : public FloorFixture<::testing::TestWithParam<Road>> {
protected:
    struct Look {
        int listed = 0, record = 0;
        engine::HexDancers hex{};
        QStringList lines;
        bool operator==(const Look&) const = default;
    };
    Look look() const {
        Look l;
        l.listed = d->FormList.Tag().toInt();
        l.record = d->formation.FormID;
        l.hex = r->HexFloorDancers();
        l.lines = routine();
        return l;
    }
    platform::ui::Label& actives(const char* caption) {
        for (int i = 0; i <= 20; ++i)
            if (r->HxActLab.exists(i) && r->HxActLab(i).Caption() == QLatin1String(caption)) return r->HxActLab(i);
        ADD_FAILURE() << "no actives label " << caption;
        return r->HxActLab(0);
    }
    void startCall(const Road& road) {
        const QString call = QString::fromLatin1(road.call);
        if (road.typed) {
            if (QWidget* w = d->parts->keys.Target.widget()) w->setFocus();
            uiinput::Type(d->parts->keys.Target, call.toLower() + u'\n');
        } else {
            platform::ui::Label* l = call == d->HomeLab.Caption() ? &d->HomeLab : nullptr;
            for (int k = 5; k < console::CallLabelCount && !l; ++k)
                if (Panel(d).CLab(k).Visible() && Panel(d).CLab(k).Caption() == call) l = &Panel(d).CLab(k);
            ASSERT_NE(l, nullptr) << road.call;
            ASSERT_TRUE(userinput::Click(*l));
        }
        settle(200);
        ASSERT_GT(d->floor.FloorState, 0) << "the call dances";
    }
    // The rectangle reset into the road's formation, CPL and then ALL clicked (the marks drawn).
    void ready(const Road& road) {
        ASSERT_TRUE(userinput::Click(d->CmdLab(kReset)));
        settle();
        choose(road.formation);
        ASSERT_TRUE(userinput::Click(actives("CPL")));
        ASSERT_TRUE(userinput::Click(actives("ALL")));
        settle(300);
    }
};

}  // namespace

TEST_P(ActivesDuringCall, TheCallEndsAsWhenTheActivesAreClickedAfterIt) {
    const Road road = GetParam();
    openFloor(2);

    ready(road);
    startCall(road);
    settle();
    ASSERT_TRUE(userinput::Click(actives("CPL")));
    settle();
    const Look after = look();
    ASSERT_GT(after.lines.size(), 2) << "the call is recorded";

    ready(road);
    startCall(road);
    ASSERT_TRUE(userinput::Click(actives("CPL")));
    settle();
    EXPECT_TRUE(look() == after);
    EXPECT_EQ(d->FormList.Tag().toInt(), d->formation.FormID) << "the lists and the floor's record";
    EXPECT_TRUE(engine::HexMatchEndFormation(d->formation, r->HexFloorDancers(), d->floor.FloorFlip).matched)
        << "the dancers stand in " << qPrintable(d->formation.Name);
}

INSTANTIATE_TEST_SUITE_P(Roads, ActivesDuringCall,
                         ::testing::Values(Road{235, "HOME", false}, Road{202, "PROM", false}, Road{202, "prom", true},
                                           Road{202, "SGL PROM", false}));
