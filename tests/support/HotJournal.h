#pragma once
// Databases as a program stopped in the middle of a write leaves them: pages
// of a transaction that never committed already in the file, and beside it
// the "hot" journal that undoes them (a one-page cache makes SQLite write
// pages into the file long before a commit); or a file in WAL mode whose
// commits still lie in its -wal.
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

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
// while a transaction that ran `update` 200 times is still open; the source
// is then rolled back, as it was. False when no journal was there to copy.
inline bool CopyWithHotJournal(const QString& source, const QString& destination, const char* update) {
    sqlite3* db = BeginSpillingWrite(source);
    if (!db) return false;
    bool ran = true;
    for (int i = 0; i < 200 && ran; ++i) ran = sqlite3_exec(db, update, nullptr, nullptr, nullptr) == SQLITE_OK;
    QFile::remove(destination);
    QFile::remove(destination + "-journal");
    const bool copied = ran && QFile::exists(source + "-journal") && QFile::copy(source, destination) &&
                        QFile::copy(source + "-journal", destination + "-journal");
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return copied;
}

// Runs the test's database writer (a program of its own, started with exec)
// with `arguments` until it says it is ready, then kills it (SIGKILL), so
// that its files stay as a killed program leaves them. True when it was
// killed while it waited; a writer that fails says why.
inline bool KillWriter(const QStringList& arguments) {
    // A bound for a writer that hangs, so that the trial ends; not a measure
    // of how long the writing takes.
    constexpr int kBound = 120000;
    QProcess writer;
    writer.start(QStringLiteral(ORVALEN_DATABASE_WRITER), arguments);
    if (!writer.waitForStarted(kBound)) {
        ADD_FAILURE() << "the writer did not start: " << writer.errorString().toStdString();
        return false;
    }
    QByteArray said;
    while (!said.contains('\n') && writer.waitForReadyRead(kBound)) said += writer.readAllStandardOutput();
    const bool ready = said.startsWith("ready");
    if (!ready) ADD_FAILURE() << "the writer failed: " << writer.readAllStandardError().toStdString();
    writer.kill();
    writer.waitForFinished(kBound);
    return ready && writer.exitStatus() == QProcess::CrashExit;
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
