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

}  // namespace engine
