// Small formations, move-code builders and a floor set-up shared by the engine tests.
#pragma once

#include "engine/FloorEngine.h"
#include "engine/MoveCheck.h"
#include "shell/Globals.h"

#include <QString>
#include <QStringList>

namespace enginetest {

inline QString Field(int x, int y, int f) {
    return QString::number(x).rightJustified(4, u'0') + QString::number(y).rightJustified(4, u'0') +
           QString::number(f).rightJustified(2, u'0');
}

// Square: couples facing in on the four sides (positions 1..4, opposites 5..8).
inline engine::FloorRecord StaticSquare() {
    engine::FloorRecord r;
    r.FormID = 1;
    const int p[4][3] = {{1900, 3400, 0}, {2500, 3400, 0}, {3400, 2500, 8}, {3400, 1900, 8}};
    for (int k = 1; k <= 4; ++k) {
        r.Dancer[k] = Field(p[k - 1][0], p[k - 1][1], p[k - 1][2]);
        r.Dancer[k + 4] = Field(4400 - p[k - 1][0], 4400 - p[k - 1][1], (p[k - 1][2] + 16) % 32);
    }
    return r;
}

// Rectangle: six couples (positions 1..6, opposites 7..12).
inline engine::FloorRecord StaticRectangle() {
    engine::FloorRecord r;
    r.FormID = 1;
    const int p[6][3] = {{2600, 5000, 0}, {3200, 5000, 0}, {5000, 3800, 8},
                         {5000, 3200, 8}, {4400, 5000, 0}, {5000, 5000, 0}};
    for (int k = 1; k <= 6; ++k) {
        r.Dancer[k] = Field(p[k - 1][0], p[k - 1][1], p[k - 1][2]);
        r.Dancer[k + 6] = Field(6400 - p[k - 1][0], 6400 - p[k - 1][1], (p[k - 1][2] + 16) % 32);
    }
    return r;
}

// A square move code: start id, one block per head, parts as "mask steps macros".
struct Part {
    QString mask;
    int steps;
    QString macros;
};
inline QString PartText(const Part& p) {
    return u'Y' + p.mask + QString::number(p.steps).rightJustified(3, u'0') + p.macros + u'Z';
}
inline QString SquareBlock(const QString& head, int end, int flip, const QList<Part>& parts, QChar marker = u'X') {
    QString t = marker + head + QString::number(end).rightJustified(3, u'0') + QString::number(flip) + u'0';
    for (const Part& p : parts) t += PartText(p);
    return t;
}
inline QString RectBlock(const QString& head, int end, int flip, const QList<Part>& parts) {
    QString t = u'X' + head + QString::number(end).rightJustified(3, u'0') + QString::number(flip);
    for (const Part& p : parts) t += PartText(p);
    return t;
}

// Resets the shared engine registers and lays a formation on a floor.
inline void Lay(engine::FloorEngine& floor, const engine::FloorRecord& rec, int flip = 0) {
    FrameBuffer = FrameBufferType();
    CancelFlag = 0;
    MessageResult = 0;
    CallingMode = 0;
    CurrentMvID = 0;
    FlipIncrement = 0;
    CoupleHalfDistance = 300;
    floor.FloorState = 0;
    floor.LayFormation(rec, static_cast<int16_t>(flip), engine::CheckDancerIDs(floor.geo));
}

// Dances a move code from the floor's places with the given active code.
inline bool Dance(engine::FloorEngine& floor, const QString& code, int activeCode, int callID = 1) {
    floor.ActiveCode = static_cast<int16_t>(activeCode);
    floor.FloorState = 0;
    CancelFlag = 0;
    MessageResult = callID;
    floor.GetCall(code, callID * 1000 + 1, callID);
    return CancelFlag == 0 && floor.FloorState == 1;
}

inline engine::Place PlaceAt(int frame, int cell) {
    const FrameCell& c = FrameBuffer.at(frame, cell);
    return {c.x, c.y, c.facing};
}

}  // namespace enginetest
