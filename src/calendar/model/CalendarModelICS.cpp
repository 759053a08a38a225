#include "calendar/model/CalendarModel.h"
#include "calendar/model/CalendarText.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

using orv::Date;

namespace {

const QLatin1String kLineEnd("\r\n");

// Appends yyyymmdd, or yyyymmddThhmmss with "Z" at offset 0.
void AppendCompactDate(QString& out, const Date& d, bool dateOnly) {
    const QString sql = d.SQLDateTime();  // YYYY-MM-DD HH:MM:SS
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (c == QLatin1Char('-') || c == QLatin1Char(':')) continue;
        if (c == QLatin1Char(' ')) {
            if (dateOnly) return;
            out += QLatin1Char('T');
            continue;
        }
        out += c;
    }
    if (d.GMTOffset() == 0) out += QLatin1Char('Z');
}

// Text values as RFC 5545 writes them, so that a line end, a comma or a
// semicolon in a title or a description survives the trip.
// Control characters that such text cannot hold (all but the tab and the
// line ends, which are escaped) are left out: other programs reject a file
// with a NUL or an escape character in it.
bool Unwritable(QChar c) {
    const char16_t u = c.unicode();
    return (u < 0x20 && u != '\t' && u != '\r' && u != '\n') || u == 0x7F;
}

QString Escape(const QString& v) {
    bool plain = true;
    for (const QChar c : v)
        if (c == QLatin1Char('\\') || c == QLatin1Char(',') || c == QLatin1Char(';') || c == QLatin1Char('\r') ||
            c == QLatin1Char('\n') || Unwritable(c))
            plain = false;
    if (plain) return v;
    QString out;
    out.reserve(v.size() + 8);
    for (qsizetype i = 0; i < v.size(); ++i) {
        const QChar c = v[i];
        switch (c.unicode()) {
        case '\\': out += QLatin1String("\\\\"); break;
        case ',': out += QLatin1String("\\,"); break;
        case ';': out += QLatin1String("\\;"); break;
        case '\r':
            if (i + 1 < v.size() && v[i + 1] == QLatin1Char('\n')) ++i;
            out += QLatin1String("\\n");
            break;
        case '\n': out += QLatin1String("\\n"); break;
        default:
            if (!Unwritable(c)) out += c;
        }
    }
    return out;
}

QString Unescape(QStringView v) {
    if (!v.contains(QLatin1Char('\\'))) return v.toString();
    QString out;
    out.reserve(v.size());
    for (qsizetype i = 0; i < v.size(); ++i) {
        const QChar c = v[i];
        if (c != QLatin1Char('\\') || i + 1 == v.size()) {
            out += c;
            continue;
        }
        const QChar n = v[i + 1];
        if (n == QLatin1Char('n') || n == QLatin1Char('N')) {
            out += QLatin1Char('\n');
            ++i;
        } else if (n == QLatin1Char('\\') || n == QLatin1Char(',') || n == QLatin1Char(';')) {
            out += n;
            ++i;
        } else {
            out += c;  // not an escape: kept as written
        }
    }
    return out;
}

QString TagText(const QVariant& tag) {
    if (!tag.isValid() || tag.isNull()) return {};
    if (tag.metaType() == QMetaType::fromType<QJsonValue>()) {
        const QJsonValue v = tag.value<QJsonValue>();
        if (v.isString()) return v.toString();
        if (v.isBool()) return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        if (v.isDouble()) return QString::number(v.toDouble(), 'g', 17);
        if (v.isObject()) return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
        if (v.isArray()) return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
        return {};
    }
    return tag.toString();
}

