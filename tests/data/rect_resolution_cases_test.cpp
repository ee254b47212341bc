// The rectangle's resolution check on hand-worked squares: a rectangle formation is laid down in
// a flip with a dancer order, the HOME label is worked out from the formation row and the dancers
// as the rectangle floor does (HexChkOut), and the HOME label's move is danced through the floor
// engine: from a square in sequence it brings every dancer to his own home place.
#include "engine/HexState.h"
#include "engine/Resolution.h"
#include "platform/db/Connection.h"
#include "tests/common/TestSupport.h"
#include "tests/data/SequenceSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

using namespace engine;

namespace {

struct Case {
    const char* name;
    int formID;
    int flip;
    const char* order;   // the dancer digits of slots 1..6 (slots 7..12 their opposites)
    uint32_t home;       // the HOME label's colour
    int homeCall;        // the call its Tag names (0: not looked at)
};

// Dancer digits go round the set counter-clockwise: "123456" is everybody on his own slot, "BC1234"
// the set a couple on (boy 1 on slot 3), "9ABC12" two couples on, "789ABC" half round, "345678"
// a couple back (boy 1 on slot 11).
const Case Cases[] = {
    {"the static rectangle at home", 202, 0, "123456", OutGreen, 901},
    {"the static rectangle a couple on", 202, 0, "BC1234", OutGreen, 902},
    {"the static rectangle two couples on", 202, 0, "9ABC12", OutGreen, 903},
    {"the static rectangle half round", 202, 0, "789ABC", OutGreen, 904},
    {"the static rectangle a couple back", 202, 0, "345678", OutGreen, 906},
    {"the static rectangle turned a quarter", 202, 1, "123456", OutGreen, 907},
    {"the static rectangle turned a quarter, a couple on", 202, 1, "BC1234", OutGreen, 908},
    {"the static rectangle turned three quarters, half round", 202, 3, "789ABC", OutGreen, 907},
    {"the static rectangle turned half round, two couples on", 202, 2, "9ABC12", OutGreen, 906},
    {"facing lines in sequence", 225, 0, "123456", OutGreen, 901},
    {"facing lines two couples on", 225, 0, "9ABC12", OutGreen, 903},
    {"facing lines turned a quarter, a couple back", 225, 1, "345678", OutGreen, 912},
    {"facing lines turned three quarters", 225, 3, "123456", OutGreen, 910},
    // the twelve chain thru: its slots go round the three boxes; in sequence each boy faces his
    // corner and stands back to back with his partner
    {"twelve chain thru in sequence", 205, 0, "123456", OutGreen, 901},
    {"twelve chain thru turned a quarter, two couples on", 205, 1, "9ABC12", OutGreen, 909},
    {"twelve chain thru turned half round, half round", 205, 2, "789ABC", OutGreen, 901},
    // lines facing out: in sequence where zero lines partner trade (a partner trade brings the
    // facing lines in sequence back); HOME partner trades first
    {"lines facing out in sequence", 230, 0, "123456", OutGreen, 901},
    {"lines facing out turned a quarter, two couples on", 230, 1, "9ABC12", OutGreen, 909},
    // the trade by: its slots read as the twelve chain thru's after the trade by, which HOME dances
    // first
    {"trade by in sequence", 237, 0, "123456", OutGreen, 901},
    {"trade by turned half round, a couple on", 237, 2, "BC1234", OutGreen, 905},
    {"trade by turned a quarter, a couple back", 237, 1, "345678", OutGreen, 912},
    // the waves and the left-hand columns of six: the slots go round counter-clockwise from the south
    // wave's (column's) west end; in sequence each boy has his partner in the slot after his, in the
    // waves holding hands with him, in the columns in tandem
    {"right-hand waves in sequence", 231, 0, "123456", OutGreen, 901},
    {"right-hand waves turned a quarter, a couple on", 231, 1, "BC1234", OutGreen, 908},
    {"left-hand waves in sequence", 232, 0, "123456", OutGreen, 901},
    {"left-hand waves half round", 232, 0, "789ABC", OutGreen, 904},
    {"left-hand columns in sequence", 236, 0, "123456", OutGreen, 901},
    {"left-hand columns turned a quarter, a couple back", 236, 1, "345678", OutGreen, 912},
    // the right-hand columns go round the same way from the north column's east end (slots 1, 2 in
    // tandem there): each dancer opens into the ring place across from its slot's
    {"right-hand columns in sequence", 235, 0, "123456", OutGreen, 901},
    {"right-hand columns a couple back", 235, 0, "345678", OutGreen, 906},
    {"right-hand columns turned a quarter, two couples on", 235, 1, "9ABC12", OutGreen, 909},
    {"right-hand columns turned half round, half round", 235, 2, "789ABC", OutGreen, 901},
    // girls 1 and 2 change places: the girls out of sequence, HOME yellow ("almost")
    {"facing lines, two girls exchanged", 225, 0, "143256", OutYellow, 0},
    // boys 1 and 2 exchanged: HOME red
    {"facing lines, two boys exchanged", 225, 0, "321456", OutRed, 0},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class RectangleResolutionCases : public SharedFixture<::testing::TestWithParam<Case>> {};

}  // namespace

TEST_P(RectangleResolutionCases, TheHomeLabelBringsASquareInSequenceHome) {
    const Case& c = GetParam();
    const QString db = base_->path();
    const QString order = QString::fromLatin1(c.order);
    sequences::State state = sequences::LayState(db, c.formID, c.flip, order);
    ASSERT_EQ(sequences::HexOrder(state), order);

    ResolutionInput in;
    in.FormID = static_cast<int16_t>(c.formID);
    QString arrCode;
    platform::Statement row(**conn_, QStringLiteral("SELECT OutAL, OutSW, OutSWPR, OutHOME, ArrCode FROM HexForms WHERE FormID = %1")
                                       .arg(c.formID));
    ASSERT_TRUE(row.step());
    for (int i = 0; i < 4; ++i)
        if (!row.column(i).isNull()) in.columns.column[i] = row.column(i).toString();
    arrCode = row.column(4).toString();
    HexPanel panel;
    HexSetRotState(panel, order, arrCode);
    in.arrangement = panel.arrangement;
    in.boysRotation = panel.boysRotation;
    in.girlsRotation = panel.girlsRotation;
    in.boysSequence = panel.boysSequence;
    in.FloorFlip = static_cast<int16_t>(c.flip);
    const ResolutionView view = HexChkOut(in);
    ASSERT_EQ(view.home.colour, c.home) << "HOME";
    if (!c.homeCall) return;
    const int mvID = view.home.tag.toInt();
    ASSERT_EQ(mvID, c.homeCall * 1000 + c.formID) << qPrintable(view.home.tag);

    const QString why = sequences::PlayCall(*conn_, db, state, c.homeCall, 2000, RectangleFloor);
    ASSERT_TRUE(why.isEmpty()) << qPrintable(why);
    ASSERT_EQ(state.formID, 202);
    const sequences::Floor home = sequences::Lay(db, 202, 0, RectangleFloor);
    for (const sequences::Dancer& h : home) {
        const auto d = std::find_if(state.floor.begin(), state.floor.end(),
                                    [&](const sequences::Dancer& f) { return f.code.left(2) == h.code.left(2); });
        ASSERT_NE(d, state.floor.end());
        EXPECT_TRUE(d->x == h.x && d->y == h.y && d->facing == h.facing)
            << qPrintable(h.code) << " at " << d->x << "," << d->y << " facing " << d->facing << ", not at home";
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, RectangleResolutionCases, ::testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<Case>& info) { return "Case" + std::to_string(info.index + 1); });
