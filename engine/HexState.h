// The state of the rectangle (six couples, twelve dancers) in the caller's terms, and back:
// arrangement of boys and girls over positions 1..6, the boys' and the girls' rotation (eight
// named couple orders or OTHER) and sequence (the place of couple 1 in that order), and the
// dancer order: which dancer stands at each of positions 1..6 (positions 7..12 hold the
// opposites). Also the rectangle's dancer names and picture couples.
//
// Dancer digits: slots 1..12 are named "1".."9", "A", "B", "C"; an odd slot is a boy, an even
// slot a girl; slot s belongs to internal couple (s + 1) div 2, and slots s and s + 6 stand
// opposite each other (internal couples c and c + 3 are opposite couples). Internal couple
// 1..6 is shown as picture couple 1, 5, 2, 3, 6, 4; a rectangle DancerID is sex * 10 + picture
// couple.
//
// Everything here is a plain function over values; the rectangle window's state panel keeps a
// HexPanel, calls these and shows the results. The register forms at the end are what the
// rectangle's routines and modes call.
#pragma once

#include "engine/FloorDancer.h"
#include "engine/FormationRecord.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace engine {

// ---- Labels of the state panel ---------------------------------------------------------------
struct HexArrangementLabel {
    const char* caption;
    const char* tag;   // sex pattern of positions 1..6 ("1" boy, "2" girl); empty for OTHER
    const char* tip;
};
// Arrangement labels 0..10 (9 and 10 are the hidden patterns an ArrCode ending in "A" names).
inline constexpr int HexArrangementLabelCount = 11;
const HexArrangementLabel& HexArrangementLabelAt(int index);

struct HexRotationLabel {
    const char* caption;
    const char* tag;       // order of the internal couples from couple 1 around positions 1..12
    const char* boysTip;
};
// Rotation labels 0..8 (boys' and girls' rows carry the same captions and tags).
inline constexpr int HexRotationLabelCount = 9;
const HexRotationLabel& HexRotationLabelAt(int index);

// ---- Dancer names and couples --------------------------------------------------------------------
// GetNum: dancer digit -> slot 1..12; any other text 0.
int16_t HexSlotOfDigit(const QString& digit);
// The digit of slot 1..12; empty outside.
QString HexDigitOfSlot(int slot);
// GetHexPic: internal couple 1..6 -> picture couple 1, 5, 2, 3, 6, 4; any other value unchanged.
int16_t HexPictureCouple(int internalCouple);
// GetHexNum: picture couple "1".."6" -> internal couple "1", "3", "4", "6", "2", "5"; empty
// for any other text.
QString HexInternalCouple(const QString& pictureCouple);
// The DancerID (sex * 10 + picture couple) of slot 1..12; 0 outside.
int16_t HexDancerIDOfSlot(int slot);
// GetRotName: dancer digit -> DancerIDs of the dancer and its opposite ("1113"); empty outside.
QString HexRotName(const QString& digit);
// GetRotNum: DancerID text -> dancer digit; empty outside.
QString HexRotNum(const QString& dancerID);
// GetBinary: 0..4095 -> 12 characters, character i "1" when bit 2^(i-1) is set; nullopt for
// a number outside that range.
std::optional<QString> HexBinary(int n);

// ---- Dancer order and panel -------------------------------------------------------------------------
inline constexpr const char* HexHomeOrder = "123456";

// GetSequence: the 18-character sequence text of a dancer order: characters 1-6 the sexes of
// positions 1..6, 7-12 the boys' internal couples in position order 1..12, 13-18 the girls'.
// Characters that are no dancer digit add nothing.
QString HexSequenceText(const QString& dancerOrder);

struct HexPanel {
    int16_t arrangement = 1;     // ArrLab 0..8 (0 OTHER)
    int16_t boysSequence = 1;    // 1..6
    int16_t girlsSequence = 1;
    int16_t boysRotation = 1;    // BRotLab 0..8 (0 OTHER)
    int16_t girlsRotation = 1;   // GRotLab 0..8
    int16_t flip = 0;            // 0..3
    std::array<int16_t, 7> CoupleKind{};   // cells 1..6: the sex at positions 1..6
};

// The sex pattern an arrangement label (1..8) stands for in a formation with this ArrCode;
// empty for label 0 or a digit that names no pattern.
QString HexArrangementPattern(const QString& arrCode, int arrangementLabel);

// The couple order of a rotation label (1..8) with couple 1 moved to place `sequence` (1..6);
// empty for label 0.
QString HexRotatedOrder(int rotationLabel, int sequence);

// GetRotState: the dancer order the panel describes in a formation with this ArrCode. nullopt
// while the arrangement row shows OTHER (no sex pattern): the floor keeps its dancer order, so
// that no click can leave the rectangle without dancers.
std::optional<QString> HexGetRotState(const HexPanel& panel, const QString& arrCode);

// SetRotState: the panel values that describe a dancer order (CoupleKind cells 1..6,
// arrangement, rotations and sequences). Sequences stay as they were when couple 1 is missing
// from an order.
void HexSetRotState(HexPanel& panel, const QString& dancerOrder, const QString& arrCode);

// The rotation label (1..8, 0 OTHER) of a 6-character couple order read around the rectangle.
int16_t HexRotationOfOrder(const QString& order);

// The dancer order of a new rectangle from an arrangement's sex pattern: in position order the
// boys take "1", "3", "5" and the girls "2", "4", "6" (InitForm).
QString HexInitialOrder(const QString& sexPattern);

// The dancer order after a call, from the DancerIDs of slots 1..6 (GetRotNum of each).
QString HexOrderOfDancerIDs(const std::array<int16_t, 6>& dancerIDs);

// ---- Formation loading -----------------------------------------------------------------------------
// The dancers of a rectangle standing in a formation (HexDisp::ShowState): places by flip on the
// 6400 floor; sexes and couples from the sequence text of the dancer order (sexes of positions
// 1..6 repeated for 7..12; the n-th boy in position order takes the boys' couple n, the n-th
// girl the girls'); DancerID = sex * 10 + picture couple. CoupleKind cells 1..6 = the sexes.
struct HexStartPlacement {
    HexDancers dancers;                    // with DancerCodes
    std::array<int16_t, 7> CoupleKind{};
};
HexStartPlacement HexPlaceStartFormation(const FormationRecord& record, int flip, const QString& dancerOrder);

// The dancer order of dancers standing on the floor: the DancerIDs of slots 1..6 read from their
// codes.
QString HexOrderOfDancers(const HexDancers& dancers);

// ---- Register forms ------------------------------------------------------------------------------
void HexGetNum();                      // MessageText -> MessageResult
void HexGetHexPic(int internalCouple); // -> MessageResult (unchanged outside 1..6)
void HexGetHexNum(const QString& pictureCouple);  // -> MessageText (unchanged outside)
void HexGetBinary(int n);              // -> MessageText (empty outside 0..4095)
void HexGetRotName(const QString& digit);   // MessageText emptied, then the pair
void HexGetRotNum(const QString& dancerID); // MessageText emptied, then the digit
void HexGetSequence(const QString& dancerOrder);  // -> MessageText

}  // namespace engine
