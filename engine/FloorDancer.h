// A dancer as the recognition, loading and state computations see it: a value, not a window cell.
//
// x, y: top-left corner of the dancer's 600 x 600 cell in twips at 100 % (square floor 0..4400,
// rectangle 0..6400; x to the right, y downward). facing: 0..31 in 32nds of a turn, 0 up the
// screen, growing counter-clockwise. code: the 4-character DancerCode (sex digit 1 boy / 2 girl,
// couple digit, facing as two digits), empty where only the place matters.
//
// The floor windows keep the same three values per cell (DancerX, DancerY, DancerCodes) and the
// frame buffer keeps x, y, facing per cell; converting is a copy of three fields.
#pragma once

#include "engine/EngineMath.h"

#include <QString>

#include <array>
#include <cstdint>

namespace engine {

struct FloorDancer {
    int16_t x = 0;
    int16_t y = 0;
    int16_t facing = 0;
    QString code;

    bool operator==(const FloorDancer&) const = default;
};

// The square's eight dancers by position 1..8 (index 0 = position 1).
using SquareDancers = std::array<FloorDancer, 8>;
// The rectangle's twelve dancers by position 1..12.
using HexDancers = std::array<FloorDancer, 12>;

constexpr int SquareSize = 4400;     // the square floor's coordinate range
constexpr int RectangleSize = 6400;  // the rectangle floor's

// WrapFacing (facing modulo 32, always 0..31) comes from EngineMath.h.

// The dancer point-symmetric to d about the centre of a floor of the given size.
inline FloorDancer OppositeOf(const FloorDancer& d, int size = SquareSize) {
    return {static_cast<int16_t>(size - d.x), static_cast<int16_t>(size - d.y),
            WrapFacing(d.facing + 16), QString()};
}

// DancerCode helpers: "1108" is boy 1 facing 8. A short or damaged code reads as 0.
int CodeSex(const QString& code);
int CodeCouple(const QString& code);
int CodeFacing(const QString& code);
int CodeDancerID(const QString& code);   // sex * 10 + couple
QString MakeDancerCode(int sex, int couple, int facing);

}  // namespace engine
