#pragma once
// A clock of the test's own for the program's own wait step: it counts what
// each piece of every wait given its step was told (so waits nested in one
// another's pauses count on one clock), and each piece runs the events
// pending then and ends. No wall clock is waited on or read.
#include "platform/WaitPolicy.h"

#include <cstdint>
#include <functional>

class CountingClock {
public:
    // The step; `during`, when set, runs at each of its pieces, told what the
    // clock counted before the piece.
    orv::WaitStep Step(std::function<void(int64_t now)> during = {}) {
        return orv::KeepingEventsRunningBy(
            [this, during = std::move(during)](int ms) {
                if (during) during(now);
                now += ms;
                return 0;
            },
            [this] { return now; });
    }
    int64_t now = 0;  // ms counted
};
