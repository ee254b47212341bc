// Copying the moves of one start formation to another (maintenance) as plain code: the text of a
// copy, the act-head filter, the switch of the mover digits, and the copy of square moves onto
// another square formation. Every copy is danced from its new start before it is stored; a copy
// that does not end in the formations it names is reported and left out. The writes of one
// transfer run in one transaction.
#pragma once

#include "platform/db/Connection.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace formeditor {

// The text of a copy: the target id ("000") followed by the source text from its 4th character.
QString RetargetedMove(const QString& source, int target);

// The act-head filter: the "X" blocks whose head's second digit is none of the characters of
// `digits` are cut out up to the next "X" (their "#" blocks with them). A blank filter keeps the
// text; nullopt when fewer than 5 characters are left.
std::optional<QString> FilterActs(const QString& text, const QString& digits);

// The mover-digit switch of a 6-character switch text: digit k of a new mover code is the d-th
// digit of the old one for switch digit d = 1..width, "0" for a switch digit 0. nullopt when
// the switch is not 6 digits, or names a digit above `width` (the code would be shortened).
std::optional<QString> SwitchedMover(const QString& mover, const QString& switchText, int width);

// Rewrites every 6-digit mover code of a rectangle move (the 6 characters after each "Y" from the
// 4th character on) by the switch; nullopt when the switch refuses a code.
std::optional<QString> SwitchedActives(const QString& text, const QString& switchText);
// The parts of a rectangle move, from each "Y" to its "Z" inclusive, whose mover code shares a "1"
// with the 6-character mask: their start and length.
QList<QPair<int, int>> MaskedParts(const QString& text, const QString& mask);

// A square move in the rectangle layout: every mover code widened to 6 digits (by a switch that
// takes effect, a digit 1..4 naming a square mover digit and anything else "0"; otherwise "00"
// and the square code) and every act block's end string cut to its first 4 characters. nullopt
// when the move cannot be read or written in that layout.
std::optional<QString> WidenedToRectangle(const QString& text, const QString& switchText);

struct TransferRequest {
    QList<int32_t> sources;   // the source MvIDs, in list order
    int target = 0;           // the target FormID
    bool squareSource = false;       // rectangle copies of square moves
    bool appendToExisting = false;   // "all": a move already at the target takes the source's act blocks,
                                     // unless it holds one of those acts already (then it is "existing")
    QString filter;           // act-head filter ("all" only)
    // Applied to each copy's text after the new start is set; nullopt refuses the copy.
    std::function<std::optional<QString>(const QString&)> modify;
};
struct TransferResult {
    bool failed = false;              // a write failed: nothing was stored
    bool sameStart = false;           // a source starts at the target: nothing was copied
    QList<int32_t> stored;            // new MvIDs added
    QList<int32_t> appended;          // existing MvIDs that took the act blocks
    QList<int32_t> existing;          // new MvIDs refused because they exist (or hold the acts already)
    QList<int32_t> unreached;         // new MvIDs whose copy does not end in its end formations
    QList<int32_t> filteredOut;       // source MvIDs the filter left nothing of
    QList<int32_t> unmodified;        // new MvIDs whose modification was refused
};
// Copies the moves of one floor (Moves, rectangle HexMoves) onto another formation of that
// floor in one transaction.
TransferResult CopyMoves(const platform::ConnectionPtr& conn, bool rectangle, const TransferRequest& request);

}  // namespace formeditor
