// The rectangle's actives panel as tables: the composed code and text for typical choices, the
// exclusions between the buttons, and the marked positions of a code.
#include "engine/HexActives.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

using namespace engine;

namespace {

// Each value picks the group strings that Stand gives the panel. BoxesTwoBoyGroups differs from
// Boxes only in button 6.
enum class Form { Static, Lines, Boxes, BoxesTwoBoyGroups };

// Arrangement numbers as HexGetActCode takes them. The thousands digit of the code is the number
// plus one, so NONE gives 0, OTHER 1000, NORM 2000 and A_II 5000.
constexpr int NORM = 1, OTHER = 0, NONE = -1, A_II = 4;

// Rectangle formations as values: group columns (buttons 1..10), the formation group's captions
// and the dancers' sexes at positions 1..6 (boys on the odd positions).
HexActivesPanel Stand(Form form) {
    FormationRecord r;
    r.Dancers = std::vector<QString>(12);
    r.Pairs = "010203040506";
    std::array<QString, 8> labels;
    switch (form) {
    case Form::Static:
        r.FormID = 202;
        // Index i holds the positions of button i + 1, and an empty string makes the button not
        // applicable. Here button 3 is empty, which the exclusion test relies on.
        r.Groups = {"12", "3456", "", "", "", "", "", "", "135", "246"};
        labels = {"HD", "SD", "CT", "END", "VCT", "VEND", "INF", "OUTF"};
        break;
    case Form::Lines:
        r.FormID = 225;
        // Button 1 has four positions and button 2 has two, so this form covers both a CPL that is
        // accepted beside a role and one that is refused.
        r.Groups = {"2345", "16", "34", "1256", "", "", "", "", "135", "246"};
        labels = {"CT8", "OUT4", "CT4", "OUT8", "CT", "END", "INF", "OUTF"};
        break;
    case Form::Boxes:
    case Form::BoxesTwoBoyGroups:
        r.FormID = 240;
        // CT lists the boys out of order; VCT and VEND are single dancers.
        r.Groups = {"3456", "12", "153", "246", "3", "4", "12", "", "", ""};
        // Index 5 is button 6. It now names the same three boys as button 3 in another order, so
        // two groups match BS and the higher button must win.
        if (form == Form::BoxesTwoBoyGroups) r.Groups[5] = "531";
        labels = {"CT4", "OUT8", "CT", "END", "VCT", "VEND", "INF", "OUTF"};
        break;
    }
    HexActivesPanel p;
    // The last argument gives the sexes of positions 1 to 6, with 1 for a boy and 2 for a girl. BS
    // and GS are worked out from it, not from the captions.
    HexGetActives(p, r, labels, {1, 2, 1, 2, 1, 2});
    return p;
}

// Returns the buttons in ascending number, whatever the order of the presses. Expected lists must
// be written in that order too, as in {HxCPL, HxTWELVE} after pressing 12 first.
std::vector<int> SelectedButtons(const HexActivesPanel& p) {
    std::vector<int> out;
    for (int b = 0; b < HxButtonCount; ++b)
        if (p.selected(b)) out.push_back(b);
    return out;
}

}  // namespace

