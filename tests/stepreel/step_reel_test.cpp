// The collection player's rules as plain functions: the step window, the step texts and the way
// to the next module.
#include "tutor/stepreel/StepReel.h"

#include <gtest/gtest.h>

using namespace stepreel;

TEST(StepWindow, TwentyStepsScrollTheNineBoxes) {
    // With twenty steps the highlight stays in box 4 while the window slides, so the first step is
    // v - 3, held between 1 and 12 (20 - 9 + 1). Step 14 shows 11 to 19 and has no end marker yet;
    // step 15 shows 12 to 20, so the marker takes box 9.
    const struct { int v, first, box; bool header; int marker; } cases[] = {
        {1, 1, 1, true, 0},   {4, 1, 4, true, 0},   {5, 2, 4, false, 0},  {10, 7, 4, false, 0},
        {14, 11, 4, false, 0}, {15, 12, 4, false, 9}, {16, 12, 5, false, 9}, {20, 12, 9, false, 9},
    };
    for (const auto& c : cases) {
        const StepWindow w = StepWindowAt(c.v, 20);
        EXPECT_EQ(w.firstStep, c.first) << c.v;
        EXPECT_EQ(w.highlightBox, c.box) << c.v;
        EXPECT_EQ(w.headerShown, c.header) << c.v;
        EXPECT_EQ(w.endMarkerBox, c.marker) << c.v;
        // From here the window rests at first step 12 and the highlight moves instead: step 20 is
        // in box 20 - 12 + 1 = 9.
        if (c.v >= 15) {
            EXPECT_EQ(w.highlightBox, c.v - 11) << c.v;
        }
    }
}

// Six steps fit the nine boxes, so the window never slides and the header stays even at steps 5
// and 6.
TEST(StepWindow, ShortModulesKeepTheirBoxesAndTheMarkerOnTheLastStep) {
    for (int v = 1; v <= 6; ++v) {
        const StepWindow w = StepWindowAt(v, 6);
        EXPECT_EQ(w.firstStep, 1);
        EXPECT_EQ(w.highlightBox, v);
        EXPECT_EQ(w.endMarkerBox, 6);
        EXPECT_TRUE(w.headerShown);
    }
    EXPECT_EQ(StepWindowAt(9, 9).endMarkerBox, 9);
    // Ten steps overflow by one: step 5 moves the window to 2 to 10, while step 4 still shows 1 to
    // 9, without the last step.
    EXPECT_EQ(StepWindowAt(5, 10).endMarkerBox, 9);
    EXPECT_EQ(StepWindowAt(4, 10).endMarkerBox, 0);
}

// Three is taken off the argument and the result is held at zero, so 2 gives 0 and not -1.
TEST(StepCount, NeverBelowZero) {
    EXPECT_EQ(StepsOf(0), 0);
    EXPECT_EQ(StepsOf(2), 0);
    EXPECT_EQ(StepsOf(3), 0);
    EXPECT_EQ(StepsOf(11), 8);
}

TEST(StepTexts, BlankLinesSeparateBlocksAndFurtherBreaksMakeEmptyOnes) {
    // The first block is the note. Two breaks end a block and each further one adds an empty
    // block, so four breaks give two; a single break stays inside its block.
    const struct { const char* text; QStringList blocks; } cases[] = {
        {"note\r\n\r\none\r\n\r\ntwo", {"note", "one", "two"}},
        {"note\r\n\r\none\r\nsecond line\r\n\r\ntwo", {"note", "one\r\nsecond line", "two"}},
        {"note\r\n\r\n\r\ntwo", {"note", "", "two"}},
        {"note\r\n\r\n\r\n\r\nthree", {"note", "", "", "three"}},
        {"\r\n\r\none", {"", "one"}},
        {"note\n\none", {"note", "one"}},
        {"note\r\n\r\n", {"note", ""}},
        {"", {""}},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadStepTexts(QString::fromLatin1(c.text)), c.blocks) << c.text;
}

// An empty step must keep its place, or later texts would move to the wrong step. One empty block
// between two texts takes three breaks, since four would read back as two empty blocks.
TEST(StepTexts, WrittenTextsReadBackWithEveryStepInItsPlace) {
    const QList<QStringList> cases = {
        {"note", "one", "two"},
        {"note", "", "three"},
        {"note", "", "", "three", ""},
        {"", "one", "", "three"},
        {"", "", "two"},
        {"note", "one\r\nline two", "", ""},
    };
    for (const QStringList& blocks : cases) EXPECT_EQ(ReadStepTexts(WriteStepTexts(blocks)), blocks) << qPrintable(blocks.join('|'));
    // Trimmed, and a blank line typed inside a step stays inside that step.
    EXPECT_EQ(ReadStepTexts(WriteStepTexts({" note ", "one\r\n\r\nmore", "two"})), QStringList({"note", "one\r\nmore", "two"}));
}

TEST(NextModule, EachLevelMovesOnlyFromTheLastEntryBelow) {
    // Each place is three pairs of zero-based index and count: collection, volume, module. An
    // empty module list (-1 of 0) counts as finished, and when all three stand at their last entry
    // the way leads back to the first collection.
    const struct { ListPlace at; Next next; } cases[] = {
        {{0, 2, 0, 2, 0, 3}, Next::Module},
        {{0, 2, 0, 2, 2, 3}, Next::Volume},
        {{0, 2, 0, 2, -1, 0}, Next::Volume},
        {{0, 2, 1, 2, 2, 3}, Next::Collection},
        {{1, 2, 1, 2, 2, 3}, Next::FirstCollection},
        {{0, 1, 0, 1, 0, 1}, Next::FirstCollection},
    };
    for (const auto& c : cases) EXPECT_EQ(c.next, NextModule(c.at));
}
