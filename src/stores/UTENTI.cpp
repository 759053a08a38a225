#include "stores/UTENTI.h"

#include <QFileInfo>

#include "foundation/App.h"
#include "platform/CredentialStore.h"
#include "stores/PasswordHash.h"
#include "stores/Session.h"
#include "stores/StoreSupport.h"

using orv::SqlParams;
using orv::SqlValue;

const char* const UTENTI::kCredentialService = "Orvalen mail account";

namespace {

// The column of each index of the values array (22 is not read; 33 is the
// mail-account password, which never reaches the table).
constexpr const char* kColumns[35] = {
    nullptr,           "AN02_CODICE",     "AN02_RAGSOC",    "AN02_PIVA",          "AN02_COGNOME",
    "AN02_NOME",       "AN02_CODICEFISCALE", "AN02_INDIRIZZO", "AN02_CAP",         "AN02_LOCALITA",
    "AN02_PROVINCIA",  "AN02_TELEFONO",   "AN02_FAX",       "AN02_TELINTERNO",    "AN02_CELLULARE",
    "AN02_EMAIL",      "AN02_URL",        "AN02_NOTE",      "AN02_IMAGE",         "AN02_USERNAME",
    "AN02_PASSWORD",   "AN02_FLGADMIN",   nullptr,          "AN02_FLGPSWOBB",     "AN02_TIPOANAG",
    "AN02_COLORE",     "AN02_ACC_NOME",   "AN02_ACC_EMAIL", "AN02_SMTP_ON",       "AN02_SMTP_NOME",
    "AN02_SMTP_PORTA", "AN02_AUTH_ON",    "AN02_AUTH_USER", "AN02_AUTH_PASS",     "AN02_SSL_TIPO"};

constexpr int kPassword = 20, kAdmin = 21, kMailPassword = 33;
constexpr int kIntegerColumns[] = {28, 30, 31, 34};

// The columns that make a user row not empty.
constexpr const char* kPurgeColumns[] = {
    "AN02_CODICE",   "AN02_RAGSOC",   "AN02_PIVA",      "AN02_COGNOME",  "AN02_NOME",     "AN02_CODICEFISCALE",
    "AN02_INDIRIZZO", "AN02_CAP",     "AN02_LOCALITA",  "AN02_PROVINCIA", "AN02_TELEFONO", "AN02_FAX",
    "AN02_TELINTERNO", "AN02_CELLULARE", "AN02_EMAIL",  "AN02_URL",      "AN02_NOTE",     "AN02_IMAGE",
    "AN02_USERNAME", "AN02_PASSWORD", "AN02_DATAULTACC"};

// The stored form of a login password: empty stays empty, a protected form
// stays as it is, a readable password gets a new salted hash. Nothing when
// hashing failed: a readable password is never written.
std::optional<QString> storedPassword(const StoreValue& v) {
    const QString text = v.Text();
    if (text.isEmpty() || pwhash::IsProtected(text.toStdString())) return text;
    const std::string hash = pwhash::Hash(text.toStdString());
    if (hash.empty()) return std::nullopt;
    return QString::fromStdString(hash);
}

bool isInteger(int index) {
    for (int i : kIntegerColumns)
        if (i == index) return true;
    return false;
}

}  // namespace

QString UTENTI::CredentialAccount(int64_t id) const {
    const QString file = DB ? QFileInfo(DB->DatabaseFile()).absoluteFilePath() : QString();
    return QString::number(id) + QStringLiteral("@") + file;
}

bool UTENTI::storeMailPassword(int64_t id, const QString& password) {
    QString error;
    const bool ok = password.isEmpty()
                        ? orv::CredentialStore::Remove(kCredentialService, CredentialAccount(id), &error)
                        : orv::CredentialStore::Store(kCredentialService, CredentialAccount(id), password, &error);
    if (!ok) stores::ErrorDialog(App::kImposSave(), error);
    return ok;
}

orv::RecordSetPtr UTENTI::LeggiUtenti(const QString& condition, const SqlParams& values, const QString& order) {
    const QString routine = QStringLiteral("Routine LeggiUtenti module UTENTI");
    if (!DB) return nullptr;
    if (!DB->Connect()) {
        stores::ErrorDialog(routine, stores::CodeAndMessage(*DB));
        DB->Close();
        return nullptr;
    }
    orv::RecordSetPtr rs = DB->SelectSQL(
        stores::WhereAnd(QStringLiteral("SELECT * FROM AN02_UTENTI"), condition) + stores::OrderBy(order), values);
    if (!rs) stores::ErrorDialog(routine, stores::CodeAndMessage(*DB));
    DB->Close();
    return rs;
}

