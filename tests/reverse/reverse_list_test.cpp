// The lists of reverse calling as values: the blocks that end in a formation, the actives texts,
// the square's and the rectangle's lists, the outer-dancer check and the routine after a step.
#include "modes/reverse/ReverseList.h"
#include "routines/RoutineFormat.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace reverse;

namespace {

// Index 0 is ALL and 16 is ANYHND, so the bound of 16 must move with the table. A number outside
// it gives a null string rather than a read past the array.
QString Cap(int i) {
    static const char* caps[] = {"ALL", "HD", "SD", "CT", "END", "VCT", "VEND", "INF", "OUTF",
                                 "BX",  "BL", "BS", "GS", "CPL", "8",   "TWC",  "ANYHND"};
    return i >= 0 && i <= 16 ? QString::fromLatin1(caps[i]) : QString();
}

// Builds the input for a list of calls leading to formation 2. By default levels 1 and 2 are
// ticked, so a call with level 4 in its facts drops out while one with level 2 stays.
SquareListInput Square(std::vector<MoveRow> moves, std::map<int, CallFacts> calls, std::set<int> levels = {1, 2}) {
    SquareListInput in;
    in.formID = 2;
    in.moves = std::move(moves);
    // The map is captured by value because the function is stored in the returned input and
    // outlives this helper's parameters; a reference would dangle. The level check below copies
    // its set for the same reason.
    in.call = [calls](int id) -> std::optional<CallFacts> {
        const auto it = calls.find(id);
        if (it == calls.end()) return std::nullopt;
        return it->second;
    };
    in.levelTicked = [levels](int g) { return levels.count(g) > 0; };
    // Each id gets facts: 2 is in group 1, the others in group 3 with second number 7. These
    // numbers reappear in the entry text and as GROUP1 and GROUP3 in the lines.
    in.formation = [](int id) -> std::optional<FormFacts> {
        return FormFacts{id == 2 ? 1 : 3, id == 2 ? 1 : 7, QStringLiteral("FORM%1").arg(id), QStringLiteral("D")};
    };
    in.actCaption = Cap;
    return in;
}

}  // namespace

// A code opens with the three digits of its start formation. Each block then has a mark, a
// four-digit head, a three-digit end formation, a flip digit and a part from Y to Z. So "X1300002"
// "1Y1Z" is head 1300, end 002, flip 1.
TEST(ReverseList, BlocksEndingInAFormation) {
    // Two "X" blocks end in 002, one in 005; an asymmetric block lies between them.
    const QString code = QStringLiteral("005X2100002" "0Y11Z" "#2100002" "0Y1Z" "X2200005" "0Y1Z" "X1300002" "1Y1Z");
    // The "#" block also ends in 002 but is not counted: with false it is passed over and the scan
    // goes on to the 1300 block.
    const auto all = BlocksEndingIn(code, 2, false);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].head, "2100");
    EXPECT_EQ(all[1].head, "1300");
    EXPECT_EQ(all[1].flip, u'1');
    EXPECT_EQ(BlocksEndingIn(code, 2, true).size(), 1u) << "the scan ends at the asymmetric block";
    // A damaged block ends the scan; a short code is never read past its end.
    EXPECT_EQ(BlocksEndingIn(QStringLiteral("005X21A0002"), 2, false).size(), 0u);
    // Here the text stops after the head, where the end formation should start.
    EXPECT_EQ(BlocksEndingIn(QStringLiteral("005X2100"), 2, false).size(), 0u);
    EXPECT_TRUE(BlocksEndingIn(QString(), 2, false).empty());
}

