// The start's fill of universal ids on a file from an older version whose
// events have none (100,000 and 800,000 of them, with their notes): the
// upgrade reads their keys a batch at a time and writes each row, so its
// time grows with the rows while its memory stays that of a batch. Besides
// the time: the peak of the process's resident memory during the upgrade
// over what it was before (peak_MB). Each run starts from a copy of the
// file made once.
#include "ResidentMemory.h"
#include "foundation/DB.h"
#include "platform/UiServices.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <memory>

namespace {

// The tables as an older template had them: the upgrade adds the rest.
bool BuildOlderFile(const QString& path, int events) {
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    const QByteArray sql =
        QStringLiteral(
            "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN;"
            "CREATE TABLE AN02_UTENTI (AN02_ID INTEGER PRIMARY KEY, AN02_USERNAME TEXT);"
            "CREATE TABLE AN03_CLIENTI (AN03_ID INTEGER PRIMARY KEY, AN03_COGNOME TEXT);"
            "CREATE TABLE AN04_FORNITORI (AN04_ID INTEGER PRIMARY KEY, AN04_COGNOME TEXT);"
            "CREATE TABLE AT01_ATTIVITA (AT01_ID INTEGER PRIMARY KEY, AT01_TITOLO TEXT, AT01_DATAULTAGG TEXT);"
            "CREATE TABLE EV01_EVENTI (EV01_ID INTEGER PRIMARY KEY, EV01_ID_AN02 INTEGER, EV01_TITOLO TEXT,"
            " EV01_DATAINI TEXT, EV01_DATAFIN TEXT, EV01_DESCRIZIONE TEXT, EV01_DATAULTAGG TEXT);"
            "INSERT INTO AN02_UTENTI (AN02_USERNAME) VALUES ('SUPER');"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)"
            " INSERT INTO EV01_EVENTI (EV01_ID_AN02, EV01_TITOLO, EV01_DATAINI, EV01_DATAFIN, EV01_DESCRIZIONE)"
            " SELECT 1, 'Event ' || i, '2024-03-05 14:30:00', '2024-03-05 15:30:00', hex(randomblob(200)) FROM n;"
            "COMMIT;")
            .arg(events)
            .toUtf8();
    const int rc = sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return rc == SQLITE_OK;
}

void BM_FillOfUniversalIds(benchmark::State& state) {
    // No box of the upgrade may wait for a person.
    std::unique_ptr<orv::UiServices> previous = orv::SetUi(std::make_unique<orv::AnsweringUiServices>());
    QTemporaryDir dir;
    const QString older = dir.filePath("older.db"), work = dir.filePath("work.db");
    if (!BuildOlderFile(older, int(state.range(0)))) {
        orv::SetUi(std::move(previous));
        return state.SkipWithError("cannot build the database");
    }
    double peakMB = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(work);
        QFile::remove(work + "-journal");
        const bool copied = QFile::copy(older, work);
        ResetResidentPeak();
        const double before = ResidentMB();
        state.ResumeTiming();
        DB db(work);
        const orv::Status upgraded = db.UpdateTo150();
        benchmark::DoNotOptimize(upgraded.ok());
        state.PauseTiming();
        peakMB = std::max(peakMB, ResidentPeakMB() - before);
        if (!copied || !upgraded) state.SkipWithError("the upgrade failed");
        state.ResumeTiming();
    }
    state.counters["peak_MB"] = peakMB;
    orv::SetUi(std::move(previous));
}
BENCHMARK(BM_FillOfUniversalIds)->Arg(100000)->Arg(800000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
