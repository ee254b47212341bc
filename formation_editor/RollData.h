// The roll data of the square moves (column Moves.Roll) as plain code: reading one act's code
// without running past the value, the cleaning rule, and the cleaning of the whole table.
//
// A value is empty (no roll data), "X" alone (the ROLL after the move is refused), or a run of
// codes, each "X" + the act head (4 digits) and, for a full code, four turn marks ("0" none,
// "1" left, "2" right) for dancers 1..4 (and 5..8), the end FormID ("000") and the orientation
// digit: 13 characters. A short code, "X" and the head, marks an act without turn marks.
#pragma once

#include "platform/db/Connection.h"

#include <QString>

#include <array>
#include <optional>

namespace formeditor {

struct RollEntry {
    bool marked = false;            // a full code; false for a short one
    std::array<int, 8> turns{};     // dancers 1..8: 0 none, 1 left, 2 right
    int endFormID = 0;
    bool quarterTurned = false;     // the end formation stands a quarter turn from its stored orientation
};
// The code of the act with the 4-character head `head`: the first "X" followed by it. A full code
// needs its 13 characters inside the value with marks 0..2 and a numeric end formation; a code
// cut short or damaged reads as no code (nullopt), like a missing one.
std::optional<RollEntry> ReadRollCode(const QString& value, const QString& head);

// The cleaning rule: a value read in order with a counter that "X" resets to 0 and every other
// character raises by 1 keeps its codes as soon as the counter passes 5 (it holds turn marks);
// read to its end without that, it holds short codes only and becomes "X". Empty and "X" stay.
QString CleanedRoll(const QString& value);

// The roll panel's four direction labels after a ROLL on the square floor. When it starts, label
// i (1..4) takes the Tag of slot i: its mark ("0" none, "1" left, "2" right) and its DancerID as two
// digits, and an empty caption. Once the dancers stand in the end formation (endIDs given, the
// DancerIDs of slots 1..8 now), each label's mark is written as "L", "R" or empty on the label of
// the first slot its dancer now holds (a slot above 4 on the label 4 lower); the Tags stay.
struct RollPanelLabels {
    std::array<QString, 4> tags;
    std::array<QString, 4> captions;
};
RollPanelLabels RollPanelAfterRoll(const QString& marks, const std::array<int16_t, 8>& startIDs,
                                   const std::optional<std::array<int16_t, 8>>& endIDs);

// Cleans every Moves.Roll by that rule in one transaction. The number of rows changed, or
// nullopt when the read or a write failed (nothing changed).
std::optional<int> CleanRollData(platform::Connection& conn);

}  // namespace formeditor
