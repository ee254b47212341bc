// Hand-made square formations for the recognition tests, laid out on the square floor
// (0..4400 twips, cells 600 wide): dancers 1..4 are given, dancer i+4 is the opposite of i at
// (4400 - x, 4400 - y) facing + 16.
#pragma once

#include "engine/FindForm.h"
#include "engine/FormationRecord.h"
#include "engine/RecognitionKeys.h"

#include <QStringList>

#include <vector>

namespace fixtures {

struct Spot {
    int x, y, f;
};

inline engine::FormationRecord MakeRecord(int formID, int fgroup, std::array<Spot, 4> first,
                                          const char* name = "") {
    engine::FormationRecord r;
    r.FormID = static_cast<int16_t>(formID);
    r.FGroup = fgroup;
    r.Name = QString::fromLatin1(name);
    r.ArrCode = QStringLiteral("123456");
    for (int i = 0; i < 4; ++i) {
        const Spot s = first[i];
        r.Dancers[i] = engine::FormatDancerField(s.x, s.y, s.f);
        r.Dancers[i + 4] = engine::FormatDancerField(4400 - s.x, 4400 - s.y, (s.f + 16) % 32);
    }
    QStringList fields(r.Dancers.begin(), r.Dancers.end());
    const engine::FormationKeys keys = engine::RecordKeys(fields, 4);
    r.Key1 = keys.key1;
    r.Key2 = keys.key2;
    return r;
}

// Static square: couple 1 south facing up, couple 2 east facing left (boys on the dancers' left).
inline engine::FormationRecord StaticSquare() {
    auto r = MakeRecord(25, 1, {{{1900, 3700, 0}, {2500, 3700, 0}, {3700, 2500, 8}, {3700, 1900, 8}}},
                        "STATIC SQUARE");
    r.Groups[0] = "12";  // Hd.
    r.Groups[1] = "34";  // Sd.
    r.Cpl1 = "12";
    r.Cpl2 = "34";
    return r;
}
// Facing lines: south line y 3100 facing up, north line its opposite.
inline engine::FormationRecord FacingLines() {
    auto r = MakeRecord(11, 2, {{{1300, 3100, 0}, {1900, 3100, 0}, {2500, 3100, 0}, {3100, 3100, 0}}},
                        "FACING LINES");
    r.Groups[2] = "23";  // Ct.
    r.Groups[3] = "14";  // End
    r.Cpl1 = "12";
    r.Cpl2 = "34";
    return r;
}
// Right-hand ocean waves along x at y 2800 and 1600.
inline engine::FormationRecord RightHandWaves() {
    auto r = MakeRecord(12, 3, {{{1300, 2800, 0}, {1900, 2800, 16}, {2500, 2800, 0}, {3100, 2800, 16}}},
                        "RH OCEAN WAVES");
    r.Groups[2] = "23";
    r.Groups[3] = "14";
    return r;
}
// Eight chain thru: two rows facing each other, 600 apart.
inline engine::FormationRecord EightChainThru() {
    return MakeRecord(13, 2, {{{1300, 2500, 0}, {1900, 2500, 0}, {2500, 2500, 0}, {3100, 2500, 0}}},
                      "EIGHT CHAIN THRU");
}
// A tidal wave in group 49 (not offered on the visible square).
inline engine::FormationRecord TidalWave() {
    return MakeRecord(60, 49, {{{100, 2200, 0}, {700, 2200, 16}, {1300, 2200, 0}, {1900, 2200, 16}}},
                      "TIDAL WAVE");
}
// The waves turned a quarter, stored as record 181 (never recognised).
inline engine::FormationRecord TurnedWavesAs181() {
    engine::FormationRecord w = RightHandWaves();
    std::array<Spot, 4> s;
    for (int i = 0; i < 4; ++i) {
        const engine::FloorDancer d = engine::PlaceByFlip(w.dancer(i + 1), 1);
        s[i] = {d.x, d.y, d.facing};
    }
    return MakeRecord(181, 3, s, "WAVES TURNED");
}
// A second record with the waves' layout, number 27 in group 7, stored before record 12.
inline engine::FormationRecord WavesAs27() {
    engine::FormationRecord r = RightHandWaves();
    r.FormID = 27;
    r.FGroup = 7;
    return r;
}

inline std::vector<engine::FormationRecord> Library() {
    return {StaticSquare(), FacingLines(), WavesAs27(), RightHandWaves(), EightChainThru(),
            TidalWave(),    TurnedWavesAs181()};
}

inline std::vector<engine::FormationRecord> Shipped() {
    return {StaticSquare(), FacingLines(), RightHandWaves(), EightChainThru(), TidalWave()};
}

}  // namespace fixtures
