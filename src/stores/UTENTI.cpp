/*
 * Keeps the users table and the two passwords tied to each user. The login password lives in the
 * row as a salted hash, while the mail password belongs in the credential store, under the GUID in
 * AN02_GUID_UNIV. Window values arrive as an array whose index picks the column through kColumns.
 * Changes to a mail password follow the committed row, but a readable one found in AN02_AUTH_PASS
 * goes to the credential store before the column is emptied. Users' reads can therefore also
 * write: they may assign a GUID or move a password.
 */
#include "stores/UTENTI.h"

#include <QFileInfo>

#include "foundation/App.h"
#include "foundation/ErrorReporter.h"
#include "foundation/PasswordHash.h"
#include "foundation/mFunz.h"
#include "platform/CredentialStore.h"
#include "stores/Session.h"
#include "stores/StoreSupport.h"

using orv::SqlParams;
using orv::SqlValue;

// This name is part of the lookup of each stored mail password, so changing it would leave the
// existing entries unfound.
const char* const UTENTI::kCredentialService = "Orvalen mail account";

namespace {

// The column of each index of the values array (22 is not read; 33 is the
// mail-account password, which never reaches the table).
constexpr const char* kColumns[35] = {
    nullptr,           "AN02_CODICE",        "AN02_RAGSOC",    "AN02_PIVA",       "AN02_COGNOME",
    "AN02_NOME",       "AN02_CODICEFISCALE", "AN02_INDIRIZZO", "AN02_CAP",        "AN02_LOCALITA",
    "AN02_PROVINCIA",  "AN02_TELEFONO",      "AN02_FAX",       "AN02_TELINTERNO", "AN02_CELLULARE",
    "AN02_EMAIL",      "AN02_URL",           "AN02_NOTE",      "AN02_IMAGE",      "AN02_USERNAME",
    "AN02_PASSWORD",   "AN02_FLGADMIN",      nullptr,          "AN02_FLGPSWOBB",  "AN02_TIPOANAG",
    "AN02_COLORE",     "AN02_ACC_NOME",      "AN02_ACC_EMAIL", "AN02_SMTP_ON",    "AN02_SMTP_NOME",
    "AN02_SMTP_PORTA", "AN02_AUTH_ON",       "AN02_AUTH_USER", "AN02_AUTH_PASS",  "AN02_SSL_TIPO"};

// These are positions in kColumns and in the values array; they must move together with the table
// above.
constexpr int kPassword = 20, kAdmin = 21, kMailPassword = 33;
// The two on/off switches, the port and the security type: userSets binds these as integers, while
// InserisceRiga writes them as text like the rest.
constexpr int kIntegerColumns[] = {28, 30, 31, 34};

// The columns that make a user row not empty.
constexpr const char* kPurgeColumns[] = {
    "AN02_CODICE",     "AN02_RAGSOC",    "AN02_PIVA",      "AN02_COGNOME",   "AN02_NOME",     "AN02_CODICEFISCALE",
    "AN02_INDIRIZZO",  "AN02_CAP",       "AN02_LOCALITA",  "AN02_PROVINCIA", "AN02_TELEFONO", "AN02_FAX",
    "AN02_TELINTERNO", "AN02_CELLULARE", "AN02_EMAIL",     "AN02_URL",       "AN02_NOTE",     "AN02_IMAGE",
    "AN02_USERNAME",   "AN02_PASSWORD",  "AN02_DATAULTACC"};

// The stored form of a login password: empty stays empty; the text that the
// row holds already (its stored form handed back unchanged) stays as it
// is; anything else the user typed gets a new salted hash, even a text that
// looks like one. Nothing when hashing failed: a readable password is never
// written.
std::optional<QString> storedPassword(const StoreValue& v, const QString& current) {
    const QString text = v.Text();
    // Both tests on `current` are needed: if the row still holds a readable "abc" and "abc" is
    // handed in, it is hashed and not kept. A new row passes an empty `current`, so any text is
    // hashed.
    if (text.isEmpty() || (!current.isEmpty() && text == current && pwhash::IsProtected(current.toStdString())))
        return text;
    const std::string hash = pwhash::Hash(text.toStdString());
    if (hash.empty()) return std::nullopt;
    return QString::fromStdString(hash);
}

// A kept login password as it is stored from now on: a readable one left by
// an older version is protected now; nothing when hashing failed.
std::optional<QString> keptPassword(const QString& current) {
    // An empty password is kept as it is, since hashing it would turn "no password" into a
    // password.
    if (current.isEmpty() || pwhash::IsProtected(current.toStdString())) return current;
    const std::string hash = pwhash::Hash(current.toStdString());
    if (hash.empty()) return std::nullopt;
    return QString::fromStdString(hash);
}

bool isInteger(int index) {
    for (int i : kIntegerColumns)
        if (i == index) return true;
    return false;
}

// A failed write of a user's row, told in its form: a connection that cannot
// be had is fatal; a file another copy holds gives the error box with the
// database's code and message, and the program goes on; a statement the
// database refused gives the error box with its message alone.
void reportRowWrite(const QString& routine, const orv::Failure& why) {
    // The kind of failure picks the form. For a refused statement the code is replaced by 0, which
    // leaves only the message to show.
    switch (ErrorReporter::KindOf(why)) {
    case ErrorReporter::FailureKind::Busy:
    case ErrorReporter::FailureKind::InUse: ErrorReporter::Error(routine, why); break;
    case ErrorReporter::FailureKind::NoConnection: ErrorReporter::Fatal(routine + QStringLiteral(" "), why); break;
    case ErrorReporter::FailureKind::Refused: ErrorReporter::Error(routine, {0, why.message}); break;
    }
}

orv::Condition byId(int64_t id) { return orv::Condition("AN02_ID = ?", {static_cast<long long>(id)}); }

// The one column of the user's row; an empty text for no row.
Result<QString> userColumn(orv::Database* db, const char* column, int64_t id) {
    const Result<orv::RecordSetPtr> rs =
        stores::Select(db, QString::fromLatin1(column), QStringLiteral("AN02_UTENTI"), byId(id));
    if (!rs) return rs.Why();
    // Fields are counted from 1. An empty answer can mean a missing row or a blank column, so a
    // caller that cares has to tell them apart, as CredentialAccount does.
    return rs->RowCount() > 0 ? rs->IdxField(1).StringValue() : QString();
}

// A select of the users table under the fatal form.
Result<orv::RecordSetPtr> fatalSelect(orv::Database* db, const QString& routine, const QString& what,
                                      const orv::Condition& where) {
    Result<orv::RecordSetPtr> rs = stores::Select(db, what, QStringLiteral("AN02_UTENTI"), where);
    if (!rs) ErrorReporter::Fatal(routine, rs.Why());
    return rs;
}

}  // namespace

