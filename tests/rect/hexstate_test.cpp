// The rectangle's state computations as tables: dancer names, picture couples, dancer pairs, the
// flag text, the sequence text, and the panel <-> dancer order pair in both directions.
#include "engine/HexState.h"
#include "shell/Globals.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
// Indexed by slot number, with an empty entry at 0 so that slot s reads kDigit[s] directly; slots
// 10 to 12 are the single characters A, B and C.
const char* const kDigit[13] = {"", "1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B", "C"};
}

TEST(HexNames, DigitsAndSlotsAreInversePairs) {
    for (int s = 1; s <= 12; ++s) {
        EXPECT_EQ(HexDigitOfSlot(s), QString(kDigit[s]));
        EXPECT_EQ(HexSlotOfDigit(kDigit[s]), s);
    }
    // Slot ten is written "A", so the two-character "10" is no digit, and neither is a lower-case
    // letter.
    for (const char* bad : {"X", "", "0", "10", "a", "D"}) EXPECT_EQ(HexSlotOfDigit(bad), 0) << bad;
    EXPECT_TRUE(HexDigitOfSlot(0).isEmpty());
    EXPECT_TRUE(HexDigitOfSlot(13).isEmpty());
    // The register form takes its digit from MessageText and leaves the slot in MessageResult; a
    // bad digit overwrites the earlier 11 with 0.
    MessageText = "B";
    HexGetNum();
    EXPECT_EQ(MessageResult, 11);
    MessageText = "X";
    HexGetNum();
    EXPECT_EQ(MessageResult, 0);
}

TEST(HexNames, PictureCouplesAndTheirInverse) {
    const int pic[7] = {0, 1, 5, 2, 3, 6, 4};
    // The inverse of pic: couple 2 has picture number 5, so entry 5 here holds 2.
    const char* internal[7] = {"", "1", "3", "4", "6", "2", "5"};   // by picture couple
    for (int c = 1; c <= 6; ++c) {
        EXPECT_EQ(HexPictureCouple(c), pic[c]);
        EXPECT_EQ(HexInternalCouple(QString::number(pic[c])), QString::number(c));
        EXPECT_EQ(HexInternalCouple(QString::number(c)), QString(internal[c]));
    }
    // Numbers outside 1..6 come back unchanged.
    EXPECT_EQ(HexPictureCouple(0), 0);
    EXPECT_EQ(HexPictureCouple(7), 7);
    MessageResult = 42;
    HexGetHexPic(9);
    EXPECT_EQ(MessageResult, 42) << "outside 1..6 the register stays";
    HexGetHexPic(2);
    EXPECT_EQ(MessageResult, 5);
    MessageText = "keep";
    HexGetHexNum("7");
    EXPECT_EQ(MessageText, "keep");
}

TEST(HexNames, DancerPairsFollowTheTable) {
    // Entry s starts with the two-digit ID of the dancer in slot s: 1 for an odd slot or 2 for an
    // even one, then the picture couple. Slot 3 is in couple 2, whose picture number is 5, hence
    // "15". Slots s and s + 6 hold the same two IDs in swapped order, as in "1113" and "1311".
    const char* pairs[13] = {"", "1113", "2123", "1516", "2526", "1214", "2224",
                             "1311", "2321", "1615", "2625", "1412", "2422"};
    for (int s = 1; s <= 12; ++s) {
        EXPECT_EQ(HexRotName(kDigit[s]), QString(pairs[s])) << s;
        EXPECT_EQ(HexRotNum(QString(pairs[s]).left(2)), QString(kDigit[s])) << s;
        EXPECT_EQ(HexDancerIDOfSlot(s), QString(pairs[s]).left(2).toInt());
    }
    MessageText = "old";
    HexGetRotName("Z");
    EXPECT_TRUE(MessageText.isEmpty()) << "emptied first";
    HexGetRotNum("17");
    EXPECT_TRUE(MessageText.isEmpty());
    HexGetRotNum("26");
    EXPECT_EQ(MessageText, "A");
}

TEST(HexNames, BinaryFlags) {
    // The lowest bit is the leftmost character: 5 = 1 + 4 sets the first and third. Twelve bits
    // end at 4095, so 4096 gives no text.
    EXPECT_EQ(*HexBinary(5), "101000000000");
    EXPECT_EQ(*HexBinary(0), "000000000000");
    EXPECT_EQ(*HexBinary(4095), "111111111111");
    EXPECT_EQ(*HexBinary(2048), "000000000001");
    EXPECT_FALSE(HexBinary(4096));
    EXPECT_FALSE(HexBinary(-1));
    MessageText = "before";
    HexGetBinary(4096);
    EXPECT_TRUE(MessageText.isEmpty()) << "no text left from before";
}

