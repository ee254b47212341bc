// The state of the square in the caller's terms, computed from the dancers and back:
// arrangement, partner relations, rotation (IN / OUT / OFF), sequence and flip; the lookups that
// translate slots, dancer ids and couple orders; the reading of a state record in whichever layout
// it was written; and the Vorlax analysis of the resolved reference formation.
//
// Everything here is a plain function over values. The state panel of the square floor gathers
// the dancer codes and the formation record, calls these, and shows the results.
#pragma once

#include "engine/FloorDancer.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace engine {

// ---- Arrangement labels ------------------------------------------------------------------------
struct ArrangementLabel {
    const char* caption;
    const char* tag;   // sex pattern of positions 1..8
    const char* tip;
    int top;           // natural top in twips at 100 %
};
// Labels 1..6 (index 0 unused).
const ArrangementLabel& ArrangementLabelAt(int index);
// The label whose sex pattern equals the text, 0 when none.
int ArrangementLabelOfPattern(const QString& sexPattern);
// The arrangement number k whose ArrCode digit names label L, 0 when none.
int ArrangementOfLabel(const QString& arrCode, int label);
// The sex pattern ("1"/"2" per position) of the dancers' codes.
QString SexPattern(const SquareDancers& dancers);

// ---- Rotation and sequence ---------------------------------------------------------------------
enum Rotation : int16_t { RotationOff = 0, RotationIn = 1, RotationOut = 2 };

// The rotation of four couple digits in position order: rotations of "1234" IN, of "4321" OUT.
int16_t RotationOfOrder(const QString& couples);
// The place (1..4) of couple 1 in an order, 0 when it is missing.
int16_t SequenceOfOrder(const QString& couples);

struct RotState {
    int16_t boysRotation = RotationIn;
    int16_t girlsRotation = RotationIn;
    int16_t boysSequence = 1;
    int16_t girlsSequence = 1;
    QString boysOrder;   // couple digits of the boys in position order
    QString girlsOrder;
};
// GetRot: rotations and sequences from the DancerCodes of positions 1..8.
RotState GetRot(const SquareDancers& dancers);

// Whether every boy's partner stands on the slot after his (slot 8 is followed by slot 1): the
// couples of a square whose boys and girls take turns on the slots, each girl beside or facing
// her own boy as the formation pairs its slots. With both rotations IN this is the square in
// sequence: each boy meets his partner, and his corner on the slot before his.
bool PartnersFollowBoys(const SquareDancers& dancers);
// Whether every boy's corner (the girl of the couple before his) stands on the slot after his:
// the square in sequence where each boy stands in a couple with his corner, as the allemande left
// meets it from lines facing out and from the trade by.
bool CornersFollowBoys(const SquareDancers& dancers);

// GetSequence: the four couple digits of a sequence and rotation (OFF uses the OUT order);
// empty for a sequence outside 1..4.
QString SequenceOrder(int sequence, int rotation);
// The 8-character sequence text: the boys' order, then the girls'.
QString GetSequence(int boysSequence, int boysRotation, int girlsSequence, int girlsRotation);

// Rotation labels: the label index that sets a rotation. Boys 0 OFF, 1 IN, 2 OUT;
// girls 5 OFF, 3 IN, 4 OUT.
int BoysRotationLabel(int rotation);
int GirlsRotationLabel(int rotation);

// ---- Partners -----------------------------------------------------------------------------------
struct PartnerState {
    int16_t headLabel = 0;   // AHLab 1 PART, 2 RH, 3 OPP, 4 CORN; 0 none selected
    int16_t sideLabel = 0;   // ASLab likewise
};
// GetPartner: whom boy 1 and boy 2 stand with, from the couple pairs (CoupleKind cells 5, 6).
PartnerState GetPartner(const SquareDancers& dancers, int couplePair1, int couplePair2);

// SwitchPart: renumbers the girls so that the boy now with the girl of couple oldCouple stands with
// the girl of couple newCouple. Refused (nullopt) when oldCouple is 0 or no girl of that couple
// stands on the floor, or when the girls' rotation is OFF (the renumbering needs a rotation).
std::optional<SquareDancers> SwitchPart(const SquareDancers& dancers, int newCouple, int oldCouple,
                                        int girlsRotation);

