// Recognition keys of a formation and the small number and text helpers they rest on.
//
// A formation row carries two keys built from its dancers; the floor builds the same keys from the
// dancers standing on it and looks rows up by them. Both sides must build them by the one rule
// here, so every reader and writer of the keys calls these functions.
//
//   KeyItem: 6 characters per dancer: left/100 and top/100 (rounded, halves to even, "00"), then
//            the facing as two characters.
//   Key1:    the items sorted ascending as text; for each of the first 4 (rectangle 6) items the
//            sum of its three 2-character numbers as "000", concatenated.
//   Key2:    for the same items the facing snapped to the nearest wall (table in SnapFacingKey)
//            as "00", concatenated.
#pragma once

#include "engine/FixedText.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace engine {

// Round to the nearest integer with halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
int64_t RoundHalfEven(double value);

// Snaps a coordinate to the 100-twip grid (250 -> 200, 350 -> 400, 150 -> 200).
int SnapToGrid(int twips);

// The numeric value of a text as the stored data is read: leading blanks skipped, an optional
// sign, then digits up to the first other character; no digits give 0.
int NumericValue(const QString& text);

// Characters from..from+len-1 (1-based) of a text; a short text gives what exists, never more.
using fixed::Chars;

// A number written with at least `width` digits and leading zeros ("00", "000").
QString Digits(int value, int width);

// Facing snap of Key2: 2, 30 -> 0; 6, 10 -> 8; 14, 18 -> 16; 22, 26 -> 24; any other value stays.
int SnapFacingKey(int facing);

// One dancer on a floor or in a record: top-left corner of its 600-twip cell, facing 0..31.
struct KeyDancer {
    int x = 0;
    int y = 0;
    int facing = 0;
};

// The key item of a stored DancerField (characters 1-4 left, 5-8 top, 9-10 facing as stored).
QString KeyItem(const QString& dancerField);
// The key item of a floor dancer (facing written as two digits).
QString KeyItem(const KeyDancer& dancer);

// Key1 / Key2 from items already sorted ascending; `leading` is 4 on the square, 6 on the
// rectangle. Fewer items than `leading` give a shorter key.
QString Key1FromSorted(const QStringList& sortedItems, int leading);
QString Key2FromSorted(const QStringList& sortedItems, int leading);

struct FormationKeys {
    QString key1;
    QString key2;
};

// The keys of a stored formation from its dancer fields (square 8 fields, leading 4; rectangle 12
// fields, leading 6). An asymmetric square row (asym > 0) has empty keys.
FormationKeys RecordKeys(const QStringList& dancerFields, int leading, int asym = 0);

// The keys of dancers standing on a floor, together with the order text: the dancer numbers
// (1-based) in the ascending order of their items, one digit each on the square (8 dancers),
// two digits each ("01".."12") on the rectangle (12 dancers).
struct FloorKeys {
    QStringList items;     // item of dancer 1, 2, ... (unsorted)
    QString order;
    std::vector<int> orderIndex;  // 0-based dancer indexes in item order
    QString key1;
    QString key2;
};
FloorKeys BuildFloorKeys(const std::vector<KeyDancer>& dancers, int leading);

}  // namespace engine
