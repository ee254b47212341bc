// Changing moves already recorded without recording them again: which dancers move is exchanged
// by a fixed permutation of the mover digits (swap), the boys/girls pattern of an asymmetric act
// is complemented, and the moves of two acts are joined pairwise by their mover codes (combine).
#pragma once

#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace calleditor {

// A permutation of mover digits: new digit j = old digit p[j - 1].
using SquarePermutation = std::array<int, 4>;
using RectanglePermutation = std::array<int, 6>;

// The square swap choices 1..3 ("1 = swap Beaux for Belles", "2 = swap 1+3 for 2+4",
// "3 = cross swap ..."); nothing for another choice.
std::optional<SquarePermutation> SquareSwap(int choice);
// The rectangle's swap options 0..4, with "X Swap" clear or ticked; nothing for another option.
std::optional<RectanglePermutation> RectangleSwap(int option, bool crossSwap);

// The mover digits permuted; the text unchanged when its width is not the permutation's.
QString PermuteMover(const QString& mover, const SquarePermutation& p);
QString PermuteMover(const QString& mover, const RectanglePermutation& p);

// An asymmetric act head (100 + arrangement mask, then the group digit) with the complementary
// boys/girls mask: 100 + |mask - 255|. Nothing when the head is not four digits of that form.
std::optional<int> ComplementAsymHead(int head);

// ---- Combine -------------------------------------------------------------------------------------
struct CombinePart {
    QString mover;
    QString macros;
    int steps = 0;
};
enum class CombineFailure { None, CountMismatch, Unmatched, TooLong };
struct CombineResult {
    CombineFailure failure = CombineFailure::None;
    QList<CombinePart> combined;   // the first act's moves, in order, each with its partner's macros after its own
    int longest = 0;               // TooLong: the steps the longest combined move would last
    bool ok() const { return failure == CombineFailure::None; }
};
// Each move of the first act is paired with the first move of the second act that has the same
// mover code; the pair's macros are joined and the steps added. A combined move may last at most
// maxSteps (the step field and the preview's frames bound it).
CombineResult CombineActs(const QList<CombinePart>& first, const QList<CombinePart>& second, int maxSteps);

}  // namespace calleditor
