// The hour grid's colours where colour is the behaviour (today's marker,
// the night), its hour labels and its scroll bar.
#include "WeekFixture.h"

#include <cmath>

// Checks the hour grid by reading single pixels of a painted week, and the hour labels by calling
// getTimeTextForWeek directly. The hour height, band height, scroll position and Today must be set
// before the paint, since the expected pixel rows are worked out from them. A time lies at
// ViewHeight, less the part scrolled away, plus its hours times HourHeight.
TEST_F(WeekViewTest, CurrentTimeMarkerInTodaysColumn) {
    v.SetminHourHeight(40);
    v.DayEventsHeight = 37;  // the grid starts at 60
    v.SetScrollPosition(12);
    v.Today = Date(2025, 2, 6, 14, 45);  // Thursday, the fourth column
    auto pic = Paint(751, 560);
    ASSERT_EQ(v.ViewHeight, 60);
    ASSERT_EQ(v.HourHeight, 40);
    const int y = 420;  // 60 - 460 * 12 / 24 + 14 * 40 + 45 * 40 / 60
    const orv::Color marker = 0xFF7F6E;
    const int x = int(v.TimeWidth + 3 * 100) + 50;
    EXPECT_EQ(pic.Pixel(x, y), marker);
    EXPECT_EQ(pic.Pixel(x, y + 1), marker);
    EXPECT_NE(pic.Pixel(x, y + 2), marker);
    EXPECT_NE(pic.Pixel(int(v.TimeWidth + 2 * 100) + 50, y), marker);  // only today's column
    // The triangle at the left edge, tip at x 4 beside the frame.
    EXPECT_EQ(pic.Pixel(1, y - 3), marker);
    EXPECT_EQ(pic.Pixel(4, y), marker);
    EXPECT_NE(pic.Pixel(5, y), marker);
}

TEST_F(WeekViewTest, LightStyleMarkerCrossesTheWholeView) {
    v.SetStyle(5);
    v.SetminHourHeight(40);
    // The same geometry as in the test before, so 14:45 again falls on row 420. The line is three
    // rows thick, with a paler row on each side.
    v.DayEventsHeight = 37;
    v.SetScrollPosition(12);
    v.Today = Date(2025, 3, 1, 14, 45);  // another week: style 5 draws all the same
    auto pic = Paint(751, 560);
    // One point near the left edge, one among the days and one near the right edge.
    for (int x : {2, 300, 740}) {
        EXPECT_EQ(pic.Pixel(x, 420), orv::Color(0x2A8DD4)) << x;
        EXPECT_EQ(pic.Pixel(x, 419), orv::Color(0xB1D6F0)) << x;
        EXPECT_EQ(pic.Pixel(x, 421), orv::Color(0xB1D6F0)) << x;
    }
}

TEST_F(WeekViewTest, MarkerAboveTheGridIsNotDrawn) {
    v.SetminHourHeight(40);
    v.SetScrollPosition(24);  // the grid's top lies 400 pixels above the view
    // Midnight lies at y -400, so 01:00 is at -360. The rows just under the band are checked
    // because a marker forced back into the view would show there.
    v.Today = Date(2025, 2, 6, 1, 0);
    auto pic = Paint(751, 560);
    for (int y = v.ViewHeight; y < v.ViewHeight + 10; ++y) EXPECT_NE(pic.Pixel(2, y), orv::Color(0xFF7F6E)) << y;
}

TEST_F(WeekViewTest, NightHoursAreShadedOnWorkingDays) {
    v.DayStartHour = 8;
    v.DayEndHour = 19;
    v.ColorWeekend = true;
    auto pic = Paint();
    auto at = [&](int column, double hour) {
        // A quarter past the hour is 10 pixels below the hour's line, and 50 pixels in is the
        // middle of the column, so the sample meets plain background.
        return pic.Pixel(int(v.TimeWidth + column * 100) + 50, int(v.ViewHeight + hour * 40));
    };
    const orv::Color night = v.ShiftColor(v.MyColors.DayBackColor, -5);
    EXPECT_EQ(at(2, 7.25), night);
    // The end hour itself is already night.
    EXPECT_EQ(at(2, 19.25), night);
    EXPECT_EQ(at(2, 12.25), v.MyColors.DayBackColor);
    EXPECT_EQ(at(5, 7.25), v.MyColors.WeekendBackColor);  // Saturday keeps its colour
}