// The lines of a text, CR LF, CR or LF ending each; a line that begins with
// a blank or a tab continues the one before (RFC 5545 folding).
std::vector<QString> UnfoldedLines(const QString& text, qsizetype& rawLines) {
    std::vector<QString> lines;
    rawLines = 0;
    const QChar* p = text.constData();
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i <= n) {
        qsizetype j = i;
        while (j < n && p[j] != QLatin1Char('\r') && p[j] != QLatin1Char('\n')) ++j;
        const QStringView line(p + i, j - i);
        ++rawLines;
        if (!line.isEmpty() && (line[0] == QLatin1Char(' ') || line[0] == QLatin1Char('\t')) && !lines.empty())
            lines.back() += line.mid(1);
        else
            lines.push_back(line.toString());
        if (j >= n) break;
        i = j + ((p[j] == QLatin1Char('\r') && j + 1 < n && p[j + 1] == QLatin1Char('\n')) ? 2 : 1);
        if (i == n) break;
    }
    return lines;
}

// The event being read. Only properties standing directly in a VEVENT
// count: an alarm's DESCRIPTION or a time zone's RRULE never reaches it.
struct PendingEvent {
    QString title, location, description, uid;
    std::optional<Date> start, end;
    QVariant tag;
    CalendarRecurrencePtr rule;
    uint32_t color = 0;
    bool colorFound = false;
};

// A year other programs read: four digits, and no year 0.
bool WritableYear(const Date& d) { return d.Year() >= 1 && d.Year() <= 9999; }

// A value gives the date-time its fields produce, fields out of range
// carrying over (month 13 is January of the next year, hour 25 one o'clock
// of the next day). Only a date the program cannot keep and write out again
// is none: what "x", "-1", "99999999T999999" or nothing at all (where a
// blank line splits a folded line) give, the years -1, -2 and 10007.
void ReadDate(std::optional<Date>& into, QStringView value) {
    into.reset();
    const Date d = CalendarRecurrence::VDate2SQLDate(value.trimmed().toString());
    if (WritableYear(d)) into = d;
}

// One property line of a VEVENT: its name, its value trimmed, and its value
// as written (text values keep their own blanks).
void ReadEventProperty(PendingEvent& ev, QStringView name, QStringView value, QStringView rawValue) {
    auto is = [&name](const char* n) { return name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0; };
    if (is("DTSTART")) {
        ReadDate(ev.start, value);
    } else if (is("DTEND")) {
        ReadDate(ev.end, value);
    } else if (is("SUMMARY")) {
        ev.title = Unescape(rawValue);
    } else if (is("LOCATION")) {
        ev.location = Unescape(rawValue);
    } else if (is("DESCRIPTION")) {
        ev.description = Unescape(rawValue);
    } else if (is("UID")) {
        ev.uid = Unescape(rawValue);
    } else if (is("RRULE")) {
        ev.rule = std::make_shared<CalendarRecurrence>(value.toString());
    } else if (is("X-VUZE-COLOR")) {
        auto pair = [&value](int from) {
            return from < value.size() ? uint32_t(caltext::LeadingHex(value.mid(from, 2)) & 0xFF) : 0u;
        };
        ev.color = (pair(1) << 16) | (pair(3) << 8) | pair(5);
        ev.colorFound = true;
    } else if (is("X-VUZE-TAG")) {
        ev.tag = Unescape(rawValue);
    }
}

}  // namespace

