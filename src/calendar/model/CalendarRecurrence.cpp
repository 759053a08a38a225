/*
 * Converts recurrence rules between RRULE text and numeric fields, and decides for one calendar
 * day at a time whether an event recurs on it. No list of occurrences is built: CreateRecurrence
 * checks the end of the series and then computes the pattern from the distance between the test
 * day and the event's start. A counted rule has its last day worked out on the first test and
 * kept, so the rule and the start must be set before testing begins. SkippableDays mirrors the
 * same patterns to let a walk jump over days that cannot match. Weekdays missing from the rule are
 * filled in from the start.
 */
#include "calendar/model/CalendarRecurrence.h"

#include "calendar/model/CalendarError.h"
#include "calendar/model/CalendarText.h"

#include <QDebug>
#include <QStringList>

#include <algorithm>
#include <bit>

using orv::Date;

namespace {

// Walks over counted series stop this far out: far beyond any calendar use,
// and bounded for any count a text can hold.
constexpr int64_t kMaxDays = 4'000'000;  // about 11,000 years
// Bounds the loops that must look at months or years one by one because the start's day does not
// exist in all of them.
constexpr int64_t kMaxSteps = 200'000;

// C++ division rounds toward zero, which would put days before day 0 in the wrong week.
// FloorDiv(-1, 7) is -1 and FloorMod(-1, 7) is 6.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}
int64_t FloorMod(int64_t a, int64_t b) { return a - FloorDiv(a, b) * b; }

// a * b, held at limit.
int64_t MulClamp(int64_t a, int64_t b, int64_t limit) {
    // Dividing the limit first finds an overflow before it can happen. With limit 4,000,000 and b
    // = 7, any a above 571,428 gives the limit.
    if (a <= 0 || b <= 0) return 0;
    return a > limit / b ? limit : a * b;
}

// 1 Sunday .. 7 Saturday of a day number.
int WeekdayOf(int64_t day) { return int(FloorMod(day + 4, 7)) + 1; }
// Weeks counted from Monday, so that the days of one week share the number.
int64_t WeekIndex(int64_t day) { return FloorDiv(day + 3, 7); }

// The days of a weekly mask as its text form reads them: from Saturday down,
// each step on what the previous one left (so 128 still means Saturday).
int EffectiveMask(int64_t v) {
    if (v <= 0) return 0;
    // For example 200 gives 64 | 8, Saturday and Wednesday.
    return (v >= 64 ? 64 : 0) | int(v % 64);
}

// Consecutive months differ by 1 across a year's end: December 2023 is 24287 and January 2024 is
// 24288. FloorDiv by 12 and FloorMod by 12 plus 1 give year and month back.
int64_t MonthIndex(const Date& d) { return d.Year() * 12 + d.Month() - 1; }

// Day of month of the position-th weekday wd (1..7) of a month, for the
// position codes 1, 2, 4, 8, 16 (last: the fifth, else the fourth); 0 when
// the code is none of them.
int RelativeDay(int64_t year, int64_t month, int64_t wd, int64_t code) {
    int index;
    switch (code) {
    case CalendarRecurrence::RelativeFirst: index = 0; break;
    case CalendarRecurrence::RelativeSecond: index = 1; break;
    case CalendarRecurrence::RelativeThird: index = 2; break;
    case CalendarRecurrence::RelativeFourth: index = 3; break;
    case CalendarRecurrence::RelativeLast: index = 4; break;
    default: return 0;
    }
    if (wd < 1 || wd > 7) return 0;
    // In a 31-day month that begins on a Thursday (5), the first Monday (2) is 1 + FloorMod(-3, 7)
    // = 5. The last one is tried as 5 + 28 = 33 and drops back to 26. Only the last position can
    // overshoot, as a fourth weekday falls on the 28th at the latest.
    const int firstDow = WeekdayOf(Date::DaysFromCivil(year, month, 1));
    const int first = 1 + int(FloorMod(wd - firstDow, 7));
    int day = first + 7 * index;
    if (day > Date::DaysInMonth(year, month)) day -= 7;
    return day;
}

// Indexed by weekday 1..7; slot 0 only pads.
const char* const kDayCodes[8] = {"", "SU", "MO", "TU", "WE", "TH", "FR", "SA"};

}  // namespace

