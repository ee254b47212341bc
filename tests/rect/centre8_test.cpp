// Centre-eight mode of the rectangle: the mapping over every shipped rectangle formation, the
// refused rows, the outer dancers' room, and the mode in the window - the CT8 label, a square call
// of the centre eight through its call label, the rectangle formation found again, leaving by
// "ALL" and the refusals that put the floor back.
#include "tests/common/CallPanelOf.h"
#include "engine/HexDisp.h"
#include "floor/FloorParts.h"
#include "modes/centre8/CentreMap.h"
#include "platform/db/TableCursor.h"
#include "platform/ports/FakePorts.h"
#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/Logo.h"
#include "shell/Messenger.h"
#include "tests/common/FloorSupport.h"
#include "tests/common/TestSupport.h"
#include "tests/common/UserInput.h"

#include <gtest/gtest.h>

namespace {

using centre8::LabelLook;

std::array<QString, 13> CodesOf(const engine::HexDancers& d) {
    std::array<QString, 13> codes;
    for (int k = 1; k <= 12; ++k) codes[k] = d[k - 1].code;
    return codes;
}

// ---- The mapping on values --------------------------------------------------------------------

class CentreMapping : public ShippedDatabaseTest {};

// Every shipped rectangle formation with a centre-eight form, in every flip: each square slot's
// dancer, placed in the middle of the floor, stands exactly on the mapped cell, facing its way;
// the opposite slots hold opposite cells.
TEST_F(CentreMapping, MapsTheCentreEightOfEveryShippedFormation) {
    Logo& logo = forms().logo();
    const std::vector<engine::FormationRecord> rows = engine::LoadHexFormations(logo.HexFmData);
    auto squares = [&](int id) -> std::optional<engine::FormationRecord> {
        CancelFlag = 0;
        logo.FormOpen(static_cast<int16_t>(id));
        if (CancelFlag) {
            CancelFlag = 0;
            return std::nullopt;
        }
        return engine::ReadFormation(logo.FmData);
    };
    // The table of what ships: rectangle formation -> square formation of its centre eight.
    const std::map<int, int> expected{{225, 25}, {230, 30}, {231, 32}, {232, 31}, {235, 35}, {236, 36}};
    std::map<int, int> mapped;
    for (const engine::FormationRecord& hex : rows) {
        for (int flip = 0; flip < 4; ++flip) {
            engine::HexDancers dancers = engine::HexPlaceFormation(hex, flip);
            for (int k = 0; k < 12; ++k)   // NORMAL: odd positions boys
                dancers[k].code = engine::MakeDancerCode((k % 2 == 0 ? 11 : 21) + (k % 6) / 2, dancers[k].facing);
            const centre8::Mapping m = centre8::MapCentreEight(hex, flip, CodesOf(dancers), squares);
            EXPECT_TRUE(m.error.isEmpty()) << hex.FormID << ": " << m.error.toStdString();
            if (!m.ok) continue;
            if (flip == 0) mapped[hex.FormID] = m.ctFormID;
            const std::optional<engine::FormationRecord> sq = squares(m.ctFormID);
            ASSERT_TRUE(sq);
            std::set<int> cells;
            for (int k = 1; k <= 8; ++k) {
                const engine::RecordDancer d = sq->dancer(k);
                const centre8::Placed p = centre8::CentrePlace(d.left, d.top, d.facing, m.rotation);
                const engine::FloorDancer& c = dancers[m.map[k] - 1];
                EXPECT_EQ(centre8::Placed({c.x, c.y, c.facing}), p) << hex.FormID << " flip " << flip << " slot " << k;
                cells.insert(m.map[k]);
                if (k <= 4) {
                    EXPECT_EQ(m.map[k + 4], centre8::OppositeCell(m.map[k]));
                }
            }
            EXPECT_EQ(cells.size(), 8u);
            EXPECT_GT(m.arrangement, 0) << hex.FormID << ": the centre eight's sexes fit no arrangement";
        }
    }
    EXPECT_EQ(mapped, expected);
}

TEST(CentreMapRules, PlanesRotationAndArrangement) {
    EXPECT_EQ(centre8::PlaneCell(u'B'), 11);
    EXPECT_EQ(centre8::OppositeCell(11), 5);
    EXPECT_EQ(centre8::PlaneCell(u'D'), 0);
    EXPECT_EQ(centre8::PlaneCell(u'0'), 0);
    EXPECT_EQ(centre8::SexPattern("12121212"), 1);
    EXPECT_EQ(centre8::SexPattern("11112222"), 0);
    EXPECT_EQ(centre8::ArrangementOf(1, "213456"), 2);
    EXPECT_EQ(centre8::ArrangementOf(0, "123456"), 0);
    // Centre placement of the four rotations.
    EXPECT_EQ(centre8::CentrePlace(1300, 2900, 0, 0), centre8::Placed({2300, 3900, 0}));
    EXPECT_EQ(centre8::CentrePlace(1300, 2900, 0, 1), centre8::Placed({3900, 4100, 8}));
    EXPECT_EQ(centre8::CentrePlace(1300, 2900, 0, 2), centre8::Placed({4100, 2500, 16}));
    EXPECT_EQ(centre8::CentrePlace(1300, 2900, 30, 3), centre8::Placed({2500, 2300, 22}));
}

// Damaged rows are refused with the reason; flip 3 with offset 2 gives rotation 1; "B" maps to 11.
TEST(CentreMapRules, RefusesDamagedRows) {
    engine::FormationRecord hex;
    hex.Dancers.resize(12);
    hex.FormID = 900;
    hex.CTForm = 25;
    engine::FormationRecord square;
    square.FormID = 25;
    square.ArrCode = "123456";
    auto lookup = [&](int id) -> std::optional<engine::FormationRecord> {
        if (id == 25) return square;
        return std::nullopt;
    };
    std::array<QString, 13> codes;
    for (int k = 1; k <= 12; ++k) codes[k] = k % 2 ? "1100" : "2100";
    struct Case {
        const char* text;
        bool ok;
        int rotation;
    };
    const Case cases[] = {{"CT2B34ROT2", true, 1}, {"CT2X34ROT0", false, 0}, {"CT2834ROT0", false, 0},
                          {"CT2345ROT7", false, 0}, {"CT23", false, 0}, {"CT2345", true, 3}};
    for (const Case& c : cases) {
        hex.CTText = QString::fromLatin1(c.text);
        const centre8::Mapping m = centre8::MapCentreEight(hex, 3, codes, lookup);
        EXPECT_EQ(m.ok, c.ok) << c.text;
        EXPECT_EQ(m.error.isEmpty(), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(m.rotation, c.rotation) << c.text;
        }
        if (QString::fromLatin1(c.text).startsWith("CT2B")) {
            EXPECT_EQ(m.map[2], 11);
            EXPECT_EQ(m.map[6], 5);
        }
    }
    hex.CTForm = 26;   // no square row
    hex.CTText = "CT2345ROT0";
    EXPECT_FALSE(centre8::MapCentreEight(hex, 0, codes, lookup).error.isEmpty());
}

// The outer pair steps out while the centre comes within 600 and back to HexPos1 at the end;
// a centre that does not widen leaves them; too few frames leave them.
TEST(CentreMapRules, OuterDancersMakeRoom) {
    auto build = [](int reach, int frames) {
        auto fb = std::make_unique<FrameBufferType>();
        for (int f = 0; f <= frames; ++f) {
            for (int c = 1; c <= 12; ++c) fb->at(f, c) = FrameCell{3200, 3200, 0};
            fb->at(f, 1) = FrameCell{1700, 3900, 0};
            fb->at(f, 6) = FrameCell{4700, 3900, 0};
            fb->at(f, 7) = FrameCell{4700, 2500, 16};
            fb->at(f, 12) = FrameCell{1700, 2500, 16};
            // Cell 5 of the centre reaches out in the middle of the call.
            fb->at(f, 5) = FrameCell{static_cast<int16_t>(f == frames / 2 ? reach : 4100), 3900, 0};
            fb->at(f, 11) = FrameCell{static_cast<int16_t>(6400 - (f == frames / 2 ? reach : 4100)), 2500, 16};
        }
        return fb;
    };
    centre8::AdjustInput in;
    in.map = {0, 2, 3, 4, 5, 8, 9, 10, 11};
    in.startFormID = 25;
    in.endFormID = 25;
    in.endKnown = true;
    in.hexPos1 = 4700;
    in.frames = 20;
    auto fb = build(4400, 20);
    EXPECT_TRUE(centre8::AdjustOuterDancers(*fb, in));
    EXPECT_EQ(fb->at(3, 6).x, 4700 + 300);   // l = (4400 - 4700 + 600) / 100 = 3
    EXPECT_EQ(fb->at(3, 1).x, 1700 - 300);
    EXPECT_EQ(fb->at(20, 6).x, 4700);        // back on HexPos1
    EXPECT_EQ(fb->at(20, 12).x, 1700);
    auto still = build(4100, 20);
    EXPECT_FALSE(centre8::AdjustOuterDancers(*still, in));
    in.frames = 5;   // n < l + m
    auto shortCall = build(4400, 5);
    EXPECT_FALSE(centre8::AdjustOuterDancers(*shortCall, in));
    in.frames = 20;
    in.startFormID = 28;   // never moves the outer dancers
    auto never = build(4400, 20);
    EXPECT_FALSE(centre8::AdjustOuterDancers(*never, in));
}

// Where a call of the centre eight ends, as a table over the search paths: the formation whose
// centre has the end's square form; a group-49 variant (outer pair 600 out) remembered and then
// resolved onto its real formation; a group-1 formation accepted with every dancer within 500;
// the calls 427/428 searching every formation below group 49.
TEST_F(CentreMapping, FindsTheRectangleEndByItsSearchPaths) {
    Logo& logo = forms().logo();
    std::vector<engine::FormationRecord> rows = engine::LoadHexFormations(logo.HexFmData);
    rows.reserve(rows.size() + 2);   // the rows added below keep the pointers valid
    const engine::FormationRecord* real = nullptr;
    for (const auto& r : rows)
        if (r.FormID == 230) real = &r;
    ASSERT_TRUE(real);
    // The outer pair of 230 (the cells off the centre) 600 further out: the variant.
    engine::FormationRecord variant = *real;
    variant.FormID = 900;
    variant.FGroup = 49;
    variant.CTText = QStringLiteral("230");
    std::array<bool, 13> centre{};
    {
        const std::array<QString, 13> codes{};
        const centre8::Mapping m = centre8::MapCentreEight(*real, 0, codes, [&](int) { return std::optional<engine::FormationRecord>(engine::FormationRecord{}); });
        for (int k = 1; k <= 8; ++k) centre[m.map[k]] = true;
    }
    for (int c = 1; c <= 12; ++c) {
        if (centre[c]) continue;
        engine::RecordDancer d = engine::ParseDancerField(variant.Dancers[c - 1]);
        const int out = d.left < 3200 ? -600 : 600;
        variant.Dancers[c - 1] = engine::FormatDancerField(d.left + out, d.top, d.facing);
        variant.Dancers[c - 1] = variant.Dancers[c - 1].left(8) + real->Dancers[c - 1].mid(8);
    }
    rows.push_back(variant);
    const engine::FormationRecord* stored = &rows.back();
    auto cellsOf = [](const engine::FormationRecord& rec, int flip) {
        centre8::Cells cells;
        const engine::HexDancers d = engine::HexPlaceFormation(rec, flip);
        for (int k = 1; k <= 12; ++k)
            cells[k] = {d[k - 1].x, d[k - 1].y, d[k - 1].facing, engine::MakeDancerCode(10 + k, d[k - 1].facing)};
        return cells;
    };
    centre8::EndSearch es;
    es.endID = 30;
    es.mode = 2;
    es.ctFormID = 25;
    es.hexFormID = 225;
    es.hexGroup = 22;
    // The real formation itself is found; standing on the variant, the variant is remembered.
    centre8::EndFound f = centre8::FindRectangleEnd(rows, es, cellsOf(*real, 0));
    ASSERT_EQ(f.kind, centre8::EndFound::Rectangle);
    EXPECT_EQ(f.rec->FormID, 230);
    f = centre8::FindRectangleEnd(rows, es, cellsOf(*stored, 0));
    ASSERT_EQ(f.kind, centre8::EndFound::Variant);
    EXPECT_EQ(f.rec->FormID, 900);
    // "ALL": the variant resolved onto 230's places, the floor moved.
    es.endID = 0;
    es.mode = 3;
    es.variantFormID = 900;
    es.rotation = 0;
    f = centre8::FindRectangleEnd(rows, es, cellsOf(*stored, 0));
    ASSERT_EQ(f.kind, centre8::EndFound::Rectangle);
    EXPECT_EQ(f.rec->FormID, 230);
    EXPECT_TRUE(f.fit.moved);
    const engine::HexDancers places = engine::HexPlaceFormation(*real, 0);
    for (int k = 0; k < 12; ++k) {
        EXPECT_EQ(f.fit.match.dancers[k].x, places[k].x) << k;
        EXPECT_EQ(f.fit.match.dancers[k].y, places[k].y) << k;
    }
    es.variantFormID = 901;   // no such variant
    EXPECT_EQ(centre8::FindRectangleEnd(rows, es, cellsOf(*stored, 0)).kind, centre8::EndFound::None);
    // Group 1, back where it started: every dancer within 500 (the centre 300 off too).
    engine::FormationRecord home = *real;
    home.FormID = 901;
    home.FGroup = 1;
    home.CTForm = 0;
    rows.push_back(home);
    centre8::Cells near = cellsOf(home, 0);
    for (int k = 1; k <= 12; ++k) near[k].x += 300;
    es = {};
    es.endID = 30;
    es.mode = 2;
    es.ctFormID = 30;
    es.hexFormID = 901;
    es.hexGroup = 1;
    f = centre8::FindRectangleEnd(rows, es, near);
    ASSERT_EQ(f.kind, centre8::EndFound::Rectangle);
    EXPECT_EQ(f.rec->FormID, 901);
    EXPECT_TRUE(f.fit.moved);
    es.hexGroup = 22;   // not group 1: the centre must stand exactly
    EXPECT_EQ(centre8::FindRectangleEnd(rows, es, near).kind, centre8::EndFound::None);
    // 427 / 428 with the outer pair stacked: any formation below group 49, whatever its CTForm.
    es = {};
    es.endID = 999;
    es.mode = 3;
    es.specialCall = true;
    f = centre8::FindRectangleEnd(rows, es, cellsOf(*real, 1));
    ASSERT_EQ(f.kind, centre8::EndFound::Rectangle);
    EXPECT_NE(f.rec->fgroup(), 49);
    EXPECT_TRUE(centre8::SpecialCall(427025));
    EXPECT_FALSE(centre8::SpecialCall(427030));
}

// The fixed rules by formation and call: which rectangle formations offer the centre no square
// call, when square call 7025 becomes the rectangle's call 467.
TEST(CentreMapRules, FormationAndCallRules) {
    for (int id : {295, 296, 299, 301, 305, 307, 311, 316, 356, 357, 360}) EXPECT_TRUE(centre8::NoSquareCalls(id)) << id;
    for (int id : {225, 230, 231, 306, 317, 358}) EXPECT_FALSE(centre8::NoSquareCalls(id)) << id;
    const struct {
        int32_t mvID;
        int16_t code;
        int form;
        bool rectangle;
    } rows[] = {{7025, 2000, 301, true}, {7025, 2000, 3, true},  {7025, 2000, 310, true}, {7025, 2100, 301, false},
                {7025, 2000, 225, false}, {7030, 2000, 301, false}, {7025, 2000, 317, false}};
    for (const auto& r : rows)
        EXPECT_EQ(centre8::RectangleCallFor7025(r.mvID, r.code, r.form), r.rectangle) << r.mvID << " " << r.form;
}

// A group-50 layout: the centre eight glide in frames -4..0 from where they stand onto the base
// formation's places (each step a quarter of the way, truncated), facings kept; the outer four
// are not touched.
TEST(CentreMapRules, ShadowGlideOntoTheBaseFormation) {
    engine::FormationRecord base;
    base.FormID = 25;
    for (int k = 1; k <= 8; ++k) base.Dancers[k - 1] = engine::FormatDancerField(400 * k, 1700, (k % 2) * 16);
    std::array<int16_t, 9> map{0, 2, 3, 4, 5, 8, 9, 10, 11};
    auto fb = std::make_unique<FrameBufferType>();
    for (int c = 1; c <= 12; ++c) fb->at(0, c) = FrameCell{static_cast<int16_t>(1000 + 100 * c), 2500, 8};
    centre8::ShadowGlide(*fb, base, 0, map);
    for (int k = 1; k <= 8; ++k) {
        const int c = map[k];
        const int tx = 400 * k + 1000, ty = 1700 + 1000;
        const int x0 = 1000 + 100 * c;
        EXPECT_EQ(fb->at(-4, c).x, x0) << c;
        EXPECT_EQ(fb->at(-3, c).x, x0 + (tx - x0) / 4) << c;
        EXPECT_LE(std::abs(fb->at(0, c).x - tx), 3) << c;
        EXPECT_LE(std::abs(fb->at(0, c).y - ty), 3) << c;
        for (int f = -4; f <= 0; ++f) EXPECT_EQ(fb->at(f, c).facing, 8) << c;
    }
    for (int c : {1, 6, 7, 12}) {
        EXPECT_EQ(fb->at(0, c).x, 1000 + 100 * c) << c;
        EXPECT_EQ(fb->at(-4, c).x, 0) << c;
    }
}

// ---- The mode in the window --------------------------------------------------------------------

class CentreEightWindow : public ShippedDatabaseTest {
protected:
    void SetUp() override {
        ShippedDatabaseTest::SetUp();
        resetFloorRegisters(2);
        r = &SetUpRectangleFloor();
    }
    void TearDown() override { forms().reset(); }
    void settle() { fake.clock.advance(30000); }
    void choose(int formID) {
        if (!ChooseRectangleFormation(*r, fake.clock, formID)) FAIL() << "formation " << formID << " not listed";
    }
    void enter() {
        r->onHxActLabClick(1);   // CT8
        ASSERT_EQ(r->floor.HexCallingMode, 2);
    }
    // The call label holding this square call from the centre eight's formation.
    int labelOf(int callID) {
        for (int i = 0; i < console::CallLabelCount; ++i)
            if (Panel(r).CLab.exists(i) && Panel(r).CLab(i).Tag().toInt() == callID * 1000 + r->parts->centre->CTFormID) return i;
        return -1;
    }
    void clickCall(int callID) {
        const int i = labelOf(callID);
        ASSERT_GE(i, 0) << "no label for call " << callID;
        ASSERT_EQ(Panel(r).CLab(i).BackColor(), Display::Available) << "call " << callID << " not callable";
        r->parts->calls.onCLabClick(static_cast<int16_t>(i));
        settle();
    }
    engine::HexDancers dancers() const { return r->HexFloorDancers(); }

