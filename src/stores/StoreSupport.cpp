#include "stores/StoreSupport.h"

#include "foundation/App.h"
#include "foundation/mFunz.h"
#include "platform/Date.h"
#include "platform/UiServices.h"

namespace stores {

void Fatal(const QString& routineText) {
    orv::MessageSpec box;
    box.icon = orv::MessageIcon::Stop;
    box.title = QStringLiteral("Error");
    box.text = routineText + QStringLiteral("\n\n") + App::kAppWillBeClosed();
    orv::Ui().ShowMessage(box);
    orv::Ui().Quit(1);
}

void ErrorDialog(const QString& message, const QString& explanation) {
    mFunz::ShowDialog(QStringLiteral("Error"), message, explanation);
}

QString CodeAndMessage(const orv::Database& db) {
    return QString::number(db.ErrorCode()) + QStringLiteral(" - ") + db.ErrorMessage();
}

QString Why(const orv::Database& db) {
    return db.Error() ? CodeAndMessage(db) : QStringLiteral("no row was written");
}

Stamp Stamp::Now() {
    const orv::Date now;
    return {now.SQLDateTime(), now.SQLDate(), now.LongTime()};
}

void AddChangeStamps(orv::DatabaseRecord& r, const QString& prefix) {
    const Stamp now = Stamp::Now();
    r.emplace_back(prefix + QStringLiteral("_DATAULTAGG"), now.dateTime);
    r.emplace_back(prefix + QStringLiteral("_DATA_LASTMOD"), now.date);
    r.emplace_back(prefix + QStringLiteral("_ORA_LASTMOD"), now.longTime);
}

int64_t Changes(orv::Database& db) {
    const orv::RecordSetPtr rs = db.SelectSQL(QStringLiteral("SELECT changes()"));
    if (!rs || rs->RowCount() < 1) return -1;
    return rs->IdxField(1).IntegerValue();
}

QString WhereAnd(const QString& statement, const QString& condition) {
    const QString c = condition.trimmed();
    if (c.isEmpty()) return statement;
    // The statement is program text: its own restriction, if any, is written " WHERE ".
    const bool restricted = statement.contains(QLatin1String(" WHERE "));
    return statement + (restricted ? QStringLiteral(" AND (") : QStringLiteral(" WHERE (")) + c + QStringLiteral(")");
}

QString OrderBy(const QString& order) {
    const QString o = order.trimmed();
    return o.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + o;
}

Result<int64_t> InsertRow(orv::Database* db, const QString& table, const orv::DatabaseRecord& record) {
    if (!db) return Result<int64_t>::Failure(QStringLiteral("no database"));
    if (!db->Connect() || !db->InsertRecord(table, record) || !db->Commit()) {
        const QString why = Why(*db);
        db->Rollback();
        db->Close();
        return Result<int64_t>::Failure(why);
    }
    const int64_t id = db->LastRowID();
    db->Close();
    return id;
}

bool WriteOrFatal(orv::Database* db, const QString& routine, const QString& sql, const orv::SqlParams& values) {
    if (!db) return false;
    if (!db->Connect() || !db->ExecuteSQL(sql, values) || !db->Commit()) {
        db->Rollback();
        db->Close();
        Fatal(routine);
        return false;
    }
    db->Close();
    return true;
}

}  // namespace stores
