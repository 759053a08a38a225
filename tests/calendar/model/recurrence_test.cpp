/*
 * Checks recurrence rules from text to calendar days: writing a rule as text, reading it, the
 * round trip, and expanding a series into the occurrences inside a range. Rule() builds the rules
 * and Expand() runs them through a fresh model, so a test mostly compares a list of days. The
 * series' own start is never among the occurrences, which is why expected lists begin after it.
 * The parameterized tests repeat under each zone of kZones, because clock changes must not move an
 * occurrence. One of them takes its expected values from a derived rule that makes the walk test
 * every day.
 */
#include "CalendarTestSupport.h"

#include "calendar/model/CalendarRecurrence.h"

using orv::Date;
using R = CalendarRecurrence;

namespace {

// The meaning of interval depends on the type: a weekly rule takes a mask of weekdays, a monthly
// relative rule a single weekday number. A count of 0 and no until date give a series without end.
CalendarRecurrencePtr Rule(int64_t type, int64_t factor = 1, int64_t interval = 0, int64_t relative = 0,
                           int64_t count = 0, std::optional<Date> until = std::nullopt) {
    auto r = std::make_shared<CalendarRecurrence>();
    r->RepeatType = type;
    r->Repeat_Recurrence_Factor = factor;
    r->RepeatInterval = interval;
    r->Repeat_Relative_Interval = relative;
    r->EndAmount = count;
    r->EndDate = until;
    return r;
}

// Turns both a missing result and an empty one into an empty list; a test that must tell them
// apart calls CheckRecurringEvents() itself. Expansion may write into the rule of the event passed
// in, for instance to fill in a weekday.
std::vector<CalendarEventPtr> Expand(const CalendarEventPtr& e, const Date& from, const Date& to) {
    CalendarModel m;
    auto r = m.CheckRecurringEvents(e, from, to);
    return r ? *r : std::vector<CalendarEventPtr>{};
}

}  // namespace

