#pragma once
// Date and time texts by pattern, and the day and month names taken from
// the locale's long date text.
#include "platform/Date.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace calpattern {

// A named format ("Long Date", "SQLDate", ...) or letter fields (d, mmmm, yyyy, ...).
QString ParseDate(const std::optional<orv::Date>& d, const QString& format, const QString& defaultFormat,
                  const std::vector<QString>& dayNames, const std::vector<QString>& monthNames);
// Hour, minute and second fields and an AM/PM marker; 12-hour form with
// an "a" in the pattern or when forced.
QString ParseTime(const std::optional<orv::Date>& d, const QString& format, const QString& defaultFormat,
                  bool forceAmPm);

// Day names at indexes 1 (Sunday) to 7 and month names at 1 to 12, read
// from the long date text of seven days from today and of the twelve months.
void LocaleNames(std::vector<QString>& dayNames, std::vector<QString>& monthNames,
                 const std::function<QString(const orv::Date&)>& longDate, const orv::Date& today);

// Replaces the first occurrence only; false when there is none.
bool ReplaceFirst(QString& text, const QString& what, const QString& with,
                  Qt::CaseSensitivity cs = Qt::CaseInsensitive);

}  // namespace calpattern
