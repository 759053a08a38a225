/*
 * Builds the strings for column titles and timed boxes by plain text replacement, without reading
 * any state of the control. The box texts take finished start and end times, so formatting those
 * is left to the caller.
 */
#include "calendar/views/week/WeekText.h"

#include <cmath>

namespace weekview {

bool ContainsCI(const QString& text, const QString& what) { return text.contains(what, Qt::CaseInsensitive); }

namespace {

QString replaceFirst(QString text, const QString& what, const QString& with, Qt::CaseSensitivity cs) {
    // When nothing matches, the text comes back unchanged, so callers need no test of their own.
    const qsizetype at = text.indexOf(what, 0, cs);
    if (at >= 0) text.replace(at, what.size(), with);
    return text;
}

}  // namespace

QString ReplaceFirstCI(QString text, const QString& what, const QString& with) {
    return replaceFirst(std::move(text), what, with, Qt::CaseInsensitive);
}

QString ReplaceFirst(QString text, const QString& what, const QString& with) {
    return replaceFirst(std::move(text), what, with, Qt::CaseSensitive);
}

QString TrimmedDateTitle(const QString& dateText) {
    // Five characters are a space and a four-digit year; a shorter text becomes empty. What is
    // left may end in a comma, which goes, or in "de", which goes with the space before it: "3 de
    // mayo de" becomes "3 de mayo".
    QString t = dateText.left(std::max<qsizetype>(0, dateText.size() - 5));
    if (t.endsWith(','))
        t.chop(1);
    else if (t.endsWith(QStringLiteral("de"), Qt::CaseInsensitive))
        t.chop(std::min<qsizetype>(3, t.size()));
    return t;
}

QString LengthText(double seconds) {
    // Whole hours are taken off first and do not wrap at a day: 9000 seconds give 2 and 150 - 120
    // = 30, while 90000 give 25:00.
    const double hours = std::floor(seconds / 3600);
    const double minutes = std::round(seconds / 60 - hours * 60);
    return QString::number(int64_t(hours)) + ':' + QStringLiteral("%1").arg(int64_t(minutes), 2, 10, QLatin1Char('0'));
}

QString TimeLineText(const QString& pattern, const QString& startTime, const QString& endTime, double lengthSeconds) {
    QString t = ReplaceFirstCI(pattern, QStringLiteral("%Start"), startTime);
    t = ReplaceFirstCI(t, QStringLiteral("%End"), endTime);
    if (ContainsCI(t, QStringLiteral("%Length")))
        t = ReplaceFirstCI(t, QStringLiteral("%Length"), LengthText(lengthSeconds));
    return t;
}

QString BodyText(const QString& title, const QString& location, const QString& description) {
    QString t = title;
    // An empty place or description adds no separator either.
    if (!location.isEmpty()) t += QStringLiteral(" \u2013 ") + location;
    if (!description.isEmpty()) t += QLatin1Char('\n') + description;
    return t;
}

}  // namespace weekview
