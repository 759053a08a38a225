// The start's check of a database file, plain and with a hot journal beside
// it (a writer killed in the middle of a transaction that changed one row
// in 100: 10 MB of pages in the 1 GB case): the check rolls the journal back
// through a view first, so its cost is to grow with the journal, not with
// the file. The file's size in MB is the argument (Arg(1024) for the 1 GB
// case); it is made once in a temporary folder.
#include "ResidentMemory.h"
#include "platform/DatabaseFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int kRowBytes = 4000;

class StartCheck : public benchmark::Fixture {
public:
    void SetUp(benchmark::State& state) override {
        const int megabytes = int(state.range(0));
        clean = dir.filePath(QString("clean-%1.db").arg(megabytes));
        crashed = dir.filePath(QString("crashed-%1.db").arg(megabytes));
        work = dir.filePath("work.db");
        if (QFile::exists(crashed)) return;
        if (!Build(megabytes) || !Crash()) state.SkipWithError("cannot build the database");
    }
    void TearDown(benchmark::State&) override {
        for (const char* suffix : {"", "-journal"}) QFile::remove(work + suffix);
    }
    // The set as the crash left it, under the name the check gets.
    bool Lay(bool withJournal) {
        for (const char* suffix : {"", "-journal"}) QFile::remove(work + suffix);
        return QFile::copy(withJournal ? crashed : clean, work) &&
               (!withJournal || QFile::copy(crashed + "-journal", work + "-journal"));
    }

    QTemporaryDir dir;
    QString clean, crashed, work;

private:
    bool Build(int megabytes) {
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(clean).constData(), &db);
        const int rows = megabytes * 1024 * 1024 / (kRowBytes + 96);
        const QByteArray sql = QStringLiteral(
                                   "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN;"
                                   "CREATE TABLE EV01_EVENTI (EV01_ID INTEGER PRIMARY KEY, EV01_NOTE BLOB);"
                                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)"
                                   " INSERT INTO EV01_EVENTI (EV01_NOTE) SELECT randomblob(%2) FROM n; COMMIT;")
                                   .arg(rows)
                                   .arg(kRowBytes)
                                   .toUtf8();
        const int rc = sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return rc == SQLITE_OK;
    }
    // Pages changed in a transaction that never ends; the file and
    // its hot journal copied while it is open: one row in 100, 10 MB of 1 GB.
    bool Crash() {
        if (!QFile::copy(clean, crashed + ".writing")) return false;
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(crashed + ".writing").constData(), &db);
        const bool wrote = sqlite3_exec(db,
                                        "PRAGMA cache_size=1; PRAGMA synchronous=OFF; BEGIN IMMEDIATE;"
                                        "UPDATE EV01_EVENTI SET EV01_NOTE = randomblob(4000) WHERE EV01_ID % 100 = 0;",
                                        nullptr, nullptr, nullptr) == SQLITE_OK;
        const bool copied = wrote && QFile::copy(crashed + ".writing", crashed) &&
                            QFile::copy(crashed + ".writing-journal", crashed + "-journal");
        sqlite3_close(db);
        QFile::remove(crashed + ".writing");
        return copied;
    }
};

void CheckEach(benchmark::State& state, StartCheck& fixture, bool withJournal) {
    const QStringList tables{"EV01_EVENTI"};
    double journalMB = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!fixture.Lay(withJournal)) state.SkipWithError("cannot lay the file");
        journalMB = double(QFile(fixture.work + "-journal").size()) / (1024.0 * 1024.0);
        state.ResumeTiming();
        if (!orv::CheckDatabaseFile(fixture.work, tables, false)) state.SkipWithError("check failed");
    }
    state.counters["journal_MB"] = journalMB;
    state.counters["rss_MB"] = ResidentMB();
}

}  // namespace

BENCHMARK_DEFINE_F(StartCheck, PlainFile)(benchmark::State& state) { CheckEach(state, *this, false); }
BENCHMARK_DEFINE_F(StartCheck, HotJournal)(benchmark::State& state) { CheckEach(state, *this, true); }

BENCHMARK_REGISTER_F(StartCheck, PlainFile)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_REGISTER_F(StartCheck, HotJournal)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(5);
