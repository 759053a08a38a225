#pragma once
// Databases as a program stopped in the middle of a write leaves them: pages
// of a transaction that never committed already in the file, and beside it
// the "hot" journal that undoes them (a one-page cache makes SQLite write
// pages into the file long before a commit); or a file in WAL mode whose
// commits still lie in its -wal. And the other programs that make them: a
// writer killed, one that holds a file while it writes, one that saves
// under a limit of the file size.
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QtEndian>
#include <gtest/gtest.h>

#include <set>

#include <sqlite3.h>

namespace hotjournal {

// Opens `path` for writing, one page of cache, a write transaction begun.
inline sqlite3* BeginSpillingWrite(const QString& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
        // No flushes: what lies in the files counts, not what reached the disk.
        sqlite3_exec(db, "PRAGMA cache_size=1; PRAGMA synchronous=OFF; BEGIN IMMEDIATE", nullptr, nullptr, nullptr) !=
            SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

// The pair a crash leaves: `source` copied with its journal to `destination`
// while a transaction that ran `update` `times` times is still open; the
// source is then rolled back, as it was. False when no journal was there to
// copy.
inline bool CopyWithHotJournal(const QString& source, const QString& destination, const char* update, int times = 200) {
    sqlite3* db = BeginSpillingWrite(source);
    if (!db) return false;
    bool ran = true;
    for (int i = 0; i < times && ran; ++i) ran = sqlite3_exec(db, update, nullptr, nullptr, nullptr) == SQLITE_OK;
    QFile::remove(destination);
    QFile::remove(destination + "-journal");
    const bool copied = ran && QFile::exists(source + "-journal") && QFile::copy(source, destination) &&
                        QFile::copy(source + "-journal", destination + "-journal");
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return copied;
}

// The test's database writer (a program of its own, started with exec),
// with a bound for a writer that hangs, so that the trial ends: not a
// measure of how long the writing takes. A writer still running at the end
// is killed.
class Writer {
public:
    static constexpr int kBound = 120000;
    explicit Writer(const QStringList& arguments) {
        process_.start(QStringLiteral(ORVALEN_DATABASE_WRITER), arguments);
        if (!process_.waitForStarted(kBound))
            ADD_FAILURE() << "the writer did not start: " << process_.errorString().toStdString();
    }
    ~Writer() {
        if (process_.state() == QProcess::NotRunning) return;
        process_.kill();
        process_.waitForFinished(kBound);
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;
    // Waits for the writer's next line; true when it starts with `word`. A
    // writer that fails says why.
    bool Says(const char* word) {
        QByteArray said;
        while (!process_.canReadLine() && process_.waitForReadyRead(kBound)) {}
        said = process_.readLine();
        const bool saidIt = said.startsWith(word);
        if (!saidIt) ADD_FAILURE() << "the writer failed: " << process_.readAllStandardError().toStdString();
        return saidIt;
    }
    void Tell(const QByteArray& bytes) { process_.write(bytes); }
    // Its lines up to the one that starts with `word` (not included); a
    // writer that fails before it says why.
    QList<QByteArray> LinesUntil(const char* word) {
        QList<QByteArray> lines;
        for (;;) {
            while (!process_.canReadLine() && process_.waitForReadyRead(kBound)) {}
            if (!process_.canReadLine()) {
                ADD_FAILURE() << "the writer failed: " << process_.readAllStandardError().toStdString();
                return lines;
            }
            const QByteArray line = process_.readLine().trimmed();
            if (line.startsWith(word)) return lines;
            lines << line;
        }
    }
    // Closes its input and waits for its end; its exit code, or -1 when it
    // did not end by itself.
    int Finish() {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(kBound)) return -1;
        return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
    }
    // Kills it (SIGKILL), so that its files stay as a killed program leaves
    // them. True when it was running.
    bool Kill() {
        process_.kill();
        process_.waitForFinished(kBound);
        return process_.exitStatus() == QProcess::CrashExit;
    }

private:
    QProcess process_;
};

// Runs the writer with `arguments` until it says it is ready, then kills it.
// True when it was killed while it waited.
inline bool KillWriter(const QStringList& arguments) {
    Writer writer(arguments);
    const bool ready = writer.Says("ready");
    return writer.Kill() && ready;
}

// Another program holding `path` while it writes, as one does while it
// saves: the file's exclusive lock taken, pages of its transaction in the
// file. Release() lets it commit.
class Holder {
public:
    explicit Holder(const QString& path)
        : writer_({path, QStringLiteral("hold"), QStringLiteral("INSERT INTO held (b) VALUES (randomblob(100000))")}) {
        holding_ = writer_.Says("ready");
    }
    bool Holding() const { return holding_; }
    // Commits its write; true when it did.
    bool Release() {
        if (!holding_) return false;
        holding_ = false;
        writer_.Tell("\n");
        return writer_.Says("committed");
    }

private:
    Writer writer_;
    bool holding_ = false;
};

// Another program's long save, a step at a time: begun (its write lock and a
// live journal beside the file, nothing of it in the file yet), spilled
// (pages of it in the file, under the file's exclusive lock: the file
// half-written), committed. `first` begins it, `statement` (20 times, on a
// one-page cache) spills it.
class StepsOfAWrite {
public:
    StepsOfAWrite(const QString& path, const char* first, const char* statement)
        : writer_({path, QStringLiteral("steps"), QString::fromUtf8(first), QString::fromUtf8(statement)}) {
        begun_ = writer_.Says("begun");
    }
    bool Begun() const { return begun_; }
    bool Spill() { return Next("spilled"); }
    bool Commit() { return Next("committed"); }

private:
    bool Next(const char* word) {
        writer_.Tell("\n");
        return writer_.Says(word);
    }
    Writer writer_;
    bool begun_ = false;
};

// Another connection's write under way, as another copy of the program holds
// it while it saves: its write lock taken and `change` made, not committed.
// Nothing of it is in the file yet, so readers are not locked out. Let go,
// it commits; one still holding at the end rolls back.
class Writing {
public:
    Writing(const QString& path, const char* change) {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            return;
        holding_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK &&
                   sqlite3_exec(db_, change, nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~Writing() { sqlite3_close_v2(db_); }
    Writing(const Writing&) = delete;
    Writing& operator=(const Writing&) = delete;
    bool Holding() const { return holding_; }
    // Commits the change; true when it did.
    bool LetGo() {
        if (!holding_) return false;
        holding_ = false;
        return sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    }

private:
    sqlite3* db_ = nullptr;
    bool holding_ = false;
};

// `text` saved into `path` by the writer while its files may not grow past
// `limit` bytes: 0 when the save reported that the file grew too large, 1
// when it claimed success, 2 for another failure, -1 when it did not end.
inline int SaveUnderSizeLimit(const QString& path, const QString& text, qint64 limit) {
    Writer writer({path, QStringLiteral("save"), QString::number(limit)});
    writer.Tell(text.toUtf8());
    return writer.Finish();
}

// A program killed in the middle of one transaction that ran `update` over
// and over, once pages of it have reached the file (its journal hot).
inline bool KillDuringWrite(const QString& path, const char* update) {
    return KillWriter({path, QStringLiteral("journal"), QString::fromUtf8(update)});
}

// A program that switched the file to WAL mode (checkpoints every
// `autocheckpoint` pages, 0 for none), committed `statement` `count` times and
// was killed before it closed the file: its -wal and -shm stay beside it.
inline bool KillAfterWalCommits(const QString& path, int autocheckpoint, int count, const char* statement) {
    return KillWriter({path, QStringLiteral("wal"), QString::number(autocheckpoint), QString::number(count),
                       QString::fromUtf8(statement)});
}

// What another program's killed work leaves beside a file: a hot journal,
// commits in a -wal, or a checkpoint that copied half of the log's pages
// into the file before it was killed (the log still whole beside it).
enum class Left { HotJournal, WalCommits, HalfCheckpoint };

// `update` for the unfinished transaction; `insert` committed 100 times in
// WAL mode.
inline bool LeaveBeside(const QString& path, Left left, const char* update, const char* insert) {
    if (left == Left::HotJournal) return KillDuringWrite(path, update);
    if (!KillAfterWalCommits(path, 0, 100, insert)) return false;
    if (left == Left::WalCommits) return true;
    // The file as the checkpoint leaves it, read while the log still stands.
    const QString trial = path + ".trial";
    for (const char* suffix : {"", "-wal"})
        if (!QFile::copy(path + suffix, trial + suffix)) return false;
    const auto bytes = [](const QString& name) {
        QFile f(name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray before = bytes(path);
    sqlite3* db = nullptr;
    const bool checkpointed =
        sqlite3_open_v2(QFile::encodeName(trial).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
        sqlite3_exec(db, "PRAGMA wal_checkpoint(PASSIVE)", nullptr, nullptr, nullptr) == SQLITE_OK;
    const QByteArray after = bytes(trial);
    sqlite3_close(db);
    for (const char* suffix : {"", "-wal", "-shm"}) QFile::remove(trial + suffix);
    const qsizetype half = before.size() / 2 / 4096 * 4096;
    QFile out(path);
    return checkpointed && after.size() > half && out.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           out.write(after.left(half) + before.mid(half)) == before.size();
}

// The numbers of the pages a companion holds, as SQLite reads them back: the
// records of a rollback journal (one segment, as a writer without flushes
// leaves it) or the frames of a log. Empty when it is neither.
inline std::set<int> HeldPages(const QString& companion) {
    QFile f(companion);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = f.readAll();
    const auto number = [&](qsizetype at) {
        return at + 4 <= bytes.size() ? int(qFromBigEndian<quint32>(bytes.constData() + at)) : 0;
    };
    std::set<int> held;
    if (companion.endsWith("-journal")) {
        const int sector = number(20), pageSize = number(24);
        if (sector <= 0 || pageSize <= 0) return {};
        for (qsizetype at = sector; at + pageSize + 8 <= bytes.size(); at += pageSize + 8) held.insert(number(at));
    } else if (companion.endsWith("-wal")) {
        const int pageSize = number(8);
        if (pageSize <= 0) return {};
        for (qsizetype at = 32; at + 24 + pageSize <= bytes.size(); at += 24 + pageSize) held.insert(number(at));
    }
    held.erase(0);
    return held;
}

// The pair a crash leaves (CopyWithHotJournal), the file then one page
// shorter than it was before the change: its last page lost. False when the
// journal holds that page, which the roll-back would put back.
inline bool CopyCutByAPage(const QString& source, const QString& destination, const char* update) {
    QFile original(source);
    if (!original.open(QIODevice::ReadOnly)) return false;
    const QByteArray header = original.read(100);
    const qint64 size = original.size();
    original.close();
    if (header.size() < 100) return false;
    const int given = qFromBigEndian<quint16>(header.constData() + 16);
    const qint64 pageSize = given == 1 ? 65536 : given;
    if (!CopyWithHotJournal(source, destination, update)) return false;
    if (HeldPages(destination + "-journal").count(int(size / pageSize))) return false;
    QFile cut(destination);
    return cut.resize(size - pageSize);
}

// The start's check of `path` in a process of its own (the test's trial
// program, built without the sanitizers) whose address space may grow by no
// more than `headroomMB` once it has started. Its exit code (0 taken, 1
// refused; -1 when it did not end by itself, as an abort ends it) and what
// it said.
struct TrialRun {
    int exitCode = -1;
    QString said;
};
inline TrialRun TrialUnderAddressLimit(const QString& path, int headroomMB) {
    QProcess trial;
    trial.start(QStringLiteral(ORVALEN_DATABASE_TRIAL), {path, QString::number(headroomMB)});
    TrialRun run;
    if (!trial.waitForFinished(Writer::kBound)) trial.kill();
    trial.waitForFinished(Writer::kBound);
    run.said = QString::fromUtf8(trial.readAllStandardOutput() + trial.readAllStandardError());
    if (trial.exitStatus() == QProcess::NormalExit) run.exitCode = trial.exitCode();
    return run;
}

// What PRAGMA integrity_check says of the file ("ok" when sound).
inline QString IntegrityCheck(const QString& path) {
    sqlite3* db = nullptr;
    QString verdict = QStringLiteral("cannot open");
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            verdict = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        else
            verdict = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return verdict;
}

}  // namespace hotjournal
