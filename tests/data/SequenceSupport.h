// Recognition and renumbering for the choreography sequences, kept apart from the floor engine's
// own formation row type: the sequences test plays calls with FloorEngine and asks these
// functions what the dancers stand in afterwards.
#pragma once

#include "platform/db/Connection.h"

#include <QString>

#include <array>
#include <cstdint>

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

// The dancers of a formation laid down in a flip in the normal arrangement, numbered by the
// couple orders of a state (the boys' couple digits in position order, then the girls').
Floor LayState(const QString& databasePath, int formID, int flip, const QString& boysOrder, const QString& girlsOrder);

// Where the square stands between two calls.
struct SquarePlace {
    Floor floor;
    int formID = 2;
    int flip = 0;
};

// Plays one call as the floor does: the move CallID x 1000 + FormID is read, danced with the given
// actives into the frame buffer, the last frame is recognised and the dancers are renumbered on
// the end formation. False with the reason when the call cannot be danced from here.
bool PlayCall(const platform::ConnectionPtr& conn, const QString& databasePath, SquarePlace& place, int call,
              int16_t actives, QString* why);

// The rectangle's twin: twelve dancers on the 6400 floor.
using HexFloor = std::array<Dancer, 12>;
struct HexPlace {
    HexFloor floor;
    int formID = 0;
    int flip = 0;
};
// A rectangle formation laid down in a flip with a dancer order (the dancer digits of slots 1..6).
HexPlace LayHex(const QString& databasePath, int formID, int flip, const QString& dancerOrder);
bool PlayHexCall(const platform::ConnectionPtr& conn, const QString& databasePath, HexPlace& place, int call,
                 int16_t actives, QString* why);
// Where a sequence ends: everybody at home; a corner box (eight chain thru, every boy facing his
// corner girl) or corner waves (right-hand waves, every boy holding right hands with his corner),
// from which the allemande left resolves the square.
enum class Ends { Home, CornerBox, CornerWave };
// Empty when the square stands so; otherwise what is wrong.
QString CheckEnds(const QString& databasePath, const SquarePlace& place, Ends ends);

// The rectangle's arrangement label (1..8, 0 OTHER) of the dancers standing in their formation.
int HexArrangement(const QString& databasePath, const HexPlace& place);

// The dancer digits of slots 1..6.
QString HexOrder(const HexPlace& place);

}  // namespace sequences
