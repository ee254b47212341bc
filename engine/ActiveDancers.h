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
#include <vector>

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

// ---- Shared by the square's and the rectangle's panels ----------------------------------------
// Both floors number their buttons alike where it matters here: 0 ALL, 1..6 roles, 7..12
// qualifiers (7, 8 carry qualifier digits 1, 2; 9, 10 BX, BL carry 7, 8; 11, 12 BS, GS), 13 CPL.

// "Clear": every button of the range turns white unless it is not applicable.
void ClearActButtons(std::span<ActState> state, int from, int to);
// One button turns white unless it is not applicable.
void WhiteActButton(std::span<ActState> state, int button);
// A role or qualifier press: ALL turns white; a selected button n turns white; otherwise the
// buttons from..to are cleared and n is selected.
void ToggleActInRange(std::span<ActState> state, int n, int from, int to);
// A press on TWC or ANYHND (button n): a selected n turns white, ALL is selected and 1..12 are
// cleared; a white n clears 5..12, turns ALL and the all-dancers button `everyone` white and is
// selected.
void ToggleThoseWhoCan(std::span<ActState> state, int n, int everyone);

// A button that adds a digit to the ActiveCode.
struct ActDigit {
    int button;
    int16_t add;
};
// The first selected button in `order`, nullptr when none is.
const ActDigit* FirstSelectedDigit(std::span<const ActState> state, std::span<const ActDigit> order);

// The digits of an ActiveCode (1000*A + 100*R + 10*Q + C); a negative code reads as all zeros.
struct ActCodeDigits {
    int A = 0, R = 0, Q = 0, C = 0;
};
ActCodeDigits SplitActiveCode(int code);

// The positions 1..count of one half of a floor (each with its opposite, position + count) that
// a code's role R and qualifier Q mark; index 0 and indices above count stay false.
// `all` marks every position. `roleTag` lists the role group's positions, `tag` holds the panel's
// button tags (Q = 1, 2 read button Q + 6, Q = 7, 8 button Q + 2), `sex` the sex at each position
// (Q = 5 boys, 6 girls). With R > 0 the qualifier narrows the role group; on the square Q = 1, 2
// narrow it too, on the rectangle they keep the whole role group (`qualifierGroupsNarrow`).
std::array<bool, 7> MarkPositions(int count, int R, int Q, bool all, const QString& roleTag,
                                  std::span<const QString> tag, const std::array<int, 7>& sex,
                                  bool qualifierGroupsNarrow);

// Background of a floor's actives label: 0xE0FFFF while ARKY is selected, else 0xF0F0F0.
uint32_t ArkyLabelColour(bool arky);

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

// The dancers the role digit R of an active code names in the formation on the floor: positions
// 1..4 as bits 0..3 (each with its opposite); R 0 every dancer, R 1..6 the formation's Hd., Sd.,
// CT, END, VCT and VEND columns; 0 for a column the formation does not have.
using RoleDancers = std::array<uint8_t, 7>;
RoleDancers RoleDancersOf(const ActivesPanel& panel);

// The other active codes that name the same dancers as `code` in the formation: the same
// arrangement, qualifier and couple digits with another role that names the same dancers (CT
// where the centres are the heads, ALL where a role names everybody). A move block written for
// one of them is a block for these dancers. In role order; none for a code without a role digit.
std::vector<int16_t> SameDancerCodes(int code, const RoleDancers& roles);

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
