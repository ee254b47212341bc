// The timing grid's arithmetic: codes split into blocks, drops and nudges, gaps written back as
// pauses, removals and pastes, each as a table of cases.
#include "call_editor/core/Timing.h"

#include <gtest/gtest.h>

using namespace calleditor::timing;

namespace {

// A row from block starts and step counts (codes "L" + 10 filler characters + steps).
Row RowOf(std::initializer_list<std::pair<int, int>> blocks) {
    // The row is built straight from the numbers, without LayRow, so a case can hold gaps or
    // widths that a parsed text would not give.
    Row row;
    // Starts and widths become grid units, 40 to a step: {12, 8} gives left 480, width 320 and a
    // code ending in 008. Code and width must agree, because FillRow writes the code back as text.
    for (const auto& [start, steps] : blocks)
        row.append(Block{QStringLiteral("L0600-6.283") + QString::number(steps).rightJustified(3, u'0'), start * 40, steps * 40});
    return row;
}
QList<std::pair<int, int>> Starts(const Row& row) {
    // Back to whole steps, so results compare directly with the pairs that RowOf takes.
    QList<std::pair<int, int>> out;
    for (const Block& b : row) out.append({b.start(), b.steps()});
    return out;
}

}  // namespace

TEST(TimingGrid, CodesBecomeBlocksEdgeToEdge) {
    // The last three digits of each code are its steps: 012, 008 and 004 give starts 0, 12 and 20.
    // The 28 is the highest number of blocks the row may hold.
    const auto row = LayRow(QStringLiteral("L1200-6.283012T+8008P004"), 28);
    ASSERT_TRUE(row);
    ASSERT_EQ(row->size(), 3);
    EXPECT_EQ(Starts(*row), (QList<std::pair<int, int>>{{0, 12}, {12, 8}, {20, 4}}));
    QStringList captions;
    for (const Block& b : *row) captions << BlockCaption(b.code);
    EXPECT_EQ(captions, (QStringList{"L", "T", "P"}));
    EXPECT_EQ(ActLength({*row}), 24);
    // The same 24 steps read as 24 / 5 = 4.8 without the flag and 24 / 6 = 4.00 with it.
    EXPECT_EQ(BeatsText(24, false), QStringLiteral("4.8"));
    EXPECT_EQ(BeatsText(24, true), QStringLiteral("4.00"));
    // The turn's form letter after a T, an arc and a zip.
    EXPECT_EQ(SplitCodes(QStringLiteral("TI8008R0-0800011000016I0600-6.28300004")),
              (QStringList{"TI8008", "R0-0800011000016", "I0600-6.28300004"}));
    EXPECT_EQ(BlockCaption(QStringLiteral("R0-0800011000016")), QStringLiteral("A"));
    EXPECT_EQ(BlockCaption(QStringLiteral("I0600-6.28300004")), QStringLiteral("Z"));
    struct Name { char letter; const char* name; };
    // X stands for a letter without a name, which gives an empty text.
    for (const Name& n : {Name{'L', "LINE"}, {'R', "ARC"}, {'H', "HINGE"}, {'P', "PAUSE"}, {'T', "TURN"}, {'C', "CIRCLE"},
                          {'S', "SPACE CPL."}, {'I', "ZIP"}, {'X', ""}})
        EXPECT_EQ(BlockName(QChar(n.letter)), QString::fromLatin1(n.name));
}

TEST(TimingGrid, MovesTheGridCannotHoldAreRefused) {
    QString reason;
    // 29 pauses of 4 steps are only 116 steps, so it is the number of blocks that is refused, and
    // the reason has to name that number.
    EXPECT_FALSE(LayRow(QString(QStringLiteral("P004")).repeated(29), 28, &reason));
    EXPECT_TRUE(reason.contains(QStringLiteral("29"))) << qPrintable(reason);
    EXPECT_TRUE(LayRow(QString(QStringLiteral("P004")).repeated(28), 28));
    EXPECT_TRUE(LayRow(QString(QStringLiteral("P004")).repeated(35), 35));
    // The last three characters, "0x2", are not a decimal count. One bad code refuses the whole
    // row, and the reason quotes that code.
    EXPECT_FALSE(LayRow(QStringLiteral("L1200-6.2830x2P004"), 28, &reason)) << "an unreadable step field";
    EXPECT_TRUE(reason.contains(QStringLiteral("L1200-6.2830x2"))) << qPrintable(reason);
}