// Returns the name under which the user's mail password is kept, creating it on first need.
// Callers must be ready for a database write here, and for a failure when the user does not exist.
Result<QString> UTENTI::CredentialAccount(int64_t id) {
    const Result<QString> guid = userColumn(DB, "AN02_GUID_UNIV", id);
    if (!guid) return guid;
    if (!guid->trimmed().isEmpty()) return guid->trimmed();
    const QString fresh = mFunz::GenerateNewGUID();
    // The blank test is repeated inside the UPDATE, so that of two program copies only the first
    // one sets the GUID. The second changes 0 rows and reads the winner's value below; overwriting
    // it would orphan a password already stored under it.
    const Result<int64_t> given =
        stores::Write(DB, QStringLiteral("UPDATE AN02_UTENTI SET AN02_GUID_UNIV = ?"),
                      byId(id).And(orv::Condition("AN02_GUID_UNIV IS NULL OR TRIM(AN02_GUID_UNIV) = ''")), {fresh});
    if (!given) return given.Why();
    if (*given == 1) return fresh;
    // No such user, or another copy of the program gave it one meanwhile.
    const Result<QString> again = userColumn(DB, "AN02_GUID_UNIV", id);
    if (!again) return again;
    if (again->trimmed().isEmpty())
        return Result<QString>::Failure(QStringLiteral("no user has the id ") + QString::number(id));
    return again->trimmed();
}