Result<int64_t> UTENTI::InserisceRiga(const UserValues& values) {
    const std::optional<QString> password = storedPassword(values[kPassword]);
    if (!password) return Result<int64_t>::Failure(QStringLiteral("the password could not be protected"));
    orv::DatabaseRecord record;
    for (int i = 1; i < 35; ++i) {
        if (!kColumns[i]) continue;
        const QString text = i == kPassword ? *password : i == kMailPassword ? QString() : values[size_t(i)].Text();
        record.emplace_back(QString::fromLatin1(kColumns[i]), text);
    }
    const Result<int64_t> id = stores::InsertRow(DB, QStringLiteral("AN02_UTENTI"), record);
    // Only once the row is committed.
    const QString mail = values[kMailPassword].Text();
    if (id && !mail.isEmpty()) storeMailPassword(*id, mail);
    return id;
}

bool UTENTI::CancellaRigheVuote() {
    const QString routine = QStringLiteral("Routine Error CancellaRigheVuote module UTENTI ");
    QString where;
    for (const char* c : kPurgeColumns) {
        const QString col = QString::fromLatin1(c);
        where += (where.isEmpty() ? QString() : QStringLiteral(" AND ")) + QStringLiteral("(") + col +
                 QStringLiteral(" IS NULL OR ") + col + QStringLiteral(" = '')");
    }
    return stores::WriteOrFatal(DB, routine, QStringLiteral("DELETE FROM AN02_UTENTI WHERE ") + where);
}

Result<int64_t> UTENTI::AggiornaRiga(int64_t id, const UserValues& values) {
    const QString routine = QStringLiteral("Routine Error AggiornaRiga module UTENTI");
    if (!DB) return Result<int64_t>::Failure(QStringLiteral("no database"));
    if (!DB->Connect()) {
        const QString why = stores::Why(*DB);
        DB->Close();
        stores::Fatal(routine + QStringLiteral(" "));
        return Result<int64_t>::Failure(why);
    }
    const std::optional<QString> password = storedPassword(values[kPassword]);
    if (!password) {
        DB->Close();
        return Result<int64_t>::Failure(QStringLiteral("the password could not be protected"));
    }
    QString sql = QStringLiteral("UPDATE AN02_UTENTI SET ");
    SqlParams params;
    for (int i = 1; i < 35; ++i) {
        if (!kColumns[i]) continue;
        if (!params.empty()) sql += QStringLiteral(", ");
        sql += QString::fromLatin1(kColumns[i]) + QStringLiteral(" = ?");
        const StoreValue& v = values[size_t(i)];
        if (i == kPassword) params.push_back(*password);
        else if (i == kMailPassword) params.push_back(QString());
        else if (i == kAdmin) params.push_back(v.Text().toUpper());
        else if (isInteger(i)) {
            const auto n = v.Integer();
            params.push_back(n ? SqlValue(static_cast<long long>(*n)) : SqlValue());
        } else params.push_back(v.Text());
    }
    sql += QStringLiteral(" WHERE AN02_ID = ?");
    params.push_back(static_cast<long long>(id));
    if (!DB->ExecuteSQL(sql, params)) {
        stores::ErrorDialog(routine, DB->ErrorMessage());
        const QString why = stores::Why(*DB);
        DB->Rollback();
        DB->Close();
        return Result<int64_t>::Failure(why);
    }
    if (stores::Changes(*DB) != 1) {
        DB->Rollback();
        DB->Close();
        return Result<int64_t>::Failure(QStringLiteral("no user has the id ") + QString::number(id));
    }
    if (!DB->Commit()) {
        stores::ErrorDialog(routine, DB->ErrorMessage());
        const QString why = stores::Why(*DB);
        DB->Rollback();
        DB->Close();
        return Result<int64_t>::Failure(why);
    }
    DB->Close();
    storeMailPassword(id, values[kMailPassword].Text());
    return id;
}

