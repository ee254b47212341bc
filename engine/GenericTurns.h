// The generic turning calls U-TURN BACK, FACE PARTNER, FACE RIGHT, FACE LEFT, FACE IN, FACE OUT
// and ROLL, computed on any formation of the square floor (8 dancers) or the rectangle (12).
//
// A turn needs no move code: ComputeTurn decides per dancer how far and which way it turns
// (TurnDigits), restricts that to the active dancers, turns the dancers individually or as couples,
// recognises the formation they end in and builds the short animation (4 or 8 frames, plus 4
// frames of glide onto a formation recognised near). The floor window gathers its state into a
// TurnInput, calls ComputeTurn, and then does what the TurnResult says: run an override record
// as a call, give the failure signal, show a message, or write the frames (WriteTurnFrames),
// record the routine line and play the animation. After the animation it applies
// TurnResult::endFormID with the flip TurnEndFlip(turned).
//
// Routine lines of a computed turn carry the id GenericTurnMvID(n, FormID); a Moves row
// GenericTurnOverrideMvID(n, FormID) whose act head fits the actives replaces the computed turn.
//
// Both floors run the same code: the floor's counts (FloorGeometry: 8 or 12 dancers, opposites
// at k + 4 or k + 6, floor size 4400 or 6400) are data carried by TurnInput and TurnAnimation.
#pragma once

#include "engine/ActiveDancers.h"
#include "engine/HexActives.h"
#include "engine/FindForm.h"
#include "engine/FloorDancer.h"
#include "engine/FormationRecord.h"
#include "engine/TurnAnalysis.h"
#include "engine/FloorModes.h"
#include "engine/FloorRegisters.h"
#include "engine/SharedRegisters.h"
#include "platform/ui/MessageBox.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class Logo;