TEST(RRuleWriter, Table) {
    ZoneScope z("Europe/Rome");
    // The rule does not hold the day of the month or the weekday of a monthly series; the writer
    // takes them from this start, hence BYMONTHDAY=31 and FR below.
    const auto fri31 = MakeEvent("x", D(2025, 1, 31, 9));  // Friday the 31st
    Date untilGmt = D(2024, 12, 31, 23, 59, 59);
    untilGmt.SetGMTOffset(0);
    // Date and time are set again after the offset, so that the fields read 23:59:59 in GMT
    // whatever the change of offset did to them. The offset of 0 is what earns the trailing Z in
    // the last case.
    untilGmt.SetDate(2024, 12, 31);
    untilGmt.SetTime(23, 59, 59);
    struct Case {
        CalendarRecurrencePtr rule;
        const char* text;
    };
    // Weekday masks count from Sunday as 1, Monday 2, Tuesday 4 up to Saturday 64. So 5 is Tuesday
    // and Sunday, written with Sunday last, and 126 is Monday to Saturday. An interval of 1 is
    // left out, and a weekdays rule writes none even for a factor of 5. With both an end date and
    // a count, only UNTIL is written.
    const Case cases[] = {
        {Rule(R::RepeatTypeDaily), "FREQ=DAILY"},
        {Rule(R::RepeatTypeDaily, 3, 0, 0, 10), "FREQ=DAILY;INTERVAL=3;COUNT=10"},
        {Rule(R::RepeatTypeWeekly, 2, 5), "FREQ=WEEKLY;INTERVAL=2;BYDAY=TU,SU"},
        {Rule(R::RepeatTypeWeekly, 1, 0), "FREQ=WEEKLY;BYDAY="},
        {Rule(R::RepeatTypeWeekly, 1, 126), "FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR,SA"},
        {Rule(R::RepeatTypeWeekdays, 5), "FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR"},
        {Rule(R::RepeatTypeMonthly), "FREQ=MONTHLY;BYMONTHDAY=31"},
        {Rule(R::RepeatTypeMonthlyRelative, 1, 0, R::RelativeLast), "FREQ=MONTHLY;BYDAY=-1FR"},
        {Rule(R::RepeatTypeMonthlyRelative, 3, 0, R::RelativeSecond), "FREQ=MONTHLY;INTERVAL=3;BYDAY=2FR"},
        {Rule(R::RepeatTypeMonthlyRelative, 1, 0, 0), "FREQ=MONTHLY;BYDAY=FR"},
        {Rule(R::RepeatTypeYearly, 2), "FREQ=YEARLY;INTERVAL=2"},
        {Rule(0), ""},
        {Rule(0, 1, 0, 0, 3), "COUNT=3"},
        {Rule(R::RepeatTypeDaily, 1, 0, 0, 5, D(2024, 12, 31, 23, 59, 59)), "FREQ=DAILY;UNTIL=20241231T235959"},
        {Rule(R::RepeatTypeDaily, 1, 0, 0, 0, untilGmt), "FREQ=DAILY;UNTIL=20241231T235959Z"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.rule->ToICS(*fri31).toStdString(), c.text);
    // Monthly text needs the day of the start, so an event without one throws; daily text needs
    // nothing from the event.
    EXPECT_THROW(Rule(R::RepeatTypeMonthly)->ToICS(CalendarEvent()), NilObjectException);
    EXPECT_EQ(Rule(R::RepeatTypeDaily)->ToICS(CalendarEvent()), "FREQ=DAILY");
}

TEST(RRuleReader, Table) {
    struct Case {
        const char* text;
        int64_t type, factor, mask, relative, count;
    };
    // Type 1, weekdays, is chosen only for exactly MO,TU,WE,TH,FR in that order with no other
    // interval, wherever INTERVAL stands. Otherwise the rule is weekly with mask 2+4+8+16+32 = 62.
    // Fractions are cut off, intervals below 1 become 1, and a huge count is capped at 2^62.
    // Monthly needs a BYMONTHDAY or BYDAY part, else the type stays 0. Position 3 reads as 4 and
    // -1 as 16, while 5 leaves the position at 0.
    const Case cases[] = {
        {"FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR", 1, 0, 0, 0, 0},
        // Saturday is kept: Monday to Saturday is no weekdays rule.
        {"FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR,SA", 8, 1, 126, 0, 0},
        {"FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,TU,WE,TH,FR", 8, 2, 62, 0, 0},
        {"FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR;INTERVAL=2", 8, 2, 62, 0, 0},
        {"FREQ=WEEKLY;BYDAY=FR,TH,WE,TU,MO", 8, 1, 62, 0, 0},
        {"freq=daily;interval=0", 4, 1, 0, 0, 0},
        {"FREQ=DAILY;INTERVAL=2.9", 4, 2, 0, 0, 0},
        {"FREQ=DAILY;INTERVAL=-4;COUNT=7.5", 4, 1, 0, 0, 7},
        {"FREQ=WEEKLY", 8, 1, 0, 0, 0},
        {"FREQ=WEEKLY;BYDAY=BYDAY=MO", 8, 1, 2, 0, 0},
        {"FREQ=WEEKLY;BYDAY=2TU,su", 8, 1, 5, 0, 0},
        {"FREQ=MONTHLY;BYMONTHDAY=15;BYDAY=2MO", 16, 1, 0, 0, 0},
        {"FREQ=MONTHLY;BYDAY=3WE", 32, 1, 0, 4, 0},
        {"FREQ=MONTHLY;BYDAY=-1FR;INTERVAL=2", 32, 2, 0, 16, 0},
        {"FREQ=MONTHLY;BYDAY=5WE", 32, 1, 0, 0, 0},
        {"FREQ=MONTHLY", 0, 0, 0, 0, 0},
        {"FREQ=HOURLY", 0, 0, 0, 0, 0},
        {"", 0, 0, 0, 0, 0},
        {"FREQ=DAILY;COUNT=5;UNTIL=20250101T000000", 4, 1, 0, 0, 0},
        {"RRULE:FREQ=YEARLY", 64, 1, 0, 0, 0},
        {"FREQ=YEARLY;COUNT=99999999999999999999999", 64, 1, 0, 0, int64_t(1) << 62},
    };
    for (const auto& c : cases) {
        const CalendarRecurrence r{QString::fromLatin1(c.text)};
        EXPECT_EQ(r.RepeatType, c.type) << c.text;
        EXPECT_EQ(r.Repeat_Recurrence_Factor, c.factor) << c.text;
        EXPECT_EQ(r.RepeatInterval, c.mask) << c.text;
        EXPECT_EQ(r.Repeat_Relative_Interval, c.relative) << c.text;
        EXPECT_EQ(r.EndAmount, c.count) << c.text;
    }
    // The table has no column for the end date. UNTIL wins over COUNT here, so the count is 0 and
    // the date must be set.
    const CalendarRecurrence both{"FREQ=DAILY;COUNT=5;UNTIL=20250101T000000"};
    ASSERT_TRUE(both.EndDate);
    EXPECT_EQ(both.EndDate->SQLDateTime(), "2025-01-01 00:00:00");
}

TEST(RRule, WrittenRulesReadBack) {
    // The until text of a rule without a GMT offset names no zone, so writing and reading must
    // happen under the same one for the seconds to agree.
    ZoneScope z("Europe/Rome");
    const auto start = MakeEvent("x", D(2025, 1, 31, 9));
    const CalendarRecurrencePtr rules[] = {
        Rule(R::RepeatTypeDaily, 4, 0, 0, 6),
        Rule(R::RepeatTypeWeekly, 1, 126),
        Rule(R::RepeatTypeWeekly, 3, 65),
        Rule(R::RepeatTypeWeekdays, 0),
        Rule(R::RepeatTypeMonthly, 2),
        Rule(R::RepeatTypeMonthlyRelative, 1, 0, R::RelativeLast),
        Rule(R::RepeatTypeYearly, 1, 0, 0, 0, D(2030, 7, 1, 12)),
    };
    for (const auto& r : rules) {
        const QString text = r->ToICS(*start);
        const CalendarRecurrence back(text);
        EXPECT_EQ(back.RepeatType, r->RepeatType) << text.toStdString();
        // Only weekly text carries the weekday mask; for the other types the reader leaves
        // RepeatInterval at 0.
        EXPECT_EQ(back.RepeatInterval, r->RepeatType == R::RepeatTypeWeekly ? r->RepeatInterval : 0);
        EXPECT_EQ(back.Repeat_Relative_Interval, r->Repeat_Relative_Interval);
        EXPECT_EQ(back.EndAmount, r->EndAmount);
        EXPECT_EQ(back.EndDate.has_value(), r->EndDate.has_value());
        if (r->EndDate) {
            EXPECT_EQ(back.EndDate->TotalSeconds(), r->EndDate->TotalSeconds());
        }
        // The factor is not compared as a field. Writing the rule again covers it, since a lost
        // INTERVAL=4 would change the text.
        EXPECT_EQ(back.ToICS(*start), text);
    }
}

TEST(RRule, DateTimeTextUsesTheOffsetOfItsOwnDate) {
    {
        ZoneScope z("Europe/Rome");
        EXPECT_EQ(R::VDate2SQLDate("20240215T103000").SQLDateTime(), "2024-02-15 10:30:00");
        EXPECT_EQ(R::VDate2SQLDate("20240215T103000Z").SQLDateTime(), "2024-02-15 11:30:00");
        // A summer GMT value gets the summer offset, whenever it is read.
        EXPECT_EQ(R::VDate2SQLDate("20240715T083000Z").SQLDateTime(), "2024-07-15 10:30:00");
        // A lower-case z marks GMT as well, and the value takes Rome's summer offset of two hours.
        EXPECT_EQ(R::VDate2SQLDate("20240715T083000z").GMTOffset(), 2);
        EXPECT_EQ(R::VDate2SQLDate("20240215").SQLDateTime(), "2024-02-15 00:00:00");
        // Malformed pieces read as what their digits give, carried.
        EXPECT_EQ(R::VDate2SQLDate("2024").SQLDate(), "2023-11-30");
        // Month 13 of 2024 is January 2025, and its day 32 is 1 February. The hour "2a" gives 2;
        // 99 minutes and 99 seconds carry it to 03:40:39. In the case above, month 0 and day 0
        // count back from 2024 to 30 November 2023. The two calls below have no expected value and
        // need only return.
        EXPECT_EQ(R::VDate2SQLDate("20241332T2a9999").SQLDateTime(), "2025-02-01 03:40:39");
        (void)R::VDate2SQLDate("");
        (void)R::VDate2SQLDate("Z");
    }
    {
        // An offset of five and a half hours shows that the half hour is not lost: 08:30 GMT
        // becomes 14:00.
        ZoneScope z("Asia/Kolkata");
        EXPECT_EQ(R::VDate2SQLDate("20190314T083000Z").SQLDateTime(), "2019-03-14 14:00:00");
    }
}

// The expansion examples, in every zone and across daylight-saving changes.
class Expansion : public ::testing::TestWithParam<const char*> {
protected:
    // As a member it is built before the test body and destroyed after it, so the dates made in
    // the body belong to the zone under test.
    ZoneScope zone_{GetParam()};
};

TEST_P(Expansion, MonthlyOnTheThirtyFirst) {
    // Months without a 31st are passed over, not shortened to their last day, so February, April,
    // June, September and November are absent.
    auto e = MakeEvent("m", D(2025, 1, 31, 10), D(2025, 1, 31, 11), Rule(R::RepeatTypeMonthly));
    EXPECT_EQ(
        SQLDays(Expand(e, D(2025, 1, 1), D(2025, 12, 31, 23, 59, 59))),
        (std::vector<std::string>{"2025-03-31", "2025-05-31", "2025-07-31", "2025-08-31", "2025-10-31", "2025-12-31"}));
    // Months passed over still take part in the interval: counting by two from January, September
    // and November have no 31st, and the next hit is January 2026.
    auto two = MakeEvent("m", D(2025, 1, 31, 10), D(2025, 1, 31, 11), Rule(R::RepeatTypeMonthly, 2));
    EXPECT_EQ(SQLDays(Expand(two, D(2025, 1, 1), D(2026, 4, 30))),
              (std::vector<std::string>{"2025-03-31", "2025-05-31", "2025-07-31", "2026-01-31", "2026-03-31"}));
    // The count includes the start but not the months passed over: 31 January, 31 March and 31 May
    // make three, two of them listed.
    auto counted = MakeEvent("m", D(2025, 1, 31, 10), D(2025, 1, 31, 11), Rule(R::RepeatTypeMonthly, 1, 0, 0, 3));
    EXPECT_EQ(SQLDays(Expand(counted, D(2025, 1, 1), D(2025, 12, 31))),
              (std::vector<std::string>{"2025-03-31", "2025-05-31"}));
}

TEST_P(Expansion, MonthlyRelative) {
    // The last Friday may be the fourth or the fifth: 28 February is a fourth, 30 May a fifth. The
    // weekday is left at 0 and filled in as a number counted from Sunday = 1, so Friday becomes 6,
    // not the mask 32.
    auto lastFri = MakeEvent("f", D(2025, 1, 31, 18), D(2025, 1, 31, 19),
                             Rule(R::RepeatTypeMonthlyRelative, 1, 0, R::RelativeLast));
    EXPECT_EQ(SQLDays(Expand(lastFri, D(2025, 1, 1), D(2025, 8, 31))),
              (std::vector<std::string>{"2025-02-28", "2025-03-28", "2025-04-25", "2025-05-30", "2025-06-27",
                                        "2025-07-25", "2025-08-29"}));
    EXPECT_EQ(lastFri->Recurrence->RepeatInterval, 6);  // filled from the start
    auto secondTue =
        MakeEvent("t", D(2025, 1, 14, 9), std::nullopt, Rule(R::RepeatTypeMonthlyRelative, 1, 0, R::RelativeSecond));
    EXPECT_EQ(SQLDays(Expand(secondTue, D(2025, 1, 1), D(2025, 6, 30))),
              (std::vector<std::string>{"2025-02-11", "2025-03-11", "2025-04-08", "2025-05-13", "2025-06-10"}));
    // A start off its position; the count does not count the start's month.
    auto third =
        MakeEvent("3", D(2025, 1, 6, 9), std::nullopt, Rule(R::RepeatTypeMonthlyRelative, 1, 0, R::RelativeThird, 2));
    // 6 January is the first Monday of its month, so the third, 20 January, still lies ahead in
    // the same month.
    EXPECT_EQ(SQLDays(Expand(third, D(2025, 1, 1), D(2025, 12, 31))),
              (std::vector<std::string>{"2025-01-20", "2025-02-17"}));
    // Positions are single flags, the third being 4. The value 3 matches none of them and gives no
    // occurrence, not the third Monday.
    auto bad = MakeEvent("?", D(2025, 1, 6, 9), std::nullopt, Rule(R::RepeatTypeMonthlyRelative, 1, 0, 3));
    EXPECT_TRUE(Expand(bad, D(2025, 1, 1), D(2025, 12, 31)).empty());
}

TEST_P(Expansion, Weekly) {
    // The mask is Monday plus Thursday. The start's own week still yields Thursday 9 January; the
    // week of the 13th is left out and the week of the 20th gives both days.
    auto twoWeeks = MakeEvent("w", D(2025, 1, 6, 8, 30), std::nullopt, Rule(R::RepeatTypeWeekly, 2, 2 | 16));
    EXPECT_EQ(SQLDays(Expand(twoWeeks, D(2025, 1, 1), D(2025, 2, 9))),
              (std::vector<std::string>{"2025-01-09", "2025-01-20", "2025-01-23", "2025-02-03", "2025-02-06"}));
    // Across the turn of a year the weeks keep alternating.
    auto yearTurn = MakeEvent("w", D(2024, 12, 16, 8), std::nullopt, Rule(R::RepeatTypeWeekly, 2, 2));
    EXPECT_EQ(SQLDays(Expand(yearTurn, D(2024, 12, 1), D(2025, 1, 31))),
              (std::vector<std::string>{"2024-12-30", "2025-01-13", "2025-01-27"}));
    // The start uses up one of the three: Monday the 6th, Tuesday the 7th, Monday the 13th.
    auto counted = MakeEvent("w", D(2025, 1, 6, 8), std::nullopt, Rule(R::RepeatTypeWeekly, 1, 2 | 4, 0, 3));
    EXPECT_EQ(SQLDays(Expand(counted, D(2025, 1, 1), D(2025, 2, 1))),
              (std::vector<std::string>{"2025-01-07", "2025-01-13"}));
    // An empty mask is filled with the weekday of the start. 8 January 2025 is a Wednesday, so the
    // rule itself ends up holding 8.
    auto unfilled = MakeEvent("w", D(2025, 1, 8, 8), std::nullopt, Rule(R::RepeatTypeWeekly, 1, 0));
    EXPECT_EQ(SQLDays(Expand(unfilled, D(2025, 1, 1), D(2025, 1, 31))),
              (std::vector<std::string>{"2025-01-15", "2025-01-22", "2025-01-29"}));
    EXPECT_EQ(unfilled->Recurrence->RepeatInterval, 8);
    // 1 March 2025 is a Saturday, yet the start still takes one of the three counts, leaving
    // Monday and Tuesday. The factor of 0 does not stop a weekdays rule.
    auto weekdays = MakeEvent("d", D(2025, 3, 1, 9), std::nullopt, Rule(R::RepeatTypeWeekdays, 0, 0, 0, 3));
    EXPECT_EQ(SQLDays(Expand(weekdays, D(2025, 3, 1), D(2025, 3, 31))),
              (std::vector<std::string>{"2025-03-03", "2025-03-04"}));
}

TEST_P(Expansion, DailyAndYearly) {
    auto daily = MakeEvent("d", D(2025, 3, 3, 10), std::nullopt, Rule(R::RepeatTypeDaily, 1, 0, 0, 5));
    EXPECT_EQ(SQLDays(Expand(daily, D(2025, 3, 1), D(2025, 3, 31))),
              (std::vector<std::string>{"2025-03-04", "2025-03-05", "2025-03-06", "2025-03-07"}));
    // Steps are counted in days and not in months: 30 days from 31 January lead over the short
    // February to 2 March.
    auto thirty = MakeEvent("d", D(2025, 1, 1, 10), std::nullopt, Rule(R::RepeatTypeDaily, 30));
    EXPECT_EQ(SQLDays(Expand(thirty, D(2025, 1, 1), D(2025, 4, 30))),
              (std::vector<std::string>{"2025-01-31", "2025-03-02", "2025-04-01"}));
    auto leap = MakeEvent("y", D(2024, 2, 29, 12), std::nullopt, Rule(R::RepeatTypeYearly));
    EXPECT_EQ(SQLDays(Expand(leap, D(2024, 1, 1), D(2033, 1, 1))),
              (std::vector<std::string>{"2028-02-29", "2032-02-29"}));
    // Only real leap days are counted: 2024, 2028 and 2032 use up the three, so 2036 is absent
    // although the range runs to 2041.
    auto leap3 = MakeEvent("y", D(2024, 2, 29, 12), std::nullopt, Rule(R::RepeatTypeYearly, 1, 0, 0, 3));
    EXPECT_EQ(SQLDays(Expand(leap3, D(2024, 1, 1), D(2041, 1, 1))),
              (std::vector<std::string>{"2028-02-29", "2032-02-29"}));
    // A count of 1 is used up by the start itself, so nothing is left to list.
    auto one = MakeEvent("y", D(2024, 5, 1, 12), std::nullopt, Rule(R::RepeatTypeDaily, 1, 0, 0, 1));
    EXPECT_TRUE(Expand(one, D(2024, 1, 1), D(2025, 1, 1)).empty());
}

TEST_P(Expansion, EndDateAndRangeBounds) {
    const Date start = D(2025, 3, 10, 10);
    auto ownDay = MakeEvent("u", start, std::nullopt, Rule(R::RepeatTypeDaily, 1, 0, 0, 0, D(2025, 3, 10, 23)));
    // The model is called directly because the two results differ: a range holding the start gives
    // an empty list, while one that begins after the end date gives no list at all.
    auto r = CalendarModel().CheckRecurringEvents(ownDay, D(2025, 3, 1), D(2025, 3, 31));
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->empty());
    EXPECT_FALSE(CalendarModel().CheckRecurringEvents(ownDay, D(2025, 3, 11), D(2025, 3, 31)));
    // The end date counts with its time of day. Midnight of the 13th lies before that day's 10:00
    // occurrence and shuts it out; the 11:00 end in the next case lets it in.
    auto midnight = MakeEvent("u", start, std::nullopt, Rule(R::RepeatTypeDaily, 1, 0, 0, 0, D(2025, 3, 13)));
    EXPECT_EQ(SQLDays(Expand(midnight, D(2025, 3, 1), D(2025, 3, 31))),
              (std::vector<std::string>{"2025-03-11", "2025-03-12"}));
    auto eleven = MakeEvent("u", start, std::nullopt, Rule(R::RepeatTypeDaily, 1, 0, 0, 0, D(2025, 3, 13, 11)));
    EXPECT_EQ(SQLDays(Expand(eleven, D(2025, 3, 1), D(2025, 3, 31))),
              (std::vector<std::string>{"2025-03-11", "2025-03-12", "2025-03-13"}));

    // The walk starts at RangeStart when it is later, else the day after the
    // start; the time of day it carries does not matter.
    auto daily = MakeEvent("d", start, D(2025, 3, 10, 11), Rule(R::RepeatTypeDaily));
    // Even a range from 23:59 on the 12th yields that day's 10:00 occurrence. The end of the range
    // does count its time: midnight of the 14th leaves out the occurrence at 10:00.
    for (const Date& from : {D(2025, 3, 12), D(2025, 3, 12, 10), D(2025, 3, 12, 23, 59)})
        EXPECT_EQ(SQLDays(Expand(daily, from, D(2025, 3, 14))), (std::vector<std::string>{"2025-03-12", "2025-03-13"}));
    // A range that begins on the start's day, even after its time, still leaves the start out and
    // opens with the 11th.
    EXPECT_EQ(SQLDays(Expand(daily, D(2025, 3, 10, 22), D(2025, 3, 12))), (std::vector<std::string>{"2025-03-11"}));
}