// Looks for a password under the earlier account name, the id and the database path joined by "@"
// (for user 7, "7@" and the path), and carries it over to `account`. An empty optional means there
// was none.
Result<std::optional<QString>> UTENTI::movedFromOldKey(int64_t id, const QString& account) {
    if (!DB) return std::optional<QString>();
    const QString old = QString::number(id) + QStringLiteral("@") + QFileInfo(DB->DatabaseFile()).absoluteFilePath();
    Result<std::optional<QString>> found = orv::CredentialStore::Read(kCredentialService, old);
    if (!found || !found->has_value()) return found;
    // Stored under the new name before the old entry goes, so a failure between the two steps
    // leaves the password in at least one place. If only the removal fails, the caller gets that
    // failure, but the next read finds the new entry.
    if (Status kept = orv::CredentialStore::Store(kCredentialService, account, **found); !kept) return kept.Why();
    if (Status removed = orv::CredentialStore::Remove(kCredentialService, old); !removed) return removed.Why();
    return found;
}

// An empty password means that the user has none, so its entry is removed and no blank one is
// stored.
Status UTENTI::storeMailPassword(const QString& account, const QString& password) {
    return password.isEmpty() ? orv::CredentialStore::Remove(kCredentialService, account)
                              : orv::CredentialStore::Store(kCredentialService, account, password);
}

// `condition` carries question marks and `values` fills them in order; UsernameGiaPresente, for
// example, passes a name and then an id.
Result<orv::RecordSetPtr> UTENTI::LeggiUtenti(const orv::Condition& condition, const SqlParams& values,
                                              const QString& order) {
    Result<orv::RecordSetPtr> rs = stores::Select(DB, QStringLiteral("*"), QStringLiteral("AN02_UTENTI"),
                                                  condition.With(values), order, {QStringLiteral("AN02_UTENTI")});
    if (!rs) ErrorReporter::Error(QStringLiteral("Routine LeggiUtenti module UTENTI"), rs.Why());
    return rs;
}

Result<int64_t> UTENTI::InserisceRiga(const UserValues& values) {
    // Hashed before the database is touched, so a failed hash leaves no row behind.
    const std::optional<QString> password = storedPassword(values[kPassword], {});
    if (!password) return Result<int64_t>::Failure(QStringLiteral("the password could not be protected"));
    orv::DatabaseRecord record;
    for (int i = 1; i < 35; ++i) {
        if (!kColumns[i]) continue;
        // The mail password is replaced by an empty text here, so it never reaches the table; the
        // code after the insert sends it to the credential store.
        const QString text = i == kPassword ? *password : i == kMailPassword ? QString() : values[size_t(i)].Text();
        record.emplace_back(QString::fromLatin1(kColumns[i]), text);
    }
    // The GUID is made with the row, so the mail password can be stored below without
    // CredentialAccount having to read or assign one.
    const QString guid = mFunz::GenerateNewGUID();
    record.emplace_back(QStringLiteral("AN02_GUID_UNIV"), guid);
    const Result<int64_t> id = stores::InsertRow(DB, QStringLiteral("AN02_UTENTI"), record);
    // Only once the row is committed. A password the store refuses is
    // reported; the user's row stays.
    const QString mail = values[kMailPassword].Text();
    if (id && !mail.isEmpty())
        if (Status kept = storeMailPassword(guid, mail); !kept) ErrorReporter::Error(App::kImposSave(), kept.Why());
    return id;
}

Status UTENTI::CancellaRigheVuote() {
    orv::Condition where;
    // The tests are joined with AND, so one filled column is enough to keep a row. Columns outside
    // the list do not protect it: a row with only a colour or a mail server set is still deleted.
    for (const char* c : kPurgeColumns) where = where.And(orv::Condition::Blank(QString::fromLatin1(c)));
    return stores::WriteOrFatal(DB, QStringLiteral("Routine Error CancellaRigheVuote module UTENTI "),
                                QStringLiteral("DELETE FROM AN02_UTENTI"), where);
}

