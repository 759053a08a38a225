#pragma once
// A timer with an off, single or multiple mode and an action, and delayed
// calls that can be cancelled or armed again.
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

namespace orv {

class Timer : public QObject {
    Q_OBJECT
public:
    enum ModeType { ModeOff = 0, ModeSingle = 1, ModeMultiple = 2 };

    explicit Timer(QObject* parent = nullptr);

    std::function<void()> Action;

    ModeType Mode() const { return mode_; }
    void SetMode(ModeType mode);  // single or multiple start the countdown
    int Period() const { return period_; }
    void SetPeriod(int ms);  // a running timer counts the new period from now
    void Reset();            // starts the countdown again
    bool Running() const { return timer_.isActive(); }
    // Milliseconds until it fires; -1 when it is off.
    int RemainingTime() const { return timer_.isActive() ? timer_.remainingTime() : -1; }

private:
    void fire();
    QTimer timer_;
    ModeType mode_ = ModeOff;
    int period_ = 1000;
};

// A delayed call. Arming again before it ran moves it later, so a burst of
// requests runs the call once.
class CallLaterHandle {
public:
    struct Call;
    CallLaterHandle() = default;
    void Cancel();
    void Rearm(int ms);
    bool Pending() const;
    // Milliseconds until the call runs; -1 when it is not pending.
    int RemainingTime() const;
    explicit operator bool() const { return static_cast<bool>(call_); }

private:
    friend CallLaterHandle CallLater(int ms, std::function<void()> fn);
    std::shared_ptr<Call> call_;
};

CallLaterHandle CallLater(int ms, std::function<void()> fn);

}  // namespace orv
