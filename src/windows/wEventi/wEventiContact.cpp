// The customer or supplier linked to a stored event, read for the contact group.
#include "stores/CLIFORx.h"
#include "windows/wEventi/wEventi.h"

#include <QLineEdit>

// A failed read also gives nullopt, so the caller cannot tell it from an event with no linked
// contact.
std::optional<QStringList> wEventi::GetValoriEvento(const QString& id) {
    const Result<std::optional<LinkedContact>> linked = CLIFORx::ReadLinkedContact(DB, kEventContact, id);
    return linked ? CliForValues(*linked) : std::nullopt;
}

// Null stands for a failed read; the result can go straight to AggCtrlCli, which tests for null
// before it counts rows.
orv::RecordSetPtr wEventi::GetCliDaId(int64_t id) {
    CLIFORx store;
    store.DB = DB;
    auto rows = store.LeggiCliFor(orv::Condition::Compare(QStringLiteral("AN03_ID"), "=", static_cast<long long>(id)));
    return rows ? *rows : nullptr;
}

void wEventi::AggCtrlCli(const orv::RecordSetPtr& rs) {
    // Without a row the boxes keep their earlier text; nothing is cleared here.
    if (!rs || rs->RowCount() == 0) return;
    const auto col = [&](const char* name) { return rs->Field(QLatin1String(name)).StringValue(); };
    // The values come from the set's current row; txtIdCliFor and the optCliFor choice are left as
    // they were.
    txtRagSoc->setText(col("AN03_RAGSOC"));
    txtPiva->setText(col("AN03_PIVA"));
    txtCognome->setText(col("AN03_COGNOME"));
    txtCodFiscale->setText(col("AN03_CODICEFISCALE"));
    txtTelefono->setText(col("AN03_TELEFONO"));
    txtCellulare->setText(col("AN03_CELLULARE"));
    txtEmail->setText(col("AN03_EMAIL"));
    txtUrl->setText(col("AN03_URL"));
}
