// Where the week view puts its timed boxes and all-day bars, read from the
// geometry a paint leaves behind.
#include "WeekFixture.h"
#include "ZoneScope.h"

#include <set>

// Checks a week's layout by painting it and then reading the boxes the paint writes into DrawX,
// DrawY, DrawW and DrawH, so these and ViewHeight are read only after a paint. With Paint() given
// no size, a day column is 100 pixels wide and an hour 40 high, and a timed box starts at
// ViewHeight plus 40 times its hour. A timed box leaves the last pixel of its share free (99
// alone, 49 as one of two), while an all-day bar fills its columns. ColumnLeft(0) belongs to
// Monday 3 February 2025, so ColumnLeft(1) is the 4th.
TEST_F(WeekViewTest, GridGeometryOfAPaint) {
    Paint();
    EXPECT_EQ(v.HeaderHeight, 23);
    EXPECT_EQ(v.HourHeight, 40);
    // No band item: one all-day row and its edge.
    EXPECT_EQ(v.ViewHeight, 23 + v.MyStyle.WDayEventHeight + 4);
}

// A overlaps B and B overlaps C, but C starts at 10:00 just as A ends. C therefore takes over the
// left half that A gives up, and two halves are enough for three events.
TEST_F(WeekViewTest, ThreeOverlappingEventsSideBySide) {
    auto a = Add("A", Date(2025, 2, 4, 9, 0), Date(2025, 2, 4, 10, 0));
    auto b = Add("B", Date(2025, 2, 4, 9, 30), Date(2025, 2, 4, 11, 0));
    auto c = Add("C", Date(2025, 2, 4, 10, 0), Date(2025, 2, 4, 12, 0));
    Paint();
    const int64_t top = v.ViewHeight;
    struct Box {
        CalendarEventPtr e;
        double x;
        int64_t y, w, h;
    } boxes[] = {
        {a, ColumnLeft(1), top + 9 * 40, 49, 40},
        {b, ColumnLeft(1) + 50, top + 9 * 40 + 20, 49, 60},
        {c, ColumnLeft(1), top + 10 * 40, 49, 80},
    };
    for (const Box& x : boxes) {
        SCOPED_TRACE(x.e->Title.toStdString());
        EXPECT_FLOAT_EQ(x.e->DrawX, float(x.x));
        EXPECT_EQ(x.e->DrawY, x.y);
        EXPECT_EQ(x.e->DrawW, x.w);
        EXPECT_EQ(x.e->DrawH, x.h);
    }
}

TEST_F(WeekViewTest, LoneAndShortEvents) {
    auto lone = Add("lone", Date(2025, 2, 6, 14, 0), Date(2025, 2, 6, 15, 0));
    // Three minutes at 40 pixels an hour would give a box only 2 pixels high.
    auto brief = Add("brief", Date(2025, 2, 7, 8, 0), Date(2025, 2, 7, 8, 3));
    Paint();
    EXPECT_EQ(lone->DrawW, 99);
    EXPECT_FLOAT_EQ(lone->DrawX, float(ColumnLeft(3)));
    EXPECT_EQ(brief->DrawH, 20);  // never less than half an hour
}

TEST_F(WeekViewTest, HitBoxOfAnEventOverMidnightIsItsFirstDayBox) {
    auto night = Add("night", Date(2025, 2, 4, 22, 0), Date(2025, 2, 5, 2, 0));
    Paint();
    EXPECT_FLOAT_EQ(night->DrawX, float(ColumnLeft(1)));
    EXPECT_EQ(night->DrawY, v.ViewHeight + 22 * 40);
    // The stored box is not cut at midnight: it has the full four hours, 4 * 40 = 160, though only
    // 80 pixels of Tuesday lie below 22:00. The part on the 5th must not overwrite it either, so
    // DrawX stays in Tuesday's column.
    EXPECT_EQ(night->DrawH, 160);
    EXPECT_EQ(v.EventForXY(int64_t(ColumnLeft(1)) + 10, v.ViewHeight + 22 * 40 + 5, false), night);
}

