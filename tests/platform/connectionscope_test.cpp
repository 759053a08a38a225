// The connection scope, the condition builder and two copies of the program
// writing to one file.
#include "platform/Condition.h"
#include "platform/Database.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orv;

namespace {

class ScopeTest : public testing::Test {
protected:
    void SetUp() override {
        path = dir.filePath("t.db");
        Database maker(path);
        ASSERT_TRUE(maker.CreateDatabaseFile());
        ASSERT_TRUE(
            maker.ExecuteScript("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT);"
                                "CREATE TABLE log (name TEXT);"
                                // A write whose second statement fails half-way: the trigger raises.
                                "CREATE TRIGGER refuse BEFORE INSERT ON log WHEN NEW.name = 'bad' BEGIN SELECT "
                                "RAISE(ABORT, 'refused'); END;"
                                "INSERT INTO t (name) VALUES ('one');"));
        ASSERT_TRUE(maker.Close());
        db.SetDatabaseFile(path);
        other.SetDatabaseFile(path);
        db.SetBusyTimeout(50);
        other.SetBusyTimeout(50);
    }
    // The names in t, as a third connection sees them.
    QStringList names() {
        Database look(path);
        auto rs = Select(&look, "name", "t", {}, "id", {"t"});
        QStringList out;
        if (!rs) return {"<failed: " + rs.Error() + ">"};
        for (; !rs->AtEOF(); rs->MoveNext()) out << rs->IdxField(1).StringValue();
        return out;
    }
    // Two statements in one write scope; the second may fail.
    Status twoStatements(Database& on, const QString& name, const QString& logged) {
        ConnectionScope scope(&on, ConnectionScope::Write);
        if (!scope) return scope.Opened();
        if (Status a = on.ExecuteSQL("INSERT INTO t (name) VALUES (?)", {name}); !a) return a;
        if (Status b = on.ExecuteSQL("INSERT INTO log (name) VALUES (?)", {logged}); !b) return b;
        return scope.Commit();
    }

    QTemporaryDir dir;
    QString path;
    Database db, other;
};

TEST_F(ScopeTest, AFailureHalfWayLeavesNothingAndTheNextWriteWorks) {
    const Status failed = twoStatements(db, "two", "bad");
    EXPECT_FALSE(failed);
    EXPECT_TRUE(failed.Error().contains("refused")) << failed.Error().toStdString();
    EXPECT_FALSE(db.IsConnected()) << "closed on the way out";
    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(names(), QStringList({"one"})) << "the first statement was rolled back";
    ASSERT_TRUE(twoStatements(db, "three", "fine"));
    EXPECT_EQ(names(), QStringList({"one", "three"}));
}

TEST_F(ScopeTest, AnEarlyReturnRollsBackAndAnOpenConnectionStaysOpen) {
    {
        ConnectionScope scope(&db, ConnectionScope::Write);
        ASSERT_TRUE(scope);
        ASSERT_TRUE(db.ExecuteSQL("DELETE FROM t"));
    }  // no Commit
    EXPECT_EQ(names(), QStringList({"one"}));
    EXPECT_FALSE(db.IsConnected());

    ASSERT_TRUE(db.Connect());
    {
        ConnectionScope scope(&db);
        ASSERT_TRUE(scope);
        ASSERT_TRUE(db.ExecuteSQL("DELETE FROM t"));
    }
    EXPECT_TRUE(db.IsConnected()) << "the caller's connection is left open";
    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(names(), QStringList({"one"}));
}

TEST_F(ScopeTest, ScopesDoNotNestNorStartInsideAnotherOperationsWork) {
    {
        ConnectionScope outer(&db, ConnectionScope::Write);
        ASSERT_TRUE(outer);
        ASSERT_TRUE(db.ExecuteSQL("INSERT INTO t (name) VALUES ('outer')"));
        {
            ConnectionScope inner(&db);
            EXPECT_FALSE(inner);
            EXPECT_TRUE(inner.Opened().Error().contains("Another database operation"))
                << inner.Opened().Error().toStdString();
        }
        EXPECT_TRUE(db.InTransaction()) << "the inner refusal left the outer work alone";
        ASSERT_TRUE(outer.Commit());
    }
    EXPECT_EQ(names(), QStringList({"one", "outer"}));

    // Work left open outside any scope is neither committed nor lost by the next operation.
    ASSERT_TRUE(db.Connect());
    ASSERT_TRUE(db.ExecuteSQL("INSERT INTO t (name) VALUES ('stray')"));
    ConnectionScope next(&db, ConnectionScope::Write);
    EXPECT_FALSE(next);
    EXPECT_TRUE(db.InTransaction());
    ASSERT_TRUE(db.Rollback());
    EXPECT_EQ(names(), QStringList({"one", "outer"}));
}

TEST_F(ScopeTest, TwoCopiesWritingInTurnLoseNothingSilently) {
    // Each write is short: the two copies take turns and every row arrives.
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(twoStatements(db, QString("a%1").arg(i), "fine"));
        ASSERT_TRUE(twoStatements(other, QString("b%1").arg(i), "fine"));
    }
    EXPECT_EQ(names().size(), 21);
    // While one copy holds its write, the other's write waits, then fails
    // and says so; nothing of it is kept, and it works again afterwards.
    ASSERT_TRUE(other.Connect());
    ASSERT_TRUE(other.BeginWrite());
    const Status blocked = twoStatements(db, "late", "fine");
    EXPECT_FALSE(blocked);
    EXPECT_EQ(blocked.Code(), 5) << blocked.Error().toStdString();
    EXPECT_TRUE(blocked.Error().contains("locked")) << blocked.Error().toStdString();
    EXPECT_FALSE(db.IsConnected());
    ASSERT_TRUE(other.Rollback());
    EXPECT_FALSE(names().contains("late"));
    ASSERT_TRUE(twoStatements(db, "late", "fine"));
    EXPECT_TRUE(names().contains("late"));
}

