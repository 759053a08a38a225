#include "platform/DatabaseFiles.h"

#include "platform/Files.h"
#include "platform/TrialView.h"
#include "platform/WaitPolicy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <sqlite3.h>

namespace orv {

namespace {

using RenameStep = std::function<bool(const QString& from, const QString& to)>;

// SQLite's own busy wait would hold the thread: a connection waits through
// the step instead, as a write on the shared connection waits. Given up, the
// statement fails as busy, as when the time runs out.
int WaitWhileBusy(void* wait, int tries) {
    return static_cast<HeldFileTries*>(wait)->Pause(tries, WaitPolicy::kWriteTotalMs) ? 1 : 0;
}

// One operation below as one wait, whichever connection of it waits: what
// threw during a pause goes on once the operation's SQLite calls are over.
template <typename Operation>
DatabaseFileResult AsOneWait(const WaitStep& step, Operation operation) {
    HeldFileTries wait(step);
    DatabaseFileResult done = operation(wait);
    wait.RethrowCarried();
    return done;
}

// Another connection holds the file (the result code, extended or not).
bool Held(int rc) {
    const int code = rc & 0xff;
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

// One connection, closed on every path; it waits through the operation's wait.
class Handle {
public:
    Handle(const QString& path, int flags, HeldFileTries& wait, const char* vfs = nullptr) {
        rc_ = sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, flags, vfs);
        if (db_) sqlite3_busy_handler(db_, WaitWhileBusy, &wait);
    }
    ~Handle() { sqlite3_close(db_); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    bool ok() const { return rc_ == SQLITE_OK; }
    sqlite3* get() const { return db_; }
    QString error() const { return db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString("out of memory"); }
    bool busy() const { return db_ && Held(sqlite3_errcode(db_)); }

private:
    sqlite3* db_ = nullptr;
    int rc_ = SQLITE_ERROR;
};

DatabaseFileResult Fail(const QString& message) { return {.message = message}; }
// Nothing wrong was found in the file: it may well be sound.
DatabaseFileResult Undecided(const QString& message) { return {.message = message, .undecided = true}; }
// A failure that says nothing of the file when another connection held it.
DatabaseFileResult FailUnlessBusy(const QString& message, bool busy) {
    return {.message = message, .undecided = busy, .busy = busy};
}
DatabaseFileResult FailUnlessBusy(const Handle& db, const QString& message) {
    return FailUnlessBusy(message, db.busy());
}
DatabaseFileResult Done() { return {.ok = true, .message = {}}; }
// The trial that would prove the file at `path` sound could not be made.
DatabaseFileResult Untried(const QString& path, const QString& why) {
    qint64 room = 0;
    for (const char* suffix : {"-journal", "-wal"}) room += QFileInfo(path + suffix).size();
    return {.message = "the file cannot be tried: " + why,
            .untried = true,
            .trialFolder = QString::fromStdString(TrialView::TemporaryFolder()),
            .trialRoom = room};
}

// A name taken by a file, a folder or a link (one that leads nowhere too).
bool Present(const QString& path) {
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

QStringList CompanionSuffixes() {
    QStringList out;
    for (const char* s : kDatabaseCompanions) out << QString::fromLatin1(s);
    return out;
}

// The first column of the first row of a pragma, or why there is none.
bool Pragma(const Handle& db, const char* sql, QString& value) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db.get(), sql, -1, &st, nullptr) != SQLITE_OK) {
        value = db.error();
        return false;
    }
    const int rc = sqlite3_step(st);
    const bool row = rc == SQLITE_ROW;
    value = row ? QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) : db.error();
    sqlite3_finalize(st);
    return row;
}

// A read-only connection is refused its first read while a hot journal
// waits to be rolled back. Without a journal the file is not opened.
bool HasHotJournal(const QString& path, HeldFileTries& wait) {
    if (!Present(path + "-journal")) return false;
    Handle look(path, SQLITE_OPEN_READONLY, wait);
    QString version;
    return look.ok() && !Pragma(look, "PRAGMA schema_version", version) &&
           sqlite3_extended_errcode(look.get()) == SQLITE_READONLY_ROLLBACK;
}

