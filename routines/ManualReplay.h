// The manual steps of a routine replayed after an edit: the floor the replay dances on may stand
// turned against the one the steps were recorded on, and their places turn with it.
#pragma once

#include <QString>

namespace routines {

// The places of a manual step's record (characters 6-29: x/100, y/100 and facing of the four
// stored dancers, two digits each) turned by `quarterTurns` on the square floor, as the same 24
// characters; empty for no turn or a damaged record.
QString TurnedManualPlaces(const QString& record, int quarterTurns);

}  // namespace routines
