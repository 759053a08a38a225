/*
 * Moves events between the calendar's list and database rows. Import resolves the column names
 * first, then turns each remaining row into an event appended straight to Events, and resets the
 * display once at the end. Export deletes the rows named in DeletedIDs, then writes the events one
 * at a time, updating when the ID is a stored one whose row is still found and inserting
 * otherwise. Each write runs in its own scope and lasts only once Commit succeeds, so an early
 * return leaves it undone, and the first failure ends the export.
 */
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
    // A quote inside the name is doubled so that it cannot end the quoted identifier early: a"b
    // becomes "a""b". IDs are not put into the statement text but bound to its ? marks.
    QString q = n;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// "17" counts as stored; "" and "Auto3" do not, so ExportEvent inserts such events without looking
// for a row first.
bool IsStored(const QString& id) { return !id.isEmpty() && !id.startsWith(QLatin1String("auto"), Qt::CaseInsensitive); }

// A short text cell (a date, a colour) read in place: plain ASCII, as SQL
// dates and colours are, is widened on the stack; anything else is read
// through a string of its own.
template <typename Read>
auto ReadShortText(const orv::DatabaseField& field, Read read) {
    // The view handed to read points into a local buffer or string that is gone on return, so read
    // must give back a value that does not refer to it. An empty cell takes the short path and
    // reads as an empty view.
    constexpr qsizetype kMost = 64;
    if (const std::optional<QByteArrayView> bytes = field.TextBytes(); bytes && bytes->size() <= kMost) {
        char16_t wide[kMost];
        bool ascii = true;
        for (qsizetype i = 0; i < bytes->size() && ascii; ++i) {
            const auto c = static_cast<unsigned char>((*bytes)[i]);
            ascii = c < 0x80;
            wide[i] = char16_t(c);
        }
        if (ascii) return read(QStringView(wide, bytes->size()));
    }
    const QString text = field.StringValue();
    return read(QStringView(text));
}

}  // namespace

QString CalendarModel::FormatColor(uint32_t color) {
    static const char kHex[] = "0123456789ABCDEF";
    QString s(7, Qt::Uninitialized);
    s[0] = QLatin1Char('#');
    // Takes the hex digits from bit 23 down, four bits at a time, and ignores the top byte: for
    // 0xFF8000 the shifts 20, 16, 12, 8, 4 and 0 give "#FF8000".
    for (int i = 0; i < 6; ++i) s[i + 1] = QLatin1Char(kHex[(color >> (20 - 4 * i)) & 0xF]);
    return s;
}

uint32_t CalendarModel::String2Color(QStringView text) {
    QStringView s = text;
    if (s.startsWith(QLatin1String("&c"), Qt::CaseInsensitive)) s = s.mid(2);
    if (s.startsWith(QLatin1Char('#'))) s = s.mid(1);
    // The mask keeps the red, green and blue bytes and leaves the top byte zero, whatever longer
    // digits the text holds.
    return uint32_t(caltext::LeadingHex(s) & 0xFFFFFF);
}