// Whether SQLite would read more than the file itself: a companion beside
// it, or a header that says WAL mode (whose first read makes a -wal and a
// -shm beside the file).
bool ReadBeyondTheFile(const QString& path) {
    for (const QString& suffix : CompanionSuffixes())
        if (Present(path + suffix)) return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = file.read(20);
    return head.size() == 20 && (head[18] == 2 || head[19] == 2);
}

// Sizes and times of the file and its companions: two readings that differ
// tell that another program wrote to them in between.
QString Footprint(const QString& path) {
    QStringList parts;
    for (const QString& suffix : QStringList{QString()} + CompanionSuffixes()) {
        const std::filesystem::path p(QFile::encodeName(path + suffix).toStdString());
        std::error_code size, time;
        const auto bytes = std::filesystem::file_size(p, size);
        const auto written = std::filesystem::last_write_time(p, time);
        parts << (size || time ? QStringLiteral("-")
                               : QString::number(bytes) + "@" + QString::number(written.time_since_epoch().count()));
    }
    return parts.join(' ');
}

// The size of the connection's file as it reads it (through a view, what
// the view made of it); -1 when it cannot be told.
qint64 FileSize(const Handle& db) {
    sqlite3_file* file = nullptr;
    sqlite3_int64 size = -1;
    if (sqlite3_file_control(db.get(), "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
        !file->pMethods || file->pMethods->xFileSize(file, &size) != SQLITE_OK)
        return -1;
    return size;
}

// What a trial through a view leaves to the check: the view, and whether
// every commit of its log is in the file now.
struct Trial {
    const TrialView& view;
    bool logInFile = true;
};

// Pages of the count past the file's end as it lay that neither its journal
// nor its log put back: a file cut off (SQLite pads it with a page of zeros
// where its journal says it ends), or free pages SQLite never writes. Only a
// look at every page tells one from the other. From the end down, so the
// cost grows with what lay past the end, not with the file.
bool PagesMissing(const Handle& db, const Trial& trial, qint64 pages, qint64 pageSize) {
    const char* name = sqlite3_db_filename(db.get(), "main");
    if (!name) return true;
    const qint64 asItLay = trial.view.AsItLay(name);
    for (qint64 page = pages; page >= 1; --page) {
        const qint64 at = (page - 1) * pageSize;
        if (at + pageSize <= asItLay) return false;
        if (!trial.view.Holds(name, at, pageSize)) return true;
    }
    return false;
}

// The checks of an opened file: a file that is no database fails at its
// first read, and its own count of pages finds one that was cut off. Through
// a view (a journal rolled back, a log put into the file) the same holds,
// unless the count reaches where the trial cannot vouch for what it reads:
// then every page is looked at, as `thorough` does.
DatabaseFileResult CheckOpened(const Handle& db, const QStringList& tables, bool thorough,
                               const Trial* trial = nullptr) {
    QString pages, pageSize;
    if (!Pragma(db, "PRAGMA page_count", pages)) return FailUnlessBusy(db, pages);
    if (!Pragma(db, "PRAGMA page_size", pageSize)) return Fail(pageSize);
    const qint64 size = FileSize(db), needed = pages.toLongLong() * pageSize.toLongLong();
    // Pages still in the log make a file shorter than its count.
    if ((!trial || trial->logInFile) && needed > size)
        return Fail(QString("the file is cut off: %1 of its %2 bytes are there").arg(size).arg(needed));
    const bool wholeFile =
        thorough ||
        (trial && (!trial->logInFile || PagesMissing(db, *trial, pages.toLongLong(), pageSize.toLongLong())));
    QString verdict = QStringLiteral("ok");
    if (wholeFile && !Pragma(db, "PRAGMA quick_check", verdict)) return Fail(verdict);
    if (verdict != "ok") return Fail(verdict);
    sqlite3_stmt* st = nullptr;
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
    return Done();
}

// The file checked as a connection that may write would find it, through
// the view: its journal is rolled back, its log read and indexed anew (the
// -shm is only an index of the log) and put into the file, which is then
// checked as a plain one.
DatabaseFileResult CheckInView(const Handle& db, const TrialView& view, const QStringList& tables, bool thorough) {
    if (!db.ok()) return Fail(db.error());
    // The log stays as it lies: no checkpoint of the files at the end.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // The first read rolls the journal back and reads the log; the
    // checkpoint (none without a log) writes the log's commits into the view.
    QString version, busy;
    if (!Pragma(db, "PRAGMA schema_version", version)) return FailUnlessBusy(db, version);
    if (!Pragma(db, "PRAGMA wal_checkpoint", busy)) return FailUnlessBusy(db, busy);
    Trial trial{.view = view, .logInFile = busy == "0"};
    return CheckOpened(db, tables, thorough, &trial);
}

// A trial that failed, or went on, without room for what SQLite wrote says
// nothing of the file.
DatabaseFileResult Judged(const QString& path, const Handle& db, const TrialView& view,
                          const DatabaseFileResult& verdict) {
    if (!view.Failure().empty()) return Untried(path, QString::fromStdString(view.Failure()));
    if (!verdict && (!db.get() || (sqlite3_errcode(db.get()) & 0xff) == SQLITE_NOMEM))
        return Untried(path, QStringLiteral("out of memory"));
    return verdict;
}

// The trial through a view that keeps what SQLite writes apart from the
// files: nothing reaches them, nothing is copied, and what the view keeps
// grows with the journal or the log, in memory only up to its bound.
DatabaseFileResult CheckThroughView(const QString& path, const QStringList& tables, bool thorough,
                                    const DatabaseFileSteps& steps, HeldFileTries& wait) {
    const TrialView view(steps.TrialMemory);
    if (!view.ok()) return Untried(path, QStringLiteral("SQLite refused the trial's view"));
    DatabaseFileResult verdict;
    {
        const Handle db(path, SQLITE_OPEN_READWRITE, wait, view.VfsName());
        verdict = Judged(path, db, view, CheckInView(db, view, tables, thorough));
    }
    if (steps.Tried) steps.Tried(view.Used());
    return verdict;
}

// A trial whose files another program changed meanwhile is made again, so
// many times at most.
constexpr int kTrialTries = 3;

// The view holds a reader's lock of the file only while each statement runs,
// and none of the log's, so a write another program made meanwhile may have
// been read half-done: a trial is trusted only when the files did not change
// while it ran (one that waited for a writer is made again after its
// commit). The roll-back that follows one is SQLite's own, under the file's
// lock, of the journal then hot: one other than the journal tried would take
// a second writer killed in between.
DatabaseFileResult TryFiles(const QString& path, const QStringList& tables, bool thorough,
                            const DatabaseFileSteps& steps, HeldFileTries& wait) {
    DatabaseFileResult tried;
    for (int tries = 0; tries < kTrialTries; ++tries) {
        const QString before = Footprint(path);
        tried = CheckThroughView(path, tables, thorough, steps, wait);
        if (Footprint(path) == before) return tried;
    }
    // Held off to the end, by a program that wrote meanwhile: it held the file.
    if (tried.busy) return tried;
    return Undecided(QStringLiteral("another program wrote to the file while it was read"));
}

// The unfinished change of a file whose journal waits to be rolled back,
// rolled back as any connection that may write does; nothing else is done.
DatabaseFileResult RollBackHotJournal(const QString& path, HeldFileTries& wait) {
    if (!HasHotJournal(path, wait)) return Done();
    const QString unfinished = QStringLiteral("an unfinished change in its journal could not be rolled back: ");
    Handle db(path, SQLITE_OPEN_READWRITE, wait);
    if (!db.ok()) return Fail(unfinished + db.error());
    // SQLite opens a file it may not write read-only without a word.
    if (sqlite3_db_readonly(db.get(), "main") == 1)
        return {.message = QStringLiteral(
                    "the file is read-only, so the unfinished change in its journal cannot be rolled back"),
                .readOnly = true};
    // The first read takes the file's lock and rolls the journal back.
    QString version;
    if (!Pragma(db, "PRAGMA schema_version", version)) return FailUnlessBusy(db, unfinished + version);
    return Done();
}

// Puts each of `to` + suffix back as `from` + suffix, each on its own: one
// that cannot go back does not keep the others where they are. Says where
// each one that stays is, and where it belongs.
[[nodiscard]] QStringList RenameBack(const QString& from, const QString& to, const QStringList& suffixes,
                                     const RenameStep& rename) {
    QStringList stranded;
    for (const QString& suffix : suffixes)
        if (!rename(to + suffix, from + suffix)) stranded << to + suffix + " could not be put back as " + from + suffix;
    return stranded;
}

// A failure, with the files its undo left under their new names.
DatabaseFileResult FailStranded(const QString& reason, const QStringList& stranded) {
    return {.message = stranded.isEmpty() ? reason : reason + "; " + stranded.join("; "), .notPutBack = stranded};
}

// Each of `from` + suffix that exists renamed to `to` + suffix; `moved`
// gets the suffixes that moved. Where one cannot be renamed, those already
// moved go back, and the failure names it and what could not go back.
[[nodiscard]] DatabaseFileResult RenameEach(const QString& from, const QString& to, const QStringList& suffixes,
                                            const RenameStep& rename, QStringList& moved) {
    moved.clear();
    for (const QString& suffix : suffixes) {
        if (!Present(from + suffix)) continue;
        if (!rename(from + suffix, to + suffix)) {
            const QStringList stranded = RenameBack(from, to, moved, rename);
            moved.clear();
            return FailStranded("cannot rename " + from + suffix + " to " + to + suffix, stranded);
        }
        moved << suffix;
    }
    return Done();
}

// While a new file takes the name, the companions of `path` wait as
// "<path>.replaced<suffix>".
constexpr const char* kAside = ".replaced";

// The companions of `path` set aside (`moved` says which); where one cannot
// be moved, those already moved are put back.
[[nodiscard]] DatabaseFileResult SetCompanionsAside(const QString& path, const RenameStep& rename, QStringList& moved) {
    // Left by an earlier replace that failed; one that stays makes the rename fail, which is reported.
    for (const QString& suffix : CompanionSuffixes()) QFile::remove(path + kAside + suffix);
    return RenameEach(path, path + QLatin1String(kAside), CompanionSuffixes(), rename, moved);
}

// Every page of `from` into `to`, in one step. Another connection holding a
// lock: it waits between tries and goes on, as the busy time-out would.
DatabaseFileResult CopyPages(sqlite3* from, sqlite3* to, HeldFileTries& wait) {
    // Every wait is the one below: SQLite's own would hold the thread.
    sqlite3_busy_timeout(from, 0);
    sqlite3_busy_timeout(to, 0);
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (!backup) return Fail(QString::fromUtf8(sqlite3_errmsg(to)));
    int rc = sqlite3_backup_step(backup, -1);
    for (int tried = 0; Held(rc) && wait.Pause(tried, WaitPolicy::kWriteTotalMs); ++tried)
        rc = sqlite3_backup_step(backup, -1);
    const int finish = sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) return FailUnlessBusy(QString::fromUtf8(sqlite3_errstr(rc)), Held(rc));
    if (finish != SQLITE_OK) return Fail(QString::fromUtf8(sqlite3_errmsg(to)));
    return Done();
}

