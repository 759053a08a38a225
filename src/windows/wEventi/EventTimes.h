#pragma once
// The editor's time fields as text: the half-hour rows, the keys a time
// field takes, the completion of a typed time, where the end list starts
// after a start time, and how the date and time of an event are written into
// the fields. Pure functions, so the tables are tested without a window.
#include "platform/Date.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace EventTimes {

// Row k (0 to 47) of the full list: hour k div 2, then ":00" or ":30".
QString TimeRow(int k);
// The 48 rows 00:00 to 23:30.
QStringList FullTimeList();

// The value of the run of digits a text begins with; 0 when none.
int64_t LeadingNumber(const QString& text);
// One or more digits and nothing else.
bool IsNumber(const QString& text);

// A key a time field lets through: the digits, the colon and the control
// characters (backspace, tab, return, arrows); an empty key text counts as a
// control key.
bool TimeKeyAllowed(const QString& key);

// A typed time completed to HH:MM; the kept form (two digits, ":", digits)
// is returned unchanged, without any range test.
QString CompleteTime(const QString& typed);

// The first row of the end list after the start text; above 47 the list is empty.
int EndListStart(const QString& startText);

// HH:MM, each part with at least two digits.
QString TimeText(const orv::Date& d);

// The time a saved time text stands for; none for an hour over 23 or a
// minute over 59, or a text that is no time. An empty text is 00:00.
struct HourMinute {
    int64_t hour = 0;
    int64_t minute = 0;
};
std::optional<HourMinute> ReadTime(const QString& text);

}  // namespace EventTimes
