#include "foundation/DB.h"

#include "HeapPeak.h"
#include "HeldFileNotice.h"
#include "HotJournal.h"
#include "ScriptedUi.h"
#include "TestFiles.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

namespace {

// The tables as an older template had them, before the picture, mail-account,
// universal-id and stamp columns.
const char* kOldLayout = R"(
CREATE TABLE AN02_UTENTI (AN02_ID INTEGER PRIMARY KEY, AN02_USERNAME TEXT, AN02_RAGSOC TEXT);
CREATE TABLE AN03_CLIENTI (AN03_ID INTEGER PRIMARY KEY, AN03_COGNOME TEXT, AN03_NOME TEXT);
CREATE TABLE AN04_FORNITORI (AN04_ID INTEGER PRIMARY KEY, AN04_COGNOME TEXT, AN04_NOME TEXT);
CREATE TABLE EV01_EVENTI (EV01_ID INTEGER PRIMARY KEY, EV01_TITOLO TEXT, EV01_DATAULTAGG TEXT);
CREATE TABLE AT01_ATTIVITA (AT01_ID INTEGER PRIMARY KEY, AT01_TITOLO TEXT, AT01_DATAULTAGG TEXT);
INSERT INTO AN02_UTENTI (AN02_USERNAME) VALUES ('SUPER'), ('anna');
INSERT INTO AN03_CLIENTI (AN03_COGNOME) VALUES ('Rossi'), ('Bianchi'), ('Verdi');
INSERT INTO AN04_FORNITORI (AN04_COGNOME) VALUES ('Acme');
INSERT INTO EV01_EVENTI (EV01_TITOLO, EV01_DATAULTAGG) VALUES ('a', '2001-01-01 00:00:00'), ('b', NULL);
INSERT INTO AT01_ATTIVITA (AT01_TITOLO) VALUES ('call');
)";