    platform::FakePorts fake;
    MessageScript messages{QList<int>{1, 1, 1, 1, 1, 1, 1, 1}};
    HexDisp* r = nullptr;
};

TEST_F(CentreEightWindow, TheCt8LabelCallsTheCentreEightAsASquare) {
    choose(225);
    EXPECT_EQ(r->floor.HexCallingMode, 1) << "the mapping is ready on a formation with a centre-eight form";
    enter();
    EXPECT_TRUE(r->CTFrame.Visible());
    EXPECT_FALSE(r->FormList.Enabled());
    EXPECT_EQ(r->parts->centre->CTFormID, 25);
    EXPECT_EQ(r->CtActLab(0).BackColor(), Display::Selected);
    EXPECT_EQ(r->CtActLab(17).Caption(), "CT8");
    EXPECT_EQ(r->CTLabel.Caption(), QString::number(r->parts->centre->CTActiveCode));
    // The square's calls from facing lines are offered: PASS THRU, RIGHT AND LEFT THRU.
    EXPECT_GE(labelOf(107), 0);
    EXPECT_EQ(Panel(r).CLab(labelOf(127)).BackColor(), Display::Available);
    // ALL (all twelve) leaves the mode: the rectangle's own calls again.
    r->parts->centre->onCtActLabClick(16);
    EXPECT_EQ(r->floor.HexCallingMode, 1);
    EXPECT_FALSE(r->CTFrame.Visible());
    EXPECT_TRUE(r->FormList.Enabled());
    bool rectangleCall = false;
    for (int i = 0; i < console::CallLabelCount; ++i)
        if (Panel(r).CLab.exists(i) && Panel(r).CLab(i).Tag().toInt() == 107225) rectangleCall = true;
    EXPECT_TRUE(rectangleCall) << "the labels hold the rectangle's moves again";
}

// RIGHT AND LEFT THRU by the centre eight of facing lines: the centre lines change places, the
// outer four end where they stood, and the floor stands in facing lines of six again.
TEST_F(CentreEightWindow, ASquareCallOfTheCentreEightEndsInTheRectangleFormation) {
    choose(225);
    const engine::HexDancers start = dancers();
    enter();
    clickCall(127);
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.value(0).text.toStdString();
    const engine::HexDancers end = dancers();
    for (int c : {1, 6, 7, 12}) {   // the outer dancers of facing lines of six
        EXPECT_EQ(end[c - 1].x, start[c - 1].x) << c;
        EXPECT_EQ(end[c - 1].y, start[c - 1].y) << c;
    }
    EXPECT_EQ(r->FormList.Tag().toInt(), 225);
    EXPECT_EQ(r->formation.FormID, 225);
    EXPECT_EQ(r->floor.HexCallingMode, 2) << "the CT frame stays for the new formation";
    EXPECT_NE(end, start);
}

// SWING THRU by the centre eight of waves of six.
TEST_F(CentreEightWindow, SwingThruOfTheCentreEight) {
    choose(231);
    const engine::HexDancers start = dancers();
    enter();
    clickCall(173);
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.value(0).text.toStdString();
    const engine::HexDancers end = dancers();
    for (int c : {1, 6, 7, 12}) EXPECT_EQ(end[c - 1], start[c - 1]) << c;
    EXPECT_EQ(r->formation.FormID, 231);
    EXPECT_NE(end, start);
}

// PASS THRU leaves the centre eight back to back inside two lines whose outer dancers still
// face in: no rectangle formation, the centre eight stay a square (state 3), "ALL" is greyed.
TEST_F(CentreEightWindow, AnEndInNoRectangleFormationKeepsTheCentreEightAsASquare) {
    choose(225);
    enter();
    clickCall(107);
    EXPECT_EQ(r->floor.HexCallingMode, 3);
    EXPECT_EQ(r->parts->centre->CTFormID, 30);
    EXPECT_EQ(r->CtActLab(16).BackColor(), Display::NotApplicable);
    r->parts->centre->onCtActLabClick(16);   // greyed: ignored
    EXPECT_EQ(r->floor.HexCallingMode, 3);
}

// A call ending where no formation is known, and a centre that cannot be found, put the floor
// back and say so; a damaged planes row refuses the mode with a message.
TEST_F(CentreEightWindow, RefusalsPutTheFloorBack) {
    choose(225);
    const engine::HexDancers start = dancers();
    enter();
    const std::array<int16_t, 9> map = r->floor.CTMap;
    // The end of a call that ended nowhere known, and one whose centre stands in no form of the
    // square formation it names (the centre still stands in facing lines, not lines facing out).
    for (int16_t endID : {int16_t(999), int16_t(30)}) {
        messages.shown.clear();
        CancelFlag = 0;
        r->parts->centre->CTGetForm(endID);
        EXPECT_EQ(CancelFlag, -1) << endID;
        ASSERT_FALSE(messages.shown.isEmpty()) << endID;
        EXPECT_EQ(messages.shown.back().text, "could not find CT8 formation!");
        EXPECT_EQ(dancers(), start) << endID;
        EXPECT_EQ(r->floor.HexCallingMode, 2) << endID;
        EXPECT_EQ(r->floor.CTMap, map) << endID;
        EXPECT_EQ(r->parts->centre->CTFormID, 25) << endID;
    }
    // A move of another formation is refused without moving anybody.
    r->parts->centre->CTInitCall(107030);
    settle();
    EXPECT_EQ(dancers(), start);
}

TEST_F(CentreEightWindow, ADamagedPlanesRowIsRefusedWithAMessage) {
    choose(225);
    r->formation.CTText = QStringLiteral("CT2Z45ROT0");
    r->floor.HexCallingMode = 0;
    r->onHxActLabClick(1);
    EXPECT_EQ(r->floor.HexCallingMode, 0);
    EXPECT_FALSE(r->CTFrame.Visible());
    ASSERT_FALSE(messages.shown.isEmpty());
    EXPECT_TRUE(messages.shown.back().text.contains("planes"));
}

// The generic turns of the centre eight, through the turn labels: each row turns the active
// centre dancers and names the square formation they end in; the outer four never move.
TEST_F(CentreEightWindow, TurnsOfTheCentreEight) {
    struct Row {
        int start;            // rectangle formation
        int16_t turn;         // ALab index
        int facingChange;     // of every centre dancer (mod 32)
        int16_t mode;         // HexCallingMode after
        int endRect;          // rectangle formation found, 0 none
        bool glides;          // recognised near: the centre eight glide onto its places
    };
    const Row rows[] = {
        {225, 1, 16, 3, 0, false},   // U-TURN BACK: the centre eight back to back inside the outer four
        {225, 4, 8, 3, 0, true},     // FACE LEFT
        {225, 3, 24, 3, 0, true},    // FACE RIGHT
        {231, 4, 8, 3, 0, true},     // FACE LEFT in the waves: onto the places of columns
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.start * 10 + row.turn);
        messages.shown.clear();
        choose(row.start);
        enter();
        const engine::HexDancers start = dancers();
        const std::array<int16_t, 9> map = r->floor.CTMap;
        r->ALab(row.turn).onClick();
        settle();
        EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.value(0).text.toStdString();
        const engine::HexDancers end = dancers();
        std::array<bool, 13> centre{};
        for (int k = 1; k <= 8; ++k) centre[map[k]] = true;
        for (int c = 1; c <= 12; ++c)
            if (!centre[c]) {
                EXPECT_EQ(end[c - 1], start[c - 1]) << "outer " << c;
            }
        for (int k = 1; k <= 8; ++k) {
            const int c = map[k];
            if (row.glides) {
                EXPECT_LE(std::abs(end[c - 1].x - start[c - 1].x) + std::abs(end[c - 1].y - start[c - 1].y), 800) << c;
            } else {
                EXPECT_EQ(end[c - 1].x, start[c - 1].x) << c;
                EXPECT_EQ(end[c - 1].y, start[c - 1].y) << c;
            }
            EXPECT_EQ(end[c - 1].facing, (start[c - 1].facing + row.facingChange) % 32) << c;
        }
        EXPECT_EQ(r->floor.HexCallingMode, row.mode);
        EXPECT_NE(r->parts->centre->CTFormID, 0);
        if (row.endRect) {
            EXPECT_EQ(r->formation.FormID, row.endRect);
        }
        // The centre eight stand exactly in the square formation now named.
        const engine::FormationRecord sq = *r->parts->centre->square(r->parts->centre->CTFormID);
        for (int k = 1; k <= 8; ++k) {
            const engine::RecordDancer d = sq.dancer(k);
            const centre8::Placed p = centre8::CentrePlace(d.left, d.top, d.facing, r->parts->centre->CTRotation);
            const int c = r->floor.CTMap[k];
            EXPECT_EQ(end[c - 1].x, p.x) << k;
            EXPECT_EQ(end[c - 1].y, p.y) << k;
        }
        r->parts->centre->onCtActLabClick(17);
    }
}