// The second digit picks the group and the third adds a word, as in 2310: 3 is CT and 1 is INF.
// ALL gives way to a word from the third digit (2030 is TWC) and to the 8 of a last digit 2, but
// stays before CPL. A head of one digit reads as ALL.
TEST(ReverseList, ActivesTextsOfActHeads) {
    const std::pair<const char*, const char*> cases[] = {
        {"2100", "HD"},      {"2000", "ALL"},   {"2310", "CT INF"},  {"2470", "END BX"}, {"2030", "TWC"},
        {"2040", "ANYHND"},  {"2001", "ALL CPL"}, {"2101", "HD CPL"}, {"2002", "8"},      {"1050", "BS"},
        {"2260", "SD GS"},   {"1", "ALL"},
    };
    for (const auto& [head, text] : cases) EXPECT_EQ(ActivesText(QString::fromLatin1(head), Cap), text) << head;
}

TEST(ReverseList, TheSquaresListNamesTheCallsLeadingToTheFormation) {
    // A move's id is the call number times 1000 plus the start formation, so 41005 is call 41
    // danced from formation 5.
    std::vector<MoveRow> moves{
        {41002, 41, 2, "002X2200002" "0Y1Z"},                   // HD/SD chain to 002
        {41005, 41, 5, "005X2100002" "0Y1Z" "X2100002" "0Y1Z"}, // two blocks with one text: one line
        {50005, 50, 5, "005#2100002" "0Y1Z" "X2100002" "0Y1Z"}, // only after an asymmetric block
        {60005, 60, 5, "005X2100002" "0Y1Z"},                   // a level that is not ticked
        {70005, 70, 5, "005X3100002" "0Y1Z"},                   // 1/2 BREED THRU names the arrangement
        {80005, 80, 5, "005X2100009" "0Y1Z"},                   // ends elsewhere
    };
    std::map<int, CallFacts> calls{{41, {"LADIES CHAIN", 1, 0}}, {50, {"ASYM ONE", 1, 0}},
                                   {60, {"A2 CALL", 4, 0}},      {70, {"1/2 BREED THRU", 2, 0}},
                                   {80, {"ELSEWHERE", 1, 0}}};
    const std::vector<ReverseEntry> e = SquareReverseEntries(Square(moves, calls));
    // Move 41002 gives one entry, 41005 two and 70005 one. Equal blocks are still separate entries
    // here; they are merged only when the lines are made.
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].text.size(), 41);
    // The 41 characters are the name padded to 20, the actives padded to 10, two digits each for
    // group 3 and second number 7, three for start formation 005, and the head. The entries come
    // in text order, which puts "1/2" before "LADIES" and HD before SD.
    EXPECT_EQ(e[0].text, QStringLiteral("1/2 BREED THRU      HD        0307005") + "3100");
    EXPECT_EQ(e[0].mvID, 70005);
    EXPECT_EQ(e[1].callName().trimmed(), "LADIES CHAIN");
    EXPECT_EQ(e[1].head(), "2100");
    EXPECT_EQ(e[1].startFormID(), 5);

    SquareLinesInput li;
    li.formationText = "STATIC SQUARE";
    li.groupText = "SQUARED SET";
    li.arrangementCaption = "NORMAL";
    li.groupName = [](int g) -> std::optional<QString> { return QStringLiteral("GROUP%1").arg(g); };
    li.formation = Square({}, {}).formation;
    li.arrangementCaptionOf = [](int i) { return QStringLiteral("A%1").arg(i); };
    const std::vector<RevLine> lines = SquareReverseLines(e, li);
    QStringList texts;
    for (const RevLine& l : lines) texts << l.text;
    // Entries of one call stand under a single call line. Head 3100 shows A2 because the
    // arrangement is its first digit less one.
    EXPECT_EQ(texts, (QStringList{"CALLS LEADING TO", "   STATIC SQUARE SQUARED SET  NORMAL ARR.", "   ",
                                  "1/2 BREED THRU", "     HD from FORM5 GROUP3 A2 ARR.", "LADIES CHAIN",
                                  "     HD from FORM5 GROUP3", "     SD from FORM2 GROUP1", "   "}));
    // The entry number is an index into the entries, not a count of printed lines, so a row can be
    // traced to its move even after a repeated line is left out. Titles and call lines carry -1.
    EXPECT_EQ(lines[4].entry, 0);
    EXPECT_EQ(lines[6].entry, 1);
    EXPECT_EQ(lines[7].entry, 3) << "the second block of move 41005 gave the same line, which is left out";
    EXPECT_EQ(lines[3].entry, -1);
}