class DBTest : public testing::Test {
protected:
    void SetUp() override {
        path = dir.filePath("Data.orvalendb");
        db = std::make_unique<DB>(path);
        ASSERT_TRUE(db->CreateDatabaseFile());
        ASSERT_TRUE(db->Close());
    }
    void build(const QString& sql) {
        orv::Database raw(path);
        ASSERT_TRUE(raw.Connect());
        ASSERT_TRUE(raw.ExecuteScript(sql)) << raw.ErrorMessage().toStdString();
        ASSERT_TRUE(raw.Close());
    }
    orv::RecordSetPtr query(const QString& sql) {
        orv::Database raw(path);
        EXPECT_TRUE(raw.Connect());
        auto rs = raw.SelectSQL(sql);
        EXPECT_TRUE(rs) << rs.Error().toStdString();
        return rs ? *rs : nullptr;
    }
    QByteArray fileBytes() {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    // The text of the first box shown, for failure messages.
    std::string firstText() const { return s.ui.Messages().empty() ? "" : s.ui.Messages()[0].text.toStdString(); }

    QTemporaryDir dir;
    QString path;
    std::unique_ptr<DB> db;
    ScriptedUiScope s;
};

TEST_F(DBTest, ColumnTests) {
    build("CREATE TABLE T (Id INTEGER PRIMARY KEY, Name TEXT); CREATE TABLE Empty (A TEXT, B BLOB)");
    build("INSERT INTO T (Name) VALUES ('x')");
    struct Case {
        const char* table;
        const char* column;
        bool exists;
    } cases[] = {
        {"T", "Name", true},  {"T", "NAME", true},  {"T", "id", true},      {"T", "Nome", false},
        {"Empty", "A", true}, {"Empty", "b", true}, {"Nosuch", "A", false}, {"T; DROP TABLE T", "Id", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(db->CheckFiledExtist(c.table, c.column).value_or(!c.exists), c.exists) << c.table << "." << c.column;
    EXPECT_TRUE(s.ui.shown.empty()) << "a missing table is answered silently";
    EXPECT_FALSE(db->IsConnected());
}

TEST_F(DBTest, AddingColumns) {
    build("CREATE TABLE T (Id INTEGER PRIMARY KEY)");
    EXPECT_TRUE(db->CreateField("T", "Plain", "NVARCHAR(100) NULL", true, 0));
    EXPECT_TRUE(db->CreateField("T", "Sized", "NVARCHAR", true, 20));
    auto rs = query("SELECT name, type FROM pragma_table_info('T') ORDER BY cid");
    QStringList types;
    for (; !rs->AtEOF(); rs->MoveNext())
        types << rs->Field("name").StringValue() + ":" + rs->Field("type").StringValue();
    EXPECT_EQ(types, QStringList({"Id:INTEGER", "Plain:NVARCHAR(100)", "Sized:NVARCHAR(20)"}));
    EXPECT_TRUE(s.ui.shown.empty());

    const QByteArray before = fileBytes();
    s.ui.AnswerButton(0);
    EXPECT_FALSE(db->CreateField("T", "Plain", "TEXT", true, 0));
    ASSERT_EQ(s.ui.Messages().size(), 1u);
    EXPECT_EQ(s.ui.Messages()[0].title, "Error");
    EXPECT_EQ(s.ui.Messages()[0].text, "Routine Error CreateField module DB");
    EXPECT_EQ(s.ui.Messages()[0].explanation, "1 - duplicate column name: Plain");
    EXPECT_EQ(fileBytes(), before);

    EXPECT_EQ(db->CreateFieldIfNotExists("T", "plain", "TEXT", true, 0).value_or(-1), 0);
    EXPECT_EQ(db->CreateFieldIfNotExists("T", "Other", "TEXT", true, 0).value_or(-1), 2);
    s.ui.AnswerButton(0);
    EXPECT_EQ(db->CreateFieldIfNotExists("Nosuch", "Other", "TEXT", true, 0).value_or(-1), 2)
        << "missing: the add was tried, and its failure shown";
    EXPECT_EQ(s.ui.Messages().back().text, "Routine Error CreateField module DB");
    EXPECT_EQ(s.ui.Messages().back().explanation, "1 - no such table: Nosuch");
}

TEST_F(DBTest, SettingsTableAndVersionStamp) {
    EXPECT_EQ(db->GetDatabaseVersion().value_or("<failed>"), "0.0.0") << "no settings table";
    EXPECT_FALSE(db->UpdateDatabaseVersion()) << "no table: False without a message";
    EXPECT_TRUE(s.ui.shown.empty());

    EXPECT_TRUE(db->CreateTableSetting());
    EXPECT_EQ(db->GetDatabaseVersion().value_or("<failed>"), "2.1.3");
    auto rs = query("SELECT * FROM ST01_SETTINGS");
    ASSERT_EQ(rs->RowCount(), 1);
    EXPECT_EQ(rs->Field("ST01_ID").IntegerValue(), 1);
    EXPECT_EQ(rs->Field("ST01_PASSREQ").IntegerValue(), 1);
    EXPECT_EQ(rs->Field("ST01_PASSUSER").StringValue(), "SUPER");
    EXPECT_TRUE(db->CheckFiledExtist("ST01_SETTINGS", "ST01_DBVERSION").value_or(false));

    s.ui.AnswerButton(0);
    EXPECT_FALSE(db->CreateTableSetting()) << "a second time";
    EXPECT_EQ(s.ui.Messages().back().text, "Routine Error CreateTableSetting module DB");
    EXPECT_EQ(query("SELECT * FROM ST01_SETTINGS")->RowCount(), 1) << "no second row";

    build("UPDATE ST01_SETTINGS SET ST01_DBVERSION = '1.0.0'");
    EXPECT_TRUE(db->UpdateDatabaseVersion());
    EXPECT_EQ(db->GetDatabaseVersion().value_or("<failed>"), "2.1.3");
    build("UPDATE ST01_SETTINGS SET ST01_DBVERSION = NULL");
    EXPECT_EQ(db->GetDatabaseVersion().value_or("<failed>"), "");
    build("DELETE FROM ST01_SETTINGS");
    EXPECT_EQ(db->GetDatabaseVersion().value_or("<failed>"), "0.0.0");
    EXPECT_TRUE(db->UpdateDatabaseVersion()) << "a missing row is no error";
}

TEST_F(DBTest, UpgradeOfAnOlderFile) {
    build(kOldLayout);
    EXPECT_TRUE(db->UpdateTo150());
    EXPECT_TRUE(s.ui.shown.empty());
    struct Expect {
        const char* table;
        QStringList added;
    } tables[] = {
        {"AN02_UTENTI",
         {"AN02_PICTURE", "AN02_ACC_NOME", "AN02_SMTP_ON", "AN02_SMTP_NOME", "AN02_SMTP_PORTA", "AN02_AUTH_ON",
          "AN02_AUTH_USER", "AN02_AUTH_PASS", "AN02_SSL_TIPO", "AN02_ACC_TEST_OK", "AN02_GUID_UNIV",
          "AN02_DATA_LASTMOD", "AN02_ORA_LASTMOD"}},
        {"AN03_CLIENTI",
         {"AN03_PICTURE", "AN03_GUID_UNIV", "AN03_DATA_LASTMOD", "AN03_ORA_LASTMOD", "AN03_TELINTERNO",
          "AN03_COUNTRY"}},
        {"AN04_FORNITORI",
         {"AN04_PICTURE", "AN04_GUID_UNIV", "AN04_DATA_LASTMOD", "AN04_ORA_LASTMOD", "AN04_SESSO", "AN04_DATANASCITA",
          "AN04_LOCNASCITA", "AN04_PROVNASCITA", "AN04_NTESSERASAN", "AN04_PESO", "AN04_ALTEZZA", "AN04_COUNTRY"}},
        {"AT01_ATTIVITA", {"AT01_GUID_UNIV", "AT01_DATA_LASTMOD", "AT01_ORA_LASTMOD"}},
        {"EV01_EVENTI", {"EV01_GUID_UNIV", "EV01_DATA_LASTMOD", "EV01_ORA_LASTMOD"}},
    };
    for (const auto& t : tables) {
        QStringList cols = query(QString("SELECT * FROM %1 LIMIT 0").arg(t.table))->ColumnNames();
        EXPECT_EQ(cols.mid(cols.size() - t.added.size()), t.added) << t.table;
    }
    EXPECT_FALSE(db->CheckFiledExtist("AN03_CLIENTI", "AN03_SESSO").value_or(true)) << "customers get no sex column";
    EXPECT_FALSE(db->CheckFiledExtist("AN04_FORNITORI", "AN04_TELINTERNO").value_or(true));

    const QRegularExpression guid("^[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}$");
    const QRegularExpression sqlDate("^\\d{4}-\\d{2}-\\d{2}$"),
        sqlDateTime("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$");
    QSet<QString> seen;
    const std::pair<QString, QString> filled[] = {
        {"EV01", "EV01_EVENTI"}, {"AN03", "AN03_CLIENTI"}, {"AN04", "AN04_FORNITORI"}, {"AT01", "AT01_ATTIVITA"}};
    for (const auto& [p, table] : filled) {
        auto rs = query("SELECT * FROM " + table);
        ASSERT_TRUE(rs);
        ASSERT_GT(rs->RowCount(), 0);
        for (; !rs->AtEOF(); rs->MoveNext()) {
            QString g = rs->Field(p + "_GUID_UNIV").StringValue();
            EXPECT_TRUE(guid.match(g).hasMatch()) << g.toStdString();
            EXPECT_FALSE(seen.contains(g)) << "GUIDs are distinct";
            seen.insert(g);
            EXPECT_TRUE(sqlDate.match(rs->Field(p + "_DATA_LASTMOD").StringValue()).hasMatch());
            EXPECT_FALSE(rs->Field(p + "_ORA_LASTMOD").StringValue().isEmpty());
            if (p == "EV01" || p == "AT01") {
                EXPECT_TRUE(sqlDateTime.match(rs->Field(p + "_DATAULTAGG").StringValue()).hasMatch());
            }
        }
    }
    EXPECT_EQ(seen.size(), 2 + 3 + 1 + 1);
    auto users = query("SELECT count(*) FROM AN02_UTENTI WHERE AN02_GUID_UNIV IS NULL");
    EXPECT_EQ(users->IdxField(1).IntegerValue(), 2) << "users get no fill";

    // A second run changes nothing.
    const QByteArray after = fileBytes();
    EXPECT_TRUE(db->UpdateTo150());
    EXPECT_EQ(fileBytes(), after);
    EXPECT_TRUE(s.ui.shown.empty());

    // A row written later without an id (by an older copy of the program) gets
    // one at the next start, found without reading the whole table.
    build("INSERT INTO EV01_EVENTI (EV01_TITOLO) VALUES ('later')");
    EXPECT_TRUE(db->UpdateTo150());
    auto left = query("SELECT count(*) FROM EV01_EVENTI WHERE EV01_GUID_UNIV IS NULL");
    EXPECT_EQ(left->IdxField(1).IntegerValue(), 0);
    auto plan = query("EXPLAIN QUERY PLAN SELECT * FROM EV01_EVENTI WHERE EV01_GUID_UNIV IS NULL");
    ASSERT_TRUE(plan);
    EXPECT_TRUE(plan->Field("detail").StringValue().contains("USING INDEX"))
        << plan->Field("detail").StringValue().toStdString();
}

TEST_F(DBTest, UpgradeKeepsEmptyIdsAndReportsMissingTables) {
    build(kOldLayout);
    build("DROP TABLE AT01_ATTIVITA");
    build(
        "ALTER TABLE EV01_EVENTI ADD COLUMN EV01_GUID_UNIV TEXT; UPDATE EV01_EVENTI SET EV01_GUID_UNIV = '' WHERE "
        "EV01_ID = 1");
    s.ui.AcknowledgeNotices(true);
    EXPECT_FALSE(db->UpdateTo150()) << "the missing table's steps failed";
    // The three steps of the missing table each report the failed add.
    int missing = 0;
    for (const auto& m : s.ui.Messages()) missing += m.explanation.contains("no such table: AT01_ATTIVITA");
    EXPECT_EQ(missing, 3);
    EXPECT_EQ(s.ui.Messages().size(), 3u);
    EXPECT_FALSE(db->CheckFiledExtist("AT01_ATTIVITA", "AT01_ID").value_or(true)) << "never created";
    auto rs = query("SELECT EV01_GUID_UNIV FROM EV01_EVENTI ORDER BY EV01_ID");
    EXPECT_EQ(rs->IdxField(1).StringValue(), "") << "empty text counts as present";
    EXPECT_FALSE(rs->IdxField(1).IsNull());
    rs->MoveNext();
    EXPECT_EQ(rs->IdxField(1).StringValue().size(), 36);
}

TEST_F(DBTest, UpgradeOfAFileThatCannotBeOpenedReportsOnce) {
    DB missing(dir.filePath("gone.orvalendb"));
    s.ui.AnswerButton(0);
    EXPECT_FALSE(missing.UpdateTo150());
    ASSERT_EQ(s.ui.Messages().size(), 1u);
    EXPECT_EQ(s.ui.Messages()[0].text, "Routine Error UpdateTo150 module DB");
    EXPECT_TRUE(s.ui.Messages()[0].explanation.startsWith("14 - ")) << s.ui.Messages()[0].explanation.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("gone.orvalendb")));
}

// An older file with many rows, and large ones (customers with long notes),
// without their ids: the fill reads the rows' keys a batch at a time, so what
// it holds does not grow with the table. Every row gets its id (one below
// zero and those past a batch's end too); one whose write is refused keeps
// its NULL, and the fill still ends. A row that comes in behind the first
// batch once the fill began (a trigger adds it at the first row's id) is
// read by a later batch: a fill that read every key at once would never see
// it.
TEST_F(DBTest, TheFillOfIdsHoldsABatchWhateverTheTable) {
    build(kOldLayout);
    build(R"(
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2500)
INSERT INTO EV01_EVENTI (EV01_TITOLO) SELECT 'e' || i FROM n;
INSERT INTO EV01_EVENTI (EV01_ID, EV01_TITOLO) VALUES (-7, 'below zero');
DELETE FROM EV01_EVENTI WHERE EV01_ID = 2000;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 250)
INSERT INTO AN03_CLIENTI (AN03_COGNOME, AN03_NOME) SELECT 'c' || i, hex(randomblob(40000)) FROM n;
CREATE TRIGGER refused BEFORE UPDATE ON EV01_EVENTI WHEN old.EV01_ID = 1200
BEGIN SELECT RAISE(ABORT, 'refused'); END;
CREATE TRIGGER behind AFTER UPDATE ON EV01_EVENTI WHEN old.EV01_ID = 1
BEGIN INSERT OR IGNORE INTO EV01_EVENTI (EV01_ID, EV01_TITOLO) VALUES (2000, 'behind'); END;
)");
    std::optional<orv::Status> upgraded;
    const std::optional<int64_t> growth = heappeak::Growth([&] { upgraded = db->UpdateTo150(); });
    EXPECT_TRUE(*upgraded) << upgraded->Error().toStdString();
    EXPECT_TRUE(s.ui.shown.empty()) << firstText();
    // The customers' notes alone are 20 MB of text.
    if (growth) {
        EXPECT_LT(*growth, 8 << 20);
    }
    EXPECT_EQ(
        query("SELECT group_concat(EV01_ID) FROM EV01_EVENTI WHERE EV01_GUID_UNIV IS NULL")->IdxField(1).StringValue(),
        "1200");
    for (const char* table : {"EV01_EVENTI", "AN03_CLIENTI"}) {
        const QString p = QString(table).left(4);
        auto rs = query(QString("SELECT count(*), count(DISTINCT %1_GUID_UNIV), count(%1_DATA_LASTMOD), "
                                "count(%1_ORA_LASTMOD) FROM %2 WHERE %1_GUID_UNIV IS NOT NULL")
                            .arg(p, table));
        const int64_t rows = QString(table) == "EV01_EVENTI" ? 2 + 2500 + 1 - 1 : 3 + 250;
        for (int column = 1; column <= 4; ++column) EXPECT_EQ(rs->IdxField(column).IntegerValue(), rows) << table;
    }
}