bool CalendarModel::ImportFromDB(orv::RecordSet* rs, const QString& IDField, const QString& StartField,
                                 const QString& EndField, const QString& TitleField, const QString& ColorField,
                                 const QString& LocationField, const QString& DescriptionField,
                                 const QString& RecurrenceField, bool Editable, bool DatesOnly) {
    // An empty set returns before the column names are looked at, so a wrong name goes unnoticed
    // until there are rows.
    if (!rs || rs->RowCount() == 0) return false;
    // Columns are looked up once; a named column the set lacks is the
    // caller's error.
    auto column = [rs](const QString& name, bool named) {
        // 0 stands for a column the caller did not name, which the row loop tests before reading.
        // Found columns are shifted by one because IdxField counts from 1.
        if (!named) return 0;
        const int c = rs->ColumnIndex(name);
        if (c < 0) throw NilObjectException(("CalendarView.ImportFromDB: no column " + name).toStdString());
        return c + 1;
    };
    // ID, start and title are required, the others only when named. Looking them all up before the
    // loop means a missing column throws while Events is still untouched.
    const int cID = column(IDField, true), cStart = column(StartField, true), cTitle = column(TitleField, true),
              cEnd = column(EndField, !EndField.isEmpty()), cColor = column(ColorField, !ColorField.isEmpty()),
              cLocation = column(LocationField, !LocationField.isEmpty()),
              cDescription = column(DescriptionField, !DescriptionField.isEmpty()),
              cRule = column(RecurrenceField, !RecurrenceField.isEmpty());
    auto text = [rs](int c) { return rs->IdxField(c).StringValue(); };
    auto date = [rs](int c) {
        return ReadShortText(rs->IdxField(c), [](QStringView t) { return Date::ParseSQLDateTime(t); });
    };

    int64_t unreadable = 0;
    // Import begins at the current row, so only the rows left are reserved for. The clamp keeps a
    // negative difference from turning into a huge size_t.
    Events.reserve(Events.size() + size_t(std::max<int64_t>(0, rs->RowCount() - rs->CurrentRow())));
    for (; !rs->AtEOF(); rs->MoveNext()) {
        auto e = std::make_shared<CalendarEvent>();
        // A start that does not read stays unset (the row keeps its text): the
        // event is listed but belongs to no range.
        e->StartDate = date(cStart);
        if (!e->StartDate) ++unreadable;
        e->EndDate = e->StartDate;
        // An end that does not read (or is empty) is the start.
        if (cEnd)
            if (auto end = date(cEnd)) e->EndDate = end;
        // With DatesOnly the end is overwritten as well: 1 March 10:00 to 3 March 12:00 becomes 1
        // March 00:00 for both.
        if (DatesOnly && e->StartDate) {
            e->StartDate->SetTime(0, 0, 0);
            e->EndDate = e->StartDate;
        }
        e->ID = text(cID);
        e->Title = text(cTitle);
        if (cColor) e->EventColor = ReadShortText(rs->IdxField(cColor), [](QStringView t) { return String2Color(t); });
        if (cLocation) e->Location = text(cLocation);
        if (cDescription) e->Description = text(cDescription);
        if (cRule) {
            const QString rule = text(cRule);
            // An empty cell leaves Recurrence null, which is how ExportValues recognises an event
            // without a rule.
            if (!rule.isEmpty()) e->Recurrence = std::make_shared<CalendarRecurrence>(rule);
        }
        e->Editable = Editable;
        // Appending directly skips AddEvent, so a row with an empty ID keeps it and gets no "auto"
        // one, and the display state is not reset per row.
        Events.push_back(std::move(e));
    }
    if (unreadable) qDebug() << "CalendarView.ImportFromDB:" << unreadable << "rows without a readable start";
    // Redisplay(false) does not ask for the display list to be emptied, so it has to be dropped
    // here first.
    ResetDisplayState();
    Redisplay(false);
    return true;
}

