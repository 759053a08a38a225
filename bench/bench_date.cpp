/*
 * Times a date's day steps, month changes, trips through seconds, week lookups and SQL text
 * parsing and formatting. The day walk starts afresh each iteration and counts 1000 items for it,
 * so its rate is per day; the month, seconds and week loops carry their value on, so their input
 * keeps changing.
 */
#include "platform/Date.h"

#include <benchmark/benchmark.h>

using orv::Date;

// A day-by-day walk as the calendar's expansion does it.
static void BM_DateAddDaysWithOffset(benchmark::State& s) {
    for (auto _ : s) {
        Date d(2025, 1, 1, 10, 30, 0);
        double sum = 0;
        for (int i = 0; i < 1000; ++i) {
            d.AddDays(1);
            sum += d.TotalSeconds();
        }
        benchmark::DoNotOptimize(sum);
    }
    s.SetItemsProcessed(s.iterations() * 1000);
}
BENCHMARK(BM_DateAddDaysWithOffset);

static void BM_DateFieldCarry(benchmark::State& s) {
    Date d(2025, 1, 31, 10, 0, 0);
    int64_t m = 0;
    for (auto _ : s) {
        // The argument runs from -13 to 26 (the first call passes 1 - 13 = -12), so 28 of every 40
        // calls fall outside months 1 to 12.
        d.SetMonth(++m % 40 - 13);
        benchmark::DoNotOptimize(d.Day());
    }
}
BENCHMARK(BM_DateFieldCarry);

static void BM_DateTotalSecondsRoundTrip(benchmark::State& s) {
    double t = Date(2025, 1, 1).TotalSeconds();
    for (auto _ : s) {
        t += 3607;
        Date d = Date::FromTotalSeconds(t);
        benchmark::DoNotOptimize(d.TotalSeconds());
    }
}
BENCHMARK(BM_DateTotalSecondsRoundTrip);

static void BM_DateDayOfWeekAndWeek(benchmark::State& s) {
    Date d(2025, 1, 1);
    for (auto _ : s) {
        d.AddDays(1);
        benchmark::DoNotOptimize(d.DayOfWeek() + d.WeekOfYear());
    }
}
BENCHMARK(BM_DateDayOfWeekAndWeek);

static void BM_DateSQLDateTimeParseFormat(benchmark::State& s) {
    const QString text = QStringLiteral("2025-03-14 15:09:26");
    for (auto _ : s) {
        auto d = Date::ParseSQLDateTime(text);
        benchmark::DoNotOptimize(d->SQLDateTime());
    }
}
BENCHMARK(BM_DateSQLDateTimeParseFormat);
