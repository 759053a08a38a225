#pragma once
// Work kept out of the window's way.
//
// RunInBackground runs work on threads that belong to the application
// object: the readers of background selects, which their owner never waits
// for. When the application ends, what still runs is stopped (when it said
// how) and waited for, so no such thread outlives it.
//
// ReleaseInSlices lets go of values held in large numbers (a closed
// window's rows and events) a slice per turn of the thread's event loop, so
// no turn frees more than a slice. They are freed on the thread that made
// them: freed on another, they would contend with it for the allocator.
// Each freed block merges with its free neighbours as it goes (glibc's fast
// bins are off for the whole process: SetProcessSettings), and the memory
// the slices free goes back to the system every few slices (ReleaseTrims).
//
//     orv::ReleaseInSlices(list.TakeAllRows());
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace orv {

// Work that can be told to end early.
class Stoppable {
public:
    virtual ~Stoppable() = default;
    // Called on another thread than the work's.
    virtual void Stop() = 0;
};

// Runs `work` on a thread of its own, one of the application's; `stoppable`,
// when it is still alive at the application's end, is stopped then. Called
// on the application's thread. False, and nothing runs, when there is no
// application object or no thread could be had.
[[nodiscard]] bool RunInBackground(std::function<void()> work, std::weak_ptr<Stoppable> stoppable = {});

// The name the system shows for each of those threads (top -H, a
// debugger, /proc/<pid>/task/<tid>/comm).
inline constexpr const char* kBackgroundThreadName = "orv background";

// Values let go, at most this many a turn of the event loop, whatever the
// number of releases under way.
inline constexpr size_t kReleaseSlice = 2000;

// When the memory the slices free goes back to the system. A trim walks
// every free block of the heap and hands back the pages they cover, those
// it gave back before included, so its time grows with all that lies free:
// it comes every few slices and after the last, not after each one. None
// while background work runs: a read is filling, and would fault in again
// the memory just given back. Once two trims in a row took longer than
// their budget (freed values that lie between live ones leave a great many
// small blocks; a release of a gigabyte a great range), the trims stop
// until the releases end, and what lies free stays for the next fill.
class ReleaseTrims {
public:
    static constexpr int kEvery = 8;
    static constexpr std::chrono::milliseconds kBudget{8};
    // Trims the heap and answers what that took, in the thread's own time.
    using Trim = std::function<std::chrono::nanoseconds()>;
    // After each slice: `working` while background work runs, `last` for the
    // slice that let go of the last value under way.
    void AfterSlice(bool working, bool last, const Trim& trim);

private:
    static constexpr int kSlowInARow = 2;
    int slices_ = 0;  // since the last trim
    int slow_ = 0;    // trims over the budget, in a row
};

// Lets go of up to `most` values and answers how many it let go: none once
// it holds no more.
using ReleaseStep = std::function<size_t(size_t most)>;
// Runs `step` at the next turns of the application thread's event loop until
// it has let go of everything; at once, whole, without an application.
void ReleaseInSlices(ReleaseStep step);

// Lets go of `values` from the last, a slice per turn.
template <class T>
void ReleaseInSlices(std::vector<T> values) {
    if (values.empty()) return;
    ReleaseInSlices([held = std::make_shared<std::vector<T>>(std::move(values))](size_t most) {
        size_t gone = 0;
        for (; gone < most && !held->empty(); ++gone) held->pop_back();
        return gone;
    });
}

}  // namespace orv