TEST(TimingGrid, DropsStayWithinTheirNeighboursAndCloseTheGapsAfter) {
    struct Case { const char* what; Row row; int i; int x; QList<std::pair<int, int>> after; };
    // x is in grid units, results are in steps. A drop at 160 onto a block ending at 480 is held
    // at 480, step 12. In the last case 10200 is step 255, and 255 + 8 passes 256, so the block
    // ends where the next one starts: 20 - 8 = 12.
    const Case cases[] = {
        {"first block right pushes the rest", RowOf({{0, 12}, {12, 8}, {20, 4}}), 0, 5 * 40, {{5, 12}, {17, 8}, {25, 4}}},
        {"first block left of 0", RowOf({{3, 12}, {15, 8}}), 0, -200, {{0, 12}, {12, 8}}},
        {"middle block onto its predecessor", RowOf({{0, 12}, {20, 8}, {28, 4}}), 1, 4 * 40, {{0, 12}, {12, 8}, {20, 4}}},
        {"middle block later closes the gaps after it", RowOf({{0, 12}, {12, 8}, {30, 4}}), 1, 14 * 40, {{0, 12}, {14, 8}, {22, 4}}},
        {"pushed far right within the grid", RowOf({{0, 12}, {12, 8}, {20, 4}}), 1, 240 * 40, {{0, 12}, {240, 8}, {248, 4}}},
        {"pushing the rest past the grid stops at the next block", RowOf({{0, 12}, {12, 8}, {20, 4}}), 1, 10200, {{0, 12}, {12, 8}, {20, 4}}},
    };
    for (const Case& c : cases) {
        Row row = c.row;
        DropBlock(row, c.i, c.x);
        EXPECT_EQ(Starts(row), c.after) << c.what;
    }
}

TEST(TimingGrid, ArrowsNudgeTheMarkedBlock) {
    // The flag is what Nudge returns. It is checked apart from the row, since "<<" on a closed gap
    // reports a change though no block moves.
    struct Case { const char* what; Row row; int i; Arrow a; QList<std::pair<int, int>> after; bool changed; };
    // On a first block "<<" goes 8 steps or not at all: 9 becomes 1, but 5 stays 5 and is not
    // pulled to 0. The last case ends at 244 because 244 + 12 = 256.
    const Case cases[] = {
        {"< on a block touching its predecessor", RowOf({{0, 12}, {12, 8}}), 1, Arrow::Left, {{0, 12}, {12, 8}}, false},
        {"< with a gap", RowOf({{0, 12}, {14, 8}}), 1, Arrow::Left, {{0, 12}, {13, 8}}, true},
        {"< on the first block at 0", RowOf({{0, 12}}), 0, Arrow::Left, {{0, 12}}, false},
        {"<< closes a gap", RowOf({{0, 12}, {20, 8}}), 1, Arrow::LeftFar, {{0, 12}, {12, 8}}, true},
        {"<< on a closed gap still counts as a change", RowOf({{0, 12}, {12, 8}}), 1, Arrow::LeftFar, {{0, 12}, {12, 8}}, true},
        {"<< on the first block near 0", RowOf({{5, 12}}), 0, Arrow::LeftFar, {{5, 12}}, false},
        {"<< on the first block", RowOf({{9, 12}}), 0, Arrow::LeftFar, {{1, 12}}, true},
        {"> against the next block", RowOf({{0, 12}, {12, 8}}), 0, Arrow::Right, {{0, 12}, {12, 8}}, false},
        {"> of the last block", RowOf({{0, 12}, {12, 8}}), 1, Arrow::Right, {{0, 12}, {13, 8}}, true},
        {">> closes the gap to the next", RowOf({{0, 12}, {20, 8}}), 0, Arrow::RightFar, {{8, 12}, {20, 8}}, true},
        {">> stops flush with the grid's edge", RowOf({{240, 12}}), 0, Arrow::RightFar, {{244, 12}}, true},
    };
    for (const Case& c : cases) {
        Row row = c.row;
        EXPECT_EQ(Nudge(row, c.i, c.a, 27), c.changed) << c.what;
        EXPECT_EQ(Starts(row), c.after) << c.what;
    }
}

