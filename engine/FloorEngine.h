// The dance floor engine of one floor: its dancers and the call in progress, and the move-code
// interpreter that turns a call's MoveCode into every frame of its animation.
//
// One FloorEngine serves the square floor (Display, 8 dancers) and one the rectangle floor
// (HexDisp, 12 dancers); the floor window owns it and calls:
//   Display::GetCall / HexDisp::GetCall   -> FloorEngine::GetCall
//   Display::ExCall  / HexDisp::ExCall    -> FloorEngine::ExCall
//   Display::XClear  / HexDisp::XClear    -> FloorEngine::XClear
//   HexDisp::HexShadow                    -> FloorEngine::HexShadow
//   Display::GetCouples / HexDisp::GetCouples -> FloorEngine::GetCouples
// The movement macros are the members of FloorEngine::macros (MacroRunner).
//
// What belongs to other parts of the program (the failure signal, the formation lists, the
// player, the call labels) is reached through FloorHooks; a hook that is not set does nothing.
// GetCall answers what the matched block adds; the other results pass through the registers:
// CancelFlag, CurrentMvID, MatchedStartCode.
#pragma once

#include "engine/ActHead.h"
#include "engine/EngineMath.h"
#include "engine/FloorDancer.h"
#include "engine/FloorModes.h"
#include "engine/MacroRunner.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace engine {

// A formation row as the engine reads it (named apart from the recognition's FormationRecord,
// which holds the whole row): the dancer fields by position (left 4, top 4,
// facing 2) and the variant reference CTText (rectangle).
struct FloorRecord {
    int16_t FormID = 0;
    std::array<QString, 13> Dancer;   // positions 1..12 (square 1..8)
    QString CTText;
};

struct FloorHooks {
    std::function<void(int16_t mode)> VBeep;                 // the failure signal
    std::function<void(int16_t mode)> MarkCLab;              // -1 mark the calling control, 0 unmark
    std::function<void(int16_t endFormID)> EndPrep;          // may set CancelFlag
    std::function<void(int16_t endFormID)> GetFormation;     // may set CancelFlag
    std::function<void(int16_t flip)> FlipClick;
    std::function<void(int16_t formID)> SetFormListTag;
    std::function<void(int16_t mode)> ArrRev;
    std::function<void()> StartTimer;                        // the player
    std::function<void()> StartNextCallTimer;
    std::function<void(int16_t turn, int16_t formID)> GetTurn;  // answers in MessageResult
    std::function<std::optional<QString>(int32_t mvID)> MoveText;          // rectangle rows 998/999
    std::function<std::optional<FloorRecord>(int16_t formID)> Formation;  // HexShadow
    std::function<void()> CTShadow;
    std::function<void()> CTAdjust;
    std::function<void(int16_t endFormID)> CTGetForm;       // the end of a centre-eight call
    std::function<void(int16_t endFormID)> ZGetForm;        // the end of a call on a split part
    // The blocks of the call's move that the calling console does not offer (square); the floor
    // passes them over, so that a call is danced from the block that made it callable.
    std::function<BlockFilters(int callID)> BlockFilter;
    // The other active codes that name the same dancers as a code in the formation on the floor
    // (square): a block written for one of them is danced when none is written for the code.
    std::function<std::vector<int16_t>(int16_t code)> SameDancers;
};

class FloorEngine {
public:
    explicit FloorEngine(const FloorGeometry& geometry);
    FloorEngine(const FloorEngine&) = delete;
    FloorEngine& operator=(const FloorEngine&) = delete;

    const FloorGeometry& geo;
    FloorHooks hooks;
    // The modes of the parts around the floor (the program's value unless the composition hands
    // another).
    FloorModes* modes = &FloorModesOfProgram();

    // ---- Per-floor dancer state (cells 0..8, rectangle 0..12; cell 0 = couple centre) --------
    std::array<int16_t, 13> DancerX{};
    std::array<int16_t, 13> DancerY{};
    std::array<QString, 13> DancerCodes;
    std::array<int16_t, 13> DancerIDs{};
    std::array<int16_t, 13> CoupleKind{};
    int16_t FloorFlip = 0;
    int16_t ActiveCode = 0;
    int16_t AsymActiveCode = 0;
    QString RollRecord;
    int16_t FloorState = 0;
    int16_t CallSource = 0;
    int16_t CallFrames = 0;
    int16_t CallStartFormID = 0;
    int16_t EndFormID = 999;
    int16_t AsymBlockMatched = 0;
    QString CoupleDancers;
    QString CoupledIDs;
    QString CoupleExcluded;
    int16_t CombiFirstFrames = 0;
    int16_t ReplayFlag = 0;
    int16_t FacingMismatch = 0;
    int16_t RollActivesFlag = 0;
    int16_t SexTurnMode = 0;
    int16_t CallFlipIncrement = 0;        // quarter turns the running call adds at its end

