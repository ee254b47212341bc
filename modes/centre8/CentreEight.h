// Centre-eight mode of the rectangle floor: the eight dancers in the middle of a rectangle
// formation are called as a square formation with square calls, while the four outer dancers
// step aside and come back.
//
// The rectangle floor's parts hold one CentreEight (`centre`): it builds the CT frame's labels of
// the window and answers their clicks, and the floor's events and the floor engine's hooks bring
// it the rectangle's moments (its mapping wanted, a call, turn or SWEEP while the centre eight are
// called, the end of such a call). Callers reach CTSet, CTPrep, CTInitCall, CTGetForm, CTAdjust,
// CTGetActs, CTActClick, CTGetCode, CTMarkCalls, CTCheckActs, CTActMark and CTGetTurn here.
// The rules on values (mapping, placement, the outer dancers' room, the fits after a call) are
// modes/centre8/CentreMap; this class keeps the mode's state and applies them to the floor.
// Every refusal puts the floor back as it stood and says why (failure signal, message box).
#pragma once

#include "engine/ActiveDancers.h"
#include "engine/FloorDancer.h"
#include "modes/centre8/CentreMap.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class HexDisp;
namespace modes { class RoutinePort; }
namespace engine {
struct HexStateInput;
}

namespace centre8 {

class CentreNeighbours;

// The CT frame's labels: 0 "ALL", 1 "HD", 2 the rectangle's OUT4, 3..6 CT END VCT VEND,
// 7..12 INF OUTF BX BL BS GS, 13 CPL, 14 "8", 15 TWC, 16 "ALL" (all twelve), 17 the title
// (the rectangle's CT8), 20 ANYHND.
inline constexpr int CtLabelCount = 21;
enum class LabelLook : uint8_t { Greyed, White, Selected };
QString CaptionOf(int index);

class CentreEight {
public:
    explicit CentreEight(HexDisp& floor) : hex_(floor) {}
    // The neighbours the composition hands over: the floor's routine panel, and the call panel
    // and split mode beside the centre eight.
    void connect(modes::RoutinePort& routine, CentreNeighbours& around) {
        routine_ = &routine;
        around_ = &around;
    }
    // The CT frame's labels placed and captioned over the actives panel, and their handlers.
    void Build();

    // ---- State (HexCallingMode and CTMap live on the floor's engine) ---------------------------
    int16_t CTFormID = 0;
    int16_t CTShadowFormID = 0;
    int16_t CTEndFormID = 0;
    int16_t CTRotation = 0;
    std::array<int16_t, 7> CTSexes{};
    int16_t CTArrangement = 0;
    int16_t CTActiveCode = 0;
    int16_t CTVariantFormID = 0;
    QString ActivesText;
    std::array<LabelLook, CtLabelCount> look{};
    std::array<QString, CtLabelCount> tag{};

    // The mapping of the current rectangle formation; HexCallingMode 1 when the
    // formation has a centre-eight form, else 0. A damaged row is refused with a message.
    void CTSet();
    // 1 shows the CT frame and greys what the mode does not use, 0 undoes it.
    void CTPrep(int16_t mode);
    // The rectangle's CT8 label: enters the mode (state 2). False when the formation has no
    // centre-eight form (the rectangle's own click goes on).
    bool Enter();
    // Leaves the mode to the rectangle's actives (state 1), the CT frame hidden.
    void Leave(int16_t hexLabel);
    void onCtActLabClick(int16_t index);
    void onCTFrameDblClick() { CTActMark(-1); }

    // ---- Actives and availability -----------------------------------------------------------------
    void CTGetActs();
    void CTActClick(int16_t index);
    void CTGetCode();
    void CTMarkCalls();
    void CTCheckActs();
    void Show();                     // the labels onto the CT frame
    void ShowMode();                 // Prep(1), actives, code, marks, labels: the mode on show

    // ---- Calls ----------------------------------------------------------------------------------------
    // Square call mvid for the centre eight.
    void CTInitCall(int32_t mvid);
    // The glide from a group-50 layout onto its base formation (frames -4..0).
    void Shadow();
    // The outer dancers' room in the built frames.
    void CTAdjust();
    // At the end of a centre-eight call or turn. rotationHint >= 0 names the
    // rotation the centre eight are sought in first (a turn knows it), else it follows the call.
    void CTGetForm(int16_t endID, int rotationHint = -1);
    // "ALL" in state 3: the dancers put on the real formation of the remembered variant; false
    // when it does not resolve (nothing changed).
    bool ResolveVariant();

    // ---- Routine lines (CentreState.cpp) --------------------------------------------------------
    // The centre's part of a step's record: square formation, map, rotation, arrangement,
    // actives, the CT8 caption, variant and layout; in state 3 the dancers by their digits
    // (square slots 1..4, then the two outer cells).
    void FillState(engine::HexStateInput& in) const;
    // The floor drawn in one frame as a state-3 line recorded it, the mode
    // restored with it. False (nothing changed) for a line that does not describe a floor.
    bool ShowRecorded(const engine::HexStateInput& s);

    // ---- Turns and SWEEP (CentreTurns.cpp) ---------------------------------------------------------
    // Generic turn n (1 U .. 7 ROLL) of the active centre dancers, recognised
    // as a square formation; the outer four stand still. EndTurn works off its end.
    void CTGetTurn(int16_t n);
    void EndTurn();
    // SWEEP: a quarter in the direction the active centre dancers last turned.
    void Sweep();
    int16_t CTTurnEndFormID = 0;
    // The CT frame's selection as a square actives panel (ALL, roles, qualifiers, CPL, "8", TWC).
    engine::ActivesPanel turnPanel() const;
    // The direction of each square slot's last turn in the last animation, '0' '1' '2'.
    QString rollRecord() const;
    // The active centre slots 1..4 by the CT frame (index 0 = slot 1).
    std::vector<bool> activeSlots() const;
    // -1 marks the active centre dancers on the floor; 0 answers in
    // MessageInput which of cells 1..6 are active.
    void CTActMark(int16_t mark);
    // The cells 1..12 the CT frame's actives name (slots and their opposites).
    std::array<bool, 13> activeCells() const;

    bool active() const;             // HexCallingMode 2 or 3

    // The square formation row by FormID (nullopt when there is none).
    std::optional<engine::FormationRecord> square(int formID) const;

    // The floor and the mode put back as the call found them, with the message (a split part's
    // end that cannot be placed uses it as well).
    void refuse(const QString& text, const QString& code, int16_t beep);

private:
    modes::RoutinePort* routine_ = nullptr;
    CentreNeighbours* around_ = nullptr;
    std::array<QString, 13> dancerCodes() const;
    void restore();                  // the floor and the mode as the call found them
    void startMode();                // state 2 with its labels and calls
    void snapshot();                 // before_ from the floor and the mode as they stand
    EndSearch search(int16_t endID) const;
    Cells cells() const;
    bool takeRectangle(const engine::FormationRecord& rec, const RectangleFit& fit);
    bool turned_ = false;            // the turn being danced was recognised turned a quarter

    HexDisp& hex_;
    // What a call found, for putting it back when its end is refused.
    struct Before {
        engine::HexDancers dancers;
        int16_t mode = 0, formID = 0, rotation = 0, arrangement = 0;
        std::array<int16_t, 9> map{};
        std::array<int16_t, 7> sexes{};
    };
    Before before_;
    std::array<uint32_t, 9> arrColours_{};
    std::array<uint32_t, 4> flipColours_{};
    bool prepared_ = false;
};

}  // namespace centre8
