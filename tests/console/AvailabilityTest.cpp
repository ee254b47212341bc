// Call availability: the match rule of act blocks, the near-miss choice, and the passes by
// formation and by active dancers on a small fixture database.
#include "tests/common/TestSupport.h"

#include "console/Availability.h"
#include "console/CallCatalog.h"
#include "console/MoveScan.h"
#include "console/NearMiss.h"
#include "engine/ActiveDancers.h"
#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/Logo.h"

#include <gtest/gtest.h>

#include <map>

using namespace console;

namespace {

// One act block: marker, head, end FormID, flip 0, arrangement 0, and parts with these mover codes.
QString Block(const QString& head, int end = 7, const QStringList& movers = {"1111"}, QChar marker = u'X') {
    QString t = marker + head + QString::number(end).rightJustified(3, u'0') + "00";
    for (const QString& m : movers) t += "Y" + m + "004P004Z";
    return t;
}
QString Code(const QStringList& blocks, int start = 5) {
    return QString::number(start).rightJustified(3, u'0') + blocks.join(QString());
}

// ---- The match rule ----------------------------------------------------------------------------

struct ScanCase {
    const char* name;
    QString code;
    int16_t active;
    bool arky, asym, centre, twoCouple, rectangle;
    bool match;
    int head;   // head of the fitting block
};

TEST(MatchRule, TableOfBlocks) {
    const ScanCase cases[] = {
        {"every-arrangement head, role digits agree", Code({Block("1111")}), 2111, false, false, false, false, false, true, 1111},
        {"another arrangement", Code({Block("3412")}), 2412, false, false, false, false, false, false, 0},
        {"another arrangement with ARKY", Code({Block("3412")}), 2412, true, false, false, false, false, true, 3412},
        {"ARKY: 2312 fits 1312", Code({Block("2312")}), 1312, true, false, false, false, false, true, 2312},
        {"asymmetric arrangement ignores the arrangement", Code({Block("3300")}), 2300, false, true, false, false, false, true, 3300},
        {"role differs", Code({Block("1100")}), 2300, false, false, false, false, false, false, 0},
        {"only fitting block ends in 999 (square)", Code({Block("2300", 999)}), 2300, false, false, false, false, false, false, 0},
        {"the rectangle keeps blocks ending in 999", Code({Block("2300", 999)}), 2300, false, false, false, false, true, true, 2300},
        {"second block fits", Code({Block("2200"), Block("2300")}), 2300, false, false, false, false, false, true, 2300},
        {"first fitting block wins", Code({Block("1300"), Block("2300")}), 2300, false, false, false, false, false, true, 1300},
        {"centre-block rule skips 300", Code({Block("2300")}), 2300, false, false, true, false, false, false, 0},
        {"centre-block rule leaves 310", Code({Block("2310")}), 2310, false, false, true, false, false, true, 2310},
        {"2-couple: only couples 1 and 2 move", Code({Block("2300", 7, {"1100", "2244"})}), 2300, false, false, false, true, false, true, 2300},
        {"2-couple: dancer 3 moves", Code({Block("2300", 7, {"1100", "1111"})}), 2300, false, false, false, true, false, false, 0},
        {"asymmetric blocks are not tested", Code({Block("2300", 7, {"1111"}, u'#')}), 2300, false, false, false, false, false, false, 0},
        {"damaged head before the fitting block", Code({"X23A0007001", Block("2300")}), 2300, false, false, false, false, false, false, 0},
        {"active code below 100 fits no 3-digit head", Code({Block("1000")}), 0, false, false, false, false, false, false, 0},
        {"damaged asymmetric block stops the square scan", Code({"#23A0007001", Block("2300")}), 2300, false, false, false, false, false, false, 0},
        {"the rectangle has no asymmetric blocks", Code({"#23A0007001", Block("2300")}), 2300, false, false, false, false, true, true, 2300},
        {"2-couple: the parts up to the next block count", Code({Block("2300", 7, {"1100"}), Block("2100", 7, {"1111"})}), 2300, false, false, false, true, false, true, 2300},
        {"code cut inside the head", "005X230", 2300, false, false, false, false, false, false, 0},
    };
    for (const ScanCase& c : cases) {
        MatchRule r;
        r.activeCode = c.active;
        r.arky = c.arky;
        r.asymArrangement = c.asym;
        r.centreBlockRule = c.centre;
        r.twoCoupleRule = c.twoCouple;
        r.skipUnknownEnd = !c.rectangle;
        r.hashMarks = !c.rectangle;
        const ScanResult s = ScanMoveCode(c.code, r);
        EXPECT_EQ(s.match, c.match) << c.name;
        EXPECT_EQ(s.head, c.head) << c.name;
    }
}

TEST(MatchRule, LabelRuleAppliesTheCentreBlockOnlyToItsCallsOutsideTwoCoupleMode) {
    EXPECT_TRUE(LabelRule(168, 2300, false, false, false, false).centreBlockRule);
    EXPECT_FALSE(LabelRule(169, 2300, false, false, false, false).centreBlockRule);
    EXPECT_FALSE(LabelRule(168, 2300, false, false, true, false).centreBlockRule);
    EXPECT_TRUE(LabelRule(168, 2300, false, false, true, false).twoCoupleRule);
    const MatchRule rect = LabelRule(168, 2300, false, true, true, true);
    EXPECT_FALSE(rect.centreBlockRule || rect.twoCoupleRule || rect.asymArrangement || rect.skipUnknownEnd);
}

// ---- The near-miss choice ----------------------------------------------------------------------

struct NearCase {
    const char* name;
    QStringList heads;
    int16_t active;
    bool twoCouple;
    int32_t mvID;
    int32_t expected;   // 0: no near miss
};

TEST(NearMissChoice, TableOfCases) {
    const NearCase cases[] = {
        {"heads block, centres selected", {"2100"}, 2300, false, 11005, 2011005},
        {"heads block, sides selected", {"2100"}, 2200, false, 11005, 0},
        {"two candidates, none for all", {"2100", "2200"}, 2300, false, 11005, 0},
        {"all-dancers block of two", {"2100", "1000"}, 2300, false, 11005, 1011005},
        {"another arrangement", {"3100"}, 2300, false, 11005, 0},
        {"2-couple mode: centres offered", {"2300"}, 2100, true, 11005, 4011005},
        {"2-couple mode: heads not offered", {"2100"}, 2300, true, 11005, 0},
        {"heads and infacers", {"2110"}, 2300, false, 11005, 0},
        {"heads as couples", {"2101"}, 2300, false, 11005, 0},
        {"call 499", {"2100"}, 2300, false, 499005, 0},
        {"infacers while outfacers selected", {"2010"}, 2020, false, 11005, 0},
        {"infacers while centres selected", {"2010"}, 2300, false, 11005, 10011005},
        {"belles while beaux selected", {"2080"}, 2070, false, 11005, 0},
        {"very ends while very centres selected", {"2600"}, 2500, false, 11005, 0},
        {"every-arrangement head counts", {"1400"}, 3300, false, 11005, 0},
        {"every-arrangement ends while heads selected", {"1400"}, 3100, false, 11005, 5011005},
    };
    for (const NearCase& c : cases) {
        QStringList blocks;
        for (const QString& h : c.heads) blocks << Block(h);
        NearMissBook book;
        const ScanResult s = ScanMoveCode(Code(blocks), PlainRule(c.active, false, false, false), &book);
        ASSERT_FALSE(s.match) << c.name;
        const auto smart = CheckHidden(c.mvID, book.choice(), c.active, c.twoCouple);
        EXPECT_EQ(smart.value_or(0), c.expected) << c.name;
    }
}

TEST(NearMissChoice, ArkyDoesNotWidenTheCandidates) {
    NearMissBook book;
    MatchRule rule = PlainRule(2300, true, false, false);
    EXPECT_FALSE(ScanMoveCode(Code({Block("3100")}), rule, &book).match);
    EXPECT_EQ(book.count, 0);
}

TEST(NearMissChoice, SplitsItsCode) {
    EXPECT_EQ(SplitSmartCallCode(4011005).d, 4);
    EXPECT_EQ(SplitSmartCallCode(4011005).number, 11005);
    EXPECT_EQ(SplitSmartCallCode(11005).d, 0);
    EXPECT_EQ(SplitSmartCallCode(12).number, 12);
}

TEST(ListToolTips, TheRowUnderThePointerCountsTheScrolledRows) {
    EXPECT_EQ(PointedRow(0, 0), 0);
    EXPECT_EQ(PointedRow(400, 0), 2);
    EXPECT_EQ(PointedRow(400, 7), 9);
    EXPECT_EQ(PointedRow(400, 7, 195 * 1.5), 8);
}

TEST(CoupleFallback, Codes) {
    EXPECT_EQ(CoupleFallbackCode(2211), 2001);
    EXPECT_EQ(CoupleFallbackCode(2001), 0);
    EXPECT_EQ(CoupleFallbackCode(2310), 0);
    EXPECT_EQ(CoupleFallbackCode(311), 0);
}

// ---- The passes on a fixture database ------------------------------------------------------------

// Level MS in Index order gets labels 0.., PLUS from 151.
const char* CallsTsv =
    "CallID\tCGroup\tIndex\tName\tShort\tKey\tGen\tVar\tHex\tSpk\n"
    "10\t1\t1\tSquare Thru\tSQ\tq\t0\t0\t0\tsquare thru\n"
    "11\t1\t2\tPass Thru\tPASS\tp\t0\t0\t0\tpass thru\n"
    "12\t1\t3\tNo Move\tNOMV\t\t0\t0\t0\tno move\n"
    "168\t1\t4\tCentre Call\tCTB\t\t0\t0\t0\tcentre call\n"
    "13\t1\t5\tCentre Call Two\tCTB2\t\t0\t0\t0\tcentre two\n"
    "30\t1\t6\tFamily\tFAM\t\t0\t-1\t0\tfamily\n"
    "31\t1\t2\tFamily A\tFAM A\t\t0\t30\t0\tfamily a\n"
    "32\t1\t1\tFamily B\tFAM B\t\t0\t30\t0\tfamily b\n"
    "40\t1\t7\tGender Call\tGEN\t\t1\t0\t0\tgender\n"
    "427\t1\t8\tCall 427\tC427\t\t0\t0\t0\tc427\n"
    "499\t1\t9\tCall 499\tX499\t\t0\t0\t0\tx499\n"
    "20\t1\t10\tTwo Blocks\tTWOBLK\t\t0\t0\t0\ttwo blocks\n"
    "21\t1\t11\tUnknown End\tEND999\t\t0\t0\t0\tunknown end\n"
    "60\t1\t12\tRect Family\tRFAM\t\t0\t-1\t2\trect family\n"
    "61\t1\t1\tRect Variant\tRVAR\t\t0\t60\t0\trect variant\n"
    "14\t1\t13\tCouples\tCPLS\t\t0\t0\t0\tcouples\n"
    "50\t2\t1\tPlus Call\tPL\t\t0\t0\t0\tplus call\n"
    "70\t7\t1\tExtra A\tEXA\t\t0\t0\t0\textra a\n"
    "71\t7\t2\tExtra B\tEXB\t\t0\t0\t0\textra b\n"
    "72\t7\t3\tExtra None\tEXN\t\t0\t0\t0\textra none\n"
    "73\t7\t4\tExtra Gender\tEXG\t\t1\t0\t0\textra gender\n"
    "80\t8\t1\tCustom A\tcua\t\t0\t0\t0\tcustom a\n";

QString MovesTsv() {
    QString t = "MvID\tCallID\tFormID\tMove\n";
    auto add = [&](int call, const QStringList& blocks) {
        t += QStringLiteral("%1\t%2\t5\t%3\n").arg(call * 1000 + 5).arg(call).arg(Code(blocks));
    };
    add(10, {Block("1000")});
    add(11, {Block("2100")});
    add(168, {Block("2300")});
    add(13, {Block("2300")});
    add(31, {Block("2100")});
    add(32, {Block("2300")});
    add(40, {Block("1300")});
    add(427, {Block("1300")});
    add(499, {Block("2100")});
    add(20, {Block("2200"), Block("2300")});
    add(21, {Block("2300", 999)});
    add(61, {Block("1300")});
    add(14, {Block("1001")});
    add(50, {Block("1300")});
    add(70, {Block("1300")});
    add(71, {Block("2100")});
    add(73, {Block("1300")});
    add(80, {Block("1300")});
    t += "12006\t12\t6\t" + Code({Block("1000")}, 6) + "\n";   // another formation only
    return t;
}

// Label numbers of the MS calls in Index order.
enum { L_SQ = 0, L_PASS, L_NOMV, L_CTB, L_CTB2, L_FAM, L_GEN, L_427, L_499, L_TWOBLK, L_END999, L_RFAM, L_CPLS };
constexpr int L_PL = 151;

class AvailabilityFixture : public ::testing::Test {
protected:
    void SetUp() override {
        base = std::make_unique<FixtureBase>(QMap<QString, QString>{{"Calls", CallsTsv}, {"Moves", MovesTsv()}});
        ASSERT_TRUE(base->ok()) << qPrintable(base->error());
        ASSERT_TRUE(openProgramOn(*base));
        catalog = std::make_unique<CallCatalog>(forms().logo().ClData, forms().logo().MvData);
        av.CallLabs(*catalog, false);
        sel.activeCode = 2300;
    }
    void pass(int16_t formID = 5) {
        av.MarkCalls(*catalog, formID, sel);
        result = av.CheckActs(*catalog, formID, sel);
    }
    std::map<QString, int32_t> kList() const {
        std::map<QString, int32_t> out;
        for (int i = 0; i < av.KList.count(); ++i) out[av.KList.text(i)] = av.KList.data(i);
        return out;
    }
    std::unique_ptr<FixtureBase> base;
    std::unique_ptr<CallCatalog> catalog;
    Availability av;
    FloorSelection sel;
    CheckActsResult result;
};

TEST_F(AvailabilityFixture, LabelsAreFilledByLevelAndIndex) {
    EXPECT_EQ(av.labels[L_SQ].caption, "SQ");
    EXPECT_EQ(av.labels[L_SQ].toolTip, "Square Thru");
    EXPECT_TRUE(av.labels[L_FAM].border);
    EXPECT_EQ(av.labels[L_FAM].toolTip, "Family FAMILY");
    EXPECT_EQ(av.labels[L_GEN].genMark, "1");
    EXPECT_FALSE(av.labels[L_RFAM].visible);   // a rectangle-only call
    EXPECT_EQ(av.labels[L_PL].caption, "PL");
    EXPECT_TRUE(av.labels[L_CPLS + 1].caption.isEmpty());
    EXPECT_EQ(LevelOfLabel(150), 1);
    EXPECT_EQ(LevelOfLabel(276), 3);
    EXPECT_EQ(LevelOfLabel(337), 0);
}

TEST_F(AvailabilityFixture, LabelStatesAfterACall) {
    pass();
    const std::pair<int, CallLabelState> expected[] = {
        {L_SQ, CallLabelState::NotForActives},     // its block names all dancers ("1000")
        {L_PASS, CallLabelState::NotForActives},   // heads only
        {L_NOMV, CallLabelState::NoMove},          // its move is from another formation
        {L_CTB, CallLabelState::NotForActives},    // centre-block rule
        {L_CTB2, CallLabelState::Callable},        // the same block on another call
        {L_FAM, CallLabelState::Callable},         // through variant FAM B
        {L_GEN, CallLabelState::Callable},
        {L_427, CallLabelState::NoMove},           // calls 427, 428 from formations 5 and 25
        {L_499, CallLabelState::NotForActives},
        {L_TWOBLK, CallLabelState::Callable},      // the second block fits
        {L_END999, CallLabelState::NotForActives},
        {L_RFAM, CallLabelState::NoMove},          // variants of a rectangle family do not count
        {L_CPLS, CallLabelState::NotForActives},
        {L_PL, CallLabelState::Callable},
        {L_CPLS + 1, CallLabelState::NoMove},
    };
    for (const auto& [k, state] : expected) EXPECT_EQ(av.labels[k].state(), state) << "label " << k;
    EXPECT_EQ(av.labels[L_SQ].tag, 10005);
    EXPECT_EQ(av.labels[L_FAM].tag, 30005);
    EXPECT_FALSE(result.coupleFallback);
    EXPECT_EQ(CancelFlag, 0);
}

TEST_F(AvailabilityFixture, AllDancersSelected) {
    sel.activeCode = 2000;
    pass();
    EXPECT_EQ(av.labels[L_SQ].state(), CallLabelState::Callable);
    EXPECT_EQ(av.labels[L_CTB2].state(), CallLabelState::NotForActives);
    EXPECT_EQ(kList().at("CTB2"), 4013005);   // near miss: centres
}

TEST_F(AvailabilityFixture, KListHoldsEverythingCallableAndTheNearMissesInTextOrder) {
    pass();
    const std::map<QString, int32_t> expected = {
        {"FCIN", 5}, {"FCL", 4}, {"FCOUT", 6}, {"FCPT", 2}, {"FCR", 3}, {"HOME", 12}, {"PRH", 13},
        {"ROLL", 7}, {"SWEEP", 11}, {"U", 1},
        {"CTB2", 13005}, {"FAM B", 32005}, {"GEN", 40005}, {"TWOBLK", 20005}, {"PL", 50005},
        {"EXA", 70005}, {"EXG", 73005}, {"cua", 80005},
        {"PASS", 2011005},    // near miss: heads
        {"FAM A", 2031005},   // near miss of a variant
        {"SQ", 1010005},      // near miss: all dancers
        // each call typed by its full name too
        {"Centre Call Two", 13005}, {"Family B", 32005}, {"Gender Call", 40005}, {"Two Blocks", 20005},
        {"Plus Call", 50005}, {"Extra A", 70005}, {"Extra Gender", 73005}, {"Custom A", 80005},
        {"Pass Thru", 2011005}, {"Family A", 2031005}, {"Square Thru", 1010005},
    };
    EXPECT_EQ(kList(), expected);
    for (int i = 1; i < av.KList.count(); ++i)
        EXPECT_LE(QString::compare(av.KList.text(i - 1), av.KList.text(i), Qt::CaseInsensitive), 0) << i;
    EXPECT_EQ(av.KList.text(0), "Centre Call Two");
}

TEST_F(AvailabilityFixture, SideListsCarryTheNotCallableMarker) {
    pass();
    ASSERT_EQ(av.OList.count(), 3);   // EXN has no move
    EXPECT_EQ(av.OList.text(0), "EXA");
    EXPECT_EQ(av.OList.text(1), "EXB   ");
    EXPECT_EQ(av.OList.data(1), 71005);
    EXPECT_EQ(av.OList.text(2), "EXG");
    ASSERT_EQ(av.CmList.count(), 1);
    EXPECT_EQ(av.CmList.text(0), "cua");

    sel.asymArrangement = true;   // gender-dependent calls are out
    pass();
    EXPECT_EQ(av.OList.text(2), "EXG   ");
    EXPECT_EQ(av.labels[L_GEN].state(), CallLabelState::NotForActives);

    sel.asymArrangement = false;
    sel.levels[7] = false;
    pass();
    EXPECT_EQ(av.OList.count(), 0);
}

TEST_F(AvailabilityFixture, FamilyVariantListFollowsTheActives) {
    pass();
    ASSERT_TRUE(av.OpenVariantList(*catalog, L_FAM, sel));
    ASSERT_EQ(av.VList.count(), 2);   // by Index: FAM B, FAM A
    EXPECT_EQ(av.VList.text(0), "FAM B");
    EXPECT_EQ(av.VList.text(1), "FAM A   ");
    EXPECT_EQ(av.VList.data(1), 31005);
    EXPECT_EQ(av.VListOwner, L_FAM);

    sel.activeCode = 2100;
    av.CheckActs(*catalog, 5, sel);
    EXPECT_EQ(av.VList.text(0), "FAM B   ");
    EXPECT_EQ(av.VList.text(1), "FAM A");
    EXPECT_EQ(kList().at("FAM A"), 31005);

    // A second family's list replaces the first; a family without listed variants opens none.
    EXPECT_TRUE(av.OpenVariantList(*catalog, L_RFAM, sel));   // its variant has a move
    EXPECT_EQ(av.VListOwner, L_RFAM);
    EXPECT_FALSE(av.OpenVariantList(*catalog, L_SQ, sel));
    EXPECT_EQ(av.VListOwner, 0);
}

TEST_F(AvailabilityFixture, TwoCoupleModeKeepsTheBlocksOfTheFirstTwoCouples) {
    sel.twoCoupleMode = true;
    pass();
    // Moves of the fixture let dancers 3, 4, 7, 8 move ("1111"), so no label is callable...
    EXPECT_EQ(av.labels[L_CTB].state(), CallLabelState::NotForActives);
    // ...but the variants and side lists do not follow the 2-couple rule.
    EXPECT_EQ(av.labels[L_FAM].state(), CallLabelState::Callable);
    EXPECT_EQ(av.OList.text(0), "EXA");
}

TEST_F(AvailabilityFixture, CoupleFallbackRunsTheCheckAgainForAllAsCouples) {
    sel.activeCode = 2311;
    pass();
    EXPECT_TRUE(result.coupleFallback);
    EXPECT_EQ(result.activeCode, 2001);
    EXPECT_EQ(av.labels[L_CPLS].state(), CallLabelState::Callable);
    EXPECT_EQ(av.labels[L_CTB2].state(), CallLabelState::NotForActives);

    engine::ActivesPanel panel;
    panel.state[engine::ActALL] = engine::ActState::Available;
    panel.state[engine::ActCT] = engine::ActState::Selected;
    panel.state[engine::ActCPL] = engine::ActState::Selected;
    panel.state[engine::ActVCT] = engine::ActState::NotApplicable;
    panel.ActiveCode = 2311;
    ApplyCoupleFallback(panel);
    EXPECT_EQ(panel.ActiveCode, 2001);
    EXPECT_TRUE(panel.selected(engine::ActALL));
    EXPECT_TRUE(panel.selected(engine::ActCPL));
    EXPECT_EQ(panel.state[engine::ActCT], engine::ActState::Available);
    EXPECT_EQ(panel.state[engine::ActVCT], engine::ActState::NotApplicable);
}

TEST_F(AvailabilityFixture, RunningAndQueuedLooks) {
    pass();
    av.MarkCLab(-1, L_CTB2);
    EXPECT_EQ(av.labels[L_CTB2].state(), CallLabelState::Running);
    av.MarkCLab(0, L_CTB2);
    EXPECT_EQ(av.labels[L_CTB2].state(), CallLabelState::Callable);
    av.labels[L_PL].colour = ColourQueued;
    EXPECT_EQ(av.labels[L_PL].state(), CallLabelState::Queued);

    // A running label without a move from the new formation turns white and transparent.
    av.MarkCLab(-1, L_CTB2);
    av.MarkCalls(*catalog, 6, sel);
    EXPECT_EQ(av.labels[L_CTB2].colour, ColourCallable);
    EXPECT_EQ(av.labels[L_CTB2].state(), CallLabelState::NoMove);
    EXPECT_TRUE(av.labels[L_NOMV].opaque);   // coloured by the pass by actives
    av.CheckActs(*catalog, 6, sel);
    EXPECT_EQ(av.labels[L_NOMV].state(), CallLabelState::NotForActives);

    const CLabMark home = MarkCLabTarget(1012, 0);
    EXPECT_EQ(home.target, CLabMark::Target::HomeLabel);
    EXPECT_EQ(home.colour.value_or(0), ColourNotForActives);
    EXPECT_TRUE(MarkCLabTarget(1017, 0).deselect);
    EXPECT_FALSE(MarkCLabTarget(1017, -1).deselect);
    EXPECT_EQ(MarkCLabTarget(1013, 0, true).target, CLabMark::Target::None);
    EXPECT_EQ(MarkCLabTarget(1008, -1).target, CLabMark::Target::None);
}

TEST_F(AvailabilityFixture, ListModeRows) {
    ListOptions opt;
    opt.textWidth = [](const QString& t) { return static_cast<int>(t.size()) * 100; };
    sel.activeCode = 2300;
    ListActsResult r = av.ListActs(*catalog, 5, sel, opt);
    auto find = [&](int32_t number) -> QString {
        for (const ListRow& row : r.rows)
            if (row.number == number) return row.text;
        return QStringLiteral("<none>");
    };
    // "U-TURN BACK" is 11 characters = 1100 twips: (2700 - 1100) / 45 = 35 blanks, then "U" and four blanks.
    EXPECT_EQ(find(1), "U-TURN BACK" + QString(35, u' ') + "U    ");
    EXPECT_EQ(find(13005), "Centre Call Two" + QString(26, u' ') + "CTB2");
    EXPECT_EQ(find(2011005), "<none>");   // near misses only with "SMART" CALLS
    EXPECT_EQ(find(12005), "<none>");
    EXPECT_EQ(kList().at("PASS"), 2011005);
    EXPECT_EQ(kList().at("PROMENADE HOME"), 13);
    for (size_t i = 1; i < r.rows.size(); ++i)
        EXPECT_LE(QString::compare(r.rows[i - 1].text, r.rows[i].text, Qt::CaseInsensitive), 0);

    opt.smartCalls = true;
    opt.voiceCommands = true;
    r = av.ListActs(*catalog, 5, sel, opt);
    EXPECT_EQ(find(2011005), "pass thru    ");
    EXPECT_EQ(find(7), "AND ROLL    ");
    EXPECT_EQ(find(13005), "centre two");

    opt.touchFloor = true;
    opt.smartCalls = false;
    r = av.ListActs(*catalog, 5, sel, opt);
    EXPECT_EQ(find(1), "<none>");
    EXPECT_EQ(find(13005), "centre two");

    sel.levels[1] = false;   // MS not ticked
    r = av.ListActs(*catalog, 5, sel, opt);
    EXPECT_EQ(find(13005), "<none>");
    EXPECT_EQ(find(50005), "plus call");
}

TEST_F(AvailabilityFixture, SideListViewsSwitch) {
    pass();
    av.SwitchSideListView(*catalog, 7, 5);
    EXPECT_EQ(av.OListColour, ColourListGrey);
    ASSERT_EQ(av.OList.count(), 4);
    EXPECT_EQ(av.OList.data(0), 70000);
    av.SwitchSideListView(*catalog, 7, 5);
    EXPECT_EQ(av.OListColour, ColourCallable);
    ASSERT_EQ(av.OList.count(), 3);
    for (int i = 0; i < av.OList.count(); ++i) EXPECT_FALSE(Availability::NotCallableText(av.OList.text(i)));
}

TEST_F(AvailabilityFixture, TheCatalogReadsEachFormationOnceAndLeavesTheCursorsOnTheirTables) {
    pass();
    pass();
    av.CheckActs(*catalog, 5, sel);
    EXPECT_EQ(catalog->moveReads(), 1);
    EXPECT_EQ(catalog->callReads(), 1);
    EXPECT_EQ(forms().logo().ClData.recordSource(), "Calls");
    EXPECT_EQ(forms().logo().MvData.recordSource(), "Moves");
    catalog->Invalidate();
    pass();
    EXPECT_EQ(catalog->moveReads(), 2);
}

}  // namespace
