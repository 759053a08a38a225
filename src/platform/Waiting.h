#pragma once
// Waits on the window's thread that keep the windows painting: the thread's
// event loop runs meanwhile (paints, timers, queued calls), while what the
// user types or clicks waits until the end. Timers and queued calls of the
// program may run during a wait, as in any local event loop.
#include <QObject>
#include <QPointer>
#include <QVector>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

class QEventLoop;
class QWidget;

namespace orv {

// How one piece of a wait ended: waited out, or the user gave up the wait
// (the caller then stops waiting and fails as if the wait ran out).
enum class [[nodiscard]] WaitEnd{Waited, GaveUp};

// Milliseconds on a clock that only goes forward.
using WaitClock = std::function<int64_t()>;
// The steady clock's.
int64_t SteadyClockMs();

// One piece of a wait, `ms` milliseconds long, and the clock the wait reads
// how long it has lasted from: unset, the steady clock. A test gives a clock
// that counts what its pieces were told.
class WaitStep {
public:
    using Piece = std::function<WaitEnd(int ms)>;
    WaitStep() = default;
    // Any callable piece: a lambda, a function.
    template <typename F, typename = std::enable_if_t<!std::is_same_v<std::decay_t<F>, WaitStep> &&
                                                      std::is_invocable_r_v<WaitEnd, F&, int>>>
    WaitStep(F piece) : piece_(std::move(piece)) {}
    WaitStep(Piece piece, WaitClock clock) : piece_(std::move(piece)), clock_(std::move(clock)) {}

    WaitEnd operator()(int ms) const { return piece_(ms); }
    explicit operator bool() const { return bool(piece_); }
    int64_t Now() const { return clock_ ? clock_() : SteadyClockMs(); }

private:
    Piece piece_;
    WaitClock clock_;
};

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
    QEventLoop* loop_ = nullptr;  // the one running now
};

// Waits `ms` milliseconds keeping the events running; never given up.
WaitEnd WaitKeepingEventsRunning(int ms);

// While it lives, on the window's thread, the windows that stood when it
// began stay. The events a wait runs may close one (its close box, a close
// or a quit asked by a timer or a queued call) or delete an object (a window
// deleted on close), while the code that waits beneath may be theirs: each
// such close, quit and deletion is kept, and asked again once the code that
// waited is done, where Qt runs a deletion asked for in it (back in the
// event loop that ran it). A window the code closed or hid meanwhile is not
// closed again. Windows shown during the wait (a box it asks) close as ever.
// Holds nest: an inner one's asks wait for the outer one's end.
class WindowsHeldDuringWait : public QObject {
public:
    // On the window's thread only (Here()).
    WindowsHeldDuringWait();
    ~WindowsHeldDuringWait() override;
    WindowsHeldDuringWait(const WindowsHeldDuringWait&) = delete;
    WindowsHeldDuringWait& operator=(const WindowsHeldDuringWait&) = delete;

    // Whether this thread is the window system's, where a wait runs the windows' events.
    static bool Here();

    // A close kept: the window, and the result its dialog was done with
    // (done, accept, reject), so that it is asked again as it was asked.
    struct KeptClose {
        QPointer<QWidget> window;
        std::optional<int> doneWith;
    };

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool standing(const QObject* o) const;
    void keepClose(QWidget* w);
    QVector<QPointer<QWidget>> standing_;
    QVector<KeptClose> closes_;
    QVector<QPointer<QObject>> deletions_;
    bool quit_ = false;
    std::optional<int> exit_;
};

// Ends the program's event loops with `code`, as QCoreApplication::exit
// does; asked during a wait on the window's thread, once the wait is over
// (and after the closes asked during it).
void ExitAfterWaits(int code);

// Runs `then` once the code running now is done, back in the event loop
// that ran it, as the asks a wait kept are (a wait under way keeps it too).
void WhenBackInItsLoop(std::function<void()> then);

// The wait for a database another program holds, in pieces through `step`.
// Once the pieces add up to a second, a notice says so, with a button to give
// up, answered between the pieces (only the notice takes input while it
// shows): from then on every piece answers GaveUp at once, for as long as
// this wait lives. Ended() says that the wait is over (the file was had, or the
// operation failed): the notice closes and the next wait counts afresh.
class HeldFileWait {
public:
    explicit HeldFileWait(WaitStep step = WaitKeepingEventsRunning);
    ~HeldFileWait();
    HeldFileWait(const HeldFileWait&) = delete;
    HeldFileWait& operator=(const HeldFileWait&) = delete;

    WaitEnd Turn(int ms);
    // A piece of a wait that runs elsewhere (a read on a thread of its own),
    // told here as it begins: counted and noticed as by Turn, with nothing
    // waited or run here. GaveUp once the user gave up.
    WaitEnd Told(int ms);
    void Ended();
    bool GaveUp() const { return gaveUp_; }
    // The time by the step's clock, so that a wait built on this one's turns
    // counts its total as this one's step does.
    int64_t Now() const { return step_.Now(); }

    // The notice's object name, for whoever looks for it.
    static constexpr const char* kNoticeName = "HeldFileNotice";
    static constexpr int kNoticeAfterMs = 1000;

private:
    void showNotice();
    WaitStep step_;
    int waitedMs_ = 0;
    bool gaveUp_ = false;
    std::unique_ptr<QWidget> notice_;
};

}  // namespace orv
