#include "engine/RecognitionKeys.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine {

int64_t RoundHalfEven(double value) {
    // nearbyint follows the current rounding mode, which is round-to-nearest-even by default.
    return static_cast<int64_t>(std::nearbyint(value));
}

int SnapToGrid(int twips) { return static_cast<int>(RoundHalfEven(twips / 100.0)) * 100; }

int NumericValue(const QString& text) {
    int i = 0;
    const int n = text.size();
    while (i < n && text[i] == QLatin1Char(' ')) ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    int64_t value = 0;
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
        value = value * 10 + (text[i].unicode() - '0');
        if (value > 1000000000) break;  // far beyond any stored number; keeps the value bounded
        ++i;
    }
    return static_cast<int>(negative ? -value : value);
}

QString Digits(int value, int width) {
    if (value < 0) return QLatin1Char('-') + Digits(-value, width > 1 ? width - 1 : 1);
    return QString::number(value).rightJustified(width, QLatin1Char('0'));
}

int SnapFacingKey(int facing) {
    switch (facing) {
    case 2: case 30: return 0;
    case 6: case 10: return 8;
    case 14: case 18: return 16;
    case 22: case 26: return 24;
    default: return facing;
    }
}

QString KeyItem(const QString& dancerField) {
    // Every part is two characters wide: a coordinate far off the floor (a damaged field) is held
    // at -9 or 99 and the facing part is taken as stored, so a damaged field still gives a
    // 6-character item, never a longer one.
    auto part = [](const QString& text) {
        return Digits(std::clamp(static_cast<int>(RoundHalfEven(NumericValue(text) / 100.0)), -9, 99), 2);
    };
    const QString facing = Chars(dancerField, 9, 2).leftJustified(2, QLatin1Char(' '));
    return part(Chars(dancerField, 1, 4)) + part(Chars(dancerField, 5, 4)) + facing;
}

QString KeyItem(const KeyDancer& d) {
    return Digits(static_cast<int>(RoundHalfEven(d.x / 100.0)), 2) +
           Digits(static_cast<int>(RoundHalfEven(d.y / 100.0)), 2) + Digits(d.facing, 2);
}

namespace {
// The three 2-character parts of an item (the parts of a wider number shift the rest, as a text
// built from a value of 100 or more would; items on the floors never hold such values).
int ItemPart(const QString& item, int part) { return NumericValue(Chars(item, 1 + 2 * part, 2)); }
}  // namespace

QString Key1FromSorted(const QStringList& sortedItems, int leading) {
    QString key;
    for (int i = 0; i < leading && i < sortedItems.size(); ++i) {
        const QString& item = sortedItems[i];
        key += Digits(ItemPart(item, 0) + ItemPart(item, 1) + ItemPart(item, 2), 3);
    }
    return key;
}

QString Key2FromSorted(const QStringList& sortedItems, int leading) {
    QString key;
    for (int i = 0; i < leading && i < sortedItems.size(); ++i)
        key += Digits(SnapFacingKey(ItemPart(sortedItems[i], 2)), 2);
    return key;
}

FormationKeys RecordKeys(const QStringList& dancerFields, int leading, int asym) {
    if (asym > 0) return {};
    QStringList items;
    for (const QString& field : dancerFields) items << KeyItem(field);
    std::sort(items.begin(), items.end());
    return {Key1FromSorted(items, leading), Key2FromSorted(items, leading)};
}

FloorKeys BuildFloorKeys(const std::vector<KeyDancer>& dancers, int leading) {
    FloorKeys keys;
    for (const KeyDancer& d : dancers) keys.items << KeyItem(d);
    keys.orderIndex.resize(dancers.size());
    std::iota(keys.orderIndex.begin(), keys.orderIndex.end(), 0);
    std::stable_sort(keys.orderIndex.begin(), keys.orderIndex.end(),
                     [&](int a, int b) { return keys.items[a] < keys.items[b]; });
    const int width = dancers.size() > 9 ? 2 : 1;
    QStringList sorted;
    for (int i : keys.orderIndex) {
        sorted << keys.items[i];
        keys.order += Digits(i + 1, width);
    }
    keys.key1 = Key1FromSorted(sorted, leading);
    keys.key2 = Key2FromSorted(sorted, leading);
    return keys;
}

}  // namespace engine