namespace {

// The SET part of the users-table update and its values (the login password
// already in its stored form, the text left in AN02_AUTH_PASS).
QString userSets(const UserValues& values, const QString& password, const QString& mailColumn, SqlParams& params) {
    // `params` must arrive empty, because its being empty is what marks the first column and
    // leaves out the comma. Each pass adds one question mark and one value, which keeps the two in
    // step: "AN02_CODICE = ?", then ", AN02_RAGSOC = ?".
    QString sets;
    for (int i = 1; i < 35; ++i) {
        if (!kColumns[i]) continue;
        if (!params.empty()) sets += QStringLiteral(", ");
        sets += QString::fromLatin1(kColumns[i]) + QStringLiteral(" = ?");
        const StoreValue& v = values[size_t(i)];
        // The two passwords come from the arguments and not from the array, whose entries may be
        // unhashed or meant for the credential store. The admin flag is stored in upper case, so
        // "True" becomes "TRUE"; readers of it ignore case.
        if (i == kPassword)
            params.push_back(password);
        else if (i == kMailPassword)
            params.push_back(mailColumn);
        else if (i == kAdmin)
            params.push_back(v.Text().toUpper());
        else if (isInteger(i)) {
            // The text "25" is bound as the number 25; a value that is no whole number is bound as
            // a default SqlValue, not as its text.
            const auto n = v.Integer();
            params.push_back(n ? SqlValue(static_cast<long long>(*n)) : SqlValue());
        } else
            params.push_back(v.Text());
    }
    return sets;
}

// The columns a mail password is bound to, beside the stored passwords.
constexpr const char* kAccountColumns =
    "AN02_PASSWORD, AN02_AUTH_PASS, AN02_SMTP_NOME, AN02_SMTP_PORTA, "
    "AN02_SSL_TIPO, AN02_AUTH_USER";

// The values name another server, port, security or user name than the row.
bool accountMoved(const UserValues& v, orv::RecordSet& row) {
    // The row must come from a select of kAccountColumns. A port or security value that is no
    // whole number is compared as 0; going from port 25 to 587 counts as a move, but flipping the
    // SMTP or authentication switch does not.
    auto number = [&](const char* c) { return row.Field(QString::fromLatin1(c)).IntegerValue(); };
    return v[29].Text() != row.Field(QStringLiteral("AN02_SMTP_NOME")).StringValue() ||
           v[30].Integer().value_or(0) != number("AN02_SMTP_PORTA") ||
           v[34].Integer().value_or(0) != number("AN02_SSL_TIPO") ||
           v[32].Text() != row.Field(QStringLiteral("AN02_AUTH_USER")).StringValue();
}

}  // namespace

// Decides what happens to the mail password, and has to run before the row is updated because it
// compares the values with the old server data. `column` is the text to leave in AN02_AUTH_PASS,
// `afterCommit` is set only when the credential store must change after the write, and `problem`
// is left for the caller to report.
UTENTI::MailPasswordPlan UTENTI::planMailPassword(int64_t id, const UserValues& values, bool kept,
                                                  orv::RecordSet& row) {
    MailPasswordPlan plan;
    // A password is handed only to the account it was given for.
    if (!kept || accountMoved(values, row)) {
        // A newly given password is stored later, and an empty one removes the entry. A kept
        // password whose server, port, security or user name changed also becomes empty here, so
        // the old entry is removed and not sent to the new server.
        plan.afterCommit = kept ? QString() : values[kMailPassword].Text();
        return plan;
    }
    const QString readable = row.Field(QStringLiteral("AN02_AUTH_PASS")).StringValue();
    // Nothing readable in the row means there is nothing to move, and an entry already in the
    // credential store stays untouched.
    if (readable.isEmpty()) return plan;
    // Never emptied before the credential store holds it.
    const Result<QString> account = CredentialAccount(id);
    const Status moved =
        account ? orv::CredentialStore::Store(kCredentialService, *account, readable) : Status(account.Why());
    if (!moved) {
        // The readable text goes back into the column when the move failed; otherwise the update
        // would empty it and the password would be lost.
        plan.column = readable;
        plan.problem = moved.Why();
    }
    return plan;
}

