// The start's check of a database file, plain, with a hot journal beside
// it (a writer killed in the middle of a transaction that changed one row
// in 100: 10 MB of pages in the 1 GB case; or three rows in ten, 300 MB, as
// an interrupted VACUUM of a large file leaves), and in WAL mode with the
// one-in-100 change committed in its -wal (a writer killed before a
// checkpoint): the check rolls the journal back or puts the log into the
// file through a view first, so its cost is to grow with the journal or
// log, not with the file, while the view's memory stays within its bound
// (the rest of its pages in a temporary file). Besides the time: the peak
// of the process's resident memory during the check over what it was
// before (peak_MB), and the trial's own pages at their peak in memory
// (trial_memory_MB) and in its temporary file (temporary_disk_MB). The
// file's size in MB is the argument (Arg(1024) for the 1 GB case); each
// row's files are made once in a temporary folder.
#include "ResidentMemory.h"
#include "platform/DatabaseFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int kRowBytes = 4000;
constexpr const char* kChange = "UPDATE EV01_EVENTI SET EV01_NOTE = randomblob(4000) WHERE EV01_ID % 100 = 0;";
constexpr const char* kLargeChange = "UPDATE EV01_EVENTI SET EV01_NOTE = randomblob(4000) WHERE EV01_ID % 10 < 3;";

enum class Left { Nothing, HotJournal, LargeJournal, Wal };

class StartCheck : public benchmark::Fixture {
public:
    void SetUp(benchmark::State& state) override {
        const int megabytes = int(state.range(0));
        clean = dir.filePath(QString("clean-%1.db").arg(megabytes));
        crashed = dir.filePath(QString("crashed-%1.db").arg(megabytes));
        crashedLarge = dir.filePath(QString("crashed-large-%1.db").arg(megabytes));
        logged = dir.filePath(QString("logged-%1.db").arg(megabytes));
        work = dir.filePath("work.db");
        if (QFile::exists(logged)) return;
        if (!Build(megabytes) || !Crash(crashed, kChange) || !KillBeforeCheckpoint())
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
        case Left::LargeJournal:
            if (!QFile::exists(crashedLarge) && !Crash(crashedLarge, kLargeChange)) return false;
            return QFile::copy(crashedLarge, work) && QFile::copy(crashedLarge + "-journal", work + "-journal");
        case Left::Wal: return QFile::copy(logged, work) && QFile::copy(logged + "-wal", work + "-wal");
        }
        return false;
    }

    QTemporaryDir dir;
    QString clean, crashed, crashedLarge, logged, work;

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
    // Pages changed in a transaction that never ends; the file and its hot
    // journal copied to `to` while it is open.
    bool Crash(const QString& to, const char* change) {
        if (!QFile::copy(clean, to + ".writing")) return false;
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(to + ".writing").constData(), &db);
        const QByteArray sql = QByteArray("PRAGMA cache_size=1; PRAGMA synchronous=OFF; BEGIN IMMEDIATE;") + change;
        const bool wrote = sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
        const bool copied =
            wrote && QFile::copy(to + ".writing", to) && QFile::copy(to + ".writing-journal", to + "-journal");
        sqlite3_close(db);
        QFile::remove(to + ".writing");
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
        const bool copied = wrote && QFile::copy(writing, logged) && QFile::copy(writing + "-wal", logged + "-wal");
        sqlite3_close(db);
        for (const char* suffix : {"", "-wal", "-shm"}) QFile::remove(writing + suffix);
        return copied;
    }
};

constexpr double kMB = 1024.0 * 1024.0;

void CheckEach(benchmark::State& state, StartCheck& fixture, Left left) {
    const QStringList tables{"EV01_EVENTI"};
    double journalMB = 0, peakMB = 0;
    orv::TrialUse used;
    orv::DatabaseFileSteps steps;
    steps.Tried = [&used](const orv::TrialUse& use) { used = use; };
    for (auto _ : state) {
        state.PauseTiming();
        if (!fixture.Lay(left)) state.SkipWithError("cannot lay the file");
        journalMB = double(QFile(fixture.work + "-journal").size() + QFile(fixture.work + "-wal").size()) / kMB;
        ResetResidentPeak();
        const double before = ResidentMB();
        state.ResumeTiming();
        if (!orv::CheckDatabaseFile(fixture.work, tables, false, steps)) state.SkipWithError("check failed");
        state.PauseTiming();
        peakMB = std::max(peakMB, ResidentPeakMB() - before);
        state.ResumeTiming();
    }
    state.counters["journal_MB"] = journalMB;
    state.counters["rss_MB"] = ResidentMB();
    state.counters["peak_MB"] = peakMB;
    state.counters["trial_memory_MB"] = double(used.memoryPeak) / kMB;
    state.counters["temporary_disk_MB"] = double(used.diskPeak) / kMB;
}

}  // namespace

BENCHMARK_DEFINE_F(StartCheck, PlainFile)(benchmark::State& state) { CheckEach(state, *this, Left::Nothing); }
BENCHMARK_DEFINE_F(StartCheck, HotJournal)(benchmark::State& state) { CheckEach(state, *this, Left::HotJournal); }
BENCHMARK_DEFINE_F(StartCheck, LargeJournal)(benchmark::State& state) { CheckEach(state, *this, Left::LargeJournal); }
BENCHMARK_DEFINE_F(StartCheck, WalLog)(benchmark::State& state) { CheckEach(state, *this, Left::Wal); }

BENCHMARK_REGISTER_F(StartCheck, PlainFile)->Arg(200)->Arg(1024)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_REGISTER_F(StartCheck, HotJournal)->Arg(200)->Arg(1024)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_REGISTER_F(StartCheck, LargeJournal)->Arg(1024)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_REGISTER_F(StartCheck, WalLog)->Arg(200)->Arg(1024)->Unit(benchmark::kMillisecond)->Iterations(5);
