#include "stores/RowStore.h"

#include <cmath>

#include "stores/StoreSupport.h"

using orv::SqlParams;
using orv::SqlValue;

orv::SqlValue RowStore::keyValue(const QString& idText) {
    bool ok = false;
    const qlonglong n = idText.trimmed().toLongLong(&ok);
    if (ok) return SqlValue(n);
    return SqlValue(idText);
}

int64_t RowStore::keyNumber(const QString& idText) {
    bool ok = false;
    const double d = idText.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d) || std::fabs(d) >= 9.2e18) return 0;
    return static_cast<int64_t>(std::trunc(d));
}

Result<int64_t> RowStore::insertRow(const orv::DatabaseRecord& record) {
    return stores::InsertRow(DB, QString::fromLatin1(table_), record);
}

orv::RecordSetPtr RowStore::readRows(const QString& routine, const QString& condition, const SqlParams& values,
                                     const QString& order, const int64_t* ownerId) {
    if (!DB || !DB->Connect()) {
        if (DB) DB->Close();
        stores::Fatal(routine);
        return nullptr;
    }
    QString sql = QStringLiteral("SELECT * FROM ") + QString::fromLatin1(table_);
    SqlParams params;
    if (ownerId) {
        sql += QStringLiteral(" WHERE ") + QString::fromLatin1(owner_) + QStringLiteral(" = ?");
        params.push_back(SqlValue(static_cast<long long>(*ownerId)));
    }
    params.insert(params.end(), values.begin(), values.end());
    orv::RecordSetPtr rs = DB->SelectSQL(stores::WhereAnd(sql, condition) + stores::OrderBy(order), params);
    DB->Close();
    if (!rs) stores::Fatal(routine);
    return rs;
}

Result<int64_t> RowStore::updateRow(const orv::DatabaseRecord& sets, const QString& idText) {
    if (!DB) return Result<int64_t>::Failure(QStringLiteral("no database"));
    if (!DB->Connect()) {
        const QString why = stores::Why(*DB);
        DB->Close();
        return Result<int64_t>::Failure(why);
    }
    QString sql = QStringLiteral("UPDATE ") + QString::fromLatin1(table_) + QStringLiteral(" SET ");
    SqlParams params;
    for (size_t i = 0; i < sets.size(); ++i) {
        if (i) sql += QStringLiteral(", ");
        sql += sets[i].first + QStringLiteral(" = ?");
        params.push_back(sets[i].second);
    }
    sql += QStringLiteral(" WHERE ") + QString::fromLatin1(key_) + QStringLiteral(" = ?");
    params.push_back(keyValue(idText));
    const bool ran = DB->ExecuteSQL(sql, params);
    const int64_t changed = ran ? stores::Changes(*DB) : 0;
    if (!ran || changed != 1 || !DB->Commit()) {
        const QString why = ran && changed == 0 ? QStringLiteral("no row has the id ") + idText : stores::Why(*DB);
        DB->Rollback();
        DB->Close();
        return Result<int64_t>::Failure(why);
    }
    DB->Close();
    return keyNumber(idText);
}

bool RowStore::deleteRows(const QString& condition, const SqlParams& values, bool single) {
    if (!DB || !DB->Connect()) return false;
    const QString sql = stores::WhereAnd(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table_), condition);
    const bool ran = DB->ExecuteSQL(sql, values);
    const bool ok = ran && (!single || stores::Changes(*DB) > 0) && DB->Commit();
    if (!ok) DB->Rollback();
    DB->Close();
    return ok;
}

orv::RecordSetPtr RowStore::rowById(const QString& idText) {
    if (!DB) return nullptr;
    if (!DB->Connect()) {
        DB->Close();
        return nullptr;
    }
    orv::RecordSetPtr rs =
        DB->SelectSQL(QStringLiteral("SELECT * FROM ") + QString::fromLatin1(table_) + QStringLiteral(" WHERE ") +
                          QString::fromLatin1(key_) + QStringLiteral(" = ?"),
                      {keyValue(idText)});
    DB->Close();
    return rs;
}
