// Texts and counts of the week views that need no control.
#include "calendar/views/week/WeekGeometry.h"
#include "calendar/views/week/WeekText.h"

#include <gtest/gtest.h>

using namespace weekview;

TEST(WeekText, TimeLineReplacesFirstOccurrences) {
    struct Case {
        const char* pattern;
        double length;
        const char* expected;
    } cases[] = {
        {"%Start (%Length)", 5400, "9:00 (1:30)"},
        {"%Start - %End", 5400, "9:00 - 10:30"},
        {"%start %Start", 5400, "9:00 %Start"},
        {"%Length", 100, "0:02"},
        {"", 5400, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimeLineText(c.pattern, "9:00", "10:30", c.length), QString(c.expected)) << c.pattern;
}

TEST(WeekText, BodyJoinsTitlePlaceAndNotes) {
    EXPECT_EQ(BodyText("Lunch", "", ""), QString("Lunch"));
    EXPECT_EQ(BodyText("", "Room 4", ""), QString::fromUtf8(" \u2013 Room 4"));
    EXPECT_EQ(BodyText("Lunch", "Room 4", "Bring notes"), QString::fromUtf8("Lunch \u2013 Room 4\nBring notes"));
}

TEST(WeekText, DateTitlesLoseTheYear) {
    EXPECT_EQ(TrimmedDateTitle("Monday, 3 February 2025"), QString("Monday, 3 February"));
    EXPECT_EQ(TrimmedDateTitle("Monday, February 3, 2025"), QString("Monday, February 3"));
    EXPECT_EQ(TrimmedDateTitle("martes, 4 de febrero de 2025"), QString("martes, 4 de febrero"));
    EXPECT_EQ(TrimmedDateTitle("2025"), QString(""));
}

// Band items per day column: zero-length entries and entries that reach midnight.
TEST(WeekBandCount, CountsItemsThatReachMidnight) {
    BandCount c(7);
    c.Add(1 + 23.0 / 24, 23 * 3600, 2 * 3600);  // Tuesday 23:00 to 01:00: Tuesday and Wednesday
    c.Add(3 + 22.0 / 24, 22 * 3600, 2 * 3600);  // Thursday 22:00 to midnight: Thursday and Friday
    c.Add(5 + 9.0 / 24, 9 * 3600, 3600);        // Saturday 09:00 to 10:00: not a band item
    c.Add(6, 0, 0);                             // Sunday, zero length
    c.Add(-1.5, 12 * 3600, 3 * 86400);          // from before the first day: Monday on, by its own length
    EXPECT_EQ(c.counts, (std::vector<int64_t>{1, 2, 2, 2, 1, 0, 1}));
    EXPECT_EQ(c.Largest(), 2);
}

TEST(WeekBandCount, EntriesOutsideTheColumnsTouchNoCounter) {
    BandCount c(7);
    c.Add(-0.5, 12 * 3600, 0);
    c.Add(7, 0, 0);
    c.Add(12.25, 6 * 3600, 0);
    c.Add(9, 12 * 3600, 86400);
    EXPECT_EQ(c.Largest(), 0);
    BandCount none(0);
    none.Add(0, 0, 0);
    EXPECT_EQ(none.Largest(), 0);
}
