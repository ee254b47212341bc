// The fake clock and the timers that run on it.
#include "platform/ports/FakePorts.h"
#include "platform/ui/Controls.h"

#include <gtest/gtest.h>

using platform::FakePorts;
using platform::Timer;

TEST(FakeClock, TicksAreThirtyTwoBitsAndSleepMovesTime) {
    FakePorts fake(0xFFFFFFF0ull);
    EXPECT_EQ(platform::GetTickCount(), 0xFFFFFFF0u);
    platform::Sleep(0x20);
    EXPECT_EQ(platform::GetTickCount(), 0x10u);  // wrapped like the system's counter
    EXPECT_EQ(fake.clock.now(), 0x100000010ull);
    fake.clock.setNow(5);  // never backwards
    EXPECT_EQ(fake.clock.now(), 0x100000010ull);
}

TEST(FakeTimers, FireInOrderOfDueTimeAndReArm) {
    FakePorts fake;
    const uint64_t t0 = fake.clock.now();
    Timer a, b, c;
    QList<QPair<char, uint64_t>> log;
    a.onTimer = [&] { log.append({'a', fake.clock.now() - t0}); };
    b.onTimer = [&] { log.append({'b', fake.clock.now() - t0}); };
    c.onTimer = [&] { log.append({'c', fake.clock.now() - t0}); };
    a.setInterval(30);
    b.setInterval(20);
    c.setInterval(20);  // same due time as b: started later, fires later
    fake.clock.advance(65);
    const QList<QPair<char, uint64_t>> expected = {
        {'b', 20}, {'c', 20}, {'a', 30}, {'b', 40}, {'c', 40}, {'a', 60}, {'b', 60}, {'c', 60}};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(fake.clock.now() - t0, 65u);
}

TEST(FakeTimers, ATimerDisabledInsideItsCallbackDoesNotFireAgain) {
    FakePorts fake;
    Timer once, other;
    int onceCount = 0, otherCount = 0;
    once.onTimer = [&] {
        ++onceCount;
        once.setEnabled(false);
        other.setEnabled(false);  // also stops a timer due at the same moment
    };
    other.onTimer = [&] { ++otherCount; };
    once.setInterval(500);
    other.setInterval(500);
    fake.clock.advance(2000);
    EXPECT_EQ(onceCount, 1);
    EXPECT_EQ(otherCount, 0);
    EXPECT_FALSE(once.running());

    once.setEnabled(true);  // enabling starts the count afresh
    fake.clock.advance(499);
    EXPECT_EQ(onceCount, 1);
    fake.clock.advance(1);
    EXPECT_EQ(onceCount, 2);
}

TEST(FakeTimers, IntervalZeroOrDisabledNeverFiresAndNewIntervalRestarts) {
    FakePorts fake;
    Timer t;
    int count = 0;
    t.onTimer = [&] { ++count; };
    fake.clock.advance(1000);  // interval 0
    t.setEnabled(false);
    t.setInterval(10);
    fake.clock.advance(1000);  // disabled
    EXPECT_EQ(count, 0);
    t.setEnabled(true);
    fake.clock.advance(25);
    EXPECT_EQ(count, 2);
    t.setInterval(100);  // restarts from now (t0 + 25)
    fake.clock.advance(99);
    EXPECT_EQ(count, 2);
    fake.clock.advance(1);
    EXPECT_EQ(count, 3);
}

TEST(FakeTimers, SleepInsideACallbackDelaysButDoesNotBurst) {
    FakePorts fake;
    const uint64_t t0 = fake.clock.now();
    Timer t;
    QList<uint64_t> at;
    t.onTimer = [&] {
        at.append(fake.clock.now() - t0);
        if (at.size() == 1) platform::Sleep(250);  // blocks the thread: no timer runs meanwhile
    };
    t.setInterval(100);
    fake.clock.advance(400);
    // Fired at 100, slept to 350; the overdue tick runs once at 350, then every 100 from there.
    EXPECT_EQ(at, QList<uint64_t>({100, 350}));
    fake.clock.advance(100);
    EXPECT_EQ(at, QList<uint64_t>({100, 350, 450}));
}

TEST(FakeTimers, ATimerStartedInsideACallbackRunsInTheSameAdvance) {
    FakePorts fake;
    Timer first, second;
    QStringList log;
    first.setEnabled(false);
    first.setInterval(10);
    second.onTimer = [&] {
        log << "second";
        second.setEnabled(false);
        first.setEnabled(true);
    };
    first.onTimer = [&] {
        log << "first";
        first.setEnabled(false);
    };
    second.setInterval(5);
    fake.clock.advance(100);
    EXPECT_EQ(log, QStringList({"second", "first"}));
}

TEST(FakeTimers, DestroyingATimerStopsIt) {
    FakePorts fake;
    int count = 0;
    {
        Timer t;
        t.onTimer = [&] { ++count; };
        t.setInterval(10);
        EXPECT_EQ(fake.timers.runningCount(), 1);
    }
    EXPECT_EQ(fake.timers.runningCount(), 0);
    fake.clock.advance(100);
    EXPECT_EQ(count, 0);
}

TEST(Timers, ATimerIsListedWithItsWindowWithoutGeometry) {
    FakePorts fake;
    platform::ui::Form form;
    platform::ui::Label lab{form};
    Timer tim{form};
    const auto controls = form.controls();
    ASSERT_EQ(controls.size(), 2u);
    EXPECT_EQ(controls[1], &tim);
    EXPECT_FALSE(tim.hasGeometry());
    EXPECT_EQ(tim.FontSize(), 0.0);
    EXPECT_TRUE(lab.hasGeometry());
}

TEST(Random, SeededSequencesRepeatAndStayInRange) {
    platform::SeededRandom a(7), b(7);
    for (int i = 0; i < 1000; ++i) {
        const float x = a.Rnd();
        EXPECT_EQ(x, b.Rnd());
        EXPECT_GE(x, 0.0f);
        EXPECT_LT(x, 1.0f);
        const int n = a.between(1, 6);
        b.between(1, 6);
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 6);
    }
    EXPECT_EQ(a.between(5, 3), 5);
}

TEST(Random, ScriptedValuesCycleAndClamp) {
    platform::ScriptedRandom r({0.5f, 1.0f, -2.0f});
    EXPECT_EQ(r.Rnd(), 0.5f);
    EXPECT_LT(r.Rnd(), 1.0f);
    EXPECT_EQ(r.Rnd(), 0.0f);
    EXPECT_EQ(r.Rnd(), 0.5f);
    EXPECT_EQ(r.between(0, 9), 9);  // 1.0 clamps just below 1: the top of the range
}
