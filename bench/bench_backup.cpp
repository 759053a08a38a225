// Backing up a database of 200 MB through SQLite's backup, beside a plain
// copy of the same file on the same disk.
#include "platform/DatabaseFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// Builds the source database and names the target. Each benchmark defined on it gets an object of
// its own, hence its own folder and its own source file.
class DatabaseFile : public benchmark::Fixture {
public:
    void SetUp(benchmark::State& state) override {
        source = dir.filePath("source.orvalendb");
        target = dir.filePath("copy.orvalendb");
        // SetUp comes again with each run of the benchmark; the source from the first is kept,
        // since building it is slow.
        if (QFile::exists(source)) return;
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(source).constData(), &db);
        // 200 MB of rows of 4 KB: 51,200 of them, in one transaction.
        const int rc = sqlite3_exec(db,
                                    "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN;"
                                    "CREATE TABLE EV01_EVENTI (EV01_ID INTEGER PRIMARY KEY, EV01_NOTE BLOB);"
                                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 51200)"
                                    " INSERT INTO EV01_EVENTI (EV01_NOTE) SELECT randomblob(4000) FROM n;"
                                    "COMMIT;",
                                    nullptr, nullptr, nullptr);
        sqlite3_close(db);
        if (rc != SQLITE_OK) state.SkipWithError("cannot build the database");
        // A blob of 4,000 bytes fills a page of 4,096 to itself, so 51,200 rows come to about 200
        // MB. The size is read after the close, from the finished file.
        state.counters["MB"] = double(QFile(source).size()) / (1024.0 * 1024.0);
    }
    void TearDown(benchmark::State&) override { QFile::remove(target); }

    QTemporaryDir dir;
    QString source, target;
};

}  // namespace

BENCHMARK_DEFINE_F(DatabaseFile, PlainCopy)(benchmark::State& state) {
    for (auto _ : state) {
        // QFile::copy never overwrites: with the last pass's target still there it would return
        // false. The removal is timed, here as in Backup, so the two stay comparable.
        QFile::remove(target);
        if (!QFile::copy(source, target)) state.SkipWithError("copy failed");
    }
}

BENCHMARK_DEFINE_F(DatabaseFile, Backup)(benchmark::State& state) {
    for (auto _ : state) {
        QFile::remove(target);
        if (!orv::BackupDatabase(source, target)) state.SkipWithError("backup failed");
    }
}

BENCHMARK_REGISTER_F(DatabaseFile, PlainCopy)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_REGISTER_F(DatabaseFile, Backup)->Unit(benchmark::kMillisecond)->Iterations(3);
