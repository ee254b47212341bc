#include "engine/DancerColours.h"

#include <cstdlib>
#include <optional>

namespace engine {

namespace {
const int32_t kPalette[14] = {0x8060EF, 0xE08050, 0xA0C020, 0xA0E8F8, 0xE080EF, 0xDFB0B0, 0x90A0FF,
                              0xCFB070, 0x800000, 0x800080, 0xC0A0A0, 0x404060, 0xC4B7E5, 0xD3DFC1};
}

int PaletteNumber(int32_t colour) {
    for (int i = 0; i < 14; ++i)
        if (kPalette[i] == colour) return 21 + i;
    return 0;
}

int32_t PaletteColour(int number) { return number >= 21 && number <= 34 ? kPalette[number - 21] : 0; }

ColourTable DefaultColours(int table) {
    if (table < 1) table = 1;
    if (table > 6) table = 6;
    const int32_t X = 0xE08050, Y = 0xA0C020, Z = 0xA0E8F8;
    const int32_t boys[6][3] = {{X, Y, Z}, {Y, Z, X}, {Z, Y, X}, {X, Z, Y}, {Y, X, Z}, {Z, X, Y}};
    ColourTable t{};
    t[1] = -0x8060EF;   // couple 1 picked out
    t[2] = 0xCFB070;
    t[3] = boys[table - 1][0];
    t[4] = 0x90A0FF;
    t[5] = boys[table - 1][1];
    t[6] = 0xE080EF;
    t[7] = boys[table - 1][2];
    t[8] = 0xDFB0B0;
    t[9] = 0xC4B7E5;
    t[10] = 0xC0A0A0;
    t[11] = 0xD3DFC1;
    t[12] = 0x404060;
    return t;
}

ColourTable RandomColours(platform::Random& random) {
    ColourTable t{};
    const int boys[6] = {21, 22, 23, 24, 29, 30};
    const int girls[6] = {25, 26, 27, 28, 31, 32};
    for (int pass = 0; pass < 2; ++pass) {
        const int* set = pass == 0 ? boys : girls;
        bool used[6] = {};
        for (int k = 0; k < 6; ++k) {
            // Draw until an unused colour comes; after a few misses take the first free one, so a
            // poor random source cannot hold the floor.
            int c = -1;
            for (int tries = 0; tries < 64 && c < 0; ++tries) {
                const int r = static_cast<int>(6 * random.Rnd());
                if (r >= 0 && r < 6 && !used[r]) c = r;
            }
            for (int i = 0; c < 0 && i < 6; ++i)
                if (!used[i]) c = i;
            used[c] = true;
            t[2 * k + 1 + pass] = PaletteColour(set[c]);
        }
    }
    int couple = static_cast<int>(4 * random.Rnd() + 1);
    if (couple < 1 || couple > 4) couple = 1;
    t[2 * couple - 1] = -t[2 * couple - 1];
    return t;
}

ColourTable ViewColours(int view, const ColourTable& base, int grey, const ColourTable& current) {
    if (view < 1 || view > 5) return current;
    int p = 0;
    for (int s = 1; s <= 8; ++s)
        if (base[s] < 0) { p = s; break; }
    const int q = p == 0 ? 0 : (p == 1 ? 7 : p - 2);
    ColourTable out = current;
    auto own = [&](int s) { return std::abs(base[s]); };
    auto plain = [&](int s) {
        if (grey == 1) out[s] = GreyedColour;
        else if (grey == 0) out[s] = own(s);
        // grey 2 keeps the colour as it is
    };
    auto coupleColour = [&](int boy) {
        if (boy < 1) return;
        out[boy] = own(boy);
        out[boy + 1] = own(boy);
    };
    auto plainCouple = [&](int boy) {
        if (boy < 1) return;
        plain(boy);
        plain(boy + 1);
    };
    auto wrap = [](int s) { return ((s - 1) % 8 + 8) % 8 + 1; };
    switch (view) {
    case 1:
        for (int b = 1; b <= 7; b += 2) coupleColour(b);
        break;
    case 2:
        coupleColour(q);
        coupleColour(p);
        if (p) { plainCouple(wrap(p + 2)); plainCouple(wrap(p + 4)); }
        break;
    case 3:
        coupleColour(p);
        if (p) { plainCouple(q); plainCouple(wrap(p + 2)); plainCouple(wrap(p + 4)); }
        break;
    default:   // 4 and 5
        for (int s = 1; s <= 8; ++s) {
            if (s == p) out[s] = own(s);
            else plain(s);
        }
        break;
    }
    return out;
}

QString ColourSchemeText(int style, const ColourTable& colours) {
    if (style <= 0) return {};
    QString text = style == 5 ? QStringLiteral("B") : style == 6 ? QStringLiteral("G") : QStringLiteral("N");
    for (int s = 1; s <= 12; ++s) {
        const int n = PaletteNumber(colours[s]);
        if (n) text += QString::number(n);
    }
    return text;
}

std::optional<int> NextDrawStyle(int label, int style) {
    switch (label) {
    case 0: return style <= 0 ? 0 : -style;
    case 1: case 2: case 3: case 4: return label;
    case 5: return style == 5 ? 6 : 5;
    case 6: if (style == 0) return std::nullopt; return style < 0 ? -style : style;
    default: return std::nullopt;
    }
}

int32_t FigureColour(const ColourTable& colours, int dancerID) {
    const int sex = dancerID / 10, couple = dancerID % 10;
    if ((sex != 1 && sex != 2) || couple < 1 || couple > 6) return 0;
    return std::abs(colours[2 * couple - (sex == 1 ? 1 : 0)]);
}

}  // namespace engine