// The code is read by digits: arrangement plus one, role, qualifier, couple. Role 1 with TWC and
// CPL under NORM gives 2000 + 100 + 30 + 1 = 2131.
TEST(HexActives, CodeAndTextOfTypicalChoices) {
    struct Case {
        const char* what;
        Form form;
        int arrangement;
        std::vector<int> presses;
        int code;
        const char* text;
        // The role button whose positions equal the chosen boys or girls, or 0. On Boxes, BS is
        // positions 1, 3, 5 and button 3 holds "153", so the code is 2300 instead of 2050 while
        // the text stays "BS ". Static has "135" only on button 9, which does not count as a
        // match.
        int group;
    };
    // The order of presses matters: TWC after CPL keeps both, but CPL after TWC drops TWC, even
    // when CPL itself is refused. CPL is refused beside role 3 on Boxes, yet accepted beside BS
    // for the same three boys, because BS is not a role.
    const Case cases[] = {
        {"ALL with NORM", Form::Static, NORM, {}, 2000, "ALL ", 0},
        {"ALL, no arrangement", Form::Static, NONE, {}, 0, "ALL ", 0},
        {"ALL under OTHER", Form::Static, OTHER, {}, 1000, "ALL ", 0},
        {"role", Form::Static, NORM, {1}, 2100, "HD ", 0},
        {"role with boys", Form::Static, NORM, {2, HxBS}, 2250, "SD BS ", 0},
        {"boys matching no group", Form::Static, NORM, {HxBS}, 2050, "BS ", 0},
        {"role with girls, A II", Form::Lines, A_II, {3, HxGS}, 5360, "CT4 GS ", 0},
        {"role with beaux", Form::Lines, NORM, {4, HxBX}, 2470, "OUT8 BX ", 0},
        {"those who can", Form::Lines, NORM, {HxTWC}, 2030, "TWC ", 0},
        {"role, CPL, TWC", Form::Lines, NORM, {1, HxCPL, HxTWC}, 2131, "CT8 TWC CPL ", 0},
        {"CPL after TWC drops TWC", Form::Lines, NORM, {1, HxTWC, HxCPL}, 2101, "CT8 CPL ", 0},
        {"refused CPL still drops TWC", Form::Lines, NORM, {2, HxTWC, HxCPL}, 2200, "OUT4 ", 0},
        {"all twelve", Form::Lines, NORM, {HxTWELVE}, 2002, "12 ", 0},
        {"CPL wins over 12", Form::Lines, NORM, {HxTWELVE, HxCPL}, 2001, "CPL ", 0},
        {"ANYHND adds nothing", Form::Lines, NORM, {HxANYHND}, 2000, "ALL ", 0},
        {"group 7 as qualifier 1", Form::Boxes, NORM, {1, 7}, 2110, "CT4 INF ", 0},
        {"boys are the CT group", Form::Boxes, NORM, {HxBS}, 2300, "BS ", 3},
        {"girls are the END group", Form::Boxes, NORM, {HxGS}, 2400, "GS ", 4},
        {"boys as a group, as couples", Form::Boxes, NORM, {HxBS, HxCPL}, 2301, "BS CPL ", 3},
        {"no group search with no arrangement label", Form::Boxes, NONE, {HxBS}, 300, "BS ", 3},
        {"the last matching group wins", Form::BoxesTwoBoyGroups, NORM, {HxBS}, 2600, "BS ", 6},
        {"a role beside boys is plain", Form::Boxes, NORM, {4, HxBS}, 2450, "END BS ", 0},
        {"boys dropped under OTHER", Form::Boxes, OTHER, {HxBS}, 1000, "ALL ", 0},
        {"boys dropped beside a single dancer", Form::Boxes, NORM, {5, HxBS}, 2500, "VCT ", 0},
    };
    for (const Case& c : cases) {
        // A fresh panel for each case, because both the presses and HexGetActCode can change the
        // selection.
        HexActivesPanel p = Stand(c.form);
        for (int n : c.presses) HexActClick(p, n);
        const HexActCode code = HexGetActCode(p, c.arrangement);
        EXPECT_EQ(code.ActiveCode, c.code) << c.what;
        // ActivesText ends with a space, even for a single word. The label text checked in the
        // other tests has none.
        EXPECT_EQ(code.ActivesText.toStdString(), c.text) << c.what;
        EXPECT_EQ(code.group, c.group) << c.what;
    }
}

// Composing the code also corrects the panel: a BS or GS that cannot be used is deselected, and
// ALL lights again if nothing else is left.
TEST(HexActives, DroppedBoysLeaveAllSelected) {
    HexActivesPanel p = Stand(Form::Boxes);
    HexActClick(p, HxBS);
    // Called for its effect on the panel; the returned code is covered by the table above.
    HexGetActCode(p, OTHER);
    EXPECT_EQ(SelectedButtons(p), std::vector<int>{HxALL});
    EXPECT_EQ(HexActivesLabelText(p), "ALL");

    p = Stand(Form::Boxes);
    // Button 5 on Boxes is the single position 3, so a choice of girls beside it is dropped.
    HexActClick(p, 5);
    HexActClick(p, HxGS);
    HexGetActCode(p, NORM);
    EXPECT_EQ(SelectedButtons(p), std::vector<int>{5}) << "the one-dancer role stays, the girls go";
}

