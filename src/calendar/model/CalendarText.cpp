/*
 * Lenient readers for numbers and key=value pairs: whatever does not fit just ends the scan and no
 * error is reported, so a text without usable digits gives 0 and an absent key gives an empty
 * string.
 */
#include "calendar/model/CalendarText.h"

namespace caltext {

int64_t LeadingInteger(QStringView s) {
    qsizetype i = 0;
    while (i < s.size() && (s[i] == QLatin1Char(' ') || s[i] == QLatin1Char('\t'))) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+'))) negative = s[i++] == QLatin1Char('-');
    // Holding v at 2^62 keeps both v * 10 + 9 and the final negation inside int64_t; once there,
    // further digits change nothing.
    constexpr int64_t kLimit = int64_t(1) << 62;
    int64_t v = 0;
    for (; i < s.size() && s[i] >= QLatin1Char('0') && s[i] <= QLatin1Char('9'); ++i)
        v = v >= kLimit / 10 ? kLimit : v * 10 + (s[i].unicode() - '0');
    return negative ? -v : v;
}

uint64_t LeadingHex(QStringView s) {
    uint64_t v = 0;
    for (const QChar c : s) {
        const int d = c.isDigit() && c.unicode() < 128             ? c.unicode() - '0'
                      : (c.unicode() >= 'a' && c.unicode() <= 'f') ? c.unicode() - 'a' + 10
                      : (c.unicode() >= 'A' && c.unicode() <= 'F') ? c.unicode() - 'A' + 10
                                                                   : -1;
        if (d < 0) break;
        v = (v << 4) | uint64_t(d);
    }
    return v;
}

QString KeyValue(const QString& s, const QString& key) {
    const QString k = key + QLatin1Char('=');
    const qsizetype at = s.indexOf(k, 0, Qt::CaseInsensitive);
    if (at < 0) return {};
    const qsizetype from = at + k.size();
    qsizetype end = s.indexOf(QLatin1Char(';'), from);
    const qsizetype again = s.indexOf(k, from, Qt::CaseInsensitive);
    // With key A, "A=1A=2;" gives "1": the repeat at 3 comes before the semicolon at 6.
    if (end < 0 || (again >= 0 && again < end)) end = again;
    return end < 0 ? s.mid(from) : s.mid(from, end - from);
}

}  // namespace caltext
