#pragma once
// The users store: the users table with each user's login, rights, colour,
// contact data and outgoing-mail account. Login passwords are kept as salted
// hashes; mail-account passwords live in the system's credential store.
#include <QString>

#include <cstdint>
#include <optional>

#include "platform/Color.h"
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

class UTENTI {
public:
    orv::Database* DB = nullptr;

    // Every column of the users that meet the condition ("?" placeholders for
    // `values`), in `order` (program text). Null after the error dialog.
    orv::RecordSetPtr LeggiUtenti(const QString& condition = {}, const orv::SqlParams& values = {},
                                  const QString& order = {});
    // The new user's AN02_ID, or why no row was added.
    Result<int64_t> InserisceRiga(const UserValues& values);
    // Deletes the users that hold nothing in any of the identifying columns.
    bool CancellaRigheVuote();
    // `id` when the user's row was rewritten; a failure when nothing was written.
    Result<int64_t> AggiornaRiga(int64_t id, const UserValues& values);

    // `id` when the user's row was deleted (with the mail-account password).
    Result<int64_t> CancellaRiga(int64_t id);
    // True when a user other than `id` has that login name.
    bool UsernameGiaPresente(const QString& name, int64_t id);
    // True when no user other than `id` is a super user (also when that cannot be read).
    bool UltimoUtenteAmmin(int64_t id);
    orv::Color GetColorUsername(int64_t id);
    bool EsisteUtente(int64_t id);
    int64_t GetTotalUsers();

    // The user's mail account; none after the error dialog. A readable password
    // still in the table moves into the credential store here.
    std::optional<MITTENTE> GetMittente(int64_t id);
    // Fills the application's selected user from the row; False (and the
    // record unchanged) when there is no such row or the read failed.
    bool SetSelUserProperty(int64_t id);
    // True when the user's test result was written.
    bool SetTestResult(int64_t id, int64_t result);

    // The credential-store entry of a user's mail-account password: one per
    // user of this database file.
    static const char* const kCredentialService;
    QString CredentialAccount(int64_t id) const;

private:
    bool storeMailPassword(int64_t id, const QString& password);
};
