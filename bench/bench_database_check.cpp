// The start's check of a database file, plain, with a hot journal beside
// it (a writer killed in the middle of a transaction that changed one row
// in 100: 10 MB of pages in the 1 GB case), and in WAL mode with the same
// change committed in its -wal (a writer killed before a checkpoint): the
// check rolls the journal back or puts the log into the file through a view
// first, so its cost is to grow with the journal or log, not with the file.
// The file's size in MB is the argument (Arg(1024) for the 1 GB case); each
// row's files are made once in a temporary folder.
#include "ResidentMemory.h"
#include "platform/DatabaseFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int kRowBytes = 4000;
constexpr const char* kChange = "UPDATE EV01_EVENTI SET EV01_NOTE = randomblob(4000) WHERE EV01_ID % 100 = 0;";

enum class Left { Nothing, HotJournal, Wal };

class StartCheck : public benchmark::Fixture {
public:
    void SetUp(benchmark::State& state) override {
        const int megabytes = int(state.range(0));
        clean = dir.filePath(QString("clean-%1.db").arg(megabytes));
        crashed = dir.filePath(QString("crashed-%1.db").arg(megabytes));
        logged = dir.filePath(QString("logged-%1.db").arg(megabytes));
        work = dir.filePath("work.db");
        if (QFile::exists(logged)) return;
        if (!Build(megabytes) || !Crash() || !KillBeforeCheckpoint())
            state.SkipWithError("cannot build the database");
    }
    void TearDown(benchmark::State&) override { Clear(); }
    // The set as the crash left it, under the name the check gets.
    bool Lay(Left left) {
        Clear();
        switch (left) {
        case Left::Nothing: return QFile::copy(clean, work);
        case Left::HotJournal:
            return QFile::copy(crashed, work) && QFile::copy(crashed + "-journal", work + "-journal");
        case Left::Wal: return QFile::copy(logged, work) && QFile::copy(logged + "-wal", work + "-wal");
        }
        return false;
    }

    QTemporaryDir dir;
    QString clean, crashed, logged, work;

private:
    void Clear() {
        for (const char* suffix : {"", "-journal", "-wal", "-shm"}) QFile::remove(work + suffix);
    }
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
        const QByteArray sql = QByteArray("PRAGMA cache_size=1; PRAGMA synchronous=OFF; BEGIN IMMEDIATE;") + kChange;
        const bool wrote = sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
        const bool copied = wrote && QFile::copy(crashed + ".writing", crashed) &&
                            QFile::copy(crashed + ".writing-journal", crashed + "-journal");
        sqlite3_close(db);
        QFile::remove(crashed + ".writing");
        return copied;
    }
    // The same change committed in WAL mode, the file and its -wal copied
    // while the writer still has them open, before any checkpoint.
    bool KillBeforeCheckpoint() {
        const QString writing = logged + ".writing";
        if (!QFile::copy(clean, writing)) return false;
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(writing).constData(), &db);
        const QByteArray sql =
            QByteArray("PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; PRAGMA synchronous=OFF;") + kChange;
        const bool wrote = sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
        const bool copied =
            wrote && QFile::copy(writing, logged) && QFile::copy(writing + "-wal", logged + "-wal");
        sqlite3_close(db);
        for (const char* suffix : {"", "-wal", "-shm"}) QFile::remove(writing + suffix);
        return copied;
    }
};

void CheckEach(benchmark::State& state, StartCheck& fixture, Left left) {
    const QStringList tables{"EV01_EVENTI"};
    double journalMB = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!fixture.Lay(left)) state.SkipWithError("cannot lay the file");
        journalMB = double(QFile(fixture.work + "-journal").size() + QFile(fixture.work + "-wal").size()) /
                    (1024.0 * 1024.0);
        state.ResumeTiming();
        if (!orv::CheckDatabaseFile(fixture.work, tables, false)) state.SkipWithError("check failed");
    }
    state.counters["journal_MB"] = journalMB;
    state.counters["rss_MB"] = ResidentMB();
}

}  // namespace

BENCHMARK_DEFINE_F(StartCheck, PlainFile)(benchmark::State& state) { CheckEach(state, *this, Left::Nothing); }
BENCHMARK_DEFINE_F(StartCheck, HotJournal)(benchmark::State& state) { CheckEach(state, *this, Left::HotJournal); }
BENCHMARK_DEFINE_F(StartCheck, WalLog)(benchmark::State& state) { CheckEach(state, *this, Left::Wal); }

BENCHMARK_REGISTER_F(StartCheck, PlainFile)->Arg(200)->Arg(1024)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_REGISTER_F(StartCheck, HotJournal)->Arg(200)->Arg(1024)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_REGISTER_F(StartCheck, WalLog)->Arg(200)->Arg(1024)->Unit(benchmark::kMillisecond)->Iterations(5);
