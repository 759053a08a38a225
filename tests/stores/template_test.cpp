// The template database the bundle ships and the older layout it replaces.
#include <QFile>
#include <QRegularExpression>

#include "StoreFixture.h"
#include "foundation/DB.h"
#include "foundation/PasswordHash.h"
#include "stores/EVENTI.h"
#include "stores/UTENTI.h"

namespace {

// The columns a file of the older layout lacks (added by the start-up upgrade).
const char* const kUpgradeColumns[] = {
    "AN02_PICTURE",      "AN03_PICTURE",      "AN04_PICTURE",      "AN02_ACC_NOME",     "AN02_SMTP_ON",
    "AN02_SMTP_NOME",    "AN02_SMTP_PORTA",   "AN02_AUTH_ON",      "AN02_AUTH_USER",    "AN02_AUTH_PASS",
    "AN02_SSL_TIPO",     "AN02_ACC_TEST_OK",  "AN02_GUID_UNIV",    "AN03_GUID_UNIV",    "AN04_GUID_UNIV",
    "AT01_GUID_UNIV",    "EV01_GUID_UNIV",    "AN02_DATA_LASTMOD", "AN03_DATA_LASTMOD", "AN04_DATA_LASTMOD",
    "AT01_DATA_LASTMOD", "EV01_DATA_LASTMOD", "AN02_ORA_LASTMOD",  "AN03_ORA_LASTMOD",  "AN04_ORA_LASTMOD",
    "AT01_ORA_LASTMOD",  "EV01_ORA_LASTMOD",  "AN03_TELINTERNO",   "AN03_COUNTRY",      "AN04_SESSO",
    "AN04_DATANASCITA",  "AN04_LOCNASCITA",   "AN04_PROVNASCITA",  "AN04_NTESSERASAN",  "AN04_PESO",
    "AN04_ALTEZZA",      "AN04_COUNTRY"};

QStringList columnsOf(orv::Database& db, const QString& table) {
    QStringList out;
    auto rs = db.SelectSQL(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
    for (; rs && !rs->AtEOF(); rs->MoveNext()) out << rs->IdxField(1).StringValue();
    return out;
}

}  // namespace

TEST_F(StoreTest, TemplateHoldsEveryTableAndTheSuperUser) {
    // The test uses the database object directly, so it opens and closes the connection itself.
    ASSERT_TRUE(db.Connect());
    const QStringList users = columnsOf(db, "AN02_UTENTI");
    EXPECT_EQ(users.size(), 40);
    EXPECT_EQ(columnsOf(db, "AN03_CLIENTI").size(), 31);
    EXPECT_EQ(columnsOf(db, "AN04_FORNITORI").size(), 31);
    EXPECT_EQ(columnsOf(db, "EV01_EVENTI").size(), 20);
    EXPECT_EQ(columnsOf(db, "AT01_ATTIVITA").size(), 19);
    EXPECT_EQ(columnsOf(db, "ST01_SETTINGS"),
              (QStringList{"ST01_ID", "ST01_PASSREQ", "ST01_PASSUSER", "ST01_PASSUSPASS", "ST01_DBVERSION"}));
    for (const char* c : kUpgradeColumns) {
        const QString col = QString::fromLatin1(c);
        // The first four letters of a column name pick its table: AN03_COUNTRY is looked for in
        // AN03_CLIENTI. Whatever matches none of the four prefixes is taken as an events column,
        // so a new prefix in the list needs its own branch here.
        const QString table = col.startsWith("AN02")   ? "AN02_UTENTI"
                              : col.startsWith("AN03") ? "AN03_CLIENTI"
                              : col.startsWith("AN04") ? "AN04_FORNITORI"
                              : col.startsWith("AT01") ? "AT01_ATTIVITA"
                                                       : "EV01_EVENTI";
        EXPECT_TRUE(columnsOf(db, table).contains(col)) << c;
    }

    auto su = db.SelectSQL("SELECT * FROM AN02_UTENTI");
    ASSERT_TRUE(su);
    ASSERT_EQ(su->RowCount(), 1);
    EXPECT_EQ(su->Field("AN02_USERNAME").StringValue(), "SUPER");
    EXPECT_EQ(su->Field("AN02_FLGADMIN").StringValue(), "True");
    EXPECT_EQ(su->Field("AN02_TIPOANAG").StringValue(), "0");
    // The default build has no initial password: empty text, not a hash of "".
    EXPECT_EQ(su->Field("AN02_PASSWORD").StringValue(), "");
    // Checked apart from the text, so that a NULL cannot pass for an empty password.
    EXPECT_FALSE(su->Field("AN02_PASSWORD").IsNull());
    // An empty stored value accepts the empty password, which is what lets the first login
    // through.
    EXPECT_TRUE(pwhash::Verify(su->Field("AN02_PASSWORD").StringValue().toStdString(), ""));
    auto st = db.SelectSQL("SELECT ST01_DBVERSION, ST01_PASSUSER FROM ST01_SETTINGS WHERE ST01_ID = 1");
    ASSERT_TRUE(st && st->RowCount() == 1);
    EXPECT_EQ(st->IdxField(2).StringValue(), "SUPER");

    // Keys are never reused: a deleted user's id does not come back.
    ASSERT_TRUE(db.ExecuteSQL("INSERT INTO AN02_UTENTI (AN02_USERNAME) VALUES ('x')"));
    // SQLite's plain row ids would hand out the highest id plus one, and so repeat this one once
    // its row is deleted. Only a key declared AUTOINCREMENT remembers it.
    const int64_t second = db.LastRowID();
    ASSERT_TRUE(db.ExecuteSQL("DELETE FROM AN02_UTENTI WHERE AN02_ID = ?", {static_cast<long long>(second)}));
    ASSERT_TRUE(db.ExecuteSQL("INSERT INTO AN02_UTENTI (AN02_USERNAME) VALUES ('y')"));
    EXPECT_GT(db.LastRowID(), second);
    // Takes back both inserts and the delete, so the users table is left as it was found.
    ASSERT_TRUE(db.Rollback());
    ASSERT_TRUE(db.Close());
}

// A file of the older layout: the schema without the upgrade's columns.
static QString makeOlderLayout(const QString& path, int* dropped) {
    // Works on the schema text line by line, so it depends on each column and each single-column
    // index standing on a line of its own. An empty result means that a step failed. The counter
    // is only added to, so the caller has to start it at 0.
    QFile f(QStringLiteral(ORVALEN_SOURCE_DIR "/resources/schema.sql"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList kept;
    for (const QString& line : QString::fromUtf8(f.readAll()).split('\n')) {
        // Matches a line that begins with a name in square brackets and captures the name, as in "
        // [AN04_PESO] ...".
        static const QRegularExpression column("^\\s*\\[(\\w+)\\]");
        const auto m = column.match(line);
        const auto upgraded = [&](const QString& name) {
            return std::find_if(std::begin(kUpgradeColumns), std::end(kUpgradeColumns), [&](const char* c) {
                       return name == QLatin1String(c);
                   }) != std::end(kUpgradeColumns);
        };
        if (m.hasMatch() && upgraded(m.captured(1))) {
            ++*dropped;
            continue;
        }
        // An index of a dropped column goes with it.
        static const QRegularExpression indexed("^CREATE INDEX .*\\(\\[(\\w+)\\]\\)");
        // Left in, such an index would name a column that no longer exists and the script would
        // fail.
        if (const auto i = indexed.match(line); i.hasMatch() && upgraded(i.captured(1))) continue;
        kept << line;
    }
    QString sql = kept.join('\n');
    // Turns a comma, line break and closing bracket into just the line break and bracket; SQL does
    // not accept a comma before the end of the column list.
    sql.replace(QRegularExpression(",(\\s*\\n\\s*\\))"), "\\1");  // a last column dropped leaves a comma
    orv::Database old(path);
    // The steps run in this order and stop at the first failure; without the commit the new tables
    // would not stay in the file.
    if (!old.CreateDatabaseFile() || !old.ExecuteScript(sql) || !old.Commit() || !old.Close()) return {};
    return path;
}

TEST_F(StoreTest, OlderLayoutLacksExactlyTheUpgradeColumns) {
    int dropped = 0;
    const QString file = makeOlderLayout(dir.filePath("old.orvalendb"), &dropped);
    ASSERT_FALSE(file.isEmpty());
    // The list has 37 names, so each of them must have been found on a schema line. A misspelt or
    // missing name would lower the count.
    EXPECT_EQ(dropped, 37);
    orv::Database old(file);
    ASSERT_TRUE(old.Connect());
    // Thirteen of the names in the list begin with AN02, which leaves 27 of the 40 columns.
    EXPECT_EQ(columnsOf(old, "AN02_UTENTI").size(), 40 - 13);
    EXPECT_FALSE(columnsOf(old, "EV01_EVENTI").contains("EV01_GUID_UNIV"));
    EXPECT_TRUE(columnsOf(old, "EV01_EVENTI").contains("EV01_DATAULTAGG"));
    EXPECT_TRUE(old.Close());
}

TEST_F(StoreTest, UpgradedOlderFileServesTheStores) {
    int dropped = 0;
    const QString file = makeOlderLayout(dir.filePath("old.orvalendb"), &dropped);
    ASSERT_FALSE(file.isEmpty());
    {
        // The block ends this connection before the upgrade opens the same file. The rows it
        // leaves are in the older form: a password in readable text and an event without a guid.
        orv::Database old(file);
        ASSERT_TRUE(old.Connect());
        ASSERT_TRUE(
            old.ExecuteSQL("INSERT INTO AN02_UTENTI (AN02_ID, AN02_USERNAME, AN02_PASSWORD, AN02_FLGADMIN) "
                           "VALUES (3, 'old', 'readable', 'True')"));
        ASSERT_TRUE(
            old.ExecuteSQL("INSERT INTO EV01_EVENTI (EV01_ID, EV01_ID_AN02, EV01_TITOLO) VALUES (1, 3, 'before')"));
        ASSERT_TRUE(old.Commit());
        ASSERT_TRUE(old.Close());
    }
    DB upgraded(file);
    EXPECT_TRUE(upgraded.UpdateTo150());
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join("\n").toStdString();

    // The insert below takes its owner from the selected user, and the read lists only that user's
    // events. With 3 set, both the old event and the new one are seen.
    App::cSelUser->IdUtente = 3;
    EVENTI events;
    events.DB = &upgraded;
    EventValues v;
    // Only the title and the guid are filled in; the insert has to accept all other entries unset.
    v[8] = "after";
    v[17] = "GUID-AFTER";
    ASSERT_TRUE(events.InserisceRiga(v));
    // Sorted by id, so the event from before the upgrade, id 1, is the first row and the new one
    // the second.
    auto rs = events.LeggiEventi({}, {}, "EV01_ID");
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->RowCount(), 2);
    EXPECT_FALSE(rs->Field("EV01_GUID_UNIV").StringValue().isEmpty());  // given by the upgrade
    rs->MoveNext();
    EXPECT_EQ(rs->Field("EV01_GUID_UNIV").StringValue(), "GUID-AFTER");

    UTENTI users;
    users.DB = &upgraded;
    const auto m = users.GetMittente(3);
    ASSERT_TRUE(m);
    // The sender's columns were only just added for this user, so they must read as 0 and false
    // and not make the call fail.
    EXPECT_EQ(m->ServerPort, 0);
    EXPECT_FALSE(m->TestOK);
    ASSERT_TRUE(users.SetSelUserProperty(3).value_or(false));
    EXPECT_TRUE(App::cSelUser->IsAdmin);
    ASSERT_TRUE(upgraded.Connect());
    auto pw = upgraded.SelectSQL("SELECT AN02_PASSWORD FROM AN02_UTENTI WHERE AN02_ID = 3");
    // The password is read from the record set after the connection is closed, so the set must
    // hold its rows by itself.
    ASSERT_TRUE(upgraded.Close());
    ASSERT_TRUE(pw && pw->RowCount() == 1);
    // The user's old password must still be accepted after the upgrade.
    EXPECT_TRUE(pwhash::Verify(pw->IdxField(1).StringValue().toStdString(), "readable"));
}