TEST_F(WeekViewTest, ScrollBarThumb) {
    v.DayEventsHeight = 37;
    v.SetScrollPosition(12);
    // The two paints differ in the scroll bar alone, so comparing them finds the thumb without
    // naming its colour.
    v.ShowScrollBar = false;
    auto plain = Paint(751, 560);
    v.ShowScrollBar = true;
    auto shown = Paint(751, 560);
    ASSERT_EQ(v.HourHeight, 30);
    // The grid is 24 * 30 = 720 pixels high and 560 - 60 = 500 of it show; 347.2 is cut to 347.
    EXPECT_EQ(v.ScrollBarHeight, 347);  // 500 / 720 * 500
    // Top at 60 + 153 * 12 / 24 = 136.5, 9 pixels wide at the right edge.
    const int x = 751 - 5;
    for (int y : {140, 300, 480}) EXPECT_NE(shown.Pixel(x, y), plain.Pixel(x, y)) << y;
    // The thumb ends at 136.5 + 347 = 483.5, so both rows lie just outside it.
    for (int y : {133, 487}) EXPECT_EQ(shown.Pixel(x, y), plain.Pixel(x, y)) << y;
    EXPECT_EQ(shown.Pixel(751 - 11, 300), plain.Pixel(751 - 11, 300));
}

// ---- hour labels ---------------------------------------------------------------

TEST_F(WeekViewTest, HourLabelTexts) {
    // Where a label carries AM or PM, 13 o'clock becomes 01 while midnight stays 00 and noon 12. A
    // forced marker follows the pattern directly, so "HH" gives "00AM" and "HH " gives "00 AM".
    struct Case {
        const char* format;
        const char* pattern;
        bool force;
        const char* texts[4];  // 0, 9, 12 and 13 o'clock
    } cases[] = {
        {"HH", "HH", false, {"00", "09", "12", "13"}},
        {"HH", "HH", true, {"00AM", "09AM", "12PM", "01PM"}},
        {"HH (A)", "HH A", false, {"00 AM", "09 AM", "12 PM", "01 PM"}},
        {"HH (A)", "HH ", false, {"00 ", "09 ", "12 ", "13 "}},
        {"HH (A)", "HH ", true, {"00 AM", "09 AM", "12 PM", "01 PM"}},
        {"", "", true, {"00 AM", "09 AM", "12 PM", "01 PM"}},
    };
    const int hours[4] = {0, 9, 12, 13};
    for (const Case& c : cases) {
        v.MyStyle.WTimeFormat = c.format;
        v.ForceAM_PM = c.force;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(v.getTimeTextForWeek(c.pattern, hours[i] + 1, 1, Date(2025, 2, 3, hours[i], 0)),
                      QString(c.texts[i]))
                << c.format << " / " << c.pattern << " / " << c.force;
    }
}

TEST_F(WeekViewTest, NightRowLabelsGiveRanges) {
    v.HideNightTime = true;
    v.DayStartHour = 8;
    v.DayEndHour = 19;
    // Row 0 stands for the hours before the day and row 13, the number VisibleHours() returns, for
    // those after it. Row 3 is 10 o'clock, so the day's rows begin at 1 with 08.
    ASSERT_EQ(v.VisibleHours(), 13);
    // A pattern ending in a space keeps it at both ends of the range, hence two blanks before the
    // dash in the last case.
    struct Case {
        const char* format;
        const char* pattern;
        const char* firstRow;
        const char* lastRow;
    } cases[] = {
        {"HH", "HH", "00 - 08", "20 - 00"},
        {"HH (A)", "HH A", "00 AM - 08 AM", "08 PM - 00 AM"},
        {"HH (A)", "HH ", "00  - 08 ", "20  - 00 "},
    };
    for (const Case& c : cases) {
        v.MyStyle.WTimeFormat = c.format;
        EXPECT_EQ(v.getTimeTextForWeek(c.pattern, 0, 0, Date(2025, 2, 3, 0, 0)), QString(c.firstRow)) << c.format;
        EXPECT_EQ(v.getTimeTextForWeek(c.pattern, 13, 0, Date(2025, 2, 3, 20, 0)), QString(c.lastRow)) << c.format;
        // A row of the day is a plain label.
        EXPECT_FALSE(v.getTimeTextForWeek(c.pattern, 3, 0, Date(2025, 2, 3, 10, 0)).contains(" - ")) << c.format;
    }
    // The loop left the format of its last case behind.
    v.MyStyle.WTimeFormat = "HH";
    // The range shows whole hours only, so 8.5 still reads 08.
    v.DayStartHour = 8.5;
    EXPECT_EQ(v.getTimeTextForWeek("HH", 0, 0, Date(2025, 2, 3, 0, 0)), QString("00 - 08"));
    v.HideNightTime = false;
    EXPECT_EQ(v.getTimeTextForWeek("HH", 0, 0, Date(2025, 2, 3, 0, 0)), QString("00"));
}
