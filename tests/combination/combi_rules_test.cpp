// The rules of the combination call as tables: fractions and their cut frames and beats, the
// "limit to" cycle, who dances which call, the combination record and line, the record after a
// combination line, and the end formation search with its glide.
#include "modes/combination/CombiRules.h"
#include "routines/RoutineList.h"

#include "engine/FormationRecord.h"

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << qPrintable(s) << '"'; }

using namespace combination;

TEST(CombiFractions, CaptionsAndTheirCycle) {
    struct Row {
        int fraction;
        const char* caption;
        int next;
    };
    for (const Row& r : std::initializer_list<Row>{{6, " ", 3}, {3, " 1/2 ", 2}, {2, " 1/3 ", 4}, {4, " 2/3 ", 6},
                                                   {0, "", 3}, {5, "", 3}, {9, "", 3}}) {
        EXPECT_EQ(FractionCaption(r.fraction), QString::fromLatin1(r.caption)) << r.fraction;
        EXPECT_EQ(NextFraction(r.fraction), r.next) << r.fraction;
    }
}

TEST(CombiFractions, CutFramesAndBeats) {
    struct Row {
        int whole, fraction, frames, recorded, loaded;
    };
    // 32 frames: a third keeps 10, a half 16, two thirds 21. Beats: 8 at 2/3 records 5 and loads
    // 5; 5 at 1/2 records 2 and loads 2 (2.5 to the even neighbour); 4 at 2/3 records 2, loads 3.
    const Row rows[] = {{32, 2, 10, 10, 11}, {32, 3, 16, 16, 16}, {32, 4, 21, 21, 21}, {32, 6, 32, 32, 32},
                        {8, 4, 5, 5, 5},     {5, 3, 2, 2, 2},     {4, 4, 2, 2, 3},     {7, 3, 3, 3, 4},
                        {0, 3, 0, 0, 0}};
    for (const Row& r : rows) {
        EXPECT_EQ(CutFrames(r.whole, r.fraction), r.frames) << r.whole << " x " << r.fraction;
        EXPECT_EQ(RecordedCutBeats(r.whole, r.fraction), r.recorded) << r.whole << " x " << r.fraction;
        EXPECT_EQ(LoadedCutBeats(r.whole, r.fraction), r.loaded) << r.whole << " x " << r.fraction;
    }
}

TEST(CombiLimits, TheCycleSkipsWhatTheFormationDoesNotOffer) {
    auto all = [](int) { return true; };
    const int order[] = {0, 11, 12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0};
    for (int i = 0; i + 1 < 14; ++i) EXPECT_EQ(NextLimit(order[i], all), order[i + 1]) << order[i];
    // Only HD and BL offered: none -> HD -> BL -> none.
    auto some = [](int g) { return g == 1 || g == 10; };
    EXPECT_EQ(NextLimit(0, some), 1);
    EXPECT_EQ(NextLimit(1, some), 10);
    EXPECT_EQ(NextLimit(10, some), 0);
    // Nothing offered: back to none.
    EXPECT_EQ(NextLimit(0, [](int) { return false; }), 0);
    EXPECT_EQ(NextLimit(5, [](int) { return false; }), 0);
}