TEST_F(WeekViewTest, EventThatBeganBeforeTheWeekIsHitWhereItShows) {
    auto early = Add("early", Date(2025, 2, 2, 20, 0), Date(2025, 2, 3, 3, 0));
    auto morning = Add("morning", Date(2025, 2, 3, 5, 0), Date(2025, 2, 3, 6, 0));
    Paint();
    EXPECT_FLOAT_EQ(early->DrawX, float(ColumnLeft(0)));
    // The start lies on the Sunday before the first column, so the box begins above the grid: 800
    // - 960 = -160 from ViewHeight. Its 280 pixels then end at 120, which is 03:00 on Monday.
    EXPECT_EQ(early->DrawY, v.ViewHeight + 20 * 40 - 24 * 40);
    EXPECT_EQ(early->DrawH, 7 * 40);
    // The point is 01:00 on Monday, inside the part of the box that shows.
    EXPECT_EQ(v.EventForXY(int64_t(ColumnLeft(0)) + 10, v.ViewHeight + 40, false), early);
    // It holds the first day's slots only up to its end: 05:00 is free.
    EXPECT_EQ(morning->DrawW, 99);
}

TEST_F(WeekViewTest, BoxAfterMidnightStaysInsideItsDay) {
    Add("A", Date(2025, 2, 4, 22, 0), Date(2025, 2, 5, 2, 0));
    // A still runs until 02:00 on the 5th and holds the left half of Wednesday, so B gets the
    // right half: 50 + 49 ends one pixel before the next column.
    auto b = Add("B", Date(2025, 2, 5, 1, 0), Date(2025, 2, 5, 3, 0));
    Paint();
    EXPECT_FLOAT_EQ(b->DrawX, float(ColumnLeft(2) + 50));
    EXPECT_EQ(b->DrawW, 49);
    EXPECT_LE(b->DrawX + b->DrawW, ColumnLeft(3));
}

// The fourteen starts are five minutes apart and the end is common, so the events crowd one
// column. Only the column's edges are checked; how the events share the space between them is left
// open.
TEST_F(WeekViewTest, ManyOverlappingEventsKeepInsideTheirDay) {
    std::vector<CalendarEventPtr> all;
    for (int i = 0; i < 14; ++i)
        all.push_back(Add(QString("e%1").arg(i), Date(2025, 2, 6, 9, i * 5), Date(2025, 2, 6, 12, 0)));
    Paint();
    for (const auto& e : all) {
        SCOPED_TRACE(e->Title.toStdString());
        EXPECT_GE(e->DrawX, ColumnLeft(3));
        EXPECT_LE(e->DrawX + e->DrawW, ColumnLeft(4));
    }
}

TEST_F(WeekViewTest, DraggedOutSelectionSpansItsColumnInFront) {
    // A strongly red colour, 204 against 32 in the other two channels, so the pixel checks below
    // can tell the preview from the event under it.
    v.MyColors.NewEventColor = 0xCC2020;
    Add("busy", Date(2025, 2, 4, 9, 0), Date(2025, 2, 4, 11, 0));
    // The test adds no event for the selection: setting its two ends is enough for the paint to
    // put a preview into DisplayEvents, marked by FrontMost.
    v.SelStart = Date(2025, 2, 4, 10, 0);
    v.SelEnd = Date(2025, 2, 4, 12, 0);
    auto pic = Paint();
    CalendarEventPtr preview;
    for (const auto& e : v.DisplayEvents)
        if (e->FrontMost) preview = e;
    // Stops the test here if no preview was found, since the lines below dereference it.
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->EventColor, v.MyColors.NewEventColor);
    EXPECT_EQ(preview->DrawY, v.ViewHeight + 10 * 40);
    EXPECT_GE(preview->DrawX, ColumnLeft(1));
    EXPECT_LE(preview->DrawX + preview->DrawW, ColumnLeft(2) - 1);
    // The preview is drawn in the colour of new events, over the event it overlaps.
    for (int y : {10 * 40 + 30, 11 * 40 + 30}) {
        // The sampled points are at 10:45, where the preview lies over the busy event, and at
        // 11:45, where it is alone. Asking for a margin of 60 instead of the exact colour leaves
        // room for shading.
        const orv::Color inside = pic.Pixel(int(ColumnLeft(1)) + 80, int(v.ViewHeight + y));
        EXPECT_GT(orv::Red(inside), orv::Blue(inside) + 60) << y;
        EXPECT_GT(orv::Red(inside), orv::Green(inside) + 60) << y;
    }
}

