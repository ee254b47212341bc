// Centre-eight mode in the routine list: what a step recorded in the mode keeps (the centre's
// square formation, its map, rotation, arrangement and actives, the dancers by their digits) and
// the floor drawn again from such a line (HexDisp::CTShowState).
#include "modes/centre8/CentreEight.h"

#include "engine/EngineMath.h"
#include "engine/HexDisp.h"
#include "engine/HexState.h"
#include "routines/RoutineFormat.h"
#include "shell/Globals.h"
#include "shell/database/Tables.h"

namespace centre8 {

namespace {

// The two outer cells (1..6) of a centre map: the cells no square slot names.
std::array<int, 2> OuterCells(const std::array<int16_t, 9>& map) {
    std::array<bool, 13> centre{};
    for (int k = 1; k <= 8; ++k)
        if (map[k] >= 1 && map[k] <= 12) centre[map[k]] = true;
    std::array<int, 2> out{};
    int n = 0;
    for (int c = 1; c <= 6 && n < 2; ++c)
        if (!centre[c]) out[n++] = c;
    return out;
}

}  // namespace

void CentreEight::FillState(engine::HexStateInput& in) const {
    const engine::FloorEngine& fl = hex_.floor;
    in.centre = fl.HexCallingMode == 3;
    in.centreFormID = CTFormID;
    in.activeCode = CTActiveCode;
    in.centreRotation = CTRotation;
    in.centreArrangement = CTArrangement;
    in.centreCaption = hex_.CtActLab.exists(17) ? hex_.CtActLab(17).Caption() : CaptionOf(17);
    in.shadowFormID = CTShadowFormID;
    if (CTVariantFormID != 0) in.matchedFormID = CTVariantFormID;
    if (fl.HexCallingMode != 3) return;
    // The dancers by their digits: square slots 1..4, then the two outer cells.
    QString order;
    auto digitOf = [&](int cell) {
        const QString d = engine::HexRotNum(QString::number(engine::DancerIDOf(fl.DancerCodes[cell])));
        return d.isEmpty() ? QStringLiteral("0") : d;
    };
    for (int k = 1; k <= 4; ++k) order += digitOf(fl.CTMap[k]);
    for (int c : OuterCells(fl.CTMap)) order += c ? digitOf(c) : QStringLiteral("0");
    in.dancerOrder = order;
}

bool CentreEight::ShowRecorded(const engine::HexStateInput& s) {
    engine::FloorEngine& fl = hex_.floor;
    // The rectangle formation the outer dancers stand in: the variant when one was remembered.
    const std::vector<engine::FormationRecord> rows = engine::LoadHexFormations(tables().HexFmData);
    const engine::FormationRecord* rect = nullptr;
    const engine::FormationRecord* variant = nullptr;
    for (const engine::FormationRecord& r : rows) {
        if (r.FormID == s.formID) rect = &r;
        if (s.matchedFormID != s.formID && r.FormID == s.matchedFormID && r.fgroup() == 49) variant = &r;
    }
    const std::optional<engine::FormationRecord> sq = square(s.centreFormID);
    if (!rect || !sq || s.dancerOrder.size() != 6 || s.flip < 0 || s.flip > 3 || s.centreRotation < 0 ||
        s.centreRotation > 3)
        return false;
    std::array<int16_t, 9> map{};
    for (int k = 1; k <= 4; ++k) {
        const int c = s.ctMap[k - 1];
        if (c < 1 || c > 12) return false;
        map[k] = static_cast<int16_t>(c);
        map[k + 4] = static_cast<int16_t>(OppositeCell(c));
    }
    // The dancers: ids from the digits, places from the two formations.
    const std::array<int, 2> outer = OuterCells(map);
    auto idsOf = [&](int i) { return engine::HexRotName(s.dancerOrder.mid(i, 1)); };   // "1113"
    engine::HexDancers dancers{};
    const engine::HexDancers places = engine::HexPlaceFormation(variant ? *variant : *rect, s.flip);
    for (int n = 0; n < 2; ++n) {
        const QString ids = idsOf(4 + n);
        if (outer[n] == 0 || ids.size() != 4) return false;
        for (int half = 0; half < 2; ++half) {
            const int c = outer[n] + 6 * half;
            engine::FloorDancer d = places[c - 1];
            d.code = engine::MakeDancerCode(ids.mid(2 * half, 2).toInt(), d.facing);
            dancers[c - 1] = d;
        }
    }
    for (int k = 1; k <= 8; ++k) {
        const QString ids = idsOf(k <= 4 ? k - 1 : k - 5);
        if (ids.size() != 4) return false;
        const engine::RecordDancer r = sq->dancer(k);
        const Placed p = CentrePlace(r.left, r.top, r.facing, s.centreRotation);
        engine::FloorDancer& d = dancers[map[k] - 1];
        d.x = static_cast<int16_t>(p.x);
        d.y = static_cast<int16_t>(p.y);
        d.facing = static_cast<int16_t>(p.facing);
        d.code = engine::MakeDancerCode(ids.mid(k <= 4 ? 0 : 2, 2).toInt(), p.facing);
    }
    // The floor and the mode as the line left them.
    const int16_t keep = SuppressEvents;
    SuppressEvents = -1;
    hex_.ListFGroups(static_cast<int16_t>(rect->fgroup()));
    hex_.ListSForms(rect->FormID);
    SuppressEvents = keep;
    hex_.formation = *rect;
    fl.CurrentFormID = rect->FormID;
    hex_.FormList.setTag(QString::number(rect->FormID));
    fl.FloorFlip = s.flip;
    hex_.FlipClick(s.flip);
    hex_.SetHexFloorDancers(dancers);
    fl.HexCallingMode = 3;
    fl.CTMap = map;
    fl.CTGroup50 = false;
    CTFormID = s.centreFormID;
    CTRotation = s.centreRotation;
    CTVariantFormID = variant ? variant->FormID : 0;
    CTShadowFormID = 0;
    Mapping m;
    m.map = map;
    SexesOf(m, dancerCodes(), sq->ArrCode);
    CTSexes = m.sexes;
    CTArrangement = m.arrangement;
    look.fill(LabelLook::White);
    look[0] = LabelLook::Selected;
    look[17] = LabelLook::Selected;
    ShowMode();
    hex_.Repaint();
    return true;
}

}  // namespace centre8