TEST(CombiAssignmentTable, WhoDancesWhichCall) {
    struct Row {
        const char* mask1;
        int limit1;
        const char* digits1;
        const char* mask2;   // empty: no second call
        int limit2;
        const char* digits2;
        const char* expected;   // empty: refused
    };
    const Row rows[] = {
        // Heads dance the first call, sides the second.
        {"10101010", 0, "", "01010101", 0, "", "12121212"},
        // No second call: the others stay unassigned.
        {"10101010", 0, "", "", 0, "", "10101010"},
        // A limit on the first call: everybody outside it stands still.
        {"11111111", 1, "13", "", 0, "", "13131313"},
        // ... unless the second call takes them.
        {"11111111", 1, "13", "01010101", 0, "", "12121212"},
        // A limit on the second call: its group dances it, the rest not yet assigned stands still.
        {"11000000", 0, "", "00111111", 3, "3", "11233323"},
        // A dancer in both masks refuses the combination.
        {"11110000", 0, "", "00011111", 0, "", ""},
        // A dancer in both, but outside the second call's limit: no conflict.
        {"11110000", 0, "", "00011111", 3, "3", "11113323"},
        // Nobody for the first call.
        {"11111111", 2, "", "", 0, "", ""},
        {"", 0, "", "11111111", 0, "", ""},
    };
    for (const Row& r : rows) {
        Slot a, b;
        a.mvID = 1002;
        a.mask = QString::fromLatin1(r.mask1);
        a.limit = r.limit1;
        a.limitDigits = QString::fromLatin1(r.digits1);
        if (*r.mask2) {
            b.mvID = 2002;
            b.mask = QString::fromLatin1(r.mask2);
            b.limit = r.limit2;
            b.limitDigits = QString::fromLatin1(r.digits2);
        }
        EXPECT_EQ(CombiAssignment(a, b), QString::fromLatin1(r.expected)) << r.mask1 << " / " << r.mask2;
    }
}

TEST(CombiLine, RecordedTextOfACall) {
    struct Row {
        const char* actives;
        int limit;
        const char* caption;
        int fraction;
        const char* expected;
    };
    const Row rows[] = {{"HD ", 0, "", 6, "HD  SQ THRU"},
                        {"ALL ", 11, "BS", 3, "BS  1/2 SQ THRU"},
                        {"HD ", 11, "BS", 2, "HD (BS) 1/3 SQ THRU"},
                        {"BS ", 11, "BS", 4, "BS  2/3 SQ THRU"}};
    for (const Row& r : rows)
        EXPECT_EQ(RecordedCallText(QString::fromLatin1(r.actives), r.limit, QString::fromLatin1(r.caption), r.fraction,
                                   QStringLiteral("SQ THRU")),
                  QString::fromLatin1(r.expected));
}

TEST(CombiRecord, TailAndReadingBack) {
    const QString plain = QStringLiteral("024.002210011110F0");
    const QString tail = CombiRecordTail(11, 27, QStringLiteral("2200"), 0, 3, 6, 0, 2);
    EXPECT_EQ(tail, QStringLiteral("C110272200003602"));
    const CombiFields f = ReadCombiRecord(plain + tail);
    ASSERT_TRUE(f.valid);
    EXPECT_EQ(f.callID1, 24);
    EXPECT_EQ(f.formID, 2);
    EXPECT_EQ(f.code1, "2100");
    EXPECT_EQ(f.limit1, 11);
    EXPECT_EQ(f.callID2, 27);
    EXPECT_EQ(f.code2, "2200");
    EXPECT_EQ(f.limit2, 0);
    EXPECT_EQ(f.fraction1, 3);
    EXPECT_EQ(f.fraction2, 6);
    EXPECT_EQ(f.variant2, 2);
    // Damaged or short records are not read.
    for (const QString& bad : {plain, (plain + tail).left(33), plain + QStringLiteral("X") + tail.mid(1),
                               plain + QStringLiteral("C1x027220000360") + u'2', plain + QStringLiteral("C99027220000360") + u'2'})
        EXPECT_FALSE(ReadCombiRecord(bad).valid) << qPrintable(bad);
}

