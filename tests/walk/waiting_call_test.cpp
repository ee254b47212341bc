// Calls clicked while a call dances, on the shipped database, through the labels the caller
// clicks: one call waits and dances with the actives chosen when it was clicked; a further click
// while one waits is refused where the caller sees and hears it, every time alike.
#include "tests/common/CallPanelOf.h"
#include "routines/RoutineFormat.h"
#include "tests/common/FloorFixture.h"

#include <gtest/gtest.h>

namespace {

constexpr int kStaticSquare = 2, kForwardAndBack = 51;
constexpr uint32_t Pink = 0xFFC4F0, Tan = 0xC0F0FF;

class WaitingCall : public FloorFixture<> {
protected:
    int beeps() const { return static_cast<int>(fake.sound.played.count(QStringLiteral("beep"))); }
    QString lineText(int i) const { return routines::RoutineLineText(d->MList.List(i)).trimmed(); }
};

}  // namespace

// Three FORWARD AND BACK clicks 1.7 s apart with ALL, and HD clicked while the second waits: the
// second dances with ALL (the actives of its click), the third is refused with the pink frame and a
// beep, and HD is still chosen for the call after. Whatever the moment of the clicks within the
// dance, the outcome is the same.
TEST_F(WaitingCall, AWaitingCallDancesWithTheActivesOfItsClickAndAFurtherClickSaysSo) {
    openFloor(1);
    for (uint32_t gap : {300u, 1000u, 1700u}) {
        SCOPED_TRACE(testing::Message() << gap << " ms between the clicks");
        ASSERT_TRUE(userinput::Click(d->CmdLab(kReset)));
        settle();
        choose(kStaticSquare);
        const engine::SquareDancers start = d->FloorDancers();
        const int lines = d->MList.ListCount();
        ASSERT_TRUE(userinput::Click(d->ActLab(0)));
        platform::ui::Label* fb = label(kForwardAndBack);
        ASSERT_NE(fb, nullptr);
        ASSERT_TRUE(userinput::Click(*fb));
        ASSERT_EQ(d->floor.FloorState, 1);
        settle(gap);
        ASSERT_GT(d->floor.FloorState, 0) << "the first still dances";
        ASSERT_TRUE(userinput::Click(*fb));
        EXPECT_EQ(fb->BackColor(), Tan) << "the second waits";
        ASSERT_TRUE(userinput::Click(d->ActLab(1)));   // HD, for the call after
        EXPECT_EQ(d->ActLab(1).BackColor(), Pink);
        settle(gap);
        ASSERT_GT(d->floor.FloorState, 0) << "the first still dances";
        const int before = beeps();
        ASSERT_TRUE(userinput::Click(*fb));
        EXPECT_TRUE(d->XShape.Visible()) << "the third is refused where the caller sees it";
        EXPECT_EQ(beeps(), before + 1) << "and hears it";
        settle();
        settle();
        ASSERT_EQ(d->MList.ListCount(), lines + 2) << "two calls danced and recorded";
        EXPECT_EQ(lineText(lines), "ALL FORWARD AND BACK");
        EXPECT_EQ(lineText(lines + 1), "FORWARD AND BACK") << "the second with ALL, as when it was clicked";
        EXPECT_EQ(d->FloorDancers(), start) << "two forward and backs of all end where they began";
        EXPECT_EQ(d->ActLab(1).BackColor(), Pink) << "HD chosen for the call after";
        EXPECT_EQ(d->floor.ActiveCode, d->actives.ActiveCode);
        EXPECT_FALSE(d->XShape.Visible());
    }
}

namespace {

constexpr uint32_t Lavender = 0xE7CCCD;   // a move of the formation, but not for these actives

class RefusedWaitingCall : public FloorFixture<::testing::TestWithParam<int16_t>> {
protected:
    platform::ui::Label* byCaption(const char* caption) {
        for (int k = 5; k < console::CallLabelCount; ++k)
            if (Panel(d).CLab(k).Visible() && Panel(d).CLab(k).Caption() == QLatin1String(caption)) return &Panel(d).CLab(k);
        return nullptr;
    }
};

}  // namespace

// WW PROM clicked while ALL HALF SASHAY dances, from the static set: it waits, but the half-sashayed
// dancers cannot promenade the wrong way, so it is refused once the sashay ends. Its label is then
// lit as it would be had the caller come to this floor any other way (not for these actives), not
// white as if it could still be called; a further click on it does nothing. Square and rectangle.
TEST_P(RefusedWaitingCall, ItsLabelIsLitAsTheRulesLightItWhereTheFloorNowStands) {
    openFloor(GetParam());
    answerWith(6);
    ASSERT_TRUE(userinput::Click(d->CmdLab(kReset)));
    settle();
    ASSERT_TRUE(userinput::Click(d->ActLab(0)));   // ALL
    platform::ui::Label* sashay = byCaption("1/2 SASHAY");
    platform::ui::Label* prom = byCaption("WW PROM");
    ASSERT_NE(sashay, nullptr);
    ASSERT_NE(prom, nullptr);
    ASSERT_EQ(prom->BackColor(), Display::Available) << "the static set can promenade the wrong way";
    const int lines = d->MList.ListCount();
    ASSERT_TRUE(userinput::Click(*sashay));
    ASSERT_GT(d->floor.FloorState, 0);
    ASSERT_TRUE(userinput::Click(*prom));
    EXPECT_EQ(prom->BackColor(), Tan) << "it waits";
    settle();
    ASSERT_EQ(d->floor.FloorState, 0);
    ASSERT_EQ(d->MList.ListCount(), lines + 1) << "the sashay danced, the promenade not";
    EXPECT_EQ(routines::RoutineLineText(d->MList.List(lines)).trimmed(), "ALL HALF SASHAY");
    EXPECT_EQ(prom->BackColor(), Lavender) << "not for these actives, where the floor now stands";
    ASSERT_TRUE(userinput::Click(*prom));
    settle();
    EXPECT_EQ(d->MList.ListCount(), lines + 1) << "a further click dances nothing";
    EXPECT_EQ(prom->BackColor(), Lavender);
}

INSTANTIATE_TEST_SUITE_P(Floors, RefusedWaitingCall, ::testing::Values(int16_t{1}, int16_t{2}),
                         [](const auto& info) { return info.param == 1 ? "Square" : "Rectangle"; });
