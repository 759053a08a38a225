/*
 * Checks how a calendar model turns its Events into the sorted DisplayEvents list, and how a text
 * search walks through matches. The sorting tests fill Events, call SortEvents with a date range
 * and two flags (keep what is already displayed, drop covered entries) and compare titles in
 * order. The search tests call Search repeatedly: the model remembers its place between calls, so
 * the order of those calls matters. Each test builds its own TestModel, so nothing carries over
 * from one to the next.
 */
#include "CalendarTestSupport.h"

using orv::Date;

namespace {

// Comparing the titles as one list checks membership, duplicates and order together. Identity and
// dates don't show in it, so tests that care about them look at the entries themselves.
std::vector<std::string> Titles(const std::vector<CalendarEventPtr>& events) {
    std::vector<std::string> out;
    for (const auto& e : events) out.push_back(e->Title.toStdString());
    return out;
}

}  // namespace

TEST(SortEvents, RangeEdges) {
    TestModel m;
    // The two edges differ: an event ending exactly at the range's start is listed, while one
    // starting exactly at its end, 23:59:59, is not. One second earlier is enough to be listed.
    m.Events = {MakeEvent("ends at start", D(2025, 5, 9, 22), D(2025, 5, 10)),
                MakeEvent("last second", D(2025, 5, 10, 23, 59, 59)),
                MakeEvent("one before", D(2025, 5, 10, 23, 59, 58)),
                MakeEvent("before", D(2025, 5, 9, 20), D(2025, 5, 9, 21)), MakeEvent("after", D(2025, 5, 11, 9))};
    m.SortEvents(D(2025, 5, 10), D(2025, 5, 10, 23, 59, 59), false, false);
    EXPECT_EQ(Titles(m.DisplayEvents), (std::vector<std::string>{"ends at start", "one before"}));
}

TEST(SortEvents, RecurringSeriesBeforeAndInsideTheRange) {
    TestModel m;
    auto old = MakeEvent("old", D(2025, 4, 1, 8), D(2025, 4, 1, 9), std::make_shared<CalendarRecurrence>("FREQ=DAILY"));
    auto inside =
        MakeEvent("inside", D(2025, 5, 12, 7), D(2025, 5, 12, 8), std::make_shared<CalendarRecurrence>("FREQ=DAILY"));
    auto later = MakeEvent("later", D(2025, 6, 1, 7), std::nullopt, std::make_shared<CalendarRecurrence>("FREQ=DAILY"));
    // Over two days the times interleave: inside at 7:00 and old at 8:00 on the 12th, then the
    // same pair on the 13th. The later series starts after the range and adds nothing.
    m.Events = {inside, old, later};
    m.SortEvents(D(2025, 5, 12), D(2025, 5, 13, 23, 59, 59), false, false);
    // The old series gives only occurrences; the inside one is listed itself.
    EXPECT_EQ(Titles(m.DisplayEvents), (std::vector<std::string>{"inside", "old", "inside", "old"}));
    EXPECT_EQ(m.DisplayEvents[0], inside);
    EXPECT_NE(m.DisplayEvents[1], old);
    EXPECT_EQ(m.DisplayEvents[3]->StartDate->SQLDateTime(), "2025-05-13 08:00:00");
}

