#pragma once
// The rule text the event editor writes and reads back: its frequency and
// weekday tables in the order of the editor's controls, and the cutting of a
// stored rule into the parts the editor knows. Keys and codes are ASCII
// tokens whatever the language of the captions.
#include "platform/Date.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace RecurrenceRule {

struct Frequency {
    const char* word;
    int64_t repeatType;  // CalendarRecurrence::RepeatType
};
// In the rows' order of the type list: Daily, Weekly, Monthly, Yearly.
inline constexpr std::array<Frequency, 4> kFrequencies{{{"DAILY", 4}, {"WEEKLY", 8}, {"MONTHLY", 16}, {"YEARLY", 64}}};
inline constexpr int kWeekly = 1, kMonthly = 2;

struct WeekDay {
    const char* code;
    int64_t bit;  // CalendarRecurrence::RepeatInterval, Sunday lowest
};
// In the segments' order, Monday first.
inline constexpr std::array<WeekDay, 7> kDays{
    {{"MO", 2}, {"TU", 4}, {"WE", 8}, {"TH", 16}, {"FR", 32}, {"SA", 64}, {"SU", 1}}};

enum class Key { Freq, Interval, ByDay, Count, Until };

// One part of a rule with a key the editor knows, its value read for that key.
struct Part {
    Key key = Key::Freq;
    int frequency = -1;              // FREQ: index in kFrequencies; -1 for another word
    std::vector<int> days;           // BYDAY: indexes in kDays; unknown codes (2TU) left out
    int64_t number = 0;              // INTERVAL, COUNT: the leading number, 0 for none
    QString text;                    // the value as stored
    std::optional<orv::Date> until;  // UNTIL: none when its date does not read
};

// The parts in order, keys matched without regard to letter case. Parts with
// another key, BYMONTHDAY (the day comes from the event's start) and parts
// without "=" are left out.
std::vector<Part> Cut(const QString& rule);

// YYYYMMDDTHHMMSS of the day's date at hour and minute, seconds 00.
QString UntilText(const orv::Date& day, int64_t hour, int64_t minute);
// The local date and time at the fixed positions of YYYYMMDDTHHMMSS; what
// follows the fifteenth character (a "Z") is not read, a value of the date
// alone is midnight. None unless the eight date digits give a real day and the
// time present reads.
std::optional<orv::Date> ReadUntil(const QString& value);

}  // namespace RecurrenceRule