// U-TURN BACK twice: back to facing lines, where the rectangle formation is found again; a turn of
// the heads only turns the centre dancers of the CT frame's heads group.
TEST_F(CentreEightWindow, TurningBackFindsTheRectangleAgain) {
    choose(225);
    const engine::HexDancers start = dancers();
    enter();
    r->ALab(1).onClick();
    settle();
    ASSERT_EQ(r->floor.HexCallingMode, 3);
    r->ALab(1).onClick();
    settle();
    EXPECT_EQ(r->floor.HexCallingMode, 2);
    EXPECT_EQ(r->formation.FormID, 225);
    EXPECT_EQ(r->parts->centre->CTFormID, 25);
    for (int c = 1; c <= 12; ++c) {
        EXPECT_EQ(dancers()[c - 1].x, start[c - 1].x);
        EXPECT_EQ(dancers()[c - 1].facing, start[c - 1].facing);
    }
}

// CPL chosen in the CT frame refuses a turn with its message; nothing moves.
TEST_F(CentreEightWindow, ACoupleTurnIsRefused) {
    choose(225);
    enter();
    const engine::HexDancers start = dancers();
    r->CtActLab(3).onClick();    // CT: two dancers a side
    r->CtActLab(13).onClick();   // CPL
    ASSERT_EQ(r->CtActLab(13).BackColor(), Display::Selected);
    r->ALab(1).onClick();
    settle();
    EXPECT_EQ(dancers(), start);
    ASSERT_FALSE(messages.shown.isEmpty());
    EXPECT_TRUE(messages.shown.back().text.contains("AS COUPLES"));
}

