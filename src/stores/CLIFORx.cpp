#include "stores/CLIFORx.h"

#include "platform/UiServices.h"
#include "stores/Session.h"
#include "stores/StoreSupport.h"

namespace {

QString emptyText(const QString& column) {
    return QStringLiteral("(") + column + QStringLiteral(" IS NULL OR ") + column + QStringLiteral(" = '')");
}

}  // namespace

bool CLIFORx::validRegister() const {
    return (TABELLA == QLatin1String("AN03_CLIENTI") && PREFIX == QLatin1String("AN03")) ||
           (TABELLA == QLatin1String("AN04_FORNITORI") && PREFIX == QLatin1String("AN04"));
}

orv::RecordSetPtr CLIFORx::LeggiCliFor(const QString& where, const orv::SqlParams& values, const QString& order) {
    if (!DB || !validRegister()) return nullptr;
    if (!DB->Connect()) {
        stores::ErrorDialog(QStringLiteral("Connection Error - LeggiCliFor()"), stores::CodeAndMessage(*DB));
        DB->Close();
        return nullptr;
    }
    QString sql;
    orv::SqlParams params;
    if (session::LoggedInUserKind() == 1) {
        sql = QStringLiteral("SELECT * FROM %1 WHERE %2_ID_AN02 = ?").arg(TABELLA, PREFIX);
        params.push_back(static_cast<long long>(session::LoggedInUserId()));
    } else {
        sql = QStringLiteral("SELECT * FROM %1 INNER JOIN AN02_UTENTI ON AN02_ID = %2_ID_AN02 WHERE AN02_TIPOANAG = 0")
                  .arg(TABELLA, PREFIX);
    }
    params.insert(params.end(), values.begin(), values.end());
    orv::RecordSetPtr rs = DB->SelectSQL(stores::WhereAnd(sql, where) + stores::OrderBy(order), params);
    if (!rs) {
        orv::MessageSpec box;
        box.icon = orv::MessageIcon::Stop;
        box.title = QStringLiteral("Error");
        box.text = QStringLiteral("Routine Error LeggiClifor module CLIFOR \n\n") + stores::CodeAndMessage(*DB);
        DB->Close();
        orv::Ui().ShowMessage(box);
        return nullptr;
    }
    DB->Close();
    return rs;
}

bool CLIFORx::CancellaCliFor(const QString& where, const orv::SqlParams& values) {
    if (where.trimmed().isEmpty()) return false;
    return deleteWhere(QStringLiteral("Routine Error CancellaCliFor module CLIFOR "), where, values);
}

bool CLIFORx::deleteWhere(const QString& routine, const QString& condition, const orv::SqlParams& values) {
    if (!validRegister()) return false;
    return stores::WriteOrFatal(DB, routine, stores::WhereAnd(QStringLiteral("DELETE FROM ") + TABELLA, condition),
                                values);
}

bool CLIFORx::CancellaRigheVuoteCLI() {
    return deleteWhere(QStringLiteral("Routine Error CancellaRigheVuoteCLI module CLIFOR "),
                 emptyText(PREFIX + QStringLiteral("_COGNOME")) + QStringLiteral(" AND ") +
                     emptyText(PREFIX + QStringLiteral("_NOME")),
                       {});
}

bool CLIFORx::CancellaRigheVuoteFOR() {
    return deleteWhere(QStringLiteral("Routine Error CancellaRigheVuoteFOR module CLIFOR "),
                 emptyText(PREFIX + QStringLiteral("_RAGSOC")), {});
}
