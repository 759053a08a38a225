#include "platform/Timer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {

// Runs the event loop for ms milliseconds, or until done() holds.
void spin(int ms, const std::function<bool()>& done = nullptr) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms && !(done && done())) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

}  // namespace

TEST(Timer, SingleFiresOnceThenIsOff) {
    orv::Timer timer;
    int fired = 0;
    timer.Action = [&] { ++fired; };
    timer.SetPeriod(10);
    timer.SetMode(orv::Timer::ModeSingle);
    spin(150);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(timer.Mode(), orv::Timer::ModeOff);
}

TEST(Timer, MultipleRepeatsUntilSwitchedOff) {
    orv::Timer timer;
    int fired = 0;
    timer.Action = [&] { ++fired; };
    timer.SetPeriod(5);
    timer.SetMode(orv::Timer::ModeMultiple);
    spin(2000, [&] { return fired >= 3; });
    EXPECT_GE(fired, 3);
    timer.SetMode(orv::Timer::ModeOff);
    const int seen = fired;
    spin(50);
    EXPECT_EQ(fired, seen);
}

TEST(Timer, ResetAndNewPeriodPostponeTheFiring) {
    orv::Timer timer;
    int fired = 0;
    timer.Action = [&] { ++fired; };
    timer.SetPeriod(80);
    timer.SetMode(orv::Timer::ModeSingle);
    for (int i = 0; i < 5; ++i) {
        spin(30);
        timer.Reset();
    }
    EXPECT_EQ(fired, 0);
    timer.SetPeriod(5);  // a running timer takes the new period at once
    spin(500, [&] { return fired > 0; });
    EXPECT_EQ(fired, 1);
    timer.Reset();  // off: stays off
    spin(30);
    EXPECT_EQ(fired, 1);
}

// A burst of requests coalesces into one call.
TEST(CallLater, RearmingCoalescesAndCancelStops) {
    int fired = 0;
    orv::CallLaterHandle h = orv::CallLater(30, [&] { ++fired; });
    for (int i = 0; i < 100; ++i) h.Rearm(30);
    EXPECT_TRUE(h.Pending());
    spin(500, [&] { return fired > 0; });
    spin(50);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(h.Pending());

    h.Rearm(10);  // a handle can be armed again after it ran
    spin(500, [&] { return fired > 1; });
    EXPECT_EQ(fired, 2);

    h.Rearm(10);
    h.Cancel();
    spin(60);
    EXPECT_EQ(fired, 2);
}

TEST(CallLater, RunsWithoutAHandleKept) {
    int fired = 0;
    orv::CallLater(5, [&] { ++fired; });
    spin(500, [&] { return fired > 0; });
    EXPECT_EQ(fired, 1);
    orv::CallLaterHandle empty;
    empty.Cancel();  // an empty handle does nothing
    empty.Rearm(1);
    EXPECT_FALSE(empty.Pending());
}
