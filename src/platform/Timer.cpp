/*
 * Runs actions from QTimer timeouts, so both kinds of timer need a running event loop in their
 * thread. Timer repeats or fires once according to its mode, while CallLater builds a shared Call
 * that holds a reference to itself from arm until it has run or been stopped.
 */
#include "platform/Timer.h"

namespace orv {

Timer::Timer(QObject* parent) : QObject(parent) {
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &Timer::fire);
}

void Timer::SetMode(ModeType mode) {
    mode_ = mode;
    if (mode == ModeOff) {
        timer_.stop();
        return;
    }
    timer_.setSingleShot(mode == ModeSingle);
    timer_.start(period_);
}

void Timer::SetPeriod(int ms) {
    period_ = std::max(0, ms);
    if (timer_.isActive()) timer_.start(period_);
}

void Timer::Reset() {
    if (mode_ != ModeOff) timer_.start(period_);
}

void Timer::fire() {
    // Turned off before Action runs, so an action that calls SetMode to start again is not
    // overruled.
    if (mode_ == ModeSingle) mode_ = ModeOff;
    if (Action) Action();
}

// A pending call keeps itself alive, so it runs even when nobody holds its handle.
struct CallLaterHandle::Call : std::enable_shared_from_this<Call> {
    QTimer timer;
    std::function<void()> fn;
    std::shared_ptr<Call> keep;

    void arm(int ms) {
        keep = shared_from_this();
        timer.start(std::max(0, ms));
    }
    void stop() {
        timer.stop();
        if (keep) release();
    }
    void fire() {
        if (fn) fn();
        // If fn cancelled its own call, keep is already empty and nothing is released twice.
        if (!timer.isActive() && keep) release();  // not armed again by fn
    }
    // Lets go of itself after the timer's own signal has returned.
    void release() {
        // Dropping the last reference here could destroy the timer and fn while they are still
        // running.
        QTimer::singleShot(0, [last = std::move(keep)] {});
    }
};

void CallLaterHandle::Cancel() {
    if (call_) call_->stop();
}

void CallLaterHandle::Rearm(int ms) {
    if (call_) call_->arm(ms);
}

bool CallLaterHandle::Pending() const { return call_ && call_->timer.isActive(); }

int CallLaterHandle::RemainingTime() const { return Pending() ? call_->timer.remainingTime() : -1; }

CallLaterHandle CallLater(int ms, std::function<void()> fn) {
    CallLaterHandle h;
    h.call_ = std::make_shared<CallLaterHandle::Call>();
    h.call_->fn = std::move(fn);
    h.call_->timer.setSingleShot(true);
    CallLaterHandle::Call* raw = h.call_.get();
    // The raw pointer avoids a lasting cycle; keep holds the call while the timer runs.
    QObject::connect(&raw->timer, &QTimer::timeout, &raw->timer, [raw] { raw->fire(); });
    h.call_->arm(ms);
    return h;
}

}  // namespace orv

#include "moc_Timer.cpp"