TEST_F(WeekViewTest, RepaintShowsChangedTexts) {
    auto e = Add("Budget review", Date(2025, 2, 4, 9, 0), Date(2025, 2, 4, 11, 0));
    // The box below is computed from ViewHeight, which needs a paint first.
    Paint();
    const QRect box(int(ColumnLeft(1)), int(v.ViewHeight + 9 * 40), 99, 80);
    const QImage first = Paint().image().copy(box);
    // Two paints of the same state must match pixel for pixel; otherwise the differences checked
    // next would prove nothing.
    EXPECT_EQ(Paint().image().copy(box), first);
    e->Title = "Staff party";
    EXPECT_NE(Paint().image().copy(box), first);
    // The old title is put back so that the mouse state is the only thing that differs from the
    // first picture.
    e->Title = "Budget review";
    e->MouseOver = true;  // the resize grip shows
    EXPECT_NE(Paint().image().copy(box), first);
}

TEST_F(WeekViewTest, EventsLongerThanTheWeekStayInTheirColumns) {
    auto long1 = Add("project", Date(2025, 1, 20, 9, 0), Date(2025, 3, 1, 17, 0));
    auto long2 = Add("audit", Date(2025, 2, 5, 9, 0), Date(2026, 2, 5, 10, 0));
    Paint();
    // The first runs through every day, so the second shares Wednesday with it.
    EXPECT_FLOAT_EQ(long1->DrawX, float(ColumnLeft(0)));
    EXPECT_FLOAT_EQ(long2->DrawX, float(ColumnLeft(2) + 50));
    EXPECT_EQ(long2->DrawY, v.ViewHeight + 9 * 40);
    // The audit event runs for a year beyond the week, yet its box keeps half a column like any
    // other shared one.
    EXPECT_EQ(long2->DrawW, 49);
}

TEST_F(WeekViewTest, EntriesOutsideTheRangeAreHarmless) {
    // A zero-length entry three days past the last column, and one before the first.
    v.strays = {
        std::make_shared<CalendarEvent>("after", Date(2025, 2, 12), Date(2025, 2, 12), 0x3A7BD5, "", "", "", true),
        std::make_shared<CalendarEvent>("before", Date(2025, 1, 30, 12, 0), Date(2025, 1, 30, 12, 0), 0x3A7BD5, "", "",
                                        "", true)};
    Paint();
    // The band keeps the height it has without any band item.
    EXPECT_EQ(v.ViewHeight, 23 + v.MyStyle.WDayEventHeight + 4);
}

TEST_F(WeekViewTest, RecurringOccurrencesAreLaidOutEachDay) {
    auto daily = Add("standup", Date(2025, 2, 3, 9, 0), Date(2025, 2, 3, 9, 30));
    // The rule is set after Add but before Paint, and it is the paint that fills DisplayEvents
    // with one entry for each occurrence, from the 3rd to the 7th.
    daily->Recurrence = std::make_shared<CalendarRecurrence>("FREQ=DAILY;COUNT=5");
    Paint();
    int shown = 0;
    for (const auto& e : v.DisplayEvents) {
        if (e->Title != "standup") continue;
        ++shown;
        EXPECT_EQ(e->DrawY, v.ViewHeight + 9 * 40);
        EXPECT_EQ(e->DrawW, 99);
    }
    // The count also makes sure that the checks in the loop ran at all.
    EXPECT_EQ(shown, 5);
}

// ---- all-day band -------------------------------------------------------------

TEST_F(WeekViewTest, AutomaticBandFitsTheBusiestDay) {
    // Tuesday gets three all-day items and each of the other days one, so Tuesday alone sets the
    // number of rows. The timed event on the same day must not add a fourth.
    for (int i = 0; i < 3; ++i) Add(QString("t%1").arg(i), Date(2025, 2, 4), Date(2025, 2, 4));
    for (int d : {3, 5, 6, 7, 8, 9}) Add(QString("d%1").arg(d), Date(2025, 2, d), Date(2025, 2, d));
    Add("timed", Date(2025, 2, 4, 9, 0), Date(2025, 2, 4, 10, 0));
    Paint();
    const int64_t row = v.MyStyle.WDayEventHeight;
    EXPECT_EQ(v.ViewHeight, 23 + 3 * row + 4);
    std::set<int64_t> tops;
    for (int i = 0; i < 3; ++i) {
        auto e = Shown(QString("t%1").arg(i));
        EXPECT_TRUE(e->DayEvent);
        EXPECT_TRUE(e->Visible);
        tops.insert(e->DrawY);
        EXPECT_EQ(e->DrawH, row);
        EXPECT_EQ(e->DrawW, 100);
        EXPECT_FLOAT_EQ(e->DrawX, float(ColumnLeft(1)));
    }
    // The rows begin one pixel below the 23 of the header. Comparing sets leaves open which bar
    // gets which row but demands three different ones.
    EXPECT_EQ(tops, (std::set<int64_t>{24, 24 + row, 24 + 2 * row}));
}

