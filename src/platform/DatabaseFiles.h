#pragma once
// Whole-file operations on a database file: a copy through SQLite's online
// backup (consistent even while another program writes to the source), the
// check that a file is a sound database holding the tables a program
// expects, and the move and copy of a file with the files SQLite keeps
// beside it. A path that is a symbolic link stands for the file it names:
// the check, the roll-back, the copies and the backup work on that file,
// with the companions beside it (where SQLite keeps them), and the link
// stays a link. The moves rename what stands under the names they are given
// (to move a linked file, name the file: LinkedFile).
#include "platform/Files.h"
#include "platform/TrialView.h"
#include "platform/Waiting.h"

#include <QString>
#include <QStringList>
#include <functional>

struct sqlite3;

namespace orv {

// Built by name: `{.ok = true}`, `{.message = why, .undecided = true}`.
struct DatabaseFileResult {
    bool ok = false;
    QString message;  // why it failed
    // Nothing wrong was found in the file itself: another connection held it
    // or wrote to it, or it could not be tried. It may well be sound.
    bool undecided = false;
    // Of those, another connection held the file past the wait: trying again
    // once it lets go may work.
    bool busy = false;
    // The file may be sound, but it is read-only: the unfinished change in
    // its journal cannot be rolled back.
    bool readOnly = false;
    // The file may be sound, but the trial that would prove it could not be
    // made here (no memory or temporary room for it): it is neither used
    // nor written as it lies.
    bool untried = false;
    // A failed move whose undo failed too: where each file stays, and where
    // it belongs ("<here> could not be put back as <there>").
    QStringList notPutBack{};
    // Untried: the folder where the trial keeps what does not fit in memory,
    // and about how many bytes it may keep there (the journal's and the
    // log's size), so that the user knows what to free.
    QString trialFolder{};
    qint64 trialRoom = 0;
    explicit operator bool() const { return ok; }
};

// The steps of the operations below that a test replaces: the rename of
// each file (to make one of them fail), and the wait while another
// connection holds the file (paced by the WaitPolicy, a write's total for
// each try of a connection and between the tries of a copy). Every wait goes
// through it, so that one on the window's thread keeps the window painting;
// a piece that answers GaveUp ends the wait as if it ran out (busy).
struct DatabaseFileSteps {
    std::function<bool(const QString& from, const QString& to)> Rename = RenameFile;
    WaitStep Wait = WaitKeepingEventsRunning;
    // A trial keeps the pages it puts back in memory up to this many bytes,
    // the rest in a private temporary file (TrialView).
    std::int64_t TrialMemory = TrialView::kMemoryBound;
    // Told what each trial kept, as it ends; may be unset.
    std::function<void(const TrialUse&)> Tried{};
    // Told once a safety copy stands, while the file is still held for the
    // step the copy guards (HoldAndCopy, RestoreDatabase); may be unset.
    std::function<void()> Kept{};
};

// The files SQLite keeps beside a database while it writes. They belong to
// that file: a journal beside another file would be played into it.
inline constexpr const char* kDatabaseCompanions[] = {"-journal", "-wal", "-shm"};

// A write that a program left unfinished (stopped with its journal still
// "hot" beside the file) is rolled back, as SQLite does for any connection
// that may write, once the pair proved sound when rolled back in a trial
// that writes nothing to the files (TrialView); a
// file with nothing to roll back is not changed. A file that is unsound
// after the roll-back, or cannot be written, or whose trial cannot be made,
// keeps its journal and is refused with that reason.
[[nodiscard]] DatabaseFileResult RollBackUnfinishedWrite(const QString& path, const DatabaseFileSteps& steps = {});

// Renames a database file together with its companions. Nothing may stand
// under the new name or any of its companions' names; a failure moves back
// what had moved, and names each file that could not go back with where it
// is and where it belongs.
[[nodiscard]] DatabaseFileResult MoveDatabaseFile(const QString& from, const QString& to,
                                                  const DatabaseFileSteps& steps = {});
// Undoes MoveDatabaseFile(from, to): what stands under `to` and its
// companions' names goes back, each on its own. A failure names each file
// that could not go back, with where it is and where it belongs.
[[nodiscard]] DatabaseFileResult MoveDatabaseFileBack(const QString& from, const QString& to,
                                                      const DatabaseFileSteps& steps = {});
// Copies the file as it lies, with its companions; companions under the new
// name that the source does not have are removed.
[[nodiscard]] DatabaseFileResult CopyDatabaseFile(const QString& from, const QString& to);
// True when nothing stands under the name nor any of its companions' names.
bool DatabaseNameFree(const QString& path);

// Copies the database at `source` (an unfinished write rolled back first) to
// `destination`. A new destination file is written beside it and renamed over
// it, so a failed copy leaves an existing destination as it was; the replaced
// file's companions go with it (a failure puts them back, and names any that
// could not go back). With `inPlace` the pages go straight into the existing
// database at `destination` in one transaction of its own (a restore into a
// file that others may have open); a failure rolls it back.
[[nodiscard]] DatabaseFileResult BackupDatabase(const QString& source, const QString& destination, bool inPlace = false,
                                                const DatabaseFileSteps& steps = {});

// A safety copy and the step it guards under one hold of the file, so that
// another connection's commit lands before the copy or waits and lands
// after the step; none is lost between the two.
//
// Takes the file of `db` for that connection alone (SQLite's exclusive
// locking mode: it stays the connection's until it leaves that mode or
// closes), waiting for another connection's lock as its busy handler does,
// then copies it to `copy` through it, as BackupDatabase copies. The
// connection's busy handler is cleared; once the copy failed the file may
// stay held (the caller lets it go).
[[nodiscard]] DatabaseFileResult HoldAndCopy(sqlite3* db, const QString& copy, const DatabaseFileSteps& steps = {});
// The database at `destination` copied to `copy`, then the pages of the one
// at `source` (an unfinished write rolled back first) put into it in one
// transaction (as BackupDatabase in place), `destination` held from the
// copy's first page to the restore's end. A failed copy changes nothing.
[[nodiscard]] DatabaseFileResult RestoreDatabase(const QString& source, const QString& destination, const QString& copy,
                                                 const DatabaseFileSteps& steps = {});

// True when `path` opens as an SQLite database that holds all its pages (a
// truncated file fails), passes the quick check when `thorough` (a damaged
// page fails it; it reads the whole file) and has every table of `tables`.
// Opened read-only. A file that SQLite would read with more than itself (a
// journal, a write-ahead log, or a header in WAL mode) is read with its
// companions, as a connection that may write reads them, through a view
// that keeps what SQLite writes apart from the files (TrialView: in memory
// up to `steps.TrialMemory`, the rest in a private temporary file): its
// journal rolled back or its log put into it there, it gets the same checks,
// at a cost that grows with the journal or the log (past its end, pages
// neither put back, the zeros SQLite pads a short file with among them, are
// looked at whole). It stays as it lies until it proved sound, the files
// unchanged while it was tried: then an unfinished write is rolled back
// (RollBackUnfinishedWrite), which any use of it would do. A trial that
// cannot be made says why (`untried`).
[[nodiscard]] DatabaseFileResult CheckDatabaseFile(const QString& path, const QStringList& tables, bool thorough = true,
                                                   const DatabaseFileSteps& steps = {});

// Whether two paths name the same file, by identity when both exist (the
// second may not exist yet: then the paths are compared).
bool SameFile(const QString& a, const QString& b);

}  // namespace orv
