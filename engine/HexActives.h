// The actives panel of the rectangle floor as a value: which of its group buttons the current
// rectangle formation offers, their captions (from the formation's group) and dancer digits, and
// the couple cells the formation defines.
//
// Buttons HxActLab 0..15 and 20: 0 "ALL", 1..8 group buttons captioned by the formation group
// (defaults CT8, OUT4, CT4, OUT8, CT, END, VCT, VEND), 9 "BX", 10 "BL", 11 "BS", 12 "GS",
// 13 "CPL", 14 "12", 15 "TWC", 20 "ANYHND". A tag lists positions 1..6 (the opposite, position
// + 6, is implied); button 0's tag is "123456".
#pragma once

#include "engine/ActiveDancers.h"
#include "engine/FormationRecord.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace engine {

enum HexActButton : int {
    HxALL = 0, HxGroup1 = 1, HxGroup8 = 8, HxBX = 9, HxBL = 10, HxBS = 11, HxGS = 12,
    HxCPL = 13, HxTWELVE = 14, HxTWC = 15, HxANYHND = 20,
    HxButtonCount = 21   // indices 16..19 are unused
};

// The fixed captions (buttons 0 and 9..15, 20); empty for the group buttons and unused indices.
QString HexActCaption(int button);

// The captions of the group buttons 1..8 when the formation group gives none of its own.
const std::array<QString, 9>& HexDefaultGroupCaptions();

// HexDisp::GetGroupLab: one group caption adjusted for the formation: "OUT8" in formation 306
// reads "OUTF"; "VCT" in formations 317 and 318 reads "CT4" and "VEND" there reads empty; any
// other caption stays.
QString GetGroupLab(const QString& caption, int formID);
// The register form: caption in and out through MessageText, FormID in MessageResult.
void GetGroupLabToRegisters();

struct HexActivesPanel {
    std::array<ActState, HxButtonCount> state{};
    std::array<QString, HxButtonCount> tag;
    std::array<QString, 9> groupCaption;       // buttons 1..8 (index 0 unused)
    std::array<int32_t, 10> CoupleKind{};      // cells 1..6 sex at positions 1..6; 7..9 pairs 1aabb
    bool arky = false;

    HexActivesPanel();   // ALL selected, every other button available
    bool selected(int b) const { return b >= 0 && b < HxButtonCount && state[b] == ActState::Selected; }
    // The caption a button shows now.
    QString caption(int b) const;
};

// The couple pairs of a formation's Pairs column: three values 1aabb from characters 1-4, 5-8
// and 9-12; all 0 unless the column is exactly 12 characters long.
std::array<int32_t, 3> HexCouplePairs(const QString& pairs);

// HexDisp::GetActives. `groupLabels` are the formation group's captions at field positions
// 3..10 of its FormGroups row (nullopt when the group row is missing: the captions stay empty);
// `sexes` the sex (1 boy, 2 girl) at positions 1..6. A selection that still applies stays.
void HexGetActives(HexActivesPanel& panel, const FormationRecord& record,
                   const std::optional<std::array<QString, 8>>& groupLabels, const std::array<int16_t, 6>& sexes);

// The text of the actives label (captions of the selected buttons 0..15, blank-separated,
// trimmed; ANYHND is not shown).
QString HexActivesLabelText(const HexActivesPanel& panel);

// HexDisp::GetActCode: the rectangle's ActiveCode (1000*A + 100*R + 10*Q + C) and ActivesText from
// the buttons and the selected arrangement label ArrLab 0..8 (-1 none).
//   A = 1 + the arrangement label (1 OTHER, 2 NORM, ... 9 A VI); no label selected: no thousands.
//   R = the first selected group button 1..6, Q its qualifier: group button 7 (1), 8 (2), BS (5),
//   GS (6), BX (7), BL (8), TWC (3) in that order; C: CPL 1, else "12" 2. ANYHND adds nothing.
// BS or GS alone (ALL or nothing among 0..6) whose positions are exactly those of one applicable
// group button 2..6 are coded as that group (R = its index, the last match wins, no qualifier,
// text "BS " / "GS "). Under the OTHER arrangement, or when the selected role's tag has fewer than
// two digits, BS and GS are turned white on the panel and not coded (and ALL is selected again when
// nothing else is). An empty text reads "ALL ".
struct HexActCode {
    int16_t ActiveCode = 0;
    QString ActivesText;
    int16_t group = 0;   // the group button standing for BS / GS, 0 when coded plainly
};
HexActCode HexGetActCode(HexActivesPanel& panel, int arrangementLabel);

// HexDisp::HxActClick, the button logic: button n (0..15 or 20) pressed. A press on a
// not-applicable or unknown button is ignored. Otherwise any press but TWC's turns TWC white and:
//   0 ALL        every button white, ALL selected
//   1..6, 7..12  ALL white; a selected n turns white, else its range is cleared and n selected
//   13 CPL       a selected CPL turns white; else selected, unless a selected group button 1..10
//                lists other than four positions (then nothing changes)
//   14 "12"      a selected "12" turns white; else 1..15 cleared, "12" selected, ALL white
//   15 TWC, 20 ANYHND  a selected n turns white, ALL selected, 1..12 cleared; a white n clears
//                5..12, ALL and "12" turn white and n is selected
// When no button 1..15 but CPL is selected (ANYHND counts when it was pressed), ALL is selected.
// Returns whether any button changed state. The caller follows an applicable press with
// HexGetActCode and the floor's own steps (availability, resolution check, marks).
bool HexActClick(HexActivesPanel& panel, int n);

// Whether a press on button n is taken at all (an existing button that is not "not applicable").
bool HexActApplicable(const HexActivesPanel& panel, int n);

// HexDisp::HxArkClick: the three ARKY labels toggle together; returns the new state.
bool HexArkClick(HexActivesPanel& panel);
// Background of the actives label: 0xE0FFFF while ARKY is selected, else 0xF0F0F0.
uint32_t HexActivesLabelColour(const HexActivesPanel& panel);

// The marks of HexDisp::ActMark: positions 1..6 (each with its opposite, position + 6) of the
// code's role R and qualifier Q; C is not looked at. R = Q = 0 marks all six; R > 0 marks the
// role button's tag, narrowed by BS / GS (Q = 5, 6) or BX / BL (Q = 7, 8) but not by group
// buttons 7, 8; R = 0 marks the group of Q alone (TWC marks none). Index 0 stays false.
std::array<bool, 7> HexMarkActives(const HexActivesPanel& panel, int16_t activeCode);
// The 6-character mask of marked positions 1..6 ("1" marked, else "0"), as the sweep reads it
// from MessageInput; the 3D view takes it twice (positions 7..12).
QString HexMarkMask(const std::array<bool, 7>& marked);

}  // namespace engine