TEST_P(Expansion, OccurrencesKeepTheirTimeAcrossDaylightSaving) {
    // Days around the spring and autumn changes of Europe and America.
    for (const Date& start :
         {D(2025, 3, 5, 0, 30), D(2025, 3, 25, 23, 30), D(2025, 10, 20, 2, 30), D(2025, 10, 30, 9, 15)}) {
        // The end falls on the next full hour, so a start at 09:15 lasts 45 minutes, and each
        // occurrence must keep that length.
        auto daily = MakeEvent("d", start, D(start.Year(), start.Month(), start.Day(), start.Hour() + 1),
                               Rule(R::RepeatTypeDaily));
        Date to = start;
        to.AddDays(14);
        // The extra minute puts the fourteenth occurrence, at exactly the start's time of day,
        // inside the range.
        to.SetMinute(to.Minute() + 1);
        const auto occ = Expand(daily, start, to);
        ASSERT_EQ(occ.size(), 14u);
        for (size_t i = 0; i < occ.size(); ++i) {
            Date expect = start;
            expect.AddDays(int64_t(i) + 1);
            // The clock reading is compared, not the elapsed seconds: across a clock change,
            // adding 24 hours at a time would shift the later occurrences.
            EXPECT_EQ(occ[i]->StartDate->SQLDateTime(), expect.SQLDateTime());
            EXPECT_EQ(occ[i]->Length(), daily->Length());
        }
        // The start and three occurrences make up the count of 4. They fall 14, 28 and 42 days
        // later, inside the 60 days, so the count ends the series and not the range.
        auto weekly = MakeEvent("w", start, std::nullopt, Rule(R::RepeatTypeWeekly, 2, 0, 0, 4));
        Date far = start;
        far.AddDays(60);
        const auto w = Expand(weekly, start, far);
        ASSERT_EQ(w.size(), 3u);
        for (size_t i = 0; i < w.size(); ++i) {
            Date expect = start;
            expect.AddDays(14 * (int64_t(i) + 1));
            EXPECT_EQ(w[i]->StartDate->SQLDateTime(), expect.SQLDateTime());
        }
    }
}