// Returns the id when the row was written, 0 when there is no such user, and a failure otherwise.
// The order matters: read the old row, settle both passwords, write the row, and only then change
// the credential store.
Result<int64_t> UTENTI::AggiornaRiga(int64_t id, const UserValues& values, KeptPasswords kept) {
    const QString routine = QStringLiteral("Routine Error AggiornaRiga module UTENTI");
    const Result<orv::RecordSetPtr> row =
        stores::Select(DB, QString::fromLatin1(kAccountColumns), QStringLiteral("AN02_UTENTI"), byId(id));
    if (!row) {
        ErrorReporter::Fatal(routine + QStringLiteral(" "), row.Why());
        return row.Why();
    }
    if (row->RowCount() < 1) return int64_t(0);
    const QString current = row->Field(QStringLiteral("AN02_PASSWORD")).StringValue();
    // With `kept.login` the array's password entry is ignored and the row's own text is used,
    // hashed first if it was still readable.
    const std::optional<QString> password =
        kept.login ? keptPassword(current) : storedPassword(values[kPassword], current);
    if (!password) {
        const orv::Failure why{0, QStringLiteral("the password could not be protected")};
        ErrorReporter::Error(routine, why);
        return why;
    }
    const MailPasswordPlan mail = planMailPassword(id, values, kept.mail, *row.value());
    if (mail.problem) ErrorReporter::Error(App::kImposSave(), *mail.problem);
    SqlParams params;
    const QString sets = userSets(values, *password, mail.column, params);
    const Result<int64_t> changed =
        stores::Write(DB, QStringLiteral("UPDATE AN02_UTENTI SET ") + sets, byId(id), params);
    if (!changed) {
        reportRowWrite(routine, changed.Why());
        return changed;
    }
    if (*changed != 1) return int64_t(0);  // deleted since the read above
    // No value here means the stored mail password stays as it is; an empty text is a value, and
    // means remove it.
    if (!mail.afterCommit) return id;
    // The row is written; a mail password the store refuses is reported.
    const Result<QString> account = CredentialAccount(id);
    const Status keptNow = account ? storeMailPassword(*account, *mail.afterCommit) : Status(account.Why());
    if (!keptNow) ErrorReporter::Error(App::kImposSave(), keptNow.Why());
    return id;
}

Result<int64_t> UTENTI::CancellaRiga(int64_t id) {
    const QString routine = QStringLiteral("Routine Error CancellaRiga module UTENTI ");
    // The GUID is read first because it names the credential entry and disappears with the row. If
    // this read fails, nothing is deleted, as the entry could no longer be found.
    const Result<QString> guid = userColumn(DB, "AN02_GUID_UNIV", id);
    const Result<int64_t> deleted =
        guid ? stores::Write(DB, QStringLiteral("DELETE FROM AN02_UTENTI"), byId(id)) : guid.Why();
    if (!deleted) {
        ErrorReporter::Fatal(routine, deleted.Why());
        return deleted;
    }
    if (*deleted < 1) return Result<int64_t>::Failure(QStringLiteral("no user has the id ") + QString::number(id));
    // A failure to remove the entry is only shown: the user is already gone, so the id is still
    // returned.
    removeMailPassword(guid->trimmed(), routine);
    return id;
}

void UTENTI::removeMailPassword(const QString& guid, const QString& routine) {
    // Without a GUID there is no account name to remove an entry by.
    if (guid.isEmpty()) return;
    if (Status removed = orv::CredentialStore::Remove(kCredentialService, guid); !removed)
        ErrorReporter::Error(routine, removed.Why());
}