TEST(TimingGrid, GapsAreWrittenAsPauses) {
    // First block 5 steps right, third 3 steps right.
    Row row = RowOf({{5, 12}, {17, 8}, {28, 4}});
    // The gap before the first block counts too: 0 to 5 gives P005, and 25 to 28 gives P003. The
    // blocks meeting at 17 get no pause.
    const Written w = FillRow(row);
    EXPECT_EQ(w.text, QStringLiteral("P005") + row[0].code + row[1].code + QStringLiteral("P003") + row[2].code);
    // 5 + 12 + 8 + 3 + 4: pauses count like any other block.
    EXPECT_EQ(w.steps, 32);
    // Filling returns text and leaves the row itself with its gaps. Only laying that text again
    // gives a closed row.
    EXPECT_FALSE(RowClosed(row));
    EXPECT_TRUE(RowClosed(*LayRow(w.text, 28)));
    EXPECT_TRUE(RowClosed(RowOf({{0, 12}, {12, 8}})));
    EXPECT_FALSE(RowClosed(RowOf({{0, 12}, {13, 8}})));
    EXPECT_EQ(FillRow(Row{}).text, QString());
}

TEST(TimingGrid, RemovalsAndPastes) {
    struct Removal { const char* what; Row row; int i; int mode; QList<std::pair<int, int>> after; };
    // With mode 0 the following blocks close up to the removed one's left, so 25 becomes 12. Mode
    // 1 drops the blocks before the marked one and packs the rest from 0; mode 2 drops those after
    // it.
    const Removal removals[] = {
        {"delete the only block", RowOf({{0, 12}}), 0, 0, {}},
        {"delete a middle block", RowOf({{0, 12}, {12, 8}, {25, 4}}), 1, 0, {{0, 12}, {12, 4}}},
        {"delete the first block keeps its left", RowOf({{3, 12}, {15, 8}, {30, 4}}), 0, 0, {{3, 8}, {11, 4}}},
        {"Rem/L on the third block", RowOf({{0, 12}, {12, 8}, {20, 4}, {30, 6}}), 2, 1, {{0, 4}, {4, 6}}},
        {"Rem/R", RowOf({{0, 12}, {12, 8}, {20, 4}}), 0, 2, {{0, 12}}},
    };
    for (const Removal& r : removals) {
        Row row = r.row;
        RemoveBlocks(row, r.i, r.mode);
        EXPECT_EQ(Starts(row), r.after) << r.what;
    }
    struct Paste { const char* what; Row row; int i; int steps; bool right; QList<std::pair<int, int>> after; };
    // A block that fits its gap moves nothing. Otherwise all later blocks shift by what is lacking
    // and keep their own gaps: 12 steps into 4 lack 8, so 16 becomes 24 and 30 becomes 38. On the
    // left, 10 steps before a start of 6 lack 4.
    const Paste pastes[] = {
        {"right into a 20-step gap", RowOf({{0, 12}, {32, 8}}), 0, 12, true, {{0, 12}, {12, 12}, {32, 8}}},
        {"right into a 4-step gap", RowOf({{0, 12}, {16, 8}, {30, 4}}), 0, 12, true, {{0, 12}, {12, 12}, {24, 8}, {38, 4}}},
        {"left of a first block at 6, 4 steps", RowOf({{6, 12}}), 0, 4, false, {{2, 4}, {6, 12}}},
        {"left of a first block at 6, 10 steps", RowOf({{6, 12}, {18, 8}}), 0, 10, false, {{0, 10}, {10, 12}, {22, 8}}},
    };
    for (const Paste& p : pastes) {
        Row row = p.row;
        const QString code = QStringLiteral("P") + QString::number(p.steps).rightJustified(3, u'0');
        EXPECT_EQ(PasteBlock(row, p.i, code, p.right, 27), PasteResult::Pasted) << p.what;
        EXPECT_EQ(Starts(row), p.after) << p.what;
    }
    // A row of 250 steps takes a 6-step block and refuses a 7-step one; a full row refuses too.
    Row full = RowOf({{0, 125}, {125, 125}});
    Row copy = full;
    EXPECT_EQ(PasteBlock(copy, 0, QStringLiteral("P007"), true, 27), PasteResult::Overflow);
    EXPECT_EQ(copy.size(), 2);
    EXPECT_EQ(PasteBlock(full, 0, QStringLiteral("P006"), true, 27), PasteResult::Pasted);
    Row places;
    // 28 one-step blocks leave plenty of steps free, so the refusal below can only come from the
    // number of blocks.
    for (int p = 0; p < 28; ++p) places.append(Block{QStringLiteral("P001"), p * 40, 40});
    EXPECT_EQ(PasteBlock(places, 3, QStringLiteral("P001"), true, 27), PasteResult::Overflow);
}

