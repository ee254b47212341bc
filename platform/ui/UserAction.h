// One user action (a click, a key, a window shown or closed, a timer falling due): what every
// action needs around it (a watch over the database's reads) is put there by one hook, which the
// program's application object (platform/ui/Application.h) runs around each such event.
#pragma once

#include <functional>

namespace platform::ui {

// Runs `deliver` (one event's delivery) inside what every user action needs. Set once by the
// program's data layer; without it events are delivered bare.
using ActionHook = std::function<bool(const std::function<bool()>& deliver)>;
void SetActionHook(ActionHook hook);

// Runs fn as one user action through the hook: work that a user action starts without an event
// of its own (a menu entry chosen, a fake clock's timer in a test).
void RunAsAction(const std::function<void()>& fn);

// The program waits for its next event (time passes with nothing to do): it holds no database
// read meanwhile, and other programs may write. The event loop says so before it blocks; a fake
// clock's timers say so where time moves between two of them.
void ProgramWaits();

}  // namespace platform::ui
