// The tutor's reads of a Formations row: the start formation as the tutor uses it, and its name
// with its group's name. Plain functions over the shared cursors.
#pragma once

#include "tutor/TutorState.h"

#include <QString>

#include <optional>

namespace tutor {

// The row of formID (1..999); nothing when it is out of range or cannot be read.
std::optional<StartFormation> ReadFormation(int formID);
// "NAME GROUP" of formID; its own name alone when the group cannot be read; empty when the
// formation cannot be read.
QString FormationName(int formID);

}  // namespace tutor