// Two kinds are mixed: the rectangle's own moves, which end in 301, and the centre eight's moves
// from the square, which end in 2. Call facts and ticked levels are shared by both.
TEST(ReverseList, TheRectanglesListGroupsItsKinds) {
    HexListInput in;
    in.hexFormID = 301;
    in.ctFormID = 2;
    in.hexMoves = {{5301, 5, 301, "301X2200301" "0Y1Z"},    // role SD of the group
                   {5302, 5, 302, "302X2100301" "0Y1Z"},    // role digit 1: never listed
                   {5303, 5, 303, "303X2900301" "0Y1Z"},    // a role digit naming no label adds nothing
                   {6301, 6, 301, "301X2000301" "0Y1Z"}};   // level not ticked
    in.moves = {{5002, 5, 2, "002X2200002" "0Y1Z"}, {5004, 5, 4, "004X2100002" "0Y1Z"}};
    in.call = [](int id) -> std::optional<CallFacts> {
        if (id == 5) return CallFacts{"SWING THRU", 1, 0};
        if (id == 6) return CallFacts{"A1 CALL", 3, 0};
        return std::nullopt;
    };
    in.levelTicked = [](int g) { return g == 1; };
    in.hexFormation = [](int id) -> std::optional<FormFacts> { return FormFacts{40, 1, QStringLiteral("R%1").arg(id), "D"}; };
    in.formation = [](int id) -> std::optional<FormFacts> { return FormFacts{1, 2, QStringLiteral("S%1").arg(id), "Q"}; };
    // Only square formation 2 has a matching rectangle start. Its entry therefore reads "from
    // R310", while the one from formation 4 falls back to "from CT8 S4".
    in.rectangleStart = [](int sq) -> std::optional<int> {
        if (sq == 2) return 310;
        return std::nullopt;
    };
    in.groupLabels = [](int) { return QStringList{"HEADS", "SIDES", "CT4", "OUT8", "L5", "L6", "L7", "L8"}; };
    in.actCaption = Cap;
    in.squareArrangementCaption = [](int i) { return QStringLiteral("S%1").arg(i); };
    in.hexArrangementCaption = [](int i) { return QStringLiteral("H%1").arg(i); };
    // The trailing record and its padding are cut off and the two lines are joined with one space.
    in.lastLines = LastLinesText({"LINE ONE", "LINE TWO" + QString(60, u' ') + "REC"});
    EXPECT_EQ(in.lastLines, "LINE ONE LINE TWO");
    EXPECT_EQ(LastLinesText({"ONLY"}), "ONLY") << "a list of one line";
    EXPECT_EQ(LastLinesText({}), "");

    const std::vector<HexEntry> e = HexReverseEntries(in);
    // Six moves less the unticked 6301 make five entries, but only four lines are expected below.
    // The block with role digit 1 is an entry and is held back when the lines are made.
    ASSERT_EQ(e.size(), 5u);
    const QStringList lines = HexReverseLines(e, in);
    ASSERT_GE(lines.size(), 6);
    EXPECT_EQ(lines[0], "CALLS LEADING TO");
    EXPECT_EQ(lines[1], "   LINE ONE LINE TWO");
    EXPECT_EQ(lines[3], "SWING THRU");
    QStringList body;
    // The visible text is the first 80 characters. The loop starts below the call line and leaves
    // out the closing blank line.
    for (int i = 4; i < lines.size() - 1; ++i) body << lines[i].left(80).trimmed();
    EXPECT_EQ(body, (QStringList{"ALL from R303 D H1 ARR.", "SIDES  from R301 D H1 ARR.", "CT8  SD S1 ARR. from R310 D",
                                 "CT8  HD from CT8 S4 Q S1 ARR."}));
    EXPECT_EQ(lines[4].mid(80), "02900") << "the kind digit and the head after the 80 characters";
    EXPECT_EQ(lines.last(), "   ");

    // In split or centre-eight state 3 only the centre eight's moves.
    in.callingMode = 3;
    // Character 31 of an entry is its kind digit. 0 marks the rectangle's own moves, as in the
    // "02900" above.
    for (const HexEntry& h : HexReverseEntries(in)) EXPECT_NE(h.text[31], u'0');
}

