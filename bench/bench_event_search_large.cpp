// The event search window over 200,000 events of 20 users, as a person
// waits on it: its opening (the start of the hidden calendar's fill and of
// the search, before the window shows), the first results, the whole list,
// the calendar's end, and the longest time the window's thread went without
// a turn of its event loop while the rows and the calendar's events came.
// "e" finds every event, "zzz" none (the whole table read for nothing).
#include "MainWindowData.h"
#include "platform/BackgroundQuery.h"
#include "platform/ListBox.h"
#include "windows/wAllCalendars/MainEventViews.h"
#include "windows/wQuickFind/wQuickFind.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int64_t kUsers = 20, kEventsPerUser = 10000;

MainWindowData& fixture() {
    static MainWindowData f(kUsers, kEventsPerUser);
    return f;
}

double millis(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The longest gap between two turns of the thread's event loop: it posts
// itself one event a turn.
class LoopGaps : public QObject {
public:
    LoopGaps() { QCoreApplication::postEvent(this, new QEvent(QEvent::User)); }
    bool event(QEvent* e) override {
        if (e->type() != QEvent::User) return QObject::event(e);
        const Clock::time_point now = Clock::now();
        longest_ = std::max(longest_, now - last_);
        last_ = now;
        QCoreApplication::postEvent(this, new QEvent(QEvent::User));
        return true;
    }
    double LongestMs() const { return millis(longest_); }

private:
    Clock::time_point last_ = Clock::now();
    Clock::duration longest_{};
};

void searchAsAPersonWaits(benchmark::State& state, const char* text) {
    if (!fixture().ok) return state.SkipWithError("no fixture");
    wMain* w = MainWindowData::Start();
    if (!w) return state.SkipWithError("no main window");
    w->TextSearched = QString::fromLatin1(text);
    MainEventViews host(*w);
    double opening = 0, first = 0, whole = 0, calendar = 0, blocked = 0;
    int64_t rows = 0;
    bool failed = false;
    for (auto _ : state) {
        auto* find = new wQuickFind(host, w);
        QEventLoop loop;
        Clock::time_point firstAt{}, endAt{}, filledAt{};
        int running = 2;
        QObject::connect(&find->Search(), &orv::BackgroundQuery::Batch, find, [&] {
            if (firstAt == Clock::time_point{}) firstAt = Clock::now();
        });
        QObject::connect(&find->Search(), &orv::BackgroundQuery::Finished, find, [&](const orv::Status& s) {
            endAt = Clock::now();
            failed |= !s.ok();
            if (--running == 0) loop.quit();
        });
        QObject::connect(&find->CalendarFill(), &orv::BackgroundQuery::Finished, find, [&](const orv::Status& s) {
            filledAt = Clock::now();
            failed |= !s.ok();
            if (--running == 0) loop.quit();
        });
        const Clock::time_point start = Clock::now();
        find->Event_Open();
        const Clock::time_point opened = Clock::now();
        LoopGaps gaps;
        running = int(find->Search().IsRunning()) + int(find->CalendarFill().IsRunning());
        if (running) loop.exec();
        if (firstAt == Clock::time_point{}) firstAt = endAt;
        opening = millis(opened - start);
        first = millis(firstAt - start);
        whole = millis(endAt - start);
        calendar = millis(filledAt - start);
        blocked = gaps.LongestMs();
        rows = find->lstEventi->RowCount();
        state.SetIterationTime(std::chrono::duration<double>(endAt - start).count());
        delete find;
    }
    if (failed) state.SkipWithError("the search or the fill failed");
    state.counters["rows"] = double(rows);
    state.counters["opening_ms"] = opening;
    state.counters["first_ms"] = first;
    state.counters["whole_ms"] = whole;
    state.counters["calendar_ms"] = calendar;
    state.counters["longest_block_ms"] = blocked;
    MainWindowData::Close(w);
}

void BM_QuickFind200kEveryRow(benchmark::State& state) { searchAsAPersonWaits(state, "e"); }
BENCHMARK(BM_QuickFind200kEveryRow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void BM_QuickFind200kNoRow(benchmark::State& state) { searchAsAPersonWaits(state, "zzz"); }
BENCHMARK(BM_QuickFind200kNoRow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
