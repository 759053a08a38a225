// The main window with a database of 100,000 events over 20 users: the
// start-up to the first painted calendar, and selecting another user in the
// side bar (his 5,000 events loaded and painted).
#include "MainWindowData.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr int64_t kUsers = 20, kEventsPerUser = 5000;

using Fixture = MainWindowData;

Fixture& fixture() {
    static Fixture f(kUsers, kEventsPerUser);
    return f;
}

void BM_StartUpToFirstPaintedCalendar(benchmark::State& state) {
    if (!fixture().ok) return state.SkipWithError("no fixture");
    for (auto _ : state) {
        wMain* w = Fixture::Start();
        state.PauseTiming();
        if (!w) return state.SkipWithError("no main window");
        Fixture::Close(w);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpToFirstPaintedCalendar)->Unit(benchmark::kMillisecond);

void BM_SelectAnotherUser(benchmark::State& state) {
    if (!fixture().ok) return state.SkipWithError("no fixture");
    wMain* w = Fixture::Start();
    if (!w) return state.SkipWithError("no main window");
    int64_t row = 1;
    for (auto _ : state) {
        w->LST->ClickOnUser(row);
        (void)w->CalView->grab();
        row = row % (kUsers - 1) + 1;
    }
    state.counters["events"] = double(w->CalView->GetEvents().size());
    Fixture::Close(w);
}
BENCHMARK(BM_SelectAnotherUser)->Unit(benchmark::kMillisecond);

}  // namespace
