#pragma once
// The users store: the users table with each user's login, rights, colour,
// contact data and outgoing-mail account. Login passwords are kept as salted
// hashes; mail-account passwords live in the system's credential store.
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/Color.h"
#include "platform/Condition.h"
#include "platform/Database.h"
#include "stores/StoreValue.h"

// A user's outgoing-mail account.
struct MITTENTE {
    QString NomeVisual;
    QString Email;
    QString ServerSMTP;
    bool UseServer = false;
    bool UseAuth = false;
    int64_t ServerPort = 0;
    int64_t SSL = 0;  // 0 plain, 1 and 2 TLS from the start, 3 STARTTLS
    QString Password;
    QString Username;
    bool TestOK = false;
    // Why the password could not be read from the credential store; empty when it was.
    QString PasswordError;
};

// The stored passwords a save of a user leaves as they are, whatever text
// their indices hold (the window's fields for them were left untouched).
struct KeptPasswords {
    bool login = false;
    bool mail = false;
};

// The user's data heading a printed list.
struct PrintHeading {
    QString codice, ragSoc, indirizzo, cap, localita, provincia;
};

class UTENTI {
public:
    orv::Database* DB = nullptr;

    // Every column of the users that meet the condition (its "?" placeholders
    // bound from its own values, then `values`), in an order of the table's
    // columns. A failure after the error dialog.
    Result<orv::RecordSetPtr> LeggiUtenti(const orv::Condition& condition = {}, const orv::SqlParams& values = {},
                                          const QString& order = {});
    // The new user's AN02_ID, or why no row was added. The login password is
    // stored as a salted hash whatever it looks like.
    Result<int64_t> InserisceRiga(const UserValues& values);
    // Deletes the users that hold nothing in any of the identifying columns.
    // A failure after the fatal form; under a file another copy holds (the
    // failure IsBusy), after the error box, and the program goes on.
    Status CancellaRigheVuote();
    // `id` when the user's row was rewritten; 0 when no user has that id
    // (another copy of the program deleted him): nothing written, nothing
    // shown; a failure, after its box, when the write failed (the fatal form
    // only for a connection that cannot be had, never for a busy file). A login
    // password equal to the one stored stays as it is; any other is stored as
    // a new salted hash. A kept mail password stays only while server, port,
    // security and user name stay those it was saved with; a change of any
    // of them drops it. A readable one still in the table moves into the
    // credential store before its column is emptied.
    Result<int64_t> AggiornaRiga(int64_t id, const UserValues& values, KeptPasswords kept = {});

    // `id` when the user's row was deleted (with the mail-account password).
    Result<int64_t> CancellaRiga(int64_t id);
    // Deletes the user with everything he owns, or nothing: his events, his
    // activities, the customers of a private register (every kind but the
    // shared one), then his row, in one transaction. His suppliers stay, as a
    // super user sees them. His id, 0 when another copy of the program had
    // deleted him already; why not, with no message. Once the rows are gone
    // his mail-account password goes too; a refusal there is reported.
    Result<int64_t> CancellaUtente(int64_t id);
    // True when a user other than `id` has that login name.
    Result<bool> UsernameGiaPresente(const QString& name, int64_t id);
    // True when no user other than `id` is a super user.
    Result<bool> UltimoUtenteAmmin(int64_t id);
    // The user's colour; black for no such user. A failure after the fatal form.
    Result<orv::Color> GetColorUsername(int64_t id);
    // Told of a failed read before the failure is answered: whether the
    // connection failed (else the statement), and why.
    using ReadFailed = std::function<void(bool connection, const orv::Failure& why)>;
    // The one reading of a user's colour: the colour text of his row; black
    // for no such user or an empty text. `failed` reports a failure.
    Result<orv::Color> ColoreUtente(int64_t id, const ReadFailed& failed);
    Result<bool> EsisteUtente(int64_t id);
    Result<int64_t> GetTotalUsers();

    // The user's mail account; a failure after the error dialog. A readable
    // password still in the table moves into the credential store here. The
    // credential store is asked with no connection open.
    Result<MITTENTE> GetMittente(int64_t id);
    // Whether the user has a mail-account password stored: in the credential
    // store, or still readable in the table.
    Result<bool> HasMailPassword(int64_t id);
    // Fills the application's selected user from the row: True when filled,
    // False (and the record unchanged) when there is no such row.
    Result<bool> SetSelUserProperty(int64_t id);
    // A success when the user's test result was written.
    Status SetTestResult(int64_t id, int64_t result);

    // The user's code, name and address as a printed list's heading shows
    // them, blanks trimmed; empty texts for no such user. A failure after
    // "Connection Error - GetRstCliForUte()" or "SQL Select Error - GetRstCliForUte()".
    Result<PrintHeading> GetIntestazione(int64_t id);

    // The credential-store entry of a user's mail-account password: the
    // user's universal id (AN02_GUID_UNIV, given to the row here when it has
    // none), so that it follows the database when the file moves and never
    // passes to a new file's user of the same number.
    static const char* const kCredentialService;
    Result<QString> CredentialAccount(int64_t id);

private:
    // Stores the mail password under the account (an empty one removes the entry).
    Status storeMailPassword(const QString& account, const QString& password);
    // The mail password's fate in an update of the row: what goes into the
    // credential store after the commit (none: the entry stays as it is),
    // the text left in AN02_AUTH_PASS, and why a readable one could not move.
    struct MailPasswordPlan {
        std::optional<QString> afterCommit;
        QString column;
        std::optional<orv::Failure> problem;
    };
    MailPasswordPlan planMailPassword(int64_t id, const UserValues& values, bool kept, orv::RecordSet& row);
    // Removes the mail password's entry of a deleted user's universal id (none
    // for a user who never had one); a refusal shows the "Error" box naming
    // `routine`, since the row is gone and the entry stays behind.
    void removeMailPassword(const QString& guid, const QString& routine);
    // The password of the entry under the key of older versions
    // ("<id>@<database path>"), moved once to `account`.
    Result<std::optional<QString>> movedFromOldKey(int64_t id, const QString& account);
};
