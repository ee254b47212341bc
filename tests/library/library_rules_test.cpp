// The rules of the routines library without a window: record sources, what a row's Tag and Code
// tell, the search filters, the join colours of APP and INS, names, ids, the Tag text and the
// code of the preview.
#include "routines/RoutineFormat.h"
#include "routines/RoutineLibrary.h"

#include <gtest/gtest.h>

#include <ostream>

// Feeds fixed strings and numbers to the free functions of the library and compares the results.
// Two text layouts run through the cases: a Tag, three digits of featured call and then tags split
// by '%', and a Code, a chain of records with a leading letter, a call number, a kind character
// and a formation. The earlier tests take such texts apart, filter by them or compare them; the
// save tests build them. The tests share constants but no changing state, so their order is free.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << qPrintable(s) << '"'; }

using namespace routines;

namespace {
// The sample routine "ZERO: CHAIN, EIGHT CHAIN 8, REV FLUTTER" as shipped.
const QString kZero = QStringLiteral("M041.005200012421F0M034.005200011411F0M034.005200011231F0M142.005200011411F0"
                                     "M000.005200012421F0");
}  // namespace

// ASYM is the entry at index 5 but has code 6, so list position and stored code must not be mixed
// up: ProgramEntryOf maps a code to its index, or to -1.
TEST(LibraryCodes, ProgramAndTypeEntriesInListOrder) {
    QStringList programs, types;
    for (const CodeEntry& e : ProgramEntries()) programs << QStringLiteral("%1=%2").arg(e.text).arg(e.code);
    for (const CodeEntry& e : TypeEntries()) types << QString::fromLatin1(e.text);
    EXPECT_EQ(programs.join(u' '), "ALL=0 MS=1 PLUS=2 A1=3 A2=4 ASYM=6 EXTRA=7 CUSTOM=8");
    EXPECT_EQ(types.join(u' '), "ROUTINE SETUP ZERO EQUIVALENT CONVERSION GETOUT OPENER SINGING 2-COUPLE");
    EXPECT_EQ(ProgramEntryOf(6), 5);
    EXPECT_EQ(ProgramEntryOf(5), -1) << "there is no program 5";
}

struct SourceCase {
    LibrarySource source;
    bool rectangle;
    // Program 0 and type -1 mean no limit and come out as "> -1"; the other values used here are
    // matched exactly.
    int program, type;
    const char* statement;
};
class LibrarySources : public ::testing::TestWithParam<SourceCase> {};
// The sign of ModID separates custom rows from samples. Choreo ignores program and type, as the
// case with 3 and 4 shows, and tells square from rectangle by the side of 3000000 on which the
// ModID lies, not by table.
TEST_P(LibrarySources, RecordSourceOfTheList) {
    const SourceCase& c = GetParam();
    EXPECT_EQ(LibraryRecordSource(c.source, c.rectangle, c.program, c.type), QString::fromLatin1(c.statement));
}
INSTANTIATE_TEST_SUITE_P(
    Cases, LibrarySources,
    ::testing::Values(
        SourceCase{LibrarySource::Custom, false, 1, -1,
                   "SELECT * FROM Modules WHERE CGroup = 1 AND MGroup > -1 AND ModID > 0 ORDER BY Name;"},
        SourceCase{LibrarySource::Samples, false, 0, 2,
                   "SELECT * FROM Modules WHERE CGroup > -1 AND MGroup = 2 AND ModID < 0 ORDER BY ModID DESC;"},
        SourceCase{LibrarySource::Custom, true, 0, -1,
                   "SELECT * FROM HexModules WHERE CGroup > -1 AND MGroup > -1 AND ModID > 0 ORDER BY Name;"},
        SourceCase{LibrarySource::Choreo, false, 3, 4,
                   "SELECT * FROM PlayMods WHERE ModID < 3000000 AND MNum > 0 ORDER BY ModID;"},
        SourceCase{LibrarySource::Choreo, true, 0, -1,
                   "SELECT * FROM PlayMods WHERE ModID > 3000000 AND MNum > 0 ORDER BY ModID;"}));