// SWEEP after a RIGHT AND LEFT THRU of the centre eight (the courtesy turn: everybody last turned
// counter-clockwise) sweeps them a quarter that way: the square's move 170 from facing lines;
// the outer four step aside. A FACE RIGHT first shows in the roll record.
TEST_F(CentreEightWindow, SweepOfTheCentreEight) {
    choose(225);
    enter();
    r->ALab(3).onClick();   // FACE RIGHT
    settle();
    EXPECT_EQ(r->parts->centre->rollRecord(), "22222222");
    choose(225);
    enter();
    clickCall(127);
    ASSERT_EQ(r->parts->centre->CTFormID, 25);
    EXPECT_EQ(r->parts->centre->rollRecord(), "11111111");
    const engine::HexDancers start = dancers();
    const std::array<int16_t, 9> map = r->floor.CTMap;
    r->SweepLab.onClick();
    settle();
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.value(0).text.toStdString();
    EXPECT_EQ(CurrentMvID, 170025);
    std::array<bool, 13> centre{};
    for (int k = 1; k <= 8; ++k) centre[map[k]] = true;
    bool moved = false;
    for (int c = 1; c <= 12; ++c) {
        if (!centre[c]) {   // the outer four keep their facing; they may stand aside for the centre
            EXPECT_EQ(dancers()[c - 1].facing, start[c - 1].facing) << c;
            EXPECT_GE(std::abs(dancers()[c - 1].x - 3200), std::abs(start[c - 1].x - 3200)) << c;
        } else if (dancers()[c - 1] != start[c - 1]) {
            moved = true;
        }
    }
    EXPECT_TRUE(moved);
}