// Deletes a user together with the events, the activities and, for a private register, the
// clients, all under one commit. It returns 0 for an unknown user, and database failures go back
// to the caller without a box.
Result<int64_t> UTENTI::CancellaUtente(int64_t id) {
    const SqlParams key{static_cast<long long>(id)};
    // Declared outside the block so that it outlives the write scope: the credential store is
    // called only after that scope has closed.
    QString guid;
    {
        orv::ConnectionScope scope(DB, orv::ConnectionScope::Write);
        if (!scope) return scope.Opened().Why();
        // The mail password's entry is named after the row: read while it is there.
        const Result<orv::RecordSetPtr> row = DB->SelectSQL(
            QStringLiteral("SELECT AN02_TIPOANAG, AN02_GUID_UNIV FROM AN02_UTENTI WHERE AN02_ID = ?"), key);
        if (!row) return row.Why();
        if (row->RowCount() < 1) return int64_t(0);
        // Any kind but the shared one is a private register, as the stores read it.
        const bool privateRegister = row->IdxField(1).IntegerValue() != kAnagCondivisa;
        guid = row->IdxField(2).StringValue().trimmed();
        // Dependent rows go first and the user's row last. Each statement takes exactly one
        // question mark, the user id, which lets the loop reuse `key`; a new step must keep to
        // that.
        QStringList steps{QStringLiteral("DELETE FROM EV01_EVENTI WHERE EV01_ID_AN02 = ?"),
                          QStringLiteral("DELETE FROM AT01_ATTIVITA WHERE AT01_ID_AN02 = ?")};
        if (privateRegister) steps << QStringLiteral("DELETE FROM AN03_CLIENTI WHERE AN03_ID_AN02 = ?");
        steps << QStringLiteral("DELETE FROM AN02_UTENTI WHERE AN02_ID = ?");
        // A failing step returns before Commit is reached, so the deletions are committed together
        // or not at all.
        for (const QString& sql : steps)
            if (Status done = DB->ExecuteSQL(sql, key); !done) return done.Why();
        if (Status committed = scope.Commit(); !committed) return committed.Why();
    }
    // Waits for the commit, because a deletion that failed must leave the user with the mail
    // password intact.
    removeMailPassword(guid, QStringLiteral("Routine Error CancellaUtente module UTENTI "));
    return id;
}

Result<bool> UTENTI::UsernameGiaPresente(const QString& name, int64_t id) {
    const Result<orv::RecordSetPtr> rs =
        LeggiUtenti("AN02_USERNAME = ? AND AN02_ID <> ?", {name, static_cast<long long>(id)});
    if (!rs) return rs.Why();
    return rs->RowCount() > 0;
}

// True when no other user is an administrator. It does not look at whether `id` is one, so the
// caller has to know that.
Result<bool> UTENTI::UltimoUtenteAmmin(int64_t id) {
    const Result<orv::RecordSetPtr> rs =
        LeggiUtenti("UPPER(AN02_FLGADMIN) = 'TRUE' AND AN02_ID <> ?", {static_cast<long long>(id)});
    if (!rs) return rs.Why();
    return rs->RowCount() == 0;
}

Result<orv::Color> UTENTI::GetColorUsername(int64_t id) {
    // The connection flag is ignored here: both kinds of failure take the same fatal form.
    return ColoreUtente(id, [](bool, const orv::Failure& why) {
        ErrorReporter::Fatal(QStringLiteral("Routine Error GetColorUsername module UTENTI "), why);
    });
}

// Leaves the reporting to `failed`, whose first argument is true when the connection could not be
// opened and false when the select failed. An unknown user gives colour 0, the same answer as an
// unreadable colour text.
Result<orv::Color> UTENTI::ColoreUtente(int64_t id, const ReadFailed& failed) {
    bool connected = false;
    // The lambda exists to end the connection scope before `failed` runs, so a message box does
    // not hold the connection open.
    const Result<orv::RecordSetPtr> rs = [&]() -> Result<orv::RecordSetPtr> {
        const orv::ConnectionScope scope(DB);
        if (!scope) return scope.Opened().Why();
        connected = true;
        return DB->SelectSQL(QStringLiteral("SELECT AN02_COLORE FROM AN02_UTENTI WHERE AN02_ID = ?"),
                             {static_cast<long long>(id)});
    }();
    // Reported with the connection closed again.
    if (!rs) {
        if (failed) failed(!connected, rs.Why());
        return rs.Why();
    }
    if (rs->RowCount() == 0) return orv::Color(0);
    return ColorFromText(rs->IdxField(1).StringValue());
}

