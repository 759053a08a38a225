// The template database the bundle ships and the older layout it replaces.
#include <QFile>
#include <QRegularExpression>

#include "StoreFixture.h"
#include "stores/PasswordHash.h"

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
    EXPECT_FALSE(su->Field("AN02_PASSWORD").IsNull());
    EXPECT_TRUE(pwhash::Verify(su->Field("AN02_PASSWORD").StringValue().toStdString(), ""));
    auto st = db.SelectSQL("SELECT ST01_DBVERSION, ST01_PASSUSER FROM ST01_SETTINGS WHERE ST01_ID = 1");
    ASSERT_TRUE(st && st->RowCount() == 1);
    EXPECT_EQ(st->IdxField(2).StringValue(), "SUPER");

    // Keys are never reused: a deleted user's id does not come back.
    ASSERT_TRUE(db.ExecuteSQL("INSERT INTO AN02_UTENTI (AN02_USERNAME) VALUES ('x')"));
    const int64_t second = db.LastRowID();
    ASSERT_TRUE(db.ExecuteSQL("DELETE FROM AN02_UTENTI WHERE AN02_ID = ?", {static_cast<long long>(second)}));
    ASSERT_TRUE(db.ExecuteSQL("INSERT INTO AN02_UTENTI (AN02_USERNAME) VALUES ('y')"));
    EXPECT_GT(db.LastRowID(), second);
    db.Rollback();
    db.Close();
}

TEST_F(StoreTest, OlderLayoutLacksExactlyTheUpgradeColumns) {
    // The older layout is the schema without the upgrade's columns.
    QFile f(QStringLiteral(ORVALEN_SOURCE_DIR "/resources/schema.sql"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList kept;
    int dropped = 0;
    for (const QString& line : QString::fromUtf8(f.readAll()).split('\n')) {
        static const QRegularExpression column("^\\s*\\[(\\w+)\\]");
        const auto m = column.match(line);
        if (m.hasMatch() && std::find_if(std::begin(kUpgradeColumns), std::end(kUpgradeColumns), [&](const char* c) {
                                return m.captured(1) == QLatin1String(c);
                            }) != std::end(kUpgradeColumns)) {
            ++dropped;
            continue;
        }
        kept << line;
    }
    EXPECT_EQ(dropped, 37);
    QString sql = kept.join('\n');
    sql.replace(QRegularExpression(",(\\s*\\n\\s*\\))"), "\\1");  // a last column dropped leaves a comma
    orv::Database old(dir.filePath("old.orvalendb"));
    ASSERT_TRUE(old.CreateDatabaseFile());
    ASSERT_TRUE(old.ExecuteSQL(sql)) << old.ErrorMessage().toStdString();
    ASSERT_TRUE(old.Commit());
    EXPECT_EQ(columnsOf(old, "AN02_UTENTI").size(), 40 - 13);
    EXPECT_FALSE(columnsOf(old, "EV01_EVENTI").contains("EV01_GUID_UNIV"));
    EXPECT_TRUE(columnsOf(old, "EV01_EVENTI").contains("EV01_DATAULTAGG"));
    old.Close();
}