// A Tag without three leading digits has call 0, yet TagsOf still reads from character 4, so
// "x12%A" gives A. Empty pieces are dropped: "034%%B" gives B alone.
TEST(LibraryRows, FeaturedCallAndTags) {
    struct Case {
        const char* tag;
        int call;
        const char* tags;
    } cases[] = {
        {"045%Easy%Opener", 45, "Easy|Opener"},
        {"000%Zero", 0, "Zero"},                 // "000": no featured call, tags from character 4
        {"007", 7, ""},
        {"", 0, ""},
        {"12", 0, ""},                            // cut short: no number
        {"x12%A", 0, "A"},
        {"034%A%B%C%D%E", 34, "A|B|C|D|E"},       // five tags: all of them are tags
        {"034%%B", 34, "B"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FeaturedCallOf(QString::fromLatin1(c.tag)), c.call) << c.tag;
        EXPECT_EQ(TagsOf(QString::fromLatin1(c.tag)).join(u'|'), QString::fromLatin1(c.tags)) << c.tag;
    }
}

// The formation stands at characters 5 to 7 of a record, counted from 0 with the leading letter:
// "M041.005..." gives 5. The end formation is read likewise from the last record. A 'T' at
// character 4 marks a two-couple code, whose start reads as 0 although its digits are 002.
TEST(LibraryRows, StartAndEndFormationsOfACode) {
    EXPECT_EQ(StartFormOfCode(kZero, false), 5);
    EXPECT_EQ(EndFormOfCode(kZero, false), 5);
    const QString equiv = QStringLiteral("M176.031200011411F0M176.031230011411F0M000.031200021311F0");
    EXPECT_EQ(StartFormOfCode(equiv, false), 31);
    EXPECT_EQ(EndFormOfCode(equiv, false), 31);
    EXPECT_TRUE(IsTwoCoupleCode(QStringLiteral("M041T002200011110F0")));
    EXPECT_FALSE(IsTwoCoupleCode(kZero));
    EXPECT_EQ(StartFormOfCode(QStringLiteral("M041T002200011110F0"), false), 0);
    // Short or damaged codes read as no formation and never past their end.
    for (const char* bad : {"", "M", "M041", "Z12"}) {
        EXPECT_EQ(StartFormOfCode(QString::fromLatin1(bad), false), 0) << bad;
        EXPECT_EQ(EndFormOfCode(QString::fromLatin1(bad), false), 0) << bad;
        EXPECT_EQ(EndFormOfCode(QString::fromLatin1(bad), true), 0) << bad;
    }
    // The rectangle reads "H" records of 60 characters.
    const QString hex = QStringLiteral("Z001H017") + QString(53, u'0') + QStringLiteral("Z000H023") + QString(53, u'0');
    // A record is 61 characters with its letter (8 + 53), so the formation digits of the last one,
    // 023, stand at 66 to 68.
    EXPECT_EQ(StartFormOfCode(hex, true), 17);
    EXPECT_EQ(EndFormOfCode(hex, true), 23);
}

TEST(LibrarySearch, FiltersCombine) {
    struct Case {
        LibraryFilter f;
        bool zero, equiv;
    };
    const QString equiv = QStringLiteral("M176.031200011411F0M176.031230011411F0M000.031200021311F0");
    LibraryFilter any;
    LibraryFilter call34 = any;
    call34.callID = 34;
    LibraryFilter tagEasy = any;
    tagEasy.anyTag = false;
    tagEasy.tag = QStringLiteral("Easy");
    LibraryFilter start31 = any;
    start31.startFormID = 31;
    // The zero starts in 5 but also ends there, and the equivalent ends in 31 but also starts
    // there, so each meets one half of this filter and neither passes.
    LibraryFilter start5end31 = any;
    start5end31.startFormID = 5;
    start5end31.anyEnd = false;
    start5end31.endFormID = 31;
    LibraryFilter start31end31 = start5end31;
    start31end31.startFormID = 31;
    const Case cases[] = {
        {any, true, true},          {call34, true, false},     {tagEasy, true, false},
        {start31, false, true},     {start5end31, false, false}, {start31end31, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PassesFilter(c.f, QStringLiteral("034%Easy"), kZero, false), c.zero);
        EXPECT_EQ(PassesFilter(c.f, QStringLiteral("173"), equiv, false), c.equiv);
    }
    EXPECT_FALSE(PassesFilter(call34, QString(), kZero, false)) << "an empty Tag matches no featured call";
}