// A file whose check could not be made is told what its temporary folder
// lacks: a folder that is missing (or is no folder) or cannot be written has
// no room to free, and is to be made or replaced through TMPDIR; one that
// can be written (full) needs the room freed.
TEST_F(DBTest, AnUntriedFileIsToldWhatItsTemporaryFolderLacks) {
    const QString missing = dir.filePath("no such folder"), file = dir.filePath("a file"),
                  readOnly = dir.filePath("read-only"), writable = dir.filePath("writable");
    ASSERT_TRUE(QDir().mkpath(readOnly) && QDir().mkpath(writable));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner));
    const QString made =
        ". Nothing of the file was changed: make that folder and try again, or start the program "
        "with TMPDIR set to a folder that can be written.";
    const struct Case {
        const char* name;
        QString folder;
        QString told;
    } cases[] = {
        {"missing", missing,
         "The check needs about 3 MB in the temporary folder " + missing + ", which does not exist" + made},
        {"no folder", file,
         "The check needs about 3 MB in the temporary folder " + file + ", which does not exist" + made},
        {"read-only", readOnly,
         "The check needs about 3 MB in the temporary folder " + readOnly +
             ", which cannot be written. Nothing of the file was changed: start the program with TMPDIR set to a "
             "folder that can be written."},
        {"full", writable,
         "The check needs about 3 MB free in " + writable +
             ". Nothing of the file was changed: free that room, then try again."},
    };
    const OrdinaryFileAccess ordinary({dir.path()});
    for (const Case& c : cases) {
        const orv::DatabaseFileResult untried{
            .message = "x", .untried = true, .trialFolder = c.folder, .trialRoom = (3 << 20) - 5};
        EXPECT_EQ(DB::WithTrialRoom("The file", untried), "The file\n" + c.told) << c.name;
    }
    EXPECT_EQ(QDir(writable).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList())
        << "nothing left in the folder";
}

