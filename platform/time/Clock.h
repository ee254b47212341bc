// The clock: milliseconds since the system started (GetTickCount, 32 bits, wrapping) and short
// waits (Sleep). The program reads it through platform::GetTickCount()/Sleep(), which use the
// clock installed in Ports; tests install a FakeClock and move time by hand.
#pragma once

#include <cstdint>

namespace platform {

// What runs the timers that fall due while a FakeClock is moved on (the FakeTimerHost).
class DueTimers {
public:
    virtual ~DueTimers() = default;
    // Runs every timer due up to target (ms), moving the clock along.
    virtual void runUntil(uint64_t target) = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual uint32_t GetTickCount() = 0;
    // Blocks the caller for ms milliseconds; no events are handled meanwhile.
    virtual void Sleep(uint32_t ms) = 0;
};

class RealClock : public Clock {
public:
    uint32_t GetTickCount() override;
    void Sleep(uint32_t ms) override;
};

// Time that moves only when told. advance() runs the timers of the attached DueTimers that fall
// due, in order of due time; Sleep() moves time without running timers (as a blocked thread
// handles no timer events): timers that fell due run at the next advance().
class FakeClock : public Clock {
public:
    explicit FakeClock(uint64_t startMs = 100000) : now_(startMs) {}
    ~FakeClock() override;

    uint32_t GetTickCount() override { return uint32_t(now_); }
    void Sleep(uint32_t ms) override { now_ += ms; }

    uint64_t now() const { return now_; }
    void advance(uint32_t ms);
    // Sets the time; a time before now is ignored (time does not run backwards).
    void setNow(uint64_t ms) {
        if (ms > now_) now_ = ms;
    }

    // The timers advance() runs (nullptr: none); the host attaches and detaches itself.
    void attach(DueTimers* host) { host_ = host; }
    void detach(DueTimers* host) {
        if (host_ == host) host_ = nullptr;
    }

private:
    uint64_t now_;
    DueTimers* host_ = nullptr;
};

}  // namespace platform
