/*
 * Checks how the calendar control turns a point into a date and into the entry lying there. The
 * tests pick a view type and a date, fix the size or the geometry fields, then ask DateForXY or
 * EventForXY about chosen pixels, mostly on both sides of a border. The answers depend on state
 * left by earlier steps, such as header height, hour height, scroll position and the boxes stored
 * in the entries. Size and geometry therefore have to be in place before the first question.
 */
#include "CalendarTestView.h"

using orv::Date;

namespace {

// The left edge is a float while the other three are whole numbers, so a test can place a box
// between two pixels and see how the hit test treats the fraction.
CalendarEventPtr boxed(float x, int64_t y, int64_t w, int64_t h, const QString& title = {}) {
    auto e = std::make_shared<CalendarEvent>();
    e->Title = title;
    e->DrawX = x;
    e->DrawY = y;
    e->DrawW = w;
    e->DrawH = h;
    return e;
}

// Gives a missing date the text "none", so that hits and misses are compared in the same way and a
// failure prints readably.
QString at(const std::optional<Date>& d) { return d ? d->SQLDateTime() : QString("none"); }

}  // namespace

TEST_F(CalendarTest, MonthCellsAtTheirBorders) {
    show(CalendarView::ViewTypeMonth, Date(2026, 3, 10));  // 6 rows from 2026-02-23
    // Seven columns share 700 pixels and six rows share 648 - 48 = 600, so each cell is 100 by
    // 100. Point (100, 148) is column 1, row 1, which is 7 + 1 = 8 days after 23 February: 3
    // March.
    view.resize(700, 648);
    view.ExportAsPicture();  // the paint sets the header height
    EXPECT_EQ(at(view.DateForXY(0, 48)), "2026-02-23 00:00:00");
    EXPECT_EQ(at(view.DateForXY(0, 47)), "none");
    EXPECT_EQ(at(view.DateForXY(99, 147)), "2026-02-23 00:00:00");
    EXPECT_EQ(at(view.DateForXY(100, 148)), "2026-03-03 00:00:00");
    EXPECT_EQ(at(view.DateForXY(699, 647)), "2026-04-05 00:00:00");
    EXPECT_EQ(at(view.DateForXY(700, 100)), "none");
    EXPECT_EQ(at(view.DateForXY(5, 648)), "none");
}

TEST_F(CalendarTest, WeekHoursAtTheirBorders) {
    show(CalendarView::ViewTypeWeek, Date(2026, 3, 10));  // 2026-03-09 .. 15
    view.resize(751, 1000);
    view.HeaderHeight = 23;
    view.HourHeight = 40;
    view.ViewHeight = 60;
    view.SetScrollPosition(0);
    const int64_t y0 = 60;
    // Columns are (751 - 51) / 7 = 100 wide and the first covers x 52 to 151. With 40 pixels to
    // the hour, an offset of 11 (16.5 minutes) stays on the hour, 12 to 30 (18 to 45 minutes) give
    // the half hour, and 31 (46.5 minutes) moves on to the next hour.
    const struct {
        int64_t x, y;
        const char* want;
    } cases[] = {
        {51, 500, "none"},  // the hour column
        {52, 500, "2026-03-09 11:00:00"},
        {151, y0 + 8 * 40 + 11, "2026-03-09 08:00:00"},
        {151, y0 + 8 * 40 + 12, "2026-03-09 08:30:00"},
        {151, y0 + 8 * 40 + 30, "2026-03-09 08:30:00"},
        {152, y0 + 8 * 40 + 31, "2026-03-10 09:00:00"},
        {750, y0 + 23 * 40 + 19, "2026-03-15 23:30:00"},
        {751, 100, "none"},
        {300, 23, "none"},  // the header, without a selection
    };
    for (const auto& c : cases) EXPECT_EQ(at(view.DateForXY(c.x, c.y)), c.want) << c.x << "," << c.y;
    // Once a selection start exists, a point in the header yields its column's day at midnight.
    // For x = 300 that is column 2, so 9 + 2 = 11 March.
    view.SelStart = Date(2026, 3, 9);
    EXPECT_EQ(at(view.DateForXY(300, 10)), "2026-03-11 00:00:00");
    // While this flag is set, a point among the hours also gives the bare day; without it, y = 600
    // would carry a time.
    view.DayEventClicked = true;
    EXPECT_EQ(at(view.DateForXY(300, 600)), "2026-03-11 00:00:00");
    // Divisions the geometry leaves open never fail.
    view.DayEventClicked = false;
    // No hour can be derived from a height of zero, so the day alone is returned. With zero
    // columns, below, not even a day can be found.
    view.HourHeight = 0;
    EXPECT_EQ(at(view.DateForXY(300, 600)), "2026-03-11 00:00:00");
    view.ViewDays = 0;
    EXPECT_EQ(at(view.DateForXY(300, 600)), "none");
}