DatabaseFileResult BackupInPlace(const Handle& from, const QString& destination, HeldFileTries& wait) {
    Handle to(destination, SQLITE_OPEN_READWRITE, wait);
    if (!to.ok()) return Fail(to.error());
    return CopyPages(from.get(), to.get(), wait);
}

// The finished copy at `temp` renamed over `destination`. The replaced
// file's journal must not be played into the new one: it is kept aside
// until the new file stands, then goes with it; on a failure it is put back.
DatabaseFileResult PlaceOverReplaced(const QString& temp, const QString& destination, const RenameStep& rename) {
    QStringList moved;
    const DatabaseFileResult aside = SetCompanionsAside(destination, rename, moved);
    if (!aside)
        return {.message = "cannot write " + destination + ": " + aside.message, .notPutBack = aside.notPutBack};
    // On the disk before it replaces an existing file, in one step.
    const Status placed = SyncAndRename(temp, destination);
    if (placed) {
        // What belonged to the replaced file only; one that stays is removed by the next replace.
        for (const QString& suffix : moved) QFile::remove(destination + kAside + suffix);
        return Done();
    }
    return FailStranded("cannot write " + destination + ": " + placed.Error(),
                        RenameBack(destination, destination + QLatin1String(kAside), moved, rename));
}

DatabaseFileResult BackupToNewFile(sqlite3* from, const QString& destination, const DatabaseFileSteps& steps,
                                   HeldFileTries& wait) {
    // A temporary name beside the destination, renamed over it at the end.
    const QString temp = destination + ".part";
    // Left by an earlier backup; one that stays makes the creation below fail, which is reported.
    QFile::remove(temp);
    // Private from its first byte, as the database it copies.
    if (const Status made = CreatePrivateFile(temp); !made) return Fail(made.Error());
    DatabaseFileResult r;
    {
        Handle to(temp, SQLITE_OPEN_READWRITE, wait);
        // A file nobody else sees until the rename: no journal to keep and no
        // flushes of its own, as for any other copied file. They only spare
        // time: the copy is the same without them.
        if (to.ok())
            sqlite3_exec(to.get(), "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA locking_mode=EXCLUSIVE",
                         nullptr, nullptr, nullptr);
        r = to.ok() ? CopyPages(from, to.get(), wait) : Fail(to.error());
    }
    if (r) r = PlaceOverReplaced(temp, destination, steps.Rename);
    // Gone with the rename when it was placed; else the next backup removes it.
    QFile::remove(temp);
    return r;
}

