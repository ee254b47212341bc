// Designators and get-outs on the square floor, driven as a caller drives them (keys typed into
// the floor window, actives and call labels clicked), checked against the places an outside
// choreography checker gives the dancers.
#include "tests/common/CallPanelOf.h"
#include "engine/Resolution.h"
#include "floor/FloorParts.h"
#include "platform/ports/FakePorts.h"
#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/Messenger.h"
#include "tests/common/FloorSupport.h"
#include "tests/common/TestSupport.h"
#include "tests/common/UiInput.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QSet>

#include <span>


namespace {

using platform::ui::Label;

// Where a dancer stands on the floor, as the outside checker draws the set: column and row of its
// grid and its facing mark.
struct Spot {
    const char* code;   // boy/girl and couple as the checker writes them: "1B", "3G"
    int x, y;           // the floor's place (top-left corner of the dancer's cell)
    int facing;         // 0 up, 8 left, 16 down, 24 right
};

class SquareCalling : public ShippedDatabaseTest {
protected:
    void SetUp() override {
        ShippedDatabaseTest::SetUp();
        resetFloorRegisters(1);
        d = &SetUpSquareFloor();
        ASSERT_TRUE(ChooseSquareFormation(*d, fake.clock, 2));   // STATIC SQUARE
    }
    void TearDown() override { forms().reset(); }
    void settle(uint32_t ms = 30000) { fake.clock.advance(ms); }
    // Types one line: actives shortcut or call name, then Enter; the call (if any) dances to its end.
    void say(const char* text) {
        uiinput::Type(d->parts->keys.Target, QString::fromLatin1(text));
        uiinput::Type(d->parts->keys.Target, QStringLiteral("\n"));
        settle();
    }
    // The tab that shows label k's panel.
    void showPanelOf(int k) {
        if (k >= 5 && k <= 150) uiinput::Click(Panel(d).SLab(1));
        else if (k >= 151 && k <= 200) uiinput::Click(Panel(d).SLab(2));
        else if (k > 200) uiinput::Click(Panel(d).SLab(3));
    }
    // Clicks the label of a call (a variant: its family's label, then the variant's row) and lets
    // the call dance to its end; false when the call is not offered.
    bool call(int callID, int family = 0) {
        const int k = labelOf(family ? family : callID);
        if (k < 0 || Panel(d).CLab(k).BackColor() != 0xFFFFFF || Panel(d).CLab(k).BackStyle() != 1) return false;
        showPanelOf(k);
        uiinput::Click(Panel(d).CLab(k));
        if (family) {
            int row = -1;
            for (int i = 0; i < Panel(d).VList.ListCount(); ++i)
                if (Panel(d).VList.ItemData(i) / 1000 == callID && !Panel(d).VList.List(i).endsWith(QStringLiteral("   "))) row = i;
            if (row < 0) return false;
            Panel(d).VList.setListIndex(row);
        }
        const bool started = d->floor.FloorState == 1;
        settle();
        return started;
    }
    int labelOf(int callID) {
        for (int k = 0; k < console::CallLabelCount; ++k)
            if (Panel(d).CLab(k).Tag().toInt() / 1000 == callID) return k;
        return -1;
    }
    // Every dancer of the floor where the checker puts him.
    void expectSpots(std::span<const Spot> spots, const char* what) {
        for (const Spot& s : spots) {
            const QString id = QStringLiteral("%1%2").arg(s.code[1] == 'B' ? 1 : 2).arg(s.code[0]);
            int found = 0;
            for (int slot = 1; slot <= 8; ++slot) {
                const QString& code = d->floor.DancerCodes[slot];
                if (code.left(2) != id) continue;
                ++found;
                EXPECT_EQ(d->floor.DancerX[slot], s.x) << what << " " << s.code;
                EXPECT_EQ(d->floor.DancerY[slot], s.y) << what << " " << s.code;
                EXPECT_EQ(code.mid(2).toInt(), s.facing) << what << " " << s.code;
            }
            EXPECT_EQ(found, 1) << what << " " << s.code;
        }
    }

    platform::FakePorts fake;
    MessageScript messages{QList<int>(16, 1)};
    Display* d = nullptr;
};

}  // namespace

