// The event search window over 200,000 events of 20 users, as a person
// waits on it: its opening (the start of the hidden calendar's fill and of
// the search, before the window shows), the first results, the whole list,
// the calendar's end, the longest time the window's thread went without a
// turn of its event loop while the rows and the calendar's events came; a
// new search over the full window; the close (Close or Escape, then the
// window's deletion) and the longest turn after it. "e" finds every event,
// "zzz" none (the whole table read for nothing). Beside them, the close and
// a new search while the search still reads and sorts, before its first row.
// The resident memory full and after the close, and the blocks also in the
// thread's own time (what others running beside it add left out); the whole
// list and its longest block in the first round too, whose memory the
// process had never held (faulted in as after a close that gave it back);
// and all of it again with a heap that other live texts fragment.
#include "../tests/support/LoopTurns.h"
#include "MainWindowData.h"
#include "ResidentMemory.h"
#include "platform/BackgroundQuery.h"
#include "platform/ListBox.h"
#include "windows/wAllCalendars/MainEventViews.h"
#include "windows/wQuickFind/wQuickFind.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int64_t kUsers = 20, kEventsPerUser = 10000;

MainWindowData& fixture() {
    static MainWindowData f(kUsers, kEventsPerUser);
    return f;
}

double millis(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Close or Escape, then the deletion that follows the window's modal round:
// all the window's thread spends on it at once.
double closeMs(wQuickFind* find) {
    const Clock::time_point start = Clock::now();
    find->cmdClose_Action();
    delete find;
    return millis(Clock::now() - start);
}

// The longest gap between two turns, by the clock and in the thread's time.
struct Gap {
    double ms = 0, cpuMs = 0;
    void Max(const Gap& g) {
        ms = std::max(ms, g.ms);
        cpuMs = std::max(cpuMs, g.cpuMs);
    }
};

// Runs the window's events for `ms`; the longest gap between two turns.
Gap runEvents(int ms) {
    LoopTurns gaps;
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    return {gaps.LongestMs(), gaps.LongestCpuMs()};
}

// One opening or new search of the window, to its last row and event.
struct Listing {
    double opening = 0, first = 0, whole = 0, calendar = 0;
    Gap blocked;
    bool failed = false;
};

Listing listAll(wQuickFind& find) {
    Listing l;
    QEventLoop loop;
    Clock::time_point firstAt{}, endAt{}, filledAt{};
    int running = 2;
    const auto end = [&](Clock::time_point& at, const orv::Status& s) {
        at = Clock::now();
        l.failed |= !s.ok();
        if (--running == 0) loop.quit();
    };
    QObject context;
    QObject::connect(&find.Search(), &orv::BackgroundQuery::Batch, &context, [&] {
        if (firstAt == Clock::time_point{}) firstAt = Clock::now();
    });
    QObject::connect(&find.Search(), &orv::BackgroundQuery::Finished, &context,
                     [&](const orv::Status& s) { end(endAt, s); });
    QObject::connect(&find.CalendarFill(), &orv::BackgroundQuery::Finished, &context,
                     [&](const orv::Status& s) { end(filledAt, s); });
    const Clock::time_point start = Clock::now();
    find.Event_Open();
    const Clock::time_point opened = Clock::now();
    LoopTurns gaps;
    running = int(find.Search().IsRunning()) + int(find.CalendarFill().IsRunning());
    if (running) loop.exec();
    if (firstAt == Clock::time_point{}) firstAt = endAt;
    l.opening = millis(opened - start);
    l.first = millis(firstAt - start);
    l.whole = millis(endAt - start);
    l.calendar = millis(filledAt - start);
    l.blocked = {gaps.LongestMs(), gaps.LongestCpuMs()};
    return l;
}

// Each round: the opening to the whole list and calendar, a new search over
// them (its own opening and its longest block, the old rows and events let
// go meanwhile), then the close and what follows it. With `fragmented`, as
// many live texts as a batch has rows are made after each batch (between
// the batches of rows and the calendar's events), kept till the memory
// after the close is taken.
void searchAsAPersonWaits(benchmark::State& state, const char* text, bool fragmented = false) {
    if (!fixture().ok) return state.SkipWithError("no fixture");
    wMain* w = MainWindowData::Start();
    if (!w) return state.SkipWithError("no main window");
    w->TextSearched = QString::fromLatin1(text);
    MainEventViews host(*w);
    Listing first, anew, cold;
    double closing = 0, newSearch = 0, full = 0, closed = 0;
    Gap afterClose, newSearchBlock;
    int64_t rows = 0;
    int round = 0;
    bool failed = false;
    const double before = ResidentMB();
    for (auto _ : state) {
        auto* find = new wQuickFind(host, w);
        std::vector<QString> live;
        QObject context;
        if (fragmented)
            QObject::connect(&find->Search(), &orv::BackgroundQuery::Batch, &context, [&](const orv::RecordSetPtr& b) {
                for (int64_t i = 0; i < b->RowCount(); ++i) live.push_back(QStringLiteral("live %1").arg(live.size()));
            });
        first = listAll(*find);
        if (round++ == 0) cold = first;
        rows = find->lstEventi->RowCount();
        state.SetIterationTime(first.whole / 1000.0);
        anew = listAll(*find);
        full = std::max(full, ResidentMB());
        newSearch = std::max(newSearch, anew.opening);
        newSearchBlock.Max(anew.blocked);
        failed |= first.failed || anew.failed;
        closing = std::max(closing, closeMs(find));
        // What the close left to later turns ends before the next round; the
        // window's thread goes on answering meanwhile.
        afterClose.Max(runEvents(1000));
        closed = std::max(closed, ResidentMB());
    }
    if (failed) state.SkipWithError("the search or the fill failed");
    state.counters["rows"] = double(rows);
    state.counters["opening_ms"] = first.opening;
    state.counters["first_ms"] = first.first;
    state.counters["whole_ms"] = first.whole;
    state.counters["calendar_ms"] = first.calendar;
    state.counters["longest_block_ms"] = first.blocked.ms;
    state.counters["longest_block_cpu_ms"] = first.blocked.cpuMs;
    state.counters["new_search_ms"] = newSearch;
    state.counters["new_search_block_ms"] = newSearchBlock.ms;
    state.counters["new_search_block_cpu_ms"] = newSearchBlock.cpuMs;
    state.counters["close_ms"] = closing;
    state.counters["after_close_block_ms"] = afterClose.ms;
    state.counters["after_close_block_cpu_ms"] = afterClose.cpuMs;
    state.counters["cold_whole_ms"] = cold.whole;
    state.counters["cold_longest_block_cpu_ms"] = cold.blocked.cpuMs;
    state.counters["rss_before_MB"] = before;
    state.counters["rss_full_MB"] = full;
    state.counters["rss_closed_MB"] = closed;
    MainWindowData::Close(w);
}

void BM_QuickFind200kEveryRow(benchmark::State& state) { searchAsAPersonWaits(state, "e"); }
BENCHMARK(BM_QuickFind200kEveryRow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void BM_QuickFind200kNoRow(benchmark::State& state) { searchAsAPersonWaits(state, "zzz"); }
BENCHMARK(BM_QuickFind200kNoRow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void BM_QuickFind200kFragmented(benchmark::State& state) { searchAsAPersonWaits(state, "e", true); }
BENCHMARK(BM_QuickFind200kFragmented)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// The longest the window's thread is held by a close, and by a new search,
// while every event is read and sorted before the first row: each at a
// fifth, two fifths ... of the time to the first row.
void BM_QuickFind200kClosedWhileSorting(benchmark::State& state) {
    if (!fixture().ok) return state.SkipWithError("no fixture");
    wMain* w = MainWindowData::Start();
    if (!w) return state.SkipWithError("no main window");
    w->TextSearched = QStringLiteral("e");
    MainEventViews host(*w);
    // The time to the first row, once.
    double firstMs = 0;
    {
        auto* find = new wQuickFind(host, w);
        QEventLoop loop;
        const Clock::time_point start = Clock::now();
        QObject::connect(&find->Search(), &orv::BackgroundQuery::Batch, &loop, &QEventLoop::quit);
        find->Event_Open();
        loop.exec();
        firstMs = millis(Clock::now() - start);
        (void)closeMs(find);
        (void)runEvents(1000);
    }
    double closing = 0, searching = 0, afterClose = 0;
    int64_t unsorted = 0;
    for (auto _ : state) {
        for (int fifth = 0; fifth < 5; ++fifth) {
            for (const bool anew : {false, true}) {
                auto* find = new wQuickFind(host, w);
                find->Event_Open();
                (void)runEvents(int(firstMs * fifth / 5));
                if (find->lstEventi->RowCount() == 0) ++unsorted;
                if (anew) {
                    const Clock::time_point start = Clock::now();
                    find->Event_Open();
                    searching = std::max(searching, millis(Clock::now() - start));
                }
                closing = std::max(closing, closeMs(find));
                afterClose = std::max(afterClose, runEvents(1000).ms);
            }
        }
    }
    state.counters["first_ms"] = firstMs;
    state.counters["closed_before_rows"] = double(unsorted);
    state.counters["close_ms"] = closing;
    state.counters["new_search_ms"] = searching;
    state.counters["after_close_block_ms"] = afterClose;
    MainWindowData::Close(w);
}
BENCHMARK(BM_QuickFind200kClosedWhileSorting)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