Date CalendarRecurrence::VDate2SQLDate(const QString& s) {
    auto field = [&s](int from, int count) { return caltext::LeadingInteger(QStringView(s).mid(from, count)); };
    // A field that starts beyond the text counts as 0, so a bare date gets midnight. Position 8,
    // the "T", is never read.
    auto piece = [&](int from, int count) -> int64_t {
        return from < s.size() ? field(from, std::min<int>(count, int(s.size()) - from)) : 0;
    };
    const Date clock(piece(0, 4), piece(4, 2), piece(6, 2), piece(9, 2), piece(11, 2), piece(13, 2));
    if (!s.isEmpty() && (s.back() == QLatin1Char('Z') || s.back() == QLatin1Char('z'))) {
        // GMT clock fields: the same instant on the local clock of that date.
        return Date::FromTotalSeconds(double(clock.DayNumber() * 86400 + clock.SecondsOfDay()));
    }
    return clock;
}

CalendarRecurrence::CalendarRecurrence(const QString& rrule) {
    QString s = rrule;
    // A doubled key would otherwise become part of the BYDAY value.
    s.replace(QLatin1String("byday=byday"), QLatin1String("byday"), Qt::CaseInsensitive);
    const QString freq = caltext::KeyValue(s, QStringLiteral("FREQ"));
    const QString byDay = caltext::KeyValue(s, QStringLiteral("BYDAY"));
    const QString byMonthDay = caltext::KeyValue(s, QStringLiteral("BYMONTHDAY"));
    // An interval read as 0 or less counts as 1, which also keeps it usable as a divisor.
    const int64_t n = std::max<int64_t>(1, caltext::LeadingInteger(caltext::KeyValue(s, QStringLiteral("INTERVAL"))));

    if (freq.compare(QLatin1String("DAILY"), Qt::CaseInsensitive) == 0) {
        RepeatType = RepeatTypeDaily;
        Repeat_Recurrence_Factor = n;
    } else if (freq.compare(QLatin1String("WEEKLY"), Qt::CaseInsensitive) == 0) {
        // The codes are searched for anywhere in the value, so their order does not matter:
        // "MO,WE,FR" gives 2 + 8 + 32 = 42.
        int64_t mask = 0;
        for (const WeekDay& d : kWeekDays)
            if (byDay.contains(QLatin1String(d.code), Qt::CaseInsensitive)) mask |= d.bit;
        // Monday to Friday alone is the weekdays rule; a list with more days
        // (Saturday too) stays weekly so that no day is lost.
        if (n == 1 && mask == kWeekdaysMask &&
            s.contains(QLatin1String("FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR"), Qt::CaseInsensitive)) {
            RepeatType = RepeatTypeWeekdays;
        } else {
            // The same five days in another order, or with INTERVAL=1 between FREQ and BYDAY, also
            // end up here. Mask 62 then matches the same days through the weekly test.
            RepeatType = RepeatTypeWeekly;
            Repeat_Recurrence_Factor = n;
            // RepeatInterval stays 0 without BYDAY, and FillInterval later puts in the start's
            // weekday.
            if (byDay.isEmpty())
                qDebug() << "Possible Crash, BYDAY is empty";
            else
                RepeatInterval = mask;
        }
    } else if (freq.compare(QLatin1String("MONTHLY"), Qt::CaseInsensitive) == 0) {
        // Only the presence of BYMONTHDAY counts. Its number is not stored, because the day tests
        // and ToICS take the day of month from the event's start.
        if (!byMonthDay.isEmpty()) {
            RepeatType = RepeatTypeMonthly;
            Repeat_Recurrence_Factor = n;
        } else if (!byDay.isEmpty()) {
            RepeatType = RepeatTypeMonthlyRelative;
            Repeat_Recurrence_Factor = n;
            // The ordinal is turned into a position code, so 3 is stored as 4 and -1 as 16. The
            // weekday after it is not stored; FillInterval takes it from the start. With any other
            // ordinal the code stays 0, for which RelativeDay finds no day.
            switch (caltext::LeadingInteger(byDay)) {
            case 1: Repeat_Relative_Interval = RelativeFirst; break;
            case 2: Repeat_Relative_Interval = RelativeSecond; break;
            case 3: Repeat_Relative_Interval = RelativeThird; break;
            case 4: Repeat_Relative_Interval = RelativeFourth; break;
            case -1: Repeat_Relative_Interval = RelativeLast; break;
            default: break;
            }
        }
    } else if (freq.compare(QLatin1String("YEARLY"), Qt::CaseInsensitive) == 0) {
        RepeatType = RepeatTypeYearly;
        Repeat_Recurrence_Factor = n;
    }

    // UNTIL wins when both words occur; COUNT is then not read.
    if (s.contains(QLatin1String("UNTIL"), Qt::CaseInsensitive))
        EndDate = VDate2SQLDate(caltext::KeyValue(s, QStringLiteral("UNTIL")));
    else if (s.contains(QLatin1String("COUNT"), Qt::CaseInsensitive))
        EndAmount = caltext::LeadingInteger(caltext::KeyValue(s, QStringLiteral("COUNT")));
}

