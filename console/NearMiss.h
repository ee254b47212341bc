// Near-miss calls: a call with a move from the formation but no block for the selected actives
// is offered when one of its blocks names a plain group of dancers (all, heads, sides, centres,
// ends, very centres, very ends, infacers, outfacers, boys, girls, beaux, belles) in the current
// arrangement. Choosing it selects that group first (the actives shortcut d) and then runs the
// move; its number is the SmartCallCode d * 1000000 + MvID.
#pragma once

#include <cstdint>
#include <optional>

namespace console {

// The actives shortcut d of act head digits 2..4 (given as a number 0..999), 0 for a
// combination that names no plain group.
int NearMissGroup(int lastThreeDigits);

// True when the floor's active code selects the group opposite to d (heads against sides,
// centres against ends, very centres against very ends, infacers against outfacers, boys
// against girls, beaux against belles), so that the near miss is not offered.
bool NearMissExcluded(int d, int activeCode);

inline int32_t SmartCallCode(int d, int32_t mvID) { return d * 1000000 + mvID; }
// Splits a list number into the shortcut d (0 for a plain number) and the number to run.
struct SmartSplit {
    int d = 0;
    int32_t number = 0;
};
inline SmartSplit SplitSmartCallCode(int32_t n) {
    if (n <= 1000000) return {0, n};
    const int d = n / 1000000;
    return {d, n - d * 1000000};
}

// Display::CheckHidden without its list writes: the SmartCallCode that a near miss with act
// head `head` of move mvID offers on a floor with this active code, or nothing. Call 499 is
// never offered; in 2-couple mode only a head for the centres (digit 2 "3") is.
std::optional<int32_t> CheckHidden(int32_t mvID, int head, int activeCode, bool twoCoupleMode);

}  // namespace console