// A field holds two four-digit coordinates and a two-digit facing: "0100020016" is 100, 200,
// facing 16. All four cells must fit, either as stored or all turned; the result is the first
// character of each cell's text, in order.
TEST(ReverseList, OuterDancersAreCheckedAsStoredAndTurned) {
    const std::array<QString, 4> fields{"0100020016", "0200030016", "0300040000", "0400050000"};
    std::array<Cell, 4> cells{Cell{100, 200, 16, "1116"}, Cell{200, 300, 16, "2116"}, Cell{300, 400, 0, "1200"},
                              Cell{400, 500, 0, "2200"}};
    EXPECT_EQ(RevCheck(fields, cells), std::optional<QString>("1212"));
    // Turned a quarter: (T, 6400 - L), facing + 8.
    std::array<Cell, 4> turned{Cell{200, 6300, 24, "2124"}, Cell{300, 6200, 24, "2224"}, Cell{400, 6100, 8, "1308"},
                               Cell{500, 6000, 8, "1408"}};
    // The first field, 100, 200, 16, becomes 200, 6300, 24. The cell texts begin 2, 2, 1, 1, hence
    // the result.
    EXPECT_EQ(RevCheck(fields, turned), std::optional<QString>("2211"));
    // A facing of 8 would suit the turned set, but the coordinates are the stored ones, so neither
    // way fits all four cells.
    cells[2].facing = 8;
    EXPECT_FALSE(RevCheck(fields, cells).has_value());
    EXPECT_FALSE(RevCheck({"01000200", "x", "", ""}, cells).has_value()) << "a damaged field fails the check";
}

TEST(ReverseList, CandidatesFollowTheHeadsArrangementRule) {
    const QString code = QStringLiteral("005X2100002" "0Y1Z" "X3100002" "1Y1Z" "X4200002" "0Y1Z" "X2100009" "0Y1Z");
    // Writes a candidate as head, arrangement and an f for flipping back: "31002f" is head 3100,
    // arrangement 2, flipped.
    auto heads = [](const std::vector<Candidate>& c) {
        QStringList h;
        for (const Candidate& x : c) h << x.head + QString::number(x.arrangement) + (x.flipBack ? "f" : "");
        return h;
    };
    // A bound head matches on its last three digits, so 2100 also takes the 3100 block, whose flip
    // digit 1 gives the f. The 4200 block differs in its group, and the last block ends in 009.
    EXPECT_EQ(heads(Candidates(code, "2100", 41, false, 2)), (QStringList{"21001", "31002f"}));
    EXPECT_EQ(heads(Candidates(code, "1100", 41, false, 2)), QStringList{}) << "a free head takes its own blocks";
    // Only 4200 shares the digits 200; its first digit 4 gives arrangement 3.
    EXPECT_EQ(heads(Candidates(code, "2200", 41, true, 2)), (QStringList{"42003"}));
    // Taken as free, the head must match whole, so the 3100 block is lost.
    EXPECT_EQ(heads(Candidates(code, "2100", 236, false, 2)), (QStringList{"21001"})) << "236 counts as free";
    EXPECT_TRUE(ArrangementBound("2100", 41));
    EXPECT_FALSE(ArrangementBound("1100", 41));
}