QString CalendarModel::ExportICS() {
    if (Events.empty()) return {};
    QString out;
    out.reserve(qsizetype(Events.size()) * 240 + 64);
    auto line = [&out](QLatin1String name, const QString& value) {
        out += name;
        out += value;
        out += kLineEnd;
    };
    out += QLatin1String("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:QOZA CalendarView\r\n");
    for (const CalendarEventPtr& e : Events) {
        // A block without a start would not read back as an event, and one
        // with a date out of the years others read would be rejected.
        if (!e || !e->StartDate || !WritableYear(*e->StartDate)) continue;
        const double length = e->Length();
        if (length != 0 && (!e->EndDate || !WritableYear(*e->EndDate))) continue;
        const bool wholeDays = int64_t(length) % 86400 == 0;
        out += QLatin1String("BEGIN:VEVENT\r\nDTSTART:");
        AppendCompactDate(out, *e->StartDate, wholeDays);
        out += kLineEnd;
        if (length != 0) {
            out += QLatin1String("DTEND:");
            AppendCompactDate(out, *e->EndDate, wholeDays);
            out += kLineEnd;
        }
        line(QLatin1String("SUMMARY:"), Escape(e->Title));
        if (!e->Location.isEmpty()) line(QLatin1String("LOCATION:"), Escape(e->Location));
        if (!e->Description.isEmpty()) line(QLatin1String("DESCRIPTION:"), Escape(e->Description));
        if (e->Recurrence) line(QLatin1String("RRULE:"), e->Recurrence->ToICS(*e));
        line(QLatin1String("UID:"), Escape(e->ID));
        line(QLatin1String("X-VUZE-COLOR:"), FormatColor(e->EventColor));
        line(QLatin1String("X-VUZE-TAG:"), Escape(TagText(e->Tag)));
        out += QLatin1String("END:VEVENT\r\n");
    }
    out += QLatin1String("END:VCALENDAR");
    return out;
}

void CalendarModel::ImportICSFile(const QString& path, uint32_t defaultColor, bool editable) {
    QFile f(path);
    if (path.isEmpty() || !f.exists() || !f.open(QIODevice::ReadOnly)) return;
    ImportICS(QString::fromUtf8(f.readAll()), defaultColor, editable);
}

void CalendarModel::ImportICS(const QString& text, uint32_t defaultColor, bool editable) {
    qsizetype rawLines = 0;
    std::vector<QString> lines = UnfoldedLines(text, rawLines);
    if (rawLines - 1 > 1000) Freeze = true;

    PendingEvent ev;
    std::vector<QString> open;  // components entered, innermost last
    bool inCalendar = false;

    for (QString& raw : lines) {
        if (!inCalendar) {
            // A byte order mark before the first line is no text of the file.
            if (!raw.isEmpty() && raw[0] == QChar(0xFEFF)) raw.remove(0, 1);
            if (raw == QLatin1String("BEGIN:VCALENDAR")) {
                inCalendar = true;
                open.push_back(QStringLiteral("VCALENDAR"));
            }
            continue;
        }
        const QStringView line = QStringView(raw).trimmed();
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        const QStringView namePart = colon < 0 ? line : line.left(colon);
        const QStringView value = colon < 0 ? QStringView() : line.mid(colon + 1);
        const qsizetype semi = namePart.indexOf(QLatin1Char(';'));
        const QStringView name = (semi < 0 ? namePart : namePart.left(semi)).trimmed();
        auto is = [&name](const char* n) { return name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0; };

        if (is("BEGIN")) {
            const QString component = value.trimmed().toString().toUpper();
            open.push_back(component);
            if (component == QLatin1String("VEVENT")) ev = PendingEvent{};
            continue;
        }
        if (is("END")) {
            const QString component = value.trimmed().toString().toUpper();
            const bool closesEvent =
                !open.empty() && open.back() == QLatin1String("VEVENT") && component == QLatin1String("VEVENT");
            for (size_t k = open.size(); k-- > 0;) {
                if (open[k] == component) {
                    open.resize(k);
                    break;
                }
            }
            if (closesEvent) {
                if (ev.start)
                    AddEvent(std::make_shared<CalendarEvent>(ev.title, *ev.start, ev.end,
                                                             ev.colorFound ? ev.color : defaultColor, ev.location,
                                                             ev.description, ev.uid, editable, ev.tag, ev.rule));
                ev = PendingEvent{};
            }
            continue;
        }
        if (open.empty() || open.back() != QLatin1String("VEVENT")) continue;
        // Text values keep their own blanks; the line's trimming must not
        // eat the end of a description.
        const QStringView rawValue = [&] {
            const qsizetype c = raw.indexOf(QLatin1Char(':'));
            return c < 0 ? QStringView() : QStringView(raw).mid(c + 1);
        }();
        ReadEventProperty(ev, name, value, rawValue);
    }
    Freeze = false;
    Redisplay(false);
}