QString CalendarRecurrence::ToICS(const CalendarEvent& e) const {
    QStringList parts;
    const int64_t n = Repeat_Recurrence_Factor;
    auto interval = [&] {
        // Left out for 1 and for an unset factor, which the constructor reads back as 1.
        if (n > 1) parts << QStringLiteral("INTERVAL=%1").arg(n);
    };
    // Fetched only by the two monthly types, so the other types can be written for an event
    // without a start.
    auto start = [&e]() -> const Date& {
        if (!e.StartDate) throw NilObjectException("CalendarRecurrence.ToICS: event without start");
        return *e.StartDate;
    };
    switch (RepeatType) {
    case RepeatTypeDaily:
        parts << QStringLiteral("FREQ=DAILY");
        interval();
        break;
    // This exact sequence is what the constructor looks for to restore the weekdays type.
    case RepeatTypeWeekdays: parts << QStringLiteral("FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR"); break;
    case RepeatTypeWeekly: {
        parts << QStringLiteral("FREQ=WEEKLY");
        interval();
        // The loop below runs from Monday to Sunday, so mask 42 is written as "MO,WE,FR".
        const int mask = EffectiveMask(RepeatInterval);
        QStringList days;
        for (int wd : {2, 3, 4, 5, 6, 7, 1})
            if (mask & (1 << (wd - 1))) days << QLatin1String(kDayCodes[wd]);
        parts << QStringLiteral("BYDAY=") + days.join(QLatin1Char(','));
        break;
    }
    case RepeatTypeMonthly:
        parts << QStringLiteral("FREQ=MONTHLY");
        interval();
        parts << QStringLiteral("BYMONTHDAY=%1").arg(start().Day());
        break;
    case RepeatTypeMonthlyRelative: {
        parts << QStringLiteral("FREQ=MONTHLY");
        interval();
        QString ordinal;
        switch (Repeat_Relative_Interval) {
        case RelativeFirst: ordinal = QStringLiteral("1"); break;
        case RelativeSecond: ordinal = QStringLiteral("2"); break;
        case RelativeThird: ordinal = QStringLiteral("3"); break;
        case RelativeFourth: ordinal = QStringLiteral("4"); break;
        case RelativeLast: ordinal = QStringLiteral("-1"); break;
        default: break;
        }
        // The weekday comes from the start, not from RepeatInterval. A last-position rule whose
        // event starts on a Friday gives "BYDAY=-1FR".
        parts << QStringLiteral("BYDAY=") + ordinal + QLatin1String(kDayCodes[start().DayOfWeek()]);
        break;
    }
    case RepeatTypeYearly:
        parts << QStringLiteral("FREQ=YEARLY");
        interval();
        break;
    default: break;
    }
    // An end date takes precedence over a count, in line with the constructor.
    if (EndDate) {
        const Date& u = *EndDate;
        QString text = QStringLiteral("UNTIL=%1%2%3T%4%5%6")
                           .arg(u.Year(), 4, 10, QLatin1Char('0'))
                           .arg(u.Month(), 2, 10, QLatin1Char('0'))
                           .arg(u.Day(), 2, 10, QLatin1Char('0'))
                           .arg(u.Hour(), 2, 10, QLatin1Char('0'))
                           .arg(u.Minute(), 2, 10, QLatin1Char('0'))
                           .arg(u.Second(), 2, 10, QLatin1Char('0'));
        // The fields above are written unconverted. "Z" may follow only when the date's own offset
        // is zero, because VDate2SQLDate reads a text without it as local time.
        if (u.GMTOffset() == 0) text += QLatin1Char('Z');
        parts << text;
    } else if (EndAmount >= 1) {
        parts << QStringLiteral("COUNT=%1").arg(EndAmount);
    }
    return parts.join(QLatin1Char(';'));
}

