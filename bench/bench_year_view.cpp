// The year view painted at 1400 x 900 with the heat map on and 10,000 events
// of the shown year in the control, 2,000 of them recurring: a repaint that
// reuses the day colours, and a full paint that rebuilds the display list
// and the colours first (what every redisplay of the year view does).
#include "calendar/control/CalendarView.h"
#include "platform/Graphics.h"

#include <QApplication>

#include <benchmark/benchmark.h>

using orv::Date;

namespace {

class BenchView : public CalendarView {
public:
    using CalendarView::DayColor, CalendarView::SetDayColor;
    using CalendarView::Today;
};

void addEvent(BenchView& v, const Date& start, const Date& end, uint32_t colour, const QString& rule = QString()) {
    auto e = std::make_shared<CalendarEvent>("Event", start, end, colour, "", "", "", true, QVariant(),
                                             rule.isEmpty() ? nullptr : std::make_shared<CalendarRecurrence>(rule));
    v.Events.push_back(std::move(e));
}

struct Fixture {
    BenchView view;
    orv::Picture image{1400, 900, false};

    explicit Fixture(int64_t style) {
        view.Event_Open();
        CalendarView::DayNames = {"", "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
        view.MonthNames = {"",     "January", "February",  "March",   "April",    "May",     "June",
                           "July", "August",  "September", "October", "November", "December"};
        view.SetFirstDayOfWeek(2);
        view.SetViewType(CalendarView::ViewTypeYear);
        view.SetStyle(style);
        view.minHGap = 15;
        view.minVGap = 10;
        view.Today = Date(2026, 3, 10, 9, 0, 0);
        static const uint32_t colours[] = {0x4986E7, 0x33AA55, 0xCC3333, 0x9933CC, 0xE08020, 0x2B2B2B};
        static const char* rules[] = {"FREQ=WEEKLY;BYDAY=MO,TH;COUNT=8", "FREQ=MONTHLY", "FREQ=DAILY;COUNT=5",
                                      "FREQ=YEARLY"};
        for (int i = 0; i < 2000; ++i) {
            const Date s(2026, 1 + i % 12, 1 + (i * 7) % 28, 8 + i % 10, 0, 0);
            addEvent(view, s, Date(s.Year(), s.Month(), s.Day(), s.Hour() + 1, 0, 0), colours[i % 6], rules[i % 4]);
        }
        for (int i = 0; view.Events.size() < 10000; ++i) {
            const Date s(2026, 1 + i % 12, 1 + (i * 11) % 28, 7 + i % 12, (i * 5) % 60, 0);
            Date e = s;
            if (i % 10 == 0)
                e.SetDay(e.Day() + 1 + i % 4);  // a few days long
            else
                e.SetHour(e.Hour() + 1);
            addEvent(view, s, e, colours[i % 6]);
        }
        view.SetDisplayDate(Date(2026, 6, 15));
        view.SetYearHeatMap(true);
    }

    void paint() { view.PaintView(image); }
};

void BM_YearRepaint(benchmark::State& s) {
    Fixture f(s.range(0));
    f.paint();
    s.counters["shown"] = double(f.view.DisplayEvents.size());
    for (auto _ : s) {
        f.paint();
        benchmark::DoNotOptimize(f.image.image().constBits());
    }
}
BENCHMARK(BM_YearRepaint)->Arg(5)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_YearFullPaint(benchmark::State& s) {
    Fixture f(s.range(0));
    f.paint();
    for (auto _ : s) {
        f.view.Redisplay(false);  // empties the display list in the year view
        f.paint();
        benchmark::DoNotOptimize(f.image.image().constBits());
    }
    s.counters["shown"] = double(f.view.DisplayEvents.size());
}
BENCHMARK(BM_YearFullPaint)->Arg(5)->Arg(3)->Unit(benchmark::kMillisecond);

// The share of a full paint that builds the display list alone.
void BM_YearDisplayList(benchmark::State& s) {
    Fixture f(5);
    for (auto _ : s) {
        f.view.SortEvents(f.view.FirstDate(), f.view.LastDate(), false, false);
        benchmark::DoNotOptimize(f.view.DisplayEvents.data());
    }
    s.counters["shown"] = double(f.view.DisplayEvents.size());
}
BENCHMARK(BM_YearDisplayList)->Unit(benchmark::kMillisecond);

// The day colours with the display list they are built from.
void BM_YearDayColours(benchmark::State& s) {
    Fixture f(5);
    for (auto _ : s) {
        f.view.SetDayColor();
        benchmark::DoNotOptimize(f.view.DayColor.data());
    }
}
BENCHMARK(BM_YearDayColours)->Unit(benchmark::kMillisecond);

}  // namespace
