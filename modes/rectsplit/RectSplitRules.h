// The rules of the rectangle's split mode as plain functions on values: what a rectangle
// formation's ZCode says (which square formations its outer eight and centre four stand in, how
// far the outer eight close the gap), where the dancers of a part stand as a square formation
// (the slots they fill, its rotation, arrangement and sexes), the text each part's state keeps,
// the shift the outer eight record, and a part's square places read back from a kept state.
//
// The floor's part rectsplit::RectSplit gathers the inputs from the rectangle floor and the tables
// and applies the results; nothing here reads a cursor or touches a control.
#pragma once

#include "engine/FormationRecord.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace rectsplit {

inline constexpr int OuterPart = 4;    // OUT8, HexCallingMode 4
inline constexpr int CentrePart = 5;   // CT4, HexCallingMode 5

// ---- ZCode --------------------------------------------------------------------------------------

// A rectangle formation's ZCode (19 characters):
//   1-3 outer eight's square FormID ("000": not available)   5 gap axis digit   6-7 gap width (x 100)
//   9-11 centre four's square FormID   13-14 the centre four's cells   16-19 the outer eight's cells
// A cell is a dancer digit "1".."9", "A", "B", "C" (cells 1..12); each brings its opposite.
struct ZCode {
    int outerFormID = 0;
    int centreFormID = 0;
    int axis = -1;          // 0 or 1; -1 no gap
    int width = 0;          // twips
    std::array<int, 2> centreCells{};
    std::array<int, 4> outerCells{};
};
struct ZCodeReading {
    std::optional<ZCode> code;   // nothing for an empty code (no split) or a damaged one
    QString why;                 // why a code is damaged (empty: no code at all)
    int position = 0;            // 1-based character of the damage
};
ZCodeReading ReadZCode(const QString& text);

// The outer eight's shift (dx, dy) for the gap in the rectangle's flip: listed cells stand at
// (x - dx, y - dy) in their part, their opposites at (x + dx, y + dy).
std::array<int, 2> GapShift(const ZCode& z, int flip);

// ---- Placing a part ------------------------------------------------------------------------------

// A floor cell as the split mode reads it.
struct Cell {
    int x = 0;
    int y = 0;
    int facing = 0;
    int sex = 0;                 // first digit of the DancerCode
    QChar rotationDigit;         // the dancer's rotation-number digit ("1".."9", "A".."C")
};
using Cells = std::array<Cell, 13>;   // cells 1..12

// A part's dancers on the square slots of its formation.
struct PartFit {
    bool ok = false;
    int rotation = 0;                    // the orientation that filled the slots
    std::array<int, 9> map{};            // cell on square slot 1..8, 0 none
    std::array<int, 9> sexes{};          // sex on slot 1..8, 0 none
    int arrangementLabel = 0;            // the square arrangement label 1..6 the sexes agree with
    int arrangement = 0;                 // its position 1..6 in the formation's ArrCode (0 not there)
    QString slotText;                    // 16 characters: dancer digit + rotation digit per slot ("00" none)
};

// A part standing at `places` (part position -> cell) in square formation `square`, tried in the
// given orientations in turn: square slot (L, T, F) is read turned (T, 4400 - L, F + 8) in odd
// orientations and looked for at (L + 1000, T + 1000). The outer eight fill all 8 slots, the
// centre four 4. Their sexes must agree with a square arrangement label.
struct PartPlace {
    int x = 0;
    int y = 0;
    int facing = 0;
    int cell = 0;
};
PartFit FitPart(const engine::FormationRecord& square, const std::vector<PartPlace>& places, const Cells& cells,
                const std::vector<int>& orientations, bool centreFour);

// The part positions of a part at the split: the listed cells moved by the gap shift (the centre
// four never shift), each with its opposite.
std::vector<PartPlace> SplitPlaces(const ZCode& z, bool centreFour, std::array<int, 2> shift, const Cells& cells);

// The sex digits of the eight slots as the square's arrangement labels 1..6 read them; the first
// label that agrees (the centre four: in their filled slots); 0 none.
int ArrangementLabel(const std::array<int, 9>& sexes, bool centreFour);

// ---- The state a part keeps ----------------------------------------------------------------------

// "000" FormID + arrangement digit + rotation digit + the slot text (16) + the sexes of slots 1..4
// (nothing for an empty slot): 21 to 25 characters.
QString PartStateText(int formID, const PartFit& fit);

struct PartState {
    int formID = 0;
    int arrangement = 0;
    int rotation = 0;
    std::array<int, 9> map{};            // cell on slot 1..8
    std::array<QChar, 9> rotationDigit{};
};
// Reads the first 21 characters of a kept state or a record's part; nothing for a damaged one.
// An empty (blank) text is a part that was never placed: formID 0.
std::optional<PartState> ReadPartState(const QString& text);

// The shift the outer eight record: "0L+" / "0T+" when the gap was closed (the listed cells moved
// towards the middle), "0L-" / "0T-" otherwise, the width in hundreds as 2 digits and the
// rectangle FormID as 3 digits; "00000000" without a shift.
QString ShiftCode(int dx, int dy, int hexFormID, bool closing);
// The (gx, gy) the outer eight are moved apart by when a part state is put back on the floor
// (record characters 54-57): "L+" (g, 0), "L-" (-g, 0), "T+" (0, g), "T-" (0, -g), else (0, 0).
std::array<int, 2> ShiftOfCode(const QString& code);

// ---- After a call ----------------------------------------------------------------------------------

// The part's square places after a call ended in square formation `square`: the least corner of
// the formation's slots (all slots, or the centre four's slots p, q, p + 4, q + 4 from its ActCT)
// against the part's cells tells how far the outer eight stand apart and whether the part stands
// turned. Answers the part positions (on the rectangle floor, the gap closed) and "turned".
struct PartAfterCall {
    std::vector<PartPlace> places;
    bool turned = false;
    int sx = 0;
    int sy = 0;
};
PartAfterCall PartPlacesAfterCall(const engine::FormationRecord& square, const std::array<int16_t, 9>& map,
                                  const Cells& cells, bool centreFour);

// ---- The whole rectangle after a part call ---------------------------------------------------------

// Whether the twelve count as standing in rectangle formation `formID` (flip `flip`, -1 none;
// dancer order `order`) after a part call while the floor's rectangle FormID is `hexFormID`: a
// found formation with an orientation and an order, except formation 21 reached from 26 or 27.
bool WholeRectangleRecognised(int flip, int formID, const QString& order, int hexFormID);

// The centre-line spread: while the twelve stand in the centre band (the least x or y of the
// cells 2900) and the part's new formation type agrees with the other part's caption (their first
// 2 and last 4 characters; `outerName` / `centreName` are the outer eight's and the centre four's),
// the cells beyond 2300 / 4100 move apart by (sx, sy). Nothing when the rule does not apply, the
// names are empty or a cell would leave the floor (0..6400).
struct Spread {
    int sx = 0;
    int sy = 0;
    std::array<std::array<int, 2>, 13> places{};   // x, y of cells 1..12 after the spread
};
std::optional<Spread> CentreLineSpread(const std::array<std::array<int, 2>, 13>& places, const QString& outerName,
                                       const QString& centreName);

// The twelve flags of the split actives labels (kSplitFlagLabels order) as a number 0..4095.
int SplitActivesNumber(const std::array<bool, 21>& selected);

}  // namespace rectsplit
