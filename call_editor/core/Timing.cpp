/*
 * Turns move texts into rows of blocks measured in twips, edits those rows and writes them back as
 * text. LayRow splits a text, reads the step count of each code and lays the blocks edge to edge;
 * DropBlock, Nudge, RemoveBlocks and PasteBlock then change the row in place, and FillRow turns
 * the gaps they leave into pause codes. Nothing is kept between calls, so the row passed in
 * carries the whole state. The edits need the blocks in order of their left edges, since room is
 * measured against direct neighbours.
 */
#include "call_editor/core/Timing.h"

#include <algorithm>
#include <cmath>

namespace calleditor::timing {

namespace {

// In "TR0008P004" the R at index 1 follows a T and starts nothing, so codes start at 0 and 6 only.
// The index must lie inside the text.
bool StartsCode(const QString& text, qsizetype i) {
    static const QString letters = QStringLiteral("LRHPTCSI");
    return letters.contains(text[i]) && !(i > 0 && text[i - 1] == u'T');
}

// Halves round away from zero: a left of 60 twips is 1.5 steps and counts as 2.
int Rounded(double v) { return static_cast<int>(std::lround(v)); }

QString Pause(int steps) { return QStringLiteral("P") + QString::number(steps).rightJustified(3, u'0'); }

}  // namespace

int Block::start() const { return Rounded(left / double(StepTwips)); }
int Block::steps() const { return Rounded(width / double(StepTwips)); }

// Characters in front of the first start letter belong to no code and are dropped; a text without
// a start letter gives an empty list.
QStringList SplitCodes(const QString& text) {
    QStringList codes;
    qsizetype from = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!StartsCode(text, i)) continue;
        if (from >= 0) codes.append(text.mid(from, i - from));
        from = i;
    }
    // The last code has no following start to close it, so it takes the rest of the text.
    if (from >= 0) codes.append(text.mid(from));
    return codes;
}

std::optional<int> CodeSteps(const QString& code) {
    // A letter and three digits are the least a code needs: "P012" gives 12, "P12" gives none.
    if (code.size() < 4) return std::nullopt;
    const QString field = code.right(3);
    for (QChar c : field)
        if (!c.isDigit()) return std::nullopt;
    return field.toInt();
}

std::optional<QString> CutToWidth(const QString& code) {
    if (code.isEmpty()) return std::nullopt;
    int width = 0;
    switch (code[0].unicode()) {
    case 'L': width = 14; break;
    case 'R': width = 16; break;
    case 'H': width = 15; break;
    case 'P': width = 4; break;
    case 'T': width = 6; break;
    case 'S': width = 5; break;
    case 'I': width = 16; break;
    case 'C': width = code.size() >= 18 ? 17 : 6; break;
    default: return std::nullopt;
    }
    if (code.size() <= width) return std::nullopt;
    // The cut changes the step count that is read: "P00412" ends in 412, but cut to "P004" it
    // reads as 4 steps.
    return code.left(width);
}

QString BlockCaption(const QString& code) {
    if (code.isEmpty()) return {};
    if (code[0] == u'R') return QStringLiteral("A");
    if (code[0] == u'I') return QStringLiteral("Z");
    return code.left(1);
}

QString BlockName(QChar letter) {
    switch (letter.unicode()) {
    case 'L': return QStringLiteral("LINE");
    case 'R': return QStringLiteral("ARC");
    case 'H': return QStringLiteral("HINGE");
    case 'P': return QStringLiteral("PAUSE");
    case 'T': return QStringLiteral("TURN");
    case 'C': return QStringLiteral("CIRCLE");
    case 'S': return QStringLiteral("SPACE CPL.");
    case 'I': return QStringLiteral("ZIP");
    default: return {};
    }
}

// "P004P006" gives blocks at 0 and 160 twips, 160 and 240 wide, a row of 10 steps. An empty text
// gives an empty row, which is not a refusal. The reason is written only on a refusal.
std::optional<Row> LayRow(const QString& text, int places, QString* reason) {
    const QStringList codes = SplitCodes(text);
    if (codes.size() > places) {
        if (reason) *reason = QStringLiteral("A move of %1 macros is longer than a row of the timing grid (%2 macros).").arg(codes.size()).arg(places);
        return std::nullopt;
    }
    Row row;
    int left = 0;
    for (const QString& code : codes) {
        const std::optional<int> steps = CodeSteps(code);
        // This tests for a missing count, not for zero: a field of "000" is accepted and gives a
        // block without width.
        if (!steps) {
            if (reason) *reason = QStringLiteral("The macro ") + code + QStringLiteral(" has no step count the timing grid can read.");
            return std::nullopt;
        }
        row.append(Block{code, left, *steps * StepTwips});
        left += *steps * StepTwips;
    }
    return row;
}

int RowEnd(const Row& row) { return row.isEmpty() ? 0 : Rounded(row.last().right() / double(StepTwips)); }

int ActLength(const QList<Row>& rows) {
    int length = 0;
    for (const Row& r : rows) length = std::max(length, RowEnd(r));
    return length;
}

// The divisors are doubles, so the fraction survives: 16 steps read "3.2" on the square and "2.67"
// on the rectangle.
QString BeatsText(int steps, bool rectangle) {
    return rectangle ? QString::number(steps / 6.0, 'f', 2) : QString::number(steps / 5.0, 'f', 1);
}

