/*
 * Builds SQL for the one table, key column and owner column that a store hands to the constructor,
 * and runs it on the shared connection through the stores helpers. Names go into the statement
 * text, while keys, owner ids and column values are bound. Inserts, updates and deletes show their
 * own database failures in the recoverable form and readRows in the fatal one; rowById and
 * selectStatement only return theirs. DB must be set before a call that reaches the database.
 */
#include "stores/RowStore.h"

#include <cmath>

#include "foundation/ErrorReporter.h"
#include "stores/StoreSupport.h"

using orv::SqlParams;
using orv::SqlValue;

// Spaces are dropped only for the number: " 12 " binds the integer 12, while "12a" is bound as
// text exactly as it came.
orv::SqlValue RowStore::keyValue(const QString& idText) {
    bool ok = false;
    const qlonglong n = idText.trimmed().toLongLong(&ok);
    if (ok) return SqlValue(n);
    return SqlValue(idText);
}

int64_t RowStore::keyNumber(const QString& idText) {
    bool ok = false;
    const double d = idText.trimmed().toDouble(&ok);
    // The limit lies just under the largest int64_t (about 9.22e18), so the cast below cannot
    // overflow; "12.7" gives 12 and "-3.9" gives -3.
    if (!ok || !std::isfinite(d) || std::fabs(d) >= 9.2e18) return 0;
    return static_cast<int64_t>(std::trunc(d));
}

Result<int64_t> RowStore::insertRow(const QString& routine, const orv::DatabaseRecord& record) {
    Result<int64_t> id = stores::InsertRow(DB, QString::fromLatin1(table_), record);
    if (!id) ErrorReporter::Error(routine, id.Why());
    return id;
}

orv::Condition RowStore::ownerCondition(const int64_t* ownerId) const {
    // An empty condition adds no owner filter, so a null pointer means every owner, whereas a
    // pointer to 0 still filters on owner 0.
    if (!ownerId) return {};
    return orv::Condition::Compare(QString::fromLatin1(owner_), "=", static_cast<long long>(*ownerId));
}

QString RowStore::selectedColumns(const QStringList& columns) {
    return columns.isEmpty() ? QStringLiteral("*") : columns.join(QStringLiteral(", "));
}

Result<orv::RecordSetPtr> RowStore::readRows(const QString& routine, const orv::Condition& condition,
                                             const QString& order, const int64_t* ownerId, const QStringList& columns) {
    const QString table = QString::fromLatin1(table_);
    Result<orv::RecordSetPtr> rs =
        stores::Select(DB, selectedColumns(columns), table, ownerCondition(ownerId).And(condition), order, {table});
    if (!rs) ErrorReporter::Fatal(routine, rs.Why());
    return rs;
}

Result<orv::SelectStatement> RowStore::selectStatement(const int64_t* ownerId, const QStringList& columns) const {
    const orv::Condition where = ownerCondition(ownerId);
    const Result<QString> whereText = where.Where();
    // A condition that cannot be turned into text is passed back with no box, since nothing has
    // been run yet.
    if (!whereText) return whereText.Why();
    return orv::SelectStatement{QStringLiteral("SELECT ") + selectedColumns(columns) + QStringLiteral(" FROM ") +
                                    QString::fromLatin1(table_) + *whereText,
                                where.Values()};
}

Result<int64_t> RowStore::updateRow(const QString& routine, const orv::DatabaseRecord& sets, const QString& idText) {
    QString sql = QStringLiteral("UPDATE ") + QString::fromLatin1(table_) + QStringLiteral(" SET ");
    orv::SqlParams params;
    for (size_t i = 0; i < sets.size(); ++i) {
        // A column name cannot be bound like a value, so it must pass as an identifier before it
        // joins the statement. The values are pushed in the same order as their question marks,
        // and `sets` needs at least one column for SET to have something after it.
        if (!orv::IsIdentifier(sets[i].first)) return Result<int64_t>::Failure(QStringLiteral("no such column"));
        if (i) sql += QStringLiteral(", ");
        sql += sets[i].first + QStringLiteral(" = ?");
        params.push_back(sets[i].second);
    }
    const Result<int64_t> changed =
        stores::Write(DB, sql, orv::Condition::Compare(QString::fromLatin1(key_), "=", keyValue(idText)), params);
    if (!changed) {
        ErrorReporter::Error(routine, changed.Why());
        return changed;
    }
    if (*changed == 0) return Result<int64_t>::Failure(QStringLiteral("no row has the id ") + idText);
    // The key is worked out from the text again, not read back from the database.
    return keyNumber(idText);
}

Status RowStore::deleteRows(const QString& routine, const orv::Condition& condition, bool single) {
    const Result<int64_t> deleted =
        stores::Write(DB, QStringLiteral("DELETE FROM ") + QString::fromLatin1(table_), condition);
    if (!deleted) {
        ErrorReporter::Error(routine, deleted.Why());
        return deleted.Why();
    }
    // `single` does not limit the delete: it only turns a count of 0 into a failure after the
    // statement has run.
    if (single && *deleted == 0) return Status::Failure(QStringLiteral("no row was deleted"));
    return {};
}

Result<orv::RecordSetPtr> RowStore::rowById(const QString& idText) {
    return stores::Select(DB, QStringLiteral("*"), QString::fromLatin1(table_),
                          orv::Condition::Compare(QString::fromLatin1(key_), "=", keyValue(idText)));
}
