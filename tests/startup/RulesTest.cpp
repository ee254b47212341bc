// The plain computations: speed dial, option rows, location record, reports, placement.
#include "links/VoiceStatus.h"
#include "shell/StartupRules.h"

#include <gtest/gtest.h>

using namespace startup;

// The dial is linear in pieces: 5 a step from 4 to 18, 1 a step up to 68, 10 a step from there to
// 83 and 30 a step to 103. Position 46 gives 100 + (46 - 18) = 128. Positions beyond the ends give
// the end speeds, 30 and 900.
TEST(SpeedDial, PositionToSpeed) {
    const struct { int position, bpm; } cases[] = {
        {4, 30}, {3, 30}, {0, 30}, {17, 95}, {18, 100}, {46, 128}, {68, 150},
        {69, 160}, {83, 300}, {84, 330}, {103, 900}, {104, 900},
    };
    for (const auto& c : cases) EXPECT_EQ(speedFromPosition(c.position), c.bpm) << "position " << c.position;
}

// A speed between two positions takes the lower one but is itself left alone: 155 lies between 150
// and 160, gives 68 and stays 155. Only speeds outside 30 to 900 are changed, as 20 to 30.
TEST(SpeedDial, SpeedToPositionClampsTheSpeedInPlace) {
    const struct { int bpm, position, clamped; } cases[] = {
        {30, 4, 30}, {95, 17, 95}, {128, 46, 128}, {155, 68, 155}, {300, 83, 300},
        {900, 103, 900}, {20, 4, 30}, {2000, 103, 900}, {99, 17, 99}, {151, 68, 151}, {301, 83, 301},
    };
    for (const auto& c : cases) {
        // A copy, because positionFromSpeed writes the clamped speed back through its argument.
        int bpm = c.bpm;
        EXPECT_EQ(positionFromSpeed(bpm), c.position) << "speed " << c.bpm;
        EXPECT_EQ(bpm, c.clamped);
    }
}

// Holds only within the dial's range: position 3 gives 30, which leads back to 4.
TEST(SpeedDial, EveryPositionRoundTrips) {
    for (int p = DialMin; p <= DialMax; ++p) {
        int bpm = speedFromPosition(p);
        EXPECT_EQ(positionFromSpeed(bpm), p) << "position " << p;
    }
}

TEST(SpeedDial, Cap) {
    // 9600 / 10 = 960 and 9600 / 25 = 384. Small arguments get a fixed 1000 instead, so 4.99 does
    // not give 1923 and 0 is never divided by.
    EXPECT_EQ(speedCap(10), 960);
    EXPECT_EQ(speedCap(25), 384);
    EXPECT_EQ(speedCap(4.99), 1000);
    EXPECT_EQ(speedCap(0), 1000);
    // Four different values, so that each result shows which entry was picked.
    const std::array<double, 4> corr{1, 2, 3, 4};
    EXPECT_EQ(floorCorrection(1, 1, corr), 1);
    EXPECT_EQ(floorCorrection(1, 0, corr), 2);
    EXPECT_EQ(floorCorrection(2, 2, corr), 3);
    EXPECT_EQ(floorCorrection(2, 0, corr), 4);
    EXPECT_FALSE(floorCorrection(3, 1, corr).has_value());   // the tutor has no cap
}

TEST(SpeedDial, OptionText) {
    // Three digits of speed, then four signed corrections of three digits, 19 characters in all.
    // Fractions are cut, not rounded: 12.7 becomes +012.
    EXPECT_EQ(speedDialText(128, {3, -4, 12.7, 0}), "128+003-004+012+000");
    EXPECT_EQ(speedDialText(30, {0, 0, 0, 0}), "030+000+000+000+000");
    // -0.5 is cut to zero but keeps its minus sign, and 1500 is held at 999 so that the field
    // keeps its width.
    EXPECT_EQ(speedDialText(900, {-0.5, 1500, 0, 0}), "900-000+999+000+000");

    const SpeedDialSetting s = parseSpeedDial("128+003+003+003+003");
    EXPECT_TRUE(s.calibrated);
    EXPECT_EQ(s.bpm, 128);
    EXPECT_EQ(s.corr, (std::array<double, 4>{3, 3, 3, 3}));
    const SpeedDialSetting mixed = parseSpeedDial("250-004+012+000+007");
    EXPECT_EQ(mixed.corr, (std::array<double, 4>{-4, 12, 0, 7}));
    EXPECT_FALSE(parseSpeedDial("128+003+003+003+").calibrated);  // 16 characters
    EXPECT_FALSE(parseSpeedDial("").calibrated);
}

