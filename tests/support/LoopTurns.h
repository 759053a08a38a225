#pragma once
// Meters the turns of the owner thread's event loop: it posts itself one
// event a turn, which the next turn delivers. Marks taken at the turns'
// count tell whether the loop went round between two of them (what a test
// checks, by no clock); the longest gap between two turns, by the clock and
// in the thread's own time (what others running beside it add is left out),
// is what a benchmark reports.
#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

class LoopTurns : public QObject {
public:
    LoopTurns() { QCoreApplication::postEvent(this, new QEvent(QEvent::User)); }
    bool event(QEvent* e) override {
        if (e->type() != QEvent::User) return QObject::event(e);
        ++count_;
        const Clock::time_point now = Clock::now();
        longest_ = std::max(longest_, now - last_);
        last_ = now;
        const double cpu = cpuMs();
        longestCpu_ = std::max(longestCpu_, cpu - lastCpu_);
        lastCpu_ = cpu;
        QCoreApplication::postEvent(this, new QEvent(QEvent::User));
        return true;
    }
    int Count() const { return count_; }
    void Mark() { marks_.push_back(count_); }
    // The most marks taken one after another with no turn between them.
    int MostMarksInOneTurn() const {
        int run = 0, most = 0;
        for (size_t i = 0; i < marks_.size(); ++i)
            most = std::max(most, run = i && marks_[i] == marks_[i - 1] ? run + 1 : 1);
        return most;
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
    int count_ = 0;
    std::vector<int> marks_;
    Clock::time_point last_ = Clock::now();
    Clock::duration longest_{};
    double lastCpu_ = cpuMs(), longestCpu_ = 0;
};