Result<bool> UTENTI::EsisteUtente(int64_t id) {
    const Result<orv::RecordSetPtr> rs = fatalSelect(DB, QStringLiteral("Routine Error EsisteUtente module UTENTI "),
                                                     QStringLiteral("AN02_ID"), byId(id));
    // The failure has already been shown by fatalSelect, so it is only passed on and must not be
    // reported twice.
    if (!rs) return rs.Why();
    return rs->RowCount() > 0;
}

Result<int64_t> UTENTI::GetTotalUsers() {
    const Result<orv::RecordSetPtr> rs =
        stores::Select(DB, QStringLiteral("COUNT(*)"), QStringLiteral("AN02_UTENTI"), {});
    if (!rs) {
        ErrorReporter::Error(QStringLiteral("Routine GetTotalUsers module UTENTI"), rs.Why());
        return rs.Why();
    }
    return rs->RowCount() > 0 ? rs->IdxField(1).IntegerValue() : 0;
}

namespace {

// Needs a row selected with all its columns. A switch counts as on only when it holds exactly 1,
// and the password is left for GetMittente to fill in.
MITTENTE accountOfRow(orv::RecordSet& rs) {
    auto text = [&](const char* c) { return rs.Field(QString::fromLatin1(c)).StringValue(); };
    auto one = [&](const char* c) { return rs.Field(QString::fromLatin1(c)).IntegerValue() == 1; };
    MITTENTE m;
    m.NomeVisual = text("AN02_ACC_NOME");
    m.Email = text("AN02_EMAIL");
    m.UseServer = one("AN02_SMTP_ON");
    m.ServerSMTP = text("AN02_SMTP_NOME");
    m.ServerPort = rs.Field(QStringLiteral("AN02_SMTP_PORTA")).IntegerValue();
    m.SSL = rs.Field(QStringLiteral("AN02_SSL_TIPO")).IntegerValue();
    m.UseAuth = one("AN02_AUTH_ON");
    m.Username = text("AN02_AUTH_USER");
    m.TestOK = one("AN02_ACC_TEST_OK");
    return m;
}

}  // namespace

// An unknown user gives a blank account, not a failure. Trouble with the password alone does not
// fail the call either: the account comes back with PasswordError set, so the caller must check
// that field as well.
Result<MITTENTE> UTENTI::GetMittente(int64_t id) {
    const QString routine = QStringLiteral("Routine GetMittente module UTENTI");
    const Result<orv::RecordSetPtr> rs =
        stores::Select(DB, QStringLiteral("*"), QStringLiteral("AN02_UTENTI"), byId(id));
    if (!rs) {
        ErrorReporter::Error(routine, rs.Why());
        return rs.Why();
    }
    if (rs->RowCount() == 0) return MITTENTE();
    MITTENTE m = accountOfRow(*rs.value());
    const Result<QString> account = CredentialAccount(id);
    if (!account) {
        m.PasswordError = account.Error();
        return m;
    }
    // The credential store is asked with no connection open; the column is
    // emptied only once the store holds an older file's readable password.
    const QString readable = rs->Field(QStringLiteral("AN02_AUTH_PASS")).StringValue();
    if (!readable.isEmpty()) {
        // Set before the store is tried, so the account has its password even when the store
        // refuses it. If emptying the column fails, the text remains there and the next call
        // repeats the move.
        m.Password = readable;
        if (Status kept = orv::CredentialStore::Store(kCredentialService, *account, readable); !kept)
            m.PasswordError = kept.Error();
        else if (Result<int64_t> emptied =
                     stores::Write(DB, QStringLiteral("UPDATE AN02_UTENTI SET AN02_AUTH_PASS = ''"), byId(id));
                 !emptied)
            ErrorReporter::Error(routine, emptied.Why());
        return m;
    }
    Result<std::optional<QString>> stored = orv::CredentialStore::Read(kCredentialService, *account);
    // The earlier account name is tried only when the store answered and had no entry; a store
    // failure skips it and ends up in PasswordError.
    if (stored && !stored->has_value()) stored = movedFromOldKey(id, *account);
    if (!stored)
        m.PasswordError = stored.Error();
    else if (stored->has_value())
        m.Password = **stored;
    return m;
}

