#include "foundation/DB.h"

#include "foundation/App.h"
#include "foundation/mFunz.h"
#include "platform/Date.h"

#include <QStringList>

void DB::ErrorDialog(const QString& routine) {
    mFunz::ShowDialog("Error", routine, QString::number(ErrorCode()) + " - " + ErrorMessage(), false);
}

bool DB::CheckFiledExtist(const QString& table, const QString& column) {
    if (!Connect()) {
        ErrorDialog("Routine Error CheckFiledExtist module DB");
        return false;
    }
    // Names come from program text; anything else is no table of ours.
    if (!orv::IsIdentifier(table)) {
        Close();
        return false;
    }
    auto rs = SelectSQL(" select *" + QString(" from ") + table + " limit 1");
    if (!rs) {
        Close();
        return false;
    }
    bool found = false;
    for (const QString& name : rs->ColumnNames())
        if (name.compare(column, Qt::CaseInsensitive) == 0) {
            found = true;
            break;
        }
    Close();
    return found;
}

bool DB::CreateField(const QString& table, const QString& column, const QString& type, bool, int64_t length) {
    if (!Connect()) {
        ErrorDialog("Routine Error CreateField module DB");
        return false;
    }
    if (!orv::IsIdentifier(table) || !orv::IsIdentifier(column)) {
        mFunz::ShowDialog("Error", "Routine Error CreateField module DB", "Invalid table or column name", false);
        Close();
        return false;
    }
    QString sql = " ALTER TABLE [" + table + "]" + " ADD COLUMN [" + column + "] " + type;
    if (length > 0) sql += "(" + QString::number(length) + ")";
    bool done = ExecuteSQL(sql);
    if (!done) {
        ErrorDialog("Routine Error CreateField module DB");
        Close();
        return false;
    }
    Commit();
    Close();
    return false;
}

int64_t DB::CreateFieldIfNotExists(const QString& table, const QString& column, const QString& type, bool flag,
                                   int64_t length) {
    if (CheckFiledExtist(table, column)) return 0;
    CreateField(table, column, type, flag, length);
    return 2;
}

bool DB::CreateTableSetting() {
    if (!Connect()) {
        ErrorDialog("Routine Error CreateTableSetting module DB");
        return false;
    }
    const QString sql = QStringList{"CREATE TABLE [ST01_SETTINGS] (",
                                    "[ST01_ID] INTEGER PRIMARY KEY NOT NULL,",
                                    "[ST01_PASSREQ] INTEGER NULL,",
                                    "[ST01_PASSUSER] CHAR(30) NULL,",
                                    "[ST01_PASSUSPASS] CHAR(30) NULL,",
                                    "[ST01_DBVERSION] CHAR(20) NULL",
                                    ")"}
                            .join('\n') +
                        '\n';
    if (!ExecuteSQL(sql)) {
        ErrorDialog("Routine Error CreateTableSetting module DB");
        Close();
        return false;
    }
    Commit();
    InsertRecord("ST01_SETTINGS", {{"ST01_ID", "1"},
                                   {"ST01_PASSREQ", "1"},
                                   {"ST01_PASSUSER", "SUPER"},
                                   {"ST01_PASSUSPASS", ""},
                                   {"ST01_DBVERSION", App::Version()}});
    Commit();
    Close();
    return false;
}

QString DB::GetDatabaseVersion() {
    if (!Connect()) {
        ErrorDialog("Routine Error GetDatabaseVersion module DB");
        return "0.0.0";
    }
    auto rs = SelectSQL("SELECT ST01_DBVERSION FROM ST01_SETTINGS WHERE ST01_ID = ?", {1});
    if (!rs || rs->RowCount() == 0) {
        Close();
        return "0.0.0";
    }
    QString v = rs->Field("ST01_DBVERSION").StringValue();
    Close();
    return v;
}

bool DB::UpdateDatabaseVersion() {
    if (!Connect()) {
        ErrorDialog("Routine Error UpdateDatabaseVersion module DB");
        return false;
    }
    if (!ExecuteSQL("UPDATE ST01_SETTINGS SET ST01_DBVERSION = ? WHERE ST01_ID = ?", {App::Version(), 1})) {
        Close();
        return false;
    }
    Commit();
    Close();
    return true;
}

