#pragma once
// The customers and suppliers store: one class for both registers, which
// share their column suffixes behind their own prefixes.
#include <QString>

#include "platform/Condition.h"
#include "platform/Database.h"
#include "stores/StoreValue.h"

class CLIFORx {
public:
    orv::Database* DB = nullptr;
    // The register: "AN03_CLIENTI"/"AN03" (customers) or "AN04_FORNITORI"/"AN04" (suppliers).
    QString TABELLA = QStringLiteral("AN03_CLIENTI");
    QString PREFIX = QStringLiteral("AN03");

    // The rows the logged-in user may see (his own with a private register,
    // every shared-register user's with a shared one), narrowed by a condition
    // (its "?" placeholders bound from its own values, then `values`), in an
    // order of the register's columns. A failure after the reported message.
    Result<orv::RecordSetPtr> LeggiCliFor(const orv::Condition& where = {}, const orv::SqlParams& values = {},
                                          const QString& order = {});
    // Customers without surname and name.
    Status CancellaRigheVuoteCLI();
    // Deletes the rows that meet the condition; a blank condition is refused
    // (a failure, nothing deleted), never taken as "every row".
    Status CancellaCliFor(const orv::Condition& where, const orv::SqlParams& values);
    // Suppliers without company name.
    Status CancellaRigheVuoteFOR();

private:
    bool validRegister() const;
    Status deleteWhere(const QString& routine, const orv::Condition& condition);
};