    // ---- What the floor window and the special modes tell the engine ------------------------
    bool ArkyLit = false;                 // the ARKY label is lit: heads compare on 3 digits
    bool AsymArrangementFlag = false;     // square: asymmetric-arrangement calling
    QString CombiTag;                     // square: per dancer "1" call 1, "2" call 2, "3" out
    std::array<int16_t, 3> CombiFraction{0, 6, 6};  // square: 6 whole, 3 half, 2 third, 4 2/3
    int16_t HexCallingMode = 0;           // rectangle: 0 normal .. 5 split
    std::array<int16_t, 9> CTMap{};       // rectangle dancer on centre-eight square slot 1..8
    bool CTGroup50 = false;               // the centre eight stand in a formation of group 50
    int16_t CTActiveCode = 0;             // rectangle: the centre eight's active code
    int16_t CurrentFormID = 0;            // rectangle: the floor's current formation

    MacroRunner macros;

    // Lays a formation record on the floor in a flip: dancer k stands on position k with the
    // DancerID of codes[k]; the couple centre is reset. Answers false for a damaged record.
    bool LayFormation(const FloorRecord& rec, int16_t flip, const std::array<int16_t, 13>& dancerIDs);

    // What GetCall answers: the quarter turns the matched block adds to the floor's flip and, on
    // a split square, the end formation of the part's call (the split code works out the rest).
    // A refused call leaves CancelFlag set as before.
    struct CallStart {
        int16_t flipIncrement = 0;
        int16_t splitEndFormID = 0;
    };
    // Display::GetCall / HexDisp::GetCall. With FloorState 1 the text is ignored and the call is
    // finished; otherwise the text is read and the frames are built. callID is the call danced
    // (the calling console's offered blocks follow it); moveMvID is the MvID of the move row the
    // text comes from.
    CallStart GetCall(const QString& moveText, int32_t moveMvID = 0, int callID = 0);

    // Display::ExCall / HexDisp::ExCall: builds the frames from the part slots.
    void ExCall(int16_t asym);

    // Display::XClear / HexDisp::XClear
    void XClear();

    // The dancers as values (slots 1..N -> index 0..N-1), and back; N is the floor's dancer count
    // (8 square, 12 rectangle).
    template <size_t N>
    std::array<FloorDancer, N> DancersOf() const {
        std::array<FloorDancer, N> d;
        ReadDancers(d);
        return d;
    }
    void ReadDancers(std::span<FloorDancer> out) const;
    void SetDancers(std::span<const FloorDancer> dancers);
    // A new formation's dancers: the floor cleared, frame 1 and the slots set.
    void LayStartDancers(std::span<const FloorDancer> dancers);

    // HexDisp::HexShadow
    void HexShadow();

    // Display::GetCouples / HexDisp::GetCouples
    void GetCouples();

    // The frames the filled part slots need (before the shadow glides); 0 when none.
    int PartFramesNeeded() const;

private:
    void refuse();
    void finishCall();
    int readParts(const QString& text, int markerPos, bool asym, int callID);
    std::optional<std::array<std::array<int, 2>, 13>> shadowOffsets();
    int extraFrames();
    void beep(int16_t mode) { if (hooks.VBeep) hooks.VBeep(mode); }
    bool centreEight() const { return geo.rectangle && HexCallingMode >= 2 && HexCallingMode <= 3; }
    // Square calls on the rectangle: the centre eight, or one part of a split rectangle (4, 5).
    bool squareCallsOnRectangle() const { return geo.rectangle && HexCallingMode >= 2 && HexCallingMode <= 5; }
};

// CallEditor::YMask: the 8-character mover mask of an asymmetric part (character j "1" when bit
// j-1 of the number is set); 0, and 256 or more, give the single character "0".
QString YMask(int number);

}  // namespace engine