// Every edit keeps the blocks inside the grid's 256 steps and apart, whatever the row and the
// edit: the drops past the edge, ">>" beside a neighbour, pushes by pastes and blocks wider than
// the grid, then random edits on random rows. Fill/Save of an edited row never writes more.
TEST(TimingGrid, EveryEditStaysWithinTheGrid) {
    // Touching blocks are allowed, overlapping ones are not. The FillRow check counts gaps as
    // well, so it bounds the text that would be saved.
    auto inside = [](const Row& row) {
        for (int j = 0; j < row.size(); ++j) {
            if (row[j].left < 0 || row[j].right() > GridEnd) return false;
            if (j > 0 && row[j].left < row[j - 1].right()) return false;
        }
        return FillRow(row).steps <= MaxRowSteps;
    };
    struct Drop { const char* what; Row row; int i; int x; };
    const Drop drops[] = {
        {"the last block dropped at the grid's edge", RowOf({{0, 12}, {12, 8}}), 1, GridWidth - 40},
        {"the first block dropped far past the edge, pushing two", RowOf({{0, 12}, {12, 8}, {20, 4}}), 0, 20000},
        {"a block wider than the grid", RowOf({{0, 300}}), 0, 400},
        {"a block wider than the grid after another", RowOf({{0, 4}, {4, 300}}), 1, 0},
    };
    for (const Drop& d : drops) {
        Row row = d.row;
        DropBlock(row, d.i, d.x);
        // A 300-step block can't fit into 256 steps, so for it only the left edge is checked. The
        // width is read from the untouched case, not from the edited row.
        if (d.row[d.i].width <= GridEnd) {
            EXPECT_TRUE(inside(row)) << d.what;
        }
        for (const Block& b : row) EXPECT_GE(b.left, 0) << d.what;
    }
    // The issue's walk: a dropped last block, then ">>" on the one before it.
    Row walk = RowOf({{0, 12}, {12, 8}, {20, 12}});
    DropBlock(walk, 2, GridWidth);
    EXPECT_TRUE(inside(walk));
    Nudge(walk, 1, Arrow::RightFar, 27);
    EXPECT_TRUE(inside(walk));
    EXPECT_EQ(walk[1].right(), walk[2].left) << "closes the gap and no more";
    // The presses go on after the block has reached the edge, so the extra ones must leave it
    // there.
    for (int k = 0; k < 40; ++k) Nudge(walk, 2, Arrow::Right, 27);
    EXPECT_TRUE(inside(walk));
    EXPECT_EQ(walk[2].right(), GridEnd) << "> stops at the grid's end";
    // A paste that would push the blocks after it out of the grid is an overflow and changes nothing.
    Row pushed = RowOf({{0, 12}, {12, 4}, {240, 12}});
    const Row was = pushed;
    EXPECT_EQ(PasteBlock(pushed, 0, QStringLiteral("P020"), true, 27), PasteResult::Overflow);
    EXPECT_EQ(Starts(pushed), Starts(was));

    // A fixed seed repeats the same rows and edits on each run with the same C library, so a
    // reported trial can be replayed.
    srand(47);
    for (int trial = 0; trial < 3000; ++trial) {
        Row row;
        int at = 0;
        const int blocks = 1 + rand() % 6;
        for (int b = 0; b < blocks && at < 240; ++b) {
            const int steps = 1 + rand() % 40;
            if (at + steps > MaxRowSteps) break;
            row.append(RowOf({{at, steps}})[0]);
            // About one block in three is followed by a gap of 0 to 19 steps; the others touch the
            // next.
            at += steps + rand() % 20 * (rand() % 3 == 0);
        }
        // An empty row would make the modulo below divide by zero, and a row that starts outside
        // the rules would blame an edit for it.
        if (row.isEmpty() || !inside(row)) continue;
        for (int e = 0; e < 12; ++e) {
            // Drawn anew for each edit, because pastes and removals change the size.
            const int i = rand() % row.size();
            switch (rand() % 4) {
            // From -500 to 11499, past both ends of the grid and mostly between whole steps.
            case 0: DropBlock(row, i, rand() % 12000 - 500); break;
            case 1: Nudge(row, i, static_cast<Arrow>(rand() % 4), 27); break;
            // Two digits after "P0" keep the step field at three. An Overflow is as good an
            // outcome as Pasted here, so the result is not checked.
            case 2: PasteBlock(row, i, QStringLiteral("P0") + QString::number(10 + rand() % 90), rand() % 2, 27); break;
            // The last block is never removed, so the next edit still has one to pick.
            default: if (row.size() > 1) RemoveBlocks(row, i, 0); break;
            }
            ASSERT_TRUE(inside(row)) << "trial " << trial << " edit " << e;
        }
    }
}
