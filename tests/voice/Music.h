// Music for the companion's tests, made as sox makes it ("synth 2 sine 440 sine 554 sine 659",
// mixed and brought to 0.3 of full scale): chords of tones at 16 kHz mono, held, with vibrato or
// tremolo, with harmonics, plucked (fading), one after another; and a room's hiss.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

namespace music {

struct Chord {
    std::vector<double> hz;          // the tones
    double seconds = 2;
    double vibrato = 0;              // the pitch's swing (0.02: two in a hundred either way)
    double vibratoRate = 5.5;        // swings a second
    int harmonics = 1;               // each tone with its harmonics (the k-th at 1/k)
    double tremolo = 0;              // the loudness' swing (0.4: forty in a hundred)
    double fade = 0;                 // a plucked string: the loudness falls by e each 1/fade s
};

// The chords one after another, the whole brought to `peak` of full scale.
inline std::vector<int16_t> Play(const std::vector<Chord>& chords, double peak = 0.3) {
    constexpr double Rate = 16000;
    std::vector<double> out;
    for (const Chord& c : chords) {
        const size_t n = size_t(c.seconds * Rate);
        for (size_t i = 0; i < n; ++i) {
            const double t = double(i) / Rate;
            double v = 0;
            for (double f : c.hz) {
                // The phase of a tone whose frequency swings as f (1 + vibrato sin(2 pi rate t)).
                const double swing = c.vibrato > 0 ? c.vibrato / (2 * std::numbers::pi * c.vibratoRate) *
                                                         (1 - std::cos(2 * std::numbers::pi * c.vibratoRate * t))
                                                   : 0;
                const double phase = 2 * std::numbers::pi * f * (t + swing);
                for (int k = 1; k <= c.harmonics; ++k) v += std::sin(k * phase) / k;
            }
            v *= 1 + c.tremolo * std::sin(2 * std::numbers::pi * 6 * t);
            v *= std::exp(-c.fade * t);
            // Each chord starts within 10 ms, as a struck chord does, without a click.
            v *= std::min(1.0, double(i) / 160);
            out.push_back(v);
        }
    }
    double loudest = 0;
    for (double v : out) loudest = std::max(loudest, std::abs(v));
    std::vector<int16_t> samples;
    samples.reserve(out.size());
    for (double v : out) samples.push_back(int16_t(std::lround(loudest > 0 ? v / loudest * peak * 32767 : 0)));
    return samples;
}

// The steady chord the companion took for ALL: A major, 440 + 554 + 659 Hz, 2 s.
inline Chord AMajor(double seconds = 2) { return Chord{{440, 554, 659}, seconds}; }

// White noise at `rms` of full scale, seeded.
inline std::vector<int16_t> Hiss(double seconds, double rms, unsigned seed = 7) {
    std::mt19937 random(seed);
    std::normal_distribution<double> normal(0, rms * 32767);
    std::vector<int16_t> out(size_t(seconds * 16000));
    for (int16_t& s : out) s = int16_t(std::clamp(std::lround(normal(random)), -32767L, 32767L));
    return out;
}

}  // namespace music
