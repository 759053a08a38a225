/*
 * Checks what opening the control sets up, which span of dates each view covers and when a change
 * of that span is reported. The tests set the view type, the date and the first weekday, then
 * compare the first and last date as one text. Setting these before opening must compute no range
 * and raise no event. Once open, ViewChange fires only if the range really moves, and the prepared
 * entries are dropped with it.
 */
#include "CalendarTestView.h"

using orv::Date;

TEST_F(CalendarTest, OpeningSetsItsDefaults) {
    EXPECT_EQ(view.ViewType(), 2);
    EXPECT_EQ(view.ViewDays, 5);
    EXPECT_TRUE(view.DisplayWeeknumber && view.DragEvents && view.CreateWithDrag && view.DisableScroll);
    EXPECT_FALSE(view.Animate);
    EXPECT_EQ(view.minHourHeight(), 30);
    EXPECT_EQ(view.minHGap, 15);
    EXPECT_EQ(view.minVGap, 10);
    EXPECT_EQ(view.TimeWidth, 51);
    EXPECT_EQ(view.FirstDayOfWeek(), 1);
    // The grid scrolls to the hour of the control's clock.
    RecordingView clocked;
    // The clock has to be set before Event_Open, which reads it. Only the hour counts: 14:20 gives
    // 14.0.
    clocked.clock = Date(2026, 3, 11, 14, 20);
    clocked.resize(700, 600);
    clocked.Event_Open();
    EXPECT_EQ(clocked.ScrollPosition(), 14.0);
    EXPECT_EQ(view.HelpTagFormat, QString::fromUtf8("%Start  \u2013 %End\n%Title \u2013 %Location"));
    EXPECT_EQ(view.StyleType(), 0);
    ASSERT_TRUE(view.picLockedEvents && view.picCloseMonthPopup);
    EXPECT_EQ(view.picLockedEvents->Width(), 20);
    EXPECT_EQ(view.picCloseMonthPopup->Pixel(5, 5), 0x878787u);
    // The corner is fully transparent while the pixel at (5, 5) is painted, so the picture is not
    // a filled square.
    EXPECT_EQ(orv::Transparency(view.picCloseMonthPopup->Pixel(0, 0)), 255);
    EXPECT_EQ(view.MonthNames[0], "");
    EXPECT_FALSE(view.MonthNames[1].isEmpty());
    EXPECT_FALSE(CalendarView::DayNames[1].isEmpty());

    // A second control shares the pictures.
    CalendarView other;
    const auto tile = CalendarView::picLockedEvents;
    // Comparing the handles shows that opening again keeps the existing picture and does not draw
    // a new one.
    other.Event_Open();
    EXPECT_EQ(CalendarView::picLockedEvents, tile);
}

TEST_F(CalendarTest, MonthRangeByFirstWeekdayAndRows) {
    // Weekdays run from 1 for Sunday to 7 for Saturday. With adapt on, there are only as many rows
    // as the month needs: February 2027 starts on a Monday and has 28 days, so 4 are enough. With
    // it off there are always 6, and a month that starts exactly on the first weekday gets a full
    // week before it, as June 2026 does from 25 May. Otherwise the spare rows go to the end, as in
    // February 2024.
    const struct {
        Date day;
        uint8_t firstDay;
        bool adapt;
        const char* range;
        int64_t rows;
    } cases[] = {
        {Date(2026, 3, 10), 2, true, "2026-02-23 00:00:00 .. 2026-04-05 23:59:59", 6},
        {Date(2026, 6, 10), 2, true, "2026-06-01 00:00:00 .. 2026-07-05 23:59:59", 5},
        {Date(2027, 2, 10), 2, true, "2027-02-01 00:00:00 .. 2027-02-28 23:59:59", 4},
        {Date(2026, 6, 10), 2, false, "2026-05-25 00:00:00 .. 2026-07-05 23:59:59", 6},
        {Date(2027, 2, 10), 2, false, "2027-01-25 00:00:00 .. 2027-03-07 23:59:59", 6},
        {Date(2026, 3, 10), 1, true, "2026-03-01 00:00:00 .. 2026-04-04 23:59:59", 5},
        {Date(2026, 3, 10), 1, false, "2026-02-22 00:00:00 .. 2026-04-04 23:59:59", 6},
        {Date(2015, 2, 10), 1, true, "2015-02-01 00:00:00 .. 2015-02-28 23:59:59", 4},
        {Date(2024, 2, 29), 2, true, "2024-01-29 00:00:00 .. 2024-03-03 23:59:59", 5},
        {Date(2024, 2, 29), 2, false, "2024-01-29 00:00:00 .. 2024-03-10 23:59:59", 6},
        {Date(2026, 3, 10), 7, true, "2026-02-28 00:00:00 .. 2026-04-03 23:59:59", 5},
    };
    for (const auto& c : cases) {
        // The row rule is set before the date, so that the range computed by show already follows
        // it.
        view.SetAdaptWeeksPerMonth(c.adapt);
        show(CalendarView::ViewTypeMonth, c.day, c.firstDay);
        EXPECT_EQ(range(), c.range) << c.day.SQLDate().toStdString() << " first " << int(c.firstDay);
        EXPECT_EQ(view.WeeksPerMonth, c.rows) << c.day.SQLDate().toStdString();
    }
}

