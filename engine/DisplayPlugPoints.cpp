// Display: operations that other subsystems own - the command router. Until each arrives it does
// nothing here; whoever builds one defines it in its own folder and deletes its line below.
#include "engine/Display.h"

void Display::onCmdLabClick(int16_t) {}
