// The resolution check, SWEEP, HOME and PROMENADE HOME, and reading their rows from the database.
#include "engine/GenericTurns.h"
#include "engine/Resolution.h"
#include "engine/Sweep.h"
#include "shell/Forms.h"
#include "shell/Logo.h"
#include "shell/MoveLookup.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

ResolutionInput Square(int formID, int arrangement, int boys, int girls, int s, int flip,
                       std::array<const char*, 4> cols) {
    ResolutionInput in;
    in.FormID = int16_t(formID);
    in.arrangement = int16_t(arrangement);
    in.boysRotation = int16_t(boys);
    in.girlsRotation = int16_t(girls);
    in.boysSequence = int16_t(s);
    in.FloorFlip = int16_t(flip);
    for (int i = 0; i < 4; ++i)
        if (cols[i]) in.columns.column[i] = QString::fromLatin1(cols[i]);
    return in;
}

}  // namespace

TEST(Resolution, HomeCallIdBySequenceAndFlip) {
    const int table[4][4] = {{901, 902, 903, 904}, {902, 903, 904, 901}, {903, 904, 901, 902}, {904, 901, 902, 903}};
    for (int s = 1; s <= 4; ++s)
        for (int flip = 0; flip <= 3; ++flip) EXPECT_EQ(HomeCallID(s, flip), table[s - 1][flip]) << s << "/" << flip;
    EXPECT_EQ(HexHomeCallID(5, 2), 902);
    EXPECT_EQ(HexHomeCallID(2, 2), 905);
    EXPECT_EQ(HexHomeCallID(1, 3), 910);
    EXPECT_EQ(HexHomeCallID(6, 1), 912);
}

TEST(Resolution, ResolvedAlmostResolvedAndUnresolvedSquares) {
    struct Case {
        const char* what;
        int arrangement, boys, girls;
        uint32_t al;
        uint32_t home;
    };
    const Case cases[] = {
        {"resolved: proper arrangement, both rotations IN", 3, 1, 1, OutGreen, OutGreen},
        {"almost: the girls' rotation OUT", 3, 1, 2, OutYellow, OutYellow},
        {"unresolved: the boys' rotation OFF", 3, 0, 1, OutRed, OutRed},
        {"unresolved: an arrangement the get-outs do not fit", 2, 1, 1, OutWhite, OutRed},
    };
    for (const Case& c : cases) {
        const ResolutionView v = ChkOut(Square(25, c.arrangement, c.boys, c.girls, 2, 3, {"13", "4", nullptr, "31"}));
        EXPECT_FALSE(v.unchanged);
        EXPECT_EQ(v.clabColour[1], c.al) << c.what;
        EXPECT_EQ(v.clabColour[2], OutWhite) << c.what << " (SW names 4 only)";
        EXPECT_EQ(v.clabColour[3], OutWhite) << c.what << " (SWPR Null)";
        EXPECT_EQ(v.home.colour, c.home) << c.what;
        EXPECT_EQ(v.home.tag, "901025") << c.what << ": sequence 2, flip 3";
        EXPECT_EQ(v.prHome, LabelLook{}) << c.what << ": no PRH outside formation 11";
    }
}

TEST(Resolution, HomeColourComesFromTheMatchingArrangement) {
    // The arrangement is named first; the digit after it names another arrangement. The label
    // shows that HOME resolves here, whatever digit happens to be stored last.
    EXPECT_EQ(ChkOut(Square(25, 3, 1, 1, 1, 0, {nullptr, nullptr, nullptr, "31"})).home.colour, OutGreen);
    EXPECT_EQ(ChkOut(Square(25, 3, 1, 1, 1, 0, {nullptr, nullptr, nullptr, "13"})).home.colour, OutGreen);
    EXPECT_EQ(ChkOut(Square(25, 2, 1, 1, 1, 0, {nullptr, nullptr, nullptr, "13"})).home.colour, OutRed);
}

