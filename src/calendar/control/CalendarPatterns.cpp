/*
 * Writes dates and times by replacing pattern letters with values, and gathers day and month names
 * by cutting up long date texts. ParseDate first splits the pattern into runs and fills them one
 * at a time, so a value put in is not searched for further fields. ParseTime replaces inside the
 * whole text instead, which makes the order of its steps matter. The lists LocaleNames fills are
 * indexed the way ParseDate looks names up.
 */
#include "calendar/control/CalendarPatterns.h"

#include <QStringList>

namespace calpattern {

bool ReplaceFirst(QString& text, const QString& what, const QString& with, Qt::CaseSensitivity cs) {
    const qsizetype at = text.indexOf(what, 0, cs);
    if (at < 0) return false;
    text.replace(at, what.size(), with);
    return true;
}

namespace {

// An index outside the list gives an empty text, so short or empty name lists do no harm.
QString nameAt(const std::vector<QString>& names, int64_t i) {
    return i >= 0 && size_t(i) < names.size() ? names[size_t(i)] : QString();
}

QString twoDigits(int64_t v) { return QString::number(v).rightJustified(2, '0'); }

// Splits a pattern into runs of one letter (either case); a backslash takes
// the whole run that follows it.
QStringList runsOf(const QString& pattern) {
    QStringList runs;
    for (QChar c : pattern) runs << QString(c);
    // Working from the back means the run after a backslash is already whole when the backslash is
    // reached, and removing entry k does not shift the entries still to visit. "dd/mm" becomes
    // "dd", "/", "mm", and "\dd" stays one run.
    for (qsizetype k = runs.size() - 1; k >= 1; --k) {
        const QString& before = runs[k - 1];
        if (before.compare(runs[k].left(1), Qt::CaseInsensitive) == 0 || before == "\\") {
            runs[k - 1] += runs[k];
            runs.removeAt(k);
        }
    }
    return runs;
}

}  // namespace

QString ParseDate(const std::optional<orv::Date>& d, const QString& format, const QString& defaultFormat,
                  const std::vector<QString>& dayNames, const std::vector<QString>& monthNames) {
    if (!d) return QString();
    QString pattern = format;
    if (pattern.isEmpty()) {
        // With neither a format nor a default, the long date is the fallback.
        if (defaultFormat.isEmpty()) return d->LongDate();
        pattern = defaultFormat;
    }
    // SQLDateTime has to come before SQLDate, which is its beginning; the other way round, the
    // pattern "SQLDateTime" would give the date followed by "Time".
    const std::pair<const char*, QString> named[] = {{"Long Date", d->LongDate()},
                                                     {"longdate", d->LongDate()},
                                                     {"Short Date", d->ShortDate()},
                                                     {"ShortDate", d->ShortDate()},
                                                     {"Abbreviated Date", d->AbbreviatedDate()},
                                                     {"AbbreviatedDate", d->AbbreviatedDate()},
                                                     {"SQLDateTime", d->SQLDateTime()},
                                                     {"SQLDate", d->SQLDate()}};
    // The first name found ends the work, and the rest of the pattern is returned as it stands,
    // without letter fields being filled.
    for (const auto& [name, value] : named)
        if (ReplaceFirst(pattern, QString::fromLatin1(name), value)) return pattern;

    const QString dayName = nameAt(dayNames, d->DayOfWeek());
    const QString monthName = nameAt(monthNames, d->Month());
    // Finds the length of the month, relying on Date to roll over: 15 February goes to the 1st,
    // then to 1 March, and day 0 steps back to the end of February. Day 1 is set first because a
    // 31st might not exist in the next month.
    orv::Date last = *d;
    last.SetDay(1);
    last.SetMonth(last.Month() + 1);
    last.SetDay(0);
    const QString year = QString::number(d->Year());
    // Order matters, since the first field found in a run wins: "dddd" must stand before "ddd",
    // "dd" and "d". Case matters too: "m" gives 03 where "M" gives the first three letters of the
    // month name.
    const std::pair<const char*, QString> fields[] = {{"dddd", dayName},
                                                      {"l", dayName},
                                                      {"ddd", dayName.left(3)},
                                                      {"dd", dayName.left(2)},
                                                      {"d", twoDigits(d->Day())},
                                                      {"j", QString::number(d->Day())},
                                                      {"mmmm", monthName},
                                                      {"mm", twoDigits(d->Month())},
                                                      {"m", twoDigits(d->Month())},
                                                      {"n", QString::number(d->Month())},
                                                      {"N", QString::number((d->DayOfWeek() + 6) % 7)},
                                                      {"M", monthName.left(3)},
                                                      {"F", monthName},
                                                      {"w", QString::number(d->DayOfWeek())},
                                                      {"W", QString::number(d->WeekOfYear())},
                                                      {"z", QString::number(d->DayOfYear())},
                                                      {"t", QString::number(last.Day())},
                                                      {"yyyy", year},
                                                      {"yy", year.mid(2)},
                                                      {"Y", year},
                                                      {"y", year}};

    QString out;
    for (QString run : runsOf(pattern)) {
        if (run.startsWith('\\')) {
            out += run.mid(1);
            continue;
        }
        // One field per run; without the break, the "d" inside an inserted "Monday" would be
        // replaced next.
        for (const auto& [field, value] : fields)
            if (ReplaceFirst(run, QString::fromLatin1(field), value, Qt::CaseSensitive)) break;
        out += run;
    }
    return out;
}

QString ParseTime(const std::optional<orv::Date>& d, const QString& format, const QString& defaultFormat,
                  bool forceAmPm) {
    if (!d) return QString();
    QString text = format;
    if (text.isEmpty()) {
        if (defaultFormat.isEmpty()) return d->ShortTime();
        text = defaultFormat;
    }
    const bool twelve = text.contains('a', Qt::CaseInsensitive) || forceAmPm;
    int64_t hour = d->Hour();
    // Hours above 12 drop by 12, so 15 becomes 3 while 12 stays.
    if (twelve && hour > 12) hour -= 12;
    // The padded two-letter form is tried first, and the single letter only when it is missing:
    // minute 5 gives "05" for "mm" and "5" for "m".
    auto field = [&](const char* two, const char* one, int64_t v) {
        if (!ReplaceFirst(text, QString::fromLatin1(two), twoDigits(v)))
            ReplaceFirst(text, QString::fromLatin1(one), QString::number(v));
    };
    field("hh", "h", hour);
    field("mm", "m", d->Minute());
    field("ss", "s", d->Second());
    // The marker goes in after the numbers. Put in earlier, the "m" of "pm" would be taken for the
    // minute field in a pattern such as "h a".
    const bool morning = d->Hour() < 12;
    if (text.contains('a', Qt::CaseSensitive))
        ReplaceFirst(text, "a", morning ? "am" : "pm");
    else if (text.contains('A', Qt::CaseSensitive))
        ReplaceFirst(text, "A", morning ? "AM" : "PM", Qt::CaseSensitive);
    else if (twelve)
        text += morning ? "AM" : "PM";
    return text;
}

void LocaleNames(std::vector<QString>& dayNames, std::vector<QString>& monthNames,
                 const std::function<QString(const orv::Date&)>& longDate, const orv::Date& today) {
    // Index 0 stays unused, hence one entry more than there are days or months.
    if (dayNames.size() < 8) dayNames.resize(8);
    if (monthNames.size() < 13) monthNames.resize(13);
    orv::Date d = today;
    // Seven days in a row reach all weekdays, whichever day today is.
    for (int i = 0; i < 7; ++i) {
        QString name = longDate(d).split(' ').value(0);
        ReplaceFirst(name, ",", "");
        dayNames[size_t(d.DayOfWeek())] = name;
        d.SetDay(d.Day() + 1);
    }
    // From the 1st, stepping through the months cannot overrun a short one.
    d.SetDay(1);
    d.SetMonth(1);
    // "Monday, January 1, 2024" has the month as its second word; "Monday, 1 January 2024" has a
    // digit there, so the month is read from the third.
    const QString second = longDate(d).split(' ').value(1);
    const bool isNumber = !second.isEmpty() && second[0].isDigit();
    // Texts that put the day before the month name have the name third.
    const int field = isNumber ? 2 : 1;
    for (int m = 1; m <= 12; ++m) {
        QString name = longDate(d).split(' ').value(field).toLower();
        if (!name.isEmpty()) name[0] = name[0].toUpper();  // one word: title case
        ReplaceFirst(name, ",", "");
        monthNames[size_t(m)] = name;
        d.SetMonth(d.Month() + 1);
    }
}

}  // namespace calpattern
