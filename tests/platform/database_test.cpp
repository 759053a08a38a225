#include "platform/Database.h"

#include "CountingClock.h"
#include "HotJournal.h"
#include "TestFiles.h"
#include "platform/DatabaseFiles.h"
#include "platform/WaitPolicy.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <numeric>
#include <optional>
#include <stdexcept>

using namespace orv;

namespace {

class DatabaseTest : public testing::Test {
protected:
    void SetUp() override {
        path = dir.filePath("t.db");
        db.SetDatabaseFile(path);
        ASSERT_TRUE(db.CreateDatabaseFile()) << db.ErrorMessage().toStdString();
        ASSERT_TRUE(db.ExecuteScript(
            "CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT, n INTEGER, x REAL, b BLOB);"
            "INSERT INTO t (name, n, x) VALUES ('one', 1, 1.5), ('two', 2, 2.5), ('three', 3, NULL);"));
        ASSERT_TRUE(db.Commit());
    }
    // What a second connection sees of table t.
    int64_t countFromOutside() {
        Database other(path);
        EXPECT_TRUE(other.Connect());
        auto rs = other.SelectSQL("SELECT count(*) FROM t");
        return rs ? rs->IdxField(1).IntegerValue() : -1;
    }

    QTemporaryDir dir;
    QString path;
    Database db;
};

TEST(DatabaseOpen, MissingFileIsAnErrorAndIsNotCreated) {
    QTemporaryDir dir;
    Database db(dir.filePath("missing.db"));
    EXPECT_FALSE(db.Connect());
    EXPECT_TRUE(db.Error());
    EXPECT_EQ(db.ErrorCode(), 14);
    EXPECT_TRUE(db.ErrorMessage().contains("missing.db"));
    EXPECT_FALSE(QFile::exists(dir.filePath("missing.db")));
    EXPECT_FALSE(db.IsConnected());
}

TEST(DatabaseOpen, BadFilesAreErrors) {
    QTemporaryDir dir;
    QFile junk(dir.filePath("junk.db"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    struct Case {
        QString path;
        int code;
    } cases[] = {
        {dir.filePath("junk.db"), 26},  // not a database
        {dir.path(), 14},               // a folder
        {QString(), 14},                // no path at all
    };
    for (const auto& c : cases) {
        Database db(c.path);
        EXPECT_FALSE(db.Connect()) << c.path.toStdString();
        EXPECT_EQ(db.ErrorCode(), c.code) << c.path.toStdString();
        EXPECT_FALSE(db.ErrorMessage().isEmpty());
    }
    Database again(dir.filePath("junk.db"));
    EXPECT_FALSE(again.CreateDatabaseFile()) << "creating over an existing file";
    EXPECT_EQ(QFileInfo(dir.filePath("junk.db")).size(), 4096);
}

TEST_F(DatabaseTest, JournalStaysInRollbackMode) {
    db.SetAutoCommit(true);  // the mode changes only outside a transaction
    ASSERT_TRUE(db.ExecuteSQL("PRAGMA journal_mode=WAL"));
    ASSERT_TRUE(db.Close());
    ASSERT_TRUE(db.Connect());
    auto rs = db.SelectSQL("PRAGMA journal_mode");
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->IdxField(1).StringValue(), "delete");
}

TEST_F(DatabaseTest, FailedStatementsReportCodeAndMessage) {
    struct Case {
        const char* sql;
        SqlParams params;
        int code;
        const char* message;
    } cases[] = {
        {"SELECT * FROM nosuch", {}, 1, "no such table: nosuch"},
        {"SELEC 1", {}, 1, "syntax error"},
        {"SELECT * FROM t WHERE id = ?", {}, 25, "1 parameters expected, 0 given"},
        {"SELECT * FROM t WHERE id = ?", {1, 2}, 25, "1 parameters expected, 2 given"},
        {"SELECT 1; SELECT 2", {}, 21, "Only one statement"},
        {"SELECT 1; DROP TABLE t", {}, 21, "Only one statement"},
        {"SELECT * FROM t WHERE (1=0); DELETE FROM t; SELECT (1)", {}, 21, "Only one statement"},
        {"INSERT INTO t (id) VALUES (1)", {}, 19, "UNIQUE constraint failed"},
    };
    for (const auto& c : cases) {
        auto rs = db.SelectSQL(c.sql, c.params);
        EXPECT_FALSE(rs) << c.sql;
        EXPECT_EQ(rs.Code(), c.code) << c.sql;
        EXPECT_TRUE(db.Error()) << c.sql;
        EXPECT_EQ(db.ErrorCode(), c.code) << c.sql;
        EXPECT_TRUE(db.ErrorMessage().contains(c.message)) << c.sql << ": " << db.ErrorMessage().toStdString();
        // The next good operation clears the error state.
        ASSERT_TRUE(db.SelectSQL("SELECT 1"));
        EXPECT_FALSE(db.Error());
        EXPECT_EQ(db.ErrorCode(), 0);
    }
    EXPECT_FALSE(db.ExecuteSQL("UPDATE nosuch SET a = 1"));
    EXPECT_EQ(db.ErrorMessage(), "no such table: nosuch");
    // One call, one statement: nothing of a stacked text runs, writes included.
    ASSERT_TRUE(db.Rollback());
    EXPECT_EQ(db.ExecuteSQL("DELETE FROM t WHERE id = 1; DROP TABLE t").Code(), 21);
    EXPECT_EQ(db.ExecuteSQL("DELETE FROM t WHERE id = ?; DELETE FROM t", {1}).Code(), 21);
    EXPECT_EQ(countFromOutside(), 3);
    EXPECT_FALSE(db.InTransaction()) << "nothing ran";
    EXPECT_TRUE(db.ExecuteSQL("SELECT 1; -- a comment after it is no statement"));
    ASSERT_TRUE(db.Close());
    EXPECT_FALSE(db.ExecuteSQL("SELECT 1"));
    EXPECT_EQ(db.ErrorCode(), 21);
    EXPECT_FALSE(db.Commit());
}

TEST_F(DatabaseTest, BoundValuesKeepTheirTypeAndText) {
    const QString hostile = "x'); DROP TABLE t; --";
    struct Case {
        SqlValue v;
        const char* type;
    } cases[] = {
        {nullptr, "null"}, {int64_t(1) << 40, "integer"},           {3.25, "real"},
        {hostile, "text"}, {Blob{QByteArray("\0\1\2", 3)}, "blob"}, {true, "integer"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(db.ExecuteSQL("INSERT INTO t (b) VALUES (?)", {c.v}));
        auto rs = db.SelectSQL("SELECT typeof(b), b FROM t WHERE id = ?", {static_cast<long long>(db.LastRowID())});
        ASSERT_TRUE(rs);
        EXPECT_EQ(rs->IdxField(1).StringValue(), c.type);
        EXPECT_EQ(rs->IdxField(2).Value().value(), c.v.value());
    }
    EXPECT_EQ(countFromOutside(), 3) << "nothing committed yet";
    ASSERT_TRUE(db.Commit());
    EXPECT_EQ(countFromOutside(), 9);
}

TEST_F(DatabaseTest, ChangesStayPendingUntilCommitOrClose) {
    ASSERT_TRUE(db.ExecuteSQL("DELETE FROM t WHERE id = 1"));
    EXPECT_TRUE(db.InTransaction());
    EXPECT_EQ(countFromOutside(), 3);
    ASSERT_TRUE(db.Rollback());
    EXPECT_EQ(countFromOutside(), 3);
    auto rs = db.SelectSQL("SELECT count(*) FROM t");
    EXPECT_EQ(rs->IdxField(1).IntegerValue(), 3) << "rolled back";

    ASSERT_TRUE(db.ExecuteSQL("DELETE FROM t WHERE id = 1"));
    ASSERT_TRUE(db.Close());
    EXPECT_FALSE(db.Error());
    EXPECT_EQ(countFromOutside(), 2) << "Close keeps what was pending";

    ASSERT_TRUE(db.Connect());
    EXPECT_TRUE(db.Commit()) << "nothing open is no error";
    EXPECT_TRUE(db.Rollback());
}

TEST_F(DatabaseTest, CallersBeginStartsAfterThePendingChanges) {
    ASSERT_TRUE(db.ExecuteSQL("DELETE FROM t WHERE id = 1"));
    ASSERT_TRUE(db.ExecuteSQL("BEGIN TRANSACTION"));
    EXPECT_EQ(countFromOutside(), 2) << "the pending delete was committed before BEGIN";
    ASSERT_TRUE(db.ExecuteSQL("DELETE FROM t WHERE id = 2"));
    ASSERT_TRUE(db.Rollback());
    EXPECT_EQ(countFromOutside(), 2);
    // Beginning inside the caller's own transaction stays SQLite's error.
    ASSERT_TRUE(db.ExecuteSQL("BEGIN"));
    EXPECT_FALSE(db.ExecuteSQL("BEGIN"));
    EXPECT_TRUE(db.ErrorMessage().contains("within a transaction"));
    ASSERT_TRUE(db.Commit());
}

TEST_F(DatabaseTest, AutoCommitLetsEveryStatementStandAlone) {
    db.SetAutoCommit(true);
    ASSERT_TRUE(db.ExecuteSQL("DELETE FROM t WHERE id = 1"));
    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(countFromOutside(), 2);
}

TEST_F(DatabaseTest, InsertRecordTakesOnlyPlainNames) {
    ASSERT_TRUE(db.InsertRecord("t", {{"name", "four"}, {"n", 4}}));
    EXPECT_EQ(db.LastRowID(), 4);
    const char* badTables[] = {"", "t; DROP TABLE t", "t\"", "1t", "t t"};
    for (const char* bad : badTables) {
        EXPECT_FALSE(db.InsertRecord(bad, {{"name", "x"}})) << bad;
        EXPECT_EQ(db.ErrorCode(), 1);
    }
    EXPECT_FALSE(db.InsertRecord("t", {{"name) VALUES (1); --", "x"}}));
    EXPECT_TRUE(db.ErrorMessage().startsWith("Invalid column name"));
    EXPECT_FALSE(db.InsertRecord("t", {}));
    EXPECT_FALSE(db.InsertRecord("nosuch", {{"a", 1}}));
    EXPECT_EQ(db.ErrorMessage(), "no such table: nosuch");
    ASSERT_TRUE(db.Commit());
    EXPECT_EQ(countFromOutside(), 4);
}

TEST_F(DatabaseTest, RecordSetOutlivesItsConnectionAndMovesBothWays) {
    RecordSetPtr rs;
    {
        Database own(path);
        ASSERT_TRUE(own.Connect());
        auto read = own.SelectSQL("SELECT id, name AS Label, n, x FROM t ORDER BY id");
        ASSERT_TRUE(read);
        rs = *read;
    }
    // No read lock is held: a writer gets through at once.
    ASSERT_TRUE(db.ExecuteSQL("DELETE FROM t"));
    ASSERT_TRUE(db.Commit());

    EXPECT_EQ(rs->RowCount(), 3);
    EXPECT_EQ(rs->FieldCount(), 4);
    EXPECT_EQ(rs->ColumnNames(), QStringList({"id", "Label", "n", "x"}));
    EXPECT_FALSE(rs->AtBOF());
    EXPECT_EQ(rs->Field("LABEL").StringValue(), "one");
    EXPECT_FALSE(rs->Field("name")) << "the column is named by its alias";
    EXPECT_FALSE(rs->IdxField(0));
    EXPECT_FALSE(rs->IdxField(5));
    rs->MoveLast();
    EXPECT_EQ(rs->Field("label").StringValue(), "three");
    EXPECT_TRUE(rs->Field("x").IsNull());
    rs->MoveNext();
    EXPECT_TRUE(rs->AtEOF());
    EXPECT_EQ(rs->Field("label").StringValue(), "") << "no row, no value";
    rs->MovePrevious();
    rs->MovePrevious();
    EXPECT_EQ(rs->IdxField(2).StringValue(), "two");
    rs->MoveFirst();
    rs->MovePrevious();
    EXPECT_TRUE(rs->AtBOF());
    EXPECT_FALSE(rs->AtEOF());

    auto none = db.SelectSQL("SELECT * FROM t");
    ASSERT_TRUE(none) << "an empty result is a result";
    EXPECT_EQ(none->RowCount(), 0);
    EXPECT_TRUE(none->AtEOF());
    EXPECT_TRUE(none->AtBOF());
    EXPECT_EQ(none->FieldCount(), 5);
}

TEST_F(DatabaseTest, FieldConversions) {
    struct Case {
        const char* expr;
        QString text;
        int64_t integer;
        double real;
        bool boolean;
    } cases[] = {
        {"NULL", "", 0, 0, false},
        {"42", "42", 42, 42, true},
        {"0", "0", 0, 0, false},
        {"-2.75", "-2.75", -2, -2.75, true},
        {"1.0", "1.0", 1, 1, true},
        {"'12abc'", "12abc", 12, 12, true},
        {"' 7.5kg'", " 7.5kg", 7, 7.5, true},
        {"'abc'", "abc", 0, 0, false},
        {"'True'", "True", 0, 0, true},
        {"'false'", "false", 0, 0, false},
        {"'2019-03-05 14:30:00'", "2019-03-05 14:30:00", 2019, 2019, true},
        {"'città'", "città", 0, 0, false},
        // Beyond the 64-bit range a whole number is the nearer end, as SQLite casts.
        {"1e20", "1.0e+20", INT64_MAX, 1e20, true},
        {"-1e20", "-1.0e+20", INT64_MIN, -1e20, true},
        {"'1e30'", "1e30", INT64_MAX, 1e30, true},
        // -2^63 is a whole number; 2^63 is one past the top.
        {"-9223372036854775808.0", "-9.22337203685478e+18", INT64_MIN, -0x1p63, true},
        {"9223372036854775807.0", "9.22337203685478e+18", INT64_MAX, 0x1p63, true},
    };
    for (const auto& c : cases) {
        auto rs = db.SelectSQL(QString("SELECT %1 AS v").arg(QString::fromUtf8(c.expr)));
        ASSERT_TRUE(rs) << c.expr;
        auto f = rs->Field("v");
        EXPECT_EQ(f.StringValue(), c.text) << c.expr;
        EXPECT_EQ(f.IntegerValue(), c.integer) << c.expr;
        EXPECT_DOUBLE_EQ(f.DoubleValue(), c.real) << c.expr;
        EXPECT_EQ(f.BooleanValue(), c.boolean) << c.expr;
    }
    auto rs = db.SelectSQL("SELECT x'00ff' AS b, '2020-01-02' AS d");
    EXPECT_EQ(rs->Field("b").BlobValue(), QByteArray("\0\xff", 2));
    EXPECT_EQ(rs->Field("d").DateValue(), "2020-01-02");
}

TEST_F(DatabaseTest, EditedRowIsWrittenBackByItsKey) {
    auto rs = db.SelectSQL("SELECT * FROM t WHERE n >= 2 ORDER BY id");
    ASSERT_TRUE(rs);
    ASSERT_TRUE(rs->Edit());
    rs->Field("NAME").SetValue("deux");
    rs->Field("b").SetValue(Blob{QByteArray("png")});
    EXPECT_EQ(rs->Field("name").StringValue(), "deux") << "the edit shows before Update";
    ASSERT_TRUE(rs->Update()) << db.ErrorMessage().toStdString();
    EXPECT_FALSE(db.Error());
    rs->MoveNext();
    ASSERT_TRUE(rs->Edit());
    rs->Field("n").SetIntegerValue(30);
    rs->MoveFirst();  // moving away drops the edit
    EXPECT_FALSE(rs->Update());
    ASSERT_TRUE(db.Commit());

    auto after = db.SelectSQL("SELECT id, name, n, b FROM t ORDER BY id");
    QStringList names;
    for (; !after->AtEOF(); after->MoveNext()) names << after->Field("name").StringValue();
    EXPECT_EQ(names, QStringList({"one", "deux", "three"}));
    after->MoveLast();
    EXPECT_EQ(after->Field("n").IntegerValue(), 3);
    after->MovePrevious();
    EXPECT_EQ(after->Field("b").BlobValue(), "png");
    EXPECT_EQ(rs->Field("name").StringValue(), "deux") << "the set keeps the written value";
}

TEST_F(DatabaseTest, RowsThatCannotBeWrittenBackSayWhy) {
    ASSERT_TRUE(db.ExecuteScript("CREATE TABLE u (id INTEGER PRIMARY KEY, tid INTEGER); INSERT INTO u VALUES (1, 1)"));
    struct Case {
        const char* sql;
        bool editable;
        const char* message;
    } cases[] = {
        {"SELECT name FROM t", true, "do not hold the key column id of t"},
        {"SELECT t.name, u.id FROM t JOIN u ON u.tid = t.id", false, "do not come from one table"},
        {"SELECT id, upper(name) AS name FROM t", true, "is not a column of t"},
    };
    for (const auto& c : cases) {
        auto rs = db.SelectSQL(c.sql);
        ASSERT_TRUE(rs) << c.sql;
        EXPECT_EQ(rs->Edit().ok(), c.editable) << c.sql;
        if (c.editable) {
            rs->Field("name").SetValue("x");
            EXPECT_FALSE(rs->Update()) << c.sql;
        }
        EXPECT_TRUE(db.ErrorMessage().contains(c.message)) << c.sql << ": " << db.ErrorMessage().toStdString();
    }
    // A row gone since the select, and a connection closed since.
    auto rs = db.SelectSQL("SELECT * FROM t WHERE id = 1");
    ASSERT_TRUE(db.ExecuteSQL("DELETE FROM t WHERE id = 1"));
    ASSERT_TRUE(rs->Edit());
    rs->Field("name").SetValue("x");
    EXPECT_FALSE(rs->Update());
    EXPECT_EQ(db.ErrorCode(), 12);
    rs = db.SelectSQL("SELECT * FROM t WHERE id = 2");
    ASSERT_TRUE(db.Close());
    ASSERT_TRUE(rs->Edit());
    rs->Field("name").SetValue("x");
    EXPECT_FALSE(rs->Update());
    EXPECT_EQ(db.ErrorCode(), 21);
    // Setting a field outside Edit is refused.
    ASSERT_TRUE(db.Connect());
    rs = db.SelectSQL("SELECT * FROM t WHERE id = 2");
    rs->Field("name").SetValue("x");
    EXPECT_TRUE(db.Error());
    EXPECT_EQ(rs->Field("name").StringValue(), "two");
}

TEST_F(DatabaseTest, DeleteRecordRemovesTheCurrentRow) {
    auto rs = db.SelectSQL("SELECT id, name FROM t ORDER BY id");
    rs->MoveNext();
    ASSERT_TRUE(rs->DeleteRecord());
    ASSERT_TRUE(db.Commit());
    EXPECT_EQ(countFromOutside(), 2);
    EXPECT_FALSE(rs->DeleteRecord()) << "already gone";
    EXPECT_EQ(db.ErrorCode(), 12);
}

// Close commits what is pending; when that commit fails the work is undone,
// the connection is closed all the same and the failure is answered.
TEST_F(DatabaseTest, CloseReportsAFailedCommit) {
    ASSERT_TRUE(
        db.ExecuteSQL("CREATE TABLE c (id INTEGER PRIMARY KEY, p INTEGER REFERENCES t(id) "
                      "DEFERRABLE INITIALLY DEFERRED)"));
    ASSERT_TRUE(db.Commit());
    db.SetAutoCommit(true);  // the pragma works only outside a transaction
    ASSERT_TRUE(db.ExecuteSQL("PRAGMA foreign_keys = ON"));
    db.SetAutoCommit(false);
    ASSERT_TRUE(db.ExecuteSQL("INSERT INTO c (p) VALUES (99)"));  // checked only at the commit
    const Status closed = db.Close();
    EXPECT_FALSE(closed);
    EXPECT_TRUE(closed.Error().contains("FOREIGN KEY")) << closed.Error().toStdString();
    EXPECT_FALSE(db.IsConnected());
    ASSERT_TRUE(db.Connect());
    auto rs = db.SelectSQL("SELECT count(*) FROM c");
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->IdxField(1).IntegerValue(), 0) << "nothing of it stays";
}

// A new database and every copy of one are their owner's from the first byte,
// whatever the umask and the source's own mode.
TEST(DatabaseCreate, NewFilesAndCopiesAreTheOwnersOnly) {
    QTemporaryDir dir;
    OpenUmask open;
    {
        Database db(dir.filePath("new.db"));
        ASSERT_TRUE(db.CreateDatabaseFile());
        ASSERT_TRUE(db.ExecuteSQL("CREATE TABLE t (a)") && db.Commit());
        ASSERT_TRUE(db.Close());
    }
    EXPECT_EQ(FileMode(dir.filePath("new.db")), 0600u);
    ASSERT_EQ(::chmod(QFile::encodeName(dir.filePath("new.db")).constData(), 0644), 0);
    PutFile(dir.filePath("old.db"), "to be replaced");
    ASSERT_TRUE(BackupDatabase(dir.filePath("new.db"), dir.filePath("copy.db")));
    ASSERT_TRUE(BackupDatabase(dir.filePath("new.db"), dir.filePath("old.db")));
    for (const char* name : {"copy.db", "old.db"}) {
        EXPECT_EQ(FileMode(dir.filePath(name)), 0600u) << name;
        EXPECT_TRUE(CheckDatabaseFile(dir.filePath(name), {"t"})) << name;
        EXPECT_FALSE(QFile::exists(dir.filePath(name) + ".part")) << name;
    }
    Database existing(dir.filePath("copy.db"));
    EXPECT_FALSE(existing.CreateDatabaseFile()) << "an existing file is never created over";
    EXPECT_TRUE(CheckDatabaseFile(dir.filePath("copy.db"), {"t"}));
}

// Files a program left in the middle of a write, and the files SQLite keeps
// beside a database, which belong to it wherever it goes.
class DatabaseFileTest : public testing::Test {
protected:
    void SetUp() override {
        source = dir.filePath("source.db");
        Database db(source);
        ASSERT_TRUE(db.CreateDatabaseFile());
        ASSERT_TRUE(db.ExecuteSQL("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT)"));
        for (int i = 1; i <= 72; ++i)
            ASSERT_TRUE(db.ExecuteSQL("INSERT INTO t (name) VALUES (?)", {QString::number(i)}));
        ASSERT_TRUE(db.Commit() && db.Close());
        crashed = dir.filePath("crashed.db");
    }
    // `crashed`: the source as a crash in the middle of a write leaves it.
    void Crash() { ASSERT_TRUE(hotjournal::CopyWithHotJournal(source, crashed, kUpdate)); }
    // The names in id order, joined; what the 72 committed rows hold.
    static QString Names(const QString& path) {
        Database db(path);
        if (!db.Connect()) return "<" + db.ErrorMessage() + ">";
        auto rs = db.SelectSQL("SELECT group_concat(name) FROM (SELECT name FROM t ORDER BY id)");
        return rs ? rs->IdxField(1).StringValue() : "<" + rs.Error() + ">";
    }
    static QString Committed() {
        QStringList names;
        for (int i = 1; i <= 72; ++i) names << QString::number(i);
        return names.join(',');
    }
    // A table of 100 KB after `t`, in the second half of the file.
    static void AddSecondTable(const QString& path) {
        Database db(path);
        ASSERT_TRUE(db.Connect());
        ASSERT_TRUE(db.ExecuteSQL("CREATE TABLE u (blob BLOB)"));
        for (int i = 0; i < 100; ++i) ASSERT_TRUE(db.ExecuteSQL("INSERT INTO u VALUES (randomblob(1000))"));
        ASSERT_TRUE(db.Commit() && db.Close());
    }
    static constexpr const char* kUpdate = "UPDATE t SET name = name || ' changed'";
    QTemporaryDir dir;
    QString source, crashed;
};

TEST_F(DatabaseFileTest, AnUnfinishedWriteIsRolledBackBeforeTheFileIsChecked) {
    ASSERT_NO_FATAL_FAILURE(Crash());
    const DatabaseFileResult checked = CheckDatabaseFile(crashed, {"t"}, false);
    EXPECT_TRUE(checked) << checked.message.toStdString();
    EXPECT_FALSE(QFile::exists(crashed + "-journal"));
    EXPECT_EQ(hotjournal::IntegrityCheck(crashed), "ok");
    EXPECT_EQ(Names(crashed), Committed());
    // A backup of such a file copies what was committed.
    ASSERT_NO_FATAL_FAILURE(Crash());
    ASSERT_TRUE(BackupDatabase(crashed, dir.filePath("copy.db")));
    EXPECT_EQ(Names(dir.filePath("copy.db")), Committed());
}

TEST_F(DatabaseFileTest, AKilledWriterLeavesNothingOfItsWriteBehind) {
    ASSERT_TRUE(hotjournal::KillDuringWrite(source, kUpdate));
    ASSERT_TRUE(QFile::exists(source + "-journal")) << "the kill left no journal to roll back";
    EXPECT_TRUE(CheckDatabaseFile(source, {"t"}));
    EXPECT_EQ(hotjournal::IntegrityCheck(source), "ok");
    EXPECT_EQ(Names(source), Committed());
}

TEST_F(DatabaseFileTest, AReadOnlyFileKeepsItsJournalAndSaysWhy) {
    ASSERT_NO_FATAL_FAILURE(Crash());
    const QByteArray file = GetFile(crashed), journal = GetFile(crashed + "-journal");
    ASSERT_EQ(::chmod(QFile::encodeName(crashed).constData(), 0444), 0);
    DatabaseFileResult checked, copied;
    {
        OrdinaryFileAccess ordinary({dir.path()});
        checked = CheckDatabaseFile(crashed, {"t"});
        copied = BackupDatabase(crashed, dir.filePath("copy.db"));
    }
    EXPECT_FALSE(checked);
    EXPECT_EQ(checked.message, "the file is read-only, so the unfinished change in its journal cannot be rolled back");
    EXPECT_FALSE(copied);
    EXPECT_EQ(GetFile(crashed), file);
    EXPECT_EQ(GetFile(crashed + "-journal"), journal);
}

TEST_F(DatabaseFileTest, AFileMovesAndCopiesWithItsJournal) {
    ASSERT_NO_FATAL_FAILURE(Crash());
    const QString moved = dir.filePath("moved.db");
    PutFile(dir.filePath("taken.db-journal"), "a journal of another file");
    EXPECT_FALSE(MoveDatabaseFile(crashed, dir.filePath("taken.db"))) << "a name whose journal is there is not free";
    ASSERT_TRUE(QFile::exists(crashed + "-journal"));
    ASSERT_TRUE(MoveDatabaseFile(crashed, moved));
    EXPECT_FALSE(QFile::exists(crashed) || QFile::exists(crashed + "-journal"));
    EXPECT_TRUE(QFile::exists(moved + "-journal"));
    // A copy takes the journal along and leaves none of what it replaced.
    const QString copy = dir.filePath("copy.db");
    PutFile(copy + "-wal", "left from the file replaced");
    ASSERT_TRUE(CopyDatabaseFile(moved, copy));
    EXPECT_EQ(GetFile(copy + "-journal"), GetFile(moved + "-journal"));
    EXPECT_FALSE(QFile::exists(copy + "-wal"));
    EXPECT_EQ(Names(copy), Committed()) << "the pair recovers as one";
    EXPECT_EQ(Names(moved), Committed());
}

TEST_F(DatabaseFileTest, ABackupOverAFileWithAJournalLeavesNoneOfItBeside) {
    // The file replaced, another database, was left mid-write: its journal
    // must not be played into the backup that takes its name.
    const QString other = dir.filePath("other.db");
    {
        Database db(other);
        ASSERT_TRUE(db.CreateDatabaseFile());
        ASSERT_TRUE(db.ExecuteSQL("CREATE TABLE u (id INTEGER PRIMARY KEY, text TEXT)"));
        for (int i = 0; i < 100; ++i) ASSERT_TRUE(db.ExecuteSQL("INSERT INTO u (text) VALUES (hex(randomblob(100)))"));
        ASSERT_TRUE(db.Commit() && db.Close());
    }
    ASSERT_TRUE(hotjournal::CopyWithHotJournal(other, crashed, "UPDATE u SET text = text || 'x'"));
    ASSERT_TRUE(BackupDatabase(source, crashed));
    EXPECT_FALSE(QFile::exists(crashed + "-journal"));
    EXPECT_FALSE(QFile::exists(crashed + ".replaced-journal"));
    EXPECT_EQ(Names(crashed), Committed());
    EXPECT_EQ(hotjournal::IntegrityCheck(crashed), "ok");
}

bool Present(const QString& path) { return QFileInfo::exists(path); }

// A move or a backup that fails half-way puts back what it had moved; where
// that fails too, the result names each file where it stays and where it
// belongs. A rename that refuses (as a folder may, even for root) stands in
// for the system's.
TEST_F(DatabaseFileTest, AFailedMoveIsUndoneAndAFailedUndoSaysWhereTheFilesAre) {
    struct Case {
        const char* name;
        bool backup;             // a backup onto a folder, else a move
        QString refusedForward;  // the suffix whose rename forward fails ("" : none)
        QString refusedBack;     // the suffix whose rename back fails ("-" : none)
    } cases[] = {
        {"move, undone", false, "-journal", "-"},
        {"move, undo fails", false, "-journal", ""},
        {"backup placed nowhere, undone", true, "", "-"},
        {"backup placed nowhere, undo fails", true, "", "-journal"},
        {"backup's companions set aside half-way, undo fails", true, "-wal", "-journal"},
    };
    for (const Case& c : cases) {
        ASSERT_NO_FATAL_FAILURE(Crash());
        const QString from = c.backup ? dir.filePath("folder.db") : crashed;
        const QString to = c.backup ? from + ".replaced" : dir.filePath("moved.db");
        if (c.backup) {
            // A name the copy cannot take: a folder that is not empty.
            PutFile(from + "/inside", "x");
            PutFile(from + "-journal", "journal of what stands there");
            PutFile(from + "-wal", "log of what stands there");
        }
        DatabaseFileSteps steps;
        steps.Rename = [&](const QString& a, const QString& b) {
            const bool forward = a.startsWith(from) && !a.startsWith(to) && b.startsWith(to);
            const QString suffix = forward ? a.mid(from.size()) : b.mid(from.size());
            if (forward ? suffix == c.refusedForward : suffix == c.refusedBack) return false;
            return QFile::rename(a, b);
        };
        const DatabaseFileResult r =
            c.backup ? BackupDatabase(source, from, false, steps) : MoveDatabaseFile(from, to, steps);
        EXPECT_FALSE(r) << c.name;
        const bool undone = c.refusedBack == "-";
        if (undone) {
            EXPECT_TRUE(r.notPutBack.isEmpty()) << c.name << ": " << r.message.toStdString();
        } else {
            const QString stranded = to + c.refusedBack + " could not be put back as " + from + c.refusedBack;
            EXPECT_EQ(r.notPutBack, QStringList{stranded}) << c.name << ": " << r.message.toStdString();
            EXPECT_TRUE(r.message.endsWith("; " + stranded)) << c.name << ": " << r.message.toStdString();
        }
        // Everything else is back where it was.
        for (const QString suffix : {"", "-journal", "-wal"}) {
            const bool stays = !undone && suffix == c.refusedBack;
            const bool was = !c.backup ? suffix != "-wal" : true;
            EXPECT_EQ(Present(from + suffix), was && !stays) << c.name << " " << suffix.toStdString();
            EXPECT_EQ(Present(to + suffix), was && stays) << c.name << " " << suffix.toStdString();
        }
        if (!c.backup && undone) {
            EXPECT_EQ(Names(crashed), Committed()) << c.name << ": the pair recovers as one";
        }
        for (const QString suffix : {"", "-journal", "-wal"}) QFile::remove(to + suffix);
        QDir(from).removeRecursively();
        for (const QString suffix : {"", "-journal", "-wal"}) QFile::remove(from + suffix);
    }
}

// What MoveDatabaseFileBack cannot put back it names; the rest goes back.
TEST_F(DatabaseFileTest, AnUndoneMoveNamesWhatStays) {
    ASSERT_NO_FATAL_FAILURE(Crash());
    const QString moved = dir.filePath("moved.db");
    ASSERT_TRUE(MoveDatabaseFile(crashed, moved));
    DatabaseFileSteps steps;
    steps.Rename = [&](const QString& a, const QString& b) { return a != moved && QFile::rename(a, b); };
    const DatabaseFileResult back = MoveDatabaseFileBack(crashed, moved, steps);
    EXPECT_FALSE(back);
    EXPECT_EQ(back.notPutBack, QStringList{moved + " could not be put back as " + crashed});
    EXPECT_TRUE(QFile::exists(crashed + "-journal")) << "the journal went back on its own";
    ASSERT_TRUE(MoveDatabaseFileBack(crashed, moved));
    EXPECT_EQ(Names(crashed), Committed());
}

// The pauses the policy makes of a wait allowed `totalMs`: the first `count`
// of them, or all.
std::vector<int> PolicyPauses(int totalMs, int count = -1) {
    std::vector<int> out;
    for (int tries = 0, lasted = 0; int(out.size()) != count; ++tries) {
        const int pause = WaitPolicy::PauseBefore(tries, lasted, totalMs);
        if (pause <= 0) break;
        out.push_back(pause);
        lasted += pause;
    }
    return out;
}

// Every wait's pauses: short ones first, none longer than the longest, and
// all of them together exactly the wait's total, however short.
TEST(WaitPolicyTest, ThePausesOfAWaitAddUpToItsTotal) {
    for (const int total :
         {0, 1, 7, 100, WaitPolicy::kWriteTotalMs, WaitPolicy::kReadTotals * WaitPolicy::kWriteTotalMs}) {
        const std::vector<int> pauses = PolicyPauses(total);
        EXPECT_EQ(std::accumulate(pauses.begin(), pauses.end(), 0), total) << total;
        for (size_t i = 0; i < pauses.size(); ++i) {
            EXPECT_GT(pauses[i], 0) << total;
            EXPECT_LE(pauses[i], WaitPolicy::kLongestPauseMs) << total;
            EXPECT_EQ(WaitPolicy::WaitedBefore(int(i)), std::accumulate(pauses.begin(), pauses.begin() + long(i), 0));
        }
    }
    EXPECT_EQ(PolicyPauses(WaitPolicy::kWriteTotalMs, 1), std::vector<int>{1}) << "a short lock is had at once";
}

// A backup whose source another connection holds tries again, paced as
// every wait, through the wait it is given; it ends as soon as the lock
// goes, or fails once a write's time is spent.
TEST_F(DatabaseFileTest, ABackupOfAHeldFileWaitsBetweenItsTries) {
    for (const int released : {3, -1}) {
        sqlite3* holder = nullptr;
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(source).constData(), &holder, SQLITE_OPEN_READWRITE, nullptr),
                  SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        std::vector<int> waits;
        DatabaseFileSteps steps;
        steps.Wait = [&](int ms) {
            waits.push_back(ms);
            if (int(waits.size()) == released) sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
            return WaitEnd::Waited;
        };
        const QString copy = dir.filePath(QString("copy-%1.db").arg(released));
        const DatabaseFileResult r = BackupDatabase(source, copy, false, steps);
        sqlite3_close(holder);
        if (released > 0) {
            EXPECT_TRUE(r) << r.message.toStdString();
            EXPECT_EQ(waits, PolicyPauses(WaitPolicy::kWriteTotalMs, released));
            EXPECT_EQ(Names(copy), Committed());
        } else {
            EXPECT_FALSE(r);
            EXPECT_EQ(r.message, "database is locked");
            EXPECT_EQ(waits, PolicyPauses(WaitPolicy::kWriteTotalMs));
            EXPECT_FALSE(QFile::exists(copy));
        }
    }
}

// The program's wait keeps the window's events running: a pending paint
// and a queued call are done during it.
TEST(DatabaseWait, TheProgramsWaitKeepsTheWindowPainting) {
    struct Painted : QWidget {
        int paints = 0;
        void paintEvent(QPaintEvent*) override { ++paints; }
    } window;
    window.resize(100, 100);
    window.show();
    QApplication::processEvents();
    const int before = window.paints;
    bool called = false;
    QMetaObject::invokeMethod(
        &window, [&] { called = true; }, Qt::QueuedConnection);
    window.update();
    EXPECT_EQ(WaitKeepingEventsRunning(0), WaitEnd::Waited);
    EXPECT_TRUE(called);
    EXPECT_GT(window.paints, before);
}

// A file another program switched to WAL mode and wrote to, killed before
// a checkpoint: its commits lie in the -wal beside it. The check finds it
// sound without changing any of the three, and a copy holds every commit.
TEST_F(DatabaseFileTest, AWalSetLeftByAKilledWriterHoldsEveryCommit) {
    struct Case {
        const char* name;
        int autocheckpoint;
        int count;
        const char* statement;
        int rows;              // what every commit leaves
        const char* lastName;  // the name of row 72
    } cases[] = {
        {"inserts that grow it, no checkpoint", 0, 400, "INSERT INTO t (name) VALUES (hex(randomblob(2000)))", 472,
         "72"},
        {"inserts that grow it, checkpoints", 1000, 1500, "INSERT INTO t (name) VALUES (hex(randomblob(2000)))", 1572,
         "72"},
        {"updates that do not", 0, 5, "UPDATE t SET name = name || '+'", 72, "72+++++"},
    };
    for (const Case& c : cases) {
        const QString wal = dir.filePath(QString("wal-%1.db").arg(c.count));
        ASSERT_TRUE(QFile::copy(source, wal)) << c.name;
        ASSERT_TRUE(hotjournal::KillAfterWalCommits(wal, c.autocheckpoint, c.count, c.statement)) << c.name;
        ASSERT_TRUE(QFile::exists(wal + "-wal") && QFile::exists(wal + "-shm")) << c.name;
        const QByteArray file = GetFile(wal), log = GetFile(wal + "-wal"), index = GetFile(wal + "-shm");
        for (const bool thorough : {false, true}) {
            const DatabaseFileResult checked = CheckDatabaseFile(wal, {"t"}, thorough);
            EXPECT_TRUE(checked) << c.name << ": " << checked.message.toStdString();
        }
        EXPECT_EQ(GetFile(wal), file) << c.name;
        EXPECT_EQ(GetFile(wal + "-wal"), log) << c.name;
        EXPECT_EQ(GetFile(wal + "-shm"), index) << c.name;
        const QString copy = dir.filePath(QString("copy-%1.db").arg(c.count));
        ASSERT_TRUE(BackupDatabase(wal, copy)) << c.name;
        for (const QString& f : {copy, wal}) {
            Database db(f);
            ASSERT_TRUE(db.Connect()) << c.name;
            auto rs = db.SelectSQL("SELECT count(*), (SELECT name FROM t WHERE id = 72) FROM t");
            ASSERT_TRUE(rs) << c.name;
            EXPECT_EQ(rs->IdxField(1).IntegerValue(), c.rows) << c.name << " " << f.toStdString();
            EXPECT_EQ(rs->IdxField(2).StringValue(), c.lastName) << c.name << " " << f.toStdString();
            // Our own connection takes the file back into rollback mode and writes on.
            EXPECT_TRUE(db.ExecuteSQL("INSERT INTO t (name) VALUES ('ours')") && db.Commit()) << c.name;
            EXPECT_TRUE(db.Close());
            EXPECT_FALSE(QFile::exists(f + "-wal")) << c.name;
            EXPECT_EQ(hotjournal::IntegrityCheck(f), "ok") << c.name;
        }
    }
}

// Sets of files left mid-write and damaged, and what each entry makes of them.
namespace damaged {

constexpr qsizetype kPage = 4096;
using Pages = std::set<int>;
const QStringList kSuffixes{"", "-journal", "-wal", "-shm"};

// What lies beside the file: a hot journal, or commits in a log.
enum class Beside { HotJournal, Log };
// What the unfinished change or the logged commits touch: the first table,
// or the last page of the file (the second table's last row).
enum class Touches { FirstTable, LastPage };
enum Entry { Start, Path, Restore };

std::vector<QByteArray> Bytes(const QString& path) {
    std::vector<QByteArray> bytes;
    for (const QString& suffix : kSuffixes) bytes.push_back(GetFile(path + suffix));
    return bytes;
}

void Lay(const QString& from, const QString& to) {
    for (const QString& suffix : kSuffixes) {
        QFile::remove(to + suffix);
        if (QFile::exists(from + suffix)) {
            ASSERT_TRUE(QFile::copy(from + suffix, to + suffix));
        }
    }
}

// Rows of each table, and those the unfinished change had renamed.
QString Rows(const QString& path) {
    Database db(path);
    if (!db.Connect()) return "<" + db.ErrorMessage() + ">";
    auto rs = db.SelectSQL(
        "SELECT (SELECT count(*) FROM t), (SELECT count(*) FROM u), (SELECT count(*) FROM t WHERE name LIKE "
        "'% changed')");
    const QString rows = rs ? QString("%1 %2 %3")
                                  .arg(rs->IdxField(1).IntegerValue())
                                  .arg(rs->IdxField(2).IntegerValue())
                                  .arg(rs->IdxField(3).IntegerValue())
                            : "<" + rs.Error() + ">";
    (void)db.Close();
    return rows;
}

// `from` as a killed writer leaves it at `set`: pages of an unfinished
// change in the file with its hot journal beside, or commits in its log.
void LeaveMidWrite(const QString& from, const QString& set, Beside beside, Touches touches, const char* update) {
    for (const QString& suffix : kSuffixes) QFile::remove(set + suffix);
    if (beside == Beside::HotJournal) {
        ASSERT_TRUE(hotjournal::CopyWithHotJournal(
            from, set, touches == Touches::FirstTable ? update : "UPDATE u SET blob = randomblob(1000)"));
        return;
    }
    ASSERT_TRUE(QFile::copy(from, set));
    ASSERT_TRUE(hotjournal::KillAfterWalCommits(set, 0, 20,
                                                touches == Touches::FirstTable
                                                    ? "INSERT INTO t (name) VALUES ('logged')"
                                                    : "UPDATE u SET blob = randomblob(1000) WHERE rowid = 100"));
}

struct Expected {
    bool sound;       // the journal or the log mends the damage
    bool lightFinds;  // unsound: the start's check refuses it
    QString rows;     // sound: what Rows() gives
};

// The set at `set` taken by `entry`, on a copy of its own: refused with
// every file as it lay, or taken and then sound. The trial keeps two pages
// in memory at most, so that it uses its private file too.
void Take(const QString& set, Entry entry, bool journal, const Expected& expected, const std::string& what) {
    const QString work = set + ".work", copy = set + ".copy";
    ASSERT_NO_FATAL_FAILURE(Lay(set, work));
    QFile::remove(copy);
    const std::vector<QByteArray> before = Bytes(work);
    const qint64 besideSize = QFileInfo(set + (journal ? "-journal" : "-wal")).size();
    std::vector<TrialUse> uses;
    DatabaseFileSteps steps;
    steps.TrialMemory = 2 * kPage;
    steps.Tried = [&](const TrialUse& use) { uses.push_back(use); };
    DatabaseFileResult r = CheckDatabaseFile(work, {"t"}, entry != Start, steps);
    if (r && entry == Restore) r = BackupDatabase(work, copy, false, steps);
    const bool taken = expected.sound || (entry == Start && !expected.lightFinds);
    EXPECT_EQ(bool(r), taken) << what << ": " << r.message.toStdString();
    EXPECT_FALSE(uses.empty()) << what;
    for (const TrialUse& use : uses) {
        EXPECT_LE(use.memoryPeak, 2 * kPage) << what;
        EXPECT_LE(use.diskPeak, besideSize) << what;
    }
    if (!taken) {
        EXPECT_FALSE(r.undecided || r.untried) << what << ": " << r.message.toStdString();
        if (journal) {
            EXPECT_FALSE(RollBackUnfinishedWrite(work)) << what;
            EXPECT_FALSE(BackupDatabase(work, copy)) << what;
        }
        EXPECT_EQ(Bytes(work), before) << what << ": every file as it lay";
        EXPECT_FALSE(QFile::exists(copy)) << what;
        return;
    }
    if (!expected.sound) return;
    for (const QString& f : entry == Restore ? QStringList{work, copy} : QStringList{work}) {
        EXPECT_EQ(Rows(f), expected.rows) << what << " " << f.toStdString();
        EXPECT_EQ(hotjournal::IntegrityCheck(f), "ok") << what << " " << f.toStdString();
    }
}

}  // namespace damaged

// A file left mid-write and damaged, with a hot journal beside it or commits
// in a log, as each entry takes it: the start's light check, the path's
// whole one, and a restore (the whole check, then the copy). One the trial
// cannot prove sound is refused, and none of its files is changed, removed
// or played into another; one whose damage its journal or log mends is
// taken, and is then sound. The light check asks of a damaged file what it
// asks of the plain file with the same damage: garbage in pages neither
// companion holds passes it in both (only the whole check finds it).
TEST_F(DatabaseFileTest, ADamagedFileAndItsCompanionsStayAsTheyLie) {
    using namespace damaged;
    const QString larger = dir.filePath("larger.db");
    ASSERT_TRUE(QFile::copy(source, larger));
    ASSERT_NO_FATAL_FAILURE(AddSecondTable(larger));
    const int pages = int(QFileInfo(larger).size() / kPage);
    const auto garbage = [](QByteArray& file, int page) {
        for (qsizetype i = (page - 1) * kPage; i < std::min(file.size(), page * kPage); ++i)
            file[i] = char((i * 31 + 7) & 0xff);
    };
    // Cut where the file ended before the unfinished change (which may
    // have made it longer), as the journal says.
    const auto cut = [pages](QByteArray& file, int count) { file.truncate((pages - count) * kPage); };
    const struct Case {
        const char* name;
        Touches touches;
        std::function<void(QByteArray&, const Pages& held)> damage;
        bool sound;
        bool lightFinds;
    } cases[] = {
        {"one page cut, which neither holds", Touches::FirstTable, [&](QByteArray& f, const Pages&) { cut(f, 1); },
         false, true},
        {"two pages cut", Touches::FirstTable, [&](QByteArray& f, const Pages&) { cut(f, 2); }, false, true},
        {"cut off in the middle", Touches::FirstTable, [&](QByteArray& f, const Pages&) { cut(f, pages / 2); }, false,
         true},
        {"garbage in the second half's pages, which neither holds", Touches::FirstTable,
         [&](QByteArray& f, const Pages& held) {
             for (int page = pages / 2 + 1; page <= pages; ++page)
                 if (!held.count(page)) garbage(f, page);
         },
         false, false},
        {"garbage in every page it holds", Touches::FirstTable,
         [&](QByteArray& f, const Pages& held) {
             for (const int page : held) garbage(f, page);
         },
         true, false},
        {"one page cut, which it holds", Touches::LastPage, [&](QByteArray& f, const Pages&) { cut(f, 1); }, true,
         false},
    };
    const QString set = dir.filePath("set.db");
    for (const Case& c : cases) {
        for (const Beside beside : {Beside::HotJournal, Beside::Log}) {
            const bool journal = beside == Beside::HotJournal;
            const std::string what = c.name + std::string(journal ? ", hot journal" : ", log");
            ASSERT_NO_FATAL_FAILURE(LeaveMidWrite(larger, set, beside, c.touches, kUpdate)) << what;
            const Pages held = hotjournal::HeldPages(set + (journal ? "-journal" : "-wal"));
            ASSERT_FALSE(held.empty()) << what;
            ASSERT_EQ(held.count(pages), c.touches == Touches::LastPage ? 1u : 0u) << what << ": the last page";
            QByteArray file = GetFile(set);
            c.damage(file, held);
            PutFile(set, file);
            if (!c.sound) {
                if (journal) {
                    // Beside the journal, a log and its index of another file.
                    PutFile(set + "-wal", QByteArray(8192, 'w'));
                    PutFile(set + "-shm", QByteArray(32768, 's'));
                }
                const QString plain = dir.filePath("plain.db");
                QByteArray same = GetFile(larger);
                c.damage(same, held);
                PutFile(plain, same);
                EXPECT_EQ(bool(CheckDatabaseFile(plain, {"t"}, false)), !c.lightFinds) << what << ": plain";
                EXPECT_FALSE(CheckDatabaseFile(plain, {"t"}, true)) << what << ": plain";
            }
            const Expected expected{.sound = c.sound,
                                    .lightFinds = c.lightFinds,
                                    .rows = journal || c.touches == Touches::LastPage ? "72 100 0" : "92 100 0"};
            for (const Entry entry : {Start, Path, Restore})
                ASSERT_NO_FATAL_FAILURE(
                    Take(set, entry, journal, expected,
                         what + " / " + std::vector<std::string>{"start", "path", "restore"}[entry]));
        }
    }
}

}  // namespace

