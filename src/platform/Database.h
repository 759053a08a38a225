#pragma once
// The database layer over the sqlite3 C API.
//
// Transactions: a change (ExecuteSQL of a statement that writes, InsertRecord,
// RecordSet::Update / DeleteRecord) opens a transaction when none is open, and
// it stays open until Commit, so a run of changes followed by Commit is one
// transaction. A caller's own "BEGIN ..." first commits such a pending implicit
// transaction, then starts the caller's. Commit and Rollback with no open
// transaction succeed and do nothing. Close commits what is still pending (and
// rolls it back, reporting why, when that commit fails); Rollback is the only
// way to undo. With SetAutoCommit(true) every statement outside a caller's
// BEGIN stands on its own (SQLite's own behaviour), for a connection that
// never commits.
//
// Every operation answers a Result and also sets the error state (Error,
// ErrorCode, ErrorMessage) of the last operation; a failure never passes for
// an empty success. One call runs exactly one statement: text left after the
// first statement is refused before anything runs (ExecuteScript is the one
// way to run several, for the program's own schema texts).
//
// Store and foundation operations do not call Connect / Commit / Close
// themselves: they open a ConnectionScope (below), which does all three.
#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "platform/DatabaseFiles.h"
#include "platform/Result.h"
#include "platform/Waiting.h"

struct sqlite3;

namespace orv {

// A BLOB value, kept apart from text so that a QByteArray never binds as text.
struct Blob {
    QByteArray bytes;
    bool operator==(const Blob&) const = default;
};

// One SQL value: null, integer, double, text or blob.
class SqlValue {
public:
    SqlValue() = default;
    SqlValue(std::nullptr_t) {}
    SqlValue(int v) : v_(int64_t(v)) {}
    SqlValue(long v) : v_(int64_t(v)) {}
    SqlValue(long long v) : v_(int64_t(v)) {}
    SqlValue(bool v) : v_(int64_t(v ? 1 : 0)) {}
    SqlValue(double v) : v_(v) {}
    SqlValue(const char* v) : v_(QString::fromUtf8(v)) {}
    SqlValue(const QString& v) : v_(v) {}
    SqlValue(Blob v) : v_(std::move(v)) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(v_); }
    const auto& value() const { return v_; }

private:
    std::variant<std::monostate, int64_t, double, QString, Blob> v_;
};

using SqlParams = std::vector<SqlValue>;
// A select's text (program text only) and its bound values.
struct SelectStatement {
    QString sql;
    SqlParams values;
};
// Column name / value pairs of a record to insert.
using DatabaseRecord = std::vector<std::pair<QString, SqlValue>>;

// True for a plain SQL name: a letter or "_", then letters, digits or "_".
bool IsIdentifier(const QString& name);

// True when the failure is only another connection holding the file ("database
// is locked"): trying again later may work.
bool IsBusy(const Failure& why);

class RecordSet;
using RecordSetPtr = std::shared_ptr<RecordSet>;

namespace detail {
struct Connection;
}
struct Runner;

// A Database and its record sets are used by one thread at a time.
class Database {
public:
    Database();
    explicit Database(const QString& path);
    // Deleted by the events of a wait of its own, the operation that waits
    // ends on its connection, which closes after it.
    virtual ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void SetDatabaseFile(const QString& path);
    QString DatabaseFile() const;

    // Opens the existing file read-write; a missing file is an error (never
    // created here). Connecting twice keeps the connection.
    Status Connect();
    // Creates a new, empty database file (0600 on Linux) and connects to it;
    // an existing file is an error.
    Status CreateDatabaseFile();
    bool IsConnected() const;
    // Commits what is pending and closes; the connection is closed either way.
    Status Close();

