// The rectangle's state record of a routine line (60 characters): the formation, the dancer order,
// the centre eight's map and state, the actives. The floor places a recorded state from it, the
// routine panel writes it (routines/RoutineFormat has the other records of a routine).
#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace engine {

// The fields of a HexPlainRecord ("H" at character 4) / HexCentreRecord ("C").
struct HexStateInput {
    int32_t moveID = 0;          // CallID x 1000 + rectangle FormID; the FormID alone for the state
    bool centre = false;         // "C": the centre eight moved by square calls (calling mode 3)
    int16_t formID = 0;          // rectangle FormID
    int16_t centreFormID = 0;    // the centre eight's square FormID
    int16_t callingMode = 0;     // HexCallingMode 0..5
    int16_t activeCode = 2000;   // rectangle ActiveCode, or the centre-eight actives code
    QString dancerOrder;         // the rectangle dancer numbers of slots 1..6
    std::array<int16_t, 4> ctMap{};   // the rectangle slot (1..12) on centre-eight slots 1..4, 0 none
    int16_t flip = 0;
    int16_t arrangement = 1;     // rectangle arrangement index
    int16_t centreRotation = 0;
    int16_t centreArrangement = 0;
    bool arky = false;
    QString activeFlags = QStringLiteral("1000000000000000");   // 16 flags "0".."3", label 0..15
    QString centreCaption;       // the title of the centre-eight frame
    int16_t matchedFormID = 0;
    int16_t shadowFormID = 0;
};
// The record of the rectangle's state plus a move id (the rectangle's SetMod outside the manual
// and split steps): 60 characters.
QString HexStateRecord(const HexStateInput& in);

struct HexStep {
    bool valid = false;
    int callID = -1;
    HexStateInput state;         // moveID = CallID x 1000 + formID
};
// Reads a HexPlainRecord or HexCentreRecord; invalid for any other kind or a damaged field.
HexStep ReadHexStep(const QString& record);

}  // namespace engine
