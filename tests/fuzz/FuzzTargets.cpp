/*
 * Raw bytes become calendar input here: a recurrence rule, an iCalendar text or a JSON document,
 * whose events are then sorted, exported and searched. Results are dropped unchecked, so a target
 * reports trouble only by crashing or hanging.
 */
#include "FuzzTargets.h"

#include "calendar/model/CalendarModel.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

namespace {

QString Text(const uint8_t* data, size_t size) {
    // The size is passed along because the bytes need not end in a zero; invalid UTF-8 turns into
    // replacement characters.
    return QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
}

// What an application does with the result: expand and paint a range.
void UseEvents(CalendarModel& m) {
    m.SortEvents(orv::Date(2019, 1, 1), orv::Date(2019, 3, 31, 23, 59, 59), false, true);
    (void)m.ExportICS();
    (void)m.Search(QStringLiteral("a"), false, true);
}

}  // namespace

void FuzzRRule(const uint8_t* data, size_t size) {
    auto rule = std::make_shared<CalendarRecurrence>(Text(data, size));
    // Starting on 31 January, a monthly rule meets February, which lacks that day, inside the
    // range checked below.
    auto e = std::make_shared<CalendarEvent>(QStringLiteral("x"), orv::Date(2019, 1, 31, 9, 30), std::nullopt, 0,
                                             QString(), QString(), QStringLiteral("1"), true, QVariant(), rule);
    (void)rule->ToICS(*e);
    CalendarModel m;
    (void)m.CheckRecurringEvents(e, orv::Date(2019, 1, 1), orv::Date(2019, 4, 1));
}

void FuzzICS(const uint8_t* data, size_t size) {
    CalendarModel m;
    m.ImportICS(Text(data, size), 0x4986E7, false);
    UseEvents(m);
    CalendarModel back;
    back.ImportICS(m.ExportICS(), 0, true);
}

void FuzzJSON(const uint8_t* data, size_t size) {
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    CalendarModel m;
    // Bytes that fail to parse give a document that is neither, so the model stays empty and is
    // still used.
    if (doc.isObject())
        m.ImportFromJSON(doc.object());
    else if (doc.isArray())
        m.ImportFromJSON(doc.array());
    UseEvents(m);
}