// The marks of the active centre dancers: ALL marks the eight, a role its cells.
TEST_F(CentreEightWindow, ActMarkNamesTheActiveCentreCells) {
    choose(225);
    enter();
    r->parts->centre->CTActMark(0);
    QString all(6, u'0');
    for (int k = 1; k <= 8; ++k) all[(r->floor.CTMap[k] > 6 ? r->floor.CTMap[k] - 6 : r->floor.CTMap[k]) - 1] = u'1';
    EXPECT_EQ(all.count(u'1'), 4);
    EXPECT_EQ(MessageInput, all) << "ALL: the centre eight's cells";
    r->CtActLab(3).onClick();   // CT
    r->parts->centre->CTActMark(0);
    QString expected(6, u'0');
    for (QChar ch : r->CtActLab(3).Tag()) {
        const int g = ch.digitValue() > 4 ? ch.digitValue() - 4 : ch.digitValue();
        const int c = r->floor.CTMap[g];
        expected[(c > 6 ? c - 6 : c) - 1] = u'1';
    }
    EXPECT_EQ(MessageInput, expected);
    EXPECT_NE(MessageInput, all);
}

}  // namespace

namespace {

// A line recorded while the centre eight stood in a square of their own: positioning the routine
// on the next line draws the floor as it stood then, in the mode, with the centre's formation.
TEST_F(CentreEightWindow, PositioningOnAStateThreeLineShowsItAgain) {
    choose(225);
    enter();
    r->ALab(1).onClick();   // U-TURN BACK: state 3, lines facing out in the middle
    settle();
    ASSERT_EQ(r->floor.HexCallingMode, 3);
    const engine::HexDancers inState3 = dancers();
    const std::array<int16_t, 9> map = r->floor.CTMap;
    r->ALab(1).onClick();   // and back into facing lines of six
    settle();
    ASSERT_EQ(r->floor.HexCallingMode, 2);
    r->ALab(1).onClick();   // a third, so that the line after the second names it
    settle();
    const int lines = r->MList.ListCount();
    ASSERT_GE(lines, 5);
    // A line holds the state its step started from: the second U-TURN's line shows the floor as
    // that turn found it, in state 3.
    ASSERT_TRUE(userinput::ClickRow(r->MList, lines - 2));
    settle();
    EXPECT_EQ(r->floor.HexCallingMode, 3);
    EXPECT_EQ(r->parts->centre->CTFormID, 30);
    EXPECT_EQ(r->floor.CTMap, map);
    EXPECT_TRUE(r->CTFrame.Visible());
    for (int c = 1; c <= 12; ++c) {
        EXPECT_EQ(dancers()[c - 1].x, inState3[c - 1].x) << c;
        EXPECT_EQ(dancers()[c - 1].y, inState3[c - 1].y) << c;
        EXPECT_EQ(dancers()[c - 1].code, inState3[c - 1].code) << c;
    }
}

}  // namespace

