#pragma once
// Waits on the window's thread that keep the windows painting: the thread's
// event loop runs meanwhile (paints, timers, queued calls), while what the
// user types or clicks waits until the end. Timers and queued calls of the
// program may run during a wait, as in any local event loop.
namespace orv {

// A wait that ends when Finish() is called or its time runs out.
class EventsRunningWait {
public:
    EventsRunningWait() = default;
    EventsRunningWait(const EventsRunningWait&) = delete;
    EventsRunningWait& operator=(const EventsRunningWait&) = delete;
    // Ends the wait; a wait that has not begun yet then returns at once.
    void Finish();
    // Waits until Finish(), or at most `ms` milliseconds when `ms` >= 0.
    // Off the program's main thread (no event loop to keep running) it
    // sleeps `ms` instead.
    void Run(int ms = -1);

private:
    bool finished_ = false;
    void* loop_ = nullptr;  // the running QEventLoop
};

// Waits `ms` milliseconds keeping the events running.
void WaitKeepingEventsRunning(int ms);

}  // namespace orv