TEST_F(WeekViewTest, FullBandHidesBarsAndCountsThem) {
    v.DayEventsHeight = 58;  // three rows
    for (int i = 0; i < 5; ++i) Add(QString("w%1").arg(i), Date(2025, 2, 5), Date(2025, 2, 5));
    auto pic = Paint();
    const int64_t row = v.MyStyle.WDayEventHeight;
    std::set<int64_t> rows;
    int hidden = 0;
    for (int i = 0; i < 5; ++i) {
        auto e = Shown(QString("w%1").arg(i));
        if (!e->Visible) {
            ++hidden;
            continue;
        }
        // A shown bar has a row of its own, never the one kept for the count.
        EXPECT_TRUE(rows.insert(e->DrawY).second) << e->Title.toStdString();
        // The third row starts at 24 + 2 * row, so a visible bar must lie in one of the first two.
        EXPECT_LT(e->DrawY, 23 + 1 + 2 * row);
    }
    EXPECT_GT(hidden, 0);
    // Each of the five is either in a row of its own or counted as hidden; none may be lost. With
    // two usable rows at least three are hidden.
    EXPECT_EQ(rows.size() + hidden, 5u);
    // The blue count sits in the last row of Wednesday.
    bool blue = false;
    // The count is text with soft edges, so one clearly blue pixel near the column's left edge is
    // enough.
    for (int y = int(23 + 1 + 2 * row); y < v.ViewHeight - 3; ++y)
        for (int x = int(ColumnLeft(2)); x < int(ColumnLeft(2)) + 40; ++x)
            blue = blue || (orv::Blue(pic.Pixel(x, y)) > 180 && orv::Red(pic.Pixel(x, y)) < 90);
    EXPECT_TRUE(blue);
}

// One bar more than there are rows: a bar without a free row must be hidden, not put back into a
// used one. How many stay visible is left open.
TEST_F(WeekViewTest, FourthBarInThreeRowsIsNotDrawnOverTheFirst) {
    v.DayEventsHeight = 58;
    for (int i = 0; i < 4; ++i) Add(QString("w%1").arg(i), Date(2025, 2, 5), Date(2025, 2, 5));
    Paint();
    std::set<int64_t> rows;
    for (int i = 0; i < 4; ++i) {
        auto e = Shown(QString("w%1").arg(i));
        if (e->Visible) {
            EXPECT_TRUE(rows.insert(e->DrawY).second) << e->Title.toStdString();
        }
    }
}

TEST_F(WeekViewTest, ClosedBandHidesEveryBar) {
    v.DayEventsHeight = 0;
    Add("holiday", Date(2025, 2, 5), Date(2025, 2, 6));
    Paint();
    // With a height of 0 the edge of 4 pixels goes as well, and the grid follows the header
    // directly.
    EXPECT_EQ(v.ViewHeight, 23);
    EXPECT_FALSE(Shown("holiday")->Visible);
}

TEST_F(WeekViewTest, BarSpans) {
    auto trip = Add("trip", Date(2025, 2, 3), Date(2025, 2, 5));   // two days long: three columns
    auto late = Add("late", Date(2025, 2, 9), Date(2025, 2, 10));  // last column only
    auto before = Add("before", Date(2025, 1, 30), Date(2025, 2, 4, 12, 0));
    // The flag is set by hand because this entry has a time of day at its end, unlike the other
    // two.
    before->DayEvent = true;  // from the week before
    Paint();
    EXPECT_EQ(trip->DrawW, 300);
    EXPECT_FLOAT_EQ(trip->DrawX, float(ColumnLeft(0)));
    EXPECT_EQ(late->DrawW, 100);
    EXPECT_FLOAT_EQ(before->DrawX, float(ColumnLeft(0)));
    // Cut at the first column, the bar covers all of the 3rd and the 4th up to noon: 100 + 50.
    EXPECT_EQ(before->DrawW, 150);
}