// A database reached through a symbolic link, its file in another folder
// with what a killed writer left beside it: the start's check, the path's
// and a restore from it and into it work on the file the link names, with
// its companions; every commit is there, and the link stays a link.
TEST_F(DatabaseFileTest, AFileReachedThroughALinkIsTakenWithItsCompanions) {
    using hotjournal::Left;
    struct Case {
        const char* name;
        Left left;
        int rows;
    } cases[] = {
        {"hot journal", Left::HotJournal, 72},
        {"commits in a -wal", Left::WalCommits, 172},
        {"checkpoint killed half-way", Left::HalfCheckpoint, 172},
    };
    enum Step { Start, Path, RestoreFrom, RestoreInto };
    for (const Case& c : cases) {
        for (const Step step : {Start, Path, RestoreFrom, RestoreInto}) {
            const QString where = QString("%1-%2").arg(int(c.left)).arg(int(step));
            ASSERT_TRUE(QDir(dir.path()).mkpath(where + "/elsewhere") && QDir(dir.path()).mkpath(where + "/here"));
            const QString real = dir.filePath(where + "/elsewhere/real.db");
            const QString link = dir.filePath(where + "/here/Data.orvalendb");
            ASSERT_TRUE(QFile::copy(source, real));
            ASSERT_TRUE(
                hotjournal::LeaveBeside(real, c.left, kUpdate, "INSERT INTO t (name) VALUES (hex(randomblob(2000)))"))
                << c.name;
            ASSERT_TRUE(QFile::link(real, link));
            const QString copy = dir.filePath(where + "/copy.db");
            DatabaseFileResult r;
            switch (step) {
            case Start: r = CheckDatabaseFile(link, {"t"}, false); break;
            case Path: r = CheckDatabaseFile(link, {"t"}, true); break;
            case RestoreFrom: r = BackupDatabase(link, copy); break;
            case RestoreInto: {
                r = BackupDatabase(link, copy);
                // The file restored into the linked one, in place and whole.
                if (r) r = BackupDatabase(source, link, true);
                if (r) r = BackupDatabase(copy, link);
                break;
            }
            }
            const std::string what = c.name + std::string(" / step ") + std::to_string(int(step));
            EXPECT_TRUE(r) << what << ": " << r.message.toStdString();
            EXPECT_TRUE(QFileInfo(link).isSymLink()) << what;
            EXPECT_EQ(QFileInfo(link).canonicalFilePath(), QFileInfo(real).canonicalFilePath()) << what;
            EXPECT_EQ(QDir(dir.filePath(where + "/here")).entryList(QDir::Files | QDir::System | QDir::Hidden),
                      QStringList{"Data.orvalendb"})
                << what << ": nothing set aside or left beside the link";
            for (const QString& f : step == RestoreFrom ? QStringList{link, copy} : QStringList{link}) {
                Database db(f);
                ASSERT_TRUE(db.Connect()) << what;
                auto rs = db.SelectSQL("SELECT count(*), (SELECT name FROM t WHERE id = 72) FROM t");
                ASSERT_TRUE(rs) << what;
                EXPECT_EQ(rs->IdxField(1).IntegerValue(), c.rows) << what << " " << f.toStdString();
                EXPECT_EQ(rs->IdxField(2).StringValue(), "72") << what;
                EXPECT_TRUE(db.Close());
            }
            EXPECT_EQ(hotjournal::IntegrityCheck(real), "ok") << what;
        }
    }
}

