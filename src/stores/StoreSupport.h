#pragma once
// What every store shares: the clock stamps of a write and the few shapes of
// an operation on the shared connection, each inside one connection scope.
#include <QString>
#include <QStringList>

#include <cstdint>

#include "platform/Condition.h"
#include "platform/Database.h"
#include "stores/StoreValue.h"

namespace stores {

// One reading of the clock, shared by every stamp of one write.
struct Stamp {
    QString dateTime;  // YYYY-MM-DD HH:MM:SS
    QString date;      // YYYY-MM-DD
    QString longTime;  // the locale's long time text
    static Stamp Now();
};

// Appends the three change stamps of a row (<prefix>_DATAULTAGG,
// _DATA_LASTMOD, _ORA_LASTMOD) from one clock reading.
void AddChangeStamps(orv::DatabaseRecord& r, const QString& prefix);

using orv::Changes;
using orv::Select;
using orv::Write;

// In one write scope: inserts one record and commits. The new row id, or why
// nothing was stored (no message).
Result<int64_t> InsertRow(orv::Database* db, const QString& table, const orv::DatabaseRecord& record);

// One select in a read scope, a failure shown in the recoverable form naming
// the step and `routine`: "Connection Error - <routine>" when the connection
// fails, "SQL Select Error - <routine>" when the select does.
Result<orv::RecordSetPtr> SelectReported(orv::Database* db, const QString& routine, const QString& sql,
                                         const orv::SqlParams& params);

// Write() under the fatal form with `routine` when any step fails (under a
// file another copy holds, the recoverable form: the program goes on).
Status WriteOrFatal(orv::Database* db, const QString& routine, const QString& statement,
                    const orv::Condition& where = {});

}  // namespace stores