TEST(SortEvents, TwoEntriesAndCombSort) {
    TestModel m;
    auto late = MakeEvent("late", D(2025, 5, 10, 15));
    auto early = MakeEvent("early", D(2025, 5, 10, 9));
    m.Events = {late, early};
    m.SortEvents(D(2025, 5, 10), D(2025, 5, 10, 23, 59, 59), false, false);
    EXPECT_EQ(Titles(m.DisplayEvents), (std::vector<std::string>{"early", "late"}));
    // SortEvents has just put the same pair in order, so it can't rely on CombSort for a list of
    // two.
    std::vector<CalendarEventPtr> two{late, early};
    CalendarModel::CombSort(two);  // two entries: left as they are
    EXPECT_EQ(two[0], late);

    std::vector<CalendarEventPtr> many;
    // The steps scatter the starts over 28 days and 24 hours; i = 1 gives 10 May 13:00. They
    // repeat after 168 entries, so 0 and 168 share both start and end and differ in FrontMost,
    // which exercises ties.
    for (int i = 0; i < 200; ++i) {
        many.push_back(
            MakeEvent(QString::number(i), D(2025, 5, 1 + (i * 37) % 28, (i * 13) % 24), D(2025, 6, 1 + i % 7)));
        many.back()->FrontMost = i % 17 == 0;
    }
    CalendarModel::CombSort(many);
    // Neighbours may compare equal, hence LE and not LT.
    for (size_t i = 1; i < many.size(); ++i) EXPECT_LE(many[i - 1]->Operator_Compare(many[i]), 0);
    // An empty list has no result to compare; the call only has to return.
    std::vector<CalendarEventPtr> none;
    CalendarModel::CombSort(none);
}

TEST(SortEvents, FilterKeepDisplayedAndDropCovered) {
    TestModel m;
    auto a = MakeEvent("A", D(2025, 5, 10, 9), D(2025, 5, 10, 12));
    auto b = MakeEvent("B", D(2025, 5, 10, 10), D(2025, 5, 10, 11));
    auto c = MakeEvent("C", D(2025, 5, 10, 11, 30), D(2025, 5, 10, 13));
    auto series = MakeEvent("S", D(2025, 5, 1, 8), std::nullopt, std::make_shared<CalendarRecurrence>("FREQ=DAILY"));
    m.Events = {c, b, a, series};
    const Date from = D(2025, 5, 10), to = D(2025, 5, 10, 23, 59, 59);

    m.FilterEvents = true;  // no handler: the range's own events go
    m.SortEvents(from, to, false, false);
    EXPECT_EQ(Titles(m.DisplayEvents), (std::vector<std::string>{"S"}));
    m.CalendarEventFilter = [](const CalendarEventPtr& e) { return e->Title != "B"; };
    m.SortEvents(from, to, false, false);
    EXPECT_EQ(Titles(m.DisplayEvents), (std::vector<std::string>{"S", "A", "C"}));
    // The handler stays set, but with the switch off it is not applied, so B comes back below.
    m.FilterEvents = false;

    m.DisplayEvents = {MakeEvent("", D(2025, 5, 10, 10, 30))};  // a selection placeholder
    // FrontMost outranks the start time: the placeholder at 10:30 is listed after C, which starts
    // at 11:30.
    m.DisplayEvents[0]->FrontMost = true;
    m.SortEvents(from, to, true, false);
    EXPECT_EQ(Titles(m.DisplayEvents), (std::vector<std::string>{"S", "A", "B", "C", ""}));

    // B (10:00 to 11:00) lies within A (9:00 to 12:00) and is dropped; C begins within A but runs
    // on to 13:00, so it stays.
    m.Events = {a, b, c};
    m.SortEvents(from, to, false, true);
    EXPECT_EQ(Titles(m.DisplayEvents), (std::vector<std::string>{"A", "C"}));
    // Now B and C both lie within A, which lasts until 18:00, and the expected list still holds C.
    auto longA = MakeEvent("A", D(2025, 5, 10, 9), D(2025, 5, 10, 18));
    auto c2 = MakeEvent("C", D(2025, 5, 10, 12), D(2025, 5, 10, 13));
    m.Events = {longA, b, c2};
    m.SortEvents(from, to, false, true);
    EXPECT_EQ(Titles(m.DisplayEvents), (std::vector<std::string>{"A", "C"}));
    // With equal starts the longer event has to come first, whatever the order in Events; only
    // then is the short one covered by it.
    auto shortSame = MakeEvent("short", D(2025, 5, 10, 9), D(2025, 5, 10, 10));
    m.Events = {shortSame, a};
    m.SortEvents(from, to, false, true);
    EXPECT_EQ(Titles(m.DisplayEvents), (std::vector<std::string>{"A"}));
}