TEST_F(CalendarTest, WeekDayAndDaysRanges) {
    // Type 1 covers the year, 3 a week, 4 a day and 5 the number of columns in ViewDays; the
    // unknown type 9 acts like a day. Five columns mean Monday to Friday: Sunday 1 March moves on
    // to the 2nd, and Saturday 7 March goes back to it. Three columns are centred on the date and
    // two start with it. With zero columns the range ends the day before it begins.
    const struct {
        int64_t type;
        int64_t days;
        Date day;
        uint8_t firstDay;
        const char* range;
    } cases[] = {
        {3, 0, Date(2027, 1, 1), 2, "2026-12-28 00:00:00 .. 2027-01-03 23:59:59"},
        {3, 0, Date(2027, 1, 1), 1, "2026-12-27 00:00:00 .. 2027-01-02 23:59:59"},
        {3, 0, Date(2027, 1, 1), 7, "2026-12-26 00:00:00 .. 2027-01-01 23:59:59"},
        {3, 0, Date(2026, 3, 2), 2, "2026-03-02 00:00:00 .. 2026-03-08 23:59:59"},
        {3, 0, Date(2026, 3, 1), 2, "2026-02-23 00:00:00 .. 2026-03-01 23:59:59"},
        {4, 0, Date(2026, 3, 4, 15, 0), 2, "2026-03-04 00:00:00 .. 2026-03-04 23:59:59"},
        {5, 5, Date(2026, 3, 1), 2, "2026-03-02 00:00:00 .. 2026-03-06 23:59:59"},
        {5, 5, Date(2026, 3, 7), 2, "2026-03-02 00:00:00 .. 2026-03-06 23:59:59"},
        {5, 3, Date(2026, 3, 4), 2, "2026-03-03 00:00:00 .. 2026-03-05 23:59:59"},
        {5, 2, Date(2026, 3, 4), 2, "2026-03-04 00:00:00 .. 2026-03-05 23:59:59"},
        {5, 0, Date(2026, 3, 4), 2, "2026-03-04 00:00:00 .. 2026-03-03 23:59:59"},
        {1, 0, Date(2024, 2, 29), 2, "2024-01-01 00:00:00 .. 2024-12-31 23:59:59"},
        {9, 0, Date(2026, 3, 4), 2, "2026-03-04 00:00:00 .. 2026-03-04 23:59:59"},
    };
    for (const auto& c : cases) {
        if (c.type == 5) view.ViewDays = c.days;
        show(c.type, c.day, c.firstDay);
        if (c.type == 5) {
            // The count is written again and the type set once more, so that the range checked
            // below comes from this case's count.
            view.ViewDays = c.days;
            view.SetViewType(5);  // the range follows the new column count
        }
        EXPECT_EQ(range(), c.range) << c.type << " " << c.day.SQLDate().toStdString();
    }
    show(3, Date(2026, 3, 4));
    // The week and day views overwrite the column count with 7 and 1, so a count chosen for type 5
    // does not survive them.
    EXPECT_EQ(view.ViewDays, 7);
    view.SetViewType(4);
    EXPECT_EQ(view.ViewDays, 1);
}

TEST_F(CalendarTest, ViewChangeOnlyWhenTheRangeMoves) {
    show(CalendarView::ViewTypeMonth, Date(2026, 3, 10, 9, 0));
    std::vector<QString> seen;
    // Records every report, so both an unwanted one and a missing one show up.
    view.ViewChange = [&](Date f, Date l) { seen.push_back(f.SQLDate() + " " + l.SQLDate()); };
    view.SetDisplayDate(Date(2026, 3, 10, 18, 30));  // same day: nothing
    // Another time on the same day is ignored completely; the stored date keeps its hour of 9.
    EXPECT_EQ(view.DisplayDate()->Hour(), 9);
    view.SetViewType(CalendarView::ViewTypeMonth);   // same range
    view.SetViewType(CalendarView::ViewTypePicker);  // picker shares the month's range
    EXPECT_TRUE(seen.empty());
    // An old entry and an open popup are planted here, because a moved range has to clear both.
    view.DisplayEvents.push_back(std::make_shared<CalendarEvent>());
    view.MonthsPopup.Visible = true;
    view.SetViewType(CalendarView::ViewTypeWeek);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], "2026-03-09 2026-03-15");
    EXPECT_TRUE(view.DisplayEvents.empty());
    EXPECT_FALSE(view.MonthsPopup.Visible);

    // A copy handed out never changes the cached range.
    Date first = view.FirstDate();
    first.SetDay(1);
    EXPECT_EQ(view.FirstDate().SQLDate(), "2026-03-09");
}

TEST(CalendarRange, OpensWhenFirstShown) {
    RecordingView view;
    int opened = 0;
    // Counts the openings: the first show opens the control, and hiding and showing it again must
    // not.
    view.Open = [&] { ++opened; };
    view.resize(300, 200);
    view.show();
    view.hide();
    view.show();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(view.IsOpened());
    int closed = 0;
    view.Close = [&] { ++closed; };
    view.Event_Close();
    EXPECT_EQ(closed, 1);
    // Closing has to stop the refresh timer as well, or its ticks would keep reaching a closed
    // control.
    EXPECT_FALSE(view.RefreshTimer->Running());
}

TEST(CalendarRange, NothingBeforeOpening) {
    RecordingView view;
    int changes = 0;
    view.ViewChange = [&](Date, Date) { ++changes; };
    view.SetViewType(3);
    view.SetFirstDayOfWeek(2);
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(view.HasRange());
    EXPECT_EQ(view.VisibleHours(), 24);
    view.HideNightTime = true;
    view.DayStartHour = 8.5f;
    view.DayEndHour = 18;
    // The difference from 8.5 to 18 is 9.5, but the expected count is a whole 11, so the hours at
    // the edges are counted in full.
    EXPECT_EQ(view.VisibleHours(), 11);
}