void CalendarRecurrence::FillInterval(const Date& start) {
    // Only an unset value is filled, and the result stays in the rule. The number means different
    // things by type: for a start on Wednesday (4), the weekly mask becomes 8 while the monthly
    // relative weekday becomes 4.
    if (RepeatInterval != 0) return;
    if (RepeatType == RepeatTypeWeekly)
        RepeatInterval = int64_t(1) << (start.DayOfWeek() - 1);
    else if (RepeatType == RepeatTypeMonthlyRelative)
        RepeatInterval = start.DayOfWeek();
}

bool CalendarRecurrence::CreateRecurrence(const Date& TestDay, CalendarEvent& event, bool& PastEnd) {
    if (!event.StartDate) throw NilObjectException("CalendarRecurrence.CreateRecurrence: event without start");
    const Date& start = *event.StartDate;
    const int64_t td = TestDay.DayNumber();

    // The end checks come before the pattern, so PastEnd is set even on days the pattern would not
    // match, and a caller can stop walking there.
    if (EndDate) {
        if (td > EndDate->DayNumber()) {
            PastEnd = true;
            return false;
        }
        // On the end day itself the time decides. An event starting at 18:00 has no occurrence on
        // a day whose UNTIL is 12:00, but one exactly at UNTIL still counts.
        if (td == EndDate->DayNumber()) {
            const Date occurrence(TestDay.Year(), TestDay.Month(), TestDay.Day(), start.Hour(), start.Minute(),
                                  start.Second());
            if (occurrence > *EndDate) {
                PastEnd = true;
                return false;
            }
        }
    }
    if (EndAmount > 0) {
        // Worked out once and then reused. CalcEndAmountDate sets the date whenever EndAmount is
        // positive, which makes the dereference below valid.
        if (!EndAmountDate) CalcEndAmountDate(event);
        if (td > EndAmountDate->DayNumber()) {
            PastEnd = true;
            return false;
        }
    }
    // Both are test days on the local clock: compared by their fields.
    if (lastOK &&
        (lastOK->DayNumber() > td || (lastOK->DayNumber() == td && lastOK->SecondsOfDay() > TestDay.SecondsOfDay())))
        lastOK.reset();

    // Every test is plain arithmetic on calendar days from the start, so a
    // daylight-saving change never moves an occurrence.
    const int64_t n = std::max<int64_t>(1, Repeat_Recurrence_Factor);
    const int64_t sd = start.DayNumber();
    const int dow = TestDay.DayOfWeek();
    bool hit = false;
    bool walks = true;
    switch (RepeatType) {
    case RepeatTypeWeekdays:
        // The start is not consulted, so a weekday before it matches too. The weekly test with n =
        // 1 behaves the same way.
        hit = dow > 1 && dow < 7;
        walks = false;
        break;
    case RepeatTypeDaily:
        // The comparison with the start keeps the remainder from being taken of a negative
        // distance. With n = 3 the days 0, 3 and 6 after the start match.
        hit = td >= sd && (td - sd) % n == 0;
        walks = n > 1;
        break;
    case RepeatTypeWeekly: {
        FillInterval(start);
        // FillInterval has to run first, or a rule without weekdays would have an empty mask and
        // reject every day.
        if (!(EffectiveMask(RepeatInterval) & (1 << (dow - 1)))) return false;
        walks = n > 1;
        // Counts calendar weeks, not spans of seven days from the start. With n = 2, mask Monday
        // and a start on Wednesday, the next Monday is in week 1 and fails, and the one after is
        // in week 2 and matches.
        const int64_t weeks = WeekIndex(td) - WeekIndex(sd);
        hit = n == 1 || (td <= sd ? weeks == 0 : weeks % n == 0);
        break;
    }
    case RepeatTypeMonthly: {
        const int64_t months = MonthIndex(TestDay) - MonthIndex(start);
        // The day must be equal, so a start on the 31st has no occurrence in shorter months and is
        // not moved to their last day.
        hit = months >= 0 && months % n == 0 && TestDay.Day() == start.Day();
        break;
    }
    case RepeatTypeMonthlyRelative: {
        FillInterval(start);
        if (dow != RepeatInterval) return false;
        const int64_t months = MonthIndex(TestDay) - MonthIndex(start);
        // The weekday alone matches four or five times a month; RelativeDay picks the one date
        // that has the right position.
        hit = months >= 0 && months % n == 0 &&
              RelativeDay(TestDay.Year(), TestDay.Month(), dow, Repeat_Relative_Interval) == TestDay.Day();
        break;
    }
    case RepeatTypeYearly: {
        const int64_t years = TestDay.Year() - start.Year();
        // A start on 29 February therefore recurs in leap years only.
        hit = years >= 0 && years % n == 0 && TestDay.Month() == start.Month() && TestDay.Day() == start.Day();
        break;
    }
    default: return false;
    }
    if (hit && walks) lastOK = TestDay;
    return hit;
}