TEST(CombiLine, TheRecordAfterACombinationKnowsEveryKind) {
    const QString plain = QStringLiteral("024.002210011110F0");
    const QString combi = plain + QStringLiteral("C00027220000660000");
    const QString manual = QStringLiteral("135W7") + QString(43, u'0') + QStringLiteral("F04");
    const QString oldAsym = QStringLiteral("024P") + QString(30, u'1');
    const QString split = QStringLiteral("024Z") + QString(52, u'1');
    const QString asymArr = QStringLiteral("024002") + QStringLiteral("210011110AF0");
    struct Row {
        QString rest;
        QString expected;
    };
    const Row rows[] = {
        {u'M' + plain + QStringLiteral("M000"), plain},
        {u'M' + combi.left(34), combi.left(34)},
        {u'M' + manual, manual.left(50)},
        {u'M' + oldAsym, oldAsym.left(34)},
        {u'Z' + split, split.left(56)},
        {u'M' + asymArr, asymArr.left(18)},
        {u'M' + manual.left(40), QString()},   // cut short
        {u'Z' + plain, QString()},             // a split prefix on another kind
        {u'M' + split, QString()},
        {u'X' + plain, QString()},
        {QString(), QString()},
    };
    for (const Row& r : rows) EXPECT_EQ(NextRecordOf(r.rest), r.expected) << qPrintable(r.rest);
}

TEST(CombiLine, LoadedTextAndBeats) {
    routines::RoutineLookup lookup;
    lookup.call = [](int id) -> std::optional<routines::CallInfo> {
        if (id == 24) return routines::CallInfo{"SQUARE THRU", "SQ THRU", "08", 0};
        if (id == 27) return routines::CallInfo{"STAR THRU", "STAR THRU", "05", 0};
        return std::nullopt;
    };
    const char* captions[] = {"ALL", "HD", "SD", "CT", "END", "VCT", "VEND", "INF", "OUTF",
                              "BX",  "BL", "BS", "GS", "CPL", "8",   "TWC", "ANYHND"};
    lookup.actCaption = [&](int i) { return i >= 0 && i <= 16 ? QString::fromLatin1(captions[i]) : QString(); };
    // Heads square thru 2/3, sides star thru 1/2.
    const QString r = QStringLiteral("024.002210011110F0C00027220000430000");
    const CombiLine line = LoadedCombiLine(r.left(34), routines::CombiLookupOf(lookup));
    EXPECT_EQ(line.text.trimmed(), QStringLiteral("HD 2/3 SQ THRU /SD 1/2 STAR THRU"));
    EXPECT_EQ(line.text.size(), 60);
    EXPECT_EQ(line.beats, 5);   // Round(4 x 8 / 6) = 5, Round(3 x 5 / 6) = 2 (2.5 to even)
    // A first call danced alone, limited to the boys: no " /".
    const QString alone = QStringLiteral("024.002200011110F0") + CombiRecordTail(11, 0, QStringLiteral("0000"), 0, 6, 6, 0, 0);
    EXPECT_EQ(LoadedCombiLine(alone.left(34), routines::CombiLookupOf(lookup)).text.trimmed(), QStringLiteral("BS  SQ THRU"));
    EXPECT_EQ(LoadedCombiLine(alone.left(34), routines::CombiLookupOf(lookup)).beats, 8);
}

namespace {
engine::FormationRecord Row(int id, const std::array<std::array<int, 3>, 8>& places) {
    engine::FormationRecord r;
    r.FormID = static_cast<int16_t>(id);
    for (int k = 0; k < 8; ++k) r.Dancers[k] = engine::FormatDancerField(places[k][0], places[k][1], 0).left(8) +
                                               QString::number(places[k][2]).rightJustified(2, u'0');
    return r;
}
// A static square: four on the heads' and sides' places, facing in; opposite k + 4.
const std::array<std::array<int, 3>, 8> kSquare{{{1900, 3700, 0},
                                                 {2500, 3700, 0},
                                                 {3700, 2500, 8},
                                                 {3700, 1900, 8},
                                                 {2500, 700, 16},
                                                 {1900, 700, 16},
                                                 {700, 1900, 24},
                                                 {700, 2500, 24}}};
// Lines facing in: the quarter turn is another formation.
const std::array<std::array<int, 3>, 8> kLines{{{700, 3100, 0},
                                                {1500, 3100, 0},
                                                {2900, 3100, 0},
                                                {3700, 3100, 0},
                                                {3700, 1300, 16},
                                                {2900, 1300, 16},
                                                {1500, 1300, 16},
                                                {700, 1300, 16}}};
engine::SquareDancers On(const std::array<std::array<int, 3>, 8>& places, int dx = 0, int dy = 0, int df = 0) {
    engine::SquareDancers d;
    for (int k = 0; k < 8; ++k)
        d[k] = {static_cast<int16_t>(places[k][0] + (k == 0 ? dx : 0)), static_cast<int16_t>(places[k][1] + (k == 0 ? dy : 0)),
                static_cast<int16_t>((places[k][2] + (k == 0 ? df : 0) + 32) % 32), {}};
    return d;
}
}  // namespace

