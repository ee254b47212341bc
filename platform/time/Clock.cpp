// The real and the fake clock.
#include "platform/time/Clock.h"

#include <QThread>

#include <chrono>

namespace platform {

uint32_t RealClock::GetTickCount() {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

void RealClock::Sleep(uint32_t ms) { QThread::msleep(ms); }

FakeClock::~FakeClock() = default;

void FakeClock::advance(uint32_t ms) {
    const uint64_t target = now_ + ms;
    if (host_) host_->runUntil(target);
    if (now_ < target) now_ = target;
}

}  // namespace platform
