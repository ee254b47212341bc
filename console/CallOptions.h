// The stored call options (Options key 30): one bit per option control of the options panel,
// the control with index k owning bit k - 1 (RCheck 1..4, 7, 8; LOpt 5, 6; KOpt 9..11).
#pragma once

#include <array>
#include <cstdint>

namespace console {

struct CallModeControls {
    std::array<bool, 12> ticked{};   // index = the control's index 1..11 (0 unused)
};

// The bit set of the controls that are ticked or selected.
inline int32_t CallModeValue(const CallModeControls& c) {
    int32_t v = 0;
    for (int k = 1; k <= 11; ++k)
        if (c.ticked[k]) v += int32_t(1) << (k - 1);
    return v;
}

}  // namespace console
