#include "engine/EngineMath.h"

namespace engine {

double FieldNumber(QStringView text, int from, int to) {
    const QStringView f = FieldText(text, from, to);
    qsizetype i = 0;
    while (i < f.size() && f[i] == u' ') ++i;
    bool negative = false;
    if (i < f.size() && (f[i] == u'+' || f[i] == u'-')) {
        negative = f[i] == u'-';
        ++i;
    }
    double value = 0;
    bool any = false;
    while (i < f.size() && f[i] >= u'0' && f[i] <= u'9') {
        value = value * 10 + (f[i].unicode() - u'0');
        any = true;
        ++i;
    }
    if (i < f.size() && f[i] == u'.') {
        ++i;
        double scale = 0.1;
        while (i < f.size() && f[i] >= u'0' && f[i] <= u'9') {
            value += (f[i].unicode() - u'0') * scale;
            scale /= 10;
            any = true;
            ++i;
        }
    }
    if (!any) return 0;
    return negative ? -value : value;
}

bool AllDigits(QStringView text, int from, int to) {
    if (from < 1 || to > text.size() || to < from) return false;
    for (int i = from; i <= to; ++i) {
        const QChar c = text[i - 1];
        if (c < u'0' || c > u'9') return false;
    }
    return true;
}

bool DancerFieldReadable(QStringView field) {
    if (field.size() < 10) return false;
    auto number = [&](int from, int to) {
        bool digit = false, blankAfter = false;
        for (int i = from; i <= to; ++i) {
            const QChar c = field[i - 1];
            if (c >= u'0' && c <= u'9') {
                if (blankAfter) return false;   // digits split by a blank
                digit = true;
            } else if (c == u' ') {
                if (digit) blankAfter = true;
            } else {
                return false;
            }
        }
        return digit;
    };
    return number(1, 4) && number(5, 8) && number(9, 10);
}

Place TurnPlace(Place p, int quarterTurns, int floorSize) {
    const int q = ((quarterTurns % 4) + 4) % 4;
    Place r = p;
    switch (q) {
    case 1: r.x = p.y; r.y = static_cast<int16_t>(floorSize - p.x); break;
    case 2: r.x = static_cast<int16_t>(floorSize - p.x); r.y = static_cast<int16_t>(floorSize - p.y); break;
    case 3: r.x = static_cast<int16_t>(floorSize - p.y); r.y = p.x; break;
    default: break;
    }
    if (p.facing >= 0 && p.facing <= 31) r.facing = WrapFacing(p.facing + 8 * q);
    return r;
}

}  // namespace engine
