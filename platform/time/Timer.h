// Timers: the Timer control of the windows (Interval in ms, Enabled, onTimer) and the hosts that
// run them: QtTimerHost with Qt timers for the program, FakeTimerHost driven by a FakeClock for
// tests. A timer fires every Interval ms while it is enabled and its Interval is above 0.
#pragma once

#include "platform/time/Clock.h"
#include "platform/ui/Control.h"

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
class FakeTimerHost : public TimerHost {
public:
    explicit FakeTimerHost(FakeClock& clock);
    ~FakeTimerHost() override;

    std::unique_ptr<TimerHandle> start(uint32_t intervalMs, std::function<void()> fire) override;
    int runningCount() const { return int(timers_.size()); }
    FakeClock& clock() { return clock_; }

    // Runs all timers due up to target (ms), moving the clock along; used by FakeClock::advance.
    void runUntil(uint64_t target);

private:
    struct Entry;
    friend struct Entry;
    FakeClock& clock_;
    std::vector<Entry*> timers_;
    uint64_t nextSeq_ = 0;
    bool running_ = false;
};

// The Timer control. It has no geometry and no font, but takes its place in its window's control
// list. Setting Interval restarts the count; enabling a disabled timer starts it afresh.
class Timer : public ui::Control {
public:
    explicit Timer(ui::Container& parent);
    Timer();
    ~Timer() override;

    int Interval() const { return interval_; }
    void setInterval(int ms);
    void setEnabled(bool enabled) override;
    bool running() const { return handle_ != nullptr; }

    bool hasGeometry() const override { return false; }
    bool hasFont() const override { return false; }

    std::function<void()> onTimer;

private:
    void rearm();
    int interval_ = 0;
    std::unique_ptr<TimerHandle> handle_;
};

}  // namespace platform
