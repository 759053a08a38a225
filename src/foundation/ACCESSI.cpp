/*
 * Finds a user's row by name, checks the typed password against it and records the time of an
 * access. VerificaLogin reads through LeggiAN02, lets pwhash compare the stored text, and fills a
 * LoginUser only after a match; a password still stored readable is replaced through
 * protectReadablePassword before the user is answered. AggDataUltAcc is a separate step that
 * VerificaLogin does not call: the caller passes it the id. Both work on the connection in DB.
 */
#include "foundation/ACCESSI.h"

#include "foundation/DB.h"
#include "foundation/ErrorReporter.h"
#include "foundation/PasswordHash.h"
#include "platform/Localized.h"

#include <optional>

using orv::Result;

namespace {

constexpr const char* kTable = "AN02_UTENTI";

}  // namespace

Result<orv::RecordSetPtr> ACCESSI::LeggiAN02(const orv::Condition& condition, const orv::SqlParams& values,
                                             const QString& order) {
    Result<orv::RecordSetPtr> rs = orv::Select(DB, QStringLiteral("*"), QString::fromLatin1(kTable),
                                               condition.With(values), order, {QString::fromLatin1(kTable)});
    if (!rs) ErrorReporter::Fatal(QStringLiteral("Routine Error LeggiAN02 module ACCESSI "), rs.Why());
    return rs;
}

Result<int64_t> ACCESSI::AggDataUltAcc(int64_t id, const orv::Date& date) {
    // Once a note about a held file is waiting to be told, LaterWriteStep gives back a step that
    // gives up at its first pause, so the stamp does not keep the user waiting again.
    orv::HeldFileWait wait(DB ? DB->LaterWriteStep(StampWaitStep) : StampWaitStep);
    std::optional<::DB::HeldWait> held;
    if (DB) held.emplace(*DB, wait, false);
    const Result<int64_t> written =
        orv::Write(DB, QStringLiteral("UPDATE AN02_UTENTI SET AN02_DATAULTACC = ?"),
                   orv::Condition("AN02_ID = ?", {static_cast<long long>(id)}), {date.SQLDateTime()});
    // Ends the wait before a message can show: the destructor clears the connection's wait step
    // and puts back the question asked when a read is busy.
    held.reset();
    if (written) return id;
    if (ErrorReporter::KindOf(written.Why()) == ErrorReporter::FailureKind::Busy) {
        // Not the user's work: said once, and the login goes on. Only a
        // connection is ever busy.
        if (DB)
            DB->TellHeld(orv::Tr("ACCESSI.kStampLeft", "The time of this login could not be recorded."),
                         orv::Tr("ACCESSI.kStampLeftDesc",
                                 "Another program is using the database file. Nothing you entered is affected; "
                                 "the time of your next login will be recorded."));
    } else {
        ErrorReporter::Fatal(QStringLiteral("Routine Error AggDataUltAcc module ACCESSI "), written.Why());
    }
    return written.Why();
}

Result<std::optional<LoginUser>> ACCESSI::VerificaLogin(const QString& username, const QString& password) {
    const Result<orv::RecordSetPtr> rs = LeggiAN02("AN02_USERNAME = ?", {username.trimmed()}, {});
    if (!rs) return rs.Why();
    // Stays unset when no row has the name, which differs from a row with an empty password.
    // CheckLogin runs in both cases.
    std::optional<std::string> stored;
    if (rs->RowCount() > 0) {
        rs->MoveFirst();
        stored = rs->Field(QStringLiteral("AN02_PASSWORD")).StringValue().toStdString();
    }
    const pwhash::LoginCheck check = pwhash::CheckLogin(stored, password.toStdString(), *PasswordHasher);
    // A refused login is a successful Result with no user in it; a failure means the database or
    // the hashing went wrong.
    if (!check.verified) return std::optional<LoginUser>();
    LoginUser user;
    user.id = rs->Field(QStringLiteral("AN02_ID")).IntegerValue();
    user.username = rs->Field(QStringLiteral("AN02_USERNAME")).StringValue().trimmed();
    // "True" counts in any letter case; "1" or an empty field does not make an administrator.
    user.isAdmin =
        rs->Field(QStringLiteral("AN02_FLGADMIN")).StringValue().compare(QLatin1String("True"), Qt::CaseInsensitive) ==
        0;
    user.kind = rs->Field(QStringLiteral("AN02_TIPOANAG")).IntegerValue();
    user.ragSoc = rs->Field(QStringLiteral("AN02_RAGSOC")).StringValue().trimmed();
    // A typed name of blanks is trimmed to nothing and could match a row without a name. The test
    // stands before the password is replaced, so such a row is not written.
    if (user.username.isEmpty()) return std::optional<LoginUser>();
    if (!stored->empty() && !pwhash::IsProtected(*stored)) {
        if (orv::Status kept = protectReadablePassword(user.id, QString::fromStdString(*stored), check.protectedForm);
            !kept)
            return kept.Why();
    }
    return std::optional<LoginUser>(user);
}

orv::Status ACCESSI::protectReadablePassword(int64_t id, const QString& readable, const std::string& hash) {
    if (hash.empty()) return orv::Status::Failure(QStringLiteral("the password could not be protected"));
    // Only the readable text that was verified is replaced: a change made
    // meanwhile by another copy of the program stays.
    const Result<int64_t> written =
        orv::Write(DB, QStringLiteral("UPDATE AN02_UTENTI SET AN02_PASSWORD = ?"),
                   orv::Condition("AN02_ID = ? AND AN02_PASSWORD = ?", {static_cast<long long>(id), readable}),
                   {QString::fromStdString(hash)});
    if (!written) {
        ErrorReporter::Fatal(QStringLiteral("Routine Error VerificaLogin module ACCESSI "), written.Why());
        return written.Why();
    }
    return {};
}
