// The calendar control's own hot paths: a burst of property changes and
// repaint requests (which must cost one repaint, on the next timer tick), and
// the lookup of the event under the pointer among 2,000 displayed entries.
#include "calendar/control/CalendarView.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

using orv::Date;

namespace {

class BenchView : public CalendarView {
public:
    using CalendarView::EventForXY;
};

// 1,000 changes of view, scroll position and style, then the tick that paints them.
void BM_BurstOfChanges(benchmark::State& state) {
    CalendarView view;
    view.resize(1200, 800);
    view.Event_Open();
    view.SetDisplayDate(Date(2026, 3, 10));
    int64_t repaints = 0;
    for (auto _ : state) {
        const int64_t before = view.PaintsDone();
        for (int i = 0; i < 1000; ++i) {
            view.SetViewType(i % 2 ? CalendarView::ViewTypeWeek : CalendarView::ViewTypeMonth);
            view.SetScrollPosition(double(i % 24));
            view.Redisplay(false);
        }
        view.TimerAction();         // the tick: one repaint request for the whole burst
        view.PaintView(1200, 800);  // stands in for the paint the tick asked for
        repaints += view.PaintsDone() - before;
    }
    state.counters["paints per burst"] = benchmark::Counter(double(repaints) / double(state.iterations()));
}
BENCHMARK(BM_BurstOfChanges)->Unit(benchmark::kMicrosecond);

// EventForXY over 2,000 displayed entries in a grid of boxes.
void BM_EventForXY(benchmark::State& state) {
    BenchView view;
    view.resize(1200, 800);
    view.Event_Open();
    view.SetViewType(CalendarView::ViewTypeWeek);
    const int n = int(state.range(0));
    for (int k = 0; k < n; ++k) {
        auto e = std::make_shared<CalendarEvent>(QStringLiteral("e%1").arg(k), Date(2026, 3, 9, 8, 0),
                                                 Date(2026, 3, 9, 9, 0), 0x4986E7, "", "", "", true);
        e->DrawX = float(51 + (k % 40) * 28);
        e->DrawY = 60 + (k / 40) * 14;
        e->DrawW = 26;
        e->DrawH = 12;
        view.DisplayEvents.push_back(e);
    }
    int64_t i = 0;
    for (auto _ : state) {
        const int64_t x = 51 + (i * 37) % 1120, y = 60 + (i * 53) % 700;
        benchmark::DoNotOptimize(view.EventForXY(x, y, (i & 1) != 0));
        ++i;
    }
}
BENCHMARK(BM_EventForXY)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