TEST_F(DBTest, EveryStartBringsTheSettingsTableAndStampsTheVersion) {
    struct Case {
        const char* name;
        const char* settings;  // the settings table the file has, if any
        const char* versionType;
    } cases[] = {
        {"no settings table", nullptr, "CHAR(20)"},
        {"settings table without its version column",
         "CREATE TABLE ST01_SETTINGS (ST01_ID INTEGER PRIMARY KEY NOT NULL, ST01_PASSREQ INTEGER NULL);"
         "INSERT INTO ST01_SETTINGS VALUES (1, 1)",
         "char(20)"},
        {"current file of an older program",
         "CREATE TABLE ST01_SETTINGS (ST01_ID INTEGER PRIMARY KEY NOT NULL, ST01_DBVERSION CHAR(20) NULL);"
         "INSERT INTO ST01_SETTINGS VALUES (1, '1.5.0')",
         "CHAR(20)"},
    };
    for (const auto& c : cases) {
        QFile::remove(path);
        ASSERT_TRUE(db->CreateDatabaseFile());
        ASSERT_TRUE(db->Close());
        build(kOldLayout);
        if (c.settings) build(c.settings);
        EXPECT_TRUE(db->PreparaDatabase()) << c.name;
        EXPECT_TRUE(s.ui.shown.empty()) << c.name;
        EXPECT_TRUE(db->CheckFiledExtist("EV01_EVENTI", "EV01_GUID_UNIV").value_or(false))
            << c.name << ": upgraded first";
        EXPECT_EQ(db->GetDatabaseVersion().value_or("<failed>"), "2.1.3") << c.name;
        auto rs = query("SELECT type FROM pragma_table_info('ST01_SETTINGS') WHERE name = 'ST01_DBVERSION'");
        ASSERT_EQ(rs->RowCount(), 1) << c.name;
        EXPECT_EQ(rs->IdxField(1).StringValue(), c.versionType) << c.name;
        EXPECT_EQ(query("SELECT * FROM ST01_SETTINGS")->RowCount(), 1) << c.name;
        EXPECT_FALSE(db->IsConnected());
    }
    DB missing(dir.filePath("gone.orvalendb"));
    s.ui.AnswerButton(0);
    EXPECT_FALSE(missing.PreparaDatabase());
    EXPECT_EQ(s.ui.Messages().size(), 1u) << "a file that cannot be opened is reported once";
}