void DropBlock(Row& row, int i, int x) {
    if (i < 0 || i >= row.size()) return;
    Block& b = row[i];
    int after = 0;
    for (int j = i + 1; j < row.size(); ++j) after += row[j].width;
    const int lower = i == 0 ? 0 : row[i - 1].right();
    // The furthest left edge from which the blocks after it, pushed edge to edge, stay in the grid.
    const int pushLimit = GridEnd - b.width - after;
    const int upper = std::min(i + 1 < row.size() ? row[i + 1].left - b.width : GridEnd - b.width, pushLimit);
    // Past the push limit the block goes back to where it touches the next one. With two blocks of
    // 400 twips at 0 and 400, the push limit for the first is 9440: a drop at 1000 stays and
    // pushes the second to 1400, while a drop at 9800 returns to 0.
    if (x > upper && x > pushLimit) x = upper;
    // Applied last, so the block before is not overlapped even when the two limits cross.
    x = std::max(x, lower);
    b.left = x;
    for (int j = i + 1; j < row.size(); ++j) row[j].left = row[j - 1].right();
}

bool Nudge(Row& row, int i, Arrow arrow, int lastPlace) {
    if (i < 0 || i >= row.size()) return false;
    Block& b = row[i];
    const bool next = i + 1 < row.size();
    const int was = b.left;
    switch (arrow) {
    case Arrow::Left:
        // The first block measures its room from the grid's start, the others from the block
        // before; less than a whole step of room means no move.
        if ((i == 0 ? b.left : b.left - row[i - 1].right()) >= StepTwips) b.left -= StepTwips;
        break;
    case Arrow::LeftFar:
        if (i > 0) {
            b.left = row[i - 1].right();
            return true;   // the gap is closed, whatever it was
        }
        if (b.left >= 8 * StepTwips) b.left -= 8 * StepTwips;
        break;
    case Arrow::Right:
        if (b.left > GridWidth - StepTwips) break;
        // lastPlace is an index. A block standing there is limited by the grid's end, not by a
        // neighbour.
        if (i != lastPlace && next) {
            if (row[i + 1].left - b.right() >= StepTwips) b.left += StepTwips;
        } else if (b.right() + StepTwips <= GridEnd) {
            b.left += StepTwips;
        }
        break;
    case Arrow::RightFar:
        if (b.left > GridWidth - 8 * StepTwips) break;
        if (next && i != lastPlace) b.left = std::max(b.left, row[i + 1].left - b.width);   // the gap closes
        else b.left = std::max(b.left, std::min(b.left + 8 * StepTwips, GridEnd - b.width));
        break;
    }
    return b.left != was;
}

Written FillRow(const Row& row) {
    Written w;
    for (const Block& b : row) {
        const int s = b.start();
        // A block of 5 steps at 0 followed by one starting at step 8 writes "P003" between them. A
        // start at or before the steps already written adds no pause.
        if (s > w.steps) {
            w.text += Pause(s - w.steps);
            w.steps = s;
        }
        w.text += b.code;
        w.steps += CodeSteps(b.code).value_or(b.steps());
    }
    return w;
}

// Compares exact twips, so a gap smaller than a step still counts as open. An empty row is closed.
bool RowClosed(const Row& row) {
    for (int j = 0; j < row.size(); ++j)
        if (row[j].left != (j == 0 ? 0 : row[j - 1].right())) return false;
    return true;
}

void RemoveBlocks(Row& row, int i, int mode) {
    if (i < 0 || i >= row.size()) return;
    if (mode == 0) {
        const int left = row[i].left;
        row.removeAt(i);
        // The new first block takes over the removed one's left edge, so the row keeps its start.
        if (i == 0 && !row.isEmpty()) row[0].left = left;
        for (int j = std::max(i, 1); j < row.size(); ++j) row[j].left = row[j - 1].right();
    } else if (mode == 1) {
        row.remove(0, i);
        // After the removal the chosen block is row[0], which therefore exists.
        row[0].left = 0;
        for (int j = 1; j < row.size(); ++j) row[j].left = row[j - 1].right();
    } else if (mode == 2) {
        row.remove(i + 1, row.size() - i - 1);
    }
}

PasteResult PasteBlock(Row& row, int i, const QString& code, bool right, int lastPlace) {
    if (i < 0 || i >= row.size()) return PasteResult::Overflow;
    const int n = CodeSteps(code).value_or(0);
    int used = 0;
    for (const Block& b : row) used += b.steps();
    if (used + n > MaxRowSteps || row.size() > lastPlace) return PasteResult::Overflow;
    const int w = n * StepTwips;
    // Kept whole, because the end of the row is only known after the blocks have been pushed and
    // the new one inserted.
    const Row before = row;
    const Block& b = row[i];
    if (right) {
        const int room = (i + 1 < row.size() ? row[i + 1].left : GridWidth) - b.right();
        const int shift = std::max(0, w - room);
        for (int j = i + 1; j < row.size(); ++j) row[j].left += shift;
        row.insert(i + 1, Block{code, b.right(), w});
    } else {
        const int room = b.left - (i > 0 ? row[i - 1].right() : 0);
        const int shift = std::max(0, w - room);
        for (int j = i; j < row.size(); ++j) row[j].left += shift;
        // The left is read after the shift. With 80 twips of room and a width of 200, the block
        // moves 120 right to 200 and the new one lands at 0.
        row.insert(i, Block{code, row[i].left - w, w});
    }
    if (row.last().right() > GridEnd) {
        row = before;   // the pushed blocks would leave the grid
        return PasteResult::Overflow;
    }
    return PasteResult::Pasted;
}

}  // namespace calleditor::timing
