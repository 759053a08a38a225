/*
 * Turns typed text into times and back with plain string and integer work, keeping no state
 * between calls. LeadingNumber is the lenient reader behind completion and the end list. ReadTime
 * is the strict one and rejects what CompleteTime may pass through unchanged, such as 25:00.
 */
#include "windows/wEventi/EventTimes.h"

#include <algorithm>

namespace EventTimes {

namespace {

QString TwoDigits(int64_t v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

QString HourMinuteText(int64_t hour, int64_t minute) { return TwoDigits(hour) + ':' + TwoDigits(minute); }

}  // namespace

QString TimeRow(int k) { return TwoDigits(k / 2) + (k % 2 == 0 ? QStringLiteral(":00") : QStringLiteral(":30")); }

QStringList FullTimeList() {
    QStringList rows;
    for (int k = 0; k < 48; ++k) rows << TimeRow(k);
    return rows;
}

int64_t LeadingNumber(const QString& text) {
    int64_t v = 0;
    for (QChar c : text) {
        // isDigit() also accepts digits of other scripts; the second test ends the run at those.
        if (!c.isDigit() || c.unicode() > '9') break;
        // Saturates rather than wrapping on a pasted run of digits.
        v = std::min<int64_t>(v * 10 + (c.unicode() - '0'), int64_t(1) << 40);
    }
    return v;
}

bool IsNumber(const QString& text) {
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= '0' && c <= '9'; });
}

bool TimeKeyAllowed(const QString& key) {
    if (key.isEmpty()) return true;
    const ushort c = key.at(0).unicode();
    return (c >= 48 && c <= 58) || c < 32;
}

QString CompleteTime(const QString& typed) {
    const QString t = typed.trimmed();
    // Pasted text can hold what no key lets through: it stays as it is, so
    // the save refuses it rather than storing another time.
    for (QChar c : t)
        if ((c < QLatin1Char('0') || c > QLatin1Char('9')) && c != QLatin1Char(':')) return t;
    if (IsNumber(t.left(2)) && t.left(2).size() == 2 && t.mid(2, 1) == QLatin1String(":") && IsNumber(t.mid(3)))
        return t;
    int64_t hour = 0, minute = 0;
    // Four characters are read as two halves when both fit: 0930 gives 09:30, and so does 9:30.
    // With 0975 the minute test fails, and the other branch caps 975 to 23:00.
    if (t.size() == 4 && LeadingNumber(t) <= 2359 && LeadingNumber(t.mid(2, 2)) < 60) {
        hour = LeadingNumber(t.left(2));
        minute = LeadingNumber(t.mid(2, 2));
    } else {
        hour = std::min<int64_t>(23, LeadingNumber(t));
        const QStringList parts = t.split(':');
        minute = std::min<int64_t>(59, parts.size() > 1 ? LeadingNumber(parts.at(1)) : 0);
    }
    return HourMinuteText(hour, minute);
}

// 09:00 gives 19, the row 09:30, and 09:15 gives 20, the row 10:00. The cap of 1000 keeps the
// result within an int.
int EndListStart(const QString& s) {
    const int64_t h = std::min<int64_t>(LeadingNumber(s), 1000);
    return int(LeadingNumber(s.mid(3)) > 0 ? 2 * h + 2 : 2 * h + 1);
}

QString TimeText(const orv::Date& d) { return HourMinuteText(d.Hour(), d.Minute()); }

std::optional<HourMinute> ReadTime(const QString& text) {
    if (text.isEmpty()) return HourMinute{};
    const QStringList parts = text.split(':');
    if (parts.size() > 2 || !IsNumber(parts.at(0)) || (parts.size() == 2 && !IsNumber(parts.at(1)))) return {};
    HourMinute t{LeadingNumber(parts.at(0)), parts.size() == 2 ? LeadingNumber(parts.at(1)) : 0};
    if (t.hour > 23 || t.minute > 59) return {};
    return t;
}

}  // namespace EventTimes
