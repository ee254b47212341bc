// The tutor's controls raise no events while a Quiet lives: it sets SuppressEvents for a block and
// gives back the value it found.
#pragma once

#include "shell/Globals.h"

#include <cstdint>

namespace tutor {

struct Quiet {
    int16_t kept = SuppressEvents;
    Quiet() { SuppressEvents = -1; }
    ~Quiet() { SuppressEvents = kept; }
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;
};

}  // namespace tutor