Result<int64_t> UTENTI::CancellaRiga(int64_t id) {
    const QString routine = QStringLiteral("Routine Error CancellaRiga module UTENTI ");
    if (!DB) return Result<int64_t>::Failure(QStringLiteral("no database"));
    if (!DB->Connect() || !DB->ExecuteSQL(QStringLiteral("DELETE FROM AN02_UTENTI WHERE AN02_ID = ?"),
                                          {static_cast<long long>(id)})) {
        const QString why = stores::Why(*DB);
        DB->Rollback();
        DB->Close();
        stores::Fatal(routine);
        return Result<int64_t>::Failure(why);
    }
    const int64_t deleted = stores::Changes(*DB);
    if (!DB->Commit()) {
        const QString why = stores::Why(*DB);
        DB->Rollback();
        DB->Close();
        stores::Fatal(routine);
        return Result<int64_t>::Failure(why);
    }
    DB->Close();
    orv::CredentialStore::Remove(kCredentialService, CredentialAccount(id));
    if (deleted < 1) return Result<int64_t>::Failure(QStringLiteral("no user has the id ") + QString::number(id));
    return id;
}

bool UTENTI::UsernameGiaPresente(const QString& name, int64_t id) {
    const orv::RecordSetPtr rs =
        LeggiUtenti(QStringLiteral("AN02_USERNAME = ? AND AN02_ID <> ?"), {name, static_cast<long long>(id)});
    return rs && rs->RowCount() > 0;
}

bool UTENTI::UltimoUtenteAmmin(int64_t id) {
    const orv::RecordSetPtr rs =
        LeggiUtenti(QStringLiteral("UPPER(AN02_FLGADMIN) = 'TRUE' AND AN02_ID <> ?"), {static_cast<long long>(id)});
    return !rs || rs->RowCount() == 0;
}

namespace {

// One select of the users table under the fatal form.
orv::RecordSetPtr fatalSelect(orv::Database* db, const QString& routine, const QString& sql, const SqlParams& params) {
    if (!db) return nullptr;
    orv::RecordSetPtr rs = db->Connect() ? db->SelectSQL(sql, params) : nullptr;
    db->Close();
    if (!rs) stores::Fatal(routine);
    return rs;
}

}  // namespace

orv::Color UTENTI::GetColorUsername(int64_t id) {
    const orv::RecordSetPtr rs =
        fatalSelect(DB, QStringLiteral("Routine Error GetColorUsername module UTENTI "),
                    QStringLiteral("SELECT AN02_COLORE FROM AN02_UTENTI WHERE AN02_ID = ?"), {static_cast<long long>(id)});
    if (!rs || rs->RowCount() == 0) return 0;
    return ColorFromText(rs->IdxField(1).StringValue());
}

bool UTENTI::EsisteUtente(int64_t id) {
    const orv::RecordSetPtr rs =
        fatalSelect(DB, QStringLiteral("Routine Error EsisteUtente module UTENTI "),
                    QStringLiteral("SELECT AN02_ID FROM AN02_UTENTI WHERE AN02_ID = ?"), {static_cast<long long>(id)});
    return rs && rs->RowCount() > 0;
}

int64_t UTENTI::GetTotalUsers() {
    const QString routine = QStringLiteral("Routine GetTotalUsers module UTENTI");
    if (!DB) return 0;
    orv::RecordSetPtr rs = DB->Connect() ? DB->SelectSQL(QStringLiteral("SELECT COUNT(*) FROM AN02_UTENTI")) : nullptr;
    if (!rs) stores::ErrorDialog(routine, stores::CodeAndMessage(*DB));
    DB->Close();
    return rs && rs->RowCount() > 0 ? rs->IdxField(1).IntegerValue() : 0;
}

