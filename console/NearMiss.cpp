#include "console/NearMiss.h"

namespace console {

namespace {

struct Group {
    int digits;        // act head digits 2..4
    int d;             // actives shortcut
    int opposite;      // the active code's ending that excludes the group, -1 none
    bool qualifier;    // the opposite is read on the last two digits, else the last three
};

constexpr Group Groups[] = {
    {0, 1, -1, false},  {100, 2, 200, false}, {200, 3, 100, false}, {300, 4, 400, false},
    {400, 5, 300, false}, {500, 6, 600, false}, {600, 7, 500, false}, {10, 10, 20, true},
    {20, 20, 10, true}, {50, 50, 60, true},   {60, 60, 50, true},   {70, 70, 80, true},
    {80, 80, 70, true},
};

const Group* GroupOf(int digits) {
    for (const Group& g : Groups)
        if (g.digits == digits) return &g;
    return nullptr;
}

const Group* GroupOfShortcut(int d) {
    for (const Group& g : Groups)
        if (g.d == d) return &g;
    return nullptr;
}

}  // namespace

int NearMissGroup(int lastThreeDigits) {
    const Group* g = GroupOf(lastThreeDigits);
    return g ? g->d : 0;
}

bool NearMissExcluded(int d, int activeCode) {
    const Group* g = GroupOfShortcut(d);
    if (!g || g->opposite < 0) return false;
    const int a = activeCode < 0 ? -activeCode : activeCode;
    return g->qualifier ? a % 100 == g->opposite : a % 1000 == g->opposite;
}

std::optional<int32_t> CheckHidden(int32_t mvID, int head, int activeCode, bool twoCoupleMode) {
    if (head <= 0) return std::nullopt;
    if (mvID / 1000 == 499) return std::nullopt;
    if (twoCoupleMode && (head / 100) % 10 != 3) return std::nullopt;
    const int d = NearMissGroup(head % 1000);
    if (d == 0 || NearMissExcluded(d, activeCode)) return std::nullopt;
    return SmartCallCode(d, mvID);
}

}  // namespace console
