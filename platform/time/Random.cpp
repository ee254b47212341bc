// Random number sources.
#include "platform/time/Random.h"

#include <algorithm>
#include <cmath>

namespace platform {

int Random::between(int lo, int hi) {
    if (hi <= lo) return lo;
    const int v = lo + int(std::floor(double(Rnd()) * (double(hi) - lo + 1)));
    return std::clamp(v, lo, hi);
}

SeededRandom::SeededRandom() : engine_(std::random_device{}()) {}

float SeededRandom::Rnd() {
    // 24 random bits give every float step in [0, 1) and never 1 itself.
    return float(engine_() >> 8) / 16777216.0f;
}

float ScriptedRandom::Rnd() {
    if (values.isEmpty()) return 0.0f;
    const float v = values.at(next_ % values.size());
    next_ = (next_ + 1) % values.size();
    return std::clamp(v, 0.0f, std::nextafter(1.0f, 0.0f));
}

}  // namespace platform