std::optional<MITTENTE> UTENTI::GetMittente(int64_t id) {
    const QString routine = QStringLiteral("Routine GetMittente module UTENTI");
    if (!DB) return std::nullopt;
    orv::RecordSetPtr rs = DB->Connect() ? DB->SelectSQL(QStringLiteral("SELECT * FROM AN02_UTENTI WHERE AN02_ID = ?"),
                                                         {static_cast<long long>(id)})
                                         : nullptr;
    if (!rs) {
        stores::ErrorDialog(routine, stores::CodeAndMessage(*DB));
        DB->Close();
        return std::nullopt;
    }
    MITTENTE m;
    if (rs->RowCount() > 0) {
        auto text = [&](const char* c) { return rs->Field(QString::fromLatin1(c)).StringValue(); };
        auto one = [&](const char* c) { return rs->Field(QString::fromLatin1(c)).IntegerValue() == 1; };
        m.NomeVisual = text("AN02_ACC_NOME");
        m.Email = text("AN02_EMAIL");
        m.UseServer = one("AN02_SMTP_ON");
        m.ServerSMTP = text("AN02_SMTP_NOME");
        m.ServerPort = rs->Field(QStringLiteral("AN02_SMTP_PORTA")).IntegerValue();
        m.SSL = rs->Field(QStringLiteral("AN02_SSL_TIPO")).IntegerValue();
        m.UseAuth = one("AN02_AUTH_ON");
        m.Username = text("AN02_AUTH_USER");
        m.TestOK = one("AN02_ACC_TEST_OK");

        const QString readable = text("AN02_AUTH_PASS");
        QString error;
        if (!readable.isEmpty()) {
            // An older file's readable password: it moves into the credential
            // store, and the column is emptied only once the store holds it.
            m.Password = readable;
            if (orv::CredentialStore::Store(kCredentialService, CredentialAccount(id), readable, &error)) {
                if (!DB->ExecuteSQL(QStringLiteral("UPDATE AN02_UTENTI SET AN02_AUTH_PASS = '' WHERE AN02_ID = ?"),
                                    {static_cast<long long>(id)}) ||
                    !DB->Commit())
                    DB->Rollback();
            }
        } else if (auto stored = orv::CredentialStore::Read(kCredentialService, CredentialAccount(id), &error)) {
            m.Password = *stored;
        } else {
            m.PasswordError = error;
        }
    }
    DB->Close();
    return m;
}

bool UTENTI::SetSelUserProperty(int64_t id) {
    if (!DB) return false;
    if (!DB->Connect()) {
        stores::ErrorDialog(QStringLiteral("Connection Error - SetSelUserProperty()"), stores::CodeAndMessage(*DB));
        DB->Close();
        return false;
    }
    const orv::RecordSetPtr rs =
        DB->SelectSQL(QStringLiteral("SELECT * FROM AN02_UTENTI WHERE AN02_ID = ?"), {static_cast<long long>(id)});
    if (!rs) stores::ErrorDialog(QStringLiteral("SQL Select Error - SetSelUserProperty()"), stores::CodeAndMessage(*DB));
    DB->Close();
    if (!rs || rs->RowCount() < 1) return false;
    session::SelectedUserFields f;
    f.id = rs->Field(QStringLiteral("AN02_ID")).IntegerValue();
    f.kind = rs->Field(QStringLiteral("AN02_TIPOANAG")).IntegerValue() == 0 ? 0 : 1;
    f.username = rs->Field(QStringLiteral("AN02_USERNAME")).StringValue().trimmed();
    f.isAdmin = rs->Field(QStringLiteral("AN02_FLGADMIN")).StringValue().compare(QLatin1String("True"),
                                                                               Qt::CaseInsensitive) == 0;
    f.colour = ColorFromText(rs->Field(QStringLiteral("AN02_COLORE")).StringValue());
    f.ragSoc = rs->Field(QStringLiteral("AN02_RAGSOC")).StringValue().trimmed();
    session::FillSelectedUser(f);
    return true;
}

bool UTENTI::SetTestResult(int64_t id, int64_t result) {
    const QString routine = QStringLiteral("Routine Error SetTestOK module UTENTI");
    if (!DB) return false;
    if (!DB->Connect()) {
        DB->Close();
        stores::Fatal(routine + QStringLiteral(" "));
        return false;
    }
    if (!DB->ExecuteSQL(QStringLiteral("UPDATE AN02_UTENTI SET AN02_ACC_TEST_OK = ? WHERE AN02_ID = ?"),
                        {static_cast<long long>(result), static_cast<long long>(id)})) {
        stores::ErrorDialog(routine, DB->ErrorMessage());
        DB->Rollback();
        DB->Close();
        return false;
    }
    const bool wrote = stores::Changes(*DB) > 0;
    const bool ok = DB->Commit();
    if (!ok) DB->Rollback();
    DB->Close();
    return ok && wrote;
}
