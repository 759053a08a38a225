// The week view painted at 1400 x 900 with 10,000 events in the control, 300
// of them in the week shown (40 overlapping on one day, 30 all-day), and the
// day view with 100 overlapping events: full paints into an offscreen picture.
#include "calendar/control/CalendarView.h"
#include "platform/Graphics.h"

#include <QApplication>

#include <benchmark/benchmark.h>

using orv::Date;

namespace {

// The using declarations make these members of the base reachable from the fixture, which sets
// them directly.
class BenchView : public CalendarView {
public:
    using CalendarView::ShowScrollBar;
    using CalendarView::Today;
};

// The length must stay in step with the k % 6 in addEvent.
const uint32_t kColours[] = {0x4986E7, 0x33AA55, 0xCC3333, 0x9933CC, 0xE08020, 0x2B8C8C};

// k varies the look of the events: it cycles through the colours, and each k divisible by 3 gets a
// description while the others have none.
void addEvent(BenchView& v, const QString& title, const Date& start, const Date& end, int k) {
    v.Events.push_back(std::make_shared<CalendarEvent>(title, start, end, kColours[k % 6], "Room 4",
                                                       k % 3 ? QString() : QStringLiteral("Bring the figures"), "",
                                                       true));
}

// The week of Monday 2 March 2026.
void fillWeek(BenchView& v) {
    // n counts the events of the shown week across the first three loops: 40 crowded and 30
    // all-day ones leave 230 meetings to reach 300.
    int n = 0;
    // Each lasts two hours, with starts spread over eight hours so that they overlap in many ways.
    // For k = 9 the event runs from 9:03 to 11:03.
    for (int k = 0; k < 40; ++k, ++n)  // a crowded Wednesday
        addEvent(v, QStringLiteral("Crowded %1").arg(k), Date(2026, 3, 4, 8 + k % 8, (k * 7) % 60, 0),
                 Date(2026, 3, 4, 10 + k % 8, (k * 7) % 60, 0), k);
    // Bars that start late run past the week: k = 20 starts on Sunday 8 March and ends on the
    // 10th.
    for (int k = 0; k < 30; ++k, ++n)  // all-day bars of one to three days
        addEvent(v, QStringLiteral("All day %1").arg(k), Date(2026, 3, 2 + k % 7), Date(2026, 3, 2 + k % 7 + k % 3), k);
    for (int k = 0; n < 300; ++k, ++n) {
        // The days run from 2 to 8 March, so Wednesday the 4th gets 33 of these on top of its
        // crowd.
        const int day = 2 + k % 7;
        addEvent(v, QStringLiteral("Meeting %1").arg(k), Date(2026, 3, day, 7 + k % 12, (k * 5) % 60, 0),
                 Date(2026, 3, day, 8 + k % 12, (k * 5) % 60, 0), k);
    }
    // Fills up by the size of the list, not by n, so 9,700 events follow the 300. Their years stay
    // within 2020 to 2024, outside the shown week, and days up to 28 exist in every month.
    for (int i = 0; v.Events.size() < 10000; ++i) {
        const Date s(2020 + i % 5, 1 + i % 12, 1 + i % 28, 9, 0, 0);
        addEvent(v, QStringLiteral("Elsewhere %1").arg(i), s, Date(s.Year(), s.Month(), s.Day(), 10, 0, 0), i);
    }
}

struct Fixture {
    BenchView view;
    orv::Picture image;

    Fixture(int64_t viewType, int width, int height) : image(width, height, false) {
        view.Event_Open();
        view.SetFirstDayOfWeek(2);
        view.SetStyle(5);
        view.SetViewType(viewType);
        view.SetDisplayDate(Date(2026, 3, 4, 12, 0, 0));
        // Today is set to a fixed moment on the displayed Wednesday, not taken from the date of
        // the run.
        view.Today = Date(2026, 3, 4, 14, 20, 0);
        view.SetScrollPosition(12);
        view.ShowScrollBar = true;
        view.resize(width, height);
    }

    void paint() { view.PaintView(image); }
};

void run(benchmark::State& s, Fixture& f) {
    // Replaces the style set by the fixture with the benchmark's argument, 5 or 3. The paint that
    // follows is left out of the timing, and the shown events are counted after it.
    f.view.SetStyle(int(s.range(0)));
    f.paint();
    s.counters["shown"] = double(f.view.DisplayEvents.size());
    for (auto _ : s) {
        f.paint();
        benchmark::DoNotOptimize(f.image.image().constBits());
    }
}

void BM_WeekPaint(benchmark::State& s) {
    Fixture f(CalendarView::ViewTypeWeek, 1400, 900);
    fillWeek(f.view);
    run(s, f);
}
BENCHMARK(BM_WeekPaint)->Arg(5)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_DayPaint(benchmark::State& s) {
    Fixture f(CalendarView::ViewTypeDay, 1400, 900);
    // Only these 100 events are in the control, each three hours long. For k = 7 the event runs
    // from 9:17 to 12:17.
    for (int k = 0; k < 100; ++k)
        addEvent(f.view, QStringLiteral("Overlap %1").arg(k), Date(2026, 3, 4, 8 + k % 6, (k * 11) % 60, 0),
                 Date(2026, 3, 4, 11 + k % 6, (k * 11) % 60, 0), k);
    run(s, f);
}
BENCHMARK(BM_DayPaint)->Arg(5)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace
