// The timing grid of the call editors: the moves of one act as rows of macro blocks on a grid of
// animation steps (40 twips a step), dragged and nudged, edited block by block and written back
// into the move texts with the gaps in front of the blocks as pauses.
//
// A row is the list of its shown blocks in place order. Lefts and widths are twips, as the grid
// draws them; a block's start and length in steps are its left and width divided by 40. The
// functions here are the grid's arithmetic; the editor's TimingGrid (call_editor/tools) shows
// the rows and asks the questions.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace calleditor::timing {

inline constexpr int StepTwips = 40;
inline constexpr int GridWidth = 10230;      // twips: 255 whole steps
inline constexpr int MaxRowSteps = 256;      // a paste keeps a row within this many steps
// No edit moves a block's right edge past the end of the grid's 256 steps, so a row written back
// never passes MaxRowSteps.
inline constexpr int GridEnd = MaxRowSteps * StepTwips;

struct Block {
    QString code;      // the macro code, letter included
    int left = 0;      // twips
    int width = 0;     // twips: steps x 40
    int right() const { return left + width; }
    int start() const;   // steps, rounded
    int steps() const;   // steps, rounded
};
using Row = QList<Block>;

// The codes of a macro text: a code starts at each of L, R, H, P, T, C, S and I, except the
// character right after a T (the turn's form); it ends before the next start.
QStringList SplitCodes(const QString& text);

// A code's step count: its last three characters; none when they are not digits.
std::optional<int> CodeSteps(const QString& code);

// Rectangle: the code cut to the width its letter has in a move code (L 14, R 16, H 15, P 4, T 6,
// S 5, I 16, C 6 or 17), when it is longer; none when it has that width, is shorter (cutting
// cannot mend it) or names no macro.
std::optional<QString> CutToWidth(const QString& code);

// The block caption of a code ("A" for an arc, "Z" for a zip) and the name of its letter.
QString BlockCaption(const QString& code);
QString BlockName(QChar letter);   // empty for a letter that names no block

// A move text laid out as a row, the blocks edge to edge from step 0. Refused (nullopt, why in
// *reason) when the text holds more codes than the row has places or a code's step field cannot be
// read: the grid would drop or misread the rest when it writes the row back.
std::optional<Row> LayRow(const QString& text, int places, QString* reason = nullptr);

// The end of a row in steps (its last block's right edge, rounded); 0 for an empty row.
int RowEnd(const Row& row);
// The act's length: the latest row end.
int ActLength(const QList<Row>& rows);
// The approximate beats shown beside it: steps / 5 with one decimal on the square, steps / 6
// with two on the rectangle.
QString BeatsText(int steps, bool rectangle);

// A drop of block i at the left edge x (twips): within the block before it and the grid, the
// following blocks laid edge to edge after it. Every edit below keeps the blocks inside the grid
// (left edges from 0, right edges up to GridEnd) and never lets two blocks of a row overlap; a
// block wider than the grid stays at its lower limit.
void DropBlock(Row& row, int i, int x);

// The arrow labels: 1 step or 8 steps, left or right. Answers true when the call counts as changed
// (the block moved, or an 8-step nudge left of a block that is not the first).
enum class Arrow { Left, LeftFar, Right, RightFar };
bool Nudge(Row& row, int i, Arrow arrow, int lastPlace);

// A row written back: every gap in front of a block becomes a pause "P" + 3 digits.
struct Written {
    QString text;
    int steps = 0;
};
Written FillRow(const Row& row);

// True when every block starts where the one before it ends (the first at 0).
bool RowClosed(const Row& row);

// The removals: 0 block i, 1 every block before it, 2 every block after it.
void RemoveBlocks(Row& row, int i, int mode);

// A paste of code beside block i (right: after it). Refused when the row would pass 256 steps
// (gaps not counted), its last place is taken or the blocks it pushes right would leave the grid.
enum class PasteResult { Pasted, Overflow };
PasteResult PasteBlock(Row& row, int i, const QString& code, bool right, int lastPlace);

}  // namespace calleditor::timing
