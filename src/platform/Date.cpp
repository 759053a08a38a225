/*
 * Keeps a calendar date and time of day as a day number counted from 1 January 1970 plus year,
 * month, day and clock fields, and converts between that local wall clock, instants in GMT seconds
 * and text. Setters that take fields carry overflow into the next larger unit, and SetDayNumber
 * brings the day number and the calendar fields into step. The zone offset is separate state: a
 * change of the wall clock marks it unknown unless it is fixed, and OffsetSeconds looks it up
 * again when asked. Those lookups go through a cache that each thread has for itself. The SQL
 * forms are parsed strictly, and the readable forms follow the system locale.
 */
#include "platform/Date.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QTimeZone>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <ctime>
#include <vector>

namespace orv {

namespace {

// Rounds towards minus infinity where C++ division rounds towards zero, so times before 1970 fall
// on the right day: FloorDiv(-1, 86400) is -1, which leaves second 86399 of the day before.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// Field values beyond this carry into years far outside any calendar use;
// clamping keeps the arithmetic inside 64 bits for any input.
constexpr int64_t kFieldLimit = 1'000'000'000'000LL;
// At the limit an hour field gives 3.6e15 seconds, far below the 9.2e18 that int64_t holds, so
// sums of clamped fields cannot overflow.
int64_t ClampField(int64_t v) { return std::clamp(v, -kFieldLimit, kFieldLimit); }
// Days a date may reach: 1 January of the year -1,000,000 to 31 December of
// 1,000,000. Written out, not computed: a date built while the program
// starts (another file's static) must not find them still zero.
constexpr int64_t kFirstDay = -365'962'028;
// Both bounds, and the years they stand for, fit int32_t; SetDayNumber clamps to them before it
// narrows.
constexpr int64_t kLastDay = 364'523'337;

// Offsets of the local zone, looked up once per calendar day: the offset at
// 00:00:00 and at 23:59:59. Where they agree the whole day has that offset;
// where they differ the day holds a change and each time is asked of Qt.
// Asking Qt at every field change is what BM_DateAddDaysWithOffset
// (bench/bench_date.cpp) measures this cache against.
class ZoneCache {
public:
    // One cache per thread needs no lock. The zone is checked at each call, so callers should come
    // through here each time and not keep the reference.
    static ZoneCache& Get() {
        thread_local ZoneCache cache;
        cache.CheckZone();
        return cache;
    }

    // Offset (seconds east of GMT) of a local wall-clock time.
    int64_t OffsetOfLocal(int64_t dayNumber, int64_t secondsOfDay) {
        // Days outside the table borrow the offset of its nearest edge: the start of the first day
        // or the end of the last one.
        const int64_t day = std::clamp(dayNumber, first_, last_);
        const Entry e = Lookup(day);
        if (e.start == e.end || day != dayNumber) return day < dayNumber ? e.end : e.start;
        return QtOffsetOfLocal(day, secondsOfDay, e.start);
    }

    // Offset in force at an instant; hint is a likely answer (the offset the
    // date had before), tried first.
    int64_t OffsetOfInstant(int64_t utc, std::optional<int64_t> hint = std::nullopt) {
        // The hint is accepted only when the local day it leads to has one offset throughout and
        // that offset is the hint itself; otherwise the search below starts afresh.
        if (hint) {
            const int64_t day = FloorDiv(utc + *hint, 86400);
            if (day >= first_ && day <= last_) {
                const Entry e = Lookup(day);
                if (e.start == e.end && e.start == *hint) return *hint;
            }
        }
        // The offset depends on the local day and the local day on the offset, so guess from noon
        // of the GMT day and correct. With +3600, instant 84600 (23:30) becomes local 88200, which
        // is day 1; if that whole day also has 3600, the guess stands.
        int64_t off = OffsetOfLocal(FloorDiv(utc, 86400), 43200);
        for (int i = 0; i < 2; ++i) {
            const int64_t local = utc + off;
            const int64_t day = FloorDiv(local, 86400);
            if (day < first_ || day > last_) return OffsetOfLocal(day, 0);
            const Entry e = Lookup(day);
            // Both offsets occur on this day, and only the instant itself tells which one is in
            // force.
            if (e.start != e.end) return QDateTime::fromSecsSinceEpoch(utc, Qt::LocalTime).offsetFromUtc();
            if (e.start == off) return off;
            off = e.start;
        }
        // Two corrections did not settle on one offset, so Qt decides.
        return QDateTime::fromSecsSinceEpoch(utc, Qt::LocalTime).offsetFromUtc();
    }

private:
    // INT32_MIN marks a day not looked up yet; no real offset comes near it. Lookup fills both
    // fields together, so testing `start` is enough.
    struct Entry {
        int32_t start = INT32_MIN;
        int32_t end = INT32_MIN;
    };

