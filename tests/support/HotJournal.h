#pragma once
// Databases as a program stopped in the middle of a write leaves them: pages
// of a transaction that never committed already in the file, and beside it
// the "hot" journal that undoes them. A one-page cache makes SQLite write
// pages into the file long before a commit.
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

#include <csignal>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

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

// A child process runs `update` over and over in one transaction and is
// killed (SIGKILL) in the middle of it, once pages have reached the file.
// True when it died by the signal.
inline bool KillDuringWrite(const QString& path, const char* update) {
    int ready[2];
    if (::pipe(ready) != 0) return false;
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        // Only SQLite and system calls here: the child never returns into the test.
        ::close(ready[0]);
        sqlite3* db = BeginSpillingWrite(path);
        if (!db) ::_exit(2);
        for (int i = 0; i < 100000; ++i) {
            if (sqlite3_exec(db, update, nullptr, nullptr, nullptr) != SQLITE_OK) ::_exit(3);
            if (i == 20 && ::write(ready[1], "w", 1) != 1) ::_exit(4);
        }
        ::_exit(5);  // never killed: the test says so
    }
    ::close(ready[1]);
    char seen = 0;
    const bool writing = ::read(ready[0], &seen, 1) == 1;
    ::close(ready[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    return writing && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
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