TEST_F(CalendarTest, YearAndPickerCells) {
    show(CalendarView::ViewTypeYear, Date(2026, 3, 10), 2);
    view.resize(700, 600);  // 4 months by 3
    // cw = floor((700 - 45) / 28) = 23, ch = floor((600 - 66 - 20) / 18) = 28
    EXPECT_EQ(at(view.DateForXY(1, 23)), "2025-12-29 00:00:00");  // January 2026's first cell
    EXPECT_EQ(view.HeaderHeight, 22);
    EXPECT_EQ(at(view.DateForXY(0, 23)), "none");               // box edges are exclusive
    EXPECT_EQ(at(view.DateForXY(5, 22 + 6 * 28 + 5)), "none");  // below the sixth row: no later month
    // June 2026 starts on a Monday: its grid starts a week earlier.
    show(CalendarView::ViewTypeYear, Date(2026, 6, 10), 2);
    // Three rows of months, each with a 22 pixel header and six 28 pixel weeks, leave 599 - 66 -
    // 504 = 29 pixels, split into two gaps of 14.5. The second row's cells then start at 226.5,
    // and row2y is 227.
    const double vg = (599 - 66 - 18 * 28) / 2.0;
    const int64_t row2y = int64_t(22 + 22 + 6 * 28 + vg) + 1;
    EXPECT_EQ(at(view.DateForXY(2, row2y)), "2026-04-27 00:00:00");  // May's box, first cell
    EXPECT_EQ(at(view.DateForXY(int64_t(7 * 23 + (699 - 28 * 23) / 3.0) + 2, row2y)), "2026-05-25 00:00:00");

    show(CalendarView::ViewTypePicker, Date(2026, 3, 10), 2);
    view.resize(700, 639);  // 6 rows of 100
    EXPECT_EQ(at(view.DateForXY(0, 39)), "2026-02-23 00:00:00");
    // The lookup also records the cell it hit, counted from 1 along the rows: the last is 5 * 7 +
    // 7 = 42. A point outside the cells resets it to -1.
    EXPECT_EQ(view.LastDayOver, 1);
    EXPECT_EQ(at(view.DateForXY(650, 638)), "2026-04-05 00:00:00");
    EXPECT_EQ(view.LastDayOver, 42);
    EXPECT_EQ(at(view.DateForXY(10, 20)), "none");
    EXPECT_EQ(view.LastDayOver, -1);
    // In this mode a point stands for a month and gives its first day, so the bottom right corner
    // is December.
    view.PickerView = 1;
    EXPECT_EQ(at(view.DateForXY(699, 638)), "2026-12-01 00:00:00");
    view.PickerView = 2;
    EXPECT_EQ(at(view.DateForXY(5, 100)), "none");
}

TEST_F(CalendarTest, EventUnderThePoint) {
    show(CalendarView::ViewTypeWeek, Date(2026, 3, 10));
    auto back = boxed(10.5f, 10, 20, 20, "back"), front = boxed(20, 20, 20, 20, "front");
    back->MouseOver = front->MouseOver = true;
    view.DisplayEvents = {back, front};
    EXPECT_EQ(view.EventForXY(25, 25, false), front);  // the later entry lies in front
    // With false as the last argument the lookup leaves the hover flags as they were.
    EXPECT_TRUE(back->MouseOver);
    EXPECT_EQ(view.EventForXY(10, 15, false), nullptr);  // left of 10.5
    EXPECT_EQ(view.EventForXY(11, 10, false), back);
    // The right border keeps its fraction as well: 10.5 + 20 = 30.5, so pixel 30 is inside and 31
    // is outside.
    EXPECT_EQ(view.EventForXY(30, 10, false), back);  // 30 < 10.5 + 20
    EXPECT_EQ(view.EventForXY(31, 10, false), nullptr);
    // Passing true lets a miss clear the hover flags, but a negative point leaves them alone. The
    // miss at (100, 100) then clears both.
    EXPECT_EQ(view.EventForXY(-1, -1, true), nullptr);
    EXPECT_TRUE(back->MouseOver && front->MouseOver);
    EXPECT_EQ(view.EventForXY(100, 100, true), nullptr);
    EXPECT_FALSE(back->MouseOver || front->MouseOver);
    // The box still covers (11, 11), yet the year view reports no entry.
    view.SetViewType(CalendarView::ViewTypeYear);
    view.DisplayEvents = {back};
    EXPECT_EQ(view.EventForXY(11, 11, false), nullptr);
}

// Boxes are only those of the last paint: an entry it did not draw is not found.
TEST_F(CalendarTest, EntriesNotDrawnLoseTheirBoxes) {
    show(CalendarView::ViewTypeWeek, Date(2026, 3, 10));
    auto gone = boxed(100, 100, 50, 50);
    view.Events = {gone};
    view.DisplayEvents = {gone};
    EXPECT_EQ(view.EventForXY(120, 120, false), gone);
    view.ExportAsPicture();  // these views draw nothing
    // The list is filled again after the paint, so the miss that follows comes from the entry's
    // lost box and not from an empty list.
    view.DisplayEvents = {gone};
    EXPECT_EQ(view.EventForXY(120, 120, false), nullptr);
    // A paint empties this second store of boxes too, even though the view on display is the week.
    view.MonthHitBoxes.push_back({gone, 0, 0, 10, 10});
    view.ExportAsPicture();
    EXPECT_TRUE(view.MonthHitBoxes.empty());
}
