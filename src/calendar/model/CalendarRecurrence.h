#pragma once
// The recurrence rule of an event, held as numbers and stored as RRULE text
// (FREQ, INTERVAL, BYDAY, BYMONTHDAY, UNTIL, COUNT). One rule object is shared
// by an event and all its occurrences.
#include "calendar/model/CalendarEvent.h"
#include "platform/Date.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

class CalendarRecurrence {
public:
    enum : int64_t {
        RepeatTypeWeekdays = 1,
        RepeatTypeDaily = 4,
        RepeatTypeWeekly = 8,
        RepeatTypeMonthly = 16,
        RepeatTypeMonthlyRelative = 32,
        RepeatTypeYearly = 64,
    };
    enum : int64_t {
        RelativeFirst = 1,
        RelativeSecond = 2,
        RelativeThird = 4,
        RelativeFourth = 8,
        RelativeLast = 16,
    };

    struct WeekDay {
        const char* code;  // BYDAY
        int64_t bit;       // in RepeatInterval, Sunday lowest
    };
    // Monday first, as the rule text lists them.
    static constexpr std::array<WeekDay, 7> kWeekDays{
        {{"MO", 2}, {"TU", 4}, {"WE", 8}, {"TH", 16}, {"FR", 32}, {"SA", 64}, {"SU", 1}}};
    // Monday to Friday, the days of the weekdays type.
    static constexpr int64_t kWeekdaysMask = 62;

    CalendarRecurrence() = default;
    // Reads RRULE text; never fails: what it does not understand stays 0.
    explicit CalendarRecurrence(const QString& rrule);
    virtual ~CalendarRecurrence() = default;

    // True when the event recurs on TestDay's calendar day. Sets PastEnd
    // (never clears it) when TestDay lies after the end of the series.
    virtual bool CreateRecurrence(const orv::Date& TestDay, CalendarEvent& event, bool& PastEnd);
    // Days from TestDay on that this class's CreateRecurrence surely rejects
    // without any effect but PastEnd, which a later test sets again: a walk
    // may step over them. 0 when TestDay must be tested.
    int64_t SkippableDays(const orv::Date& TestDay, const orv::Date& start) const;
    // The rule as RRULE text (without "RRULE:"); reads e's start for the
    // monthly types.
    QString ToICS(const CalendarEvent& e) const;

    // Reads an iCalendar date or date-time (yyyymmdd[Thhmmss][Z]) by
    // position, as local time; a final "Z" marks GMT, converted with the
    // offset in force on that date.
    static orv::Date VDate2SQLDate(const QString& s);

    QString ID;
    int64_t EndAmount = 0;
    std::optional<orv::Date> EndDate;
    int64_t RepeatType = 0;
    int64_t RepeatInterval = 0;
    int64_t Repeat_Recurrence_Factor = 0;
    QString RepeatOption;
    int64_t Repeat_Relative_Interval = 0;

protected:
    // The day of the last occurrence of a counted rule.
    virtual void CalcEndAmountDate(const CalendarEvent& event);
    std::optional<orv::Date> EndAmountDate;

private:
    void FillInterval(const orv::Date& start);
    std::optional<orv::Date> lastOK;
};