TEST(Resolution, LabelsTheCheckLeavesAlone) {
    ResolutionInput in = Square(25, 3, 1, 1, 1, 0, {"13", nullptr, nullptr, nullptr});
    in.clabColour[1] = 0xE7CCCD;
    const ResolutionView v = ChkOut(in);
    EXPECT_EQ(v.clabColour[1], 0xE7CCCDu) << "a label greyed by the availability keeps its colour";
    EXPECT_EQ(v.home, (LabelLook{OutGrey, "901025"})) << "OutHOME Null: greyed but with its move id";

    const ResolutionView zero = ChkOut(Square(25, 3, 1, 1, 1, 0, {"0", nullptr, nullptr, "0"}));
    EXPECT_EQ(zero.clabColour[1], OutWhite);
    EXPECT_EQ(zero.home, LabelLook{}) << "OutHOME 0: no move id";

    ResolutionInput playing = Square(25, 3, 1, 1, 1, 0, {"13", nullptr, nullptr, "3"});
    playing.routinePlaying = true;
    EXPECT_TRUE(ChkOut(playing).unchanged);
}

TEST(Resolution, PromenadeHomeInFacingLines) {
    struct Case {
        int s;
        const char* home;
        const char* prh;
    };
    const Case cases[] = {{1, "901011", "914011"}, {4, "904011", "915011"}, {2, "902011", "902011"}};
    for (const Case& c : cases) {
        const ResolutionView v = ChkOut(Square(11, 1, 1, 1, c.s, 0, {nullptr, nullptr, nullptr, "1"}));
        EXPECT_EQ(v.home.tag, c.home);
        EXPECT_EQ(v.prHome.tag, c.prh);
        EXPECT_EQ(v.prHome.colour, OutGreen);
    }
}

TEST(Resolution, TouchFloorCopiesTheLabels) {
    ResolutionInput in = Square(11, 1, 1, 1, 1, 0, {"1", nullptr, nullptr, "1"});
    in.touchFloorCurrent = true;
    const ResolutionView v = ChkOut(in);
    ASSERT_TRUE(v.touch);
    EXPECT_EQ(v.touch->clab[0].tag, "190011");
    EXPECT_EQ(v.touch->clab[1], (LabelLook{OutGreen, "168011"}));
    EXPECT_EQ(v.touch->clab[3].tag, "171011");
    EXPECT_EQ(v.touch->prHome, v.prHome);
}

TEST(Resolution, TwoCoupleMode) {
    struct Case {
        int formID, flip, slot1, slot2;
        const char* tag;
    };
    const Case cases[] = {
        {7, 0, 11, 0, "901007"}, {8, 2, 13, 0, "903008"},  {165, 0, 11, 0, "902165"},
        {165, 1, 11, 0, ""},     {166, 0, 21, 13, "904166"}, {25, 0, 11, 0, ""},
    };
    for (const Case& c : cases) {
        ResolutionInput in = Square(c.formID, 1, 1, 1, 1, c.flip, {nullptr, nullptr, nullptr, "1"});
        in.twoCoupleMode = true;
        in.slot1DancerID = int16_t(c.slot1);
        in.slot2DancerID = int16_t(c.slot2);
        const ResolutionView v = ChkOut(in);
        EXPECT_EQ(v.home.tag, c.tag) << c.formID << "/" << c.flip;
        EXPECT_EQ(v.prHome.tag, c.tag);
        EXPECT_EQ(v.home.colour, *c.tag ? OutWhite : OutGrey);
    }
}

TEST(Resolution, Rectangle) {
    ResolutionInput in = Square(30, 5, 1, 1, 5, 2, {"5", nullptr, nullptr, nullptr});
    ResolutionView v = HexChkOut(in);
    EXPECT_EQ(v.home.tag, "902030");
    EXPECT_EQ(v.clabColour[1], OutGreen);
    EXPECT_FALSE(v.hasPRHome);
    in.arrangement = 0;
    in.columns.column[3] = "5";
    v = HexChkOut(in);
    EXPECT_EQ(v.clabColour[1], OutWhite) << "OTHER colours nothing";
    EXPECT_EQ(v.home, LabelLook{});
    in.FormID = 0;
    v = HexChkOut(in);
    EXPECT_TRUE(v.clabOpaque);
    EXPECT_EQ(v.clabColour[4], OutGrey);
}

