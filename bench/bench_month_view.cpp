// The month view painted at 1400 x 900 with 10,000 events in the control,
// about 1,000 of them (occurrences of recurring events included) in each of
// the two months shown: a full paint, and a move to the other month (range
// change, display list rebuilt, paint).
#include "calendar/control/CalendarView.h"
#include "platform/Graphics.h"

#include <QApplication>

#include <benchmark/benchmark.h>

using orv::Date;

namespace {

// Times two things on an off-screen image: painting an unchanged month again, and switching
// between March and April 2026 with a paint after each switch. Each benchmark builds its own
// Fixture, which sets up a BenchView, fills its Events through fillWeeks and addEvent, and selects
// March. The style is then set from the benchmark's argument and one paint is done before timing
// starts, so first-paint work stays out of the figures. BenchView makes Today public so that the
// fixture can set it to a fixed date.
class BenchView : public CalendarView {
public:
    using CalendarView::Today;
};

void addEvent(BenchView& v, const QString& title, const Date& start, const Date& end, uint32_t colour,
              const QString& rule = QString()) {
    // Without a rule the recurrence pointer is null, which makes the event a single one.
    auto e = std::make_shared<CalendarEvent>(title, start, end, colour, "", "", "", true, QVariant(),
                                             rule.isEmpty() ? nullptr : std::make_shared<CalendarRecurrence>(rule));
    v.Events.push_back(std::move(e));
}

// Six weeks from `first`: a crowded day of 40, all-day bars of 2 to 9 days
// (many wrapping into the next week), timed events and weekly rules.
void fillWeeks(BenchView& v, const Date& first, int count) {
    static const uint32_t colours[] = {0x4986E7, 0x33AA55, 0xCC3333, 0x9933CC, 0xE08020, 0x2B2B2B};
    // Runs on through all three loops: for a count of 830 the last one takes it from 50 to 769,
    // adding 720 events.
    int n = 0;
    for (int k = 0; k < 40; ++k, ++n) {
        Date s = first;
        // Relies on SetDay carrying over the month's end: 23 February plus 17 is day 40, 12 March.
        s.SetDay(s.Day() + 17);
        s.SetTime(7 + k % 12, (k * 15) % 60, 0);
        Date e = s;
        e.SetMinute(e.Minute() + 45);
        addEvent(v, QStringLiteral("Crowded %1").arg(k), s, e, colours[k % 6]);
    }
    for (int k = 0; k < 10; ++k, ++n) {
        Date s = first;
        // Starts one to ten weeks before the range, on the weekday BYDAY names, provided `first`
        // is a Monday: k = 9 gives Wednesday 17 December 2025.
        s.SetDay(s.Day() - 7 * (k + 1) + k % 7);
        s.SetTime(9 + k, 0, 0);
        Date e = s;
        e.SetHour(e.Hour() + 1);
        addEvent(v, QStringLiteral("Weekly %1").arg(k), s, e, colours[k % 6],
                 QStringLiteral("FREQ=WEEKLY;BYDAY=") + QString("MO,TU,WE,TH,FR,SA,SU").split(",")[k % 7]);
    }
    for (int i = 0; n < count - 60; ++i, ++n) {
        Date s = first;
        // 5 and 42 share no factor, so 42 events in a row fall on 42 different days.
        s.SetDay(s.Day() + (i * 5) % 42);
        Date e = s;
        if (i % 8 == 0) {
            e.SetDay(e.Day() + 2 + i % 8);  // an all-day bar
        } else {
            s.SetTime(8 + i % 10, (i * 5) % 60, 0);
            // Copied again because the first copy was taken before the time was set.
            e = s;
            e.SetHour(e.Hour() + 1);
        }
        addEvent(v, QStringLiteral("Event %1 of the month").arg(i), s, e, colours[i % 6]);
    }
}

struct Fixture {
    BenchView view;
    orv::Picture image{1400, 900, false};

    Fixture() {
        view.Event_Open();
        CalendarView::DayNames = {"", "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
        view.MonthNames = {"",     "January", "February",  "March",   "April",    "May",     "June",
                           "July", "August",  "September", "October", "November", "December"};
        view.SetAdaptWeeksPerMonth(false);
        view.SetFirstDayOfWeek(2);
        view.SetViewType(CalendarView::ViewTypeMonth);
        view.SetStyle(5);
        view.DisplayWeeknumber = true;
        view.Today = Date(2026, 3, 10, 9, 0, 0);
        fillWeeks(view, Date(2026, 2, 23), 830);
        fillWeeks(view, Date(2026, 3, 30), 830);
        // The rest far from both months.
        for (int i = 0; view.Events.size() < 10000; ++i) {
            // Days stop at 28, so the date exists in every month.
            const Date s(2020 + i % 5, 1 + i % 12, 1 + i % 28, 9, 0, 0);
            addEvent(view, QStringLiteral("Elsewhere %1").arg(i), s, Date(s.Year(), s.Month(), s.Day(), 10, 0, 0),
                     0x4986E7);
        }
        view.SetDisplayDate(Date(2026, 3, 15));
    }

    void paint() { view.PaintView(image); }
};

void BM_MonthPaint(benchmark::State& s) {
    Fixture f;
    f.view.SetStyle(int(s.range(0)));
    f.paint();
    s.counters["shown"] = double(f.view.DisplayEvents.size());
    for (auto _ : s) {
        f.paint();
        benchmark::DoNotOptimize(f.image.image().constBits());
    }
}
BENCHMARK(BM_MonthPaint)->Arg(5)->Arg(3)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_MonthNext(benchmark::State& s) {
    Fixture f;
    f.view.SetStyle(int(s.range(0)));
    f.paint();
    bool april = false;
    for (auto _ : s) {
        // Flipped before use: the fixture starts on March, so even the first round changes the
        // month.
        april = !april;
        f.view.SetDisplayDate(april ? Date(2026, 4, 15) : Date(2026, 3, 15));
        f.paint();
        benchmark::DoNotOptimize(f.image.image().constBits());
    }
    s.counters["shown"] = double(f.view.DisplayEvents.size());
}
BENCHMARK(BM_MonthNext)->Arg(5)->Arg(3)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