TEST(HexActives, ButtonExclusions) {
    struct Case {
        const char* what;
        Form form;
        std::vector<int> presses;
        std::vector<int> selected;
        // Result of the final press only. It tells whether the selection changed, not whether the
        // pressed button was accepted: a refused CPL returns true if it cleared TWC on the way.
        bool lastChanged;
    };
    // A second press turns a button off, and ALL returns when no other choice remains. ALL is the
    // exception, since pressing it again changes nothing. CPL is an addition to a choice, so alone
    // it leaves ALL lit.
    const Case cases[] = {
        {"TWC", Form::Lines, {HxTWC}, {HxTWC}, true},
        {"second press on TWC", Form::Lines, {1, HxTWC, HxTWC}, {HxALL}, true},
        {"TWC keeps the role", Form::Lines, {1, HxTWC}, {1, HxTWC}, true},
        {"TWC clears the qualifier", Form::Lines, {HxBS, HxTWC}, {HxTWC}, true},
        {"any other press clears TWC", Form::Lines, {1, HxTWC, HxBX}, {1, HxBX}, true},
        {"role again turns it off", Form::Lines, {1, 1}, {HxALL}, true},
        {"roles exclude each other", Form::Lines, {1, 2}, {2}, true},
        {"qualifiers exclude each other", Form::Lines, {1, HxBX, HxBL}, {1, HxBL}, true},
        {"roles keep CPL", Form::Lines, {HxCPL, 1}, {1, HxCPL}, true},
        {"CPL alone keeps ALL", Form::Lines, {HxCPL}, {HxALL, HxCPL}, true},
        {"CPL with a four-position group", Form::Lines, {1, HxCPL}, {1, HxCPL}, true},
        {"CPL refused for a two-position group", Form::Lines, {2, HxCPL}, {2}, false},
        {"a refused CPL still drops TWC", Form::Lines, {2, HxTWC, HxCPL}, {2}, true},
        {"CPL refused for a three-position group", Form::Boxes, {3, HxCPL}, {3}, false},
        {"CPL again turns it off", Form::Lines, {HxCPL, HxCPL}, {HxALL}, true},
        {"12 then CPL: both", Form::Lines, {HxTWELVE, HxCPL}, {HxCPL, HxTWELVE}, true},
        {"CPL then 12: 12 alone", Form::Lines, {HxCPL, HxTWELVE}, {HxTWELVE}, true},
        {"12 clears role and TWC", Form::Lines, {1, HxTWC, HxTWELVE}, {HxTWELVE}, true},
        {"12 again", Form::Lines, {HxTWELVE, HxTWELVE}, {HxALL}, true},
        {"TWC clears 12", Form::Lines, {HxTWELVE, HxTWC}, {HxTWC}, true},
        {"ANYHND", Form::Lines, {HxANYHND}, {HxANYHND}, true},
        {"ANYHND again", Form::Lines, {HxANYHND, HxANYHND}, {HxALL}, true},
        {"ANYHND replaces TWC", Form::Lines, {HxTWC, HxANYHND}, {HxANYHND}, true},
        {"a role keeps ANYHND", Form::Lines, {HxANYHND, 1}, {1, HxANYHND}, true},
        {"ALL clears everything", Form::Lines, {1, HxANYHND, HxCPL, HxALL}, {HxALL}, true},
        {"ALL again", Form::Lines, {HxALL}, {HxALL}, false},
        {"not applicable is ignored", Form::Static, {1, 3}, {1}, false},
        {"no such button", Form::Static, {16}, {HxALL}, false},
    };
    for (const Case& c : cases) {
        HexActivesPanel p = Stand(c.form);
        bool changed = false;
        // Overwritten by each press, so the value of the last one is compared.
        for (int n : c.presses) changed = HexActClick(p, n);
        EXPECT_EQ(SelectedButtons(p), c.selected) << c.what;
        EXPECT_EQ(changed, c.lastChanged) << c.what;
    }
    HexActivesPanel p = Stand(Form::Static);
    // Button 3 has no positions in this formation and 17 is outside the panel, while ANYHND needs
    // no group to be applicable.
    EXPECT_FALSE(HexActApplicable(p, 3));
    EXPECT_FALSE(HexActApplicable(p, 17));
    EXPECT_TRUE(HexActApplicable(p, HxANYHND));
}