TEST(CombiEndFormation, SearchesExactlyThenNearerThenFarther) {
    const std::vector<engine::FormationRecord> rows{Row(7, kSquare)};
    struct Case {
        int dx, dy, df;
        bool found;
        int attempt;
        bool facingOff, direct;
    };
    const Case cases[] = {
        {0, 0, 0, true, 1, false, true},        // exactly on it: no glide
        {0, 0, 2, true, 5, true, false},        // a facing 2 steps off (facing sums differ): last tries
        {0, 0, -1, true, 5, true, false},
        {300, 0, 0, true, 3, false, false},     // 300 off: the near tries
        {300, 300, 0, true, 3, false, false},   // 600 in sum
        {0, 450, 0, true, 5, false, false},     // beyond 300: the far tries
        {600, 600, 0, true, 5, false, false},
        {0, 700, 0, false, 0, false, false},    // too far
        {0, 0, 8, false, 0, false, false},      // a quarter off: no fit
    };
    for (const Case& c : cases) {
        const EndSearch e = FindEndFormation(On(kSquare, c.dx, c.dy, c.df), rows);
        EXPECT_EQ(e.found, c.found) << c.dx << "," << c.dy << "," << c.df;
        if (!c.found) continue;
        EXPECT_EQ(e.formID, 7);
        EXPECT_EQ(e.attempt, c.attempt) << c.dx << "," << c.dy << "," << c.df;
        EXPECT_EQ(e.facingOff, c.facingOff) << c.dx << "," << c.dy << "," << c.df;
        EXPECT_EQ(e.direct(), c.direct) << c.dx << "," << c.dy << "," << c.df;
        EXPECT_EQ(e.target[0].x, kSquare[0][0]);
        EXPECT_EQ(e.target[0].y, kSquare[0][1]);
        EXPECT_EQ(e.target[0].facing, kSquare[0][2]);
    }
}

TEST(CombiEndFormation, ATurnedFormationIsFoundTurned) {
    // The lines turned a quarter: x = top, y = 4400 - left, facing + 8.
    std::array<std::array<int, 3>, 8> turned{};
    for (int k = 0; k < 8; ++k) turned[k] = {kLines[k][1], 4400 - kLines[k][0], (kLines[k][2] + 8) % 32};
    const EndSearch e = FindEndFormation(On(turned), {Row(7, kLines)});
    ASSERT_TRUE(e.found);
    EXPECT_EQ(e.attempt, 2);
    EXPECT_EQ(e.orientation, 1);
    EXPECT_TRUE(e.direct());
    // The first row that fits wins, in table order.
    const EndSearch first = FindEndFormation(On(kSquare), {Row(9, kSquare), Row(7, kSquare)});
    EXPECT_EQ(first.formID, 9);
}

TEST(CombiEndFormation, TheGlideStepsAQuarterOfTheWayAndTurnsLast) {
    const engine::SquareDancers from = On(kSquare, 300, -200, 1);
    const engine::SquareDancers to = On(kSquare);
    const auto frames = GlideFrames(from, to);
    EXPECT_EQ(frames[0], from);
    EXPECT_EQ(frames[4], to);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(frames[i][0].x, from[0].x - 75 * i) << i;
        EXPECT_EQ(frames[i][0].y, from[0].y + 50 * i) << i;
        EXPECT_EQ(frames[i][0].facing, from[0].facing) << i;
        EXPECT_EQ(frames[i][1], from[1]) << i;   // a dancer on its place stays
    }
}