namespace {

struct ColumnStep {
    const char* table;
    const char* column;
    const char* type;
};

// The columns older files lack, in the order they are added.
const ColumnStep kColumnSteps[] = {
    {"AN02_UTENTI", "AN02_PICTURE", "BLOB"},
    {"AN03_CLIENTI", "AN03_PICTURE", "BLOB"},
    {"AN04_FORNITORI", "AN04_PICTURE", "BLOB"},
    {"AN02_UTENTI", "AN02_ACC_NOME", "NVARCHAR(100) NULL"},
    {"AN02_UTENTI", "AN02_SMTP_ON", "INTEGER NULL"},
    {"AN02_UTENTI", "AN02_SMTP_NOME", "NVARCHAR(255) NULL"},
    {"AN02_UTENTI", "AN02_SMTP_PORTA", "INTEGER NULL"},
    {"AN02_UTENTI", "AN02_AUTH_ON", "INTEGER NULL"},
    {"AN02_UTENTI", "AN02_AUTH_USER", "NVARCHAR(255) NULL"},
    {"AN02_UTENTI", "AN02_AUTH_PASS", "NVARCHAR(255) NULL"},
    {"AN02_UTENTI", "AN02_SSL_TIPO", "INTEGER NULL"},
    {"AN02_UTENTI", "AN02_ACC_TEST_OK", "INTEGER NULL"},
    {"AN02_UTENTI", "AN02_GUID_UNIV", "NVARCHAR(128) NULL"},
    {"AN03_CLIENTI", "AN03_GUID_UNIV", "NVARCHAR(128) NULL"},
    {"AN04_FORNITORI", "AN04_GUID_UNIV", "NVARCHAR(128) NULL"},
    {"AT01_ATTIVITA", "AT01_GUID_UNIV", "NVARCHAR(128) NULL"},
    {"EV01_EVENTI", "EV01_GUID_UNIV", "NVARCHAR(128) NULL"},
    {"AN02_UTENTI", "AN02_DATA_LASTMOD", "DATE NULL"},
    {"AN03_CLIENTI", "AN03_DATA_LASTMOD", "DATE NULL"},
    {"AN04_FORNITORI", "AN04_DATA_LASTMOD", "DATE NULL"},
    {"AT01_ATTIVITA", "AT01_DATA_LASTMOD", "DATE NULL"},
    {"EV01_EVENTI", "EV01_DATA_LASTMOD", "DATE NULL"},
    {"AN02_UTENTI", "AN02_ORA_LASTMOD", "TIME NULL"},
    {"AN03_CLIENTI", "AN03_ORA_LASTMOD", "TIME NULL"},
    {"AN04_FORNITORI", "AN04_ORA_LASTMOD", "TIME NULL"},
    {"AT01_ATTIVITA", "AT01_ORA_LASTMOD", "TIME NULL"},
    {"EV01_EVENTI", "EV01_ORA_LASTMOD", "TIME NULL"},
    {"AN03_CLIENTI", "AN03_TELINTERNO", "NVARCHAR(20) NULL"},
    {"AN03_CLIENTI", "AN03_COUNTRY", "NVARCHAR(100) NULL"},
    {"AN04_FORNITORI", "AN04_SESSO", "NVARCHAR(1) NULL"},
    {"AN04_FORNITORI", "AN04_DATANASCITA", "date NULL"},
    {"AN04_FORNITORI", "AN04_LOCNASCITA", "NVARCHAR(70) NULL"},
    {"AN04_FORNITORI", "AN04_PROVNASCITA", "NVARCHAR(70) NULL"},
    {"AN04_FORNITORI", "AN04_NTESSERASAN", "NVARCHAR(50) NULL"},
    {"AN04_FORNITORI", "AN04_PESO", "numeric NULL"},
    {"AN04_FORNITORI", "AN04_ALTEZZA", "numeric NULL"},
    {"AN04_FORNITORI", "AN04_COUNTRY", "NVARCHAR(100) NULL"},
};

struct FillStep {
    const char* table;
    const char* prefix;
    bool lastUpdate;  // also stamps <prefix>_DATAULTAGG
};

const FillStep kFillSteps[] = {
    {"EV01_EVENTI", "EV01", true},
    {"AN03_CLIENTI", "AN03", false},
    {"AN04_FORNITORI", "AN04", false},
    {"AT01_ATTIVITA", "AT01", true},
};

}  // namespace

void DB::UpdateTo150() {
    // A file that cannot be opened is reported once, not by every step.
    if (!Connect()) {
        ErrorDialog("Routine Error UpdateTo150 module DB");
        return;
    }
    Close();
    for (const ColumnStep& s : kColumnSteps) CreateFieldIfNotExists(s.table, s.column, s.type, true, 0);

    Connect();
    for (const FillStep& f : kFillSteps) {
        const QString p = f.prefix;
        auto rs = SelectSQL(QString("select * from %1 where %2_GUID_UNIV is null").arg(f.table, p));
        if (rs && rs->RowCount() > 0) {
            for (rs->MoveFirst(); !rs->AtEOF(); rs->MoveNext()) {
                const orv::Date now;  // one reading of the clock per row
                rs->Edit();
                rs->Field(p + "_GUID_UNIV").SetValue(mFunz::GenerateNewGUID());
                if (f.lastUpdate) rs->Field(p + "_DATAULTAGG").SetValue(now.SQLDateTime());
                rs->Field(p + "_DATA_LASTMOD").SetValue(now.SQLDate());
                rs->Field(p + "_ORA_LASTMOD").SetValue(now.LongTime());
                rs->Update();  // a row that fails keeps its NULL id until a later start
            }
        }
        Commit();
    }
    Close();
}

void DB::PreparaDatabase() {
    UpdateTo150();
    // A file that cannot be opened was reported by the upgrade already.
    if (!Connect()) return;
    Close();
    if (!CheckFiledExtist("ST01_SETTINGS", "ST01_ID")) CreateTableSetting();
    if (!CheckFiledExtist("ST01_SETTINGS", "ST01_DBVERSION"))
        CreateFieldIfNotExists("ST01_SETTINGS", "ST01_DBVERSION", "char(20) NULL", true, 0);
    UpdateDatabaseVersion();
}