TEST(HexSequence, TextsOfDancerOrders) {
    struct Case { const char* order; const char* text; };
    // The text is a 1 or 2 per dancer for odd or even slots, then the couples of the odd slots,
    // their opposites three couples away, and the same two parts for the even slots. In "1C7B52"
    // the odd slots 1, 7, B, 5 give couples 1463 and opposites 4136; C and 2 give 61 and 34.
    const Case cases[] = {
        {"123456", "121212" "123456" "123456"},
        {"214365", "212121" "123456" "123456"},
        {"1C7B52", "121112" "1463" "4136" "61" "34"},
        {"12X", "12" "1" "4" "1" "4"},   // a character that names no dancer adds nothing
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(HexSequenceText(c.order), QString(c.text)) << c.order;
}

TEST(HexPanelState, HomeOrderInANormalFormation) {
    HexPanel p;
    // Zeroed first, so the ones expected below can only come from the call.
    p.arrangement = 0;
    p.boysRotation = p.girlsRotation = 0;
    HexSetRotState(p, HexHomeOrder, "12345678");
    EXPECT_EQ(p.arrangement, 1);
    EXPECT_EQ(p.boysRotation, 1);
    EXPECT_EQ(p.girlsRotation, 1);
    EXPECT_EQ(p.boysSequence, 1);
    EXPECT_EQ(p.girlsSequence, 1);
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(p.CoupleKind[k], k % 2 ? 1 : 2);
    EXPECT_EQ(*HexGetRotState(p, "12345678"), HexHomeOrder);
}

TEST(HexPanelState, SequenceRotatesTheCoupleOrder) {
    // The second argument is the place where couple 1 stands: 3 moves the last two couples of
    // "123456" to the front.
    EXPECT_EQ(HexRotatedOrder(1, 3), "561234");
    EXPECT_EQ(HexRotatedOrder(1, 1), "123456");
    EXPECT_EQ(HexRotatedOrder(3, 6), "264531");
    EXPECT_TRUE(HexRotatedOrder(0, 1).isEmpty());
}

TEST(HexPanelState, ReverseOrderReadsAllReverseNeverReverseInterlocked) {
    EXPECT_EQ(HexRotationOfOrder("165432"), 2);
    // The same cycle begun at another couple, so the starting place does not affect the rotation.
    EXPECT_EQ(HexRotationOfOrder("432165"), 2);
    // Repeated couples match no rotation and give 0.
    EXPECT_EQ(HexRotationOfOrder("111111"), 0);
}

TEST(HexPanelState, HiddenPatternsOfAnArrCodeEndingInA) {
    HexPanel p;
    const QString arr = "12345678A";
    // The order "1357" + girls gives boys at 1, 2 and girls at 3..5: pattern "112221".
    HexSetRotState(p, "13248B", arr);
    // Odd slots 1, 3 and B read as 1, even slots 2, 4 and 8 as 2.
    EXPECT_EQ(HexSequenceText("13248B").left(6), "112221");
    EXPECT_EQ(p.arrangement, 7);
    EXPECT_EQ(HexArrangementPattern(arr, 7), "112221");
    // With the A ending, label 8 is label 7 with 1 and 2 exchanged.
    EXPECT_EQ(HexArrangementPattern(arr, 8), "221112");
    EXPECT_EQ(HexArrangementPattern("12345678", 7), "122121");
    // Without the ending the pattern of label 9 names no arrangement.
    HexSetRotState(p, "13248B", "12345678");
    // The panel still held 7 from the call above, so a failed match must clear the label.
    EXPECT_EQ(p.arrangement, 0);
}

TEST(HexPanelState, OtherArrangementKeepsTheOrder) {
    HexPanel p;
    p.arrangement = 0;
    // Arrangement 0 has no pattern to fill, so the result is an empty optional.
    EXPECT_FALSE(HexGetRotState(p, "12345678"));
}

TEST(HexPanelState, PanelAndOrderAreInversePairs) {
    const QString arr = "12345678";
    int checked = 0;
    for (int a = 1; a <= 8; ++a)
        for (int br = 1; br <= 8; ++br)
            for (int gr = 1; gr <= 8; ++gr)
                for (int bs = 1; bs <= 6; ++bs)
                    for (int gs = 1; gs <= 6; ++gs) {
                        HexPanel in;
                        in.arrangement = static_cast<int16_t>(a);
                        in.boysRotation = static_cast<int16_t>(br);
                        in.girlsRotation = static_cast<int16_t>(gr);
                        in.boysSequence = static_cast<int16_t>(bs);
                        in.girlsSequence = static_cast<int16_t>(gs);
                        const auto order = HexGetRotState(in, arr);
                        // ASSERT ends the test at the first failure, before the empty optional
                        // could be dereferenced below.
                        ASSERT_TRUE(order);
                        ASSERT_EQ(order->size(), 6);
                        HexPanel out;
                        HexSetRotState(out, *order, arr);
                        ASSERT_EQ(out.arrangement, a);
                        // "REV LK" carries the order of "ALL REV" and reads back as it.
                        ASSERT_EQ(out.boysRotation, br == 6 ? 2 : br);
                        ASSERT_EQ(out.girlsRotation, gr == 6 ? 2 : gr);
                        ASSERT_EQ(out.boysSequence, bs);
                        ASSERT_EQ(out.girlsSequence, gs);
                        // Compares the orders as well, since a rotation of 6 comes back as 2 and
                        // the panels then differ.
                        ASSERT_EQ(*HexGetRotState(out, arr), *order);
                        ++checked;
                    }
    // 18432 combinations, which shows that no loop was cut short.
    EXPECT_EQ(checked, 8 * 8 * 8 * 36);
}

TEST(HexPanelState, InitialOrderFromTheSexPattern) {
    EXPECT_EQ(HexInitialOrder("121212"), "123456");
    EXPECT_EQ(HexInitialOrder("212121"), "214365");
    // Each 1 takes the next odd slot and each 2 the next even one: 1, 3, then 2, 4, 6, then 5.
    EXPECT_EQ(HexInitialOrder("112221"), "132465");
}
