/*
 * Maps a stored repeat type to a row of the editor's type list and writes a rule's end moment as
 * text.
 */
#include "windows/wEventi/RecurrenceRule.h"

namespace RecurrenceRule {

namespace {

QString twoDigits(int64_t v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

}  // namespace

int TypeRow(int64_t repeatType) {
    // These two types have no entry in kFrequencies, so the search below would not find them.
    if (repeatType == CalendarRecurrence::RepeatTypeWeekdays) return kWeekly;
    if (repeatType == CalendarRecurrence::RepeatTypeMonthlyRelative) return kMonthly;
    for (size_t i = 0; i < kFrequencies.size(); ++i)
        if (kFrequencies[i].repeatType == repeatType) return int(i);
    return -1;
}

QString UntilText(const orv::Date& day, int64_t hour, int64_t minute) {
    return QStringLiteral("%1").arg(day.Year(), 4, 10, QLatin1Char('0')) + twoDigits(day.Month()) +
           twoDigits(day.Day()) + 'T' + twoDigits(hour) + twoDigits(minute) + QStringLiteral("00");
}

}  // namespace RecurrenceRule