// Has to stay in step with CreateRecurrence. A result that is too small only costs extra tests,
// while one that is too large would lose occurrences; that is why the monthly and yearly cases may
// ignore n.
int64_t CalendarRecurrence::SkippableDays(const Date& TestDay, const Date& start) const {
    const int64_t n = std::max<int64_t>(1, Repeat_Recurrence_Factor);
    const int64_t td = TestDay.DayNumber(), sd = start.DayNumber();
    const int dow = TestDay.DayOfWeek();
    // Days to the same day of month as the start, or to the first of the next month.
    auto toDayOfMonth = [&]() -> int64_t {
        const int64_t day = TestDay.Day(), want = start.Day();
        if (day == want) return 0;
        const int64_t monthDays = Date::DaysInMonth(TestDay.Year(), TestDay.Month());
        // For a wanted 31st, 10 April gives 30 - 10 + 1 = 21 days, to 1 May. From there the next
        // call gives 30, to 31 May.
        return day < want && want <= monthDays ? want - day : monthDays - day + 1;
    };
    switch (RepeatType) {
    case RepeatTypeWeekdays: return dow == 1 ? 1 : dow == 7 ? 2 : 0;
    // Four days after the start with n = 3 gives (3 - 1) % 3 = 2. The outer remainder turns a full
    // n into 0 on a matching day.
    case RepeatTypeDaily: return td < sd ? sd - td : (n - (td - sd) % n) % n;
    case RepeatTypeWeekly: {
        // An unset interval is filled on the first test.
        const int mask = RepeatInterval != 0 ? EffectiveMask(RepeatInterval) : 0;
        // Returning 0 makes the caller test the day, which fills an unset interval. It also
        // protects the loop below, which would never end on an empty mask.
        if (mask == 0) return 0;
        int64_t k = 0;
        while (!(mask & (1 << ((dow - 1 + k) % 7)))) ++k;
        return k;
    }
    case RepeatTypeMonthly: return toDayOfMonth();
    case RepeatTypeMonthlyRelative:
        if (RepeatInterval < 1 || RepeatInterval > 7) return 0;
        // From Friday (6) to Monday (2) this gives (2 - 6 + 7) % 7 = 3.
        return (RepeatInterval - dow + 7) % 7;
    case RepeatTypeYearly:
        if (TestDay.Month() != start.Month())
            return Date::DaysInMonth(TestDay.Year(), TestDay.Month()) - TestDay.Day() + 1;
        return toDayOfMonth();
    default: return kMaxDays;  // a rule of no known type recurs on no day
    }
}

