// The customer or supplier linked to a stored event, read for the contact group.
#include "foundation/ErrorReporter.h"
#include "stores/CLIFORx.h"
#include "windows/wEventi/EventTimes.h"
#include "windows/wEventi/wEventi.h"

#include <QLineEdit>

namespace {

// The ten values of a contact row of the register with that prefix.
QStringList contactValues(orv::RecordSet& rs, const QString& prefix, const QString& kind) {
    const auto col = [&](const char* suffix) { return rs.Field(prefix + QLatin1String(suffix)).StringValue(); };
    return {col("_ID"),
            col("_COGNOME") + ' ' + col("_NOME"),
            col("_RAGSOC"),
            col("_PIVA"),
            col("_CODICEFISCALE"),
            col("_TELEFONO"),
            col("_CELLULARE"),
            col("_EMAIL"),
            col("_URL"),
            kind};
}

int64_t linkedId(orv::RecordSet& rs, const char* column) {
    return EventTimes::LeadingNumber(rs.Field(QLatin1String(column)).StringValue().trimmed());
}

}  // namespace

std::optional<QStringList> wEventi::GetValoriEvento(const QString& id) {
    const auto report = [](const char* what, const orv::Failure& why) {
        ErrorReporter::Error(QLatin1String(what), why);
        return std::nullopt;
    };
    if (!DB) return std::nullopt;
    const orv::ConnectionScope scope(DB);
    if (!scope) return report("Connection Error - GetValoriEvento()", scope.Opened().Why());
    const auto ev = DB->SelectSQL(QStringLiteral("SELECT * FROM EV01_EVENTI WHERE EV01_ID = ?"), {id});
    if (!ev) return report("SQL Select Error - GetValoriEvento()", ev.Why());
    if ((*ev)->RowCount() == 0) return std::nullopt;
    struct Register {
        const char* column;
        const char* table;
        const char* prefix;
        const char* kind;
    };
    for (const Register& r : {Register{"EV01_ID_AN03", "AN03_CLIENTI", "AN03", "CLI"},
                              Register{"EV01_ID_AN04", "AN04_FORNITORI", "AN04", "FOR"}}) {
        const int64_t contact = linkedId(**ev, r.column);
        if (contact == 0) continue;
        const auto rs = DB->SelectSQL(QStringLiteral("SELECT * FROM %1 WHERE %2_ID = ?").arg(r.table, r.prefix),
                                      {static_cast<long long>(contact)});
        // A contact that cannot be read counts as gone: nothing is filled in.
        if (!rs || (*rs)->RowCount() == 0) return QStringList();
        return contactValues(**rs, QLatin1String(r.prefix), QLatin1String(r.kind));
    }
    return std::nullopt;
}

orv::RecordSetPtr wEventi::GetCliDaId(int64_t id) {
    CLIFORx store;
    store.DB = DB;
    auto rows = store.LeggiCliFor(orv::Condition::Compare(QStringLiteral("AN03_ID"), "=", static_cast<long long>(id)));
    return rows ? *rows : nullptr;
}

void wEventi::AggCtrlCli(const orv::RecordSetPtr& rs) {
    if (!rs || rs->RowCount() == 0) return;
    const auto col = [&](const char* name) { return rs->Field(QLatin1String(name)).StringValue(); };
    txtRagSoc->setText(col("AN03_RAGSOC"));
    txtPiva->setText(col("AN03_PIVA"));
    txtCognome->setText(col("AN03_COGNOME"));
    txtCodFiscale->setText(col("AN03_CODICEFISCALE"));
    txtTelefono->setText(col("AN03_TELEFONO"));
    txtCellulare->setText(col("AN03_CELLULARE"));
    txtEmail->setText(col("AN03_EMAIL"));
    txtUrl->setText(col("AN03_URL"));
}
