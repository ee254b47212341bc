// The moves of another call read for copying: the copy window's own table of moves (up to 112
// parts), filled from a stored move code by fixed offsets, and the switch text that widens a
// square mover code to the rectangle's six couples.
//
// The reader takes the act markers, act heads and end strings at their fixed places and each move
// part from its "Y" to its "Z". It never reads past the end of the text: an act marker whose
// head, end string or "Y" is cut off by the end, a part too short for its mover code and steps,
// or fields that are not digits, make the whole text unreadable. A 113th part is an overload. A
// part without its closing "Z" is dropped.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace calleditor {

enum class CopySourceKind {
    Square,              // a square record for the square editor
    Rectangle,           // a rectangle record for the rectangle editor
    SquareForRectangle   // a square record for the rectangle editor, widened by the switch text
};

struct CopySlot {
    int64_t actCode = 0;   // act head and mover code
    QString macros;
    int16_t steps = 0;
    QString actString;     // the act's end string as read (rectangle from a square: its first 4)
    bool asym = false;     // the act was marked "#"
    bool operator==(const CopySlot&) const = default;
};

enum class CopyFailure { None, Unreadable, Overload };

struct CopySourceRead {
    CopyFailure failure = CopyFailure::None;
    QList<CopySlot> parts;   // in order of appearance (slot 1 first); those read so far on a failure
    bool asym = false;       // square: the 4th character of the text is "#"
    QStringList notes;       // rectangle: "Error in move n\r\n-check entries!" per repaired move
    bool ok() const { return failure == CopyFailure::None; }
};

inline constexpr int CopyCapacity = 112;

CopySourceRead ReadCopySource(const QString& text, CopySourceKind kind, const QString& switchBox = {});

// The switch text (six digits) applied to a source mover code: digit j of the box names the
// position of the source digit that becomes digit j; 0, and a digit that names no position of the
// source (5..9 for a square source, 7..9 for a rectangle source), give "0". Nothing when the box
// is not exactly six digits.
std::optional<QString> SwitchBoxMap(const QString& source, const QString& switchBox);

}  // namespace calleditor
