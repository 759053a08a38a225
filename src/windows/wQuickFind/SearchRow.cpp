/*
 * Converts the search's current record into index-addressed texts and picks the date form they are
 * written in, which readers must use again to parse them.
 */
#include "windows/wQuickFind/SearchRow.h"

#include "platform/Database.h"

#include "stores/EVENTI.h"
#include <QDate>

namespace SearchRow {

ZarnDateForm DateForm(const QLocale& locale) {
    // The 31 can only be a day and the 12 a month, so the sample shows their order.
    const QString dec31 = locale.toString(QDate(2001, 12, 31), QLocale::ShortFormat);
    return {ZarnDateText::OrderFromShortDate(dec31), QStringLiteral("/")};
}

QStringList Values(orv::RecordSet& rs, const ZarnDateForm& form) {
    const QStringList& columns = EVENTI::SearchColumns();
    QStringList v;
    v.reserve(Count);
    for (int i = 0; i < Count; ++i) {
        const orv::DatabaseField f = rs.Field(columns[i]);
        // Relies on the ids holding the first indices, up to Supplier.
        if (i <= Supplier) {
            v << QString::number(f.IntegerValue());
        } else if (i == StartDate || i == EndDate) {
            const std::optional<orv::Date> d = orv::Date::ParseSQLDateTime(f.StringValue());
            v << (d ? ZarnDateText::FieldFormText(*d, form) : QString());
        } else {
            v << f.StringValue();
        }
    }
    return v;
}

bool AllDay(const QStringList& values) { return values.value(StartTime).isEmpty() && values.value(EndTime).isEmpty(); }

}  // namespace SearchRow
