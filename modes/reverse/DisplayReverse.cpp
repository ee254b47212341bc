// Display: the entry points of reverse calling; the part `reverse` (modes/reverse/ReverseCalling)
// does the work on both floors.
#include "engine/Display.h"
#include "floor/FloorParts.h"

void Display::RevLoad() { parts->reverse.Load(); }

void Display::RevExe() {
    if (floor.FloorState == 8 || floor.FloorState == 12) {
        if (parts->reverse.Running()) parts->reverse.End();
        else floor.FloorState = 0;   // no reverse step under way: nothing to finish
        return;
    }
    parts->reverse.Start();
}

void Display::RevTurn(int16_t index) { parts->reverse.Turn(index); }
