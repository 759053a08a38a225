#include "platform/Timer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

// No check here depends on how much time passed: a wait only lasts until
// what it waits for has happened (the generous bound only stops a test that
// would hang), and what must not happen is read from the timer's own state,
// so a loaded machine cannot fail these.
namespace {

// Runs the event loop until done() holds; false when it never did.
bool waitUntil(const std::function<bool()>& done) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > 60000) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

TEST(Timer, SingleFiresOnceThenIsOff) {
    orv::Timer timer;
    int fired = 0;
    timer.Action = [&] { ++fired; };
    timer.SetPeriod(10);
    timer.SetMode(orv::Timer::ModeSingle);
    EXPECT_TRUE(timer.Running());
    ASSERT_TRUE(waitUntil([&] { return fired > 0; }));
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(timer.Mode(), orv::Timer::ModeOff);
    EXPECT_FALSE(timer.Running()) << "nothing left to fire";
    QCoreApplication::processEvents();
    EXPECT_EQ(fired, 1);
}

TEST(Timer, MultipleRepeatsUntilSwitchedOff) {
    orv::Timer timer;
    int fired = 0;
    timer.Action = [&] { ++fired; };
    timer.SetPeriod(5);
    timer.SetMode(orv::Timer::ModeMultiple);
    ASSERT_TRUE(waitUntil([&] { return fired >= 3; }));
    EXPECT_TRUE(timer.Running()) << "armed again after each firing";
    timer.SetMode(orv::Timer::ModeOff);
    EXPECT_FALSE(timer.Running());
    EXPECT_EQ(timer.RemainingTime(), -1);
    const int seen = fired;
    QCoreApplication::processEvents();
    EXPECT_EQ(fired, seen);
}

TEST(Timer, ResetAndNewPeriodPostponeTheFiring) {
    orv::Timer timer;
    int fired = 0;
    timer.Action = [&] { ++fired; };
    timer.SetPeriod(600000);
    timer.SetMode(orv::Timer::ModeSingle);
    // Once some of the period has gone by, a reset counts it all again.
    ASSERT_TRUE(waitUntil([&] { return timer.RemainingTime() < 600000 - 20; }));
    const int before = timer.RemainingTime();
    timer.Reset();
    EXPECT_GT(timer.RemainingTime(), before);
    EXPECT_EQ(fired, 0);
    timer.SetPeriod(5);  // a running timer takes the new period at once
    EXPECT_LT(timer.RemainingTime(), 1000);
    ASSERT_TRUE(waitUntil([&] { return fired > 0; }));
    EXPECT_EQ(fired, 1);
    timer.Reset();  // off: stays off
    EXPECT_FALSE(timer.Running());
}

// A burst of requests coalesces into one call.
TEST(CallLater, RearmingCoalescesAndCancelStops) {
    int fired = 0;
    orv::CallLaterHandle h = orv::CallLater(600000, [&] { ++fired; });
    for (int i = 0; i < 100; ++i) h.Rearm(30);
    EXPECT_TRUE(h.Pending());
    EXPECT_LT(h.RemainingTime(), 1000) << "the last arming counts, not the first one of ten minutes";
    ASSERT_TRUE(waitUntil([&] { return fired > 0; }));
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(h.Pending()) << "one timer, run once";

    h.Rearm(10);  // a handle can be armed again after it ran
    ASSERT_TRUE(waitUntil([&] { return fired > 1; }));
    EXPECT_EQ(fired, 2);

    h.Rearm(10);
    h.Cancel();
    EXPECT_FALSE(h.Pending());
    QCoreApplication::processEvents();
    EXPECT_EQ(fired, 2);
}

TEST(CallLater, RunsWithoutAHandleKept) {
    int fired = 0;
    orv::CallLater(5, [&] { ++fired; });
    ASSERT_TRUE(waitUntil([&] { return fired > 0; }));
    EXPECT_EQ(fired, 1);
    orv::CallLaterHandle empty;
    empty.Cancel();  // an empty handle does nothing
    empty.Rearm(1);
    EXPECT_FALSE(empty.Pending());
}

}  // namespace
