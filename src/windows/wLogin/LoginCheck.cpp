/*
 * Reduces the results of the users table to what the login window branches on, keeping a failed
 * read apart from a login without a match.
 */
#include "windows/wLogin/LoginCheck.h"

#include "foundation/ACCESSI.h"
#include "foundation/ErrorReporter.h"

LoginCheck VerifyLogin(ACCESSI& access, const QString& username, const QString& password) {
    // The typed password loses its blanks here; the name loses them in the check.
    const orv::Result<std::optional<LoginUser>> checked = access.VerificaLogin(username, password.trimmed());
    if (!checked) return {true, {}};
    return {false, *checked};
}

std::optional<QString> UserNameOfId(ACCESSI& access, int64_t id) {
    const orv::Result<orv::RecordSetPtr> rs = access.LeggiAN02("AN02_ID = ?", {static_cast<long long>(id)}, {});
    // The failure test comes first, since a failed result holds no record set to count.
    if (!rs || (*rs)->RowCount() == 0) return std::nullopt;
    (*rs)->MoveFirst();
    return (*rs)->Field("AN02_USERNAME").StringValue().trimmed();
}

bool StampLastAccess(ACCESSI& access, int64_t id, const orv::Date& when) {
    const orv::Result<int64_t> stamped = access.AggDataUltAcc(id, when);
    // A busy file counts as success, so loginSucceeded still remembers the login and hides the
    // window.
    return stamped.ok() || ErrorReporter::KindOf(stamped.Why()) == ErrorReporter::FailureKind::Busy;
}
