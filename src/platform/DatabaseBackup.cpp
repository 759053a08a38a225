/*
 * Copies a SQLite database page by page, checks one, and compares two paths. BackupDatabase opens
 * the source read-only and takes one of two routes that both end in CopyPages: straight into an
 * existing database, or into a temporary file that then takes the destination's name.
 * CheckDatabaseFile works on its own, from cheap file tests through SQLite's quick check to a
 * lookup of the tables. Failures travel up as a DatabaseFileResult with a message, and connections
 * close when their block ends, which puts the close before the rename.
 */
#include "platform/DatabaseBackup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <sqlite3.h>

namespace orv {

namespace {

// One connection, closed on every path.
class Handle {
public:
    // SQLite hands back a handle even when the open fails, except when memory runs out, so error()
    // can still give the reason and the destructor still has something to close.
    Handle(const QString& path, int flags) {
        rc_ = sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, flags, nullptr);
        if (db_) sqlite3_busy_timeout(db_, 5000);
    }
    ~Handle() { sqlite3_close(db_); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    bool ok() const { return rc_ == SQLITE_OK; }
    sqlite3* get() const { return db_; }
    QString error() const { return db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString("out of memory"); }

private:
    sqlite3* db_ = nullptr;
    int rc_ = SQLITE_ERROR;
};

DatabaseFileResult Fail(const QString& message) { return {false, message}; }

// Every page of `from` into `to`, in one step.
DatabaseFileResult CopyPages(const Handle& from, const Handle& to) {
    sqlite3_backup* backup = sqlite3_backup_init(to.get(), "main", from.get(), "main");
    if (!backup) return Fail(to.error());
    // -1 asks for all remaining pages at once. The retries below sleep at most 50 times 100 ms, 5
    // seconds, beyond what a step itself waits.
    int rc = sqlite3_backup_step(backup, -1);
    // Another connection holding a lock: wait and go on, as the busy time-out would.
    for (int tries = 0; (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && tries < 50; ++tries) {
        sqlite3_sleep(100);
        rc = sqlite3_backup_step(backup, -1);
    }
    // Needed after a failed step too, as it frees the backup and rolls back an unfinished write.
    // It answers SQLITE_OK after a step that was merely busy, so rc has to be tested as well.
    const int finish = sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) return Fail(QString::fromUtf8(sqlite3_errstr(rc)));
    if (finish != SQLITE_OK) return Fail(to.error());
    return {true, {}};
}

DatabaseFileResult BackupInPlace(const Handle& from, const QString& destination) {
    // Without the create flag, a missing destination is an error here and no new file appears.
    Handle to(destination, SQLITE_OPEN_READWRITE);
    if (!to.ok()) return Fail(to.error());
    return CopyPages(from, to);
}

DatabaseFileResult BackupToNewFile(const Handle& from, const QString& destination) {
    // A temporary name beside the destination, renamed over it at the end.
    const QString temp = destination + ".part";
    QFile::remove(temp);
    // Declared outside the block so that the result survives it, while the copy's connection is
    // closed before the file is renamed.
    DatabaseFileResult r;
    {
        Handle to(temp, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        // A file nobody else sees until the rename: no journal to keep and no
        // flushes of its own, as for any other copied file.
        if (to.ok())
            sqlite3_exec(to.get(), "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA locking_mode=EXCLUSIVE",
                         nullptr, nullptr, nullptr);
        r = to.ok() ? CopyPages(from, to) : Fail(to.error());
    }
    if (r) {
        // Replaces an existing file in one step.
        std::error_code ec;
        std::filesystem::rename(QFile::encodeName(temp).toStdString(), QFile::encodeName(destination).toStdString(),
                                ec);
        if (ec) r = Fail("cannot write " + destination + ": " + QString::fromStdString(ec.message()));
    }
    // Finds nothing after a successful rename; after a failure it clears away the partial copy.
    QFile::remove(temp);
    return r;
}

}  // namespace

DatabaseFileResult BackupDatabase(const QString& source, const QString& destination, bool inPlace) {
    if (!QFileInfo(source).isFile()) return Fail("no database file at " + source);
    Handle from(source, SQLITE_OPEN_READONLY);
    if (!from.ok()) return Fail(from.error());
    return inPlace ? BackupInPlace(from, destination) : BackupToNewFile(from, destination);
}

DatabaseFileResult CheckDatabaseFile(const QString& path, const QStringList& tables) {
    const QFileInfo info(path);
    if (!info.isFile()) return Fail("no file at " + path);
    // SQLite takes a file of zero bytes for a valid empty database, so the quick check alone would
    // pass it.
    if (info.size() == 0) return Fail("the file is empty");
    Handle db(path, SQLITE_OPEN_READONLY);
    if (!db.ok()) return Fail(db.error());
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db.get(), "PRAGMA quick_check", -1, &st, nullptr) != SQLITE_OK) return Fail(db.error());
    const int rc = sqlite3_step(st);
    const QString verdict =
        rc == SQLITE_ROW ? QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) : db.error();
    sqlite3_finalize(st);
    if (verdict != "ok") return Fail(verdict);
    for (const QString& table : tables) {
        if (sqlite3_prepare_v2(db.get(),
                               "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE", -1, &st,
                               nullptr) != SQLITE_OK)
            return Fail(db.error());
        const QByteArray name = table.toUtf8();
        sqlite3_bind_text(st, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        const bool found = sqlite3_step(st) == SQLITE_ROW;
        sqlite3_finalize(st);
        if (!found) return Fail("no table " + table);
    }
    return {true, {}};
}

bool SameFile(const QString& a, const QString& b) {
    const QFileInfo fa(a), fb(b);
    // By identity: one file reached by a link or a second hard name is one file.
    if (fa.exists() && fb.exists()) {
        std::error_code ec;
        // With the error code given, a failed comparison answers false instead of throwing.
        return std::filesystem::equivalent(QFile::encodeName(a).toStdString(), QFile::encodeName(b).toStdString(), ec);
    }
    // Text only, links unresolved: "/a/b/../c.db" and "/a/c.db" match.
    return QDir::cleanPath(fa.absoluteFilePath()) == QDir::cleanPath(fb.absoluteFilePath());
}

}  // namespace orv
