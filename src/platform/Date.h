#pragma once
// A date and time of day as the calendar code reads and writes it.
//
// The fields (year, month, day, hour, minute, second) are wall-clock time at
// the date's offset from GMT. A date follows the local time zone: its offset
// is the one in force on that date and time (not the one of "now"), and a
// field moved across a daylight-saving change keeps its wall-clock time.
// Setting GMTOffset keeps the instant, re-expresses the fields, and fixes
// the offset from then on.
//
// Fields set out of range carry into the neighbouring fields: day 0 is the
// last day of the previous month, month 13 January of the next year, hour 24
// 00:00 of the next day, minute -1 the last minute of the hour before.
//
// TotalSeconds counts seconds from 1970-01-01 00:00:00 GMT: one instant has
// one value whatever the offset, so differences and ordering are exact.
#include <QLocale>
#include <QString>

#include <compare>
#include <cstdint>
#include <optional>

namespace orv {

class Date {
public:
    // The current moment, local time.
    Date();
    // That local wall-clock time; the fields carry as the setters do.
    Date(int64_t year, int64_t month, int64_t day, int64_t hour = 0, int64_t minute = 0, int64_t second = 0);
    static Date Now() { return Date(); }
    // The instant with the given TotalSeconds, local time.
    static Date FromTotalSeconds(double seconds);

    int64_t Year() const { return year_; }
    int64_t Month() const { return month_; }
    int64_t Day() const { return day_; }
    int64_t Hour() const { return hour_; }
    int64_t Minute() const { return minute_; }
    int64_t Second() const { return second_; }
    void SetYear(int64_t v) { Assign(v, month_, day_, hour_, minute_, second_); }
    void SetMonth(int64_t v) { Assign(year_, v, day_, hour_, minute_, second_); }
    void SetDay(int64_t v) { Assign(year_, month_, v, hour_, minute_, second_); }
    void SetHour(int64_t v) { Assign(year_, month_, day_, v, minute_, second_); }
    void SetMinute(int64_t v) { Assign(year_, month_, day_, hour_, v, second_); }
    void SetSecond(int64_t v) { Assign(year_, month_, day_, hour_, minute_, v); }
    // Sets the calendar day in one step (31 January -> 28 February stays in February).
    void SetDate(int64_t year, int64_t month, int64_t day) { Assign(year, month, day, hour_, minute_, second_); }
    void SetTime(int64_t hour, int64_t minute, int64_t second) { Assign(year_, month_, day_, hour, minute, second); }
    // Moves by whole calendar days, keeping the wall-clock time.
    void AddDays(int64_t days);

    // 1 Sunday .. 7 Saturday.
    int DayOfWeek() const;
    // 1 for 1 January.
    int DayOfYear() const;
    // ISO 8601 week number (weeks start on Monday; week 1 holds the first
    // Thursday). Consecutive days of one week always share the number, also
    // across the turn of a year.
    int WeekOfYear() const;
    // Days since 1970-01-01 of the calendar day the fields show.
    int64_t DayNumber() const { return dayNumber_; }
    // Seconds after midnight of the time of day the fields show.
    int64_t SecondsOfDay() const { return int64_t(hour_) * 3600 + minute_ * 60 + second_; }

    double TotalSeconds() const;
    void SetTotalSeconds(double seconds);

    // Hours east of GMT, with fraction (5.5 for India).
    double GMTOffset() const { return OffsetSeconds() / 3600.0; }
    void SetGMTOffset(double hours);
    // True once GMTOffset was set: the offset no longer follows the local zone.
    bool HasFixedOffset() const { return fixedOffset_; }

    // "YYYY-MM-DD" and "YYYY-MM-DD HH:MM:SS".
    QString SQLDate() const;
    QString SQLDateTime() const;
    // Strict readers: nullopt for a text that is no valid date (month 13,
    // 30 February, letters, ...). SQLDateTime also takes a date alone
    // (midnight), minutes without seconds, a "T" for the blank and a
    // fraction of a second, as SQLite writes them.
    static std::optional<Date> ParseSQLDate(QStringView text);
    static std::optional<Date> ParseSQLDateTime(QStringView text);
    static std::optional<Date> ParseSQLDate(const QString& text) { return ParseSQLDate(QStringView(text)); }
    static std::optional<Date> ParseSQLDateTime(const QString& text) { return ParseSQLDateTime(QStringView(text)); }
    // Setters: false, and the date unchanged, when the text does not read.
    bool SetSQLDate(const QString& text);
    bool SetSQLDateTime(const QString& text);

    // Texts in the system locale.
    QString ShortDate() const;
    QString LongDate() const;
    QString LongDate(const QLocale& locale) const;
    QString AbbreviatedDate() const;
    QString ShortTime() const;
    QString LongTime() const;

    // Same instant.
    bool operator==(const Date& o) const { return InstantSeconds() == o.InstantSeconds(); }
    std::strong_ordering operator<=>(const Date& o) const { return InstantSeconds() <=> o.InstantSeconds(); }
    // Same calendar day as the fields read (ignores the time of day).
    bool SameDay(const Date& o) const { return dayNumber_ == o.dayNumber_; }

    // Civil calendar helpers shared with the calendar code.
    static int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day);
    static void CivilFromDays(int64_t days, int64_t& year, int64_t& month, int64_t& day);
    static bool IsLeapYear(int64_t year);
    static int DaysInMonth(int64_t year, int64_t month);

private:
    void Assign(int64_t year, int64_t month, int64_t day, int64_t hour, int64_t minute, int64_t second);
    void SetInstant(int64_t utcSeconds);
    int64_t InstantSeconds() const { return int64_t(dayNumber_) * 86400 + SecondsOfDay() - OffsetSeconds(); }
    int64_t OffsetSeconds() const;
    void SetDayNumber(int64_t days);

    // Kept small: the calendar holds two dates per event, thousands of them.
    // Years stay within a million of year 0.
    int32_t year_ = 1970;
    int8_t month_ = 1, day_ = 1, hour_ = 0, minute_ = 0, second_ = 0;
    bool fixedOffset_ = false;
    mutable bool offsetKnown_ = false;
    int32_t dayNumber_ = 0;
    // Offset of the fields from GMT; worked out from the local zone on first
    // use unless fixed.
    mutable int32_t offset_ = 0;
};

// Reads a date typed in the system's short-date order of day and month
// (or year first where the locale writes it so): three groups of digits
// split by one separator ("/", "-", "." or a blank), a real calendar day.
// True with d set to that day at 00:00:00 local time; false, d untouched,
// otherwise (the empty text included).
bool ParseDate(const QString& text, Date& d);

}  // namespace orv
