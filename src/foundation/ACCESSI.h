#pragma once
// The login's database operations on the users table: reading rows by a
// caller's condition, checking a login, and stamping a user's last access. A
// failure ends the program after a message; one of a file another copy of
// the program holds does not.
#include "foundation/PasswordHash.h"
#include "platform/Condition.h"
#include "platform/Database.h"
#include "platform/Date.h"
#include "platform/Result.h"
#include "platform/Waiting.h"

#include <QString>

#include <memory>
#include <optional>

class DB;

// The user a login verified, as the login window fills the current user.
struct LoginUser {
    int64_t id = 0;
    QString username;  // white space removed
    bool isAdmin = false;
    int64_t kind = 0;  // AN02_TIPOANAG
    QString ragSoc;
};

class ACCESSI {
public:
    virtual ~ACCESSI() = default;
    ::DB* DB = nullptr;
    // The password hashing of the login check.
    std::shared_ptr<const pwhash::Hasher> PasswordHasher = std::make_shared<pwhash::Hasher>();

    // Every column of the AN02_UTENTI rows that meet `condition` (its "?"
    // placeholders bound from its own values, then `values`), in an order of
    // the table's columns; blanks mean none. A failure after the fatal message.
    virtual orv::Result<orv::RecordSetPtr> LeggiAN02(const orv::Condition& condition, const orv::SqlParams& values,
                                                     const QString& order);
    // Stores `date` as the user's last access; the id it was given. A file
    // another program holds is waited for in one wait with its notice (a read
    // its wait, a write its busy time-out, no busy question); a stamp it still
    // keeps out is told as such, not as an error, and fails as busy. Any other
    // failure after the fatal message.
    virtual orv::Result<int64_t> AggDataUltAcc(int64_t id, const orv::Date& date);
    // Each pause of the stamp's wait for a held file; tests count them here.
    orv::WaitStep StampWaitStep = orv::WaitKeepingEventsRunning;

    // The one check of a login password. The user is the first row whose
    // AN02_USERNAME is the typed name (blanks around it removed, passed as a
    // bound value); the typed password verifies against its salted hash, at
    // one hashing's cost whatever the row holds (an unknown name, an empty or
    // a readable password cost the same as a wrong password). A
    // readable password of an older file verifies when equal, once: it is
    // replaced by its hash at that login. A row without a password takes only
    // an empty one. The user when verified and the row's user name is not
    // empty; none for every failed login; a failure after the fatal message.
    orv::Result<std::optional<LoginUser>> VerificaLogin(const QString& username, const QString& password);

private:
    orv::Status protectReadablePassword(int64_t id, const QString& readable, const std::string& hash);
};
