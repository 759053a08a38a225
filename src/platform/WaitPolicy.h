#pragma once
// The one rule of every wait for a database file that another connection
// holds: a connection's own statements, the checks and copies of a file, and
// the reads on a thread of their own. How long the pauses between two tries
// are, how long a wait lasts in all by its step's clock, when the pointer
// shows it, and the step each pause goes through.
#include "platform/Waiting.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <iterator>
#include <memory>

namespace orv {

struct WaitPolicy {
    // What a write waits in all; so do the opening of a file for a check and
    // a copy between its tries.
    static constexpr int kWriteTotalMs = 5000;
    // A read waits this many write totals: one copy's long write (a backup,
    // a large import) must not stop every other copy's reading.
    static constexpr int kReadTotals = 4;
    // The pauses between two tries, the first one first: short at first, so
    // that a lock held for a moment is had at once; never longer than the
    // last, so that a stop, the notice's button and the window's paints are
    // answered within one pause.
    static constexpr int kPausesMs[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    static constexpr int kLongestPauseMs = kPausesMs[std::size(kPausesMs) - 1];
    // The pointer shows the wait once it has lasted this long, as the
    // desktop's own programs do: a brief contention does not flicker it.
    static constexpr int kPointerAfterMs = 200;

    // What the pauses before try `tries` + 1 add up to (`tries` tries failed).
    static constexpr int WaitedBefore(int tries) {
        constexpr int table = int(std::size(kPausesMs));
        int sum = 0;
        for (int i = 0; i < std::min(tries, table); ++i) sum += kPausesMs[i];
        return sum + std::max(0, tries - table) * kLongestPauseMs;
    }
    // The pause before try `tries` + 1 of a wait allowed `totalMs` in all
    // that has lasted `lastedMs`; 0 once the total is spent.
    static constexpr int PauseBefore(int tries, int64_t lastedMs, int totalMs) {
        const int pause = kPausesMs[std::min(tries, int(std::size(kPausesMs)) - 1)];
        return int(std::max<int64_t>(0, std::min<int64_t>(pause, totalMs - lastedMs)));
    }
};

// One wait for a held file, pause after pause as the policy paces them, each
// through the step. A try that finds the file held begins its total afresh
// (SQLite counts the tries of each lock); the total holds by the step's
// clock, whatever else ran meanwhile (a nested wait, a box), and never
// counts less than the pauses asked for, so a step that comes back early
// cannot make the wait spin. From its first pause until its end, on the
// window's thread, the windows are held (WindowsHeldDuringWait): the code that
// waits beneath may be theirs; the pointer shows the wait once it has lasted
// kPointerAfterMs.
class HeldFileTries {
public:
    // Unset: the step that keeps the window painting.
    explicit HeldFileTries(WaitStep step = {});
    ~HeldFileTries();
    HeldFileTries(const HeldFileTries&) = delete;
    HeldFileTries& operator=(const HeldFileTries&) = delete;

    void SetStep(WaitStep step);
    // The pause before try `tries` + 1 of a wait allowed `totalMs`: False when
    // the total is spent or the step gave up (then every pause answers False
    // until the end). Lets no exception out: it runs inside SQLite. What the
    // step throws (or what ran during its pause) ends the wait as given up
    // and is carried to RethrowCarried.
    bool Pause(int tries, int totalMs) noexcept;
    // Once SQLite's call is over: an exception a pause carried goes on from
    // here, as it would have outside the wait.
    void RethrowCarried();
    // The pointer as it was while the program asks the user something.
    void HideSign();
    // The wait is over: the pointer as it was, the windows let go, nothing
    // carried any more. True when it had paused.
    bool End();
    bool GaveUp() const { return gaveUp_; }

private:
    // A stretch of the wait, by the step's clock.
    struct Stretch {
        int64_t began = 0;
        int64_t paused = 0;  // what its pauses asked for
        int64_t Lasted(int64_t now) const { return std::max(paused, now - began); }
    };
    void showSign();
    WaitStep step_;
    std::unique_ptr<WindowsHeldDuringWait> held_;
    Stretch wait_;   // since the first pause
    Stretch tries_;  // since the lock tried now was first found held
    bool paused_ = false;
    bool gaveUp_ = false;
    bool sign_ = false;
    std::exception_ptr carried_;
};

}  // namespace orv
