// Mirroring, the copy source reader, the swap permutations and combining, as plain functions on
// values: the worked cases of the editors' copy and modify tools as tables.
#include "call_editor/core/CopySource.h"
#include "call_editor/core/Mirror.h"
#include "call_editor/core/MoveModify.h"

#include <gtest/gtest.h>

namespace {

using namespace calleditor;

// Starts from a default MirrorOptions and clears it before setting the listed indices. The
// defaults are not all off: the case that passes a plain MirrorOptions{} expects its line angle
// and its turn sign to change, so without the clearing a single-option case would also run the
// options that are on by default.
MirrorOptions Only(std::initializer_list<int> on) {
    MirrorOptions o;
    o.on.fill(false);
    // The option names serve directly as indices into `on`, with no range check here, so the list
    // may hold only valid option values.
    for (int i : on) o.on[i] = true;
    return o;
}

// A line macro of distance 0100 and the given 6-character angle field, 4 steps.
QString Line(const QString& angle) { return QStringLiteral("L0100") + angle + QStringLiteral("004"); }

// One row of the table. `what` labels a failure, and `rectangle` goes through as the third
// argument of MirrorTransform, because the same text and options can give different results on the
// two floors.
struct MirrorCase {
    const char* what;
    bool rectangle;
    MirrorOptions options;
    QString in;
    QString out;
};

TEST(MirrorTransform, TheWorkedCases) {
    // The options interact, so `both` needs its own rows. A sideways 1.5708 becomes "-1.57 " on
    // the square, but 1.5702 on the rectangle, which is 3.141 - 1.5708. Ahead becomes back on the
    // square and stays ahead on the rectangle. Mirroring twice need not restore the text either:
    // 1.5708 gives "-1.570", and that gives "1.57  ".
    const MirrorOptions lr = Only({LineLeftRight}), fb = Only({LineForwardBack}), both = Only({LineLeftRight, LineForwardBack});
    const MirrorCase cases[] = {
        {"L/R: a quarter right becomes left, cut to six", false, lr, Line("1.5708"), Line("-1.570")},
        {"L/R: and back again", false, lr, Line("-1.570"), Line("1.57  ")},
        {"L/R: straight back is written back unchanged", false, lr, Line("3.1416"), Line("3.1416")},
        {"L/R: straight ahead", false, lr, Line("0     "), Line("0     ")},
        {"F/B: ahead becomes back", false, fb, Line("0     "), Line("3.141 ")},
        {"F/B: back becomes ahead", false, fb, Line("3.1416"), Line("0     ")},
        {"F/B: a full turn ahead becomes back", false, fb, Line("6.2832"), Line("3.141 ")},
        {"F/B: sideways stays", false, fb, Line("1.5708"), Line("1.5708")},
        {"square, both: sideways", false, both, Line("1.5708"), Line("-1.57 ")},
        {"square, both: ahead", false, both, Line("0     "), Line("3.141 ")},
        {"rectangle, both: ahead stays ahead", true, both, Line("0     "), Line("0     ")},
        {"rectangle, both: sideways reflected", true, both, Line("1.5708"), Line("1.5702")},
        {"rectangle, both: back", true, both, Line("3.1416"), Line("3.141 ")},
        {"rectangle, L/R alone as the square", true, lr, Line("1.5708"), Line("-1.570")},
        {"hinge 1 becomes pi - 1", false, Only({Hinge}), QStringLiteral("H206001.0000004"), QStringLiteral("H206002.1416004")},
        {"turn sign", false, Only({Turn}), QStringLiteral("T+8008"), QStringLiteral("T-8008")},
        {"rectangle turn: B becomes G", true, Only({Turn}), QStringLiteral("TB8008"), QStringLiteral("TG8008")},
        {"rectangle turn: I stays", true, Only({Turn}), QStringLiteral("TI8008"), QStringLiteral("TI8008")},
        {"long circle: sign and angle", false, Only({Circle}), QStringLiteral("C32*06001.1781016"), QStringLiteral("C32*0600-1.178016")},
        {"long circle with a sign", false, Only({Circle}), QStringLiteral("C-2*06001.1781016"), QStringLiteral("C+2*0600-1.178016")},
        {"short circle: sign only", false, Only({Circle}), QStringLiteral("C-4008"), QStringLiteral("C+4008")},
        {"arc sign", false, Only({Arc}), QStringLiteral("R0+16060003000016"), QStringLiteral("R0-16060003000016")},
        {"mover code and steps in front stay", false, MirrorOptions{}, QStringLiteral("1000045") + Line("1.5708") + QStringLiteral("T+8008"),
         QStringLiteral("1000045") + Line("-1.570") + QStringLiteral("T-8008")},
        {"all off: the square still replaces commas", false, Only({}), QStringLiteral("L01001,5708004T+8008"), QStringLiteral("L01001.5708004T+8008")},
        {"all off: the rectangle keeps them", true, Only({}), QStringLiteral("L01001,5708004"), QStringLiteral("L01001,5708004")},
        {"pause, zip and space between two lines", false, lr,
         Line("1.5708") + QStringLiteral("P004I0100001.570800S0000") + Line("-1.571"),
         Line("-1.570") + QStringLiteral("P004I0100001.570800S0000") + Line("1.571 ")},
    };
    for (const MirrorCase& c : cases) {
        const MirrorResult r = MirrorTransform(c.in, c.options, c.rectangle);
        // The assertion leaves the whole test at the first refused case, so later rows are not
        // checked until that one passes.
        ASSERT_TRUE(r.ok) << c.what << ": " << qPrintable(r.reason);
        EXPECT_EQ(r.text, c.out) << c.what;
        // Macro fields sit at fixed places, so mirroring must keep the length. An uncut "-1.5708"
        // has seven characters and would push the step count behind it one place to the right.
        EXPECT_EQ(r.text.size(), c.in.size()) << c.what;
    }
}

TEST(MirrorTransform, DamagedTextIsRefusedAndNeverReadPastItsEnd) {
    struct Bad {
        QString text;
        MirrorOptions options;
        // Counted from 1, and it names the start of the macro that failed, not the bad character
        // inside it. In "T+8008L0100" the turn fills places 1 to 6, so the cut line is reported at
        // 7.
        int position;
    };
    // The two hinge rows differ in length. A whole hinge has 15 characters: the first row has 14
    // and is cut short, while the second is complete and fails only because its angle field is not
    // a number.
    const Bad bad[] = {
        {QStringLiteral("T+8008L0100"), MirrorOptions{}, 7},               // a line cut short
        {QStringLiteral("L0100"), Only({LineForwardBack}), 1},
        {QStringLiteral("C32*0600"), Only({Circle}), 1},                   // a long circle cut short
        {QStringLiteral("L0100abcdef004"), Only({LineLeftRight}), 1},     // an angle that is no number
        {QStringLiteral("L0100      004"), Only({LineLeftRight}), 1},     // a blank angle is no number either
        {QStringLiteral("H20600x.000004"), Only({Hinge}), 1},
        {QStringLiteral("H20600x.0000004"), Only({Hinge}), 1},
    };
    for (const Bad& b : bad) {
        const MirrorResult r = MirrorTransform(b.text, b.options, false);
        EXPECT_FALSE(r.ok) << qPrintable(b.text);
        EXPECT_EQ(r.position, b.position) << qPrintable(b.text);
        // A refusal hands back the input as it was, not a half-mirrored text. In the first row the
        // turn ahead of the broken line is mirrored under the default options, yet "T+8008" must
        // come back with its plus sign.
        EXPECT_EQ(r.text, b.text);
        EXPECT_FALSE(r.reason.isEmpty());
    }
    // A macro whose option is off is passed over, cut short or not.
    EXPECT_TRUE(MirrorTransform(QStringLiteral("T+8008L0100"), Only({Turn}), false).ok);
}

TEST(MirrorTransform, AngleFieldsAreRoundedShortAndSixWide) {
    // The value is rounded to four decimals, then cut or padded to six characters. So 2.14159265
    // gives "2.1416", but -1.5708 loses its last digit to the minus sign and ends as "-1.570", not
    // "-1.571". A tiny negative value must give a plain 0 without a sign.
    const std::pair<double, const char*> cases[] = {{0.0, "0     "}, {-0.00001, "0     "}, {3.141, "3.141 "}, {-1.5708, "-1.570"},
                                                    {2.14159265, "2.1416"}, {1.57, "1.57  "}, {12.5, "12.5  "}};
    for (const auto& [v, text] : cases) EXPECT_EQ(MirrorAngleField(v), QString::fromLatin1(text)) << v;
}

// ---- The copy source ----------------------------------------------------------------------------

TEST(CopySource, ReadsActsAndPartsByTheirFixedPlaces) {
    // The layout is three digits of start formation, then acts. An act is "X", a four-digit head
    // and a five-character end string; each of its parts is "Y", four mover digits, three step
    // digits, the macros and a closing "Z".
    const QString text = QStringLiteral("047X200004700Y1010016C-4008ZY0101012T+8008ZX100004711Y1111008C+4008Z");
    const CopySourceRead r = ReadCopySource(text, CopySourceKind::Square);
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(r.parts.size(), 3);
    // The act code is the head followed by the mover digits: 2000 and 1010 make 20001010. The
    // steps "016" are read as the number 16.
    EXPECT_EQ(r.parts[0], (CopySlot{20001010, QStringLiteral("C-4008"), 16, QStringLiteral("04700"), false}));
    EXPECT_EQ(r.parts[1].actCode, 20000101);
    // The third part stands behind the second "X", so it takes that act's head 1000 and end string
    // 04711 instead of the first act's.
    EXPECT_EQ(r.parts[2], (CopySlot{10001111, QStringLiteral("C+4008"), 8, QStringLiteral("04711"), false}));
    EXPECT_FALSE(r.asym);

    // A part without its "Z" is dropped.
    EXPECT_EQ(ReadCopySource(text + QStringLiteral("Y1111008C+4"), CopySourceKind::Square).parts.size(), 3);

    // An asymmetric square source.
    const CopySourceRead a = ReadCopySource(QStringLiteral("047#135104700Y0010008C-4008Z"), CopySourceKind::Square);
    ASSERT_TRUE(a.ok());
    // The "#" in place of "X" marks the act as asymmetric. The flag is set on the whole source as
    // well as on the part, and the head 1351 still goes in front of the mover digits, giving
    // 13510010.
    EXPECT_TRUE(a.asym);
    EXPECT_TRUE(a.parts[0].asym);
    EXPECT_EQ(a.parts[0].actCode, 13510010);

    // The rectangle: six mover digits, 4-character end strings, leading digits of a macro text cut.
    const CopySourceRead h = ReadCopySource(QStringLiteral("012X10000120Y100100008C-4008ZY010010008123T+8008Z"), CopySourceKind::Rectangle);
    ASSERT_TRUE(h.ok());
    ASSERT_EQ(h.parts.size(), 2);
    // Six mover digits make the code ten digits long: 1000 and 100100 give 1000100100. Heads from
    // 2148 up exceed a signed 32-bit integer, so the code needs a 64-bit type.
    EXPECT_EQ(h.parts[0].actCode, 1000100100LL);
    EXPECT_EQ(h.parts[0].actString, QStringLiteral("0120"));
    EXPECT_EQ(h.parts[1].macros, QStringLiteral("T+8008"));
    // The stray "123" in front of "T+8008" is only noted, and the read still succeeds. The note
    // counts parts from 1, so the second part is "move 2".
    EXPECT_EQ(h.notes, QStringList{QStringLiteral("Error in move 2\r\n-check entries!")});
}

TEST(CopySource, TruncatedAndDamagedTextIsRefused) {
    const char* const unreadable[] = {
        "04",                          // no start formation
        "047X10",                      // the act head cut short
        "047X1000047",                 // the end string and its "Y" cut off
        "047X100004700",               // no "Y" after the end string
        "047X100004700C",              // something else where the "Y" belongs
        "047X1000047000Y1111008C+4008Z",   // the "Y" one place late
        "047XAB0004700Y1111008C+4008Z",    // a head that is not digits
        "047X100004700Y11008Z",            // a part too short for its mover code and steps
        "047X100004700Y1111A08C+4008Z",    // steps that are not digits
        "047Y1111008C+4008Z",              // a part before any act
    };
    for (const char* t : unreadable) {
        const CopySourceRead r = ReadCopySource(QString::fromLatin1(t), CopySourceKind::Square);
        // Checks the kind of failure and not just that there is one, since an overfull source is
        // reported separately as Overload.
        EXPECT_EQ(r.failure, CopyFailure::Unreadable) << t;
    }
    // The slots read before the failure stay.
    const CopySourceRead part = ReadCopySource(QStringLiteral("047X100004700Y1111008C+4008ZX2000"), CopySourceKind::Square);
    EXPECT_EQ(part.failure, CopyFailure::Unreadable);
    // The second act stops after its head 2000, with no end string or "Y". That makes the read
    // fail, but the complete part of the first act is still returned, so a caller must check the
    // failure before using the parts.
    EXPECT_EQ(part.parts.size(), 1);
    // An asymmetric act has no rectangle form.
    EXPECT_EQ(ReadCopySource(QStringLiteral("047#135104700Y0010008C-4008Z"), CopySourceKind::SquareForRectangle, QStringLiteral("123412")).failure,
              CopyFailure::Unreadable);
}

TEST(CopySource, The113thPartIsAnOverload) {
    QString text = QStringLiteral("047X100004700");
    // Fills one act with exactly 112 parts, the largest number accepted, so that a single further
    // part crosses the limit.
    for (int i = 0; i < 112; ++i) text += QStringLiteral("Y1111008C+4008Z");
    const CopySourceRead full = ReadCopySource(text, CopySourceKind::Square);
    EXPECT_TRUE(full.ok());
    EXPECT_EQ(full.parts.size(), 112);
    const CopySourceRead over = ReadCopySource(text + QStringLiteral("Y1111008C+4008Z"), CopySourceKind::Square);
    EXPECT_EQ(over.failure, CopyFailure::Overload);
    // The part that goes over is not stored; the 112 before it stay in the result.
    EXPECT_EQ(over.parts.size(), 112);
}

TEST(CopySource, TheSwitchBoxWidensSquareMoversAndNamesNothingOutsideTheSource) {
    struct Case {
        const char* mover;
        // Six digits, one for each rectangle position, each naming the source position to copy
        // from. With the mover 0110, box 123412 picks positions 1, 2, 3, 4, 1, 2 and gives 011001.
        // A digit that names no source position gives 0, while a wrong length or a non-digit makes
        // the whole box invalid.
        const char* box;
        const char* out;   // nullptr: the box is not valid
    };
    const Case cases[] = {
        {"1010", "123412", "101010"},
        {"0110", "123412", "011001"},
        {"1234", "210000", "210000"},   // source digit 2 to 1, 1 to 2, 0 gives "0"
        {"1111", "150009", "100000"},   // 5 and 9 name no square position
        {"123456", "654321", "654321"}, // a rectangle source: 1..6
        {"123456", "700008", "000000"},
        {"1010", "", nullptr},
        {"1010", "12341", nullptr},
        {"1010", "1234a2", nullptr},
        {"1010", "1234123", nullptr},
    };
    for (const Case& c : cases) {
        const auto m = SwitchBoxMap(QString::fromLatin1(c.mover), QString::fromLatin1(c.box));
        // The fallback to an empty string turns an unexpectedly refused box into an ordinary
        // failed comparison instead of reading an empty optional.
        if (!c.out) EXPECT_FALSE(m.has_value()) << c.box;
        else EXPECT_EQ(m.value_or(QString()), QString::fromLatin1(c.out)) << c.mover << " " << c.box;
    }
    // Read for the rectangle: every square mover digit k reappears at position k, 1 and 2 also at 5 and 6.
    const QString text = QStringLiteral("047X100004700Y1000008C+4008ZY0100008C+4008Z");
    const CopySourceRead r = ReadCopySource(text, CopySourceKind::SquareForRectangle, QStringLiteral("123412"));
    ASSERT_TRUE(r.ok());
    // Mover 1000 through box 123412 becomes 100010, which follows the head 1000 to give
    // 1000100010.
    EXPECT_EQ(r.parts[0].actCode, 1000100010LL);
    EXPECT_EQ(r.parts[1].actCode, 1000010001LL);
    // The square's five-character end string 04700 comes out in the rectangle's four-character
    // form.
    EXPECT_EQ(r.parts[0].actString, QStringLiteral("0470"));
    // Without a valid box every mover code is 000000.
    const CopySourceRead none = ReadCopySource(text, CopySourceKind::SquareForRectangle, QString());
    ASSERT_TRUE(none.ok());
    EXPECT_EQ(none.parts[0].actCode, 1000000000LL);
}

// ---- Swap and combine -----------------------------------------------------------------------------

TEST(MoveModify, TheSquareSwapChoices) {
    struct Case {
        int choice;
        const char* in;
        const char* out;
    };
    // Choice 1 exchanges positions 1 with 2 and 3 with 4, choice 2 exchanges 1 with 3 and 2 with
    // 4, and choice 3 reverses the order. The digits need not be 0 or 1: 5644 under choice 2
    // becomes 4456, so whole characters are moved.
    const Case cases[] = {{1, "1000", "0100"}, {2, "1000", "0010"}, {3, "1000", "0001"}, {1, "1100", "1100"},
                          {1, "5644", "6544"}, {2, "5644", "4456"}, {3, "1234", "4321"}};
    for (const Case& c : cases) {
        const auto p = SquareSwap(c.choice);
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(PermuteMover(QString::fromLatin1(c.in), *p), QString::fromLatin1(c.out)) << c.choice << " " << c.in;
    }
    // Valid choices run from 1 to 3; a value on either side gives no permutation, so callers must
    // test the result before dereferencing it.
    EXPECT_FALSE(SquareSwap(0).has_value());
    EXPECT_FALSE(SquareSwap(4).has_value());
}

TEST(MoveModify, TheRectangleSwapOptions) {
    struct Case {
        int option;
        bool cross;
        // The six digits of the mover are all different, so the expected text shows directly which
        // position each digit came from.
        const char* out;   // of the mover 123456
    };
    // The cross flag changes options 2 to 4 only; 0 and 1 give the same result either way. Each
    // arrangement here is its own inverse, so the table would not reveal a permutation applied in
    // the opposite direction.
    const Case cases[] = {{0, false, "432165"}, {1, false, "214365"}, {2, false, "341256"}, {3, false, "563412"}, {4, false, "125634"},
                          {0, true, "432165"},  {1, true, "214365"},  {2, true, "432156"},  {3, true, "653421"},  {4, true, "126543"}};
    for (const Case& c : cases) {
        const auto p = RectangleSwap(c.option, c.cross);
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(PermuteMover(QStringLiteral("123456"), *p), QString::fromLatin1(c.out)) << c.option << " " << c.cross;
    }
    EXPECT_EQ(PermuteMover(QStringLiteral("100000"), *RectangleSwap(2, true)), QStringLiteral("000100"));
    // Options count from 0 here, unlike the square's choices, so 5 is the first value past the
    // end.
    EXPECT_FALSE(RectangleSwap(5, false).has_value());
}

TEST(MoveModify, TheAsymmetricSwapComplementsTheMask) {
    // The head is 1000 plus ten times a mask of 0 to 255 plus a last digit that is kept. For 1351
    // the mask is 35 and the digit 1; the complement is 255 - 35 = 220, giving 1000 + 2200 + 1 =
    // 3201.
    EXPECT_EQ(ComplementAsymHead(1351), 3201);
    // The full mask 255 turns into 0, which leaves the bare 1000. A head below 1000 has no mask
    // and is refused.
    EXPECT_EQ(ComplementAsymHead(3550), 1000);
    EXPECT_FALSE(ComplementAsymHead(999).has_value());
    EXPECT_FALSE(ComplementAsymHead(3570).has_value());   // mask 257
}

TEST(MoveModify, CombinePairsByMoverCodeAndBoundsTheSteps) {
    const QList<CombinePart> first = {{"1010", "C-4008", 8}, {"0101", "T+8008", 8}};
    // Lists the movers in the opposite order to `first`, so pairing by index instead of by mover
    // code would fail the checks below.
    const QList<CombinePart> second = {{"0101", "P004", 4}, {"1010", "T-8008", 8}};
    CombineResult r = CombineActs(first, second, 268);
    ASSERT_TRUE(r.ok());
    // The result keeps the order of the first act, and its macros come before those of the second
    // act, since they are danced in that order.
    EXPECT_EQ(r.combined[0].macros, QStringLiteral("C-4008T-8008"));
    EXPECT_EQ(r.combined[0].steps, 16);
    EXPECT_EQ(r.combined[1].macros, QStringLiteral("T+8008P004"));
    EXPECT_EQ(r.combined[1].steps, 12);
    // With itself: every move's macros and steps doubled.
    r = CombineActs(first, first, 268);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.combined[1].macros, QStringLiteral("T+8008T+8008"));
    EXPECT_EQ(r.combined[1].steps, 16);
    // The one part given does have a partner in `first`, but the acts must have equally many
    // parts, so the count alone refuses it.
    EXPECT_EQ(CombineActs(first, {second[0]}, 268).failure, CombineFailure::CountMismatch);
    // The counts agree here, but nothing in the second act matches mover 0101.
    EXPECT_EQ(CombineActs(first, {{"1010", "", 1}, {"1111", "", 1}}, 268).failure, CombineFailure::Unmatched);
    const CombineResult tooLong = CombineActs({{"1010", "P200", 200}}, {{"1010", "P100", 100}}, 268);
    EXPECT_EQ(tooLong.failure, CombineFailure::TooLong);
    // 200 and 100 steps add up to 300, above the limit of 268 passed in. The sum is reported in
    // `longest`, and no combined parts are returned.
    EXPECT_EQ(tooLong.longest, 300);
    EXPECT_TRUE(tooLong.combined.isEmpty());
}

}  // namespace