// A write a stopped program left unfinished, rolled back once a trial proved it sound.
DatabaseFileResult RollBackUnfinished(const QString& path, const DatabaseFileSteps& steps, HeldFileTries& wait) {
    if (!HasHotJournal(path, wait)) return Done();
    // Whole: a backup reads every page anyway, and the roll-back writes the
    // file, which a damaged one must not get.
    if (DatabaseFileResult tried = TryFiles(path, {}, true, steps, wait); !tried) return tried;
    return RollBackHotJournal(path, wait);
}

// The file of `db` taken for that connection alone, waiting for another
// connection's lock as its busy handler does: in SQLite's exclusive locking
// mode the lock of a write outlasts its transaction, so no other connection
// reads or commits until this one leaves that mode or closes. The mode is
// set once the lock is had: set before, the locks of a try found held would
// be kept while it waits, and a writer waiting on them would wait on it.
// Then the copy at `copy`, read through it; told once it stands.
DatabaseFileResult KeepHeldCopy(sqlite3* db, const QString& copy, const DatabaseFileSteps& steps, HeldFileTries& wait) {
    const int rc =
        sqlite3_exec(db, "BEGIN EXCLUSIVE; PRAGMA locking_mode=EXCLUSIVE; COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        const DatabaseFileResult failed = FailUnlessBusy(QString::fromUtf8(sqlite3_errmsg(db)), Held(rc));
        if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return failed;
    }
    DatabaseFileResult kept = BackupToNewFile(db, copy, steps, wait);
    if (kept && steps.Kept) steps.Kept();
    return kept;
}

