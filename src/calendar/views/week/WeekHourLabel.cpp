// The text of one hour label of the week and day views.
#include "calendar/control/CalendarView.h"
#include "calendar/views/week/WeekText.h"

QString CalendarView::getTimeTextForWeek(const QString& format, int64_t row, int64_t firstRow, orv::Date d) {
    const bool isFirst = row == firstRow;
    const bool night = HideNightTime && ((isFirst && DayStartHour > 0) || (DayEndHour > 0 && row == VisibleHours()));
    const int64_t endHour = isFirst ? int64_t(DayStartHour) : 0;

    QString pattern = format;
    QString fallback;
    const QString own = MyStyle.WTimeFormat;
    if (!weekview::ContainsCI(own, QStringLiteral("(a)"))) {
        // The short time is read before a night row moves the hour.
        const QString shortTime = d.ShortTime();
        const bool twelve = ForceAM_PM || weekview::ContainsCI(shortTime, QStringLiteral("am")) ||
                            weekview::ContainsCI(shortTime, QStringLiteral("pm"));
        pattern = own;
        fallback = twelve ? QStringLiteral("HH ") : QStringLiteral("HH:MM");
    }
    QString text = ParseTime(d, pattern, fallback);
    if (night) {
        d.SetHour(endHour);
        text += QStringLiteral(" - ") + ParseTime(d, pattern, fallback);
    }
    return text;
}