// A rule of a derived class has every day of the walk tested; the days it
// tested are counted.
class EveryDayRule : public CalendarRecurrence {
public:
    // Takes over the settings of a plain rule, so that both describe the same series.
    explicit EveryDayRule(const CalendarRecurrence& r) : CalendarRecurrence(r) {}
    // Counts the call and leaves the answer to the base class, so a difference in the result can
    // come only from the days the walk chose to test.
    bool CreateRecurrence(const Date& day, CalendarEvent& event, bool& pastEnd) override {
        ++tested;
        return CalendarRecurrence::CreateRecurrence(day, event, pastEnd);
    }
    int tested = 0;
};

TEST_P(Expansion, DaysSteppedOverHoldNoOccurrence) {
    struct Case {
        int64_t type, factor, interval, relative;
    };
    // The mask 200 is 8+64+128: Wednesday, Saturday and a bit that belongs to no weekday. In the
    // relative rules the third number is a weekday from 1 to 7, so 3 is Tuesday and 9 matches
    // nothing. Type 0 does not repeat.
    const Case cases[] = {
        {R::RepeatTypeDaily, 1, 0, 0},
        {R::RepeatTypeDaily, 3, 0, 0},
        {R::RepeatTypeWeekdays, 1, 0, 0},
        {R::RepeatTypeWeekly, 1, 0, 0},  // days filled in from the start
        {R::RepeatTypeWeekly, 2, 2 | 8 | 32, 0},
        {R::RepeatTypeWeekly, 1, 1 | 64, 0},
        {R::RepeatTypeWeekly, 3, 200, 0},
        {R::RepeatTypeMonthly, 1, 0, 0},
        {R::RepeatTypeMonthly, 5, 0, 0},
        {R::RepeatTypeMonthlyRelative, 1, 0, R::RelativeLast},
        {R::RepeatTypeMonthlyRelative, 2, 3, R::RelativeSecond},
        {R::RepeatTypeMonthlyRelative, 1, 9, R::RelativeFirst},  // no such weekday
        {R::RepeatTypeYearly, 1, 0, 0},
        {R::RepeatTypeYearly, 4, 0, 0},
        {0, 1, 0, 0},
    };
    // Month ends, a leap day, a Sunday and the days of the clock changes.
    const Date starts[] = {D(2024, 1, 31, 10), D(2024, 2, 29, 9, 30), D(2023, 12, 31, 23), D(2025, 3, 30, 2, 30),
                           D(2025, 11, 2, 1, 30)};
    struct Range {
        Date from, to;
    };
    // One month, six years reaching before and after the starts, and a short range that begins
    // exactly at one of the starts.
    const Range ranges[] = {{D(2025, 3, 1), D(2025, 3, 31, 23, 59, 59)},
                            {D(2023, 1, 1), D(2028, 12, 31, 23, 59, 59)},
                            {D(2024, 2, 29, 9, 30), D(2024, 3, 1)}};
    // 15 rules, 5 starts, 2 counts, 2 choices of end date and 3 ranges give 900 pairs to compare.
    for (const Case& c : cases)
        for (const Date& start : starts)
            for (int64_t count : {int64_t(0), int64_t(7)})
                for (bool until : {false, true})
                    for (const Range& r : ranges) {
                        // 400 days put the end date on different sides of the ranges: from 31
                        // January 2024 it falls on 6 March 2025, inside the first range, and from
                        // 31 December 2023 on 3 February 2025, before it.
                        Date last = start;
                        last.AddDays(400);
                        auto rule = Rule(c.type, c.factor, c.interval, c.relative, count,
                                         until ? std::optional<Date>(last) : std::nullopt);
                        Date end = start;
                        end.SetHour(end.Hour() + 2);
                        auto e = MakeEvent("s", start, end, rule);
                        // The copy is made before either series is expanded, so a weekday filled
                        // into one rule cannot reach the other. Building both anew for each range
                        // keeps earlier expansions out of the comparison.
                        auto reference = MakeEvent("s", start, end, std::make_shared<EveryDayRule>(*rule));
                        const auto got = Expand(e, r.from, r.to), want = Expand(reference, r.from, r.to);
                        const std::string what = std::to_string(c.type) + "/" + std::to_string(c.factor) + " " +
                                                 start.SQLDateTime().toStdString() + " " +
                                                 r.from.SQLDate().toStdString();
                        // Must stop the test on a mismatch, since the loop indexes both lists by
                        // the length of the first.
                        ASSERT_EQ(got.size(), want.size()) << what;
                        for (size_t i = 0; i < got.size(); ++i) {
                            EXPECT_EQ(got[i]->StartDate->SQLDateTime(), want[i]->StartDate->SQLDateTime()) << what;
                            EXPECT_EQ(got[i]->EndSeconds(), want[i]->EndSeconds()) << what;
                        }
                    }
    // The derived rule saw every day of a series without end.
    auto open = std::make_shared<EveryDayRule>(*Rule(R::RepeatTypeYearly));
    (void)Expand(MakeEvent("s", D(2024, 1, 1, 9), std::nullopt, open), D(2025, 3, 1), D(2025, 3, 31, 23, 59, 59));
    // The walk begins at the range and not at the start in 2024, so March alone is tested, one
    // call for each of its 31 days.
    EXPECT_EQ(open->tested, 31);
}

