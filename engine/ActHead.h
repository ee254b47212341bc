// The match rule of an act head: does a symmetric act block ("X" block) of a move code fit the
// floor's active dancers? The floor engine uses it to pick the block it dances and the calling
// console to decide which calls are callable now, so that a label shown callable is exactly a
// call the floor will dance.
#pragma once

#include <QStringView>

#include <cstdint>
#include <cstdlib>

namespace engine {

// True when characters 0..3 of head are decimal digits.
inline bool ActHeadDigits(QStringView head) {
    if (head.size() < 4) return false;
    for (int i = 0; i < 4; ++i)
        if (head[i] < u'0' || head[i] > u'9') return false;
    return true;
}

// The 4-digit act head as a number (the caller has checked the digits).
inline int ActHeadValue(QStringView head) {
    return (head[0].unicode() - '0') * 1000 + (head[1].unicode() - '0') * 100 + (head[2].unicode() - '0') * 10 +
           (head[3].unicode() - '0');
}

// A head that begins with "1" is for every arrangement; while ARKY is lit or an asymmetric
// arrangement is being called the arrangement digit is ignored too. Then role, qualifier and
// couple flag (the last three digits) must equal the last three digits of the active code;
// otherwise the whole head must equal it. The head must be 4 digits (see ActHeadDigits).
//
// The last three digits of the active code are those of its decimal text, so a code below 100
// has no three digits and fits no head that compares on three digits.
inline bool SymmetricHeadFits(QStringView head, int activeCode, bool arky, bool asymArrangement) {
    if (!ActHeadDigits(head)) return false;
    const int h = ActHeadValue(head);
    if (head[0] == u'1' || arky || asymArrangement) {
        const int a = std::abs(activeCode);
        return a >= 100 && h % 1000 == a % 1000;
    }
    return h == activeCode;
}

}  // namespace engine
