// Formation recognition: which stored formation the dancers of a floor stand in. The square
// (8 dancers, Formations) and the rectangle (12 dancers, HexForms) share one search; the floor's
// counts, its size and its own pass-over rules are data (RecognitionFloor).
//
// The search runs six passes; the first record that passes its positional test ends it:
//   1 as is, exact      2 turned, exact
//   3 as is, near 300   4 turned, near 300   (steps 100, 200, 300)
//   5 as is, near 600   6 turned, near 600   (steps 400, 500, 600)
// "Turned" is the floor turned a quarter clockwise on the screen: a floor dancer (x, y, f) becomes
// (S - y, x, f - 8) with S 4400 (rectangle 6400). Exact passes look records up by Key1 and test
// floor dancers 1..4 (rectangle 1..6; their opposites implied); near passes take the records with
// the same Key2 or search group and pair all dancers within the tolerance.
//
// FindForm works on values: the dancers and the formation records in the cursor's order. The
// register form (FindFormToRegisters) hands the result back the way the floors read it.
#pragma once

#include "engine/FloorDancer.h"
#include "engine/FormationRecord.h"

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

template <size_t N>
struct BasicFindFormInput {
    std::array<FloorDancer, N> dancers;  // x, y, facing of positions 1..N (codes not read)
    int16_t StartID = 0;          // formation the dancers started from (0 or less: none)
    int16_t IsRoll = 0;           // -1 when the turn is a roll
    int16_t EndID = 0;            // expected end formation, 0 none; negative stands for its absolute value
    int16_t AsCouples = 0;        // -1 when the dancers turned as couples
    int16_t TurnCode = 0;         // generic turn 1..7, 0 when the caller is no generic turn
    // The group rule (formations of group 49 and above are not offered) holds while the square
    // window is visible or the touch floor is current; the rectangle's centre eight turn it off.
    // The rectangle keeps the group rule always.
    bool groupRule = true;
};
using FindFormInput = BasicFindFormInput<8>;      // the square
using HexFindFormInput = BasicFindFormInput<12>;  // the rectangle

struct FindFormResult {
    int16_t FormID = 0;           // 0: nothing recognised
    QString mapping;              // "0000" (rectangle "000000000000") after an exact pass; the
                                  // record dancer of each floor dancer 1..4 after a near pass
                                  // (rectangle 1..6, two digits each); empty when nothing was
                                  // recognised
    int16_t FlipIncrement = -1;   // 0 as is, 1 turned, -1 nothing recognised
    int16_t FacingMismatch = 0;   // -1 when a matched pair differs in facing
    int16_t EndID = 0;            // the caller's EndID written back: its absolute value, 0 when given up
    int pass = 0;                 // 1..6, 0 when nothing was recognised
    int recordIndex = -1;         // index of the recognised record in the list
    bool plainQuery = true;       // false when the record was found under the as-couples source
};

// Display::FindForm over the square's records, HexDisp::FindForm over the rectangle's.
FindFormResult FindForm(const std::vector<FormationRecord>& records, const FindFormInput& input);
FindFormResult HexFindForm(const std::vector<FormationRecord>& records, const HexFindFormInput& input);

// The same, with the results placed in the registers: MessageResult (FormID), MessageInput
// (mapping), FlipIncrement; EndID is written back; FacingMismatch goes to the floor's field.
FindFormResult FindFormToRegisters(const std::vector<FormationRecord>& records, FindFormInput input,
                                   int16_t& EndID, int16_t& FacingMismatch);
FindFormResult HexFindFormToRegisters(const std::vector<FormationRecord>& records, HexFindFormInput input,
                                      int16_t& EndID, int16_t& FacingMismatch);

// The floor dancer turned a quarter clockwise on a floor of size S, and the inverse for a record
// dancer.
FloorDancer TurnFloorDancer(const FloorDancer& d, int size = SquareSize);
FloorDancer TurnBackRecordDancer(const RecordDancer& d, int size = SquareSize);

}  // namespace engine
