#pragma once
// The longest gap between two turns of the thread's event loop, by the clock
// and in the thread's own time (what others running beside it add is left
// out): it posts itself one event a turn.
#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <algorithm>
#include <chrono>
#include <ctime>

class LoopGaps : public QObject {
public:
    LoopGaps() { QCoreApplication::postEvent(this, new QEvent(QEvent::User)); }
    bool event(QEvent* e) override {
        if (e->type() != QEvent::User) return QObject::event(e);
        const Clock::time_point now = Clock::now();
        longest_ = std::max(longest_, now - last_);
        last_ = now;
        const double cpu = cpuMs();
        longestCpu_ = std::max(longestCpu_, cpu - lastCpu_);
        lastCpu_ = cpu;
        QCoreApplication::postEvent(this, new QEvent(QEvent::User));
        return true;
    }
    double LongestMs() const { return std::chrono::duration<double, std::milli>(longest_).count(); }
    double LongestCpuMs() const { return longestCpu_; }

private:
    using Clock = std::chrono::steady_clock;
    static double cpuMs() {
        timespec t{};
        if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) != 0) return 0;
        return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
    }
    Clock::time_point last_ = Clock::now();
    Clock::duration longest_{};
    double lastCpu_ = cpuMs(), longestCpu_ = 0;
};
