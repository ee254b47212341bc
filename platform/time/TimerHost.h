// The hosts that run timers: QtTimerHost with Qt timers for the program, FakeTimerHost driven by a
// FakeClock for tests. The program starts its timers through the host installed in Ports (the
// Timer control of the windows does so, platform/time/Timer.h).
#pragma once

#include "platform/time/Clock.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform {

// A running timer; destroying it stops the timer.
class TimerHandle {
public:
    virtual ~TimerHandle() = default;
};

class TimerHost {
public:
    virtual ~TimerHost() = default;
    virtual std::unique_ptr<TimerHandle> start(uint32_t intervalMs, std::function<void()> fire) = 0;
};

class QtTimerHost : public TimerHost {
public:
    std::unique_ptr<TimerHandle> start(uint32_t intervalMs, std::function<void()> fire) override;
};

// Runs timers on a FakeClock. When the clock advances, the due timers fire one at a time in order
// of due time (equal times: in the order they were started); a timer re-arms at its firing time
// plus its interval. A timer stopped inside a callback does not fire again.
class FakeTimerHost : public TimerHost, public DueTimers {
public:
    explicit FakeTimerHost(FakeClock& clock);
    ~FakeTimerHost() override;

    std::unique_ptr<TimerHandle> start(uint32_t intervalMs, std::function<void()> fire) override;
    int runningCount() const { return int(timers_.size()); }
    FakeClock& clock() { return clock_; }

    // Runs all timers due up to target (ms), moving the clock along; used by FakeClock::advance.
    void runUntil(uint64_t target) override;

private:
    struct Entry;
    friend struct Entry;
    FakeClock& clock_;
    std::vector<Entry*> timers_;
    uint64_t nextSeq_ = 0;
    bool running_ = false;
};

}  // namespace platform