INSTANTIATE_TEST_SUITE_P(Zones, Expansion, ::testing::ValuesIn(kZones), ZoneName);

// A plain test, run once and not for each zone. Occurrences are separate events, so a new title
// stays with the occurrence, but they share the rule object with the series. The link to the
// parent is weak: the caller must keep the series alive for lock() to find it.
TEST(Expansion, OccurrencesAreClonesOfTheSeries) {
    auto rule = Rule(R::RepeatTypeDaily);
    auto e = MakeEvent("series", D(2025, 5, 1, 9), D(2025, 5, 1, 10), rule, "42");
    // Set on the series to show that occurrences come out with the flag off, while the tag is
    // carried over.
    e->DayEvent = true;
    e->Tag = QVariant(QStringLiteral("t"));
    const auto occ = Expand(e, D(2025, 5, 1), D(2025, 5, 4, 23));
    ASSERT_EQ(occ.size(), 3u);
    for (const auto& o : occ) {
        EXPECT_EQ(o->ID, "42");
        EXPECT_EQ(o->Recurrence, rule);
        EXPECT_EQ(o->RecurrenceParent.lock(), e);
        EXPECT_FALSE(o->DayEvent);
        EXPECT_EQ(o->Tag.toString(), "t");
    }
    occ[0]->Title = "changed";
    EXPECT_EQ(e->Title, "series");
    // An event without a rule is an error, not a series with no occurrences.
    EXPECT_THROW(CalendarModel().CheckRecurringEvents(MakeEvent("x", D(2025, 1, 1)), D(2025, 1, 1), D(2025, 2, 1)),
                 NilObjectException);
}

