// Invariants of danced moves: opposite dancers stay exact opposites, and a move danced in a
// flip is the flip-0 dance turned by that many quarter turns.
#include "tests/engine/EngineTestSupport.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace enginetest;

namespace {

struct Case {
    const char* name;
    QString mask;
    QString macros;
};

QList<Case> Cases(bool rect) {
    auto m = [rect](const char* sq, const char* hx) { return QString::fromLatin1(rect ? hx : sq); };
    return {
        {"line forward and back", m("1000", "100000"), "L12000     012L12003.1416012"},
        {"turns", m("1100", "110000"), "T+8008T-2001T+8003"},
        {"circle of the floor", m("1010", "101000"), "C-8025"},
        {"circle clockwise", m("0101", "010100"), "C+8016"},
        {"hinge left", m("1100", "110000"), "H103000     008"},
        {"hinge right", m("0011", "001100"), "H206003.1416016"},
        {"arc", m("0011", "001100"), "R0+0800000300000"},
        {"arc backward then line", m("1000", "100000"), "R2+0800000300000L03000     003"},
        {"arc with legs", m("0100", "010000"), "R0-0802000600000R1+0804000600000"},
        {"arc at fixed speed", m("1000", "100000"), "R4+0800000500000"},
        {"circle about a point", m("1111", "111111"), "C+8*06000     016"},
        {"zip", m("1000", "100000"), "I04000     08004"},
        {"diagonal walk", m("1000", "100000"), "T+4004L02830     004"},
        {"coupled line, turn and hinge", m("5544", "554444"), "L06000     006T+8008H103000     008"},
        {"coupled spacing and arc", m("5544", "554444"), "S+001S-001R0+0800000600000"},
        {"coupled circle", m("4455", "445544"), "C-8025"},
    };
}

// The frames at which each macro of a part has ended.
QList<int> MacroEnds(const QString& macros) {
    QList<int> ends;
    int frame = 0;
    qsizetype p = 0;
    while (p < macros.size()) {
        const int w = MacroWidth(macros, p);
        if (w == 0) { ++p; continue; }
        frame += MacroTextFrames(QStringView(macros).mid(p, w));
        ends.append(frame);
        p += w;
    }
    return ends;
}

struct Dance {
    bool ok = false;
    int frames = 0;
    QList<QList<Place>> at;   // per checked frame, cells 0..dancers
};

Dance DanceIn(FloorEngine& floor, const FloorRecord& rec, const QString& code, int flip, const QList<int>& frames) {
    Lay(floor, rec, flip);
    Dance d;
    d.ok = enginetest::Dance(floor, code, 1000);
    d.frames = floor.CallFrames;
    for (int f : frames) {
        QList<Place> cells;
        for (int k = 0; k <= floor.geo.dancers; ++k) cells.append(PlaceAt(f, k));
        d.at.append(cells);
    }
    return d;
}

void CheckInvariants(bool rect) {
    FloorEngine floor(rect ? RectangleFloor : SquareFloor);
    const FloorGeometry& g = floor.geo;
    const FloorRecord rec = rect ? StaticRectangle() : StaticSquare();
    for (const Case& c : Cases(rect)) {
        const int steps = MacroTextFrames(c.macros);
        const QString code = "001" + (rect ? RectBlock("1000", 2, 0, {{c.mask, steps, c.macros}})
                                           : SquareBlock("1000", 2, 0, {{c.mask, steps, c.macros}}));
        QList<int> frames = MacroEnds(c.macros);
        const Dance base = DanceIn(floor, rec, code, 0, frames);
        ASSERT_TRUE(base.ok) << c.name;
        ASSERT_EQ(frames.last(), base.frames) << c.name;
        for (int i = 0; i < frames.size(); ++i) {
            for (int k = 1; k <= g.half; ++k) {
                const Place a = base.at[i][k];
                const Place b = base.at[i][k + g.half];
                EXPECT_EQ(TurnPlace(a, 2, g.size), b) << c.name << ": dancer " << k << " frame " << frames[i];
            }
        }
        for (int flip = 1; flip < 4; ++flip) {
            const Dance turned = DanceIn(floor, rec, code, flip, frames);
            ASSERT_TRUE(turned.ok) << c.name << " flip " << flip;
            for (int i = 0; i < frames.size(); ++i)
                for (int k = 1; k <= g.dancers; ++k)
                    EXPECT_EQ(turned.at[i][k], TurnPlace(base.at[i][k], flip, g.size))
                        << c.name << ": flip " << flip << " dancer " << k << " frame " << frames[i];
        }
    }
}

}  // namespace

TEST(EngineInvariants, SquareOppositesAndFlips) { CheckInvariants(false); }
TEST(EngineInvariants, RectangleOppositesAndFlips) { CheckInvariants(true); }
