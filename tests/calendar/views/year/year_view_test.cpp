// The year view as painted: months stamped where the arrangement puts them,
// grid lines by style, coloured days, contrasting numbers, today's mark.
#include "CalendarFixture.h"
#include "calendar/views/year/CalendarYearColors.h"
#include "calendar/views/year/YearGeometry.h"

#include <gtest/gtest.h>

using orv::Date;

namespace {

// Pixel just inside the top-left corner of a day cell, clear of its number.
struct Cell {
    int x, top;
};

// The cell of day `day` in month index m (0-based) of a 2026 year view with
// weeks starting on Monday.
Cell cellOf(const YearLayout& l, int m, int64_t day) {
    const Date first(2026, m + 1, 1);
    const int64_t lead = (first.DayOfWeek() + 5) % 7;  // Monday 0 .. Sunday 6
    const int64_t index = (lead == 0 ? 7 : lead) + day - 1;
    return {int(l.FloorOriginX(m) + (index % 7) * l.cellWidth),
            int(l.FloorOriginY(m) + 22 + (index / 7) * l.cellHeight)};
}

TEST(YearView, MonthsStampedWhereTheArrangementPutsThem) {
    CalendarFixture f(1, 5, 900, 600, Date(2026, 6, 15));
    f.view.Border = false;
    const orv::Picture p = f.PaintYear();
    const YearLayout l = ComputeYearLayout(900, 600, 12, 0, 0);
    EXPECT_EQ(f.view.HeaderHeight, 22);
    for (int m = 0; m < 12; ++m) {
        // header band at the month's corner, the other-day column below it
        EXPECT_EQ(At(p, int(l.FloorOriginX(m)) + 1, int(l.FloorOriginY(m)) + 1), f.C(10)) << m;
        const Cell c = cellOf(l, m, 8);  // the 8th is never a leading day
        EXPECT_TRUE(At(p, c.x + 2, c.top + 2) == f.C(12) || At(p, c.x + 2, c.top + 2) == f.C(11)) << m;
    }
    // rows 197 to 200 lie in the row gap: the view's background
    EXPECT_EQ(At(p, 100, 198), f.C(13));
    EXPECT_EQ(At(p, 100, 200), f.C(13));
    EXPECT_EQ(At(p, 100, 201), f.C(10));
    // style 5 colours the weekend columns (Saturday and Sunday last)
    const Cell sat = cellOf(l, 0, 3), mon = cellOf(l, 0, 5);  // 3 Jan 2026 is a Saturday
    EXPECT_EQ(At(p, sat.x + 2, sat.top + 2), f.C(11));
    EXPECT_EQ(At(p, mon.x + 2, mon.top + 2), f.C(12));
}

TEST(YearView, WideAreaOverlapsItsRowsByTheNegativeGap) {
    CalendarFixture f(1, 5, 1300, 500, Date(2026, 6, 15));
    f.view.Border = false;
    const orv::Picture p = f.PaintYear();
    EXPECT_EQ(At(p, 1, 249), f.C(10));    // the second row starts at 249
    EXPECT_EQ(At(p, 0, 248), f.C(1));     // the first row's grid frame, which ends at 250
    EXPECT_EQ(At(p, 0, 249), f.C(10));    // is covered by the second row
    EXPECT_EQ(At(p, 1299, 499), f.C(1));  // the last month's grid frame ends on the last pixel
    EXPECT_EQ(At(p, 1089, 260), f.C(10));
}

TEST(YearView, GridLinesByStyle) {
    const YearLayout l = ComputeYearLayout(900, 600, 12, 0, 0);
    const int x0 = int(l.FloorOriginX(1)), y0 = int(l.FloorOriginY(1)) + 22;
    {
        CalendarFixture f(1, 5, 900, 600, Date(2026, 6, 15));
        const orv::Picture p = f.PaintYear();
        EXPECT_EQ(At(p, x0 + 32, y0 + 15), f.C(1));                // solid column line
        EXPECT_EQ(At(p, x0 + 15, y0 + 29), f.C(1));                // solid row line
        EXPECT_EQ(At(p, x0, int(l.FloorOriginY(1)) + 5), f.C(0));  // border around the month
    }
    {
        CalendarFixture f(1, 3, 900, 600, Date(2026, 6, 15));
        const orv::Picture p = f.PaintYear();
        EXPECT_EQ(At(p, x0 + 31, y0 + 15), f.C(1));   // double column line: entry 1 left,
        EXPECT_EQ(At(p, x0 + 32, y0 + 15), f.C(25));  // entry 25 on the line
        EXPECT_NE(At(p, x0 + 15, y0 + 29), f.C(1));   // no row lines
    }
}

TEST(YearView, SmallestAreas) {
    {
        CalendarFixture f(1, 5, 140, 49, Date(2026, 6, 15));
        f.view.HeaderHeight = 7;
        const orv::Picture p = f.PaintYear();
        EXPECT_EQ(At(p, 3, 3), 0xFFFFFFu);  // untouched
        EXPECT_EQ(f.view.HeaderHeight, 7);
    }
    {
        CalendarFixture f(1, 5, 140, 55, Date(2026, 6, 15));  // cells would be 0 pixels high
        const orv::Picture p = f.PaintYear();
        EXPECT_EQ(At(p, 3, 3), f.C(13));
        EXPECT_EQ(At(p, 70, 30), f.C(13));
    }
    {
        CalendarFixture f(1, 5, 140, 56, Date(2026, 6, 15));  // 2 rows of 6, cells 3 x 1
        f.view.Border = false;
        const orv::Picture p = f.PaintYear();
        int header = 0;
        for (int y = 0; y < 56; ++y)
            for (int x = 0; x < 140; ++x) header += At(p, x, y) == f.C(10);
        EXPECT_GT(header, 12 * 100);  // twelve header bands, mostly free of text
    }
    for (int64_t months : {int64_t(1), int64_t(7), int64_t(500)}) {
        CalendarFixture f(1, 5, 900, 600, Date(2026, 6, 15));
        f.view.SetYearMonthsAmount(months);
        f.PaintYear();  // no division by a single row or column, no overflow
    }
}

TEST(YearView, HeatMapColoursAndNumbers) {
    CalendarFixture f(1, 5, 900, 600, Date(2026, 6, 15));
    f.view.SetYearHeatMap(true);
    f.Add(Date(2026, 3, 2, 9), Date(2026, 3, 2, 10), 0x0000FF);
    for (int i = 0; i < 2; ++i) f.Add(Date(2026, 3, 3, 9 + i), Date(2026, 3, 3, 10 + i), 0x0000FF);
    for (int i = 0; i < 4; ++i) f.Add(Date(2026, 3, 4, 9 + i), Date(2026, 3, 4, 10 + i), 0x0000FF);
    const orv::Picture p = f.PaintYear();
    const YearLayout l = ComputeYearLayout(900, 600, 12, 0, 0);
    const Cell one = cellOf(l, 2, 2), two = cellOf(l, 2, 3), four = cellOf(l, 2, 4), none = cellOf(l, 2, 5);
    EXPECT_EQ(At(p, one.x + 2, one.top + 2), YearHeatColor(1, 4));
    EXPECT_EQ(At(p, two.x + 2, two.top + 2), YearHeatColor(2, 4));
    EXPECT_EQ(At(p, four.x + 2, four.top + 2), YearHeatColor(4, 4));
    EXPECT_EQ(At(p, none.x + 2, none.top + 2), f.C(12));
    ASSERT_EQ(f.view.DayColor.size(), 367u);
    EXPECT_FALSE(f.view.DisplayEvents.empty());  // kept: the next paint reuses the colours
}

TEST(YearView, SeveralColoursAsStripes) {
    CalendarFixture f(1, 5, 900, 600, Date(2026, 6, 15));
    f.view.SetYearMultipleEvents(true);
    const orv::Color red = 0xE02020, green = 0x20C020, blue = 0x2020E0;
    f.Add(Date(2026, 5, 12, 8), Date(2026, 5, 12, 9), red);
    f.Add(Date(2026, 5, 12, 10), Date(2026, 5, 12, 11), green);
    f.Add(Date(2026, 5, 12, 12), Date(2026, 5, 12, 13), red);
    f.Add(Date(2026, 5, 12, 14), Date(2026, 5, 12, 15), blue);
    const orv::Picture p = f.PaintYear();
    const YearLayout l = ComputeYearLayout(900, 600, 12, 0, 0);
    const Cell c = cellOf(l, 4, 12);
    // cell height 29: stripes of 9.33 from 1 below the row's top
    EXPECT_EQ(At(p, c.x + 2, c.top + 2), red);
    EXPECT_EQ(At(p, c.x + 2, c.top + 14), green);
    EXPECT_EQ(At(p, c.x + 2, c.top + 26), blue);
    EXPECT_EQ(At(p, c.x, c.top + 14), f.C(1));  // inside the grid lines
}

// How many pixels of the cell lie near each candidate colour.
int nearCount(const orv::Picture& p, Cell c, int w, int h, orv::Color target) {
    int n = 0;
    for (int y = c.top + 1; y < c.top + h; ++y)
        for (int x = c.x + 1; x < c.x + w; ++x) {
            const orv::Color px = At(p, x, y);
            if (std::abs(orv::Red(px) - orv::Red(target)) + std::abs(orv::Green(px) - orv::Green(target)) +
                    std::abs(orv::Blue(px) - orv::Blue(target)) <
                90)
                ++n;
        }
    return n;
}

TEST(YearView, DayNumbersContrastWithTheirDay) {
    CalendarFixture f(1, 5, 900, 600, Date(2026, 6, 15));
    f.view.MyColors[4] = 0x101010;  // dark numbers; their inverse is light
    const orv::Color darkGrey = orv::RGB(77, 77, 77), lightGrey = orv::RGB(204, 204, 204);
    const orv::Color darkRed = orv::RGB(217, 0, 0), brightRed = orv::RGB(242, 0, 0);
    f.Add(Date(2026, 2, 10, 9), Date(2026, 2, 10, 10), darkGrey);
    f.Add(Date(2026, 2, 11, 9), Date(2026, 2, 11, 10), lightGrey);
    f.Add(Date(2026, 2, 12, 9), Date(2026, 2, 12, 10), darkRed);
    f.Add(Date(2026, 2, 13, 9), Date(2026, 2, 13, 10), brightRed);
    const orv::Picture p = f.PaintYear();
    const YearLayout l = ComputeYearLayout(900, 600, 12, 0, 0);
    const orv::Color inverse = CalendarView::InvertColor(0x101010);
    struct Case {
        int64_t day;
        bool inverted;
    };
    for (const Case& k : {Case{10, true}, Case{11, false}, Case{12, true}, Case{13, false}}) {
        const Cell c = cellOf(l, 1, k.day);
        const int light = nearCount(p, c, 32, 29, inverse), dark = nearCount(p, c, 32, 29, 0x101010);
        if (k.inverted) {
            EXPECT_GT(light, 5) << k.day;
            EXPECT_EQ(dark, 0) << k.day;
        } else {
            EXPECT_GT(dark, 5) << k.day;
            EXPECT_EQ(light, 0) << k.day;
        }
    }
}

TEST(YearView, TodayMarkedInItsOwnMonthOnly) {
    // 29 June 2026 is a Monday: July's grid starts with it as a leading day
    const YearLayout l = ComputeYearLayout(900, 600, 12, 0, 0);
    const Cell june = cellOf(l, 5, 29), july = {int(l.FloorOriginX(6)), int(l.FloorOriginY(6)) + 22};
    for (bool mark : {true, false}) {
        CalendarFixture f(1, 5, 900, 600, Date(2026, 6, 15));
        f.view.Today = Date(2026, 6, 29, 15);
        const orv::Picture p = f.PaintYear(false, mark);
        const orv::Color outline = CalendarView::mixColor(f.C(7), f.C(1), 96);
        EXPECT_EQ(At(p, june.x + 2, june.top + 2) == f.C(7), mark);
        EXPECT_EQ(At(p, june.x, june.top + 5) == outline, mark);
        EXPECT_NE(At(p, july.x + 2, july.top + 2), f.C(7));
    }
    // the day's colour covers today's fill; the outline stays
    CalendarFixture f(1, 5, 900, 600, Date(2026, 6, 15));
    f.view.Today = Date(2026, 6, 29, 15);
    f.Add(Date(2026, 6, 29, 9), Date(2026, 6, 29, 10), 0x33AA33);
    const orv::Picture p = f.PaintYear();
    EXPECT_EQ(At(p, june.x + 2, june.top + 2), 0x33AA33u);
    EXPECT_EQ(At(p, june.x, june.top + 5), CalendarView::mixColor(f.C(7), f.C(1), 96));
}

TEST(YearView, LongTitleStaysInItsMonth) {
    CalendarFixture f(1, 5, 900, 600, Date(2026, 6, 15));
    f.view.MonthNames[1] = "";
    f.view.MonthNames[2] = QString("February").repeated(6);
    f.view.Border = false;
    const orv::Picture p = f.PaintYear();
    int before = 0, inside = 0;
    for (int y = 0; y < 10; ++y) {  // above the weekday initials
        for (int x = 150; x < 225; ++x) before += At(p, x, y) != f.C(10);
        for (int x = 225; x < 450; ++x) inside += At(p, x, y) != f.C(10);
    }
    EXPECT_EQ(before, 0);  // shortened and begun at the month's own left edge
    EXPECT_GT(inside, 100);
}

TEST(YearView, PrintingPaintsNoBackground) {
    CalendarFixture f(1, 5, 900, 600, Date(2026, 6, 15));
    const orv::Picture p = f.PaintYear(true, false);
    EXPECT_EQ(At(p, 100, 198), 0xFFFFFFu);  // the page shows through the row gap
    EXPECT_EQ(At(p, 0, 205), f.C(0));       // the months are drawn as on screen
    EXPECT_EQ(At(p, 5, 203), f.C(10));
}

TEST(YearView, ColoursFollowTheEvents) {
    CalendarFixture f(1, 5, 900, 600, Date(2026, 6, 15));
    f.Add(Date(2026, 4, 20, 9), Date(2026, 4, 22, 10), 0x8040C0);
    f.PaintYear();
    ASSERT_EQ(f.view.DayColor.size(), 367u);
    for (int n : {110, 111, 112})  // 20 to 22 April
        ASSERT_TRUE(f.view.DayColor[n]) << n;
    EXPECT_FALSE(f.view.DayColor[113]);
    // a new event empties the display list, and the next paint recolours
    f.Add(Date(2026, 4, 25, 9), Date(2026, 4, 25, 10), 0x8040C0);
    EXPECT_TRUE(f.view.DisplayEvents.empty());
    f.PaintYear();
    EXPECT_TRUE(f.view.DayColor[115]);
}

}  // namespace