// Checks the places in the order GetMittente does: the column, the entry under the GUID, then the
// earlier account name. Asking can change data, since it may assign a GUID or move an old entry.
Result<bool> UTENTI::HasMailPassword(int64_t id) {
    const Result<QString> readable = userColumn(DB, "AN02_AUTH_PASS", id);
    if (!readable) return readable.Why();
    if (!readable->isEmpty()) return true;
    const Result<QString> account = CredentialAccount(id);
    if (!account) return account.Why();
    const Result<bool> there = orv::CredentialStore::Exists(kCredentialService, *account);
    // A failure and a found entry both end the search here; only a plain "no" goes on to the
    // earlier name.
    if (!there.ok() || *there) return there;
    const Result<std::optional<QString>> old = movedFromOldKey(id, *account);
    if (!old) return old.Why();
    return old->has_value();
}

Result<bool> UTENTI::SetSelUserProperty(int64_t id) {
    const Result<orv::RecordSetPtr> rs =
        stores::Select(DB, QStringLiteral("*"), QStringLiteral("AN02_UTENTI"), byId(id));
    if (!rs) {
        // The same select can fail in two ways, and the title of the box follows the kind of
        // failure.
        const bool connection = ErrorReporter::KindOf(rs.Why()) == ErrorReporter::FailureKind::NoConnection;
        ErrorReporter::Error(connection ? QStringLiteral("Connection Error - SetSelUserProperty()")
                                        : QStringLiteral("SQL Select Error - SetSelUserProperty()"),
                             rs.Why());
        return rs.Why();
    }
    // An unknown user leaves the selected record as it was.
    if (rs->RowCount() < 1) return false;
    orv::RecordSet& row = *rs.value();
    session::SelectedUserFields f;
    f.id = row.Field(QStringLiteral("AN02_ID")).IntegerValue();
    // Any kind other than 0 is stored as 1, so a 2 in the table becomes 1.
    f.kind = row.Field(QStringLiteral("AN02_TIPOANAG")).IntegerValue() == 0 ? 0 : 1;
    f.username = row.Field(QStringLiteral("AN02_USERNAME")).StringValue().trimmed();
    // Case is ignored because an insert keeps "True" as given while an update writes "TRUE".
    f.isAdmin =
        row.Field(QStringLiteral("AN02_FLGADMIN")).StringValue().compare(QLatin1String("True"), Qt::CaseInsensitive) ==
        0;
    f.colour = ColorFromText(row.Field(QStringLiteral("AN02_COLORE")).StringValue());
    f.ragSoc = row.Field(QStringLiteral("AN02_RAGSOC")).StringValue().trimmed();
    session::FillSelectedUser(f);
    return true;
}

// The number is stored as given, but accountOfRow takes the test as passed only for 1.
Status UTENTI::SetTestResult(int64_t id, int64_t result) {
    const Result<int64_t> written = stores::Write(DB, QStringLiteral("UPDATE AN02_UTENTI SET AN02_ACC_TEST_OK = ?"),
                                                  byId(id), {static_cast<long long>(result)});
    const QString routine = QStringLiteral("Routine Error SetTestOK module UTENTI");
    if (!written) {
        reportRowWrite(routine, written.Why());
        return written.Why();
    }
    // A missing user is returned as a failure without a box, unlike the database failures above.
    if (*written < 1) return Status::Failure(QStringLiteral("no user has the id ") + QString::number(id));
    return {};
}