// The start's and the path's check and a backup of a file that another
// program holds while it writes: every wait goes through the step given (on
// the window's thread, the one that keeps it painting), a pause at a time,
// with no wait of SQLite's own between (measured, not waited on: a wait of
// SQLite's own between two tries would show as a gap), and the work goes
// on once the holder commits.
TEST_F(DatabaseFileTest, AFileHeldWhileItIsWrittenIsWaitedForThroughTheStep) {
    {
        Database db(source);
        ASSERT_TRUE(db.Connect() && db.ExecuteSQL("CREATE TABLE held (b BLOB)") && db.Commit() && db.Close());
    }
    using Clock = std::chrono::steady_clock;
    enum Step { Start, Path, Backup };
    for (const Step step : {Start, Path, Backup}) {
        hotjournal::Holder holder(source);
        ASSERT_TRUE(holder.Holding());
        std::vector<int> waits;
        std::vector<Clock::time_point> moments{Clock::now()};
        DatabaseFileSteps steps;
        steps.Wait = [&](int ms) {
            moments.push_back(Clock::now());
            waits.push_back(ms);
            if (waits.size() == 3) {
                EXPECT_TRUE(holder.Release());
            }
            moments.push_back(Clock::now());
            return WaitEnd::Waited;
        };
        const DatabaseFileResult r = step == Backup ? BackupDatabase(source, dir.filePath("copy.db"), false, steps)
                                                    : CheckDatabaseFile(source, {"t"}, step == Path, steps);
        moments.push_back(Clock::now());
        EXPECT_TRUE(r) << step << ": " << r.message.toStdString();
        EXPECT_GE(waits.size(), 3u) << step;
        for (const int ms : waits) EXPECT_TRUE(ms > 0 && ms <= WaitPolicy::kLongestPauseMs) << step << ": " << ms;
        // Between each wait and the next (the holder's commit aside; the work
        // before the first and after the last is the check's own). A wait of
        // SQLite's own would be a whole busy time-out; half of one leaves room
        // for a loaded machine.
        for (size_t i = 2; i + 3 < moments.size(); i += 2)
            EXPECT_LT(moments[i + 1] - moments[i], std::chrono::milliseconds(WaitPolicy::kWriteTotalMs / 2))
                << step << " gap " << i / 2;
    }
    // One that never lets go: the waits add up to a write's total for the
    // check of the journal and one for the copy.
    hotjournal::Holder holder(source);
    ASSERT_TRUE(holder.Holding());
    int waited = 0;
    DatabaseFileSteps steps;
    steps.Wait = [&](int ms) {
        waited += ms;
        return WaitEnd::Waited;
    };
    const DatabaseFileResult r = BackupDatabase(source, dir.filePath("never.db"), false, steps);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.message, "database is locked");
    EXPECT_TRUE(r.busy);
    EXPECT_EQ(waited, 2 * WaitPolicy::kWriteTotalMs);
}

