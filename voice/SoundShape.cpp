// The shape of a sound's spectrum, frame by frame, and what it says of a held tonal sound (music)
// against speech.
#include "voice/Recognition.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <numeric>
#include <utility>

namespace voice {

namespace {

constexpr int SampleRate = 16000;
constexpr size_t FftSize = 512;
constexpr size_t Bins = FftSize / 2 + 1;

// The power spectrum of a window of samples (zero-padded to FftSize): an iterative radix-2 FFT.
std::array<float, Bins> PowerSpectrum(const std::array<float, ShapeWindowSamples>& samples) {
    std::array<std::complex<float>, FftSize> x{};
    for (size_t k = 0; k < ShapeWindowSamples; ++k) x[k] = samples[k];
    for (size_t i = 1, j = 0; i < FftSize; ++i) {
        size_t bit = FftSize >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(x[i], x[j]);
    }
    for (size_t len = 2; len <= FftSize; len <<= 1) {
        const float angle = -2 * std::numbers::pi_v<float> / float(len);
        const std::complex<float> step(std::cos(angle), std::sin(angle));
        for (size_t at = 0; at < FftSize; at += len) {
            std::complex<float> w(1, 0);
            for (size_t k = 0; k < len / 2; ++k) {
                const std::complex<float> u = x[at + k], v = x[at + k + len / 2] * w;
                x[at + k] = u + v;
                x[at + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
    std::array<float, Bins> power{};
    for (size_t k = 0; k < Bins; ++k) power[k] = std::norm(x[k]);
    return power;
}

struct Analysis {
    std::array<float, ShapeWindowSamples> window{};
    // Triangular bands spaced evenly on the mel scale, each as its weight per bin, and the bins
    // it weighs (from, to).
    std::array<std::array<float, Bins>, ShapeBands> bands{};
    std::array<std::pair<size_t, size_t>, ShapeBands> reach{};
    size_t flatFrom = 0, flatTo = 0;   // the bins of 100 Hz to 4 kHz
};

const Analysis& analysis() {
    static const Analysis a = [] {
        Analysis out;
        for (size_t n = 0; n < ShapeWindowSamples; ++n)
            out.window[n] = float(0.5 - 0.5 * std::cos(2 * std::numbers::pi * double(n) / double(ShapeWindowSamples - 1)));
        const auto mel = [](double hz) { return 2595 * std::log10(1 + hz / 700); };
        const auto hz = [](double m) { return 700 * (std::pow(10, m / 2595) - 1); };
        std::array<double, ShapeBands + 2> edges{};
        for (size_t k = 0; k < edges.size(); ++k)
            edges[k] = hz(mel(100) + (mel(7000) - mel(100)) * double(k) / double(ShapeBands + 1));
        for (size_t b = 0; b < size_t(ShapeBands); ++b)
            for (size_t k = 0; k < Bins; ++k) {
                const double f = double(k) * SampleRate / FftSize;
                const double rise = (f - edges[b]) / (edges[b + 1] - edges[b]);
                const double fall = (edges[b + 2] - f) / (edges[b + 2] - edges[b + 1]);
                out.bands[b][k] = float(std::max(0.0, std::min(rise, fall)));
            }
        for (size_t b = 0; b < size_t(ShapeBands); ++b) {
            auto& [from, to] = out.reach[b];
            for (from = 0; from < Bins && out.bands[b][from] == 0; ++from) {}
            for (to = Bins; to > from && out.bands[b][to - 1] == 0; --to) {}
        }
        out.flatFrom = size_t(100 * FftSize / SampleRate);
        out.flatTo = size_t(4000 * FftSize / SampleRate);
        return out;
    }();
    return a;
}

// The shape relative to its loudest band and its mean.
std::array<float, ShapeBands> Relative(const SoundShape& s) {
    const float loudest = *std::max_element(s.bands.begin(), s.bands.end());
    std::array<float, ShapeBands> r{};
    for (size_t b = 0; b < r.size(); ++b) r[b] = std::max(s.bands[b] - loudest, -ShapeFloor);
    const float mean = std::accumulate(r.begin(), r.end(), 0.0f) / float(r.size());
    for (float& v : r) v -= mean;
    return r;
}

}  // namespace

SoundShape ShapeOf(const int16_t* samples) {
    const Analysis& a = analysis();
    std::array<float, ShapeWindowSamples> windowed{};
    for (size_t n = 0; n < ShapeWindowSamples; ++n) windowed[n] = float(samples[n]) * a.window[n];
    const std::array<float, Bins> power = PowerSpectrum(windowed);
    SoundShape s;
    for (size_t b = 0; b < size_t(ShapeBands); ++b) {
        double e = 0;
        for (size_t k = a.reach[b].first; k < a.reach[b].second; ++k) e += double(a.bands[b][k]) * power[k];
        s.bands[b] = float(10 * std::log10(e + 1));
    }
    // Flatness: the geometric mean of the power over its arithmetic mean (a floor far below any
    // sound keeps silence from counting as a tone).
    double logSum = 0, sum = 0;
    for (size_t k = a.flatFrom; k < a.flatTo; ++k) {
        const double p = double(power[k]) + 1e-3;
        logSum += std::log(p);
        sum += p;
    }
    const double n = double(a.flatTo - a.flatFrom);
    s.flatness = float(10 * std::log10(std::exp(logSum / n) / (sum / n)));
    return s;
}

float ShapeDistance(const SoundShape& a, const SoundShape& b) {
    const std::array<float, ShapeBands> ra = Relative(a), rb = Relative(b);
    double sum = 0;
    for (size_t k = 0; k < ra.size(); ++k) sum += double(ra[k] - rb[k]) * (ra[k] - rb[k]);
    return float(std::sqrt(sum / double(ra.size())));
}

HeldCount HeldFrames(const std::vector<SoundShape>& shapes, const std::vector<float>& levels) {
    HeldCount count;
    const size_t frames = std::min(shapes.size(), levels.size());
    if (frames == 0) return count;
    const float loudest = *std::max_element(levels.begin(), levels.begin() + std::ptrdiff_t(frames));
    const float heard = std::max(loudest - SpeechRange, HeardLevel);
    const auto isHeard = [&](size_t k) { return levels[k] > heard; };
    for (size_t k = 0; k < frames; ++k) {
        if (!isHeard(k)) continue;
        ++count.heard;
        if (shapes[k].flatness > HeldFlatness) continue;
        const bool before = k >= size_t(HeldLag) && isHeard(k - HeldLag) &&
                            ShapeDistance(shapes[k], shapes[k - HeldLag]) < HeldDistance;
        const bool after = k + HeldLag < frames && isHeard(k + HeldLag) &&
                           ShapeDistance(shapes[k], shapes[k + HeldLag]) < HeldDistance;
        if (before || after) ++count.held;
    }
    return count;
}

bool IsHeldSound(int heardFrames, int heldFrames) {
    return heardFrames > 0 && double(heldFrames) >= HeldShare * heardFrames;
}

void FrameTrack::add(const int16_t* samples, size_t count) {
    for (size_t k = 0; k < count; ++k) {
        recent_[recentAt_] = samples[k];
        recentAt_ = (recentAt_ + 1) % recent_.size();
        partialSum_ += double(samples[k]) * samples[k];
        if (++partial_ < FrameSamples) continue;
        levels_.push_back(float(10 * std::log10(partialSum_ / FrameSamples + 1)));
        std::array<int16_t, ShapeWindowSamples> window{};
        std::rotate_copy(recent_.begin(), recent_.begin() + std::ptrdiff_t(recentAt_), recent_.end(), window.begin());
        shapes_.push_back(ShapeOf(window.data()));
        partial_ = 0;
        partialSum_ = 0;
    }
    if (levels_.size() > 2 * MaxFrames) {
        levels_.erase(levels_.begin(), levels_.end() - std::ptrdiff_t(MaxFrames));
        shapes_.erase(shapes_.begin(), shapes_.end() - std::ptrdiff_t(MaxFrames));
    }
}

void FrameTrack::clear() {
    levels_.clear();
    shapes_.clear();
    partial_ = 0;
    partialSum_ = 0;
}

}  // namespace voice
