#include "call_editor/core/MoveModify.h"

#include <algorithm>
#include <cstdlib>

namespace calleditor {

std::optional<SquarePermutation> SquareSwap(int choice) {
    switch (choice) {
    case 1: return SquarePermutation{2, 1, 4, 3};
    case 2: return SquarePermutation{3, 4, 1, 2};
    case 3: return SquarePermutation{4, 3, 2, 1};
    default: return std::nullopt;
    }
}

std::optional<RectanglePermutation> RectangleSwap(int option, bool crossSwap) {
    static const RectanglePermutation plain[5] = {{4, 3, 2, 1, 6, 5}, {2, 1, 4, 3, 6, 5}, {3, 4, 1, 2, 5, 6}, {5, 6, 3, 4, 1, 2}, {1, 2, 5, 6, 3, 4}};
    static const RectanglePermutation cross[5] = {{4, 3, 2, 1, 6, 5}, {2, 1, 4, 3, 6, 5}, {4, 3, 2, 1, 5, 6}, {6, 5, 3, 4, 2, 1}, {1, 2, 6, 5, 4, 3}};
    if (option < 0 || option > 4) return std::nullopt;
    return crossSwap ? cross[option] : plain[option];
}

namespace {
template <std::size_t N> QString Permute(const QString& mover, const std::array<int, N>& p) {
    if (mover.size() != static_cast<qsizetype>(N)) return mover;
    QString out(mover);
    for (std::size_t j = 0; j < N; ++j) out[j] = mover[p[j] - 1];
    return out;
}
}  // namespace

QString PermuteMover(const QString& mover, const SquarePermutation& p) { return Permute(mover, p); }
QString PermuteMover(const QString& mover, const RectanglePermutation& p) { return Permute(mover, p); }

std::optional<int> ComplementAsymHead(int head) {
    if (head < 1000 || head > 9999) return std::nullopt;
    const int mask = head / 10 - 100;
    if (mask < 0 || mask > 255) return std::nullopt;
    return (100 + std::abs(mask - 255)) * 10 + head % 10;
}

CombineResult CombineActs(const QList<CombinePart>& first, const QList<CombinePart>& second, int maxSteps) {
    CombineResult r;
    if (first.size() != second.size()) {
        r.failure = CombineFailure::CountMismatch;
        return r;
    }
    for (const CombinePart& a : first) {
        const auto partner = std::find_if(second.begin(), second.end(), [&](const CombinePart& b) { return b.mover == a.mover; });
        if (partner == second.end()) {
            r.combined.clear();
            r.failure = CombineFailure::Unmatched;
            return r;
        }
        r.combined.append({a.mover, a.macros + partner->macros, a.steps + partner->steps});
        r.longest = std::max(r.longest, a.steps + partner->steps);
    }
    if (r.longest > maxSteps) {
        r.combined.clear();
        r.failure = CombineFailure::TooLong;
    }
    return r;
}

}  // namespace calleditor