namespace {

// The days from the start to the last of `more` further weekdays.
int64_t WeekdaysSpan(int64_t sd, int64_t more) {
    // Whole weeks are taken first, but 1 to 5 weekdays are left for the walk so that it ends on a
    // weekday. From a Monday with 10 more, one week is jumped and the remaining five end on the
    // Monday 14 days after the start.
    int64_t left = more, d = sd;
    if (left > 0) {
        // Any seven days in a row hold five weekdays.
        const int64_t weeks = std::min((left - 1) / 5, kMaxDays / 7);
        d += weeks * 7;
        // Once the cap is reached nothing is left to walk, so a huge count cannot keep the loop
        // running.
        left = weeks == kMaxDays / 7 ? 0 : left - weeks * 5;
    }
    while (left > 0) {
        ++d;
        const int wd = WeekdayOf(d);
        if (wd > 1 && wd < 7) --left;
    }
    return d - sd;
}

// The days from the start to the amount-th day of the mask, every n weeks.
int64_t WeeklySpan(int64_t sd, int mask, int64_t n, int64_t amount) {
    // Used as a divisor below, so the mask must not be empty; CalcEndAmountDate checks that.
    const int64_t perWeek = std::popcount(unsigned(mask));
    // The start counts as the first occurrence even if its weekday is not in the mask.
    int64_t count = 1, d = sd, week = WeekIndex(sd);
    while (count < amount && d - sd < kMaxDays) {
        ++d;
        // A new week has begun and d is its Monday. Jumping n - 1 weeks lands on the Monday of the
        // next active week.
        if (WeekIndex(d) != week) {
            if (n > 1) d += MulClamp(n - 1, 7, kMaxDays);
            week = WeekIndex(d);
            // Whole active weeks at a time while more than one is left.
            const int64_t cycles = std::min((amount - count - 1) / perWeek, kMaxDays / 7 / n);
            // At least one occurrence is held back so that the walk, not the jump, finds the last
            // day. For Monday and Wednesday, n = 1 and amount 7 from a Monday, the next Monday has
            // count 2 and cycles (7 - 2 - 1) / 2 = 2. That moves d to day 21 with count 6, and
            // this Monday is the seventh.
            if (cycles > 0) {
                d += cycles * n * 7;
                count += cycles * perWeek;
                week = WeekIndex(d);
            }
        }
        if (mask & (1 << (WeekdayOf(d) - 1))) ++count;
    }
    return d - sd;
}

// The last of `more` further months, every n, that hold the start's day.
Date MonthlyEnd(const Date& start, int64_t more, int64_t n) {
    Date end = start;
    const int64_t day = start.Day();
    // Every month has these days, so the end follows by multiplication. SetDate is given a month
    // that may exceed 12 and has to carry it into the year.
    if (day <= 28) {
        end.SetDate(start.Year(), start.Month() + MulClamp(more, n, kMaxDays / 30), day);
        return end;
    }
    // Months too short for the day are passed over without being counted, as CreateRecurrence
    // rejects them. From 31 January with 2 more and n = 1, March and May are found, so k ends at
    // 4.
    int64_t found = 0, k = 0;
    for (int64_t step = 0; found < more && step < kMaxSteps && k <= kMaxDays / 28; ++step) {
        // Limiting n here keeps the sum from overflowing when the interval is huge.
        k += std::min(n, kMaxDays);
        const int64_t m = MonthIndex(start) + k;
        if (Date::DaysInMonth(FloorDiv(m, 12), FloorMod(m, 12) + 1) >= day) ++found;
    }
    end.SetDate(start.Year(), start.Month() + k, day);
    return end;
}

// The last of `more` further years, every n; a 29 February counts leap years only.
Date YearlyEnd(const Date& start, int64_t more, int64_t n) {
    Date end = start;
    if (start.Month() != 2 || start.Day() != 29) {
        end.SetDate(start.Year() + MulClamp(more, n, kMaxDays / 365), start.Month(), start.Day());
        return end;
    }
    // From 29 February 2024 with n = 3 and one more, the years 2027, 2030 and 2033 are passed over
    // and 2036 is found at k = 12.
    int64_t found = 0, k = 0;
    for (int64_t step = 0; found < more && step < kMaxSteps && k <= kMaxDays / 365; ++step) {
        k += std::min(n, kMaxDays);
        if (Date::IsLeapYear(start.Year() + k)) ++found;
    }
    end.SetDate(start.Year() + k, 2, 29);
    return end;
}

}  // namespace

