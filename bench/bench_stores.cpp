// Loading a user's events and activities through their stores: 100,000 rows
// of the template's tables into a record set.
#include "foundation/App.h"
#include "stores/ATTIVITA.h"
#include "stores/EVENTI.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>

namespace {

// A copy of the template with `rows` events and activities of user 1, and a
// few of another user beside them.
struct Fixture {
    // Members are destroyed in reverse order, so db goes before dir removes the folder that holds
    // its file.
    QTemporaryDir dir;
    orv::Database db;
    bool ok = false;
    // The argument counts the rows of user 1 alone; those of user 2 come on top. Each step runs
    // only while ok holds, so the first failure skips the remaining database work and leaves ok
    // false for the benchmark to report.
    explicit Fixture(int64_t rows) {
        const QString path = dir.filePath("Data.orvalendb");
        // The build tree's bundle beside bin/ and bench/.
        const QString bundle = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath() +
                               QStringLiteral("/../share/orvalen/IniFiles/Data.orvalendb");
        // The copy fails when the bundle has not been built. The benchmarks then skip with a
        // message instead of timing an empty database.
        ok = QFile::copy(bundle, path);
        // QFile::copy carries over the permissions of the source, so a read-only template would
        // give a copy that refuses the inserts below.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        db.SetDatabaseFile(path);
        ok = ok && db.Connect();
        // Counts from 1 up to the bound parameter: the recursive part adds i + 1 while i is below
        // it, so a bound of 102040 ends exactly at 102040.
        const QString series =
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) ");
        // Every fiftieth row goes to user 2, so the total is raised by rows / 49 to keep the share
        // of user 1 whole. For 100000 the integer division gives 2040, hence 102040 rows: 2040
        // multiples of 50 for user 2 and 100000 left for user 1.
        ok =
            ok &&
            db.ExecuteSQL(
                series +
                    QStringLiteral(
                        "INSERT INTO EV01_EVENTI (EV01_ID_AN02, EV01_ID_AN03, EV01_ID_AN04, EV01_DATAINI, EV01_ORAINI, "
                        "EV01_DATAFIN, EV01_ORAFIN, EV01_TITOLO, EV01_LUOGO, EV01_COLORE, EV01_RICORRENZA, "
                        "EV01_NPRENOTAZIONE, EV01_PREZZO, EV01_DESCRIZIONE, EV01_DATACREAZ, EV01_GUID_UNIV, "
                        "EV01_DATAULTAGG, EV01_DATA_LASTMOD, EV01_ORA_LASTMOD) "
                        "SELECT CASE WHEN i % 50 = 0 THEN 2 ELSE 1 END, '', '', '2024-03-05 14:30:00', '14:30', "
                        "'2024-03-05 15:30:00', '15:30', 'Meeting with the customer ' || i, 'Office', '&c4986E7', "
                        "CASE WHEN i % 10 = 0 THEN 'FREQ=WEEKLY;BYDAY=MO' ELSE '' END, '', '', "
                        "'Talk about the offer', '2024-03-01', '6F9619FF-8B86-D011-B42D-' || printf('%012d', i), "
                        "'2024-03-01 10:00:00', '2024-03-01', '10:00:00' FROM n"),
                {static_cast<long long>(rows + rows / 49)});
        // The same total and the same split as the events, so both benchmarks load equally many
        // rows.
        ok = ok &&
             db.ExecuteSQL(
                 series +
                     QStringLiteral(
                         "INSERT INTO AT01_ATTIVITA (AT01_ID_AN02, AT01_ID_AN03, AT01_ID_AN04, AT01_DATACREAZ, "
                         "AT01_DATAULTAGG, AT01_TITOLO, AT01_DESCRIZIONE, AT01_COLORE, AT01_DATAINI, AT01_DATAFIN, "
                         "AT01_STATO, AT01_PRIORITA, AT01_COMPLETAMENTO, AT01_LAVOROSTIM, AT01_LAVOROPREV, "
                         "AT01_GUID_UNIV, AT01_DATA_LASTMOD, AT01_ORA_LASTMOD) "
                         "SELECT CASE WHEN i % 50 = 0 THEN 2 ELSE 1 END, '', '', '2024-03-01', '2024-03-01 10:00:00', "
                         "'Call back ' || i, 'About the offer', '&c247FF4', '2024-03-02 00:00:00', "
                         "'2024-03-09 00:00:00', i % 5, i % 3, '50', '12.5', '0', "
                         "'C56A4180-65AA-42EC-A945-' || printf('%012d', i), '2024-03-01', '10:00:00' FROM n"),
                 {static_cast<long long>(rows + rows / 49)});
        ok = ok && db.Commit() && db.Close();
        // The selected user is global to the process. Its id has to match the ELSE 1 of the
        // inserts, which marks the large share of the rows.
        App::cSelUser = std::make_shared<CurrentUser>();
        App::cSelUser->IdUtente = 1;
    }
};

// Heap in use, the large blocks that malloc maps on their own included.
size_t heapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

template <typename Read>
void measure(benchmark::State& state, Read read) {
    // Both values are overwritten on every pass, so the counters show the last one and not a sum
    // or a mean.
    double bytes = 0;
    int64_t rows = 0;
    for (auto _ : state) {
        // The heap is read just before the load and again while rs is still alive. The difference
        // is therefore what the record set keeps, not the peak reached while reading. The set is
        // freed at the end of each pass, inside the timed part.
        const size_t before = heapInUse();
        const Result<orv::RecordSetPtr> rs = read();
        bytes = double(heapInUse() - before);
        // A failed read shows up as -1 in the rows counter, which tells it apart from a load that
        // found nothing.
        rows = rs ? rs->RowCount() : -1;
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
    state.counters["recordset_MB"] = bytes / (1024.0 * 1024.0);
}

// The fixture is filled before the timed loop, so the inserts do not count. The store only borrows
// the database by pointer and is declared after the fixture, so it is gone before the database is.
void BM_LeggiEventi(benchmark::State& state) {
    Fixture f(state.range(0));
    if (!f.ok) return state.SkipWithError("no template database: build orvalen_bundle");
    EVENTI store;
    store.DB = &f.db;
    measure(state, [&] { return store.LeggiEventi(); });
}

void BM_LeggiAttivita(benchmark::State& state) {
    Fixture f(state.range(0));
    if (!f.ok) return state.SkipWithError("no template database: build orvalen_bundle");
    ATTIVITA store;
    store.DB = &f.db;
    measure(state, [&] { return store.LeggiAttivita(); });
}

}  // namespace

// The argument reaches the benchmark as range(0) and becomes the row count of user 1.
BENCHMARK(BM_LeggiEventi)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LeggiAttivita)->Arg(100000)->Unit(benchmark::kMillisecond);