// The settings table and its row come in one transaction; a file left with
// the table and no row (an older program stopped between the two) gets it.
TEST_F(DBTest, TheSettingsTableNeverStaysWithoutItsRow) {
    build(kOldLayout);
    build(
        "CREATE TABLE ST01_SETTINGS (ST01_ID INTEGER PRIMARY KEY NOT NULL, ST01_PASSREQ INTEGER NULL, "
        "ST01_PASSUSER CHAR(30) NULL, ST01_PASSUSPASS CHAR(30) NULL, ST01_DBVERSION CHAR(20) NULL)");
    EXPECT_TRUE(db->PreparaDatabase());
    EXPECT_TRUE(s.ui.shown.empty());
    auto rs = query("SELECT ST01_ID, ST01_PASSUSER, ST01_DBVERSION FROM ST01_SETTINGS");
    ASSERT_EQ(rs->RowCount(), 1);
    EXPECT_EQ(rs->Field("ST01_PASSUSER").StringValue(), "SUPER");
    EXPECT_EQ(rs->Field("ST01_DBVERSION").StringValue(), "2.1.3");

    EXPECT_FALSE(db->IsConnected());
}

TEST_F(DBTest, FailedConnectShowsTheRoutinesDialog) {
    DB missing(dir.filePath("gone.orvalendb"));
    struct Case {
        std::function<void()> call;
        const char* routine;
    } cases[] = {
        {[&] { EXPECT_FALSE(missing.CheckFiledExtist("T", "A").ok()); }, "Routine Error CheckFiledExtist module DB"},
        {[&] { EXPECT_FALSE(missing.CreateField("T", "A", "TEXT", true, 0)); }, "Routine Error CreateField module DB"},
        {[&] { EXPECT_FALSE(missing.CreateTableSetting()); }, "Routine Error CreateTableSetting module DB"},
        {[&] { EXPECT_FALSE(missing.GetDatabaseVersion()); }, "Routine Error GetDatabaseVersion module DB"},
        {[&] { EXPECT_FALSE(missing.UpdateDatabaseVersion()); }, "Routine Error UpdateDatabaseVersion module DB"},
    };
    for (const auto& c : cases) {
        s.ui.AnswerButton(0);
        c.call();
        EXPECT_EQ(s.ui.Messages().back().text, c.routine);
        EXPECT_EQ(s.ui.Messages().back().title, "Error");
    }
}

