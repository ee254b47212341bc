// The floor engine's move lookup answered from Logo's move cursor.
#pragma once

#include "engine/GenericTurns.h"

class Logo;

// A move id -> its move and roll text, read through Logo's move cursor (nothing when the move is
// not there).
engine::MoveLookup LogoMoveLookup(Logo& logo);