// A line's record belongs to the call named on the next line. Putting a call in front therefore
// shifts the records: the step's own record goes on the opening line, and the step's line takes
// the record that leads on into the old routine.
TEST(ReverseList, TheRoutineAfterAStepStartsWithIt) {
    using routines::MakeRoutineLine;
    routines::RoutineLines old{{MakeRoutineLine("START", ""), 0},
                               {MakeRoutineLine("   NORMAL  ARR.", "041.002210011110F0"), 0},
                               {MakeRoutineLine("HD CHAIN", "043.002200011130F0"), 6},
                               {MakeRoutineLine("ALL CHAIN", "000.002200011130F0"), 8},
                               {MakeRoutineLine("STATIC", ""), 0},
                               {MakeRoutineLine("   NORMAL ARR.", ""), 0}};
    const ReverseStep step{"STATIC SQUARE SQUARED SET", "   NORMAL  ARR.", "043.002200011110F0", "ALL LADIES CHAIN", 8};
    const auto r = RoutineAfterReverse(old, 2, step);
    ASSERT_TRUE(r.has_value());
    // Three new lines replace the two above the selection and the four from row 2 on are kept,
    // which makes seven.
    ASSERT_EQ(r->size(), 7u);
    EXPECT_EQ((*r)[0].line.trimmed(), "STATIC SQUARE SQUARED SET");
    EXPECT_EQ(routines::RoutineLineRecord((*r)[1].line), "043.002200011110F0");
    EXPECT_EQ(routines::RoutineLineText((*r)[2].line).trimmed(), "ALL LADIES CHAIN");
    EXPECT_EQ(routines::RoutineLineRecord((*r)[2].line), "041.002210011110F0") << "the old line above the selection";
    EXPECT_EQ((*r)[2].beats, 8);
    EXPECT_EQ((*r)[3], old[2]);
    // A list of its opening lines only: the step line carries no record and nothing follows.
    const auto t = RoutineAfterReverse({old[0], old[1]}, 1, step);
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->size(), 3u);
    EXPECT_EQ(routines::RoutineLineRecord((*t)[2].line), "");
    // Out of range, and a routine that would grow beyond its limit: nothing.
    EXPECT_FALSE(RoutineAfterReverse(old, 0, step));
    // Row 6 is one past the last of the six lines.
    EXPECT_FALSE(RoutineAfterReverse(old, 6, step));
    routines::RoutineLines lng(routines::MaxRoutineLines, old[2]);
    // From row 3 three lines are replaced by three, so a full routine stays at its limit. From row
    // 2 it would grow by one.
    EXPECT_TRUE(RoutineAfterReverse(lng, 3, step).has_value());
    EXPECT_FALSE(RoutineAfterReverse(lng, 2, step).has_value()) << "197 lines are refused";
}

// A call name longer than the entry's 20 characters is shown whole in both floors' lists.
TEST(ReverseList, LongCallNamesAreShownWhole) {
    const QString name = QStringLiteral("ALL AROUND THE LEFT HAND LADY");
    std::vector<MoveRow> moves{{41002, 41, 2, "002X2200002" "0Y1Z"}};
    std::map<int, CallFacts> calls{{41, {name, 1, 0}}};
    const std::vector<ReverseEntry> e = SquareReverseEntries(Square(moves, calls));
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].text.left(20), name.left(20)) << "the entry keeps its fixed layout";
    SquareLinesInput li;
    // Only the formation lookup is set. Calling an empty std::function throws, so the list must be
    // made without using the unset lookups.
    li.formation = Square({}, {}).formation;
    QStringList texts;
    for (const RevLine& l : SquareReverseLines(e, li)) texts << l.text;
    EXPECT_TRUE(texts.contains(name)) << qPrintable(texts.join('|'));

    // The text holds only "ALL AROUND THE LEFT ", so the whole name can come only from the entry's
    // last field.
    const std::vector<HexEntry> hex{{QStringLiteral("%1041010120000002").arg(name.left(20)), 41002, name}};
    HexListInput in;
    const QStringList lines = HexReverseLines(hex, in);
    EXPECT_TRUE(lines.contains(name)) << qPrintable(lines.join('|'));
}
