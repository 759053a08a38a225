#pragma once
// The rule text the event editor writes: its frequency and weekday tables in
// the order of the editor's controls. A stored rule is read by the calendar's
// own reader (CalendarRecurrence), so the editor and the calendar see one
// rule. Keys and codes are ASCII tokens whatever the language of the captions.
#include "calendar/model/CalendarRecurrence.h"
#include "platform/Date.h"

#include <QString>

#include <array>
#include <cstdint>

namespace RecurrenceRule {

struct Frequency {
    const char* word;
    int64_t repeatType;  // CalendarRecurrence::RepeatType
};
// In the rows' order of the type list: Daily, Weekly, Monthly, Yearly.
inline constexpr std::array<Frequency, 4> kFrequencies{{{"DAILY", CalendarRecurrence::RepeatTypeDaily},
                                                        {"WEEKLY", CalendarRecurrence::RepeatTypeWeekly},
                                                        {"MONTHLY", CalendarRecurrence::RepeatTypeMonthly},
                                                        {"YEARLY", CalendarRecurrence::RepeatTypeYearly}}};
inline constexpr int kWeekly = 1, kMonthly = 2;

// In the segments' order, Monday first.
inline constexpr const auto& kDays = CalendarRecurrence::kWeekDays;

// The type list's row that shows a rule of that type: the weekdays type is
// weekly on Monday to Friday, a weekday of the month is monthly; -1 for none.
int TypeRow(int64_t repeatType);

// YYYYMMDDTHHMMSS of the day's date at hour and minute, seconds 00.
QString UntilText(const orv::Date& day, int64_t hour, int64_t minute);

}  // namespace RecurrenceRule