namespace engine {

// The dancers of either floor by slot (index 0 = slot 1): 8 on the square, 12 on the rectangle.
// Made from the floors' fixed-size dancer arrays as they are.
struct TurnDancers : std::vector<FloorDancer> {
    TurnDancers() = default;
    template <size_t N>
    TurnDancers(const std::array<FloorDancer, N>& dancers)   // NOLINT: a conversion by design
        : std::vector<FloorDancer>(dancers.begin(), dancers.end()) {}
};

// ---- Turn numbers, names and ids -------------------------------------------------------------
enum GenericTurn : int16_t {
    TurnUTurnBack = 1, TurnFacePartner = 2, TurnFaceRight = 3, TurnFaceLeft = 4,
    TurnFaceIn = 5, TurnFaceOut = 6, TurnRoll = 7
};
// Caption of the turn label ALab(n) ("U", "FCPT", ...) and the call name in its Tag
// ("U-TURN BACK", ..., "AND ROLL"); empty outside 1..7.
QString TurnCaption(int n);
QString TurnCallName(int n);
// 990000 + n * 1000 + FormID: the routine-line id of a computed turn.
int32_t GenericTurnMvID(int n, int formID);
// 980000 + n * 1000 + FormID: an optional Moves row that replaces the computed turn.
int32_t GenericTurnOverrideMvID(int n, int formID);
// The turn number of a routine-line id 99nFFF (Int(MvID / 1000) - 990), 0 when it is none.
int TurnOfRoutineMvID(int32_t mvID);
// The turn number of a stored override's id 98nFFF (Int(MvID / 1000) - 980), 0 when it is none.
int TurnOfOverrideMvID(int32_t mvID);

// Beats of a turn: 4 for U-TURN BACK, 2 for the others.
int16_t TurnBeats(int n);

// The message box text and code of the two turn failures that explain themselves.
inline const char* TurnMessageCode = "9001011";
QString RollAfterNormaliseMessage();
QString CoupleTurnMessage();

// ---- Act heads -------------------------------------------------------------------------------
// Whether a symmetric act head fits the floor's ActiveCode: by its last 3 characters when it
// begins with "1", the ARKY label is lit or asymmetric-arrangement calling is on, else by value.
bool ActHeadFits(const QString& head, int16_t activeCode, bool arkyLit, bool asymArrangement);
// The first act head of a move text (scanned from character 4 for "X") that fits; empty when none.
QString FittingActHead(const QString& moveText, int16_t activeCode, bool arkyLit, bool asymArrangement);

// ---- Move rows ---------------------------------------------------------------------------------
struct MoveRow {
    QString Move;
    QString Roll;
};
using MoveLookup = std::function<std::optional<MoveRow>(int32_t mvID)>;

// ---- Actives -----------------------------------------------------------------------------------
// The reverse-calling window's own ALL / CT / END labels, when that window is visible.
struct ReverseActives {
    bool visible = false;
    bool all = false;
    bool ct = false;
    bool end = false;
};
// The active dancers among slots 1..half (index 0 = slot 1) by the floor's buttons: ALL; else the
// first selected role button (1..6), narrowed by the first selected qualifier (7..12); else the
// first qualifier alone. nullopt when no button decides. Both panels number these buttons alike;
// a listed position above half counts as that position less half.
std::optional<std::vector<bool>> TurnActiveSlots(const ActivesPanel& panel, int half = 4);
std::optional<std::vector<bool>> TurnActiveSlots(const HexActivesPanel& panel, int half = 6);

// Display::GetTurnActs(digits): the digits of slots 1..half kept for active dancers and "0" for
// the others. In reverse calling the panel's buttons are reset to the reverse window's choice.
// nullopt (CancelFlag -1) when there are no actives.
std::optional<QString> GetTurnActs(const QString& digits, ActivesPanel& panel,
                                   const ReverseActives& reverse = {}, int half = 4);
// HexDisp::GetTurnActs: the rectangle's, six digits, no reverse-calling path.
std::optional<QString> GetTurnActs(const QString& digits, const HexActivesPanel& panel);

// ---- Roll record ---------------------------------------------------------------------------------
// The direction of a cell's last turn in frames 0..startFrame: '1' counter-clockwise, '2'
// clockwise, '0' none.
QChar RollDirection(const FrameBufferType& frames, int cell, int startFrame);
// Display::XGetRoll: the RollRecord of the last animation. The scan starts at callFrames, or four
// frames earlier when the last call glided after a facing mismatch. slotMap[i - 1] is the slot
// (1-based) that the dancer of cell i holds now, 0 for none; an empty map keeps the cells' order.
QString XGetRoll(const FrameBufferType& frames, int callFrames, int16_t facingMismatch,
                 const std::vector<int>& slotMap = {}, int dancers = 8);
// The slot map of the last animation read from the places: cell i's dancer holds the slot now
// standing where cell i stood in frame lastFrame. Empty (cells keep their order) unless every
// cell names exactly one slot.
std::vector<int> SlotMapByPlaces(const FrameBufferType& frames, int lastFrame, const TurnDancers& now);

// ---- Frames of a turn ------------------------------------------------------------------------------
using TurnFrame = std::array<FrameCell, 13>;   // cells 0..12 (cell 0 = couple centre); the
                                                // square uses cells 0..8

struct TurnAnimation {
    std::vector<TurnFrame> frames;   // frames 0..CallFrames
    TurnFrame frame13;               // the end places the recognition looked at
    FloorGeometry geo = SquareFloor; // the floor the frames are of
    int16_t CallFrames() const { return static_cast<int16_t>(frames.empty() ? 0 : frames.size() - 1); }
};

// Every dancer cell in frames 1..end whose facing is -1 takes the frame before's values.
void FillFromBefore(TurnAnimation& anim);

// The individual turn: each dancer with digit 1..4 keeps its place and turns 2 facing steps per
// frame until it has turned a quarter (4 frames) or a half (8 frames). 8 frames when any of
// dancers 1..half turns half, else 4.
TurnAnimation IndividualTurnFrames(const TurnDancers& dancers, const QString& digits,
                                   const FloorGeometry& geo = SquareFloor, FrameCell coupleCentre = {});

// Display::TurnCpl / HexDisp::TurnCpl: the couples of CoupledIDs (2 on the square, 3 on the
// rectangle) pivot about their centres, one facing step per frame for 8 frames; their opposites
// mirror them. Frame 8 is also frame 13.
TurnAnimation TurnCpl(const TurnDancers& dancers, const QString& digits, const QString& coupledIDs,
                      const FloorGeometry& geo = SquareFloor, FrameCell coupleCentre = {});

// Glide onto a formation recognised near: 4 frames more toward the record's places. The mapping
// names a record dancer per dancer 1..half: one digit on the square, two on the rectangle.
void GlideFrames(TurnAnimation& anim, const FormationRecord& record, const QString& mapping, bool turned);
// Facing correction after a facing mismatch: the last frame takes the matched record dancers'
// facings (plus 8 when recognised turned).
void CorrectFacings(TurnAnimation& anim, const FormationRecord& record, const QString& mapping, bool turned);

// Writes a turn into the frame buffer as XClear and the turn leave it: dancer cells cleared in
// every frame, frames 0..CallFrames, cell 0 in frame 0, and frame 13.
void WriteTurnFrames(FrameBufferType& frames, const TurnAnimation& anim);

// ---- The turn ------------------------------------------------------------------------------------
struct TurnInput {
    int16_t n = 0;                      // 1..7
    int16_t FormID = 0;                 // the current formation (start of the turn)
    FloorGeometry geo = SquareFloor;    // the floor's counts and size
    TurnDancers dancers;                // slots 1..geo.dancers, with DancerCodes
    FrameCell coupleCentre;             // cell 0
    // The actives buttons (CPL, groups): the square's panel, or the rectangle's. One of them is
    // needed for every turn but a ROLL right after a call.
    ActivesPanel* panel = nullptr;
    const HexActivesPanel* hexPanel = nullptr;
    ReverseActives reverse;             // square only
    bool checkOverride = true;          // the square looks the override row up here; the
                                        // rectangle's turn command does it before the turn
    int16_t ActiveCode = 0;
    bool arkyLit = false;
    bool asymArrangement = false;
    QString CoupledIDs;
    QString RollRecord;
    // Couple pairs: square CoupleKind cells 5, 6 (ab); rectangle cells 7, 8, 9 (1aabb).
    int couplePair1 = 0, couplePair2 = 0, couplePair3 = 0;
    int16_t arrangement = 0;            // square: the arrangement number 1..6 (mirrored formations)
    int16_t RollActivesFlag = 0;
    int32_t CurrentMvID = 0;
    QString MatchedStartCode;
    // The last animation, for ROLL: its frames, frame count, facing mismatch and slot map.
    const FrameBufferType* lastFrames = nullptr;
    int16_t lastCallFrames = 0;
    int16_t lastFacingMismatch = 0;
    std::vector<int> lastSlotMap;
    bool manualFrameVisible = false;    // manual mode with its frame showing: no failure signal
    bool groupRule = true;
};

struct TurnServices {
    MoveLookup move;                                   // Moves rows (override, roll entries)
    const std::vector<FormationRecord>* formations = nullptr;  // in the formation cursor's order
};

enum class TurnOutcome {
    Started,    // frames, end formation and routine id are ready
    Override,   // run overrideMvID as an ordinary call instead
    Refused,    // nothing moves: see beep and message
};

struct TurnResult {
    TurnOutcome outcome = TurnOutcome::Refused;
    int32_t overrideMvID = 0;
    int16_t beep = 0;                 // VBeep mode to give, 0 none
    QString message;                  // message box text (code TurnMessageCode), empty none
    bool asCouples = false;
    bool rollTurn = false;            // RollTurnFlag
    bool rollLabelLit = false;        // the ROLL label shows 0xE0F0D0 while an expected end is sought
    QString digits;                   // effective TurnDigits (8, rectangle 12)
    int16_t expectedEnd = 0;          // E
    // Recognition.
    int16_t endFormID = 0;            // TurnEndFormID
    bool turned = false;              // TurnedRecognition
    QString mapping;                  // DancerMapping
    int16_t FacingMismatch = 0;
    // Animation and the call's bookkeeping.
    TurnAnimation animation;
    int16_t CallFrames = 0;
    QString CallName;
    int16_t CallBeats = 0;
    int32_t routineMvID = 0;
    // Floor state the turn changes.
    bool rollRecordChanged = false;   // RollRecord rebuilt (ROLL) or emptied (couple turn)
    QString RollRecord;
    bool coupledIDsEmptied = false;
};

// Display::GetTurn(n, FormID) with FloorState below 1 and n = 1..7.
TurnResult ComputeTurn(const TurnInput& in, const TurnServices& services);

// The flip the floor takes when the turn's end formation is applied.
inline int16_t TurnEndFlip(bool turned) { return turned ? 1 : 0; }
// The rectangle keeps its flip and only corrects its parity once the frames are built: recognised
// as stored with flip 1 or 3, or turned with flip 0 or 2, the flip goes up by one (4 becomes 0).
int16_t HexTurnFlip(int16_t flip, bool turned);

// Display::GetTurn(0, 0): the formation the dancers stand in now. formID is negated when it was
// recognised turned a quarter, 0 when nothing was recognised; mapping is the DancerMapping.
struct FloorRecognition {
    int16_t formID = 0;
    QString mapping;
};
FloorRecognition RecogniseFloor(const std::vector<FormationRecord>& records, const TurnDancers& dancers,
                                bool groupRule = true, const FloorGeometry& geo = SquareFloor);

}  // namespace engine
