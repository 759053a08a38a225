#pragma once
// The customers and suppliers store: one class for both registers, which
// share their column suffixes behind their own prefixes.
#include <QString>

#include "platform/Database.h"

class CLIFORx {
public:
    orv::Database* DB = nullptr;
    // The register: "AN03_CLIENTI"/"AN03" (customers) or "AN04_FORNITORI"/"AN04" (suppliers).
    QString TABELLA = QStringLiteral("AN03_CLIENTI");
    QString PREFIX = QStringLiteral("AN03");

    // The rows the logged-in user may see (his own with a private register,
    // every shared-register user's with a shared one), narrowed by a condition
    // with "?" placeholders for `values`. Null after a reported failure.
    orv::RecordSetPtr LeggiCliFor(const QString& where = {}, const orv::SqlParams& values = {},
                                  const QString& order = {});
    // Customers without surname and name.
    bool CancellaRigheVuoteCLI();
    // Deletes the rows that meet the condition; a blank condition is refused
    // (False, nothing deleted), never taken as "every row".
    bool CancellaCliFor(const QString& where, const orv::SqlParams& values);
    // Suppliers without company name.
    bool CancellaRigheVuoteFOR();

private:
    bool validRegister() const;
    bool deleteWhere(const QString& routine, const QString& condition, const orv::SqlParams& values);
};
