// Our dancers in the terms of the outside checker's pictures, for the tests that compare the floor
// with it (the checked sequences and the coverage matrix): for 1B 1G 2B 2G 3B 3G 4B 4G the column
// and the row of the dancer's place among the places the dancers stand on and the facing (N E S W).
#pragma once

#include "tests/data/SequenceSupport.h"

#include <QString>

#include <vector>

namespace sdpicture {

// The actives button a caller presses, by its name in the fixtures (ALL, HEADS, CENTERS, ...);
// -1 for an unknown name.
int ButtonOf(const QString& name);

// The ranks of the distinct values, values closer than the floor's snap grid counting as one.
std::vector<int> Ranks(const std::vector<int>& values);

// Halves of the set: 0 below the middle of the values, 1 above it.
std::vector<int> Halves(const std::vector<int>& values);

// The squared set's formation: the checker draws it squeezed along the axis of the couples that
// started, as two halves of the set (heads start: two rows, each head couple in the middle of the
// row of the side dancers on its half; sides start: two columns likewise), until all eight dance a
// call from it (ALL FOUR LADIES CHAIN): from then on it draws the set in full.
constexpr int SquaredSet = 2;

// The picture of our dancers where they stand in a formation.
QString Picture(const sequences::Floor& floor, int formID, bool sidesStarted, bool squeezed);

// The dancers whose places differ, named as the picture names them.
QString Differences(const QString& want, const QString& got);

}  // namespace sdpicture
