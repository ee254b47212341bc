// Display: operations that other subsystems own - the call labels and the call availability (the
// calling console), the command router, the generic turns, the resolution check. Until each
// arrives it does nothing here; whoever builds one defines it in its own folder and deletes its
// line below.
#include "engine/Display.h"

void Display::CallLabs() {}
void Display::CheckActs() {}
void Display::MarkCalls(int16_t) {}
void Display::ChkOut(int16_t) {}
void Display::RefreshFrames() {}
void Display::onCmdLabClick(int16_t) {}
void Display::GetTurn(int16_t, int16_t) {}
void Display::TurnClick(int16_t) {}
void Display::SweepClick() {}
void Display::HomeClick(int16_t) {}
void Display::XGetRoll() {}

// The calling control shows the running call (-1) and goes back to white afterwards (0).
void Display::MarkCLab(int16_t mode) {
    const int i = floor.CallSource;
    if (i < 0 || i > 336 || !CLab.exists(i)) return;
    CLab(i).setBackColor(mode == -1 ? Selected : Available);
}
