// A partner label (heads' or sides') clicked while a call dances, on the shipped database, through
// the labels the caller clicks: the call dances to its end and is recorded, exactly as when nothing
// was clicked, as the rotation and sequence labels already leave it. The partner switch moved the
// dancers mid-call and set the square up afresh with an empty record.
#include "tests/common/CallPanelOf.h"
#include "tests/common/FloorFixture.h"
#include "tests/common/UiInput.h"

#include <gtest/gtest.h>

namespace {

class PartnerDuringCall : public FloorFixture<::testing::TestWithParam<bool>> {
protected:
    struct Look {
        int listed = 0;
        engine::SquareDancers square{};
        QStringList lines;
        bool operator==(const Look&) const = default;
    };
    Look look() const { return {d->FormList.Tag().toInt(), d->FloorDancers(), routine()}; }
    // The first call label offered from the static square (not a turn or a get-out).
    platform::ui::Label& firstCall() {
        for (int k = 5; k < console::CallLabelCount; ++k) {
            platform::ui::Label& l = Panel(d).CLab(k);
            if (l.Visible() && l.BackStyle() != 0 && l.BackColor() == Display::Available && l.BorderStyle() != 1 &&
                l.Tag().toInt() / 1000 > 8)
                return l;
        }
        ADD_FAILURE() << "no call offered";
        return Panel(d).CLab(5);
    }
    platform::ui::Label* partnerLabel(bool heads) {
        auto& row = heads ? d->AHLab : d->ASLab;
        for (int k = 1; k <= 4; ++k)
            if (row(k).BackColor() == Display::Available) return &row(k);
        return nullptr;
    }
    Look dance(bool clickPartner, bool heads) {
        forms().reset();
        d = nullptr;
        r = nullptr;
        openFloor(1);
        EXPECT_TRUE(userinput::Click(d->CmdLab(kReset)));
        settle();
        platform::ui::Label& call = firstCall();
        EXPECT_TRUE(userinput::Click(call));
        settle(200);
        EXPECT_GT(d->floor.FloorState, 0) << "the call dances";
        if (clickPartner) {
            platform::ui::Label* partner = partnerLabel(heads);
            EXPECT_NE(partner, nullptr) << "a partner label to click";
            if (partner) {
                EXPECT_TRUE(userinput::Click(*partner));
            }
        }
        for (int i = 0; i < 30 && (d->floor.FloorState > 0 || d->NTimer.running()); ++i) settle(2000);
        settle();
        return look();
    }
};

}  // namespace

TEST_P(PartnerDuringCall, TheCallEndsAsIfNothingWasClicked) {
    const bool heads = GetParam();
    const Look untouched = dance(false, heads);
    ASSERT_GT(untouched.lines.size(), 2) << "the call is recorded";
    const Look clicked = dance(true, heads);
    EXPECT_EQ(clicked.listed, untouched.listed);
    EXPECT_EQ(clicked.lines, untouched.lines) << qPrintable(clicked.lines.join('\n'));
    EXPECT_TRUE(clicked.square == untouched.square) << "the dancers stand where the call ends";
}

INSTANTIATE_TEST_SUITE_P(Partners, PartnerDuringCall, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Heads" : "Sides"; });