// Held past the wait by a program that writes to the file meanwhile (its
// journal grows as each trial ends): the check and the backup say that
// another connection held the file, however often the trial was made again.
TEST_F(DatabaseFileTest, AFileHeldPastTheWaitIsBusyWhateverItsHolderWrote) {
    {
        Database db(source);
        ASSERT_TRUE(db.Connect() && db.ExecuteSQL("CREATE TABLE held (b BLOB)") && db.Commit() && db.Close());
    }
    hotjournal::Holder holder(source);
    ASSERT_TRUE(holder.Holding());
    int trials = 0;
    DatabaseFileSteps steps;
    steps.Wait = [](int) { return WaitEnd::GaveUp; };
    steps.Tried = [&](const TrialUse&) {
        ++trials;
        QFile journal(source + "-journal");
        ASSERT_TRUE(journal.open(QIODevice::Append));
        journal.write(QByteArray(512, '\0'));
    };
    for (const bool backup : {false, true}) {
        const DatabaseFileResult r = backup ? BackupDatabase(source, dir.filePath("copy.db"), false, steps)
                                            : CheckDatabaseFile(source, {"t"}, true, steps);
        EXPECT_FALSE(r) << backup;
        EXPECT_EQ(r.message, "database is locked") << backup;
        EXPECT_TRUE(r.busy && r.undecided) << backup;
    }
    EXPECT_EQ(trials, 3) << "the check's trial made again each time";
    EXPECT_TRUE(holder.Release());
}