// The start's preparation against a file another program holds whole while
// it writes (readers locked out too), past the read's own wait: it waits
// through the start's step under one notice, shown once a second has been
// waited (counted in the step's pauses), never asks the busy question, and
// goes on by itself once the holder lets go. A user who gives up, before or
// after the read's own wait ran out, ends it as a busy failure with no box
// at all, storing nothing and setting nothing aside.
TEST_F(DBTest, TheStartSaysItWaitsForAHeldFileAndMayBeGivenUp) {
    struct Case {
        const char* name;
        int at;  // ms waited when the user or the holder acts
        bool giveUp;
    } cases[] = {
        {"given up at the notice", 1000, true},
        {"given up past the read's own wait", 21000, true},
        {"let go past the read's own wait", 30000, false},
    };
    for (const Case& c : cases) {
        QFile::remove(path);
        ASSERT_TRUE(db->CreateDatabaseFile());
        ASSERT_TRUE(db->Close());
        build(kOldLayout);
        build("CREATE TABLE held (b BLOB)");
        s.ui.shown.clear();
        hotjournal::Holder holder(path);
        ASSERT_TRUE(holder.Holding());
        heldnotice::Watching watching([&](int waited) { return waited >= c.at; },
                                      [&] { return c.giveUp ? heldnotice::GiveUp() : holder.Release(); });
        db->StartWaitStep = watching.Step();
        const orv::Status prepared = db->PreparaDatabase();
        EXPECT_TRUE(watching.answered) << c.name;
        EXPECT_EQ(watching.notices, 1) << c.name;
        EXPECT_GE(watching.firstNoticeAt, 1000) << c.name;
        EXPECT_EQ(watching.late, 0) << c.name;
        EXPECT_EQ(watching.gaps, 0) << c.name;
        EXPECT_EQ(watching.turnsAfter, 0) << c.name << ": no wait after the answer";
        EXPECT_EQ(heldnotice::Shown(), nullptr) << c.name;
        EXPECT_EQ(db->GaveUpWaiting(), c.giveUp) << c.name;
        EXPECT_TRUE(s.ui.shown.empty()) << c.name << ": " << firstText();
        if (c.giveUp) {
            EXPECT_FALSE(prepared) << c.name;
            EXPECT_TRUE(orv::IsBusy(prepared.Why())) << prepared.Error().toStdString();
            ASSERT_TRUE(holder.Release());
            EXPECT_EQ(
                query("SELECT count(*) FROM sqlite_master WHERE name = 'ST01_SETTINGS'")->IdxField(1).IntegerValue(),
                0);
            EXPECT_FALSE(db->CheckFiledExtist("EV01_EVENTI", "EV01_GUID_UNIV").value_or(true));
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Data.orvalendb"});
        } else {
            EXPECT_TRUE(prepared) << prepared.Error().toStdString();
            EXPECT_EQ(db->GetDatabaseVersion().value_or("<failed>"), "2.1.3");
        }
    }
}

