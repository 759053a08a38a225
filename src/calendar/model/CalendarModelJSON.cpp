/*
 * Builds one event from a JSON value and appends it to the model. Each key is optional, and an
 * absent one leaves the event's default in place. Text fields accept whatever the value holds,
 * while dates, colours and flags go through converters that can refuse it, which ends the import
 * with false. The event stays local until every key has been read, so a refused value leaves
 * Events as it was.
 */
#include "calendar/model/CalendarError.h"
#include "calendar/model/CalendarModel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

using orv::Date;

namespace {

// The conversions of a JSON value to the event's field types; nullopt for a
// value that does not convert.
QString ToText(const QJsonValue& v) {
    // Unlike the other converters this one cannot refuse: null gives an empty text, and an object
    // or array is kept as compact JSON.
    switch (v.type()) {
    case QJsonValue::String: return v.toString();
    case QJsonValue::Bool: return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    // Seventeen significant digits let a double survive the round trip: 5 becomes "5", but 0.1
    // becomes "0.10000000000000001".
    case QJsonValue::Double: return QString::number(v.toDouble(), 'g', 17);
    case QJsonValue::Object: return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Array: return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    default: return {};
    }
}

// Null is no date; a text is an SQL date or date-time.
std::optional<std::optional<Date>> ToDate(const QJsonValue& v) {
    // The outer optional says whether the value could be read, the inner one whether there is a
    // date, so null succeeds without a date.
    if (v.isNull()) return std::optional<Date>();
    if (!v.isString()) return std::nullopt;
    if (auto d = Date::ParseSQLDateTime(v.toString())) return std::optional<Date>(*d);
    return std::nullopt;
}

// A number 0..0xFFFFFFFF, or a text "&h", "&c" or "#" and hexadecimal digits.
std::optional<uint32_t> ToColor(const QJsonValue& v) {
    if (v.isDouble()) {
        const double d = v.toDouble();
        // The range test must precede the cast, since converting an out-of-range double to an
        // integer is undefined. Fractions such as 1.5 fail the floor test.
        if (d >= 0 && d <= 4294967295.0 && d == std::floor(d)) return uint32_t(d);
        return std::nullopt;
    }
    if (!v.isString()) return std::nullopt;
    QString s = v.toString().trimmed();
    if (s.startsWith(QLatin1String("&h"), Qt::CaseInsensitive) ||
        s.startsWith(QLatin1String("&c"), Qt::CaseInsensitive))
        s = s.mid(2);
    else if (s.startsWith(QLatin1Char('#')))
        s = s.mid(1);
    bool ok = false;
    // With more than eight digits toUInt is not called and ok stays false, as it does for an empty
    // text. "&hFF0000" arrives here as "FF0000" and gives 16711680.
    const uint value = s.size() <= 8 ? s.toUInt(&ok, 16) : 0;
    if (!ok) return std::nullopt;
    return uint32_t(value);
}

// Null reads as false and any number but 0 as true. A text must spell true or false, so the text
// "1" is refused although the number 1 is not.
std::optional<bool> ToFlag(const QJsonValue& v) {
    if (v.isBool()) return v.toBool();
    if (v.isNull()) return false;
    if (v.isDouble()) return v.toDouble() != 0;
    if (v.isString()) {
        const QString s = v.toString().trimmed();
        if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
        if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
    }
    return std::nullopt;
}

}  // namespace

bool CalendarModel::ImportFromJSON(const QJsonValue& j, QString* error) {
    // Only an undefined value throws. Null, a number or an array acts as an empty object and still
    // adds an event with default fields.
    if (j.isUndefined()) throw NilObjectException("CalendarView.ImportFromJSON: no object");
    // Anything but an object has none of the keys.
    const QJsonObject o = j.isObject() ? j.toObject() : QJsonObject();
    // Returns false itself so that a caller can leave with "return fail(key)"; error may be null.
    auto fail = [error](const char* key) {
        if (error) *error = QStringLiteral("\"%1\" has a value that cannot be read").arg(QLatin1String(key));
        return false;
    };
    auto e = std::make_shared<CalendarEvent>();
    if (o.contains(QLatin1String("Title"))) e->Title = ToText(o.value(QLatin1String("Title")));
    if (o.contains(QLatin1String("StartDate"))) {
        const auto d = ToDate(o.value(QLatin1String("StartDate")));
        if (!d) return fail("StartDate");
        e->StartDate = *d;
    }
    if (o.contains(QLatin1String("EndDate"))) {
        const auto d = ToDate(o.value(QLatin1String("EndDate")));
        if (!d) return fail("EndDate");
        e->EndDate = *d;
    }
    if (o.contains(QLatin1String("Color"))) {
        const auto c = ToColor(o.value(QLatin1String("Color")));
        if (!c) return fail("Color");
        e->EventColor = *c;
    }
    if (o.contains(QLatin1String("Location"))) e->Location = ToText(o.value(QLatin1String("Location")));
    if (o.contains(QLatin1String("Description"))) e->Description = ToText(o.value(QLatin1String("Description")));
    if (o.contains(QLatin1String("ID"))) e->ID = ToText(o.value(QLatin1String("ID")));
    if (o.contains(QLatin1String("Editable"))) {
        const auto f = ToFlag(o.value(QLatin1String("Editable")));
        if (!f) return fail("Editable");
        e->Editable = *f;
    }
    // The tag keeps the JSON value itself inside the QVariant, not a text form of it.
    if (o.contains(QLatin1String("Tag"))) e->Tag = QVariant::fromValue(o.value(QLatin1String("Tag")));
    if (o.contains(QLatin1String("Recurrence")))
        e->Recurrence = std::make_shared<CalendarRecurrence>(ToText(o.value(QLatin1String("Recurrence"))));

    Events.push_back(std::move(e));
    ResetDisplayState();
    Redisplay(false);
    return true;
}
