#pragma once
// The login window's use of the users table: the user shown at opening, the
// one check of a typed login and the last-access stamp. Every database
// failure has already shown its fatal message and asked to quit; one under
// a file another copy holds has been told, and the program goes on.
#include "platform/Date.h"

#include <QString>
#include <cstdint>
#include <optional>

#include "foundation/ACCESSI.h"

// A user whose login verified, as the window fills the current user.
using VerifiedUser = LoginUser;

struct LoginCheck {
    bool failed = false;               // the database could not be read
    std::optional<VerifiedUser> user;  // none: unknown name or wrong password
};

// Checks the typed name and password (each trimmed here).
[[nodiscard]] LoginCheck VerifyLogin(ACCESSI& access, const QString& username, const QString& password);
// The trimmed user name of the row with that id; none when there is no row.
[[nodiscard]] std::optional<QString> UserNameOfId(ACCESSI& access, int64_t id);
// False when the stamp could not be written; one that a file another copy
// holds kept out (told to the user) lets the login go on.
[[nodiscard]] bool StampLastAccess(ACCESSI& access, int64_t id, const orv::Date& when);