TEST(SortEvents, EventsWithoutStartNeverReachTheDisplay) {
    TestModel m;
    auto noStart = std::make_shared<CalendarEvent>();
    // The rule makes this the harder case: without a start date, neither the event nor any
    // occurrence of it may be listed.
    noStart->Recurrence = std::make_shared<CalendarRecurrence>("FREQ=DAILY");
    auto noEnd = std::make_shared<CalendarEvent>();
    noEnd->StartDate = D(2025, 5, 10, 9);
    m.Events = {noStart, noEnd, MakeEvent("x", D(2025, 5, 10, 8))};
    m.SortEvents(D(2025, 5, 10), D(2025, 5, 10, 23, 59, 59), false, true);
    ASSERT_EQ(m.DisplayEvents.size(), 2u);
    for (const auto& e : m.DisplayEvents) EXPECT_TRUE(e->StartDate && e->EndDate);
}

TEST(Search, FindsInOrderAndContinues) {
    TestModel m;
    m.Today = D(2025, 5, 10, 12);
    auto a = MakeEvent("Dentist", D(2025, 5, 20, 9));
    auto b = MakeEvent("Meeting", D(2025, 5, 12, 9));
    b->Location = "Room DENTIST";
    auto c = MakeEvent("dentist again", D(2024, 1, 3, 9));
    auto yearly =
        MakeEvent("dentist check", D(2020, 6, 1, 8), std::nullopt, std::make_shared<CalendarRecurrence>("FREQ=YEARLY"));
    auto tooFar = MakeEvent("dentist", D(2045, 1, 1, 0));
    m.Events = {a, b, c, yearly, tooFar};

    std::vector<std::string> found;
    CalendarEventPtr r = m.Search("dentist", true, true);
    // The cap of 40 ends the loop if Search never runs out of matches; the expected total is 28.
    while (r && found.size() < 40) {
        found.push_back(r->StartDate->SQLDate().toStdString());
        r = m.Search("dentist", false, false);
    }
    ASSERT_GE(found.size(), 6u);
    EXPECT_EQ(found[0], "2020-06-01");
    EXPECT_EQ(found[1], "2021-06-01");
    EXPECT_EQ(found[4], "2024-01-03");
    // This match comes from the Location, as b's title is "Meeting"; case is ignored in both
    // fields.
    EXPECT_EQ(found[6], "2025-05-12");
    EXPECT_EQ(found[7], "2025-05-20");
    EXPECT_EQ(found.back(), "2044-06-01");  // the series, up to 1 January 2045
    // The yearly series gives 25 dates, 2020 to 2044, and a, b and c one each. The event of 1
    // January 2045 is not found.
    EXPECT_EQ(found.size(), 25u + 3u);
    // Only the first call passed true as its last argument, so only one event was focused.
    EXPECT_EQ(m.focused.size(), 1u);
    // No match: nil, and the next call goes on from the same place.
    EXPECT_FALSE(m.Search("dentist", false, false));
    EXPECT_FALSE(m.Search("nothing", false, true));
}

TEST(Search, StartsAtTheFirstDayShownAndAlternatesNothing) {
    TestModel m;
    m.Today = D(2025, 5, 10, 12);
    // Began two days before Today but is still running, so a search that doesn't go back to the
    // earliest event must find it.
    auto running = MakeEvent("trip", D(2025, 5, 8, 9), D(2025, 5, 12, 9));
    auto longer = MakeEvent("trip long", D(2025, 5, 15, 9), D(2025, 5, 15, 12));
    auto shorter = MakeEvent("trip short", D(2025, 5, 15, 9), D(2025, 5, 15, 10));
    // Same start and end as the shorter one: the search must step past each once, in their Events
    // order, instead of bouncing between them.
    auto same = MakeEvent("trip same", D(2025, 5, 15, 9), D(2025, 5, 15, 10));
    m.Events = {shorter, running, same, longer};
    std::vector<std::string> titles;
    // The text changes case after the first call, which must not restart the search.
    for (auto r = m.Search("TRIP", false, false); r; r = m.Search("trip", false, false))
        titles.push_back(r->Title.toStdString());
    EXPECT_EQ(titles, (std::vector<std::string>{"trip", "trip long", "trip short", "trip same"}));
}
