/*
 * Turns typed characters into a calendar day, and a day back into the field's text. Complete
 * strips the separators, cuts the remaining characters by position into a TypedParts, fills the
 * gaps from today and lets ReadFieldDate judge the joined result; where that refuses, it answers
 * with a second, fixed set of parts. CompleteTypedDate hands out either answer, while
 * ReadTypedDate withholds the fixed one. Nothing is kept between calls, so today and the form come
 * in from the caller.
 */
#include "zarnfields/ZarnEditDateText.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QStringList>

namespace ZarnDateText {
namespace {

// The last `width` characters of zeros followed by the text.
QString Padded(const QString& text, int width) { return (QString(width, QLatin1Char('0')) + text).right(width); }
QString Padded(int64_t value, int width) { return Padded(QString::number(value), width); }

// Year texts shorter than four characters lie in the 2000s: "7" 2007, "97"
// 2097, "197" 2197.
QString CompletedYear(const QString& rest) {
    // An empty or longer text goes back unchanged, and ReadFieldDate's test for four characters
    // then refuses it.
    if (rest.isEmpty() || rest.size() > 4) return rest;
    // The missing leading characters come from "2000": "97" lacks two, takes "20" and becomes
    // "2097".
    return QStringLiteral("2000").left(4 - rest.size()) + rest;
}

// True for an empty text too, so callers test the length themselves. Digits of other scripts are
// refused.
bool AllDigits(const QString& s) {
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// Three part texts arranged in the form's order.
QString Joined(const QString& day, const QString& month, const QString& year, const ZarnDateForm& form) {
    const QString& first = form.order == ZarnDateOrder::DayFirst ? day : month;
    const QString& second = form.order == ZarnDateOrder::DayFirst ? month : day;
    return first + form.separator + second + form.separator + year;
}

// The working parts of one completion.
struct TypedParts {
    // Zeros name no day, month or year, so a part that is never set makes ReadFieldDate refuse the
    // whole.
    QString day = QStringLiteral("00"), month = QStringLiteral("00"), year = QStringLiteral("0000");
    void SetFirstSecond(const QString& first, const QString& second, ZarnDateOrder order) {
        (order == ZarnDateOrder::DayFirst ? day : month) = first;
        (order == ZarnDateOrder::DayFirst ? month : day) = second;
    }
};

// The common separators go as well as the form's own, so 05.03.2024 typed into a field with
// slashes still becomes 05032024.
QString WithoutSeparators(QString s, const ZarnDateForm& form) {
    if (!form.separator.isEmpty()) s.remove(form.separator);
    for (const char* sep : {" ", "-", ".", "/"}) s.remove(QLatin1String(sep));
    return s;
}

}  // namespace

QString FieldFormText(const orv::Date& d, const ZarnDateForm& form) {
    return Joined(Padded(d.Day(), 2), Padded(d.Month(), 2), Padded(d.Year(), 4), form);
}

std::optional<orv::Date> ReadFieldDate(const QString& text, const ZarnDateForm& form) {
    // Splitting at an empty separator would cut between the characters, so such a form reads
    // nothing.
    if (form.separator.isEmpty()) return std::nullopt;
    const QStringList parts = text.split(form.separator);
    if (parts.size() != 3) return std::nullopt;
    const QString& first = parts[0];
    const QString& second = parts[1];
    const QString year = CompletedYear(parts[2]);
    for (const QString* p : {&first, &second})
        if (p->isEmpty() || p->size() > 2 || !AllDigits(*p)) return std::nullopt;
    if (year.size() != 4 || !AllDigits(year)) return std::nullopt;
    // Digits and lengths are checked by now, so these conversions can neither fail nor overflow.
    const int64_t y = year.toLongLong();
    const int64_t m = (form.order == ZarnDateOrder::DayFirst ? second : first).toLongLong();
    const int64_t d = (form.order == ZarnDateOrder::DayFirst ? first : second).toLongLong();
    // The month's range is tested before DaysInMonth is asked about it. 29/02/2023 fails at the
    // last test, as that February has 28 days.
    if (y < 1 || m < 1 || m > 12 || d < 1 || d > orv::Date::DaysInMonth(y, m)) return std::nullopt;
    return orv::Date(y, m, d);
}

namespace {

// The completion's day and whether it took the fixed parts.
struct Completion {
    orv::Date date;
    bool fellBack = false;
};

// The length decides the reading: one or two characters are a day, three or four add the second
// part, five to eight add a year. With day first, "311" is 31 January of this year and "050324" is
// 5 March 2024.
std::optional<Completion> Complete(const QString& typed, const ZarnDateForm& form, const orv::Date& today) {
    const QString s = WithoutSeparators(typed, form);
    const qsizetype n = s.size();
    if (n == 0 || n > 8) return std::nullopt;
    TypedParts parts;
    TypedParts fallback;
    if (n <= 2) {
        parts.day = Padded(s, 2);
        parts.month = Padded(today.Month(), 2);
        parts.year = Padded(today.Year(), 4);
        // With a day alone the fallback keeps this month and year: "44" typed in May gives 1 May.
        fallback = parts;
        fallback.day = QStringLiteral("01");
    } else {
        parts.SetFirstSecond(s.left(2), Padded(s.mid(2, 2), 2), form.order);
        if (n <= 4) {
            parts.year = Padded(today.Year(), 4);
        } else {
            // At most four characters remain here. If they are white space that the separators did
            // not cover, the year stays 0000 and the completion falls back.
            const QString rest = s.mid(4).trimmed();
            if (!rest.isEmpty()) parts.year = CompletedYear(rest);
        }
        // With day first, "3102" ends as 1 January of this year and "31022025" as 1 January 2001.
        fallback.day = fallback.month = QStringLiteral("01");
        fallback.year = n <= 4 ? parts.year : QStringLiteral("2001");
    }
    // Joining the parts and reading them back applies the field's own rules, so letters fall back
    // just as impossible days do.
    const bool read = ReadFieldDate(Joined(parts.day, parts.month, parts.year, form), form).has_value();
    const TypedParts& chosen = read ? parts : fallback;
    return Completion{orv::Date(chosen.year.toLongLong(), chosen.month.toLongLong(), chosen.day.toLongLong()), !read};
}

}  // namespace

std::optional<orv::Date> CompleteTypedDate(const QString& typed, const ZarnDateForm& form, const orv::Date& today) {
    const std::optional<Completion> c = Complete(typed, form, today);
    if (!c) return std::nullopt;
    return c->date;
}

std::optional<orv::Date> ReadTypedDate(const QString& typed, const ZarnDateForm& form, const orv::Date& today) {
    const std::optional<Completion> c = Complete(typed, form, today);
    if (!c || c->fellBack) return std::nullopt;
    return c->date;
}

ZarnDateOrder OrderFromShortDate(const QString& shortDateOf31Dec2001) {
    return shortDateOf31Dec2001.left(2) == QLatin1String("31") ? ZarnDateOrder::DayFirst : ZarnDateOrder::MonthFirst;
}

QString CueText(ZarnDateOrder order) {
    return order == ZarnDateOrder::DayFirst ? QStringLiteral("DD/MM/YYYY") : QStringLiteral("MM/DD/YYYY");
}

}  // namespace ZarnDateText

ZarnDateClock ZarnDateClock::System() {
    ZarnDateClock c;
    c.Now = [] { return orv::Date(); };
    c.ShortDate = [](const orv::Date& d) { return d.ShortDate(); };
    // The monotonic clock counts from the system's start on Linux and macOS.
    c.Ticks = [] {
        QElapsedTimer t;
        t.start();
        // Multiplying before dividing keeps the fraction of a second: 1500 ms are 90 ticks.
        return int64_t(t.msecsSinceReference() * 60 / 1000);
    };
    return c;
}