    // One select; its rows are read whole into the record set (never null),
    // so nothing of the connection stays in use.
    Result<RecordSetPtr> SelectSQL(const QString& sql, const SqlParams& params = {});
    // One select whose rows are handed to `take` as they are read, in record
    // sets of at most `batch` rows, in order: for a select that may scan a
    // large table, on a connection of its own. `stopped`, asked every
    // thousand steps of the statement, and `take` answering False end it
    // early with SQLITE_INTERRUPT. A lock is waited for as SelectSQL does,
    // only before the first rows. The sets hold nothing of this connection
    // (they may go to another thread): they are rows only, never edited.
    Status SelectBatches(const QString& sql, const SqlParams& params, int64_t batch,
                         const std::function<bool(RecordSetPtr)>& take, const std::function<bool()>& stopped = {});
    // Runs one statement with its values bound.
    Status ExecuteSQL(const QString& sql, const SqlParams& params = {});
    // Runs several statements separated by ";", without values: only for SQL
    // text of the program's own (a schema), never for text built from input.
    Status ExecuteScript(const QString& sql);
    // Inserts one row; table and column names must be plain identifiers.
    Status InsertRecord(const QString& table, const DatabaseRecord& record);
    // Starts a write transaction at once (BEGIN IMMEDIATE), waiting up to the
    // busy time-out for another connection's write to end, so that what it
    // reads before writing (a highest key) cannot change under it.
    Status BeginWrite();
    Status Commit();
    Status Rollback();
    void SetAutoCommit(bool on);
    // How long a statement waits for another connection's lock before it
    // fails with "database is locked" (WaitPolicy::kWriteTotalMs unless set).
    // A read (a select, and the opening, which reads the file's header) waits
    // WaitPolicy::kReadTotals times as long.
    void SetBusyTimeout(int ms);
    // True while the connection waits for a file another connection holds
    // (or asks whether to wait again). The events that wait runs may reach
    // the connection again (a timer, a queued call): every such use is then
    // answered busy (never a failed connection) and touches nothing.
    bool IsWaiting() const;
    // True while an operation runs on the connection (a connection scope is
    // open) or it waits: a timer or queued call that comes then, from a box
    // shown meanwhile or from the wait, is inside that operation and should
    // come back after it.
    bool IsInUse() const;
    // Asked when a read is still locked out after its wait, with the failure:
    // True waits again, False lets the read fail. Unset, it fails at once.
    void SetBusyReadHandler(std::function<bool(const Failure&)> handler);
    // Every pause of those waits, paced by the WaitPolicy, goes through `step`
    // (unset: one that keeps the window painting, or sleeps off the main
    // thread); the pointer shows the wait meanwhile. A pause that
    // answers GaveUp fails the statement as busy, and a read then fails
    // without asking the busy read handler. `ended` is called when an
    // operation that waited is over, however it ended.
    void SetWaitStep(WaitStep step, std::function<void()> ended = {});
    bool InTransaction() const;
    // A copy of the file kept at `copy`, then `work`, which runs on this
    // connection, under one hold of the file (HoldAndCopy): from the copy's
    // first page to the end of `work` no other connection reads or commits.
    // The hold and the copy wait for another connection's lock through
    // `steps`. `work` runs only once the copy stands; the file is let go
    // after it, and a connection made here is closed.
    [[nodiscard]] DatabaseFileResult KeepCopyThen(const QString& copy, const std::function<void()>& work,
                                                  const DatabaseFileSteps& steps = {});
    // The column names of a table of the file (empty when there is none).
    Result<QStringList> TableColumns(const QString& table);

    bool Error() const;
    int ErrorCode() const;
    QString ErrorMessage() const;
    int64_t LastRowID() const;

private:
    friend class RecordSet;
    friend class ConnectionScope;
    std::shared_ptr<detail::Connection> c_;
};

// The connection scope: one store or foundation operation's use of the shared
// connection. It connects (a Write scope also begins the write transaction);
// Commit commits and closes; any other way out (a failure, an early return,
// an exception) rolls back what the operation left pending and closes, so no
// transaction or lock outlives the operation and the next operation neither
// commits nor loses another's work. A connection that was open before the
// scope stays open (without a transaction). Scopes do not nest on one
// connection: a second one fails with a clear reason and leaves the first
// alone; nor does one start inside a transaction left open outside a scope.
// One asked for by the events of a wait on the connection is only busy.
//
//     orv::ConnectionScope scope(DB, orv::ConnectionScope::Write);
//     if (!scope) return scope.Opened();
//     if (auto done = DB->ExecuteSQL(sql, values); !done) return done;
//     return scope.Commit();
class ConnectionScope {
public:
    enum Kind { Read, Write };
    explicit ConnectionScope(Database* db, Kind kind = Read);
    ~ConnectionScope();
    ConnectionScope(const ConnectionScope&) = delete;
    ConnectionScope& operator=(const ConnectionScope&) = delete;

