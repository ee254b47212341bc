// The actives panel: offered groups, exclusions, the composed ActiveCode and text, stored codes,
// near-miss digits, the COMBI limit mask and the marks on the floor.
#include "engine/ActiveDancers.h"
#include "tests/recognition/Fixtures.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct Floor {
    FormationRecord record;
    SquareDancers dancers;
    ActivesPanel panel;
};

// A floor standing in `record` with the dancers numbered by the sequence text, actives refreshed.
Floor Stand(FormationRecord record, const QString& sequence = "12341234",
            const QString& pattern = "12121212") {
    Floor f{record, PlaceStartFormation(record, 0, pattern, sequence).dancers, {}};
    SetCoupleSexes(f.panel, f.dancers);
    GetActives(f.panel, f.record, DancerIDsOf(f.dancers), 0);
    GetActCode(f.panel, f.record.FormID);
    return f;
}

}  // namespace

TEST(Actives, StaticSquareOffersHeadsAndSides) {
    Floor f = Stand(fixtures::StaticSquare());
    EXPECT_EQ(f.panel.state[ActALL], ActState::Selected);
    EXPECT_EQ(f.panel.state[ActHD], ActState::Available);
    EXPECT_EQ(f.panel.state[ActSD], ActState::Available);
    EXPECT_EQ(f.panel.state[ActCT], ActState::NotApplicable);
    EXPECT_EQ(f.panel.tag[ActHD], "12");
    EXPECT_EQ(f.panel.tag[ActBS], "13");
    EXPECT_EQ(f.panel.tag[ActGS], "24");
    EXPECT_EQ(f.panel.HeadsSidesSwapped, 0);
    EXPECT_EQ(f.panel.CoupleKind[5], 12);
    EXPECT_EQ(f.panel.ActiveCode, 2000);
    EXPECT_EQ(f.panel.ActivesText, "ALL ");
    EXPECT_EQ(ActivesLabelText(f.panel), "ALL");

    EXPECT_EQ(ActClick(f.panel, ActHD, 25), 0);
    EXPECT_EQ(f.panel.ActiveCode, 2100);
    EXPECT_EQ(f.panel.ActivesText, "HD ");
    EXPECT_EQ(f.panel.state[ActALL], ActState::Available);

    // A not-applicable button: cancel, nothing changes.
    const ActivesPanel before = f.panel;
    EXPECT_EQ(ActClick(f.panel, ActCT, 25), -1);
    EXPECT_EQ(f.panel.state, before.state);
    EXPECT_EQ(f.panel.ActiveCode, 2100);
}

TEST(Actives, HeadsAndSidesExchangedWhenBoyOneStandsOnTheSideSpot) {
    // Boys' sequence 2 IN ("4123"): boy 1 stands at position 3.
    Floor f = Stand(fixtures::StaticSquare(), "41234123");
    EXPECT_EQ(f.panel.HeadsSidesSwapped, 1);
    EXPECT_EQ(f.panel.tag[ActHD], "34");
    EXPECT_EQ(f.panel.tag[ActSD], "12");
    ActClick(f.panel, ActHD, 25);
    EXPECT_EQ(f.panel.ActiveCode, 2200) << "R names the formation's column";
    EXPECT_EQ(f.panel.ActivesText, "HD ");
}

TEST(Actives, HeadsLinkedToTheCentresGroup) {
    FormationRecord r = fixtures::StaticSquare();
    r.Groups[0].clear();  // no Hd. column
    r.Groups[1].clear();
    r.Groups[2] = "12";   // Ct.: head boy with head girl
    Floor f = Stand(r);
    EXPECT_EQ(f.panel.state[ActHD], ActState::Available);
    EXPECT_EQ(f.panel.hdLink, 3);
    ActClick(f.panel, ActHD, 25);
    EXPECT_EQ(f.panel.ActiveCode, 2300);
    EXPECT_EQ(f.panel.ActivesText, "HD ");
    EXPECT_EQ(f.panel.ActivesVariant, 1);
    EXPECT_EQ(f.panel.state[ActHD], ActState::Selected);
    EXPECT_EQ(f.panel.state[ActCT], ActState::Available);
    EXPECT_EQ(f.panel.tag[ActHD], "12");
}

TEST(Actives, BoysAndGirlsAsGroups) {
    FormationRecord r = fixtures::StaticSquare();
    r.Groups[2] = "13";   // Ct.: the two boys
    r.Groups[4] = "3";    // Ct. 2
    Floor f = Stand(r);
    ActClick(f.panel, ActBS, 25);
    EXPECT_EQ(f.panel.ActiveCode, 2300) << "BS alone folds onto the CT group";
    EXPECT_EQ(f.panel.ActivesText, "BS ");
    EXPECT_EQ(f.panel.ActivesVariant, 3);

    ActClick(f.panel, ActVCT, 25);
    EXPECT_EQ(f.panel.ActiveCode, 2500) << "VCT with BS: BS cleared, no qualifier";
    EXPECT_EQ(f.panel.ActivesText, "VCT ");
    EXPECT_EQ(f.panel.state[ActBS], ActState::Available);

    // BS with ARKY 1 in formation 28: no group search, qualifier 5.
    Floor g = Stand(r);
    g.panel.arrangementLabel = 5;
    ActClick(g.panel, ActBS, 28);
    EXPECT_EQ(g.panel.ActiveCode, 6050);
    EXPECT_EQ(g.panel.ActivesText, "BS ");
}