// Counted from 0, the cases vary the kind at character 3, the formation at 4 to 6, the arrangement
// at 7, the sequences at 13 and 14 and the turn at 15. With a quarter turn (2 against 1),
// sequences 31 and 42 are 11 apart and join green, while 42 and 42 join yellow. A differing
// arrangement is pink for APP and grey for INS.
TEST(LibraryJoin, ColoursOfAppAndIns) {
    struct Case {
        const char* first;
        const char* start;
        bool insert;
        uint32_t colour;
    } cases[] = {
        {"041.005200012421F0", "034.005200012421F0", false, JoinGreen},
        {"041.005200012312F0", "034.005200012421F0", false, JoinGreen},    // a quarter turn, sequences 11 apart
        {"041.005200012422F0", "034.005200012421F0", false, JoinYellow},   // a quarter turn, sequences equal
        {"041.005200012424F0", "034.005200012421F0", true, JoinYellow},    // three quarter turns
        {"041.005300012421F0", "034.005200012421F0", false, JoinPink},     // another arrangement
        {"041.005300012421F0", "034.005200012421F0", true, JoinGrey},
        {"041.006200012421F0", "034.005200012421F0", false, JoinGrey},     // another formation
        {"041*005200012421F0", "034.005200012421F0", true, JoinGrey},      // INS: another kind character
        {"041.005200012421F0C123456789012345", "034.005200012421F0", false, JoinGrey},
        {"", "034.005200012421F0", false, JoinGrey},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JoinColour(QString::fromLatin1(c.first), QString::fromLatin1(c.start), c.insert), c.colour)
            << c.first << " / " << c.start << (c.insert ? " INS" : " APP");
}

// The flag picks the class, true for custom rows, which have a ModID above 0. The third argument
// is the routine being saved, skipped so that it cannot clash with itself; 0 matches no row here.
TEST(LibrarySave, NamesOfTheSameClassOnly) {
    const std::vector<StoredName> rows{{-12, "ZERO ONE"}, {1, "MY OPENER"}, {2, "Other"}};
    EXPECT_FALSE(NameInUse(rows, true, 0, "ZERO ONE")) << "a custom routine may share a sample's name";
    EXPECT_EQ(NameInUse(rows, false, 0, "ZERO ONE"), -12);
    EXPECT_EQ(NameInUse(rows, true, 0, "  MY OPENER "), 1) << "compared trimmed";
    EXPECT_FALSE(NameInUse(rows, true, 1, "MY OPENER")) << "a routine keeps its own name";
    EXPECT_EQ(NameInUse(rows, true, 1, "Other"), 2);
}

// The result is one above the highest ModID, but at least 1, since -12 + 1 would land among the
// samples. Gaps stay unused: {-20, 3, 7} gives 8, not 1.
TEST(LibrarySave, NextModID) {
    EXPECT_EQ(NextModID({}), 1);
    EXPECT_EQ(NextModID({-20, -12}), 1) << "a table of samples only";
    EXPECT_EQ(NextModID({-20, 3, 7}), 8);
    EXPECT_EQ(NextModID({32766}), 32767);
    EXPECT_FALSE(NextModID({32767})) << "the 16-bit key is full";
}

// The call is padded to three digits because TagsOf expects the tags from character 4. A tag that
// is blank, or becomes blank once '%' is removed, leaves no separator behind.
TEST(LibrarySave, TagText) {
    EXPECT_EQ(ComposeTag(45, {"Easy", "", "Opener", ""}), "045%Easy%Opener");
    EXPECT_EQ(ComposeTag(0, {"", "", "", ""}), "000");
    EXPECT_EQ(ComposeTag(7, {}), "007");
    EXPECT_EQ(ComposeTag(12, {"50%", "%"}), "012%50") << "the separator cannot stand inside a tag";
}

TEST(LibrarySave, CodeOfThePreviewLines) {
    // Lines 0 and 1, three steps, the two closing lines: the records of lines 1 .. count - 3.
    QStringList lines{MakeRoutineLine("START", "")};
    const QStringList records{"041.005200012421F0", "034.005200011411F0", "034.005200011231F0", "000.005200012421F0"};
    for (const QString& r : records) lines << MakeRoutineLine("STEP", r);
    lines << MakeRoutineLine("TO", "") << MakeRoutineLine("ARR", "");
    // Seven lines give the range 1 to 4. The last of these, with call 000, must be kept, as the
    // end formation is read from it.
    EXPECT_EQ(CodeOfPreviewLines(lines),
              "M041.005200012421F0M034.005200011411F0M034.005200011231F0M000.005200012421F0");
    EXPECT_EQ(CodeOfPreviewLines({}), "");
    // A manual record takes "M", a split-square record "Z".
    const QString manual = QStringLiteral("000W") + QString(46, u'0');
    const QString split = QStringLiteral("041Z") + QString(52, u'1');
    // The kind at index 3 of the record picks the letter: W still gives "M", Z gives "Z".
    EXPECT_EQ(CodeOfPreviewLines({"x", MakeRoutineLine("", manual), MakeRoutineLine("", split), "a", "b"}),
              QStringLiteral("M") + manual + QStringLiteral("Z") + split);
}
