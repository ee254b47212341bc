// The program's answer to what a floor window needs of it (engine::FloorHost): the start window's
// cursors, the message box, the main frame and the other windows, all reached through the window
// owner Forms.
#pragma once

#include "engine/FloorHost.h"

namespace shell {

// The one host of the program's floor windows.
engine::FloorHost& FloorHostOfProgram();

}  // namespace shell
