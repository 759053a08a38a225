/*
 * Checks orv::Date against calendar values worked by hand and against Qt's own QDate and QLocale:
 * fields that carry over, seconds since 1970, UTC offsets, week numbers, SQL texts and locale
 * texts. The tests on DateInZone run once for each zone listed at their end, so what they expect
 * has to hold in all four. Tests whose numbers belong to one zone open a ZoneScope of their own,
 * ahead of the dates that depend on it.
 */
#include "platform/Date.h"

#include <QDate>
#include <QLocale>

#include <gtest/gtest.h>

#include "ZoneScope.h"

#include <climits>
#include <string>

using orv::Date;

namespace {

// Built while the program starts, before the tests run.
const Date kBuiltAtStart(2019, 5, 20, 8, 15);

class DateInZone : public ::testing::TestWithParam<const char*> {
protected:
    // As a member it is built before the test body and destroyed after it, so every Date in the
    // body is made and read inside the zone.
    ZoneScope zone_{GetParam()};
};

}  // namespace

TEST(DateAtStart, ADateBuiltWhileTheProgramStartsKeepsItsDay) {
    EXPECT_EQ(kBuiltAtStart.SQLDateTime(), "2019-05-20 08:15:00");
    // The ends of the range stand where the calendar puts them.
    EXPECT_EQ(Date(-1'000'000, 1, 1).DayNumber(), Date::DaysFromCivil(-1'000'000, 1, 1));
    EXPECT_EQ(Date(1'000'000, 12, 31).DayNumber(), Date::DaysFromCivil(1'000'000, 12, 31));
    // A year past the top of the range is held at the last day: 1 January 1'000'001 gives the
    // number of the day before it.
    EXPECT_EQ(Date(1'000'001, 1, 1).DayNumber(), Date::DaysFromCivil(1'000'000, 12, 31));
}

