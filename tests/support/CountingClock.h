#pragma once
// A clock of the test's own for the program's own wait step: it counts what
// each piece of every wait given its step was told (so waits nested in one
// another's pauses count on one clock), and each piece runs the events
// pending then and ends. No wall clock is waited on or read.
#include "platform/WaitPolicy.h"

#include <cstdint>
#include <functional>
#include <utility>

// The program's own step (WaitKeepingEventsRunning) whose pieces take their
// length from `clock`: told a piece's length, it answers how many real
// milliseconds the piece runs. A test's clock counts the length and answers 0,
// so that each piece runs the events pending then and ends; `now`, when set,
// is the clock the wait reads (what the test's clock counted).
inline orv::WaitStep KeepingEventsRunningBy(std::function<int(int ms)> clock, orv::WaitClock now = {}) {
    return orv::WaitStep([clock = std::move(clock)](int ms) { return orv::WaitKeepingEventsRunning(clock(ms)); },
                         std::move(now));
}

class CountingClock {
public:
    // The step; `during`, when set, runs at each of its pieces, told what the
    // clock counted before the piece.
    orv::WaitStep Step(std::function<void(int64_t now)> during = {}) {
        return KeepingEventsRunningBy(
            [this, during = std::move(during)](int ms) {
                if (during) during(now);
                now += ms;
                return 0;
            },
            [this] { return now; });
    }
    int64_t now = 0;  // ms counted
};