// Bit k - 1 of the value ticks entry k: 275 = 256 + 16 + 2 + 1 gives 9, 5, 2 and 1. A negative
// value ticks nothing, although its bits are set.
TEST(OptionRows, CallModeBits) {
    const struct { int value; std::vector<int> ticked; } cases[] = {
        {1027, {1, 2, 11}},            // FULL NAME, PLUS, MS
        {275, {1, 2, 5, 9}},
        {0, {}},
        {1, {1}},
        {2047, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {-5, {}},
    };
    for (const auto& c : cases) {
        const auto t = callModeTicks(c.value);
        std::vector<int> got;
        for (int k = 1; k <= 11; ++k)
            if (t[k]) got.push_back(k);
        EXPECT_EQ(got, c.ticked) << "value " << c.value;
    }
}

// One row carries two settings that are judged apart: a text too short for the speed does not stop
// Value from setting the view mode. Each case starts from fresh options, so the defaults show.
TEST(OptionRows, SpeedAndViewMode) {
    StartOptions o;
    applyOptionRow(o, 16, 0, "128+003+003+003+003");
    EXPECT_TRUE(o.speed.calibrated);
    EXPECT_EQ(o.viewMode, 0);

    StartOptions shortText;
    applyOptionRow(shortText, 16, 2, "128+003+003+003");   // not calibrated: defaults, then Value
    EXPECT_FALSE(shortText.speed.calibrated);
    EXPECT_EQ(shortText.speed.bpm, 128);
    EXPECT_EQ(shortText.viewMode, 2);

    StartOptions high;
    applyOptionRow(high, 16, 5, "128+003+003+003");        // Value 3 or more leaves the default
    EXPECT_EQ(high.viewMode, 1);
}

TEST(OptionRows, OtherKeys) {
    StartOptions o;
    // This key takes its number from the text; Value is 0 here and plays no part.
    applyOptionRow(o, 29, 0, "400");
    EXPECT_EQ(o.topBarOffset, 400);
    applyOptionRow(o, 15, 0, QVariant());
    EXPECT_EQ(o.colourTab, 1);
    applyOptionRow(o, 15, 3, QVariant());
    EXPECT_EQ(o.colourTab, 3);
    // The stored 2 stands for floor 5, which is the number CurrentFloor has on the touch floor.
    applyOptionRow(o, 26, 2, QVariant());
    EXPECT_EQ(o.startFloor, 5);
    applyOptionRow(o, 26, 1, QVariant());
    EXPECT_EQ(o.startFloor, 1);
    applyOptionRow(o, 11, 1, QVariant());
    EXPECT_TRUE(o.wide);
    applyOptionRow(o, 99, 1, "x");                         // unknown keys are ignored

    // A null text must leave the offset unset rather than 0, since 0 is an offset the caller may
    // choose.
    StartOptions nullText;
    applyOptionRow(nullText, 29, 0, QVariant());
    EXPECT_FALSE(nullText.topBarOffset.has_value());
}

TEST(BaseLoc, RecordsKeepTheirFixedLength) {
    // One slash and 99 letters fill the 100 bytes exactly, so this is the longest path that fits.
    const QString fits = "/" + QString(99, 'a');
    const auto rec = encodeBaseLocRecord(fits);
    ASSERT_TRUE(rec.has_value());
    EXPECT_EQ(rec->size(), 100);
    EXPECT_EQ(decodeBaseLocRecord(*rec), fits);

    EXPECT_FALSE(encodeBaseLocRecord("/" + QString(100, 'a')).has_value());   // never cut
    EXPECT_FALSE(encodeBaseLocRecord("   ").has_value());
    // Multi-byte characters count by their bytes in the record.
    EXPECT_FALSE(encodeBaseLocRecord("/" + QString(50, QChar(0x00E9))).has_value());

    // Spaces around the path are trimmed before the record is filled up with spaces, and decoding
    // strips the filling again.
    const auto padded = encodeBaseLocRecord("  /data/Callbase.dat ");
    ASSERT_TRUE(padded.has_value());
    EXPECT_TRUE(padded->startsWith("/data/Callbase.dat "));
    EXPECT_EQ(decodeBaseLocRecord(*padded), "/data/Callbase.dat");
}

TEST(BaseLoc, DamagedRecordsReadAsEmpty) {
    QByteArray binary(100, '\0');
    EXPECT_EQ(decodeBaseLocRecord(binary), "");
    // 5 + 95 bytes make the right length, so only the two bytes that can't occur in UTF-8 cause
    // the refusal.
    QByteArray badUtf8 = QByteArray("/x/\xff\xfe") + QByteArray(95, ' ');
    EXPECT_EQ(decodeBaseLocRecord(badUtf8), "");
    EXPECT_EQ(decodeBaseLocRecord(QByteArray(60, 'a')), "");   // short record
}

TEST(Reports, Texts) {
    EXPECT_EQ(versionLabel(), "Version 1.26");
    // The flag adds the program's version and the optional number the database's. Without them the
    // word "Version" goes too, and a last argument of false drops the database part.
    EXPECT_EQ(reportText("CASE", "/opt/v", "/opt/v/Callbase.dat", true, 125),
              "CASE\r\n\r\nProgram: /opt/v Version 126\r\n\r\nDatabase: /opt/v/Callbase.dat Version 125");
    EXPECT_EQ(reportText("CASE", "/opt/v", "/db", false, std::nullopt), "CASE\r\n\r\nProgram: /opt/v\r\n\r\nDatabase: /db");
    EXPECT_EQ(reportText("CASE", "/opt/v", "/db", false, std::nullopt, false), "CASE\r\n\r\nProgram: /opt/v");
}

TEST(Placement, KeepOnScreen) {
    // A help window 12000 wide on a screen 9000 wide ends at the right limit.
    EXPECT_EQ(keepOnScreen(0, 0, 12000, 5000, 9000, 7000).left, 9000 - 12000 - 200);
    // Both sides keep a margin of 200. Left rises from -500 to 200; 14000 + 2200 passes the
    // bottom, so top becomes 12600.
    const auto p = keepOnScreen(-500, 14000, 5050, 2200, 24000, 15000);
    EXPECT_EQ(p.left, 200);
    EXPECT_EQ(p.top, 15000 - 2200 - 200);
    const auto inside = keepOnScreen(1000, 1000, 5050, 2200, 24000, 15000);
    EXPECT_EQ(inside.left, 1000);
    EXPECT_EQ(inside.top, 1000);
}

// What counts is the share of the window beyond an edge. On the right 16000 + 12000 - 24000 =
// 4000, a third of the width; at the bottom 3000 of 9000. Comparisons with NaN are false, so that
// case has to come out as off screen.
TEST(Placement, SecondaryScreenTest) {
    EXPECT_TRUE(offPrimaryScreen(-4000, 0, 12000, 9000, 24000, 15000));   // a third beyond the left
    EXPECT_FALSE(offPrimaryScreen(-2000, 0, 12000, 9000, 24000, 15000));  // a sixth
    EXPECT_TRUE(offPrimaryScreen(16000, 0, 12000, 9000, 24000, 15000));
    EXPECT_TRUE(offPrimaryScreen(0, 9000, 12000, 9000, 24000, 15000));
    EXPECT_TRUE(offPrimaryScreen(std::nan(""), 0, 12000, 9000, 24000, 15000));
}

TEST(Placement, FrameNeverLeftOffEveryScreen) {
    const QList<QRect> screens{QRect(0, 0, 1600, 1000)};
    // A frame wholly outside is centred, (1600 - 800) / 2 = 400 and (1000 - 600) / 2 = 200, while
    // one partly outside is only pushed back to the edge. The size stays the same in both.
    EXPECT_EQ(placeOnScreens(QRect(5000, 3000, 800, 600), screens), QRect(400, 200, 800, 600));
    EXPECT_EQ(placeOnScreens(QRect(-133, 100, 800, 600), screens), QRect(0, 100, 800, 600));
    EXPECT_EQ(placeOnScreens(QRect(100, 100, 800, 600), screens), QRect(100, 100, 800, 600));
    const QList<QRect> two{QRect(0, 0, 1600, 1000), QRect(1600, 0, 1280, 1024)};
    EXPECT_EQ(placeOnScreens(QRect(2000, 100, 800, 600), two), QRect(2000, 100, 800, 600));
}

TEST(Placement, StatusText) {
    // These 15 characters put the "C" at index 16, with the left in the five characters after it
    // and the top in the next five.
    const QString pad15(15, '.');
    // A stored place of 0, 0 counts as no place.
    EXPECT_TRUE(readStatusText("X" + pad15 + "C" + "00000" + "00000" + "....").centre);
    const auto at = readStatusText("X" + pad15 + "C" + "00120" + "00080" + "....");
    EXPECT_TRUE(at.hasPosition);
    EXPECT_EQ(at.leftPx, 120);
    EXPECT_EQ(at.topPx, 80);
    EXPECT_FALSE(at.centre);
    EXPECT_TRUE(readStatusText("Z" + pad15 + "C" + "00120" + "00080").centre);
    EXPECT_TRUE(readStatusText("").centre);
    EXPECT_TRUE(readStatusText("C12").centre);
    // A run that was killed leaves the last status it wrote (here a change of floor): its place
    // is the stored place. A text that holds no place centres the window, never leaving it at
    // the start-up's place beyond the screen.
    const auto killed = readStatusText("C" + pad15 + "C" + "00120" + "00159" + "S175");
    EXPECT_TRUE(killed.hasPosition);
    EXPECT_FALSE(killed.centre);
    EXPECT_EQ(killed.leftPx, 120);
    EXPECT_EQ(killed.topPx, 159);
    // The writer fills its numbers with spaces on the right, "300  ", where the texts above use
    // leading zeros; the reader has to take both.
    const auto scaled = readStatusText(links::VoiceStatusText('S', {}, 300, 40, 1.25));
    EXPECT_TRUE(scaled.hasPosition);
    EXPECT_EQ(scaled.leftPx, 300);
    EXPECT_EQ(scaled.topPx, 40);
    // The digits are in order here, but without the "C" before them they are not taken as a place.
    EXPECT_TRUE(readStatusText("C" + pad15 + "-" + "00120" + "00159").centre);
    EXPECT_TRUE(readStatusText("not a status text at all").centre);
}

// Whole numbers from 0 to 450 pass, both ends included. Anything else gives no value, which keeps
// a refused entry apart from a real 0.
TEST(Placement, TopBarInput) {
    EXPECT_FALSE(topBarInput("abc").has_value());
    EXPECT_FALSE(topBarInput("451").has_value());
    EXPECT_FALSE(topBarInput("").has_value());
    EXPECT_FALSE(topBarInput("-5").has_value());
    EXPECT_EQ(topBarInput("300"), 300);
    EXPECT_EQ(topBarInput("450"), 450);
    EXPECT_EQ(topBarInput("0"), 0);
}

TEST(VoiceStatus, TextAndDockOffsets) {
    std::array<bool, 9> levels{};
    // Level k appears at index k + 1 of the text, so these five give "11100011" after "CP". Entry
    // 0 is not written.
    for (int k : {1, 2, 3, 7, 8}) levels[k] = true;   // all but A2
    const QString text = links::VoiceStatusText('C', levels, 12, 340, 1.25);
    EXPECT_EQ(text, "CP11100011001000C12   340  S125");
    EXPECT_EQ(text.size(), 31);
    // A negative place keeps its minus sign within the five characters, and the scale is written
    // as a percentage.
    EXPECT_EQ(links::VoiceStatusText('X', {}, -8, 0, 1.0), "XP00000000001000C-8   0    S100");
    // What the main window's set-up reads back from an exit status.
    const StatusPosition p = readStatusText(links::VoiceStatusText('X', levels, 640, 75, 1.5));
    EXPECT_TRUE(p.hasPosition);
    EXPECT_EQ(p.leftPx, 640);
    EXPECT_EQ(p.topPx, 75);

    // The first two offsets are replaced whatever they were, and the flag chooses between two
    // fixed pairs. The last two are kept if present, else filled with zeros.
    EXPECT_EQ(links::DockOffsetsAfterSend("+010+020", false), "+172+596+000+000");
    EXPECT_EQ(links::DockOffsetsAfterSend("+010+020", true), "+233+092+000+000");
    EXPECT_EQ(links::DockOffsetsAfterSend("+010+020-005+007", false), "+172+596-005+007");
    // The shipped row has no value yet: it gets the floor's offsets all the same, so that the
    // window system's frame reaches the bar at its first start.
    EXPECT_EQ(links::DockOffsetsAfterSend("", false), "+172+596+000+000");
    EXPECT_EQ(links::DockOffsetsAfterSend("", false, 1, 20, 1), "+173+616+000+000");
    EXPECT_EQ(links::DockOffsetsAfterSend("+17", true), "+233+092+000+000");
    // A window system's frame: a border of 2 and a title bar of 24 pixels lie between the
    // window's corner and the panels the offsets are measured from; the bar multiplies them by
    // the scale.
    EXPECT_EQ(links::DockOffsetsAfterSend("+010+020", false, 2, 24, 1), "+174+620+000+000");
    // The frame is divided by the scale and rounded up: 24 / 1.5 = 16 gives 612, and 2 / 1.5 =
    // 1.33 counts as 2 and gives 174. At 1.75, 13.7 becomes 14, hence 610.
    EXPECT_EQ(links::DockOffsetsAfterSend("+010+020", false, 2, 24, 1.5), "+174+612+000+000");
    EXPECT_EQ(links::DockOffsetsAfterSend("+010+020-005+007", false, 2, 24, 1.75), "+174+610-005+007")
        << "the caller's own offsets stay";
}
