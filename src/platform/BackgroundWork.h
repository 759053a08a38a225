#pragma once
// Work kept out of the window's way.
//
// RunInBackground runs work on a pool of threads that belongs to the
// application object: the readers of background selects, which their owner
// never waits for. When the application ends, what still runs is stopped
// (when it said how) and waited for, so no such thread outlives it.
#include <functional>
#include <memory>

namespace orv {

// Work that can be told to end early.
class Stoppable {
public:
    virtual ~Stoppable() = default;
    // Called on another thread than the work's.
    virtual void Stop() = 0;
};

// Runs `work` on a thread of the application's pool; `stoppable`, when it is
// still alive at the application's end, is stopped then. Called on the
// application's thread. False, and nothing runs, when there is no
// application object.
[[nodiscard]] bool RunInBackground(std::function<void()> work, std::weak_ptr<Stoppable> stoppable = {});

// Waits, at most `boundMs` (-1: as long as it takes), until every piece of
// work has ended; false when the bound came first. Only once every read was
// stopped or has ended: a reader waits for its owner's thread to take its
// rows.
[[nodiscard]] bool WaitForBackgroundWork(int boundMs = -1);

}  // namespace orv
