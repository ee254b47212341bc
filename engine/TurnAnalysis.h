// The per-dancer decisions of the generic turns, made from the dancers' places and facings:
//   AnalyzeU  - U-TURN BACK (which way each dancer turns half) and FACE PARTNER (which quarter)
//   AnalyzeCT - FACE IN and FACE OUT (which quarter brings a dancer toward or away from the centre)
// Both answer TurnDigits: one digit per slot, "0" no turn, "1"/"2" a quarter left/right, "3"/"4" a
// half left/right. Neither changes any state.
//
// The square and the rectangle share one implementation; TurnFloor holds their counts.
#pragma once

#include "engine/FloorDancer.h"

#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

struct TurnFloor {
    int dancers;     // slots 1..dancers
    int half;        // slot k and k + half are opposites
    int size;        // the opposite of (x, y) is (size - x, size - y)
    int centre;      // the floor centre in cell-centre terms
    int bandLow;     // a wall-facing dancer whose cell centre lies in bandLow..bandHigh
    int bandHigh;    //   across its facing does not turn to face in or out

    int opposite(int k) const { return k <= half ? k + half : k - half; }
};
inline constexpr TurnFloor SquareTurnFloor{8, 4, 4400, 2500, 2300, 2800};
inline constexpr TurnFloor RectangleTurnFloor{12, 6, 6400, 3500, 3300, 3800};
inline const TurnFloor& TurnFloorOf(const FloorGeometry& geo) {
    return geo.rectangle ? RectangleTurnFloor : SquareTurnFloor;
}

// A facing within 2 steps of a wall counts as that wall (1, 2, 30, 31 -> 0; 6, 7, 9, 10 -> 8; ...).
int WallRound(int facing);

// Couple pairs (slot a, slot b) from the pair cells: square cells hold ab, rectangle cells 1aabb.
// A 0 cell or a pair naming a slot outside the floor gives no pair.
std::vector<std::pair<int, int>> SquarePairs(int cell5, int cell6);
std::vector<std::pair<int, int>> RectanglePairs(int cell7, int cell8, int cell9);

// The partner analysis on any floor: `dancers` holds slots 1..floor.dancers (index 0 = slot 1).
// uTurn true = U-TURN BACK, false = FACE PARTNER. Digits still 0 at the end stay 0 here.
QString PartnerDigits(const TurnFloor& floor, const std::vector<FloorDancer>& dancers,
                      const std::vector<std::pair<int, int>>& pairs, bool uTurn);

// Display::AnalyzeU(Mode, FormID): Mode 0 U-TURN BACK, -1 FACE PARTNER. In the mirrored
// formations 6, 47, 54, 84 standing in arrangement 2, 5 or 6 every digit is mirrored; every digit
// still 0 becomes "3". Never contains a 0.
QString AnalyzeU(int16_t Mode, int16_t FormID, const SquareDancers& dancers, int couplePair1,
                 int couplePair2, int arrangement);
// HexDisp::AnalyzeU(Mode): the rectangle's, three pairs, no mirrored-formation step.
QString HexAnalyzeU(int16_t Mode, const std::vector<FloorDancer>& dancers, int cell7, int cell8, int cell9);

// The centre analysis of one dancer: FACE IN (faceOut false) or FACE OUT; '0', '1' or '2'.
QChar CentreDigit(const TurnFloor& floor, const FloorDancer& d, bool faceOut);

// Display::AnalyzeCT(Mode) / HexDisp::AnalyzeCT(Mode): Mode 0 FACE IN, -1 FACE OUT. The digits of
// slots 1..half followed by the same digits again.
QString AnalyzeCT(int16_t Mode, const TurnFloor& floor, const std::vector<FloorDancer>& dancers);
QString AnalyzeCT(int16_t Mode, const SquareDancers& dancers);

std::vector<FloorDancer> DancerList(const SquareDancers& dancers);

}  // namespace engine