// Another program's save under way, step by step. Begun, its journal live
// and nothing of it in the file, the file is read as it lies and at once:
// the journal is not taken for one a killed writer left, nothing of it is
// played into the trial. Once pages of it are in the file, the trial waits
// for the writer and never reads the half-written file: a wait given up
// finds nothing wrong with it and leaves it as it lay, and a wait that
// lasts until the commit tries only what was committed.
TEST_F(DatabaseFileTest, AWriteUnderWayIsWaitedForAndNeverTriedHalfDone) {
    // Each step grows every row by a hundred bytes: the table spills out of a one-page cache.
    hotjournal::StepsOfAWrite writer(source, "UPDATE t SET name = name || ' begun' WHERE id = 1",
                                     "UPDATE t SET name = name || ' ' || hex(randomblob(50))");
    ASSERT_TRUE(writer.Begun());
    const QByteArray asCommitted = GetFile(source);
    int pauses = 0;
    bool committed = false, triedHalfDone = false;
    std::vector<TrialUse> trials;
    DatabaseFileSteps steps;
    steps.Wait = [&](int) {
        ++pauses;
        return WaitEnd::Waited;
    };
    steps.Tried = [&](const TrialUse& use) {
        trials.push_back(use);
        triedHalfDone |= !committed;
    };
    DatabaseFileResult r = CheckDatabaseFile(source, {"t"}, true, steps);
    EXPECT_TRUE(r) << r.message.toStdString();
    EXPECT_EQ(pauses, 0) << "a write with nothing in the file holds no reader off";
    ASSERT_FALSE(trials.empty());
    for (const TrialUse& use : trials)
        EXPECT_EQ(use.memoryPeak + use.diskPeak, 0) << "nothing of the live journal was played into the trial";
    EXPECT_EQ(GetFile(source), asCommitted);
    EXPECT_TRUE(QFile::exists(source + "-journal")) << "the writer's journal stays";

    ASSERT_TRUE(writer.Spill());
    const QByteArray halfWritten = GetFile(source), journal = GetFile(source + "-journal");
    ASSERT_NE(halfWritten, asCommitted) << "pages of the write are in the file";
    pauses = 0;
    steps.Wait = [&](int) { return ++pauses < 3 ? WaitEnd::Waited : WaitEnd::GaveUp; };
    r = CheckDatabaseFile(source, {"t"}, true, steps);
    EXPECT_FALSE(r);
    EXPECT_TRUE(r.undecided && r.busy) << r.message.toStdString();
    EXPECT_EQ(pauses, 3);
    EXPECT_EQ(GetFile(source), halfWritten);
    EXPECT_EQ(GetFile(source + "-journal"), journal);

    pauses = 0;
    triedHalfDone = false;
    steps.Wait = [&](int) {
        if (++pauses == 3) committed = writer.Commit();
        return WaitEnd::Waited;
    };
    r = CheckDatabaseFile(source, {"t"}, true, steps);
    EXPECT_TRUE(committed);
    EXPECT_TRUE(r) << r.message.toStdString();
    EXPECT_FALSE(triedHalfDone) << "every trial ended after the commit";
    EXPECT_FALSE(QFile::exists(source + "-journal"));
    EXPECT_TRUE(Names(source).startsWith("1 begun ")) << Names(source).left(80).toStdString();
    EXPECT_EQ(hotjournal::IntegrityCheck(source), "ok");
}

