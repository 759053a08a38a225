#pragma once
// Whole-file operations on a database: a copy through SQLite's online
// backup (consistent even while another program writes to the source), and
// the check that a file is a sound database holding the tables a program
// expects.
#include <QString>
#include <QStringList>

namespace orv {

struct DatabaseFileResult {
    bool ok = false;
    QString message;  // why it failed
    // Another connection held the file: it may well be sound.
    bool busy = false;
    explicit operator bool() const { return ok; }
};

// Copies the database at `source` to `destination`. A new destination file is
// written beside it and renamed over it, so a failed copy leaves an existing
// destination as it was. With `inPlace` the pages go straight into the
// existing database at `destination` in one transaction of its own (a
// restore into a file that others may have open); a failure rolls it back.
[[nodiscard]] DatabaseFileResult BackupDatabase(const QString& source, const QString& destination,
                                                bool inPlace = false);

// True when `path` opens as an SQLite database that holds all its pages (a
// truncated file fails), passes the quick check when `thorough` (a damaged
// page fails it; it reads the whole file) and has every table of `tables`.
// Opened read-only: the file is never changed.
[[nodiscard]] DatabaseFileResult CheckDatabaseFile(const QString& path, const QStringList& tables,
                                                   bool thorough = true);

// Whether two paths name the same file, by identity when both exist (the
// second may not exist yet: then the paths are compared).
bool SameFile(const QString& a, const QString& b);

}  // namespace orv
