#pragma once
// The date field's texts without any widget: the field form of a date, the
// reading of a text in the field's own order and separator, the completion
// of a typed text, and the order of day and month taken from the system's
// short date. Also the clock the date controls read, replaceable in tests.
#include "platform/Date.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

// Order of day and month in the field form.
enum class ZarnDateOrder : int64_t { DayFirst = 0, MonthFirst = 1 };

// How one field writes a date: its order and the text between the parts.
struct ZarnDateForm {
    ZarnDateOrder order = ZarnDateOrder::DayFirst;
    QString separator = QStringLiteral("/");
};

namespace ZarnDateText {

// Day and month as two digits, the year as four, joined by the separator in
// the form's order ("05/03/2024" day first). The time of day is ignored.
QString FieldFormText(const orv::Date& d, const ZarnDateForm& form);

// A text that names a calendar day in the form's order with the form's
// separator: three groups of digits (day and month of one or two, the year
// of one to four, a short year read as the completion reads it), a real
// day. The day at 00:00:00 local time, or nullopt (the empty text included).
std::optional<orv::Date> ReadFieldDate(const QString& text, const ZarnDateForm& form);

// The day a typed text completes to: separators removed, day, month and year
// read by their positions, a missing month and year taken from `today`,
// fixed parts where the result is no date. Nullopt when nothing but
// separators was typed, and for nine characters or more, which no position
// rule reads.
std::optional<orv::Date> CompleteTypedDate(const QString& typed, const ZarnDateForm& form, const orv::Date& today);
// The completion where it reads the typed parts themselves as a day; none
// where it answers with the fixed parts (31/02/2025, 3102, 44), and none
// where CompleteTypedDate gives none.
std::optional<orv::Date> ReadTypedDate(const QString& typed, const ZarnDateForm& form, const orv::Date& today);

// Day first when the system writes 31 December 2001 beginning with "31";
// every other beginning counts as month first.
ZarnDateOrder OrderFromShortDate(const QString& shortDateOf31Dec2001);
// "DD/MM/YYYY" or "MM/DD/YYYY".
QString CueText(ZarnDateOrder order);

}  // namespace ZarnDateText

// What the date controls read of the system: the clock, the short date text
// and the tick counter (sixtieths of a second since the system started).
struct ZarnDateClock {
    std::function<orv::Date()> Now;
    std::function<QString(const orv::Date&)> ShortDate;
    std::function<int64_t()> Ticks;

    static ZarnDateClock System();
};
