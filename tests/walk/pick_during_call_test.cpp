// A formation group or a formation picked from the lists while a call dances, on the shipped
// database, through the combos the caller picks from. The unsaved routine's question comes first:
// No leaves the call to finish exactly as if nothing was picked (the lists name the formation the
// call ends in, the call labels lit for it); Yes sets the new square up, and the lists, the floor's
// record, the dancers and the labels agree on it.
#include "tests/common/CallPanelOf.h"
#include "console/CallPanel.h"
#include "engine/FindForm.h"
#include "platform/ui/MessageCode.h"
#include "tests/common/FloorFixture.h"
#include "tests/common/UiInput.h"

#include <gtest/gtest.h>

namespace {

constexpr int Yes = 6, No = 7;

enum class Start { Label, Typed, Turn };
enum class Pick { Group, Formation };

struct Road {
    int16_t floor;
    Start start;
    const char* what;   // the label's caption, the typed text or the turn label's caption
    Pick pick;
};

class PickDuringCall : public FloorFixture<::testing::TestWithParam<Road>> {
protected:
    // What the caller sees once the floor is at rest.
    struct Look {
        int group = -1, form = -1, listed = 0, record = 0;
        engine::SquareDancers square{};
        engine::HexDancers hex{};
        std::vector<std::tuple<bool, int, uint32_t, QString>> labels;
        QStringList lines;
        bool operator==(const Look&) const = default;
    };
    Look look() const {
        Look l;
        l.group = d->FormGroup.ListIndex();
        l.form = d->FormList.ListIndex();
        l.listed = d->FormList.Tag().toInt();
        l.record = d->formation.FormID;
        if (r) l.hex = r->HexFloorDancers();
        else l.square = d->FloorDancers();
        for (int k = 0; k < console::CallLabelCount; ++k) {
            const platform::ui::Label& c = Panel(d).CLab(k);
            l.labels.emplace_back(c.Visible(), c.BackStyle(), c.BackColor(), c.Tag());
        }
        l.lines = routine();
        return l;
    }

    // A fresh floor as Reset leaves it (the routine before given up).
    void fresh(int16_t floorNumber) {
        if (!d) openFloor(floorNumber);
        answerWith(Yes);
        ASSERT_TRUE(userinput::Click(d->CmdLab(kReset)));
        settle();
        ASSERT_LE(d->MList.ListCount(), 2);
    }

    // The call of the road started; the floor dances it.
    void startCall(const Road& road) {
        const QString what = QString::fromLatin1(road.what);
        switch (road.start) {
        case Start::Label: {
            platform::ui::Label* l = nullptr;
            for (int k = 5; k < console::CallLabelCount && !l; ++k)
                if (Panel(d).CLab(k).Visible() && Panel(d).CLab(k).Caption() == what) l = &Panel(d).CLab(k);
            ASSERT_NE(l, nullptr) << road.what;
            ASSERT_TRUE(userinput::Click(*l));
            break;
        }
        case Start::Typed:
            if (QWidget* w = d->parts->keys.Target.widget()) w->setFocus();
            uiinput::Type(d->parts->keys.Target, what + u'\n');
            break;
        case Start::Turn: {
            platform::ui::Label* l = nullptr;
            for (int i = 1; i <= 7 && !l; ++i)
                if (d->ALab.exists(i) && d->ALab(i).Caption() == what) l = &d->ALab(i);
            ASSERT_NE(l, nullptr) << road.what;
            ASSERT_TRUE(userinput::Click(*l));
            break;
        }
        }
        settle(300);
        ASSERT_GT(d->floor.FloorState, 0) << "the call dances";
    }

    // The group or the formation after the one the lists show, picked from its combo.
    void pickNext(Pick pick) {
        platform::ui::ComboBox& combo = pick == Pick::Group ? d->FormGroup : d->FormList;
        ASSERT_GT(combo.ListCount(), 1);
        ASSERT_TRUE(userinput::Pick(combo, (combo.ListIndex() + 1) % combo.ListCount()));
    }

    // The lists and the floor's record name one formation, the dancers stand in it, and the call
    // labels are lit as the availability rules light them for it.
    void expectAgreement() {
        const int listed = d->FormList.Tag().toInt();
        EXPECT_EQ(listed, d->formation.FormID) << "the lists and the floor's record";
        EXPECT_EQ(d->FormGroup.ItemData(d->FormGroup.ListIndex()), d->formation.fgroup()) << "the group list";
        const bool stands = r ? engine::HexMatchEndFormation(d->formation, r->HexFloorDancers(), d->floor.FloorFlip).matched
                              : engine::MatchEndFormation(d->formation, d->FloorDancers(), d->floor.FloorFlip).matched;
        EXPECT_TRUE(stands) << "the dancers stand in " << qPrintable(d->formation.Name);
        // (The get-out labels 0..4 follow the resolution check after each call, not these rules.)
        const Look shown = look();
        d->parts->calls.MarkCalls(static_cast<int16_t>(listed));
        d->parts->calls.CheckActs();
        const Look rules = look();
        for (int k = 5; k < console::CallLabelCount; ++k)
            EXPECT_TRUE(rules.labels[k] == shown.labels[k])
                << "call label " << k << " \"" << qPrintable(Panel(d).CLab(k).Caption()) << "\" lit as the rules light it";
    }
};

}  // namespace

TEST_P(PickDuringCall, NoLetsTheCallEndAsIfNothingWasPickedAndYesSetsTheNewSquareUp) {
    const Road road = GetParam();

    // The road without the pick.
    fresh(road.floor);
    startCall(road);
    settle();
    const Look danced = look();
    ASSERT_GT(danced.lines.size(), 2) << "the call is recorded";

    // Picked while the call dances, answered No.
    fresh(road.floor);
    startCall(road);
    SCOPED_TRACE("No");
    answerWith(No);
    messages.shown.clear();
    pickNext(road.pick);
    EXPECT_EQ(messages.shown.size(), 1u) << "the unsaved routine's question";
    settle();
    EXPECT_TRUE(look() == danced) << "as if nothing was picked";
    expectAgreement();

    // Picked while the call dances, answered Yes.
    fresh(road.floor);
    startCall(road);
    SCOPED_TRACE("Yes");
    pickNext(road.pick);
    settle();
    EXPECT_LE(d->MList.ListCount(), 2) << "a new square, no step";
    expectAgreement();
}

INSTANTIATE_TEST_SUITE_P(
    Roads, PickDuringCall,
    ::testing::Values(Road{1, Start::Typed, "prom", Pick::Group}, Road{1, Start::Typed, "prom", Pick::Formation},
                      Road{1, Start::Label, "PROM", Pick::Group}, Road{1, Start::Label, "PROM", Pick::Formation},
                      Road{1, Start::Turn, "FCPT", Pick::Group}, Road{1, Start::Turn, "FCPT", Pick::Formation},
                      Road{2, Start::Typed, "prom", Pick::Group}, Road{2, Start::Label, "PROM", Pick::Formation},
                      Road{2, Start::Label, "WW PROM", Pick::Group}, Road{2, Start::Typed, "prom", Pick::Formation}));
