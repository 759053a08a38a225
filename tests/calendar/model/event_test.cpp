/*
 * Checks single events: the end they get by default, their sort order, what a clone takes along
 * and how their dates move. Missing dates are covered too, where some calls answer with a value
 * and others throw.
 */
#include "CalendarTestSupport.h"

using orv::Date;

TEST(CalendarEvent, DefaultEndAndOwnDates) {
    Date start = D(2025, 4, 2, 10, 15);
    auto e = MakeEvent("a", start);
    // Without an end an event lasts one hour, even past midnight. A start at exactly 00:00 gives
    // length 0 instead, as the third event shows.
    EXPECT_EQ(e->EndDate->SQLDateTime(), "2025-04-02 11:15:00");
    start.SetDay(20);  // the event keeps its own copy
    EXPECT_EQ(e->StartDate->SQLDateTime(), "2025-04-02 10:15:00");
    EXPECT_EQ(MakeEvent("b", D(2025, 4, 2, 23, 30))->EndDate->SQLDateTime(), "2025-04-03 00:30:00");
    auto midnight = MakeEvent("c", D(2025, 4, 2));
    EXPECT_EQ(midnight->Length(), 0);
    EXPECT_TRUE(midnight->Visible);
    auto withEnd = MakeEvent("d", D(2025, 4, 2, 9), D(2025, 4, 1, 9));  // taken as given
    EXPECT_EQ(withEnd->Length(), -86400);
}

TEST(CalendarEvent, CompareOrder) {
    auto at = [](int day, int h, int lengthHours, bool front = false) {
        auto e = MakeEvent("x", D(2025, 6, day, h), D(2025, 6, day, h + lengthHours));
        e->FrontMost = front;
        return e;
    };
    // Events without a start compare equal to each other and come before dated ones, whichever
    // side makes the call.
    CalendarEvent none1, none2;
    EXPECT_EQ(at(1, 9, 1)->Operator_Compare(nullptr), 1);
    EXPECT_EQ(none1.Operator_Compare(&none2), 0);
    EXPECT_EQ(none1.Operator_Compare(at(1, 9, 1)), -1);
    EXPECT_EQ(at(1, 9, 1)->Operator_Compare(&none1), 1);
    // FrontMost sorts last among its day, only on the same day.
    EXPECT_EQ(at(1, 9, 1, true)->Operator_Compare(at(1, 14, 1)), 1);
    EXPECT_EQ(at(1, 14, 1)->Operator_Compare(at(1, 9, 1, true)), -1);
    EXPECT_EQ(at(1, 9, 1, true)->Operator_Compare(at(2, 14, 1)), -1);
    // When both are marked FrontMost the start decides again, so 9:00 comes before 14:00.
    EXPECT_EQ(at(1, 9, 1, true)->Operator_Compare(at(1, 14, 1, true)), -1);
    EXPECT_EQ(at(1, 9, 2)->Operator_Compare(at(1, 9, 1)), -1);  // longer first
    EXPECT_EQ(at(1, 9, 1)->Operator_Compare(at(1, 9, 2)), 1);
    EXPECT_EQ(at(1, 9, 1)->Operator_Compare(at(1, 9, 1)), 0);
}

TEST(CalendarEvent, CloneSetDateAndLength) {
    auto rule = std::make_shared<CalendarRecurrence>("FREQ=DAILY");
    auto e = MakeEvent("r", D(2025, 2, 28, 14, 30), D(2025, 2, 28, 15), rule);
    e->DayEvent = true;
    e->Tag = QVariant(7);
    auto c = e->Clone();
    // A clone shares the rule object and holds a weak link to its source. A clone of that clone
    // has no parent, nor has the clone of an event without a rule.
    EXPECT_EQ(c->RecurrenceParent.lock(), e);
    EXPECT_EQ(c->Recurrence, rule);
    EXPECT_EQ(c->Tag.toInt(), 7);
    EXPECT_FALSE(c->DayEvent);
    EXPECT_TRUE(c->RecurrenceParent.lock() && !c->Clone()->RecurrenceParent.lock());
    EXPECT_FALSE(MakeEvent("n", D(2025, 1, 1, 9))->Clone()->RecurrenceParent.lock());

    // Only the start moves in this call, and it keeps its own 14:30 rather than the 00:00 of the
    // date passed in. The end stays behind on 28 February.
    e->setDate(D(2025, 3, 5), false);
    EXPECT_EQ(e->StartDate->SQLDateTime(), "2025-03-05 14:30:00");
    EXPECT_EQ(e->EndDate->SQLDateTime(), "2025-02-28 15:00:00");
    // Day and month have to change together: going through 31 February would spill into March.
    auto jan = MakeEvent("j", D(2025, 1, 31, 9));
    jan->setDate(D(2025, 2, 28), false);
    EXPECT_EQ(jan->StartDate->SQLDateTime(), "2025-02-28 09:00:00");
    auto mar = MakeEvent("m", D(2025, 3, 31, 18));
    mar->setDate(D(2025, 4, 30), false);
    EXPECT_EQ(mar->StartDate->SQLDateTime(), "2025-04-30 18:00:00");
    mar->SetLength(5400);
    EXPECT_EQ(mar->EndDate->SQLDateTime(), "2025-04-30 19:30:00");
    EXPECT_EQ(mar->StartTime(), 18 * 3600);
    EXPECT_EQ(mar->Day(), 30);
}

TEST(CalendarEvent, EmptyEventAndMissingDates) {
    CalendarEvent e;
    EXPECT_EQ(e.Length(), -1);
    EXPECT_THROW(e.StartSeconds(), NilObjectException);
    EXPECT_THROW(e.SetLength(10), NilObjectException);
    EXPECT_THROW(e.Clone(), NilObjectException);
    EXPECT_THROW(e.setDate(D(2025, 1, 1), true), NilObjectException);
    e.StartDate = D(2019, 1, 7, 8, 5, 9);
    // Asking for the length has a side effect: a missing end is filled in with the start, so
    // EndDate is set afterwards.
    EXPECT_EQ(e.Length(), 0);
    ASSERT_TRUE(e.EndDate);
    EXPECT_EQ(e.EndDate->SQLDateTime(), "2019-01-07 08:05:09");
}
