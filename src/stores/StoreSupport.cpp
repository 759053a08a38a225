/*
 * Wraps single operations on the shared connection so that a store need not open, commit or report
 * by itself. Each function differs in who tells the user: InsertRow only returns the reason,
 * SelectReported shows a recoverable box and WriteOrFatal uses the fatal form.
 */
#include "stores/StoreSupport.h"

#include "foundation/ErrorReporter.h"
#include "platform/Date.h"

namespace stores {

Stamp Stamp::Now() {
    const orv::Date now;
    return {now.SQLDateTime(), now.SQLDate(), now.LongTime()};
}

void AddChangeStamps(orv::DatabaseRecord& r, const QString& prefix) {
    // One reading serves all three columns, so the date and the time cannot fall on different
    // sides of midnight.
    const Stamp now = Stamp::Now();
    r.emplace_back(prefix + QStringLiteral("_DATAULTAGG"), now.dateTime);
    r.emplace_back(prefix + QStringLiteral("_DATA_LASTMOD"), now.date);
    r.emplace_back(prefix + QStringLiteral("_ORA_LASTMOD"), now.longTime);
}

Result<int64_t> InsertRow(orv::Database* db, const QString& table, const orv::DatabaseRecord& record) {
    orv::ConnectionScope scope(db, orv::ConnectionScope::Write);
    if (!scope) return scope.Opened().Why();
    if (Status inserted = db->InsertRecord(table, record); !inserted) return inserted.Why();
    // The new id is read in the same scope, before the commit; a failed insert returns earlier and
    // never reaches Commit.
    const int64_t id = db->LastRowID();
    if (Status committed = scope.Commit(); !committed) return committed.Why();
    return id;
}

Result<orv::RecordSetPtr> SelectReported(orv::Database* db, const QString& routine, const QString& sql,
                                         const orv::SqlParams& params) {
    const orv::ConnectionScope scope(db);
    if (!scope) {
        ErrorReporter::Error(QStringLiteral("Connection Error - ") + routine, scope.Opened().Why());
        return scope.Opened().Why();
    }
    Result<orv::RecordSetPtr> rs = db->SelectSQL(sql, params);
    if (!rs) ErrorReporter::Error(QStringLiteral("SQL Select Error - ") + routine, rs.Why());
    return rs;
}

Status WriteOrFatal(orv::Database* db, const QString& routine, const QString& statement, const orv::Condition& where) {
    const Result<int64_t> written = Write(db, statement, where);
    // The row count is dropped here: a write that matched no row counts as success.
    if (written) return {};
    ErrorReporter::Fatal(routine, written.Why());
    return written.Why();
}

}  // namespace stores