namespace {

// The columns of an export and what it writes of one event.
struct ExportColumns {
    QString table, id, start, end, title, color, location, description, recurrence;
};

// Name / value pairs of the event; dates only when it has them.
std::vector<std::pair<QString, QString>> ExportValues(const ExportColumns& c, CalendarEvent& e) {
    std::vector<std::pair<QString, QString>> values;
    if (e.StartDate) {
        e.Length();  // a missing end becomes the start
        values.emplace_back(c.start, e.StartDate->SQLDateTime());
        values.emplace_back(c.end, e.EndDate->SQLDateTime());
    }
    values.emplace_back(c.title, e.Title);
    values.emplace_back(c.color, CalendarModel::FormatColor(e.EventColor));
    values.emplace_back(c.location, e.Location);
    values.emplace_back(c.description, e.Description);
    if (e.Recurrence) values.emplace_back(c.recurrence, e.Recurrence->ToICS(e));
    return values;
}

orv::Status Failed(const char* step, const orv::Failure& why) {
    qDebug() << "CalendarView.ExportToDB" << step << why.Text();
    return why;
}

// Deletes the rows of the IDs, in one transaction.
orv::Status DeleteRows(orv::Database* db, const ExportColumns& c, const QStringList& ids) {
    if (ids.isEmpty()) return {};
    // One scope covers all the IDs: if the third delete fails, the return before Commit undoes the
    // first two as well.
    orv::ConnectionScope scope(db, orv::ConnectionScope::Write);
    if (!scope) return Failed("DB.Connect failed", scope.Opened().Why());
    for (const QString& id : ids)
        if (orv::Status done =
                db->ExecuteSQL(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(Name(c.table), Name(c.id)), {id});
            !done)
            return Failed("DB has error before Commit", done.Why());
    if (orv::Status committed = scope.Commit(); !committed) return Failed("DB has error after Commit", committed.Why());
    return {};
}

// Writes one event in a transaction of its own: an update of its stored row,
// or an insert under the highest ID plus one. The new ID, empty for an update
// or an event that is not written.
orv::Result<QString> ExportEvent(orv::Database* db, const ExportColumns& c, CalendarEvent& e) {
    // Building the values may fill in the event's missing end date, and that change stays even if
    // the write fails.
    const auto values = ExportValues(c, e);
    orv::ConnectionScope scope(db, orv::ConnectionScope::Write);
    if (!scope) return Failed("DB.Connect failed", scope.Opened().Why()).Why();
    // The row is selected with every named column because the update below sets its fields by
    // name; columns the caller left empty are skipped.
    QStringList quoted;
    for (const QString& col : {c.id, c.start, c.title, c.end, c.color, c.location, c.description, c.recurrence})
        if (!col.isEmpty()) quoted << Name(col);
    orv::RecordSetPtr row;
    if (IsStored(e.ID)) {
        auto found = db->SelectSQL(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                       .arg(quoted.join(QLatin1String(", ")), Name(c.table), Name(c.id)),
                                   {e.ID});
        if (!found) return Failed("DB has error before Commit", found.Why()).Why();
        row = *found;
    }
    QString newId;
    orv::Status written;
    // A stored ID whose row no longer exists falls through to the insert and comes back under a
    // new ID.
    if (row && row->RowCount() > 0) {
        written = row->Edit();
        // A failed Edit leaves written false, which skips the fields and Update and is reported by
        // the shared check below.
        for (const auto& [column, value] : values)
            if (written && !column.isEmpty()) row->Field(column).SetStringValue(value);
        if (written) written = row->Update();
    } else if (!e.StartDate) {
        qDebug() << "CalendarView.ExportToDB: event without start not written" << e.ID;
        // An empty ID is a success, so the export goes on with the next event. An event without a
        // start whose row was found does not get here: it is updated with its date columns left
        // alone.
        return QString();
    } else {
        auto top =
            db->SelectSQL(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1 DESC LIMIT 1").arg(Name(c.id), Name(c.table)));
        if (!top) return Failed("DB has error before Commit", top.Why()).Why();
        // A top ID of "41" gives "42"; an empty table counts as 0, so its first row becomes "1".
        const int64_t highest = top->RowCount() > 0 ? caltext::LeadingInteger(top->IdxField(1).StringValue()) : 0;
        newId = QString::number(highest + 1);
        orv::DatabaseRecord record{{c.id, newId}};
        for (const auto& [column, value] : values)
            if (!column.isEmpty()) record.emplace_back(column, value);
        written = db->InsertRecord(c.table, record);
    }
    if (!written) return Failed("DB has error before Commit", written.Why()).Why();
    if (orv::Status committed = scope.Commit(); !committed)
        return Failed("DB has error after Commit", committed.Why()).Why();
    return newId;
}

}  // namespace

orv::Status CalendarModel::ExportToDB(orv::Database* db, const QString& Table, const QString& IDField,
                                      const QString& StartField, const QString& EndField, const QString& TitleField,
                                      const QString& ColorField, const QString& LocationField,
                                      const QString& DescriptionField, const QString& RecurrenceField) {
    if (!db) return Failed("DB is Nil", orv::Failure{0, QStringLiteral("No database given")});
    const ExportColumns c{Table,      IDField,       StartField,       EndField,       TitleField,
                          ColorField, LocationField, DescriptionField, RecurrenceField};
    // The deletions are committed before the first event is written, so a later failure does not
    // bring those rows back.
    if (orv::Status deleted = DeleteRows(db, c, DeletedIDs); !deleted) return deleted;
    for (const CalendarEventPtr& e : Events) {
        if (!e) continue;
        const orv::Result<QString> newId = ExportEvent(db, c, *e);
        if (!newId) return newId.Why();
        // Storing the new ID makes the next export update this row instead of inserting it again,
        // also when a later event fails and the export is repeated.
        if (!newId->isEmpty()) e->ID = *newId;
    }
    return {};
}
