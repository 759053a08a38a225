// Values let go a slice a turn, as a closed search window lets go of its
// rows: a million rows of a list (a text and a tag of three texts), made
// one after the other, or each with a live text made after it (a heap the
// live texts fragment, kept till the round's end). Each round makes the
// rows, lets them go while the event loop turns, and makes them again, as
// the next search does. The time from the release to its last slice, the
// longest turn meanwhile, the resident memory full and after the release,
// and the time of the next fill; beside it, the rows freed at once.
#include "../tests/support/LoopTurns.h"
#include "ResidentMemory.h"
#include "platform/BackgroundWork.h"
#include "platform/ListBox.h"

#include <QEventLoop>
#include <QStringList>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Row = orv::ListBox::Row;

double millis(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Tells when it is let go: the first row's tag, the last one released.
struct LastGone {
    explicit LastGone(bool* g) : gone(g) {}
    ~LastGone() { *gone = true; }
    bool* gone;
};

struct Rows {
    std::vector<Row> rows;
    std::vector<QString> live;
};

void make(Rows& r, int64_t n, bool fragmented) {
    r.rows.reserve(size_t(n));
    if (fragmented) r.live.reserve(size_t(n));
    for (int64_t i = 0; i < n; ++i) {
        const QString number = QString::number(i);
        r.rows.push_back({QStringLiteral("Row ") + number,
                          QStringList{QStringLiteral("Meeting ") + number, QStringLiteral("Office ") + number,
                                      QStringLiteral("About the offer ") + number}});
        if (fragmented) r.live.push_back(QStringLiteral("live ") + number);
    }
}

void release(benchmark::State& state, bool fragmented, bool inSlices) {
    const int64_t n = state.range(0);
    double full = 0, after = 0, released = 0, longest = 0, longestCpu = 0, refill = 0;
    for (auto _ : state) {
        Rows r;
        make(r, n, fragmented);
        bool gone = false;
        r.rows.front().tag = QVariant::fromValue(std::make_shared<LastGone>(&gone));
        full = ResidentMB();
        LoopTurns gaps;
        const Clock::time_point start = Clock::now();
        if (inSlices) {
            orv::ReleaseInSlices(std::exchange(r.rows, {}));
            QEventLoop loop;
            QTimer poll;
            QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
                if (gone) loop.quit();
            });
            poll.start(0);
            loop.exec();
        } else {
            r.rows = {};
        }
        released = millis(Clock::now() - start);
        // A few turns more: what the allocator leaves to later calls.
        QEventLoop settle;
        QTimer::singleShot(200, &settle, &QEventLoop::quit);
        settle.exec();
        longest = gaps.LongestMs();
        longestCpu = gaps.LongestCpuMs();
        after = ResidentMB();
        const Clock::time_point again = Clock::now();
        make(r, n, false);
        refill = millis(Clock::now() - again);
        state.SetIterationTime(released / 1000.0);
    }
    state.counters["release_ms"] = released;
    state.counters["longest_turn_ms"] = longest;
    state.counters["longest_turn_cpu_ms"] = longestCpu;
    state.counters["refill_ms"] = refill;
    state.counters["rss_full_MB"] = full;
    state.counters["rss_released_MB"] = after;
}

void BM_ReleaseInSlices(benchmark::State& state) { release(state, false, true); }
BENCHMARK(BM_ReleaseInSlices)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

void BM_ReleaseInSlicesFragmented(benchmark::State& state) { release(state, true, true); }
BENCHMARK(BM_ReleaseInSlicesFragmented)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

void BM_ReleaseAtOnceFragmented(benchmark::State& state) { release(state, true, false); }
BENCHMARK(BM_ReleaseAtOnceFragmented)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

}  // namespace