    // Why the scope could not start (no database, the file, another scope),
    // marked as a failed connection unless the file was only busy (another
    // connection held it, or its write lock for a Write scope, or the
    // connection was waiting for it); another scope still running on the
    // connection is both, busy and without its connection. A success while
    // the connection is open.
    const Status& Opened() const { return opened_; }
    explicit operator bool() const { return opened_.ok() && !done_; }
    // Commits the operation's work and closes; the scope is finished then.
    Status Commit();

private:
    void end();
    std::shared_ptr<detail::Connection> c_;  // the one it runs on, kept while it runs
    Status opened_;
    bool done_ = false;
    bool connectedHere_ = false;
};

// Whether a real, cut toward zero, is a 64-bit whole number: from -2^63 up
// to (not including) 2^63; NaN is none.
constexpr bool FitsInt64(double x) { return x >= -0x1p63 && x < 0x1p63; }

// One cell of a record set, or the absent field of a missing column.
class DatabaseField {
public:
    explicit operator bool() const { return rs_ != nullptr; }
    QString Name() const;
    bool IsNull() const;
    QString StringValue() const;
    // A stored text's own bytes (UTF-8), without a copy, as long as the record
    // set lives and the row is not edited; none for a cell that holds no text.
    std::optional<QByteArrayView> TextBytes() const;
    int64_t IntegerValue() const;
    double DoubleValue() const;
    bool BooleanValue() const;
    // Dates are stored as SQL text; the text as it stands.
    QString DateValue() const { return StringValue(); }
    QByteArray BlobValue() const;
    SqlValue Value() const;
    // Sets the value of the current row; the record set must be in Edit.
    void SetValue(const SqlValue& v);
    void SetStringValue(const QString& v) { SetValue(v); }
    void SetIntegerValue(int64_t v) { SetValue(static_cast<long long>(v)); }

private:
    friend class RecordSet;
    DatabaseField(RecordSet* rs, int col) : rs_(rs), col_(col) {}
    DatabaseField() = default;
    RecordSet* rs_ = nullptr;
    int col_ = -1;
};

class RecordSet {
public:
    ~RecordSet();
    RecordSet(const RecordSet&) = delete;
    RecordSet& operator=(const RecordSet&) = delete;

    int64_t RowCount() const { return rows_; }
    int FieldCount() const { return int(names_.size()); }
    QStringList ColumnNames() const { return names_; }
    // Past the last row / before the first one (both hold for an empty set).
    bool AtEOF() const { return cur_ >= rows_; }
    bool AtBOF() const { return cur_ < 0 || rows_ == 0; }
    void MoveNext();
    void MovePrevious();
    void MoveFirst();
    void MoveLast();
    int64_t CurrentRow() const { return cur_; }

    // By column name, letter case ignored; absent when there is no such column.
    DatabaseField Field(const QString& name);
    // By 1-based column index; absent out of range.
    DatabaseField IdxField(int index);
    // Column number (0-based) of a name, or -1.
    int ColumnIndex(const QString& name) const;

    // Edits the current row and writes the changed columns back to the row's
    // table by its key, on the database the set came from (which must be
    // connected). Errors land on that database and are answered here too.
    // A set whose database is gone, or that came from none (SelectBatches),
    // is not edited.
    Status Edit();
    Status Update();
    void CancelEdit();
    // Deletes the current row from its table by its key; the set keeps it.
    Status DeleteRecord();
    void Close() {}

private:
    friend class Database;
    friend class DatabaseField;
    friend struct Runner;
    // The cells, kept compactly (see Database.cpp).
    struct Store;
    RecordSet();
    bool hasCell(int col) const;
    SqlValue cellValue(int64_t row, int col) const;
    void setCell(int64_t row, int col, const SqlValue& v);
    bool setError(int code, const QString& msg);
    Status status(bool ok) const;
    bool update();
    bool deleteRecord();
    bool keyWhere(QString& where, SqlParams& params);

    std::weak_ptr<detail::Connection> conn_;
    QStringList names_;
    QStringList originCols_;  // column of the source table, per column
    QString table_;           // the one table every column comes from, if any
    std::unique_ptr<Store> store_;
    mutable QHash<QString, int> exactIndex_, foldedIndex_;  // built on the first lookup
    int64_t rows_ = 0;
    int64_t cur_ = 0;
    bool editing_ = false;
    std::vector<std::pair<int, SqlValue>> pending_;
};

}  // namespace orv