// A file another connection holds is busy, not a connection that cannot be
// had: the callers keep the fatal form for the latter only.
TEST_F(ScopeTest, OnlyAConnectionThatCannotBeHadIsAFailedConnection) {
    db.SetBusyTimeout(0);  // the held lock fails at once
    Database holder(path);
    holder.SetAutoCommit(true);
    ASSERT_TRUE(holder.Connect());
    const struct {
        const char* held;  // what the holder holds; none: nothing
        ConnectionScope::Kind kind;
        const char* file;
        int code;
        bool connection;
    } cases[] = {
        {"BEGIN IMMEDIATE", ConnectionScope::Write, "t.db", 5, false},
        {"BEGIN EXCLUSIVE", ConnectionScope::Write, "t.db", 5, false},
        {"BEGIN EXCLUSIVE", ConnectionScope::Read, "t.db", 5, false},
        {nullptr, ConnectionScope::Write, "missing.db", 14, true},
    };
    for (const auto& c : cases) {
        if (c.held) {
            ASSERT_TRUE(holder.ExecuteSQL(c.held)) << holder.ErrorMessage().toStdString();
        }
        db.SetDatabaseFile(dir.filePath(c.file));
        {
            const ConnectionScope scope(&db, c.kind);
            EXPECT_FALSE(scope) << c.held;
            EXPECT_EQ(scope.Opened().Code(), c.code) << c.held << " " << scope.Opened().Error().toStdString();
            EXPECT_EQ(scope.Opened().Why().connection, c.connection) << c.held;
            EXPECT_EQ(IsBusy(scope.Opened().Why()), !c.connection) << c.held;
        }
        EXPECT_FALSE(db.IsConnected()) << c.held;
        if (c.held) {
            ASSERT_TRUE(holder.Rollback());
        }
    }
    // Another operation still running on the connection (a timer that fires
    // while it shows a box) finds the connection busy, not lost, and not
    // held by another connection: busy without its connection.
    db.SetDatabaseFile(path);
    const ConnectionScope outer(&db);
    EXPECT_TRUE(db.IsInUse());
    const ConnectionScope inner(&db, ConnectionScope::Write);
    EXPECT_TRUE(inner.Opened().Why().connection);
    EXPECT_TRUE(IsBusy(inner.Opened().Why()));
}

TEST_F(ScopeTest, AReaderOfTheOtherCopyMakesTheCommitFailCleanly) {
    ASSERT_TRUE(other.Connect());
    ASSERT_TRUE(other.ExecuteSQL("BEGIN"));
    auto held = other.SelectSQL("SELECT * FROM t");  // a read lock until its transaction ends
    ASSERT_TRUE(held);
    const Status failed = twoStatements(db, "two", "fine");
    EXPECT_EQ(failed.Code(), 5) << failed.Error().toStdString();
    EXPECT_FALSE(db.IsConnected());
    ASSERT_TRUE(other.Commit());
    EXPECT_EQ(names(), QStringList({"one"}));
}

TEST(Conditions, AreBuiltOnlyFromProgramTextAndBoundValues) {
    const Condition c = Condition("a = ? OR b = ?", {1, 2}).And(Condition::Compare("c", ">=", 3));
    EXPECT_EQ(c.Text(), "(a = ? OR b = ?) AND (c >= ?)") << "an or cannot widen the other part";
    ASSERT_EQ(c.Values().size(), 3u);
    EXPECT_EQ(*c.Where(), " WHERE ((a = ? OR b = ?) AND (c >= ?))");
    EXPECT_EQ(*Condition().Where(), "");
    EXPECT_EQ(Condition().And(Condition("x = 1")).Text(), "x = 1");
    EXPECT_EQ(Condition::Blank("name").Text(), "(name IS NULL OR name = '')");
    EXPECT_EQ(Condition("a = ?").With({7}).Values().size(), 1u);

    struct Refused {
        const char* name;
        Condition c;
    } refused[] = {
        {"closes the parenthesis", Condition("1=0) OR (1=1")},
        {"stacks a statement", Condition("1=0); DROP TABLE t; SELECT (1")},
        {"a semicolon", Condition("a = 1; DELETE FROM t")},
        {"an open quote", Condition("a = 'x")},
        {"inside And", Condition("a = 1").And(Condition("1=1) OR (1"))},
        {"a column that is no name", Condition::Compare("a = 1 OR b", "=", 1)},
        {"an unknown operator", Condition::Compare("a", "= 1 OR 1 =", 1)},
        {"a blank of no name", Condition::Blank("a) OR (1")},
    };
    for (const auto& r : refused) EXPECT_FALSE(r.c.Where()) << r.name;
    EXPECT_TRUE(Condition("name = ';'").Where()) << "a semicolon inside quotes is text";
}

TEST_F(ScopeTest, AnOrderIsOneOfTheColumns) {
    ASSERT_TRUE(db.Connect());
    EXPECT_EQ(*OrderBy(db, {"t"}, "  "), "");
    EXPECT_EQ(*OrderBy(db, {"t"}, "name desc, ID"), " ORDER BY name DESC, ID");
    for (const char* bad : {"nosuch", "name; DROP TABLE t", "name DESC LIMIT 1", "(SELECT 1)", "name,", "1"})
        EXPECT_FALSE(OrderBy(db, {"t"}, bad)) << bad;
    auto rs = Select(&db, "*", "t", {}, "name; DROP TABLE t", {"t"});
    EXPECT_FALSE(rs);
    EXPECT_EQ(names(), QStringList({"one"}));
}

}  // namespace
