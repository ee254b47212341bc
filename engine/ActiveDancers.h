// The actives panel of the square floor as a value: which dancer groups the current formation
// offers, how pressed buttons exclude each other, and the ActiveCode that names the chosen group
// in the layout of a move's act head:
//
//   ActiveCode = 1000*A + 100*R + 10*Q + C
//   A arrangement: 1 + selected arrangement label 1..6 (1 when none)
//   R role: 1 the formation's Hd. column, 2 its Sd. column, 3 CT, 4 END, 5 VCT, 6 VEND
//   Q qualifier: 1 INF, 2 OUTF, 3 TWC, 4 ANYHND, 5 BS, 6 GS, 7 BX, 8 BL
//   C 1 CPL, 2 all eight
//
// The window keeps one ActivesPanel per floor, shows each button's state as its colour and the
// actives text in its label; these functions do the rest.
#pragma once

#include "engine/FloorDancer.h"
#include "engine/FormationRecord.h"

#include <QString>

#include <array>
#include <cstdint>
#include <span>

namespace engine {

enum class ActState : uint8_t { NotApplicable, Available, Selected };

// Button colours of the panel (0xBBGGRR).
constexpr uint32_t ActSelectedColour = 0xFFC4F0;
constexpr uint32_t ActAvailableColour = 0xFFFFFF;
constexpr uint32_t ActNotApplicableColour = 0xE8D8D8;
uint32_t ActColour(ActState s);

enum ActButton : int {
    ActALL = 0, ActHD = 1, ActSD = 2, ActCT = 3, ActEND = 4, ActVCT = 5, ActVEND = 6,
    ActINF = 7, ActOUTF = 8, ActBX = 9, ActBL = 10, ActBS = 11, ActGS = 12,
    ActCPL = 13, ActEIGHT = 14, ActTWC = 15, ActANYHND = 16,
    ActButtonCount = 17
};

// The group columns of a formation on buttons 1..10 (both floors): ALL (button 0) is selected; a
// Null column or one whose value is 0 makes its button not applicable; otherwise the button's
// tag is the column text and it becomes available, or stays selected, in which case ALL turns
// white.
void FillGroupButtons(std::span<ActState> state, std::span<QString> tag, const std::array<QString, 10>& groups);

// The caption of a button; in 2-couple mode CT reads "ALL 4", VCT "CT" and VEND "END".
QString ActCaption(int button, bool twoCoupleMode = false);

struct ActivesPanel {
    std::array<ActState, ActButtonCount> state{};
    std::array<QString, ActButtonCount> tag;   // dancer digits of each group (opposites implied)
    int16_t hdLink = 0;                        // group button 3..10 holding the real heads, 0 none
    int16_t sdLink = 0;
    int16_t HeadsSidesSwapped = 0;
    int16_t PairingFlag = 0;
    std::array<int16_t, 7> CoupleKind{};       // cells 1..4 sex at positions 1..4; 5, 6 couple pairs
    bool arky = false;
    int16_t arrangementLabel = 1;              // selected arrangement label 1..6, 0 none
    bool twoCoupleMode = false;

    // Results of GetActCode.
    int16_t ActiveCode = 0;
    QString ActivesText;
    int16_t ActivesVariant = 0;

    ActivesPanel();   // ALL selected, every other button available
    bool selected(int b) const { return b >= 0 && b < ActButtonCount && state[b] == ActState::Selected; }
};

// CoupleKind cells 1..4 (the sex at positions 1..4) and the DancerIDs of positions 1..8, from
// the dancers' codes, as the formation loading writes them.
void SetCoupleSexes(ActivesPanel& panel, const SquareDancers& dancers);
std::array<int, 8> DancerIDsOf(const SquareDancers& dancers);

// GetActives: which groups the formation offers, their tags, links, HeadsSidesSwapped,
// PairingFlag (formation 2) and CoupleKind cells 5, 6. `ids` are the DancerIDs of positions 1..8,
// `flip` the floor's flip. A selection that still applies stays.
void GetActives(ActivesPanel& panel, const FormationRecord& record, const std::array<int, 8>& ids, int flip);

// GetActCode: ActiveCode, ActivesText and ActivesVariant from the buttons. With combiOpen the
// 8-character limit mask of the COMBI panel is returned, otherwise an empty text.
QString GetActCode(ActivesPanel& panel, int formID, bool combiOpen = false);

// ActClick: button n pressed. Returns the cancel flag (-1 for a not-applicable button, which
// changes nothing); afterwards the code is recomputed.
int16_t ActClick(ActivesPanel& panel, int n, int formID);

// The text of the actives label: captions of the selected buttons, blank-separated, trimmed.
QString ActivesLabelText(const ActivesPanel& panel);
// Background of the actives label: 0xE0FFFF while ARKY is selected, else 0xF0F0F0.
uint32_t ActivesLabelColour(const ActivesPanel& panel);

// ARKY toggle.
void ArkClick(ActivesPanel& panel);

// ShowActives: a stored code shown on the buttons (ActiveCode unchanged).
void ShowActives(ActivesPanel& panel, const QString& code);

// SetHActs: the actives digit D of a near-miss call selects its button and sets the code.
void SetHActs(ActivesPanel& panel, int D);

// The marks of the active dancers: positions 1..4 (their opposites alike) and the extra pairs of
// the formations 28, 29, 79, 80 for CT and END; picture 2 when an extra applies, else 0.
struct ActiveMarks {
    std::array<bool, 5> marked{};   // index 1..4
    int extraA = 0, extraB = 0;     // extra dancers (positions 1..8), 0 none
    int picture = 0;
};
ActiveMarks MarkActives(const ActivesPanel& panel, int formID);

// The 8-character mask of the dancers in a code's role and qualifier, as the COMBI limit uses it.
QString LimitMask(const ActivesPanel& panel);

}  // namespace engine
