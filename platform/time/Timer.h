// The Timer control of the windows (Interval in ms, Enabled, onTimer), run by the timer host
// installed in Ports (platform/time/TimerHost.h). A timer fires every Interval ms while it is
// enabled and its Interval is above 0.
#pragma once

#include "platform/time/TimerHost.h"
#include "platform/ui/Control.h"

#include <functional>
#include <memory>

namespace platform {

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