// The start beside a copy that writes and keeps its write lock: a step with
// nothing to write does not wait for it, so a current file is prepared
// without a pause. Where something is to be written, the preparation waits
// one write's busy time-out (5 s) in all under one notice, not one per step:
// a holder that lets go within it lets the start write everything; one that
// keeps it leaves the writes for the next start, told once with what that
// means (no step's box), and the file as it was.
TEST_F(DBTest, TheStartBesideAWriterWaitsOnlyForWhatItWrites) {
    struct Case {
        const char* name;
        bool older;         // else prepared once before
        const char* later;  // written meanwhile by an older copy, if anything
        int letGoAt;        // ms waited; -1: kept past the wait
        int notices;
        bool ok;
        const char* told;  // what the note says it means; null: no note
        bool shipped;      // the bundle's template as a fresh install gets it
    } cases[] = {
        {"current file", false, nullptr, -1, 0, true, nullptr, false},
        {"the template as it ships", false, nullptr, -1, 0, true, nullptr, true},
        {"an event without its id, the writer keeps it", false,
         "INSERT INTO EV01_EVENTI (EV01_TITOLO) VALUES ('later')", -1, 1, true, "nothing you see or enter", false},
        {"older file, the writer lets go", true, nullptr, 3000, 1, true, nullptr, false},
        {"older file, the writer keeps it", true, nullptr, -1, 1, false, "pictures and mail accounts", false},
    };
    for (const Case& c : cases) {
        QFile::remove(path);
        if (c.shipped) {
            ASSERT_TRUE(QFile::copy(QStringLiteral(ORVALEN_BUNDLE_DIR "/IniFiles/Data.orvalendb"), path));
            ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        } else {
            ASSERT_TRUE(db->CreateDatabaseFile());
            ASSERT_TRUE(db->Close());
            build(kOldLayout);
            if (!c.older) {
                ASSERT_TRUE(db->PreparaDatabase());
            }
        }
        if (c.later) build(c.later);
        s.ui.shown.clear();
        const QByteArray before = fileBytes();
        std::optional<orv::Status> prepared;
        {
            hotjournal::Writing writer(path, "UPDATE AN02_UTENTI SET AN02_RAGSOC = 'x'");
            ASSERT_TRUE(writer.Holding()) << c.name;
            heldnotice::Watching watching([&](int waited) { return c.letGoAt >= 0 && waited >= c.letGoAt; },
                                          [&] { return writer.LetGo(); });
            db->StartWaitStep = watching.Step();
            if (c.told) s.ui.AnswerButton(0);
            prepared = db->PreparaDatabase();
            EXPECT_EQ(watching.notices, c.notices) << c.name;
            EXPECT_LE(watching.waited, 5000) << c.name << ": one write's wait for the whole preparation";
            EXPECT_EQ(watching.late + watching.gaps, 0) << c.name;
        }  // a writer that kept its change rolls it back
        EXPECT_EQ(prepared->ok(), c.ok) << c.name << ": " << prepared->Error().toStdString();
        EXPECT_EQ(heldnotice::Shown(), nullptr) << c.name;
        EXPECT_FALSE(db->GaveUpWaiting()) << c.name;
        if (!c.told) {
            EXPECT_TRUE(s.ui.shown.empty()) << c.name << ": " << firstText();
            EXPECT_TRUE(db->CheckFiledExtist("EV01_EVENTI", "EV01_GUID_UNIV").value_or(false)) << c.name;
            EXPECT_EQ(
                query("SELECT count(*) FROM EV01_EVENTI WHERE EV01_GUID_UNIV IS NULL")->IdxField(1).IntegerValue(), 0)
                << c.name;
            EXPECT_EQ(db->GetDatabaseVersion().value_or("<failed>"), "2.1.3") << c.name;
        } else {
            ASSERT_EQ(s.ui.Messages().size(), 1u) << c.name;
            const orv::MessageSpec told = s.ui.Messages()[0];
            EXPECT_EQ(told.title, "Database");
            EXPECT_EQ(told.text, "The database could not be brought fully up to date.");
            EXPECT_TRUE(told.explanation.contains(c.told)) << told.explanation.toStdString();
            EXPECT_EQ(fileBytes(), before) << c.name << ": nothing written";
        }
    }
}

}  // namespace
