// Recognition and renumbering for the choreography sequences, kept apart from the floor engine's
// own formation row type: the sequences test plays calls with FloorEngine and asks these
// functions what the dancers stand in afterwards.
#pragma once

#include <QString>

#include <array>

namespace sequences {

struct Dancer {
    int x = 0;
    int y = 0;
    int facing = 0;
    QString code;     // DancerCode: sex, couple, facing
};
using Floor = std::array<Dancer, 8>;   // slots 1..8

// The formation the dancers are recognised in (FindForm over every shipped formation), with the
// recognition's flip answer (0 as stored, 1 turned); formID 0 when none.
struct Recognised {
    int formID = 0;
    int flipIncrement = -1;
};
Recognised Recognise(const QString& databasePath, const Floor& floor);

// Renumbers the dancers onto the slots of a formation laid down in a flip (or the next flip), as
// the floor does when a call ends; false when they do not stand exactly in it.
bool Settle(const QString& databasePath, int formID, int flip, Floor& floor, int* settledFlip);

// The dancers of a formation laid down in a flip, with the normal arrangement's dancers (odd
// slots boys, couple (slot + 1) / 2).
Floor Lay(const QString& databasePath, int formID, int flip);

}  // namespace sequences
