/*
 * Checks the grid that gives event bars their rows. Its two constructor arguments are the last
 * column and the last row, counted from 0, so (5, 2) has six columns and three rows. Bars placed
 * by one call limit what later calls find, hence the fresh grids where earlier bars would disturb
 * a check.
 */
#include "calendar/model/CalendarDrawPosition.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(CalendarDrawPosition, SearchTakesTheLowestFreeRowAndKeepsItAcrossItsSpan) {
    CalendarDrawPosition g(5, 2);
    EXPECT_EQ(g.Hidden.size(), 6u);
    EXPECT_EQ(g.Search(0, 0), 0);
    EXPECT_EQ(g.Search(0, 0), 1);
    EXPECT_EQ(g.Search(0, 0), 2);
    EXPECT_EQ(g.Search(0, 0), 0);  // full: nothing more marked
    for (int r = 0; r <= 2; ++r) EXPECT_TRUE(g.Taken(0, r));

    CalendarDrawPosition a(5, 2);
    EXPECT_EQ(a.Search(3, 2), 0);
    EXPECT_TRUE(a.Taken(3, 0) && a.Taken(4, 0) && a.Taken(5, 0));
    CalendarDrawPosition b(5, 2);
    b.Search(4, 5);  // cut at the last column
    EXPECT_TRUE(b.Taken(4, 0) && b.Taken(5, 0));
    EXPECT_FALSE(b.Taken(3, 0));

    CalendarDrawPosition c(5, 2);
    c.Search(1, 0);
    EXPECT_EQ(c.Search(1, 2), 1);  // row 1 on its first column...
    EXPECT_TRUE(c.Taken(2, 1) && c.Taken(3, 1));
    EXPECT_FALSE(c.Taken(2, 0));  // ...and on the following ones, though row 0 is free there
}

TEST(CalendarDrawPosition, RemainCountsFreeRowsMinusOne) {
    CalendarDrawPosition g(6, 3);
    // Four rows, 0 to 3: all free gives 3, two taken gives 1, a full column gives -1. A result of
    // 0 therefore still means one free row.
    EXPECT_EQ(g.Remain(2, 0), 3);
    g.Search(2, 0);
    g.Search(2, 0);
    EXPECT_EQ(g.Remain(2, 0), 1);
    g.Search(2, 0);
    g.Search(2, 0);
    EXPECT_EQ(g.Remain(2, 0), -1);
    EXPECT_EQ(g.Remain(1, 3), -1);  // least over columns 1..4
    EXPECT_EQ(g.Remain(3, 3), 3);
    g.Search(6, 0);
    EXPECT_EQ(g.Remain(5, 4), 2);   // columns 5 and 6 only
    EXPECT_EQ(g.Remain(2, -1), 3);  // no column examined
    EXPECT_EQ(g.Remain(9, 4), 3);
}

TEST(CalendarDrawPosition, LockLastAndHiddenCounts) {
    CalendarDrawPosition g(6, 3);
    EXPECT_EQ(g.LockLast(4, 10), 3);
    EXPECT_TRUE(g.Taken(4, 3) && g.Taken(5, 3) && g.Taken(6, 3));
    EXPECT_FALSE(g.Taken(3, 3));
    g.AddHidden(5, 3);
    g.AddHidden(2, -1);
    // The span from column 5 is cut to 5 and 6, and a span of -1 still counts column 2. LockLast
    // has added nothing at column 4.
    EXPECT_EQ(g.Hidden, (std::vector<int64_t>{0, 0, 1, 0, 0, 1, 1}));
    g.AddHidden(7, 2);  // past the grid: nothing
    EXPECT_EQ(g.Hidden[6], 1);
}

TEST(CalendarDrawPosition, GridWithoutRowsWritesNothing) {
    for (int64_t positions : {int64_t(-1), int64_t(-5)}) {
        CalendarDrawPosition g(6, positions);
        // Search answers 0 here as it does for a full column, so its result alone does not tell
        // whether a row was marked.
        EXPECT_EQ(g.LockLast(0, 3), -1);
        EXPECT_EQ(g.Search(0, 6), 0);
        EXPECT_LT(g.Remain(0, 0), 0);
        g.AddHidden(0, 6);
        EXPECT_EQ(g.Hidden.size(), 7u);
    }
    CalendarDrawPosition none(-1, 2);  // no column either
    EXPECT_TRUE(none.Hidden.empty());
    EXPECT_THROW(none.Search(0, 0), std::out_of_range);
}

TEST(CalendarDrawPosition, ColumnsOutsideTheGridAreTheCallersError) {
    CalendarDrawPosition g(3, 1);
    EXPECT_THROW(g.Search(-1, 0), std::out_of_range);
    EXPECT_THROW(g.Search(4, 0), std::out_of_range);
    EXPECT_THROW(g.Remain(4, 0), std::out_of_range);
    EXPECT_THROW(g.AddHidden(-1, 0), std::out_of_range);
    // Only the starting column must lie in the grid. A span up to INT64_MAX is cut at the last
    // column, which requires that start plus span never overflows.
    EXPECT_NO_THROW(g.Search(3, INT64_MAX));
    EXPECT_NO_THROW(g.AddHidden(0, INT64_MAX));
    EXPECT_EQ(g.Remain(0, INT64_MAX), 0);  // column 3 holds a bar
}