// A connection's own wait for a file another program holds while it writes
// goes through its wait step, in SQLite's pauses and no longer in all than
// its time-out (a read: four of them); a pause given up fails the read as
// busy at once, without asking whether to wait again. Each wait's end is
// told once, and a holder that lets go ends the wait with the read done.
TEST_F(DatabaseFileTest, AConnectionWaitsForAHeldFileThroughItsStep) {
    {
        Database db(source);
        ASSERT_TRUE(db.Connect() && db.ExecuteSQL("CREATE TABLE held (b BLOB)") && db.Commit() && db.Close());
    }
    struct Case {
        const char* name;
        int turns;  // the pause that lets go or gives up; 0: neither
        bool giveUp;
        bool read;     // the read got its rows
        int waitedMs;  // all the pauses asked for
        int asked;     // the busy read handler's questions
    } cases[] = {
        {"never let go", 0, false, false, WaitPolicy::kReadTotals * WaitPolicy::kWriteTotalMs, 1},
        {"given up", 5, true, false, WaitPolicy::WaitedBefore(5), 0},
        {"let go", 5, false, true, WaitPolicy::WaitedBefore(5), 0},
    };
    for (const Case& c : cases) {
        hotjournal::Holder holder(source);
        ASSERT_TRUE(holder.Holding()) << c.name;
        Database db(source);
        int turns = 0, waited = 0, asked = 0, ended = 0;
        db.SetBusyReadHandler([&](const Failure&) { return ++asked > 1; });
        db.SetWaitStep(
            [&](int ms) {
                waited += ms;
                if (++turns != c.turns) return WaitEnd::Waited;
                if (c.giveUp) return WaitEnd::GaveUp;
                EXPECT_TRUE(holder.Release()) << c.name;
                return WaitEnd::Waited;
            },
            [&] { ++ended; });
        const Status connected = db.Connect();
        const Result<RecordSetPtr> rs = connected ? db.SelectSQL("SELECT count(*) FROM t") : connected.Why();
        EXPECT_EQ(bool(rs), c.read) << c.name;
        if (!c.read) {
            EXPECT_TRUE(IsBusy(rs.Why())) << c.name << ": " << rs.Error().toStdString();
        }
        EXPECT_EQ(waited, c.waitedMs) << c.name;
        EXPECT_EQ(asked, c.asked) << c.name;
        EXPECT_EQ(ended, 1) << c.name;
        (void)db.Close();
        if (c.turns == 0 || c.giveUp) {
            EXPECT_TRUE(holder.Release()) << c.name;
        }
    }
}

// A connection that waits for a file another program holds while it writes.
class HeldWait : public DatabaseFileTest {
protected:
    void SetUp() override {
        DatabaseFileTest::SetUp();
        db.SetDatabaseFile(source);
        ASSERT_TRUE(db.Connect() && db.ExecuteSQL("CREATE TABLE held (b BLOB)") && db.Commit());
        const Result<RecordSetPtr> first = db.SelectSQL("SELECT id, name FROM t WHERE id = 1");
        ASSERT_TRUE(first);
        row = *first;
        holder = std::make_unique<hotjournal::Holder>(source);
        ASSERT_TRUE(holder->Holding());
    }
    void TearDown() override {
        if (holder && holder->Holding()) {
            EXPECT_TRUE(holder->Release());
        }
    }
    QString Name(int id) {
        Database other(source);
        const Result<RecordSetPtr> rs = other.Connect() ? other.SelectSQL("SELECT name FROM t WHERE id = ?", {id})
                                                        : Result<RecordSetPtr>(Failure{});
        return rs && rs->RowCount() ? rs->IdxField(1).StringValue() : QString("<none>");
    }
    static Failure Why(const Status& s) { return s ? Failure{} : s.Why(); }
    template <typename T>
    static Failure Why(const Result<T>& r) {
        return r ? Failure{} : r.Why();
    }

    Database db;
    RecordSetPtr row;  // read before the holder came
    std::unique_ptr<hotjournal::Holder> holder;
};

// While a connection waits, the events its wait runs may use it again (a
// timer, a queued call): every such use, scoped or not, is answered busy and
// never as a failed connection, touches neither the file nor the waiting
// operation, which goes on and stores its own work once the file is free.
TEST_F(HeldWait, ANestedUseWhileAConnectionWaitsIsAnsweredBusyAndTouchesNothing) {
    const std::vector<std::pair<const char*, std::function<Failure()>>> nested = {
        {"read scope", [&] { return Why(ConnectionScope(&db).Opened()); }},
        {"write scope", [&] { return Why(ConnectionScope(&db, ConnectionScope::Write).Opened()); }},
        {"select", [&] { return Why(db.SelectSQL("SELECT count(*) FROM t")); }},
        {"batches",
         [&] { return Why(db.SelectBatches("SELECT id FROM t", {}, 10, [](RecordSetPtr) { return true; })); }},
        {"columns", [&] { return Why(db.TableColumns("t")); }},
        {"statement", [&] { return Why(db.ExecuteSQL("UPDATE t SET name = 'nested'")); }},
        {"script", [&] { return Why(db.ExecuteScript("UPDATE t SET name = 'nested'; DELETE FROM t")); }},
        {"insert",
         [&] {
             return Why(db.InsertRecord("t", {{"name", "nested"}}));
         }},
        {"begin", [&] { return Why(db.BeginWrite()); }},
        {"commit", [&] { return Why(db.Commit()); }},
        {"rollback", [&] { return Why(db.Rollback()); }},
        {"close", [&] { return Why(db.Close()); }},
        {"connect", [&] { return Why(db.Connect()); }},
        {"row update",
         [&] {
             if (!row->Edit()) return Failure{1, "no edit"};
             row->Field("name").SetValue("nested");
             return Why(row->Update());
         }},
        {"row delete", [&] { return Why(row->DeleteRecord()); }},
    };
    int pauses = 0;
    bool waitingSeen = false;
    db.SetWaitStep([&](int) {
        if (++pauses == 3) {
            waitingSeen = db.IsWaiting();
            for (const auto& [name, use] : nested) {
                const Failure why = use();
                EXPECT_EQ(why.code, 5) << name << ": " << why.message.toStdString();
                EXPECT_TRUE(IsBusy(why)) << name;
                EXPECT_FALSE(why.connection) << name;
                EXPECT_TRUE(db.IsConnected()) << name;
            }
            EXPECT_TRUE(holder->Release());
        }
        return WaitEnd::Waited;
    });
    ConnectionScope scope(&db, ConnectionScope::Write);
    ASSERT_TRUE(scope) << scope.Opened().Error().toStdString();
    EXPECT_TRUE(waitingSeen);
    EXPECT_FALSE(db.IsWaiting());
    ASSERT_TRUE(db.ExecuteSQL("UPDATE t SET name = 'outer' WHERE id = 2"));
    ASSERT_TRUE(scope.Commit());
    EXPECT_GE(pauses, 3);
    EXPECT_EQ(Name(1), "1") << "nothing of the nested uses reached the file";
    EXPECT_EQ(Name(2), "outer");
    EXPECT_EQ(Name(72), "72");
}

// The pointer shows that the program waits once the wait has lasted 200 ms
// by its clock, never before (a brief contention does not flicker it), and
// is gone after on every way out: the holder lets go, the user gives up, the
// time runs out, the step throws. While the user is asked whether to wait
// again, the pointer is the ordinary one and the connection still takes no
// other use.
TEST_F(HeldWait, ThePointerShowsALongWaitUntilItEndsOnEveryPath) {
    enum Way { LetGo, GiveUp, RunOut, Throw };
    for (const Way way : {LetGo, GiveUp, RunOut, Throw}) {
        int64_t waited = 0;
        int early = 0, late = 0, shown = 0, asked = 0;
        bool acted = false;
        db.SetWaitStep(WaitStep(
            [&](int ms) {
                const QCursor* pointer = QGuiApplication::overrideCursor();
                const bool busy = pointer && pointer->shape() == Qt::BusyCursor;
                if (waited < WaitPolicy::kPointerAfterMs) {
                    early += busy;
                } else {
                    ++late;
                    shown += busy;
                }
                waited += ms;
                if (waited < 400 || std::exchange(acted, true)) return WaitEnd::Waited;
                if (way == LetGo) {
                    EXPECT_TRUE(holder->Release());
                }
                if (way == Throw) throw std::runtime_error("the step cannot run");
                return way == GiveUp ? WaitEnd::GaveUp : WaitEnd::Waited;
            },
            [&] { return waited; }));
        db.SetBusyReadHandler([&](const Failure&) {
            ++asked;
            EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << way;
            EXPECT_TRUE(db.IsWaiting()) << way;
            EXPECT_FALSE(ConnectionScope(&db)) << way;
            return false;
        });
        std::optional<Result<RecordSetPtr>> rs;
        try {
            rs.emplace(db.SelectSQL("SELECT count(*) FROM t"));
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "the step cannot run");
        }
        EXPECT_EQ(rs.has_value(), way != Throw) << way;
        if (rs) {
            EXPECT_EQ(bool(*rs), way == LetGo) << way;
            if (!*rs) {
                EXPECT_TRUE(IsBusy(rs->Why())) << way;
            }
        }
        EXPECT_EQ(early, 0) << way << ": not before 200 ms";
        EXPECT_GT(late, 0) << way;
        EXPECT_EQ(shown, late) << way;
        EXPECT_EQ(asked, way == RunOut ? 1 : 0) << way;
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << way << ": the pointer as it was";
        if (way == LetGo) holder = std::make_unique<hotjournal::Holder>(source);
        ASSERT_TRUE(holder->Holding());
    }
}