TEST(Expansion, TestsBeforeTheResumePointStartAfresh) {
    auto e = MakeEvent("m", D(2025, 1, 15, 9), std::nullopt, Rule(R::RepeatTypeMonthly, 2));
    bool past = false;
    // Every second month from January hits March and September but not February. September is
    // asked first, so the two earlier days must get the right answers after a later one; callers
    // need not go forward in time.
    EXPECT_TRUE(e->Recurrence->CreateRecurrence(D(2025, 9, 15), *e, past));
    EXPECT_FALSE(e->Recurrence->CreateRecurrence(D(2025, 2, 15), *e, past));
    EXPECT_TRUE(e->Recurrence->CreateRecurrence(D(2025, 3, 15), *e, past));
    EXPECT_FALSE(past);
}

TEST(Expansion, HugeCountsStayBounded) {
    for (int64_t type : {R::RepeatTypeDaily, R::RepeatTypeWeekdays, R::RepeatTypeWeekly, R::RepeatTypeMonthly,
                         R::RepeatTypeMonthlyRelative, R::RepeatTypeYearly}) {
        for (int64_t factor : {int64_t(1), int64_t(3), int64_t(1) << 62}) {
            // A factor or count of 2^62 must neither overflow nor make the work grow with its
            // size. Whether 3 March 2025 is an occurrence is left open; what matters is that the
            // call returns and that so large a count is not reported as used up.
            auto e =
                MakeEvent("x", D(2024, 2, 29, 9), std::nullopt,
                          Rule(type, factor, type == R::RepeatTypeWeekly ? 200 : 0, R::RelativeLast, int64_t(1) << 62));
            bool past = false;
            (void)e->Recurrence->CreateRecurrence(D(2025, 3, 3), *e, past);
            EXPECT_FALSE(past) << type;
        }
    }
    // A negative mask names no weekday, although in two's complement -5 has the Monday bit set and
    // 3 March 2025 is a Monday. The count of 10 can then never be reached, and the call must still
    // return.
    auto none = MakeEvent("x", D(2025, 1, 1), std::nullopt, Rule(R::RepeatTypeWeekly, 1, -5, 0, 10));
    bool past = false;
    EXPECT_FALSE(none->Recurrence->CreateRecurrence(D(2025, 3, 3), *none, past));
}