TEST_F(WeekViewTest, BandHeightIsClampedToHalfTheView) {
    v.DayEventsHeight = 5000;
    Paint(751, 600);
    // Half of the 600 pixels. The paint writes the clamped value back into the field, so the next
    // paint starts from it.
    EXPECT_EQ(v.DayEventsHeight, 300);
    EXPECT_EQ(v.ViewHeight, 23 + 300);
    // A negative height is brought to -1, whatever its size.
    v.DayEventsHeight = -7;
    Paint(751, 600);
    EXPECT_EQ(v.DayEventsHeight, -1);
}

TEST_F(WeekViewTest, DayViewHasOneColumn) {
    v.SetViewType(CalendarView::ViewTypeDay);
    v.SetDisplayDate(Date(2025, 2, 4, 12, 0));
    auto a = Add("A", Date(2025, 2, 4, 9, 0), Date(2025, 2, 4, 10, 0));
    auto b = Add("B", Date(2025, 2, 4, 9, 0), Date(2025, 2, 4, 10, 0));
    Paint(451, 1001);
    EXPECT_EQ(v.ViewDays, 1);
    // Same times: half and half, the later one in the list to the right.
    const bool aFirst = v.DisplayEvents.front() == a;
    // The order of two events with equal times is not fixed here, so the test asks the display
    // list which came first. The single column is 400 pixels wide, which puts the halves 200
    // apart.
    EXPECT_FLOAT_EQ((aFirst ? a : b)->DrawX, float(v.TimeWidth + 1));
    EXPECT_FLOAT_EQ((aFirst ? b : a)->DrawX, float(v.TimeWidth + 1 + 200));
    EXPECT_EQ(a->DrawW, 199);
    EXPECT_EQ(b->DrawW, 199);
}

// Columns follow calendar days, also in a week that loses an hour.
TEST(WeekViewZones, DaysAfterADaylightSavingChangeKeepTheirColumns) {
    ZoneScope zone("Europe/Rome");  // 29 March 2026 at 02:00 the clocks go forward
    struct View : CalendarView {
        using CalendarModel::Today;
        using CalendarView::TimeWidth, CalendarView::ViewHeight;
    } v;
    v.Event_Open();
    v.SetStyle(3);
    v.SetFirstDayOfWeek(7);  // weeks from Saturday: the change falls on the second day
    v.SetViewType(CalendarView::ViewTypeWeek);
    v.SetDisplayDate(orv::Date(2026, 3, 30, 12, 0, 0));
    // With no scrolling, midnight lies exactly at ViewHeight, which the last check relies on.
    v.SetScrollPosition(0);
    auto add = [&](const QString& title, const orv::Date& start, const orv::Date& end) {
        auto e = std::make_shared<CalendarEvent>(title, start, end, 0x3A7BD5, "", "", "", true);
        v.AddEvent(e);
        return e;
    };
    auto sunday = add("sunday", orv::Date(2026, 3, 29), orv::Date(2026, 3, 29));
    auto monday = add("monday", orv::Date(2026, 3, 30), orv::Date(2026, 3, 30));
    // Runs from Saturday's midnight into Monday, across the lost hour.
    auto night = add("night", orv::Date(2026, 3, 28, 0, 0, 0), orv::Date(2026, 3, 30, 3, 0, 0));
    v.PaintView(751, 1001);
    // The column numbers below mean nothing unless the week starts on Saturday the 28th.
    ASSERT_EQ(v.FirstDate().Day(), 28);
    const int64_t row = v.MyStyle.WDayEventHeight;
    EXPECT_EQ(v.ViewHeight, 23 + 2 * row + 4);  // Sunday and Monday hold two band items each
    EXPECT_EQ(sunday->DrawY, 24);
    EXPECT_EQ(monday->DrawY, 24);
    // Only 47 hours pass between the midnights of Saturday and Monday. Divided by 24 that is 1.96,
    // which cut to a whole number would put Monday in column 1 instead of 2.
    EXPECT_FLOAT_EQ(monday->DrawX, float(v.TimeWidth + 1 + 2 * 100));
    EXPECT_FALSE(night->DayEvent);
    EXPECT_EQ(night->DrawY, v.ViewHeight);  // its first day's box starts at the top of the grid
}
