// The Qt and the fake timer hosts.
#include "platform/time/TimerHost.h"

#include "platform/ui/UserAction.h"

#include <QTimer>

#include <algorithm>

namespace platform {

// ---- Qt timers ----------------------------------------------------------------------------------

namespace {
class QtHandle : public TimerHandle {
public:
    QtHandle(uint32_t interval, std::function<void()> fire) : timer_(new QTimer) {
        timer_->setTimerType(Qt::PreciseTimer);
        timer_->setInterval(int(interval));
        QObject::connect(timer_, &QTimer::timeout, timer_, std::move(fire));
        timer_->start();
    }
    ~QtHandle() override {
        // The handle may go while its own timeout is being handled.
        timer_->stop();
        timer_->deleteLater();
    }

private:
    QTimer* timer_;
};
}  // namespace

std::unique_ptr<TimerHandle> QtTimerHost::start(uint32_t intervalMs, std::function<void()> fire) {
    return std::make_unique<QtHandle>(intervalMs, std::move(fire));
}

// ---- fake timers --------------------------------------------------------------------------------

struct FakeTimerHost::Entry : TimerHandle {
    FakeTimerHost* host;
    uint64_t due;
    uint64_t seq;
    uint32_t interval;
    std::function<void()> fire;

    ~Entry() override {
        if (host) std::erase(host->timers_, this);
    }
};

FakeTimerHost::FakeTimerHost(FakeClock& clock) : clock_(clock) { clock_.attach(this); }

FakeTimerHost::~FakeTimerHost() {
    for (Entry* e : timers_) e->host = nullptr;
    clock_.detach(this);
}

std::unique_ptr<TimerHandle> FakeTimerHost::start(uint32_t intervalMs, std::function<void()> fire) {
    auto entry = std::make_unique<Entry>();
    entry->host = this;
    entry->interval = std::max<uint32_t>(1, intervalMs);
    entry->due = clock_.now() + entry->interval;
    entry->seq = nextSeq_++;
    entry->fire = std::move(fire);
    timers_.push_back(entry.get());
    return entry;
}

void FakeTimerHost::runUntil(uint64_t target) {
    if (running_) return;  // a callback that advances the clock only moves time
    running_ = true;
    for (;;) {
        // Time spent in Sleep inside a callback counts too.
        const uint64_t limit = std::max(target, clock_.now());
        auto next = std::min_element(timers_.begin(), timers_.end(), [](Entry* a, Entry* b) {
            return a->due != b->due ? a->due < b->due : a->seq < b->seq;
        });
        if (next == timers_.end() || (*next)->due > limit) break;
        Entry* e = *next;
        // Time moves to the next timer: the program waited for it, as a real event loop blocks.
        if (e->due > clock_.now()) ui::ProgramWaits();
        clock_.setNow(e->due);
        e->due = clock_.now() + e->interval;
        e->seq = nextSeq_++;
        auto fire = e->fire;  // the callback may stop (destroy) this timer
        ui::RunAsAction(fire);   // one user action of its own, as a real timer's event is
    }
    running_ = false;
    clock_.setNow(target);
}

}  // namespace platform