TEST_P(DateInZone, FieldsCarryIntoNeighbours) {
    struct Case {
        int64_t y, m, d, h, mi, s;
        const char* expect;
    };
    // Out-of-range fields carry instead of failing. Month 1 is January 2024, so month 0 is
    // December 2023 and month -11, twelve months back, is January 2023. 2025 has 365 days, so 366
    // days' worth of seconds ends on 2 January 2026. 1900 is no leap year, 2000 is.
    const Case cases[] = {
        {2025, 3, 0, 10, 0, 0, "2025-02-28 10:00:00"},  // day 0: last day of the month before
        {2024, 3, 0, 0, 0, 0, "2024-02-29 00:00:00"},     {2024, 13, 5, 0, 0, 0, "2025-01-05 00:00:00"},    // month 13
        {2024, 0, 15, 0, 0, 0, "2023-12-15 00:00:00"},                                                      // month 0
        {2024, -11, 1, 0, 0, 0, "2023-01-01 00:00:00"},   {2024, 12, 31, 24, 0, 0, "2025-01-01 00:00:00"},  // hour 24
        {2024, 12, 31, 25, 30, 0, "2025-01-01 01:30:00"}, {2025, 1, 1, 0, -1, 0, "2024-12-31 23:59:00"},    // minute -1
        {2025, 1, 1, 0, 0, -1, "2024-12-31 23:59:59"},    {2025, 1, 32, 0, 0, 0, "2025-02-01 00:00:00"},
        {2025, 2, 29, 8, 0, 0, "2025-03-01 08:00:00"},    {2025, 1, 1, 0, 0, 86400 * 366, "2026-01-02 00:00:00"},
        {2000, 2, 29, 0, 0, 0, "2000-02-29 00:00:00"},    {1900, 2, 29, 0, 0, 0, "1900-03-01 00:00:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Date(c.y, c.m, c.d, c.h, c.mi, c.s).SQLDateTime().toStdString(), c.expect) << c.expect;

    Date d(2025, 1, 31, 9, 0, 0);
    // February 2025 has 28 days, so day 31 runs three days over, to 3 March. Setting month and day
    // one after the other can therefore land in the wrong month.
    d.SetMonth(2);  // 31 February carries on into March
    EXPECT_EQ(d.SQLDateTime(), "2025-03-03 09:00:00");
    Date e(2025, 1, 31, 9, 0, 0);
    e.SetDate(2025, 2, 28);  // one step keeps February
    EXPECT_EQ(e.SQLDateTime(), "2025-02-28 09:00:00");
    // Day 35 of February is 7 March; hour -1 below then steps back to 23:00 on the 6th.
    e.SetDay(e.Day() + 7);
    EXPECT_EQ(e.SQLDate(), "2025-03-07");
    e.SetHour(-1);
    EXPECT_EQ(e.SQLDateTime(), "2025-03-06 23:00:00");
}

TEST_P(DateInZone, TotalSecondsRoundTripAndOrder) {
    // Every quarter hour of a year, through whatever changes the zone has.
    const Date start(2025, 1, 1);
    // Local midnight, so the count starts at a different instant in each zone.
    const double t0 = start.TotalSeconds();
    for (int i = 0; i < 365 * 96; ++i) {
        const double t = t0 + i * 900.0;
        const Date d = Date::FromTotalSeconds(t);
        // Whole seconds of this size are exact in a double, so plain equality is right. ASSERT
        // stops at the first miss instead of reporting up to 35,040 of them.
        ASSERT_EQ(d.TotalSeconds(), t) << d.SQLDateTime().toStdString();
        const Date again(d.Year(), d.Month(), d.Day(), d.Hour(), d.Minute(), d.Second());
        // Texts are compared, not seconds: when clocks go back, an hour of wall-clock time comes
        // twice, and the fields alone cannot tell which of the two instants was meant.
        ASSERT_EQ(again.SQLDateTime(), d.SQLDateTime());
    }
    Date a(2025, 6, 1, 10, 0, 0);
    Date b = a;  // a copy is a copy
    b.SetMinute(1);
    EXPECT_EQ(a.Minute(), 0);
    EXPECT_LT(a, b);
    EXPECT_EQ(b.TotalSeconds() - a.TotalSeconds(), 60);
    Date c;
    c.SetTotalSeconds(a.TotalSeconds());
    EXPECT_EQ(c, a);
    EXPECT_EQ(c.SQLDateTime(), "2025-06-01 10:00:00");
}

TEST_P(DateInZone, GMTOffsetKeepsTheInstant) {
    Date d(2025, 7, 1, 12, 0, 0);
    const double t = d.TotalSeconds();
    const double local = d.GMTOffset();
    d.SetGMTOffset(0);
    EXPECT_EQ(d.TotalSeconds(), t);
    // The fields move while the instant stays. In Rome 12:00 at offset 2 becomes 10:00, or 720 -
    // 120 = 600 minutes; in Kolkata, at 5.5, it becomes 06:30, which is why minutes are counted
    // and not just hours.
    EXPECT_EQ(d.Hour() * 60 + d.Minute(), 12 * 60 - int(local * 60));
    EXPECT_EQ(d.GMTOffset(), 0);
    // 180 days on from 1 July is 28 December, where Rome and New York have another offset than in
    // July; a date that went back to its zone's rules would show it here.
    d.SetDay(d.Day() + 180);  // a fixed offset stays when fields move
    EXPECT_EQ(d.GMTOffset(), 0);
    // A date made from seconds takes the zone's offset again, not the fixed one set on d.
    Date back = Date::FromTotalSeconds(t);
    EXPECT_EQ(back.SQLDateTime(), "2025-07-01 12:00:00");
    back.SetGMTOffset(-3.5);
    EXPECT_EQ(back.TotalSeconds(), t);
    EXPECT_DOUBLE_EQ(back.GMTOffset(), -3.5);
}

TEST_P(DateInZone, WeekdayDayAndWeekOfYear) {
    struct Case {
        int64_t y, m, d;
        int dow, doy, week;
    };
    // Weekdays run from 1 for Sunday to 7 for Saturday. Weeks follow ISO 8601, so the days around
    // New Year may belong to the neighbouring year: 30 December 2024 is in week 1, 3 January 2021
    // in week 53. Two rows lie before 1970.
    const Case cases[] = {
        {1970, 1, 1, 5, 1, 1},      {2025, 1, 1, 4, 1, 1},     {2025, 1, 5, 1, 5, 1},     {2025, 1, 6, 2, 6, 2},
        {2024, 12, 29, 1, 364, 52}, {2024, 12, 30, 2, 365, 1}, {2024, 12, 31, 3, 366, 1}, {2021, 1, 3, 1, 3, 53},
        {2020, 12, 31, 5, 366, 53}, {2025, 3, 1, 7, 60, 9},    {1969, 12, 31, 4, 365, 1}, {1600, 3, 1, 4, 61, 9},
    };
    for (const auto& c : cases) {
        // At 23:30 in New York it is already the next day in UTC, so a weekday taken from UTC
        // would be wrong.
        const Date d(c.y, c.m, c.d, 23, 30, 0);
        const QDate q(int(c.y), int(c.m), int(c.d));
        EXPECT_EQ(d.DayOfWeek(), c.dow) << d.SQLDate().toStdString();
        // Qt counts Monday as 1 and Sunday as 7; the remainder turns Sunday into 1 and Saturday
        // into 7.
        EXPECT_EQ(d.DayOfWeek(), q.dayOfWeek() % 7 + 1);
        EXPECT_EQ(d.DayOfYear(), c.doy) << d.SQLDate().toStdString();
        EXPECT_EQ(d.WeekOfYear(), c.week) << d.SQLDate().toStdString();
        EXPECT_EQ(d.WeekOfYear(), q.weekNumber());
    }
}

INSTANTIATE_TEST_SUITE_P(Zones, DateInZone, ::testing::Values("UTC", "Europe/Rome", "Asia/Kolkata", "America/New_York"),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so Europe/Rome becomes Europe_Rome.
                             std::string n = info.param;
                             for (char& ch : n)
                                 if (ch == '/') ch = '_';
                             return n;
                         });

TEST(Date, OffsetIsTheOneOfThatDate) {
    {
        ZoneScope z("Europe/Rome");
        EXPECT_EQ(Date(2025, 1, 15, 12).GMTOffset(), 1);
        EXPECT_EQ(Date(2025, 7, 15, 12).GMTOffset(), 2);
        // Stepping a day across the change keeps the wall-clock time.
        Date d(2025, 3, 29, 10, 0, 0);
        const double before = d.TotalSeconds();
        d.AddDays(1);
        EXPECT_EQ(d.SQLDateTime(), "2025-03-30 10:00:00");
        EXPECT_EQ(d.GMTOffset(), 2);
        // Rome skips from 02:00 to 03:00 on 30 March 2025, so one calendar day lasts 23 hours; on
        // 26 October an hour is repeated and the day lasts 25.
        EXPECT_EQ(d.TotalSeconds() - before, 23 * 3600);
        Date f(2025, 10, 25, 10, 0, 0);
        const double fb = f.TotalSeconds();
        f.AddDays(1);
        EXPECT_EQ(f.TotalSeconds() - fb, 25 * 3600);
        // On the change day itself, either side of it.
        EXPECT_EQ(Date(2025, 3, 30, 1, 30).GMTOffset(), 1);
        EXPECT_EQ(Date(2025, 3, 30, 3, 30).GMTOffset(), 2);
        // The hour from 2 to 3 does not exist that day, so 01:00 and 03:00 are one hour apart.
        EXPECT_EQ(Date(2025, 3, 30, 3, 0).TotalSeconds() - Date(2025, 3, 30, 1, 0).TotalSeconds(), 3600);
        EXPECT_EQ(Date::FromTotalSeconds(Date(2025, 10, 26, 12).TotalSeconds()).GMTOffset(), 1);
        // 1704067200 is midnight of 1 January 2024 in UTC. Midnight comes an hour earlier in Rome,
        // and 5.5 hours, or 19800 seconds, earlier in Kolkata.
        EXPECT_EQ(Date(2024, 1, 1).TotalSeconds(), 1704067200 - 3600);
    }
    {
        ZoneScope z("Asia/Kolkata");
        EXPECT_DOUBLE_EQ(Date(2025, 7, 15).GMTOffset(), 5.5);
        EXPECT_EQ(Date(2024, 1, 1).TotalSeconds(), 1704067200 - 19800);
    }
    {
        ZoneScope z("UTC");
        EXPECT_EQ(Date(2025, 7, 15).GMTOffset(), 0);
        EXPECT_EQ(Date(2024, 1, 1).TotalSeconds(), 1704067200);
    }
}

TEST(Date, SQLTextsReadAndWrite) {
    ZoneScope z("Europe/Rome");
    const Date d(2019, 1, 7, 8, 5, 9);
    EXPECT_EQ(d.SQLDate(), "2019-01-07");
    EXPECT_EQ(d.SQLDateTime(), "2019-01-07 08:05:09");

    struct Case {
        const char* text;
        const char* expect;  // nullptr: not a date-time
    };
    // Unlike the constructor, the parser refuses out-of-range fields instead of carrying them: 29
    // February 2023 and hour 24 give no value. A T or a space may part date and time, seconds may
    // be left out, a fraction is dropped and outer spaces are ignored.
    const Case times[] = {
        {"2024-02-29 23:59:59", "2024-02-29 23:59:59"},
        {"2024-02-29", "2024-02-29 00:00:00"},
        {"2024-02-29T10:30:00", "2024-02-29 10:30:00"},
        {"2024-02-29 10:30", "2024-02-29 10:30:00"},
        {"2024-02-29 10:30:00.250", "2024-02-29 10:30:00"},
        {" 2024-02-29 10:30:00 ", "2024-02-29 10:30:00"},
        {"2023-02-29 10:30:00", nullptr},
        {"2024-13-01 10:30:00", nullptr},
        {"2024-00-10", nullptr},
        {"2024-01-01 24:00:00", nullptr},
        {"2024-01-01 10:60:00", nullptr},
        {"2024-01-01 10:00:00x", nullptr},
        {"2024-01-01 10:00:00.", nullptr},
        {"2024-1-01", nullptr},
        {"24-01-01", nullptr},
        {"", nullptr},
        {"abcd-ef-gh", nullptr},
        {"2024-01-01 1a:00:00", nullptr},
    };
    for (const auto& c : times) {
        const auto r = Date::ParseSQLDateTime(QString::fromLatin1(c.text));
        if (c.expect) {
            // ASSERT, since the next line reads through r and must not run when it is empty.
            ASSERT_TRUE(r) << c.text;
            EXPECT_EQ(r->SQLDateTime().toStdString(), c.expect);
        } else {
            EXPECT_FALSE(r) << c.text;
        }
    }
    EXPECT_TRUE(Date::ParseSQLDate("2025-12-31"));
    EXPECT_FALSE(Date::ParseSQLDate("2025-12-31 10:00:00"));
    EXPECT_FALSE(Date::ParseSQLDate("2025-11-31"));

    Date e(2020, 5, 5, 5, 5, 5);
    EXPECT_FALSE(e.SetSQLDateTime("2020-02-30 00:00:00"));
    EXPECT_EQ(e.SQLDateTime(), "2020-05-05 05:05:05");  // unchanged
    EXPECT_TRUE(e.SetSQLDateTime("2021-07-01 18:00:00"));
    EXPECT_EQ(e.SQLDateTime(), "2021-07-01 18:00:00");
    EXPECT_EQ(e.GMTOffset(), 2);
    // Setting only a date puts the time back to midnight, and the offset follows the new day: 2 in
    // July, 1 in December.
    EXPECT_TRUE(e.SetSQLDate("2021-12-01"));
    EXPECT_EQ(e.SQLDateTime(), "2021-12-01 00:00:00");
    EXPECT_EQ(e.GMTOffset(), 1);
}

TEST(Date, LocaleTexts) {
    // Day 14, minute 09 and second 26 differ from each other and from the hour, whether written 15
    // or 3, so finding one in a text shows that very field.
    const Date d(2025, 3, 14, 15, 9, 26);
    const QLocale loc = QLocale::system();
    EXPECT_EQ(d.ShortDate(), loc.toString(QDate(2025, 3, 14), QLocale::ShortFormat));
    EXPECT_EQ(d.LongDate(), loc.toString(QDate(2025, 3, 14), QLocale::LongFormat));
    EXPECT_FALSE(d.AbbreviatedDate().isEmpty());
    EXPECT_TRUE(d.AbbreviatedDate().contains("14"));
    EXPECT_TRUE(d.LongTime().contains("26"));
    EXPECT_FALSE(d.ShortTime().isEmpty());
    EXPECT_FALSE(d.ShortTime().contains("26")) << "the short time has no seconds";
    EXPECT_TRUE(d.ShortTime().contains("09"));
}

TEST(Date, ParseDateInShortDateOrder) {
    const QLocale loc = QLocale::system();
    const QString shortOf31Dec = loc.toString(QDate(2001, 12, 31), "d/M/yyyy");
    // Write the text in the order the system uses.
    const QString f = loc.dateFormat(QLocale::ShortFormat);
    const bool dayFirst = f.indexOf('d') < f.indexOf('M');
    const bool yearFirst = f.indexOf('y') < f.indexOf('d') && f.indexOf('y') < f.indexOf('M');
    // 5 March 2024 becomes 2024/3/5, 5/3/2024 or 3/5/2024.
    auto text = [&](int d, int m, int y) {
        if (yearFirst) return QString("%1/%2/%3").arg(y).arg(m).arg(d);
        return dayFirst ? QString("%1/%2/%3").arg(d).arg(m).arg(y) : QString("%1/%2/%3").arg(m).arg(d).arg(y);
    };
    // Starts at noon, so the midnight expected below shows that parsing clears the time.
    Date d(1999, 1, 1, 12);
    ASSERT_TRUE(orv::ParseDate(text(5, 3, 2024), d)) << shortOf31Dec.toStdString();
    EXPECT_EQ(d.SQLDateTime(), "2024-03-05 00:00:00");
    EXPECT_TRUE(orv::ParseDate(text(29, 2, 2024), d));
    Date kept(1999, 1, 1, 12);
    // Days and months that do not exist, too few or too many parts, a letter, mixed separators and
    // an empty part are all refused, and the target keeps its value, noon included.
    for (const QString& bad : {text(29, 2, 2023), text(31, 4, 2024), text(1, 13, 2024), QString(), QString("12/12"),
                               QString("1/2/3/4"), QString("a1/02/2024"), QString("01/02-2024"), QString("01//2024")})
        EXPECT_FALSE(orv::ParseDate(bad, kept)) << bad.toStdString();
    EXPECT_EQ(kept.SQLDateTime(), "1999-01-01 12:00:00");
}

TEST(Date, ExtremeValuesStayDefined) {
    Date d(2025, 1, 1);
    // No result is compared; the test passes by getting to its end. Each call works on what the
    // one before left. Turning 1e300 or NaN into an integer is undefined in C++, so such values
    // have to be caught before any conversion.
    d.SetDay(INT64_MAX);
    d.SetMonth(INT64_MIN);
    d.SetSecond(INT64_MAX);
    d.SetTotalSeconds(1e300);
    d.SetTotalSeconds(std::nan(""));
    d.SetGMTOffset(1e9);
    (void)d.WeekOfYear();
    (void)d.SQLDateTime();
    (void)d.TotalSeconds();
    SUCCEED();
}
