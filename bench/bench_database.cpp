// Loading a user's events: 100,000 rows of about 20 columns into a record set.
#include "platform/Database.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fstream>
#include <string>
#include <vector>

// The process's resident memory in kB. The search from position 0 is a prefix test, and stol skips
// the blanks and stops at the unit: "VmRSS:   5120 kB" gives 5120. Without such a line the result
// is 0.
static long residentKb() {
    std::ifstream f("/proc/self/status");
    std::string line;
    while (std::getline(f, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

static void BM_SelectEvents(benchmark::State& state) {
    QTemporaryDir dir;
    orv::Database db(dir.filePath("bench.db"));
    bool ok =
        db.CreateDatabaseFile() &&
        db.ExecuteSQL(
            "CREATE TABLE EV01_EVENTI (EV01_ID INTEGER PRIMARY KEY, EV01_ID_AN02 INTEGER, EV01_DATAINI TEXT,"
            " EV01_DATAFIN TEXT, EV01_TITOLO TEXT, EV01_COLORE TEXT, EV01_LUOGO TEXT, EV01_DESCRIZIONE TEXT,"
            " EV01_RICORRENZA TEXT, EV01_TAG TEXT, EV01_ALLDAY INTEGER, EV01_GUID_UNIV TEXT, EV01_DATAULTAGG TEXT,"
            " EV01_DATA_LASTMOD TEXT, EV01_ORA_LASTMOD TEXT, EV01_ID_AN03 INTEGER, EV01_ID_AN04 INTEGER,"
            " EV01_TIPO INTEGER, EV01_PRIORITA REAL, EV01_NOTE TEXT)");
    // The loop ends at the first insert that fails, so the error message reported below is that
    // insert's and not a later one's.
    for (int i = 0; ok && i < int(state.range(0)); ++i)
        ok = bool(db.ExecuteSQL(
            "INSERT INTO EV01_EVENTI VALUES (NULL, 1, '2024-03-05 14:30:00', '2024-03-05 15:30:00',"
            " 'Meeting with the customer ' || ?, '&c4986E7', 'Office', 'Talk about the offer', NULL, NULL, 0,"
            " '6F9619FF-8B86-D011-B42D-00C04FC964FF', '2024-03-01 10:00:00', '2024-03-01', '10:00:00', 3, NULL,"
            " 1, 2.5, NULL)",
            {i}));
    if (!ok || !db.Commit()) return state.SkipWithError(db.ErrorMessage().toStdString().c_str());
    // Taken after the table is filled, so what the inserts left in memory is not counted as the
    // record set's.
    long before = residentKb();
    long peak = 0;
    for (auto _ : state) {
        auto rs = db.SelectSQL("SELECT * FROM EV01_EVENTI WHERE EV01_ID_AN02 = ?", {1});
        benchmark::DoNotOptimize(rs ? rs->RowCount() : -1);
        // Read while `rs` is still alive, as it is released at the end of the pass. Starting from
        // 0, the peak never goes negative even if the process shrinks.
        peak = std::max(peak, residentKb() - before);
    }
    state.counters["rss_growth_MB"] = double(peak) / 1024.0;
}
BENCHMARK(BM_SelectEvents)->Arg(100000)->Unit(benchmark::kMillisecond);

// Reading eight columns by name from every row, as a calendar import does.
static void BM_ReadFieldsByName(benchmark::State& state) {
    QTemporaryDir dir;
    orv::Database db(dir.filePath("bench.db"));
    bool ok = db.CreateDatabaseFile() &&
              db.ExecuteSQL(
                  "CREATE TABLE T (EV01_ID INTEGER PRIMARY KEY, EV01_DATAINI TEXT, EV01_DATAFIN TEXT, EV01_TITOLO TEXT,"
                  " EV01_COLORE TEXT, EV01_LUOGO TEXT, EV01_DESCRIZIONE TEXT, EV01_RICORRENZA TEXT)");
    // The same row each time, with a null in the last column, so reading by name also meets a
    // field without a value.
    for (int i = 0; ok && i < int(state.range(0)); ++i)
        ok =
            bool(db.ExecuteSQL("INSERT INTO T VALUES (NULL, '2024-03-05 14:30:00', '2024-03-05 15:30:00', 'Title', "
                               "'&c4986E7', 'Office', 'Text', NULL)"));
    if (!ok || !db.Commit()) return state.SkipWithError(db.ErrorMessage().toStdString().c_str());
    // Selected once, outside the timing: only the walk over the rows and the look-ups by name are
    // measured.
    auto rs = db.SelectSQL("SELECT * FROM T");
    if (!rs) return state.SkipWithError(rs.Error().toStdString().c_str());
    const char* names[] = {"EV01_ID",     "EV01_DATAINI", "EV01_DATAFIN",     "EV01_TITOLO",
                           "EV01_COLORE", "EV01_LUOGO",   "EV01_DESCRIZIONE", "EV01_RICORRENZA"};
    for (auto _ : state) {
        size_t total = 0;
        // Each pass starts from the first row again. With 100,000 rows and eight names it makes
        // 800,000 look-ups, and the lengths are summed so that the compiler can't drop the reads.
        for (rs->MoveFirst(); !rs->AtEOF(); rs->MoveNext())
            for (const char* n : names) total += size_t(rs->Field(QLatin1String(n)).StringValue().size());
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_ReadFieldsByName)->Arg(100000)->Unit(benchmark::kMillisecond);

// Many small results held at once (a window's look-ups): the memory they take.
static void BM_SmallRecordSets(benchmark::State& state) {
    QTemporaryDir dir;
    orv::Database db(dir.filePath("bench.db"));
    // The steps stop at the first failure, and three rows are enough: the cost sought is that of a
    // record set itself, not of its data.
    if (!db.CreateDatabaseFile() || !db.ExecuteSQL("CREATE TABLE T (id INTEGER PRIMARY KEY, name TEXT)") ||
        !db.ExecuteSQL("INSERT INTO T (name) VALUES ('one'), ('two'), ('three')") || !db.Commit())
        return state.SkipWithError(db.ErrorMessage().toStdString().c_str());
    long peak = 0;
    for (auto _ : state) {
        // Measured anew in each pass, before the first set is made, so the difference covers just
        // the sets held in it.
        const long before = residentKb();
        // Keeps every result alive until the memory has been read; without it each set would be
        // freed at the end of its turn and the growth would be that of one.
        std::vector<orv::RecordSetPtr> held;
        for (int i = 0; i < int(state.range(0)); ++i)
            if (auto rs = db.SelectSQL("SELECT * FROM T")) held.push_back(*rs);
        peak = std::max(peak, residentKb() - before);
        benchmark::DoNotOptimize(held.size());
    }
    state.counters["rss_growth_MB"] = double(peak) / 1024.0;
}
// One pass only: a second would reuse heap memory freed by the first and show too little growth.
BENCHMARK(BM_SmallRecordSets)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(1);