// ---- Lookups ------------------------------------------------------------------------------------
// Slot "1".."8" -> the DancerIDs of the dancer and its opposite ("1113"); empty for other input.
QString RotNameOf(const QString& slot);
// DancerID "11", "21", ... -> slot "1".."8"; empty for other input.
QString RotNumOf(const QString& dancerID);
// Order number 1..24 <-> order of "1234" (lexicographic); empty / 0 outside the table.
QString OrderOfNumber(int number);
int NumberOfOrder(const QString& order);
// Name of 2-couple formation type 1..14; empty outside.
QString TwoCoupleFormationName(int type);

// Register forms, as the floors and the routine records call them: input outside the tables
// leaves MessageText unchanged (ZGetFName empties it).
void GetRotName(const QString& slot);
void GetRotNum(const QString& dancerID);
void YReadN();     // MessageResult -> MessageText
void YWriteN();    // MessageText -> MessageText ("01".."24")
void ZGetFName(int type);

// ---- Relabelling of the arrangement panel ------------------------------------------------------
struct ArrangementPanel {
    std::array<QString, 7> caption;   // labels 1..6
    std::array<int, 7> top{};
    int normalLabel = 1;
};
ArrangementPanel ArrRevPanel(const QString& arrCode, const QString& rev);
QString ArrRevName(int mode, const QString& arrCode, const QString& rev);

// ---- State records -------------------------------------------------------------------------------
// A square state record read in the layout it was written in: a PlainRecord (rotations IN/OUT,
// 18 characters, "." or "T" at character 4) or an AsymArrRecord (a rotation OFF or an asymmetric
// arrangement: "000" + FormID in characters 1-6, couple order numbers at 13-16).
struct SquareStateValue {
    bool valid = false;
    bool asymLayout = false;
    int16_t formID = 0;
    int16_t arrangementDigit = 0;   // arrangement label index + 1; 0 when the record names none
    int16_t activeCode = 0;         // the plain layout's 4-digit code (0 in the other layout)
    int16_t boysRotation = 0, girlsRotation = 0;
    int16_t boysSequence = 0, girlsSequence = 0;
    int16_t flip = 0;
    QChar pairing;                  // 'F' or 'G'
    int16_t arky = 0;
    QString boysOrder, girlsOrder;  // couple digits in position order (from the order numbers of
                                    // the asymmetric layout, or from rotation and sequence)
};
SquareStateValue ReadStateRecord(const QString& record);

// A memory slot keeps the whole state record (the asymmetric layout has a FormID digit in its
// 4th character, so no leading part may be cut off) and is read back with ReadStateRecord.

// What a recall of a slot sets on the panel (each value as the panel's click operations take it).
struct PanelSettings {
    int16_t formID = 0;
    int16_t arrangementLabel = 0;   // ChArrLab
    int16_t boysRotationLabel = 0;  // RotClick
    int16_t girlsRotationLabel = 0; // RotClick
    int16_t boysSequence = 0;       // BClick
    int16_t girlsSequence = 0;      // GClick
    int16_t flip = 0;               // FlipClick
};
std::optional<PanelSettings> RecallSettings(const SquareStateValue& state);

// ---- Vorlax analysis --------------------------------------------------------------------------------
struct VorlaxView {
    QString caption;          // empty: the label stays empty
    QString tip;
    uint32_t colour = 0xE8D8D8;
    int classNumber = 0;      // 1..16, 0 none
};
// The analysis of a state: formation 25 with arrangement digit 5 or less only.
VorlaxView VorlaxAnalysis(const SquareStateValue& state);
// The state code after `code` in its stepping cycle; nullopt outside the table.
std::optional<QString> VorlaxNextCode(const QString& code);
// The 4-digit state code of a state (boys' and girls' rotation, boys' and girls' sequence).
QString VorlaxCode(const SquareStateValue& state);

}  // namespace engine
