#include "calendar/model/CalendarError.h"
#include "calendar/model/CalendarModel.h"
#include "calendar/model/CalendarText.h"
#include "platform/Database.h"

#include <QDebug>

#include <algorithm>

using orv::Date;

namespace {

// A caller's table or column name as it stands in a statement.
QString Name(const QString& n) {
    QString q = n;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

bool IsStored(const QString& id) {
    return !id.isEmpty() && !id.startsWith(QLatin1String("auto"), Qt::CaseInsensitive);
}

}  // namespace

QString CalendarModel::FormatColor(uint32_t color) {
    static const char kHex[] = "0123456789ABCDEF";
    QString s(7, Qt::Uninitialized);
    s[0] = QLatin1Char('#');
    for (int i = 0; i < 6; ++i)
        s[i + 1] = QLatin1Char(kHex[(color >> (20 - 4 * i)) & 0xF]);
    return s;
}

uint32_t CalendarModel::String2Color(const QString& text) {
    QStringView s(text);
    if (s.startsWith(QLatin1String("&c"), Qt::CaseInsensitive))
        s = s.mid(2);
    if (s.startsWith(QLatin1Char('#')))
        s = s.mid(1);
    return uint32_t(caltext::LeadingHex(s) & 0xFFFFFF);
}

bool CalendarModel::ImportFromDB(orv::RecordSet* rs, const QString& IDField,
                                 const QString& StartField, const QString& EndField,
                                 const QString& TitleField, const QString& ColorField,
                                 const QString& LocationField, const QString& DescriptionField,
                                 const QString& RecurrenceField, bool Editable, bool DatesOnly) {
    if (!rs || rs->RowCount() == 0)
        return false;
    // Columns are looked up once; a named column the set lacks is the
    // caller's error.
    auto column = [rs](const QString& name, bool named) {
        if (!named)
            return 0;
        const int c = rs->ColumnIndex(name);
        if (c < 0)
            throw NilObjectException(("CalendarView.ImportFromDB: no column " + name).toStdString());
        return c + 1;
    };
    const int cID = column(IDField, true), cStart = column(StartField, true),
              cTitle = column(TitleField, true), cEnd = column(EndField, !EndField.isEmpty()),
              cColor = column(ColorField, !ColorField.isEmpty()),
              cLocation = column(LocationField, !LocationField.isEmpty()),
              cDescription = column(DescriptionField, !DescriptionField.isEmpty()),
              cRule = column(RecurrenceField, !RecurrenceField.isEmpty());
    auto text = [rs](int c) { return rs->IdxField(c).StringValue(); };

    int64_t unreadable = 0;
    Events.reserve(Events.size() + size_t(std::max<int64_t>(0, rs->RowCount() - rs->CurrentRow())));
    for (; !rs->AtEOF(); rs->MoveNext()) {
        auto e = std::make_shared<CalendarEvent>();
        const QString startText = text(cStart);
        // A start that does not read stays unset (the row keeps its text): the
        // event is listed but belongs to no range.
        e->StartDate = Date::ParseSQLDateTime(startText);
        if (!e->StartDate)
            ++unreadable;
        e->EndDate = e->StartDate;
        if (cEnd) {
            const QString endText = text(cEnd);
            if (endText != startText && !endText.isEmpty())
                if (auto end = Date::ParseSQLDateTime(endText))
                    e->EndDate = end;
        }
        if (DatesOnly && e->StartDate) {
            e->StartDate->SetTime(0, 0, 0);
            e->EndDate = e->StartDate;
        }
        e->ID = text(cID);
        e->Title = text(cTitle);
        if (cColor)
            e->EventColor = String2Color(text(cColor));
        if (cLocation)
            e->Location = text(cLocation);
        if (cDescription)
            e->Description = text(cDescription);
        if (cRule) {
            const QString rule = text(cRule);
            if (!rule.isEmpty())
                e->Recurrence = std::make_shared<CalendarRecurrence>(rule);
        }
        e->Editable = Editable;
        Events.push_back(std::move(e));
    }
    if (unreadable)
        qDebug() << "CalendarView.ImportFromDB:" << unreadable << "rows without a readable start";
    ResetDisplayState();
    Redisplay(false);
    return true;
}

bool CalendarModel::ExportToDB(orv::Database* db, const QString& Table, const QString& IDField,
                               const QString& StartField, const QString& EndField,
                               const QString& TitleField, const QString& ColorField,
                               const QString& LocationField, const QString& DescriptionField,
                               const QString& RecurrenceField) {
    if (!db) {
        qDebug() << "CalendarView.ExportToDB DB is Nil";
        return false;
    }
    if (!db->Connect()) {
        qDebug() << "CalendarView.ExportToDB DB.Connect failed";
        return false;
    }
    for (const QString& id : DeletedIDs) {
        db->ExecuteSQL(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(Name(Table), Name(IDField)), {id});
        db->Commit();
    }
    int64_t highest = 0;
    if (auto top = db->SelectSQL(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1 DESC LIMIT 1")
                                     .arg(Name(IDField), Name(Table)));
        top && top->RowCount() > 0)
        highest = caltext::LeadingInteger(top->IdxField(1).StringValue());

    QStringList columns{IDField, StartField, TitleField};
    for (const QString& c : {EndField, ColorField, LocationField, DescriptionField, RecurrenceField})
        if (!c.isEmpty())
            columns << c;
    QStringList quoted;
    for (const QString& c : columns)
        quoted << Name(c);
    const QString selectOne = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                  .arg(quoted.join(QLatin1String(", ")), Name(Table), Name(IDField));

    for (const CalendarEventPtr& e : Events) {
        if (!e)
            continue;
        const bool hasStart = e->StartDate.has_value();
        if (hasStart)
            e->Length();  // a missing end becomes the start
        // Name / value pairs of the event; dates only when it has them.
        std::vector<std::pair<QString, QString>> values;
        if (hasStart) {
            values.emplace_back(StartField, e->StartDate->SQLDateTime());
            values.emplace_back(EndField, e->EndDate->SQLDateTime());
        }
        values.emplace_back(TitleField, e->Title);
        values.emplace_back(ColorField, FormatColor(e->EventColor));
        values.emplace_back(LocationField, e->Location);
        values.emplace_back(DescriptionField, e->Description);
        if (e->Recurrence)
            values.emplace_back(RecurrenceField, e->Recurrence->ToICS(*e));

        orv::RecordSetPtr row;
        if (IsStored(e->ID))
            row = db->SelectSQL(selectOne, {e->ID});
        const bool update = row && row->RowCount() > 0;
        if (!update && !hasStart) {
            qDebug() << "CalendarView.ExportToDB: event without start not written" << e->ID;
            continue;
        }
        db->ExecuteSQL(QStringLiteral("BEGIN TRANSACTION"));
        if (update) {
            row->Edit();
            for (const auto& [column, value] : values)
                if (!column.isEmpty())
                    row->Field(column).SetStringValue(value);
            row->Update();
        } else {
            ++highest;
            e->ID = QString::number(highest);
            orv::DatabaseRecord record{{IDField, e->ID}};
            for (const auto& [column, value] : values)
                if (!column.isEmpty())
                    record.emplace_back(column, value);
            db->InsertRecord(Table, record);
        }
        if (db->Error()) {
            db->Rollback();
            qDebug() << "CalendarView.ExportToDB DB has error before Commit";
            return false;
        }
        db->Commit();
        if (db->Error()) {
            qDebug() << "CalendarView.ExportToDB DB has error after Commit";
            return false;
        }
    }
    return true;
}
