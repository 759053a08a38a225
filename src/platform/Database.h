#pragma once
// The database layer over the sqlite3 C API.
//
// Transactions: a change (ExecuteSQL of a statement that writes, InsertRecord,
// RecordSet::Update / DeleteRecord) opens a transaction when none is open, and
// it stays open until Commit, so a run of changes followed by Commit is one
// transaction. A caller's own "BEGIN ..." first commits such a pending implicit
// transaction, then starts the caller's. Commit and Rollback with no open
// transaction succeed and do nothing. Close commits what is still pending, so
// a caller that never commits loses nothing; Rollback is the only way to undo.
// With SetAutoCommit(true) every statement outside a caller's BEGIN stands on
// its own (SQLite's own behaviour), for a connection that never commits.
//
// Every operation sets the error state (Error, ErrorCode, ErrorMessage) of the
// last operation; a failure never passes for an empty success.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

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
// Column name / value pairs of a record to insert.
using DatabaseRecord = std::vector<std::pair<QString, SqlValue>>;

// True for a plain SQL name: a letter or "_", then letters, digits or "_".
bool IsIdentifier(const QString& name);

class RecordSet;
using RecordSetPtr = std::shared_ptr<RecordSet>;

namespace detail {
struct Connection;
}
struct Runner;

class Database {
public:
    Database();
    explicit Database(const QString& path);
    virtual ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void SetDatabaseFile(const QString& path);
    QString DatabaseFile() const;

    // Opens the existing file read-write; a missing file is an error (never
    // created here). True when connected; connecting twice keeps the connection.
    bool Connect();
    // Creates a new, empty database file and connects to it; an existing file
    // is an error.
    bool CreateDatabaseFile();
    bool IsConnected() const;
    void Close();

    // One select; its rows are read whole into the record set, so nothing of
    // the connection stays in use. Null on failure (see Error).
    RecordSetPtr SelectSQL(const QString& sql, const SqlParams& params = {});
    // Runs a statement (or, without parameters, several separated by ";").
    bool ExecuteSQL(const QString& sql, const SqlParams& params = {});
    // Inserts one row; table and column names must be plain identifiers.
    bool InsertRecord(const QString& table, const DatabaseRecord& record);
    bool Commit();
    bool Rollback();
    void SetAutoCommit(bool on);
    bool InTransaction() const;

    bool Error() const;
    int ErrorCode() const;
    QString ErrorMessage() const;
    int64_t LastRowID() const;

private:
    friend class RecordSet;
    std::shared_ptr<detail::Connection> c_;
};

// One cell of a record set, or the absent field of a missing column.
class DatabaseField {
public:
    explicit operator bool() const { return rs_ != nullptr; }
    QString Name() const;
    bool IsNull() const;
    QString StringValue() const;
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
    bool Edit();
    bool Update();
    void CancelEdit();
    // Deletes the current row from its table by its key; the set keeps it.
    bool DeleteRecord();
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
    bool keyWhere(QString& where, SqlParams& params);

    std::weak_ptr<detail::Connection> conn_;
    QStringList names_;
    QStringList originCols_;   // column of the source table, per column
    QString table_;            // the one table every column comes from, if any
    std::unique_ptr<Store> store_;
    mutable QHash<QString, int> exactIndex_, foldedIndex_;  // built on the first lookup
    int64_t rows_ = 0;
    int64_t cur_ = 0;
    bool editing_ = false;
    std::vector<std::pair<int, SqlValue>> pending_;
};

}  // namespace orv