void CalendarRecurrence::CalcEndAmountDate(const CalendarEvent& event) {
    if (EndAmount <= 0) return;
    if (!event.StartDate) throw NilObjectException("CalendarRecurrence.CalcEndAmountDate: event without start");
    const Date& start = *event.StartDate;
    // Starting from a copy of the start keeps its time of day, and the start itself stays the end
    // for an unknown type.
    Date end = start;
    const int64_t n = std::max<int64_t>(1, Repeat_Recurrence_Factor);
    const int64_t more = EndAmount - 1;  // the start is the first occurrence
    const int64_t sd = start.DayNumber();
    switch (RepeatType) {
    // COUNT=5 with n = 2 ends 4 * 2 = 8 days after the start.
    case RepeatTypeDaily: end.AddDays(MulClamp(more, n, kMaxDays)); break;
    case RepeatTypeWeekdays: end.AddDays(WeekdaysSpan(sd, more)); break;
    case RepeatTypeWeekly: {
        FillInterval(start);
        const int mask = EffectiveMask(RepeatInterval);
        // Takes the full EndAmount, not more, because WeeklySpan counts the start itself.
        if (mask != 0) end.AddDays(WeeklySpan(sd, mask, n, EndAmount));
        break;
    }
    case RepeatTypeMonthly: end = MonthlyEnd(start, more, n); break;
    case RepeatTypeMonthlyRelative: {
        FillInterval(start);
        // Each position code exists in every month, so no month has to be passed over and the
        // target month is found by multiplication.
        const int64_t m = MonthIndex(start) + MulClamp(more, n, kMaxDays / 30);
        const int64_t y = FloorDiv(m, 12), mo = FloorMod(m, 12) + 1;
        const int day = RelativeDay(y, mo, RepeatInterval, Repeat_Relative_Interval);
        // A position or weekday that RelativeDay cannot resolve gives 0 and leaves the end on the
        // start. A count of 1 also ends on the start, whatever its position in the month.
        if (day > 0 && more > 0) end.SetDate(y, mo, day);
        break;
    }
    case RepeatTypeYearly: end = YearlyEnd(start, more, n); break;
    default: break;
    }
    EndAmountDate = end;
}