    // The range makes about 219,000 entries of eight bytes, some 1.75 MB for each thread that uses
    // the cache.
    ZoneCache() : first_(Date::DaysFromCivil(1800, 1, 1)), last_(Date::DaysFromCivil(2400, 1, 1)) {}

    // A new TZ takes effect after tzset(), which renews these globals.
    void CheckZone() {
        const void* n0 = tzname[0];
        const void* n1 = tzname[1];
        const long tz = ::timezone;
        const int dl = ::daylight;
        // The empty table makes the first call allocate it. Later calls only compare four values,
        // which keeps the check cheap enough for every access.
        if (n0 == name0_ && n1 == name1_ && tz == timezone_ && dl == daylight_ && !table_.empty()) return;
        name0_ = n0;
        name1_ = n1;
        timezone_ = tz;
        daylight_ = dl;
        // Every entry goes back to unset, since an offset found under the old zone says nothing
        // about the new one.
        table_.assign(static_cast<size_t>(last_ - first_ + 1), Entry{});
    }

    // `day` must lie within first_ to last_, as it indexes the table unchecked; the callers clamp
    // or test it first. A day costs two questions to Qt the first time and none after that.
    Entry Lookup(int64_t day) {
        Entry& e = table_[static_cast<size_t>(day - first_)];
        if (e.start == INT32_MIN) {
            int64_t y, m, d;
            Date::CivilFromDays(day, y, m, d);
            const QDate qd{int(y), int(m), int(d)};
            e.start = OffsetAt(qd, QTime(0, 0, 0));
            e.end = OffsetAt(qd, QTime(23, 59, 59));
        }
        return e;
    }

    static int32_t OffsetAt(const QDate& d, const QTime& t) {
        const QDateTime dt(d, t, Qt::LocalTime);
        if (dt.isValid()) return dt.offsetFromUtc();
        // A wall-clock time skipped by a change: take the offset from before it.
        return QDateTime(d.addDays(-1), QTime(12, 0), Qt::LocalTime).offsetFromUtc();
    }

    // `before` is the offset at the day's start, used when Qt calls the time invalid because the
    // clock skipped it. If 02:00 jumps to 03:00 and the day began at +3600, then 02:30 counts as
    // 01:30 GMT.
    static int64_t QtOffsetOfLocal(int64_t day, int64_t secondsOfDay, int64_t before) {
        int64_t y, m, d;
        Date::CivilFromDays(day, y, m, d);
        const QDateTime dt(QDate(int(y), int(m), int(d)),
                           QTime(int(secondsOfDay / 3600), int(secondsOfDay / 60 % 60), int(secondsOfDay % 60)),
                           Qt::LocalTime);
        return dt.isValid() ? dt.offsetFromUtc() : before;
    }