TEST(Sweep, DirectionOfTheActivesLastTurn) {
    struct Case {
        const char* what;
        const char* roll;
        std::vector<bool> active;
        SweepAction action;
        int32_t mvID;
    };
    const std::vector<bool> all(4, true);
    const Case cases[] = {
        {"all turned clockwise", "22220000", all, SweepAction::Call, 169011},
        {"counter-clockwise, some did not turn", "10100000", all, SweepAction::Call, 170011},
        {"nobody turned", "00000000", all, SweepAction::Beep, 0},
        {"heads turned different ways", "12000000", {true, true, false, false}, SweepAction::Nothing, 0},
        {"only the active dancers count", "12000000", {false, true, false, false}, SweepAction::Call, 169011},
        {"empty roll record", "", all, SweepAction::Beep, 0},
    };
    for (const Case& c : cases) {
        const SweepDecision d = DecideSweep(c.roll, c.active, 11);
        EXPECT_EQ(d.action, c.action) << c.what;
        EXPECT_EQ(d.mvID, c.mvID) << c.what;
    }
}

TEST(Sweep, HomeNamesBeatsAndTags) {
    EXPECT_EQ(HomeCallName(false, 901011, "LINES", false), "HOME");
    EXPECT_EQ(HomeCallName(false, 902025, "SQUARE", false), "HOME");
    EXPECT_EQ(HomeCallName(false, 902011, "LINES", false), "LINES HOME");
    EXPECT_EQ(HomeCallName(true, 914011, "LINES", false), "PROMENADE HOME");
    EXPECT_EQ(HomeCallName(false, 901007, "SQUARE", true), "PROMENADE HOME");
    EXPECT_EQ(HomeTagNumber(""), 0);
    EXPECT_EQ(HomeTagNumber("abc"), 0);
    EXPECT_EQ(HomeTagNumber("902011"), 902011);
    EXPECT_EQ(HexHomeBeats(905030, 7), 9);
    EXPECT_EQ(HexHomeBeats(912030, 7), 18);
    EXPECT_EQ(HexHomeBeats(913030, 7), 7);
    const QString two = "16", other = "8+8", empty;
    EXPECT_EQ(HomeBeatsFromText(&two), int16_t(16));
    EXPECT_FALSE(HomeBeatsFromText(&other)) << "evaluated by ChkBeats";
    EXPECT_EQ(HomeBeatsFromText(&empty), int16_t(0));
    EXPECT_EQ(HomeBeatsFromText(nullptr), int16_t(0));
}

namespace {

const char* kMoves =
    "MvID\tCallID\tFormID\tMove\tRoll\tCustomized\n"
    "984011\t984\t11\t011X1002040000\t\\N\t0\n"
    "50011\t50\t11\t011X1002011000\tX10021111040\t0\n";

QString FormationRows() {
    QStringList names = {"FormID"};
    for (int i = 1; i <= 8; ++i) names << QString("Dancer%1").arg(i);
    names << "ActHD" << "ActSD" << "ActCT" << "ActEND" << "ActVCT" << "ActVEND" << "ActINF" << "ActOUTF"
          << "ActBX" << "ActBL" << "ActCPL1" << "ActCPL2" << "MirrDef" << "Name" << "FGroup" << "Index"
          << "OutAL" << "OutSW" << "OutSWPR" << "OutHOME" << "Description" << "Asym" << "ArrCode" << "SGroup"
          << "Key1" << "Key2" << "Split" << "Rev" << "CTName" << "HexPos1" << "HexPos2" << "Planes";
    QStringList row(names.size(), "\\N");
    row[0] = "11";
    row[25] = "13";
    row[26] = "0";
    row[28] = "31";
    return names.join('\t') + '\n' + row.join('\t') + '\n';
}

}  // namespace

TEST(TurnRows, GetOutColumnsAndMoveRowsFromTheDatabase) {
    FixtureBase base{{{"Moves", kMoves}, {"Formations", FormationRows()}}};
    ASSERT_TRUE(base.ok()) << qPrintable(base.error());
    ASSERT_TRUE(openProgramOn(base));
    Logo& logo = forms().logo();

    logo.FormOpen(11);
    ASSERT_EQ(CancelFlag, 0);
    const GetOutColumns cols = ReadGetOutColumns(logo.FmData);
    EXPECT_EQ(cols.column[0].value_or("null"), "13");
    EXPECT_EQ(cols.column[1].value_or("null"), "0");
    EXPECT_FALSE(cols.column[2]) << "Null";
    EXPECT_EQ(cols.column[3].value_or("null"), "31");

    const MoveLookup move = LogoMoveLookup(logo);
    const auto row = move(50011);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Roll, "X10021111040");
    EXPECT_FALSE(move(984012));
    EXPECT_EQ(move(984011).value_or(MoveRow{}).Move, "011X1002040000");
    forms().reset();
}