// HexArkClick returns the new state of the toggle, and the label colour follows it. A default
// panel is enough, as no formation is involved.
TEST(HexActives, ArkyTogglesTheLabelColour) {
    HexActivesPanel p;
    EXPECT_EQ(HexActivesLabelColour(p), 0xF0F0F0u);
    EXPECT_TRUE(HexArkClick(p));
    EXPECT_EQ(HexActivesLabelColour(p), 0xE0FFFFu);
    EXPECT_FALSE(HexArkClick(p));
    EXPECT_EQ(HexActivesLabelColour(p), 0xF0F0F0u);
}

TEST(HexActives, MarkedPositionsOfACode) {
    struct Case {
        Form form;
        int code;
        // One character for each of positions 1 to 6, with 1 for marked.
        const char* mask;
    };
    // Role and qualifier are intersected: 2150 takes CT8 "2345" and the boys 1, 3, 5, leaving 3
    // and 5, hence "001010". TWC does not narrow a role, but without one it marks nobody. Role
    // digit 9 marks nobody although button 9 holds "135".
    const Case cases[] = {
        {Form::Lines, 2000, "111111"},   // everyone
        {Form::Lines, 2002, "111111"},   // "12"
        {Form::Lines, 2052, "101010"},   // the couple digit is not looked at
        {Form::Lines, 2100, "011110"},   // CT8
        {Form::Lines, 2150, "001010"},   // CT8 boys
        {Form::Lines, 2160, "010100"},   // CT8 girls
        {Form::Lines, 2270, "100000"},   // OUT4 beaux
        {Form::Lines, 2230, "100001"},   // OUT4 who can: the role group
        {Form::Lines, 2030, "000000"},   // who can, no role: nobody
        {Form::Lines, 2060, "010101"},   // girls
        {Form::Lines, 2080, "010101"},   // belles
        {Form::Boxes, 2310, "101010"},   // a role with group 7 keeps its whole group
        {Form::Boxes, 2010, "110000"},   // group 7 alone
        {Form::Lines, 2900, "000000"},   // no such role
        {Form::Lines, -1, "111111"},     // a damaged code reads as no choice
    };
    for (const Case& c : cases) {
        const HexActivesPanel p = Stand(c.form);
        const std::array<bool, 7> marked = HexMarkActives(p, static_cast<int16_t>(c.code));
        // Positions count from 1, so element 0 is unused and must stay false.
        EXPECT_FALSE(marked[0]);
        EXPECT_EQ(HexMarkMask(marked).toStdString(), c.mask) << c.code;
    }
}

// The composed code is fed back into the marking on the same panel: 2160 is CT8 "2345" with the
// girls 2, 4, 6, which leaves positions 2 and 4.
TEST(HexActives, PressCodeAndMarksTogether) {
    HexActivesPanel p = Stand(Form::Lines);
    ASSERT_TRUE(HexActClick(p, 1));
    ASSERT_TRUE(HexActClick(p, HxGS));
    const HexActCode code = HexGetActCode(p, NORM);
    EXPECT_EQ(code.ActiveCode, 2160);
    EXPECT_EQ(HexActivesLabelText(p), "CT8 GS");
    EXPECT_EQ(HexMarkMask(HexMarkActives(p, code.ActiveCode)), "010100");
}
