#include "engine/FloorModes.h"

namespace engine {

FloorModes& FloorModesOfProgram() {
    static FloorModes modes;
    return modes;
}

}  // namespace engine
