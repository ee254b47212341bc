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

// The options panel and the label panels (their own files once they arrive).
int16_t Display::KeyOption() { return 9; }
bool Display::ListModeOn() { return false; }
bool Display::SmartCallsOn() { return false; }
bool Display::VoiceNamesOn() { return false; }
bool Display::LevelTicked(int16_t cgroup) { return cgroup >= 1 && cgroup <= 8 && cgroup != 5 && cgroup != 6; }
bool Display::WideLayout() { return false; }
platform::ui::Frame* Display::LabelPanel(int16_t) { return nullptr; }
Display::Label* Display::GenericLab(int16_t) { return nullptr; }
void Display::SetCMode(int16_t) {}
