// Random numbers behind a small interface: Rnd() in [0, 1) as a single-precision number, like the
// system's random function, and whole numbers in a range. Tests install a seeded or scripted one.
#pragma once

#include <QList>

#include <cstdint>
#include <random>

namespace platform {

class Random {
public:
    virtual ~Random() = default;
    virtual float Rnd() = 0;
    virtual void Randomize(uint32_t seed) = 0;
    // A whole number from lo to hi inclusive (lo when hi < lo).
    int between(int lo, int hi);
};

class SeededRandom : public Random {
public:
    explicit SeededRandom(uint32_t seed) : engine_(seed) {}
    // Seeded from the system's entropy source.
    SeededRandom();
    float Rnd() override;
    void Randomize(uint32_t seed) override { engine_.seed(seed); }

private:
    std::mt19937 engine_;
};

// Gives the prepared values in turn, over and over (0 when there are none); values are clamped
// into [0, 1).
class ScriptedRandom : public Random {
public:
    explicit ScriptedRandom(QList<float> values = {}) : values(std::move(values)) {}
    float Rnd() override;
    void Randomize(uint32_t) override { next_ = 0; }
    QList<float> values;

private:
    int next_ = 0;
};

}  // namespace platform