// The boys (girls) named as the group of the formation they are: the actives label BS (GS) picks the
// centres or the ends whose dancers are exactly the boys (girls), and the call is offered for them
// and dances them to the checker's places ("heads start / square thru 4 / swing thru / boys run":
// 1B> 2B> / 3G> 2G> / 4G< 1G< / 4B< 3B<).
TEST_F(SquareCalling, BoysRunAndGirlsTradeAfterSwingThruAreOfferedAndDancedToTheCheckersPlaces) {
    const struct {
        int button;
        const char* caption;
        int call;
        Spot spots[8];
    } cases[] = {
        {11, "BS", 174,
         {{"1B", 1500, 1300, 24}, {"2B", 2900, 1300, 24}, {"3G", 1500, 1900, 24}, {"2G", 2900, 1900, 24},
          {"4G", 1500, 2500, 8}, {"1G", 2900, 2500, 8}, {"4B", 1500, 3100, 8}, {"3B", 2900, 3100, 8}}},
        // "... swing thru / girls trade": the girls are the ends and trade across their wave
        // (4G> 1G> / 1B< 2B< / 4B> 3B> / 3G< 2G<)
        {12, "GS", 176,
         {{"4G", 1500, 1300, 24}, {"1G", 2900, 1300, 24}, {"1B", 1500, 1900, 8}, {"2B", 2900, 1900, 8},
          {"4B", 1500, 2500, 24}, {"3B", 2900, 2500, 24}, {"3G", 1500, 3100, 8}, {"2G", 2900, 3100, 8}}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(ChooseSquareFormation(*d, fake.clock, 2));
        say("H");
        ASSERT_TRUE(call(24, 20)) << "heads square thru 4";
        uiinput::Click(d->ActLab(0));   // ALL
        ASSERT_TRUE(call(520)) << "step to a wave";
        ASSERT_TRUE(call(173)) << "swing thru";
        ASSERT_EQ(d->FormList.Tag().toInt(), 31);
        uiinput::Click(d->ActLab(c.button));
        EXPECT_EQ(d->KLab(0).Caption(), QString::fromLatin1(c.caption));
        const int k = labelOf(c.call);
        ASSERT_GE(k, 0);
        EXPECT_EQ(Panel(d).CLab(k).BackColor(), 0xFFFFFFu) << c.caption << ": call " << c.call << " not offered";
        ASSERT_TRUE(call(c.call)) << c.caption << " " << c.call;
        expectSpots(c.spots, c.caption);
    }
}

// HEADS HALF SASHAY from the squared set: offered once HD is clicked, and only the heads slide
// ("heads start / half sashay": 4B> 3BV 3GV 2G< / 4G> 1G^ 1B^ 2B<).
TEST_F(SquareCalling, HeadsHalfSashayIsOfferedAndOnlyTheHeadsSlide) {
    const int k = labelOf(108);
    ASSERT_GE(k, 0);
    uiinput::Click(d->ActLab(1));   // HD
    EXPECT_EQ(d->KLab(0).Caption(), QStringLiteral("HD"));
    EXPECT_EQ(Panel(d).CLab(k).BackColor(), 0xFFFFFFu) << "HEADS HALF SASHAY not offered";
    ASSERT_TRUE(call(108));
    const Spot spots[] = {{"1G", 1900, 3700, 0}, {"1B", 2500, 3700, 0}, {"3B", 1900, 700, 16}, {"3G", 2500, 700, 16},
                          {"2B", 3700, 2500, 8}, {"2G", 3700, 1900, 8}, {"4B", 700, 1900, 24}, {"4G", 700, 2500, 24}};
    expectSpots(spots, "heads half sashay");
}

// The call labels lit (white and opaque) as the tags they hold.
QSet<int> LitCalls(Display* d) {
    QSet<int> lit;
    for (int k = 0; k < console::CallLabelCount; ++k) {
        if (!Panel(d).CLab.exists(k)) continue;
        const Label& l = Panel(d).CLab(k);
        if (l.BackStyle() == 1 && l.BackColor() == 0xFFFFFF && !l.Tag().isEmpty()) lit.insert(l.Tag().toInt());
    }
    return lit;
}

// After heads touch 1/4 (COLUMNS, the heads in a right-hand box in the middle) CT names the four
// dancers HD names: CT offers what HD offers, and TRADE clicked for CT is danced and recorded.
TEST_F(SquareCalling, CentersOfferWhatHeadsOfferWhenTheyAreTheSameDancers) {
    say("H");
    ASSERT_TRUE(call(144)) << "heads touch 1/4";
    ASSERT_EQ(d->FormList.Tag().toInt(), 120) << "CENTRE RH BOX";
    uiinput::Click(d->ActLab(0));   // ALL, then HD
    uiinput::Click(d->ActLab(1));
    EXPECT_EQ(d->KLab(0).Caption(), QStringLiteral("HD"));
    const QSet<int> heads = LitCalls(d);
    ASSERT_GE(heads.size(), 10);
    uiinput::Click(d->ActLab(0));
    uiinput::Click(d->ActLab(3));   // CT
    EXPECT_EQ(d->KLab(0).Caption(), QStringLiteral("CT"));
    EXPECT_EQ(LitCalls(d), heads) << "CT names the dancers HD names";
    const int lines = d->MList.ListCount();
    ASSERT_TRUE(call(176)) << "TRADE for CT";
    ASSERT_EQ(d->MList.ListCount(), lines + 1);
    EXPECT_TRUE(d->MList.List(lines).startsWith(QStringLiteral("CT TRADE"))) << d->MList.List(lines).toStdString();
}

// In every formation of the square, actives buttons that name the same dancers (CT and HD where
// the heads are the centres, END and SD, a role that names everybody and ALL ...) light the same
// call labels.
TEST_F(SquareCalling, DesignatorsThatNameTheSameDancersOfferTheSameCallsInEveryFormation) {
    int formations = 0, pairs = 0, offering = 0;
    for (int g = 0; g < d->FormGroup.ListCount(); ++g) {
        d->FormGroup.setListIndex(g);
        QList<int> ids;
        for (int j = 0; j < d->FormList.ListCount(); ++j) ids << d->FormList.ItemData(j);
        for (int formID : ids) {
            if (!ChooseSquareFormation(*d, fake.clock, formID)) continue;
            ++formations;
            // The dancers each actives button names, by the code it makes.
            const engine::RoleDancers roles = engine::RoleDancersOf(d->actives);
            QMap<int, QList<int>> byDancers;   // dancers -> buttons
            for (int b = 0; b <= 6; ++b) {
                if (d->actives.state[size_t(b)] == engine::ActState::NotApplicable) continue;
                uiinput::Click(d->ActLab(0));
                if (b > 0) uiinput::Click(d->ActLab(b));
                const int R = (d->floor.ActiveCode / 100) % 10;
                if (R < 0 || R > 6 || roles[size_t(R)] == 0) continue;
                byDancers[roles[size_t(R)]].append(b);
            }
            for (const QList<int>& buttons : byDancers) {
                if (buttons.size() < 2) continue;
                auto lit = [&](int b) {
                    uiinput::Click(d->ActLab(0));
                    if (b > 0) uiinput::Click(d->ActLab(b));
                    return std::make_pair(d->floor.ActiveCode, LitCalls(d));
                };
                const auto first = lit(buttons[0]);
                for (int i = 1; i < buttons.size(); ++i) {
                    const auto other = lit(buttons[i]);
                    if (other.first == first.first) continue;
                    ++pairs;
                    offering += !first.second.isEmpty();
                    EXPECT_EQ(other.second, first.second)
                        << "formation " << formID << ": " << d->ActLab(buttons[i]).Caption().toStdString() << " ("
                        << other.first << ") and " << d->ActLab(buttons[0]).Caption().toStdString() << " ("
                        << first.first << ") name the same dancers";
                }
            }
            uiinput::Click(d->ActLab(0));
        }
    }
    EXPECT_GT(formations, 100);
    EXPECT_GT(pairs, 0) << "no formation has two designators for the same dancers";
    EXPECT_GT(offering, 0) << "no such designator offers a call";
}

// The get-out labels: AL is green only where the allemande left resolves the square. After heads
// square thru 4 (the corner box, the checker: "left allemande (at home)") AL is green; after a star
// thru from there (facing lines, each boy beside his corner: 1B 4G 2B 1G facing 3B 2G 4B 3G) the
// allemande left would turn the centre boys with their opposites: AL and HOME are not green.
TEST_F(SquareCalling, AllemandeLeftIsGreenOnlyWhereItResolves) {
    say("H");
    ASSERT_TRUE(call(24, 20)) << "heads square thru 4";
    uiinput::Click(d->ActLab(0));
    ASSERT_EQ(d->FormList.Tag().toInt(), 5);
    EXPECT_EQ(Panel(d).CLab(1).BackColor(), engine::OutGreen) << "AL from the corner box";
    EXPECT_EQ(d->HomeLab.BackColor(), engine::OutGreen);
    ASSERT_TRUE(call(128)) << "star thru";
    ASSERT_EQ(d->FormList.Tag().toInt(), 25);
    EXPECT_EQ(Panel(d).CLab(1).BackColor(), engine::OutYellow) << "AL from lines with the corners beside";
    EXPECT_EQ(d->HomeLab.BackColor(), engine::OutYellow);
}
