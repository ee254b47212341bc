// Small square floors for the turn tests: dancers 1..4 are given, dancer i + 4 stands opposite at
// (4400 - x, 4400 - y) facing + 16. Boys are odd slots of couples 1, 2, girls even.
#pragma once

#include "engine/FloorDancer.h"
#include "tests/recognition/Fixtures.h"

#include <array>

namespace turnfix {

using fixtures::Spot;

// Slot k's code: couple (k + 1) / 2 for k <= 4, opposite couples 3, 4; boys on odd slots.
inline engine::SquareDancers Square(std::array<Spot, 4> first) {
    engine::SquareDancers d;
    for (int i = 0; i < 4; ++i) {
        const Spot s = first[i];
        const int sex = i % 2 == 0 ? 1 : 2;
        const int couple = i / 2 + 1;
        d[i] = engine::FloorDancer{int16_t(s.x), int16_t(s.y), int16_t(s.f), engine::MakeDancerCode(sex, couple, s.f)};
        const int of = (s.f + 16) % 32;
        d[i + 4] = engine::FloorDancer{int16_t(4400 - s.x), int16_t(4400 - s.y), int16_t(of),
                                       engine::MakeDancerCode(sex, couple + 2, of)};
    }
    return d;
}

// Facing lines (record 11): the south line at y 3100 facing up.
inline std::array<Spot, 4> LinesUp() { return {{{1300, 3100, 0}, {1900, 3100, 0}, {2500, 3100, 0}, {3100, 3100, 0}}}; }

inline std::array<Spot, 4> WithFacing(std::array<Spot, 4> s, int f) {
    for (Spot& x : s) x.f = f;
    return s;
}

}  // namespace turnfix
