/*
 * Times the calendar model without a window: sorting a week, expanding recurrences over a month,
 * ICS import and export, loading from a record set, and text search. Most benchmarks start from
 * Fill, whose events are computed from their index alone, so each run works on the same data. The
 * database import builds its own table instead. Preparation is done before the timed loop, and
 * where a pass would add to a model, it gets a fresh one.
 */
#include "calendar/model/CalendarModel.h"
#include "platform/Database.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using orv::Date;

namespace {

// 10,000 events over two years, 1,000 of them recurring: daily, weekly,
// monthly-relative and yearly, started before the visible range.
void Fill(CalendarModel& m, int count = 10000, int recurring = 1000) {
    static const char* const kRules[] = {"FREQ=DAILY", "FREQ=WEEKLY;BYDAY=MO,WE,FR", "FREQ=MONTHLY;BYDAY=2TU",
                                         "FREQ=YEARLY"};
    for (int i = 0; i < count; ++i) {
        const bool rec = i < recurring;
        // The day stays within 1 to 28, valid in any month. For i = 13, a recurring one, this
        // gives 2023, month 2, day 1 + 91 % 28 = 8, at 11:05.
        const Date start(rec ? 2023 : 2024, 1 + i % 12, 1 + (i * 7) % 28, 8 + i % 10, (i * 5) % 60);
        Date end = start;
        // One to three hours long: i = 13 ends at 13:05. The latest start hour is 17, so the end
        // hour is at most 20 and no event crosses midnight.
        end.SetHour(end.Hour() + 1 + i % 3);
        // One event in ten carries "budget review", the text that BM_SearchTwentyYears looks for.
        // The rules take turns by i % 4, so 1,000 recurring events hold 250 of each.
        auto e = std::make_shared<CalendarEvent>(
            QStringLiteral("Event %1").arg(i), start, end, 0x4986E7, QStringLiteral("Room %1").arg(i % 40),
            i % 10 == 0 ? QStringLiteral("budget review") : QString(), QString::number(i + 1), true, QVariant(),
            rec ? std::make_shared<CalendarRecurrence>(QString::fromLatin1(kRules[i % 4])) : nullptr);
        m.Events.push_back(std::move(e));
    }
}

void BM_SortEventsWeek(benchmark::State& s) {
    CalendarModel m;
    Fill(m);
    // Monday to Sunday; the end is given to its last second so that the whole Sunday counts.
    const Date from(2024, 6, 10), to(2024, 6, 16, 23, 59, 59);
    for (auto _ : s) {
        m.SortEvents(from, to, false, false);
        benchmark::DoNotOptimize(m.DisplayEvents.data());
    }
    s.counters["shown"] = double(m.DisplayEvents.size());
}
BENCHMARK(BM_SortEventsWeek)->Unit(benchmark::kMillisecond);

void BM_ExpandMonth(benchmark::State& s) {
    CalendarModel m;
    // Count and recurring are equal, so every event has a rule to expand.
    Fill(m, 1000, 1000);
    const Date from(2024, 6, 1), to(2024, 6, 30, 23, 59, 59);
    size_t made = 0;
    for (auto _ : s) {
        // Starts again from zero, so the counter shows the occurrences of one pass and not the sum
        // over all of them.
        made = 0;
        for (const auto& e : m.Events)
            if (auto occ = m.CheckRecurringEvents(e, from, to)) made += occ->size();
        benchmark::DoNotOptimize(made);
    }
    s.counters["occurrences"] = double(made);
}
BENCHMARK(BM_ExpandMonth)->Unit(benchmark::kMillisecond);

// The import's input is the exporter's own text, so a change in ExportICS also changes what
// BM_ImportICS measures.
QString TenThousandVEvents() {
    CalendarModel m;
    Fill(m);
    return m.ExportICS();
}

void BM_ImportICS(benchmark::State& s) {
    const QString text = TenThousandVEvents();
    for (auto _ : s) {
        // A new model each pass, or the imported events would add up; making and destroying it is
        // part of the time.
        CalendarModel m;
        m.ImportICS(text, 0, true);
        benchmark::DoNotOptimize(m.Events.size());
    }
}
BENCHMARK(BM_ImportICS)->Unit(benchmark::kMillisecond);

void BM_ExportICS(benchmark::State& s) {
    CalendarModel m;
    Fill(m);
    for (auto _ : s) benchmark::DoNotOptimize(m.ExportICS());
}
BENCHMARK(BM_ExportICS)->Unit(benchmark::kMillisecond);

void BM_ImportFromDB(benchmark::State& s) {
    QTemporaryDir dir;
    orv::Database db(dir.filePath("bench.db"));
    // The 100,000 rows spread over 700 days from 2024-01-01, and every fiftieth has a weekly rule:
    // 2,000 recurring events.
    const bool ok =
        db.CreateDatabaseFile() &&
        db.ExecuteSQL(
            "CREATE TABLE EV01_EVENTI (EV01_ID INTEGER PRIMARY KEY, EV01_DATAINI TEXT, EV01_DATAFIN TEXT, "
            "EV01_TITOLO TEXT, EV01_COLORE TEXT, EV01_LUOGO TEXT, EV01_DESCRIZIONE TEXT, EV01_RICORRENZA TEXT)") &&
        db.ExecuteSQL(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
            "INSERT INTO EV01_EVENTI SELECT i, datetime('2024-01-01', '+' || (i % 700) || ' days', '+9 hours'), "
            "datetime('2024-01-01', '+' || (i % 700) || ' days', '+10 hours'), 'Event ' || i, '&c4986E7', 'Room', "
            "'Notes', CASE WHEN i % 50 = 0 THEN 'FREQ=WEEKLY;BYDAY=MO' ELSE '' END FROM n") &&
        db.Commit();
    if (!ok) return s.SkipWithError(db.ErrorMessage().toStdString().c_str());
    auto read = db.SelectSQL("SELECT * FROM EV01_EVENTI");
    if (!read) return s.SkipWithError(read.Error().toStdString().c_str());
    const orv::RecordSetPtr rs = *read;
    for (auto _ : s) {
        CalendarModel m;
        // All passes share the one record set, so the cursor is rewound before the import; the
        // query itself is not timed.
        rs->MoveFirst();
        m.ImportFromDB(rs.get(), "EV01_ID", "EV01_DATAINI", "EV01_DATAFIN", "EV01_TITOLO", "EV01_COLORE", "EV01_LUOGO",
                       "EV01_DESCRIZIONE", "EV01_RICORRENZA", true, false);
        benchmark::DoNotOptimize(m.Events.size());
    }
    s.counters["rows"] = double(rs->RowCount());
}
BENCHMARK(BM_ImportFromDB)->Unit(benchmark::kMillisecond);

void BM_SearchTwentyYears(benchmark::State& s) {
    CalendarModel m;
    Fill(m);
    int found = 0;
    for (auto _ : s) {
        // The first match, then one continuing search, then a text found nowhere.
        found = m.Search(QStringLiteral("budget"), false, true) != nullptr;
        found += m.Search(QStringLiteral("budget"), false, false) != nullptr;
        found += m.Search(QStringLiteral("no such text"), false, true) != nullptr;
        benchmark::DoNotOptimize(found);
    }
    s.counters["found"] = found;
}
BENCHMARK(BM_SearchTwentyYears)->Unit(benchmark::kMillisecond);

}  // namespace