// A window that stood when a wait began and is closed by the wait's events
// (a queued close, as its close box comes) stays, deleted on close or not,
// until the code that waited is done; it closes once the event loop that ran
// that code has it again. What is deleted meanwhile goes then too; a window
// shown during the wait closes at once. Through the program's own step.
TEST_F(HeldWait, AWindowClosedDuringAWaitClosesAfterTheCodeThatWaited) {
    struct Counted : QWidget {
        int closes = 0;
        void closeEvent(QCloseEvent* e) override {
            ++closes;
            QWidget::closeEvent(e);
        }
    };
    QPointer<Counted> standing = new Counted;
    standing->setAttribute(Qt::WA_DeleteOnClose);
    standing->show();
    Counted kept;
    kept.show();
    QPointer<QObject> deleted = new QObject;
    QPointer<QWidget> shownDuring;
    CountingClock clock;
    bool stood = true, shownClosed = false;
    db.SetWaitStep(clock.Step([&](int64_t now) {
        if (now == 0) {
            QMetaObject::invokeMethod(standing, &QWidget::close, Qt::QueuedConnection);
            QMetaObject::invokeMethod(&kept, &QWidget::close, Qt::QueuedConnection);
            QMetaObject::invokeMethod(deleted, &QObject::deleteLater, Qt::QueuedConnection);
            QMetaObject::invokeMethod(
                qApp,
                [&] {
                    shownDuring = new QWidget;
                    shownDuring->setAttribute(Qt::WA_DeleteOnClose);
                    shownDuring->show();
                    shownClosed = shownDuring->close();
                },
                Qt::QueuedConnection);
        }
        stood &= standing && standing->isVisible() && standing->closes == 0 && kept.isVisible() && deleted;
        if (now >= 500 && holder->Holding()) {
            EXPECT_TRUE(holder->Release());
        }
    }));
    bool ran = false, stoodAfter = false;
    // The code that waits runs in an event of the loop, as a command does.
    QMetaObject::invokeMethod(
        qApp,
        [&] {
            const Result<RecordSetPtr> rs = db.SelectSQL("SELECT count(*) FROM t");
            ASSERT_TRUE(rs) << rs.Error().toStdString();
            EXPECT_EQ(rs->IdxField(1).IntegerValue(), 72);
            stoodAfter = standing && standing->isVisible() && kept.isVisible() && deleted;
            ran = true;
        },
        Qt::QueuedConnection);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return ran && !standing && !kept.isVisible() && !deleted && !shownDuring; }, 60000));
    EXPECT_GE(clock.now, 500);
    EXPECT_TRUE(stood) << "nothing closed or went during the wait";
    EXPECT_TRUE(stoodAfter) << "nor before the code that waited was done";
    EXPECT_EQ(kept.closes, 1);
    EXPECT_TRUE(shownClosed) << "a window shown during the wait closes as ever";
    EXPECT_TRUE(shownDuring.isNull());
}

