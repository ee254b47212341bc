// The Timer control.
#include "platform/time/Timer.h"

#include "platform/ports/Ports.h"

#include <algorithm>

namespace platform {

// ---- Timer control ------------------------------------------------------------------------------

Timer::Timer(ui::Container& parent) : ui::Control(parent) {}
Timer::Timer() = default;
Timer::~Timer() = default;

void Timer::setInterval(int ms) {
    interval_ = std::max(0, ms);
    rearm();
}

void Timer::setEnabled(bool enabled) {
    if (enabled == Enabled()) return;
    ui::Control::setEnabled(enabled);
    rearm();
}

void Timer::rearm() {
    handle_.reset();
    if (!Enabled() || interval_ <= 0) return;
    handle_ = Ports::timerHost().start(uint32_t(interval_), [this] {
        if (onTimer) onTimer();
    });
}

}  // namespace platform