TEST(Actives, ButtonExclusions) {
    FormationRecord r = fixtures::StaticSquare();
    r.Groups[6] = "123";  // Inf.: a 3-dancer group
    Floor f = Stand(r);

    ActClick(f.panel, ActTWC, 25);
    EXPECT_EQ(f.panel.state[ActTWC], ActState::Selected);
    EXPECT_EQ(f.panel.ActiveCode, 2030);
    ActClick(f.panel, ActTWC, 25);
    EXPECT_EQ(f.panel.state[ActTWC], ActState::Available) << "second press: TWC off";
    EXPECT_EQ(f.panel.state[ActALL], ActState::Selected);

    ActClick(f.panel, ActINF, 25);
    const auto before = f.panel.state;
    ActClick(f.panel, ActCPL, 25);
    EXPECT_EQ(f.panel.state[ActCPL], ActState::Available) << "a selected 3-dancer group blocks CPL";
    EXPECT_EQ(f.panel.state[ActINF], before[ActINF]);

    ActClick(f.panel, ActALL, 25);
    ActClick(f.panel, ActEIGHT, 25);
    ActClick(f.panel, ActCPL, 25);
    EXPECT_EQ(f.panel.state[ActCPL], ActState::Selected);
    EXPECT_EQ(f.panel.state[ActEIGHT], ActState::Available);
    ActClick(f.panel, ActEIGHT, 25);
    EXPECT_EQ(f.panel.state[ActEIGHT], ActState::Selected);
    EXPECT_EQ(f.panel.state[ActCPL], ActState::Available);
    EXPECT_EQ(f.panel.ActiveCode, 2002);
    EXPECT_EQ(f.panel.ActivesText, "8 ");
}

TEST(Actives, StoredCodesAndNearMissDigits) {
    Floor f = Stand(fixtures::StaticSquare());
    ShowActives(f.panel, "2031");
    EXPECT_EQ(f.panel.state[ActTWC], ActState::Selected);
    EXPECT_EQ(f.panel.state[ActCPL], ActState::Selected);
    EXPECT_EQ(f.panel.state[ActALL], ActState::Available);
    ShowActives(f.panel, "");
    EXPECT_EQ(ActivesLabelText(f.panel), "ALL");

    SetHActs(f.panel, 70);
    EXPECT_EQ(f.panel.state[ActBX], ActState::Selected);
    EXPECT_EQ(f.panel.ActiveCode, 2070);
    EXPECT_EQ(f.panel.ActivesText, "BX ");
    SetHActs(f.panel, 3);
    EXPECT_EQ(f.panel.state[ActSD], ActState::Selected);
    EXPECT_EQ(f.panel.state[ActBX], ActState::Available);
    EXPECT_EQ(f.panel.ActiveCode, 2200);
    SetHActs(f.panel, 9);
    EXPECT_EQ(f.panel.ActiveCode, 2200) << "a digit outside the table changes nothing";

    ArkClick(f.panel);
    EXPECT_EQ(ActivesLabelColour(f.panel), 0xE0FFFFu);
    ArkClick(f.panel);
    EXPECT_EQ(ActivesLabelColour(f.panel), 0xF0F0F0u);
}

TEST(Actives, LimitMaskAndMarks) {
    FormationRecord r = fixtures::FacingLines();
    r.Groups[6] = "12";  // Inf.
    Floor f = Stand(r);
    ActClick(f.panel, ActTWC, 11);
    EXPECT_EQ(GetActCode(f.panel, 11, true), "11111111");
    ActClick(f.panel, ActINF, 11);
    EXPECT_EQ(GetActCode(f.panel, 11, true), "11001100") << "the infacers and their opposites";
    ActClick(f.panel, ActALL, 11);
    ActClick(f.panel, ActCT, 11);
    EXPECT_EQ(GetActCode(f.panel, 11, true), "01100110");

    ActiveMarks m = MarkActives(f.panel, 11);
    EXPECT_FALSE(m.marked[1]);
    EXPECT_TRUE(m.marked[2]);
    EXPECT_TRUE(m.marked[3]);
    EXPECT_EQ(m.picture, 0);
    m = MarkActives(f.panel, 28);
    EXPECT_EQ(m.extraA, 4);
    EXPECT_EQ(m.extraB, 8);
    EXPECT_EQ(m.picture, 2);
    ActClick(f.panel, ActALL, 11);
    m = MarkActives(f.panel, 11);
    for (int pos = 1; pos <= 4; ++pos) EXPECT_TRUE(m.marked[pos]);
}

TEST(Actives, FormationTwoTellsWhomTheHeadBoysStandWith) {
    FormationRecord r = fixtures::StaticSquare();
    r.FormID = 2;
    EXPECT_EQ(Stand(r, "12342341").panel.PairingFlag, 1) << "boy 1 beside girl 2";
    EXPECT_EQ(Stand(r, "12341234").panel.PairingFlag, 0) << "boy 1 beside girl 1";
    r.FormID = 3;
    Floor other = Stand(r, "12341234");
    other.panel.PairingFlag = 1;
    GetActives(other.panel, r, DancerIDsOf(other.dancers), 0);
    EXPECT_EQ(other.panel.PairingFlag, 1) << "other formations keep the flag";
}