// The program's quit asked during a wait (its own, or Qt's) comes once the
// wait is over, after the closes asked before it: the wait goes on to its
// end meanwhile, and the event loop then ends with the code asked.
TEST_F(HeldWait, TheProgramsQuitDuringAWaitComesAfterIt) {
    for (const bool own : {true, false}) {
        QWidget window;
        window.show();
        CountingClock clock;
        db.SetWaitStep(clock.Step([&](int64_t now) {
            if (now == 0) {
                QMetaObject::invokeMethod(&window, &QWidget::close, Qt::QueuedConnection);
                QMetaObject::invokeMethod(
                    qApp, [own] { own ? ExitAfterWaits(7) : QCoreApplication::quit(); }, Qt::QueuedConnection);
            }
            if (now >= 500 && holder->Holding()) {
                EXPECT_TRUE(holder->Release());
            }
        }));
        std::optional<Result<RecordSetPtr>> rs;
        bool openAfter = false;
        QTimer::singleShot(0, [&] {
            rs.emplace(db.SelectSQL("SELECT count(*) FROM t"));
            openAfter = window.isVisible();
        });
        // A bound for a wrong test, not a measure: the quit ends the loop.
        QTimer bound;
        bound.setSingleShot(true);
        QObject::connect(&bound, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        bound.start(60000);
        EXPECT_EQ(QCoreApplication::exec(), own ? 7 : 0) << own;
        ASSERT_TRUE(rs.has_value()) << own;
        EXPECT_TRUE(*rs) << own << ": the wait went on to its end";
        EXPECT_GE(clock.now, 500) << own;
        EXPECT_TRUE(openAfter) << own;
        EXPECT_FALSE(window.isVisible()) << own << ": closed before the loop ended";
        holder = std::make_unique<hotjournal::Holder>(source);
        ASSERT_TRUE(holder->Holding());
    }
}

// A dialog done during a wait (done with a code, accept, reject) stays until
// the code that waited is done, then ends as it was asked, its modal loop
// returning that result; a plain close still ends it as its close box does.
TEST_F(HeldWait, ADialogDoneDuringAWaitEndsWithTheResultItWasGiven) {
    struct Case {
        const char* name;
        std::function<void(QDialog&)> ask;
        int result;
    };
    const std::vector<Case> cases = {
        {"done", [](QDialog& d) { d.done(3); }, 3},
        {"accept", [](QDialog& d) { d.accept(); }, QDialog::Accepted},
        {"reject", [](QDialog& d) { d.reject(); }, QDialog::Rejected},
        {"close", [](QDialog& d) { d.close(); }, QDialog::Rejected},
    };
    for (const Case& c : cases) {
        QDialog dialog;
        CountingClock clock;
        db.SetWaitStep(clock.Step([&](int64_t now) {
            if (now == 0)
                QMetaObject::invokeMethod(
                    &dialog, [&] { c.ask(dialog); }, Qt::QueuedConnection);
            if (now >= 500 && holder->Holding()) {
                EXPECT_TRUE(holder->Release());
            }
        }));
        bool read = false, stoodAfter = false;
        QTimer::singleShot(0, &dialog, [&] {
            read = bool(db.SelectSQL("SELECT count(*) FROM t"));
            stoodAfter = dialog.isVisible();
        });
        // A bound for a wrong test, not a measure.
        QTimer::singleShot(60000, &dialog, [&] { dialog.done(99); });
        EXPECT_EQ(dialog.exec(), c.result) << c.name;
        EXPECT_TRUE(read) << c.name;
        EXPECT_TRUE(stoodAfter) << c.name << ": the dialog stayed until the code that waited was done";
        holder = std::make_unique<hotjournal::Holder>(source);
        ASSERT_TRUE(holder->Holding());
    }
}

// What runs during a pause and throws (a queued call, a timer) is neither
// let through SQLite nor turned into a busy file: the operation that waited
// throws it, its text whole, as it would have gone on outside a wait. The
// connection is left as the failed statement leaves it: the next operation
// has the file once it is free.
TEST_F(HeldWait, AnExceptionDuringAPauseGoesOnPastSQLite) {
    const QString copy = dir.filePath("copy.db"), from = dir.filePath("from.db");
    {
        Database o(from);
        ASSERT_TRUE(o.CreateDatabaseFile() && o.ExecuteSQL("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT)") &&
                    o.Commit() && o.Close());
    }
    DatabaseFileSteps steps;
    const std::vector<std::tuple<const char*, bool, std::function<void()>>> cases = {
        {"select, queued call", false, [&] { (void)db.SelectSQL("SELECT count(*) FROM t"); }},
        {"write scope, timer", true, [&] { const ConnectionScope scope(&db, ConnectionScope::Write); }},
        {"file check, queued call", false, [&] { (void)CheckDatabaseFile(source, {"t"}, false, steps); }},
        {"backup, timer", true, [&] { (void)BackupDatabase(source, copy, false, steps); }},
        {"restore with its copy, timer", true, [&] { (void)RestoreDatabase(from, source, copy, steps); }},
        {"copy kept, queued call", false,
         [&] {
             (void)db.KeepCopyThen(
                 copy, [] {}, steps);
         }},
    };
    for (const auto& [name, timer, operation] : cases) {
        CountingClock clock;
        const WaitStep step = clock.Step([&, timer = timer](int64_t now) {
            if (now != 0) return;
            const auto fail = [] { throw std::runtime_error("the queued work failed"); };
            if (timer)
                QTimer::singleShot(0, fail);
            else
                QMetaObject::invokeMethod(qApp, fail, Qt::QueuedConnection);
        });
        db.SetWaitStep(step);
        steps.Wait = step;
        QString thrown;
        try {
            operation();
        } catch (const std::runtime_error& e) {
            thrown = e.what();
        }
        EXPECT_EQ(thrown, "the queued work failed") << name;
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << name;
        EXPECT_TRUE(holder->Release()) << name;
        db.SetWaitStep({});
        steps.Wait = {};
        {
            ConnectionScope scope(&db, ConnectionScope::Write);
            ASSERT_TRUE(scope) << name << ": " << scope.Opened().Error().toStdString();
            EXPECT_TRUE(db.ExecuteSQL("UPDATE t SET name = '1' WHERE id = 1")) << name;
            EXPECT_TRUE(scope.Commit()) << name;
        }
        EXPECT_TRUE(CheckDatabaseFile(source, {"t"}, false)) << name;
        EXPECT_EQ(Name(72), "72") << name;
        holder = std::make_unique<hotjournal::Holder>(source);
        ASSERT_TRUE(holder->Holding());
    }
}

// A hold whose work throws lets the file go on the way out: the copy
// stands, the connection open before stays open, and another connection
// has the file at once.
TEST_F(HeldWait, AHoldLetsTheFileGoWhenItsWorkThrows) {
    ASSERT_TRUE(holder->Release());
    const QString copy = dir.filePath("copy.db");
    EXPECT_THROW((void)db.KeepCopyThen(copy, [] { throw std::runtime_error("the work failed"); }), std::runtime_error);
    EXPECT_TRUE(db.IsConnected());
    EXPECT_TRUE(CheckDatabaseFile(copy, {"t"}, false));
    Database other(source);
    other.SetBusyTimeout(0);
    EXPECT_TRUE(other.Connect() && other.ExecuteSQL("UPDATE t SET name = 'after' WHERE id = 1") && other.Commit());
    EXPECT_TRUE(other.Close());
    EXPECT_EQ(Name(1), "after");
}

// A wait inside another's pause (a drag's store on the shared connection
// while a copy or a statement of a handle of its own waits) does not stretch
// the outer one: each wait's total, 5 s, holds by the clock, the nested one's
// time included. Both on one clock, through the program's own step.
TEST_F(HeldWait, AWaitInsideAnothersPauseKeepsTheOuterTotal) {
    const QString other = dir.filePath("other.db");
    {
        Database o(other);
        ASSERT_TRUE(o.CreateDatabaseFile() && o.ExecuteSQL("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT)") &&
                    o.Commit() && o.Close());
    }
    // Connected while the file was free.
    ASSERT_TRUE(holder->Release());
    Database second(source);
    ASSERT_TRUE(second.Connect());
    holder = std::make_unique<hotjournal::Holder>(source);
    ASSERT_TRUE(holder->Holding());
    DatabaseFileSteps steps;
    const std::vector<std::pair<const char*, std::function<bool()>>> outer = {
        {"a statement", [&] { return bool(second.ExecuteSQL("UPDATE t SET name = 'outer' WHERE id = 2")); }},
        {"a restore's copy", [&] { return bool(BackupDatabase(other, source, true, steps)); }},
    };
    for (const auto& [name, run] : outer) {
        CountingClock clock;
        std::optional<Status> inner;
        int64_t innerBegan = -1, innerEnded = -1;
        const WaitStep step = clock.Step([&](int64_t) {
            if (innerBegan >= 0) return;
            innerBegan = clock.now;
            QMetaObject::invokeMethod(
                qApp,
                [&] {
                    inner = db.ExecuteSQL("UPDATE t SET name = 'inner' WHERE id = 1");
                    innerEnded = clock.now;
                },
                Qt::QueuedConnection);
        });
        second.SetWaitStep(step);
        steps.Wait = step;
        db.SetWaitStep(clock.Step());
        EXPECT_FALSE(run()) << name << ": the holder never let go";
        ASSERT_TRUE(inner.has_value()) << name;
        EXPECT_TRUE(IsBusy(inner->Why())) << name;
        EXPECT_GE(innerEnded - innerBegan, WaitPolicy::kWriteTotalMs) << name << ": the inner wait its own total";
        EXPECT_GE(clock.now, WaitPolicy::kWriteTotalMs) << name;
        EXPECT_LE(clock.now, WaitPolicy::kWriteTotalMs + WaitPolicy::kLongestPauseMs)
            << name << ": the outer wait no longer than its total";
    }
}

// A Database deleted by the events of its own wait (a window's close that
// frees it) leaves its operation the connection it runs on: the operation
// goes on to its end, and the file is let go after it.
TEST_F(HeldWait, ADatabaseDeletedDuringItsOwnWaitEndsItsOperation) {
    const std::vector<std::pair<const char*, std::function<void(Database&)>>> uses = {
        {"connect", [](Database& d) { EXPECT_TRUE(d.Connect()); }},
        {"write scope",
         [](Database& d) {
             ConnectionScope scope(&d, ConnectionScope::Write);
             ASSERT_TRUE(scope) << scope.Opened().Error().toStdString();
             EXPECT_TRUE(scope.Commit());
         }},
    };
    for (const auto& [name, use] : uses) {
        auto* gone = new Database(source);
        CountingClock clock;
        gone->SetWaitStep(clock.Step([&](int64_t now) {
            if (now == 0)
                QMetaObject::invokeMethod(
                    qApp, [&] { delete std::exchange(gone, nullptr); }, Qt::QueuedConnection);
            if (now >= 500 && holder->Holding()) {
                EXPECT_TRUE(holder->Release());
            }
        }));
        use(*gone);
        EXPECT_EQ(gone, nullptr) << name << ": deleted during the wait";
        hotjournal::Writing after(source, "UPDATE t SET name = 'after' WHERE id = 3");
        EXPECT_TRUE(after.Holding()) << name << ": the file was let go";
        EXPECT_TRUE(after.LetGo());
        holder = std::make_unique<hotjournal::Holder>(source);
        ASSERT_TRUE(holder->Holding());
    }
}

// The trial of a file left mid-write makes no copy of it: with no temporary
// folder to be had (a small one, or none) the check and the roll-back still
// work, and a backup still copies what was committed.
TEST_F(DatabaseFileTest, AFileLeftMidWriteIsTriedWithoutATemporaryFolder) {
    const QByteArray tmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(dir.filePath("no such folder")));
    ASSERT_NO_FATAL_FAILURE(Crash());
    const DatabaseFileResult checked = CheckDatabaseFile(crashed, {"t"}, true);
    ASSERT_NO_FATAL_FAILURE(Crash());
    const DatabaseFileResult copied = BackupDatabase(crashed, dir.filePath("copy.db"));
    if (tmp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", tmp);
    EXPECT_TRUE(checked) << checked.message.toStdString();
    EXPECT_TRUE(copied) << copied.message.toStdString();
    EXPECT_FALSE(QFile::exists(crashed + "-journal"));
    EXPECT_EQ(Names(crashed), Committed());
    EXPECT_EQ(Names(dir.filePath("copy.db")), Committed());
}

// A trial whose files another program changes while it runs proves nothing
// of them: it is made again, and when they change each time, it says so and
// nothing is rolled back. The change comes as each trial ends, where a write
// of another program may fall.
TEST_F(DatabaseFileTest, ATrialIsTrustedOnlyWhenTheFilesDidNotChangeWhileItRan) {
    for (const int changed : {1, 3}) {  // the trials during which another program writes
        ASSERT_NO_FATAL_FAILURE(Crash());
        const QByteArray file = GetFile(crashed);
        // A write of another program: the journal a sector longer (zeros, nothing more to play back).
        const QByteArray journal = GetFile(crashed + "-journal") + QByteArray(512 * changed, '\0');
        int trials = 0;
        DatabaseFileSteps steps;
        steps.Tried = [&](const TrialUse&) {
            if (++trials > changed) return;
            QFile grown(crashed + "-journal");
            ASSERT_TRUE(grown.open(QIODevice::Append));
            grown.write(QByteArray(512, '\0'));
        };
        const DatabaseFileResult checked = CheckDatabaseFile(crashed, {"t"}, false, steps);
        if (changed < 3) {
            EXPECT_TRUE(checked) << checked.message.toStdString();
            EXPECT_EQ(trials, changed + 1);
            EXPECT_FALSE(QFile::exists(crashed + "-journal"));
            EXPECT_EQ(Names(crashed), Committed());
        } else {
            EXPECT_FALSE(checked);
            EXPECT_TRUE(checked.undecided);
            EXPECT_FALSE(checked.busy) << "no connection held it";
            EXPECT_EQ(checked.message, "another program wrote to the file while it was read");
            EXPECT_EQ(trials, 3);
            EXPECT_EQ(GetFile(crashed), file);
            EXPECT_EQ(GetFile(crashed + "-journal"), journal);
        }
    }
}

// Past its memory, a trial keeps its pages in a private file of the
// temporary folder, which nobody else sees and which is gone when it ends;
// where none can be made, the trial says why, the file counts as neither
// sound nor damaged, and its files stay as they lay.
TEST_F(DatabaseFileTest, ATrialPastItsMemoryKeepsItsPagesInAPrivateFileOrSaysWhyNot) {
    const QByteArray tmp = qgetenv("TMPDIR");
    const QString temporary = dir.filePath("temporary");
    ASSERT_TRUE(QDir().mkpath(temporary));
    std::vector<TrialUse> uses;
    DatabaseFileSteps steps;
    steps.TrialMemory = 0;
    steps.Tried = [&](const TrialUse& use) {
        uses.push_back(use);
        EXPECT_TRUE(QDir(temporary).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            << "never seen";
    };
    ASSERT_NO_FATAL_FAILURE(Crash());
    const qint64 journalSize = QFileInfo(crashed + "-journal").size();
    qputenv("TMPDIR", QFile::encodeName(temporary));
    const DatabaseFileResult checked = CheckDatabaseFile(crashed, {"t"}, true, steps);
    qputenv("TMPDIR", QFile::encodeName(dir.filePath("no such folder")));
    ASSERT_NO_FATAL_FAILURE(Crash());
    const QByteArray file = GetFile(crashed), journal = GetFile(crashed + "-journal");
    const DatabaseFileResult untried = CheckDatabaseFile(crashed, {"t"}, false, steps);
    const DatabaseFileResult copied = BackupDatabase(crashed, dir.filePath("copy.db"), false, steps);
    if (tmp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", tmp);

    EXPECT_TRUE(checked) << checked.message.toStdString();
    ASSERT_EQ(uses.size(), 3u);
    EXPECT_EQ(uses[0].memoryPeak, 0);
    EXPECT_GT(uses[0].diskPeak, 0);
    EXPECT_LE(uses[0].diskPeak, journalSize);
    EXPECT_TRUE(QDir(temporary).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
    for (const DatabaseFileResult& r : {untried, copied}) {
        EXPECT_FALSE(r);
        EXPECT_TRUE(r.untried);
        EXPECT_FALSE(r.undecided);
        EXPECT_EQ(r.message,
                  "the file cannot be tried: the trial's pages do not fit in memory, and no temporary file for them "
                  "can be made in " +
                      dir.filePath("no such folder") + ": No such file or directory");
    }
    EXPECT_EQ(GetFile(crashed), file);
    EXPECT_EQ(GetFile(crashed + "-journal"), journal);
    EXPECT_FALSE(QFile::exists(dir.filePath("copy.db")));
}

// The start's check of a file left mid-write by a large change (an
// interrupted VACUUM leaves such a journal), in a process whose address
// space may grow by less than the journal: the trial keeps to its bound,
// the rest in its private file, and the file is taken with what was
// committed.
TEST_F(DatabaseFileTest, ATrialUnderAnAddressSpaceLimitKeepsToItsBound) {
    const QString large = dir.filePath("large.db"), left = dir.filePath("left.db");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(large).constData(), &db), SQLITE_OK);
    // 80 MB of rows after the 72 of `t`.
    const int built = sqlite3_exec(db,
                                   "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN;"
                                   "CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT);"
                                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 72)"
                                   " INSERT INTO t (name) SELECT i FROM n;"
                                   "CREATE TABLE big (b BLOB);"
                                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000)"
                                   " INSERT INTO big SELECT randomblob(3900) FROM n; COMMIT;",
                                   nullptr, nullptr, nullptr);
    sqlite3_close(db);
    ASSERT_EQ(built, SQLITE_OK);
    ASSERT_TRUE(hotjournal::CopyWithHotJournal(
        large, left, "UPDATE big SET b = randomblob(3900); UPDATE t SET name = name || ' changed'", 1));
    QFile::remove(large);
    const qint64 journal = QFileInfo(left + "-journal").size();
    constexpr int kHeadroomMB = 48;
    ASSERT_GT(journal, qint64(kHeadroomMB) << 20) << "a journal larger than the headroom";
    const hotjournal::TrialRun run = hotjournal::TrialUnderAddressLimit(left, kHeadroomMB);
    ASSERT_EQ(run.exitCode, 0) << run.said.toStdString();
    const QStringList said = run.said.split('\n');
    ASSERT_GE(said.size(), 2) << run.said.toStdString();
    EXPECT_EQ(said[0], "taken");
    const QStringList use = said[1].split(' ');
    ASSERT_EQ(use.size(), 4) << said[1].toStdString();
    EXPECT_LE(use[1].toLongLong(), TrialView::kMemoryBound);
    EXPECT_GT(use[3].toLongLong(), 0);
    EXPECT_LE(use[3].toLongLong(), journal);
    EXPECT_FALSE(QFile::exists(left + "-journal"));
    EXPECT_EQ(hotjournal::IntegrityCheck(left), "ok");
    EXPECT_EQ(Names(left), Committed());
}