    int64_t first_, last_;
    std::vector<Entry> table_;
    // Addresses out of tzname, kept for comparison only and not read through.
    const void* name0_ = nullptr;
    const void* name1_ = nullptr;
    long timezone_ = 0;
    int daylight_ = 0;
};

QDate ToQDate(const Date& d) { return QDate(int(d.Year()), int(d.Month()), int(d.Day())); }
QTime ToQTime(const Date& d) { return QTime(int(d.Hour()), int(d.Minute()), int(d.Second())); }

// Reads exactly n digits at pos; -1 when they are not all digits.
int64_t Digits(QStringView s, qsizetype pos, int n) {
    // The length test comes first so that no index passes the end. Only the ASCII digits count,
    // which QChar::isDigit would not ensure.
    if (pos + n > s.size()) return -1;
    int64_t v = 0;
    for (int i = 0; i < n; ++i) {
        const QChar c = s[pos + i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return -1;
        v = v * 10 + (c.unicode() - '0');
    }
    return v;
}

// Looks at the first ten characters only; what follows is for the caller to judge. The outputs may
// hold -1 or a partial result after a failure. The month is tested before the day, and 2023-02-29
// is refused.
bool ReadSQLDay(QStringView s, int64_t& y, int64_t& m, int64_t& d) {
    if (s.size() < 10 || s[4] != QLatin1Char('-') || s[7] != QLatin1Char('-')) return false;
    y = Digits(s, 0, 4);
    m = Digits(s, 5, 2);
    d = Digits(s, 8, 2);
    return y >= 0 && m >= 1 && m <= 12 && d >= 1 && d <= Date::DaysInMonth(y, m);
}

// A locale pattern with the time zone taken out: a time text names no zone.
QString WithoutZone(QString pattern) {
    // Removes both "t" and "tttt"; trimming then drops the space left behind, so "HH:mm:ss t"
    // becomes "HH:mm:ss".
    pattern.remove(QLatin1Char('t'));
    return pattern.trimmed();
}

}  // namespace

// Years are counted from March, which puts the leap day last, in eras of 400 years or 146097 days.
// For 1 January 1970 the year becomes 1969, era 4, year 369 of the era, day 306 of the year:
// 584388 + 135080 - 719468 = 0. The month must be 1 to 12, while a day beyond the month simply
// counts on.
int64_t Date::DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    y -= m <= 2;
    const int64_t era = FloorDiv(y, 400);
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The inverse of DaysFromCivil. The divisions by 1460, 36524 and 146096 take the leap days out
// before dividing by 365. Day 0 gives day 135080 of era 4, year 369, day 306, month 10 counted
// from March, hence 1 January 1970.
void Date::CivilFromDays(int64_t z, int64_t& y, int64_t& m, int64_t& d) {
    z += 719468;
    const int64_t era = FloorDiv(z, 146097);
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = yoe + era * 400 + (m <= 2);
}

bool Date::IsLeapYear(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int Date::DaysInMonth(int64_t y, int64_t m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A length of 0 makes every day of an invalid month fail a range test, and the return keeps
    // the index inside the table.
    if (m < 1 || m > 12) return 0;
    return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

Date::Date() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    SetInstant(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

Date::Date(int64_t year, int64_t month, int64_t day, int64_t hour, int64_t minute, int64_t second) {
    Assign(year, month, day, hour, minute, second);
}

Date Date::FromTotalSeconds(double seconds) {
    // A fixed starting date avoids reading the clock; SetTotalSeconds then replaces its fields.
    Date d(1970, 1, 1);
    d.SetTotalSeconds(seconds);
    return d;
}

void Date::Assign(int64_t year, int64_t month, int64_t day, int64_t hour, int64_t minute, int64_t second) {
    // Counting months from 0 lets FloorDiv split off whole years in both directions: month 14 of
    // 2023 becomes February 2024, and month 0 becomes December 2022.
    month = ClampField(month) - 1;
    year = ClampField(year) + FloorDiv(month, 12);
    month = month - FloorDiv(month, 12) * 12 + 1;
    const int64_t secs = ClampField(hour) * 3600 + ClampField(minute) * 60 + ClampField(second);
    // The day is added to the first of the month, so it may run past either end: day 0 of March
    // 2024 is 29 February. Hours, minutes and seconds carry whole days the same way.
    const int64_t days = DaysFromCivil(ClampField(year), month, 1) + ClampField(day) - 1 + FloorDiv(secs, 86400);
    const int64_t sod = secs - FloorDiv(secs, 86400) * 86400;
    SetDayNumber(days);
    hour_ = int8_t(sod / 3600);
    minute_ = int8_t(sod / 60 % 60);
    second_ = int8_t(sod % 60);
    // The wall clock moved, so an offset looked up for the old time may no longer hold; a fixed
    // one does.
    offsetKnown_ = fixedOffset_;
}

// Sets the day number and the calendar fields together, since the shortcuts in AddDays and
// SetInstant rely on their agreement. Time of day and offset are left to the caller.
void Date::SetDayNumber(int64_t days) {
    days = std::clamp(days, kFirstDay, kLastDay);
    int64_t y, m, d;
    CivilFromDays(days, y, m, d);
    dayNumber_ = int32_t(days);
    year_ = int32_t(y);
    month_ = int8_t(m);
    day_ = int8_t(d);
}

// Moves the date and keeps the wall clock, so a step across a zone change may span 23 or 25 real
// hours.
void Date::AddDays(int64_t days) {
    // Within the month no calendar arithmetic is needed.
    if (days >= -27 && days <= 27) {
        const int64_t d = day_ + days;
        if (d >= 1 && d <= DaysInMonth(year_, month_)) {
            day_ = int8_t(d);
            dayNumber_ += int32_t(days);
            offsetKnown_ = fixedOffset_;
            return;
        }
    }
    // The clamp keeps the sum from overflowing for any argument; SetDayNumber then holds the
    // result within the calendar.
    SetDayNumber(int64_t(dayNumber_) + std::clamp(days, -kLastDay * 2, kLastDay * 2));
    offsetKnown_ = fixedOffset_;
}

void Date::SetInstant(int64_t utc) {
    // The previous offset serves as the hint, as a small step in time mostly stays under the same
    // one.
    const int64_t off = fixedOffset_ ? offset_
                                     : ZoneCache::Get().OffsetOfInstant(
                                           utc, offsetKnown_ ? std::optional<int64_t>(offset_) : std::nullopt);
    const int64_t local = std::clamp(utc + off, kFirstDay * 86400, kLastDay * 86400 + 86399);
    const int64_t day = FloorDiv(local, 86400);
    // The day of the month this would be if the month stayed the same: from the 30th, three days
    // on gives 33, which fails the test and takes the full conversion.
    const int64_t d = day_ + (day - dayNumber_);
    if (d >= 1 && d <= DaysInMonth(year_, month_)) {
        // Same month as before: no calendar arithmetic.
        day_ = int8_t(d);
        dayNumber_ = int32_t(day);
    } else {
        SetDayNumber(day);
    }
    const int64_t sod = local - int64_t(dayNumber_) * 86400;
    hour_ = int8_t(sod / 3600);
    minute_ = int8_t(sod / 60 % 60);
    second_ = int8_t(sod % 60);
    offset_ = int32_t(off);
    offsetKnown_ = true;
}

// Looked up on first use, so changes of the wall clock cost no zone lookup until the offset is
// needed. Though const, this writes offset_ and offsetKnown_.
int64_t Date::OffsetSeconds() const {
    if (!offsetKnown_) {
        offset_ = ZoneCache::Get().OffsetOfLocal(dayNumber_, SecondsOfDay());
        offsetKnown_ = true;
    }
    return offset_;
}

// 1 is Sunday and 7 Saturday. Day 0 was a Thursday and gives 5; flooring keeps days before 1970
// right, so day -1 gives 4.
int Date::DayOfWeek() const { return int(dayNumber_ - FloorDiv(int64_t(dayNumber_) + 4, 7) * 7 + 4) + 1; }

int Date::DayOfYear() const { return int(dayNumber_ - DaysFromCivil(year_, 1, 1)) + 1; }

int Date::WeekOfYear() const {
    // The ISO week is the one of its Thursday.
    const int isoDay = (DayOfWeek() + 5) % 7 + 1;  // 1 Monday .. 7 Sunday
    // 1 January 2021, a Friday, has its Thursday on 31 December 2020; 365 days into that year,
    // divided by 7, plus 1, makes it week 53.
    const int64_t thursday = int64_t(dayNumber_) - isoDay + 4;
    int64_t y, m, d;
    CivilFromDays(thursday, y, m, d);
    return int((thursday - DaysFromCivil(y, 1, 1)) / 7) + 1;
}

double Date::TotalSeconds() const { return double(InstantSeconds()); }

// NaN and infinities become 0. The clamp comes before the cast because converting a double that
// int64_t cannot hold is undefined, and floor sends -0.5 to second -1.
void Date::SetTotalSeconds(double seconds) {
    if (!std::isfinite(seconds)) seconds = 0;
    const double limit = double(kFieldLimit) * 86400.0;
    SetInstant(int64_t(std::floor(std::clamp(seconds, -limit, limit))));
}

void Date::SetGMTOffset(double hours) {
    // The instant is taken under the old offset and set again under the new one, so the moment
    // stays and the wall clock moves. fixedOffset_ must be set before SetInstant, or the zone's
    // offset would be used. 5.5 hours give 19800 seconds.
    const int64_t utc = InstantSeconds();
    if (!std::isfinite(hours)) hours = 0;
    offset_ = int32_t(std::llround(std::clamp(hours, -48.0, 48.0) * 3600.0));
    fixedOffset_ = true;
    SetInstant(utc);
}

QString Date::SQLDate() const {
    // The fast path has room for exactly four year digits. ParseSQLDate does not read the texts
    // made here back.
    if (year_ < 0 || year_ > 9999)
        return QStringLiteral("%1-%2-%3")
            .arg(year_, 4, 10, QLatin1Char('0'))
            .arg(int(month_), 2, 10, QLatin1Char('0'))
            .arg(int(day_), 2, 10, QLatin1Char('0'));
    // Written by hand: exports write two of these per event
    // (BM_DateSQLDateTimeParseFormat in bench/bench_date.cpp).
    QString s(10, Qt::Uninitialized);
    QChar* p = s.data();
    // Fills its places from the right, so leading zeros come by themselves: 7 in two places is
    // "07". The three calls and the two dashes write all ten characters of a string that starts
    // uninitialized.
    auto put = [&p](int v, int width) {
        for (int i = width - 1; i >= 0; --i, v /= 10) p[i] = QLatin1Char(char('0' + v % 10));
        p += width;
    };
    put(year_, 4);
    *p++ = QLatin1Char('-');
    put(month_, 2);
    *p++ = QLatin1Char('-');
    put(day_, 2);
    return s;
}

QString Date::SQLDateTime() const {
    QString s = SQLDate();
    // The date may be longer than ten characters for far years, so the time goes after its actual
    // end: one space and the eight characters of HH:MM:SS.
    const qsizetype at = s.size();
    s.resize(at + 9);
    QChar* p = s.data() + at;
    const int parts[3] = {hour_, minute_, second_};
    for (int i = 0; i < 3; ++i) {
        *p++ = QLatin1Char(i == 0 ? ' ' : ':');
        *p++ = QLatin1Char(char('0' + parts[i] / 10));
        *p++ = QLatin1Char(char('0' + parts[i] % 10));
    }
    return s;
}

std::optional<Date> Date::ParseSQLDate(QStringView text) {
    const QStringView s = text.trimmed();
    int64_t y, m, d;
    if (s.size() != 10 || !ReadSQLDay(s, y, m, d)) return std::nullopt;
    return Date(y, m, d);
}

// Takes a date alone, or with HH:MM, HH:MM:SS or a fraction after the seconds, split by a space or
// a T. "2024-05-01 12:30:45.9" gives second 45; a trailing zone such as "Z" is refused.
std::optional<Date> Date::ParseSQLDateTime(QStringView text) {
    const QStringView s = text.trimmed();
    int64_t y, m, d;
    if (!ReadSQLDay(s, y, m, d)) return std::nullopt;
    if (s.size() == 10) return Date(y, m, d);
    if (s.size() < 16 || (s[10] != QLatin1Char(' ') && s[10] != QLatin1Char('T')) || s[13] != QLatin1Char(':'))
        return std::nullopt;
    const int64_t h = Digits(s, 11, 2), mi = Digits(s, 14, 2);
    int64_t sec = 0;
    qsizetype end = 16;
    if (s.size() > 16) {
        if (s[16] != QLatin1Char(':') || (sec = Digits(s, 17, 2)) < 0) return std::nullopt;
        end = 19;
        if (s.size() > 19) {
            // A fraction of a second is dropped; nothing else may follow.
            if (s[19] != QLatin1Char('.') || s.size() == 20) return std::nullopt;
            for (qsizetype i = 20; i < s.size(); ++i)
                if (!s[i].isDigit()) return std::nullopt;
            end = s.size();
        }
    }
    // The -1 that Digits gives for a bad hour or minute is caught here. Hour 24 and second 60 are
    // refused too, as Assign would carry them into the next unit.
    if (end != s.size() || h < 0 || h > 23 || mi < 0 || mi > 59 || sec > 59) return std::nullopt;
    return Date(y, m, d, h, mi, sec);
}

bool Date::SetSQLDate(const QString& text) {
    // Parsing into a separate value first leaves this date unchanged when the text is refused.
    const auto d = ParseSQLDate(text);
    if (!d) return false;
    SetDate(d->Year(), d->Month(), d->Day());
    SetTime(0, 0, 0);
    return true;
}

bool Date::SetSQLDateTime(const QString& text) {
    const auto d = ParseSQLDateTime(text);
    if (!d) return false;
    // Copying the fields, not the whole parsed date, keeps an offset fixed by SetGMTOffset.
    Assign(d->Year(), d->Month(), d->Day(), d->Hour(), d->Minute(), d->Second());
    return true;
}

QString Date::ShortDate() const { return QLocale::system().toString(ToQDate(*this), QLocale::ShortFormat); }

QString Date::LongDate() const { return LongDate(QLocale::system()); }

QString Date::LongDate(const QLocale& locale) const { return locale.toString(ToQDate(*this), QLocale::LongFormat); }

QString Date::AbbreviatedDate() const {
    // The long form with the month abbreviated and without the weekday.
    const QLocale loc = QLocale::system();
    QString f = loc.dateFormat(QLocale::LongFormat);
    f.replace(QLatin1String("MMMM"), QLatin1String("MMM"));
    const qsizetype w = f.indexOf(QLatin1String("dddd"));
    if (w >= 0) {
        // Punctuation and spaces after the weekday go with it, up to the next field or quoted
        // text: "dddd, d MMM yyyy" becomes "d MMM yyyy".
        qsizetype end = w + 4;
        while (end < f.size() && !f[end].isLetter() && f[end] != QLatin1Char('\'')) ++end;
        f.remove(w, end - w);
    }
    return loc.toString(ToQDate(*this), f.trimmed());
}

QString Date::ShortTime() const {
    // The short time is hours and minutes; some locales (the C locale among
    // them) put seconds into their short format.
    const QLocale loc = QLocale::system();
    QString f = WithoutZone(loc.timeFormat(QLocale::ShortFormat));
    // Drops the seconds with the separator before them and keeps what follows: "h:mm:ss AP"
    // becomes "h:mm AP".
    f.remove(QRegularExpression(QStringLiteral("[:.]ss?")));
    return loc.toString(ToQTime(*this), f);
}

QString Date::LongTime() const {
    const QLocale loc = QLocale::system();
    return loc.toString(ToQTime(*this), WithoutZone(loc.timeFormat(QLocale::LongFormat)));
}

// Reads three numbers parted by one and the same separator, in the order of the system's short
// date. `d` is written only on success.
bool ParseDate(const QString& text, Date& d) {
    const QString s = text.trimmed();
    int64_t parts[3];
    int count = 0;
    QChar sep;
    qsizetype i = 0;
    while (i < s.size()) {
        qsizetype start = i;
        int64_t v = 0;
        // Nine digits at most keep the value small; a tenth is then met as a separator and
        // refused.
        while (i < s.size() && s[i] >= QLatin1Char('0') && s[i] <= QLatin1Char('9') && i - start < 9)
            v = v * 10 + (s[i++].unicode() - '0');
        // No digit here means a doubled or leading separator, and a count of 3 means a fourth
        // number, which would not fit `parts`.
        if (i == start || count == 3) return false;
        parts[count++] = v;
        if (i == s.size()) break;
        const QChar c = s[i];
        if (c != QLatin1Char('/') && c != QLatin1Char('-') && c != QLatin1Char('.') && c != QLatin1Char(' '))
            return false;
        if (count == 1)
            sep = c;
        else if (c != sep)
            return false;
        if (++i == s.size()) return false;
    }
    if (count != 3) return false;
    // Order of the fields as the system's short date writes them.
    const QString f = QLocale::system().dateFormat(QLocale::ShortFormat);
    // Only the order of the first letters matters: "yyyy-MM-dd" reads year first, "dd.MM.yyyy" day
    // first, and "M/d/yy" falls to the last branch, month first.
    const qsizetype pd = f.indexOf(QLatin1Char('d')), pm = f.indexOf(QLatin1Char('M')),
                    py = f.indexOf(QLatin1Char('y'));
    int64_t day, month, year;
    if (py >= 0 && py < pd && py < pm) {
        year = parts[0];
        month = parts[1];
        day = parts[2];
    } else if (pd >= 0 && pm >= 0 && pd < pm) {
        day = parts[0];
        month = parts[1];
        year = parts[2];
    } else {
        month = parts[0];
        day = parts[1];
        year = parts[2];
    }
    // Checked before the date is built, because the constructor would carry 31 February into
    // March. Years are taken as written: 24 is the year 24.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > Date::DaysInMonth(year, month))
        return false;
    d = Date(year, month, day);
    return true;
}

}  // namespace orv
