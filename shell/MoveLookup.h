// The floor engine's move lookup answered from the program's move cursor.
#pragma once

#include "engine/GenericTurns.h"

class Tables;

// A move id -> its move and roll text, read through the binding's move cursor (nothing when the
// move is not there).
engine::MoveLookup LogoMoveLookup(Tables& tables);
