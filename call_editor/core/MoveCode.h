// The stored animation of one call from one start formation (column Move of Moves / HexMoves):
// a 3-digit start FormID, then one act block per act ("X" or "#", the 4-digit act head, the end
// string: end FormID, rotation and, on the square, the end arrangement digit), each followed by
// its moves ("Y", the mover code, a 3-digit step count, the macro text, "Z").
//
// ReadMoveCode takes a code apart field by field; WriteMoveCode puts it together again and is the
// exact inverse: every readable code is written back character for character. The writer
// refuses what the format cannot hold (a step count of 1000 or more, a macro text with one of the
// format's own letters X, #, Y or Z, a field of the wrong width) instead of writing a code that
// the readers would take apart differently.
#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace calleditor {

struct MoveCodeLayout {
    int moverWidth;     // 4 square, 6 rectangle
    int endWidth;       // 5 square (FormID, rotation, arrangement), 4 rectangle
    bool rectangle;
};
inline constexpr MoveCodeLayout SquareCode{4, 5, false};
inline constexpr MoveCodeLayout RectangleCode{6, 4, true};

struct MovePart {
    QString mover;       // the mover code, moverWidth digits
    int steps = 0;       // 0..999
    QString macros;      // the macro text
    bool operator==(const MovePart&) const = default;
};

struct ActBlock {
    QChar marker = u'X';     // "X" symmetric, "#" asymmetric (square only)
    QString head;            // 4 digits
    QString endString;       // endWidth digits
    QList<MovePart> moves;
    int endFormID() const;   // 0 when the string is not digits
    int rotation() const;
    bool operator==(const ActBlock&) const = default;
};

struct MoveCodeText {
    int startFormID = 0;
    QList<ActBlock> blocks;
    bool operator==(const MoveCodeText&) const = default;
};

struct MoveCodeResult {
    bool ok = false;
    MoveCodeText code;
    QString reason;    // what is wrong, in words, when not ok
    int position = 0;  // 1-based character where it was found
};

// Reads a code. A damaged code (a field without its digits, a move without its "Z", a block
// that has no moves or whose first move lacks its "Y", characters between the blocks, a macro
// text that is empty, holds a letter that begins no macro or ends inside a macro) is refused with
// the reason and the place.
MoveCodeResult ReadMoveCode(const QString& text, const MoveCodeLayout& layout);

struct WrittenCode {
    bool ok = false;
    QString text;
    QString reason;
};

// Writes a code; refuses what cannot be written as a valid code (the reason says which field).
WrittenCode WriteMoveCode(const MoveCodeText& code, const MoveCodeLayout& layout);

// What is wrong with a move's macro text as the floor plays it, and where (0-based): empty, a
// character where a macro letter (L R H P T C S I) belongs, or a last macro cut short. None for a
// text of whole macros (on the rectangle after at most ten digits, which its editor cuts).
struct MacroFault {
    QString reason;
    int index = 0;
};
std::optional<MacroFault> FindMacroFault(const QString& macros, bool rectangle);

// True when a macro text can stand inside a move: it holds none of X, #, Y, Z.
bool MacroTextStorable(const QString& macros);

// MvID = CallID x 1000 + FormID (32-bit); 0 when either id is 0 or out of its range.
int32_t MakeMvID(int callID, int formID);
int SplitCallID(int32_t mvID);
int SplitFormID(int32_t mvID);

}  // namespace calleditor