namespace {

// The frame round the centre eight (colour &H7000A0) is on the floor picture: the centre's marks
// are shown.
bool CentreMarksShown(HexDisp& r) {
    const QImage& img = r.SPic.Image();
    const QRgb box = qRgb(0xA0, 0x00, 0x70);
    int count = 0;
    for (int y = 0; y < img.height(); y += 1)
        for (int x = 0; x < img.width(); x += 1)
            if ((img.pixel(x, y) & 0xFFFFFF) == (box & 0xFFFFFF)) ++count;
    return count > 40;
}

// The centre eight's marks stay on the floor after a generic turn of the centre eight and after a
// routine line danced by the centre eight is positioned again.
TEST_F(CentreEightWindow, TheCentreMarksAreShownAfterATurnAndOnAPositionedLine) {
    choose(225);
    enter();
    ASSERT_TRUE(CentreMarksShown(*r)) << "CT8 marks the centre eight";
    ASSERT_TRUE(userinput::Click(r->ALab(1)));   // U-TURN BACK
    settle();
    ASSERT_TRUE(messages.shown.isEmpty()) << messages.shown.value(0).text.toStdString();
    ASSERT_EQ(r->floor.HexCallingMode, 3);
    EXPECT_TRUE(CentreMarksShown(*r)) << "after the U-turn";
    ASSERT_TRUE(userinput::Click(r->ALab(1)));   // and back: the rectangle again
    settle();
    clickCall(127);   // a call of the centre eight, recorded
    ASSERT_GE(r->MList.ListCount(), 5);
    // Line 2: the floor before the first turn, CT8 chosen; line 3: the centre eight back to back
    // in a square of their own.
    for (int line : {2, 3}) {
        SCOPED_TRACE(line);
        ASSERT_TRUE(userinput::ClickRow(r->MList, line));
        settle();
        ASSERT_EQ(r->floor.HexCallingMode, line) << qPrintable(r->MList.List(line - 1));
        EXPECT_TRUE(CentreMarksShown(*r)) << "positioned on a centre-eight line";
    }
}

}  // namespace