// `copy` of the database at `source`, opened read-only once a write a
// stopped program left unfinished is rolled back, as one wait.
template <typename Copy>
DatabaseFileResult FromSource(const QString& source, const DatabaseFileSteps& steps, Copy copy) {
    if (!QFileInfo(source).isFile()) return Fail("no database file at " + source);
    return AsOneWait(steps.Wait, [&](HeldFileTries& wait) {
        if (DatabaseFileResult rolled = RollBackUnfinished(source, steps, wait); !rolled) return rolled;
        Handle from(source, SQLITE_OPEN_READONLY, wait);
        if (!from.ok()) return Fail(from.error());
        return copy(from, wait);
    });
}

}  // namespace

DatabaseFileResult BackupDatabase(const QString& sourceName, const QString& destinationName, bool inPlace,
                                  const DatabaseFileSteps& steps) {
    const QString destination = LinkedFile(destinationName);
    return FromSource(LinkedFile(sourceName), steps, [&](const Handle& from, HeldFileTries& wait) {
        return inPlace ? BackupInPlace(from, destination, wait) : BackupToNewFile(from.get(), destination, steps, wait);
    });
}

DatabaseFileResult HoldAndCopy(sqlite3* db, const QString& copy, const DatabaseFileSteps& steps) {
    return AsOneWait(steps.Wait, [&](HeldFileTries& wait) { return KeepHeldCopy(db, LinkedFile(copy), steps, wait); });
}

