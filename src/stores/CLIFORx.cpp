#include "stores/CLIFORx.h"

#include "foundation/ErrorReporter.h"
#include "stores/Session.h"
#include "stores/StoreSupport.h"

bool CLIFORx::validRegister() const {
    return (TABELLA == QLatin1String("AN03_CLIENTI") && PREFIX == QLatin1String("AN03")) ||
           (TABELLA == QLatin1String("AN04_FORNITORI") && PREFIX == QLatin1String("AN04"));
}

Result<orv::RecordSetPtr> CLIFORx::LeggiCliFor(const orv::Condition& where, const orv::SqlParams& values,
                                               const QString& order) {
    if (!validRegister()) return Result<orv::RecordSetPtr>::Failure(QStringLiteral("no such register: ") + TABELLA);
    QString from = TABELLA;
    orv::Condition visible;
    // Rows whose owner was deleted (his suppliers stay) remain a super user's to see.
    const bool orphans = session::LoggedInIsSuperUser();
    const bool customers = PREFIX == QLatin1String("AN03");
    if (session::LoggedInUserKind() == 1) {
        const long long me = static_cast<long long>(session::LoggedInUserId());
        if (!orphans)
            visible = orv::Condition::Compare(PREFIX + QStringLiteral("_ID_AN02"), "=", me);
        else if (customers)
            visible = orv::Condition(
                "AN03_ID_AN02 = ? OR NOT EXISTS (SELECT 1 FROM AN02_UTENTI WHERE AN02_ID = AN03_ID_AN02)", {me});
        else
            visible = orv::Condition(
                "AN04_ID_AN02 = ? OR NOT EXISTS (SELECT 1 FROM AN02_UTENTI WHERE AN02_ID = AN04_ID_AN02)", {me});
    } else {
        from += QStringLiteral(" %1 JOIN AN02_UTENTI ON AN02_ID = %2_ID_AN02")
                    .arg(orphans ? QStringLiteral("LEFT") : QStringLiteral("INNER"), PREFIX);
        visible =
            orphans ? orv::Condition("AN02_TIPOANAG = 0 OR AN02_ID IS NULL") : orv::Condition("AN02_TIPOANAG = 0");
    }
    Result<orv::RecordSetPtr> rs =
        stores::Select(DB, QStringLiteral("*"), from, visible.And(where.With(values)), order, {TABELLA});
    if (!rs && rs.Why().connection)
        ErrorReporter::Error(QStringLiteral("Connection Error - LeggiCliFor()"), rs.Why());
    else if (!rs)
        ErrorReporter::Stop(QStringLiteral("Routine Error LeggiClifor module CLIFOR "), rs.Why());
    return rs;
}

Status CLIFORx::CancellaCliFor(const orv::Condition& where, const orv::SqlParams& values) {
    if (where.IsEmpty()) return Status::Failure(QStringLiteral("no condition given"));
    return deleteWhere(QStringLiteral("Routine Error CancellaCliFor module CLIFOR "), where.With(values));
}

Status CLIFORx::deleteWhere(const QString& routine, const orv::Condition& condition) {
    if (!validRegister()) return Status::Failure(QStringLiteral("no such register: ") + TABELLA);
    return stores::WriteOrFatal(DB, routine, QStringLiteral("DELETE FROM ") + TABELLA, condition);
}

Status CLIFORx::CancellaRigheVuoteCLI() {
    return deleteWhere(QStringLiteral("Routine Error CancellaRigheVuoteCLI module CLIFOR "),
                       orv::Condition::Blank(PREFIX + QStringLiteral("_COGNOME"))
                           .And(orv::Condition::Blank(PREFIX + QStringLiteral("_NOME"))));
}

Status CLIFORx::CancellaRigheVuoteFOR() {
    return deleteWhere(QStringLiteral("Routine Error CancellaRigheVuoteFOR module CLIFOR "),
                       orv::Condition::Blank(PREFIX + QStringLiteral("_RAGSOC")));
}