DatabaseFileResult RestoreDatabase(const QString& sourceName, const QString& destinationName, const QString& copy,
                                   const DatabaseFileSteps& steps) {
    const QString destination = LinkedFile(destinationName);
    return FromSource(LinkedFile(sourceName), steps, [&](const Handle& from, HeldFileTries& wait) {
        // Closed, it lets the file go.
        Handle held(destination, SQLITE_OPEN_READWRITE, wait);
        if (!held.ok()) return Fail(held.error());
        if (DatabaseFileResult kept = KeepHeldCopy(held.get(), LinkedFile(copy), steps, wait); !kept) return kept;
        return CopyPages(from.get(), held.get(), wait);
    });
}

DatabaseFileResult CheckDatabaseFile(const QString& name, const QStringList& tables, bool thorough,
                                     const DatabaseFileSteps& steps) {
    const QString path = LinkedFile(name);
    const QFileInfo info(path);
    if (!info.isFile()) return Fail("no file at " + path);
    if (info.size() == 0) return Fail("the file is empty");
    return AsOneWait(steps.Wait, [&](HeldFileTries& wait) {
        if (!ReadBeyondTheFile(path)) {
            Handle db(path, SQLITE_OPEN_READONLY, wait);
            if (!db.ok()) return Fail(db.error());
            return CheckOpened(db, tables, thorough);
        }
        // What SQLite makes of the file with its journal and log is tried
        // through a view; the file is written (its journal rolled back) only
        // once the trial proved it sound.
        if (DatabaseFileResult tried = TryFiles(path, tables, thorough, steps, wait); !tried) return tried;
        return RollBackHotJournal(path, wait);
    });
}

DatabaseFileResult RollBackUnfinishedWrite(const QString& name, const DatabaseFileSteps& steps) {
    const QString path = LinkedFile(name);
    return AsOneWait(steps.Wait, [&](HeldFileTries& wait) { return RollBackUnfinished(path, steps, wait); });
}

bool DatabaseNameFree(const QString& path) {
    if (Present(path)) return false;
    for (const QString& suffix : CompanionSuffixes())
        if (Present(path + suffix)) return false;
    return true;
}

DatabaseFileResult MoveDatabaseFile(const QString& from, const QString& to, const DatabaseFileSteps& steps) {
    if (!QFileInfo(from).isFile()) return Fail("no database file at " + from);
    if (!DatabaseNameFree(to)) return Fail("a file already stands at " + to);
    QStringList moved;
    return RenameEach(from, to, QStringList{QString()} + CompanionSuffixes(), steps.Rename, moved);
}

DatabaseFileResult MoveDatabaseFileBack(const QString& from, const QString& to, const DatabaseFileSteps& steps) {
    QStringList moved;
    for (const QString& suffix : QStringList{QString()} + CompanionSuffixes())
        if (Present(to + suffix)) moved << suffix;
    const QStringList stranded = RenameBack(from, to, moved, steps.Rename);
    if (!stranded.isEmpty()) return FailStranded("cannot put " + from + " back", stranded);
    return Done();
}

DatabaseFileResult CopyDatabaseFile(const QString& fromName, const QString& toName) {
    const QString from = LinkedFile(fromName), to = LinkedFile(toName);
    // Companions of whatever lay under the new name belong to nothing now.
    for (const QString& suffix : CompanionSuffixes())
        if (!Present(from + suffix) && Present(to + suffix) && !QFile::remove(to + suffix))
            return Fail("cannot remove " + to + suffix);
    for (const QString& suffix : QStringList{QString()} + CompanionSuffixes()) {
        if (!Present(from + suffix)) continue;
        if (const Status copied = FolderItem(from + suffix).CopyTo(FolderItem(to + suffix), true); !copied)
            return Fail(copied.Error());
    }
    return Done();
}

bool SameFile(const QString& a, const QString& b) {
    const QFileInfo fa(a), fb(b);
    // By identity: one file reached by a link or a second hard name is one file.
    if (fa.exists() && fb.exists()) {
        std::error_code ec;
        return std::filesystem::equivalent(QFile::encodeName(a).toStdString(), QFile::encodeName(b).toStdString(), ec);
    }
    return QDir::cleanPath(fa.absoluteFilePath()) == QDir::cleanPath(fb.absoluteFilePath());
}

}  // namespace orv
