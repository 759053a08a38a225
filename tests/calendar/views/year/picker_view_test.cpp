// The picker view's day grid, its month chooser and the year picker as painted.
#include "CalendarFixture.h"
#include "calendar/views/year/CalendarYearPicker.h"
#include "calendar/views/year/YearGeometry.h"

#include <QWidget>
#include <gtest/gtest.h>

using orv::Date;

namespace {

// March 2026 starts on a Sunday: with Monday first the grid runs from
// 23 February, in 6 rows.
CalendarFixture dayPicker(int64_t style, int w = 300, int h = 279) {
    return CalendarFixture(0, style, w, h, Date(2026, 3, 15));
}

TEST(PickerView, CellSizesAndMarks) {
    CalendarFixture f = dayPicker(3);
    f.view.LastDayOver = 9;  // row 1, column 1
    f.view.SelStart = Date(2026, 3, 18);
    f.view.SelEnd = Date(2026, 3, 19);
    const orv::Picture p = f.PaintPicker();
    ASSERT_EQ(f.view.WeeksPerMonth, 6);
    // cells 42.857 x 40 from y 39; marks fill 43 x 40
    EXPECT_EQ(At(p, 43, 79), f.C(21));
    EXPECT_EQ(At(p, 83, 118), f.C(21));  // (style 3 draws double column lines at 84 and 85)
    EXPECT_NE(At(p, 43, 119), f.C(21));
    EXPECT_NE(At(p, 42, 80), f.C(21));
    // the displayed date (Sunday 15 March: row 2, column 6) is marked too
    EXPECT_EQ(At(p, 259, 121), f.C(21));
    // the selection: Wednesday and Thursday of row 3
    EXPECT_EQ(At(p, 88, 161), f.C(20));
    EXPECT_EQ(At(p, 131, 161), f.C(20));
    EXPECT_NE(At(p, 174, 161), f.C(20));
    // header band over 39 pixels in style 3, arrows tipped at 5 and W - 6
    EXPECT_EQ(At(p, 150, 37), f.C(10));
    EXPECT_EQ(At(p, 5, 11), f.C(22));
    EXPECT_EQ(At(p, 294, 11), f.C(22));
    EXPECT_EQ(At(p, 9, 15), f.C(22));
    EXPECT_NE(At(p, 9, 16), f.C(22));
}

TEST(PickerView, TodayWinsAndStyleFiveOutlines) {
    CalendarFixture f = dayPicker(5);
    const Date today(2026, 3, 18, 12);  // the picker reads the clock
    f.view.clock = today;
    f.view.SetDisplayDate(today);
    f.view.LastDayOver = 1;
    const orv::Picture p = f.PaintPicker();
    // style 5: a 22-pixel band, the rest of the header in the background
    EXPECT_EQ(At(p, 150, 20), f.C(10));
    EXPECT_EQ(At(p, 150, 25), f.C(19));
    // the hovered first cell is outlined, not filled
    EXPECT_EQ(At(p, 20, 40), f.C(21));
    EXPECT_NE(At(p, 20, 45), f.C(21));
    // somewhere in the grid today's cell is filled in entry 7
    int todayPixels = 0;
    for (int y = 39; y < 279; ++y)
        for (int x = 0; x < 300; ++x) todayPixels += At(p, x, y) == f.C(7);
    EXPECT_GT(todayPixels, 42 * 30);
}

TEST(PickerView, OtherMonthDaysVanishInTheBackgroundColour) {
    CalendarFixture f = dayPicker(3);
    f.view.MyColors[23] = f.view.MyColors[19];
    f.view.LastDayOver = 1;  // 23 February: even its hover mark goes
    const orv::Picture p = f.PaintPicker();
    for (int x = 1; x < 41; ++x)
        for (int y = 40; y < 78; ++y) ASSERT_EQ(At(p, x, y), f.C(19)) << x << "," << y;
}

TEST(PickerView, NoRowsDrawsNoCells) {
    CalendarFixture f = dayPicker(3);
    f.PaintPicker();
    f.view.WeeksPerMonth = 0;  // the range is cached: nothing sets it again
    const orv::Picture p = f.PaintPicker();
    EXPECT_EQ(At(p, 20, 100), f.C(19));  // background only below the header
}

TEST(PickerMonth, CellsOfTheMonthChooser) {
    // months clear of the current one, whose cell takes entry 7 first
    const int now = 5;
    const int hover = now % 12 + 1, shown = (now + 1) % 12 + 1;
    CalendarFixture f(0, 3, 300, 279, Date(2026, shown, 15));
    f.view.clock = Date(2026, now, 9, 12);
    f.view.PickerView = 1;
    f.view.LastDayOver = hover;
    const orv::Picture p = f.PaintPicker();
    // cells 75 x 80 from y 39, four to a row; marks fill them whole
    auto left = [](int month) { return (month - 1) % 4 * 75; };
    auto top = [](int month) { return 39 + (month - 1) / 4 * 80; };
    EXPECT_EQ(At(p, left(hover) + 1, top(hover) + 1), f.C(21));
    EXPECT_EQ(At(p, left(hover) + 72, top(hover) + 79), f.C(21));
    EXPECT_NE(At(p, left(hover) + 1, top(hover) + 81), f.C(21));
    EXPECT_EQ(At(p, left(shown) + 2, top(shown) + 2), f.C(21));  // the displayed month
    EXPECT_EQ(At(p, left(now) + 2, top(now) + 2), f.C(7));       // the current month, by number
}

TEST(PickerMonth, WindowBackgroundBehindATransparentHeader) {
    QWidget window;
    QPalette pal = window.palette();
    pal.setColor(QPalette::Window, QColor(0x12, 0x34, 0x56));
    window.setPalette(pal);
    CalendarFixture f = dayPicker(3);
    f.view.setParent(&window);
    f.view.TransparentBackground = true;
    f.view.PickerView = 1;
    const orv::Picture p = f.PaintPicker();
    EXPECT_EQ(At(p, 150, 30), 0x123456u);
    EXPECT_EQ(At(p, 0, 39), f.C(0));  // the frame encloses the grid only
    EXPECT_NE(At(p, 0, 30), f.C(0));
    f.view.setParent(nullptr);
}

// Rows of the picture holding pixels of colour c, as runs of consecutive rows.
std::vector<std::pair<int, int>> rowRuns(const orv::Picture& p, orv::Color c) {
    std::vector<std::pair<int, int>> runs;
    for (int y = 0; y < p.Height(); ++y) {
        bool any = false;
        for (int x = 0; x < p.Width() && !any; ++x) any = At(p, x, y) == c;
        if (!any) continue;
        if (!runs.empty() && runs.back().second == y - 1)
            runs.back().second = y;
        else
            runs.push_back({y, y});
    }
    return runs;
}

// Left and right ends of the pixels of colour c on row y.
std::pair<int, int> extent(const orv::Picture& p, int y, orv::Color c) {
    int lo = -1, hi = -1;
    for (int x = 0; x < p.Width(); ++x)
        if (At(p, x, y) == c) {
            if (lo < 0) lo = x;
            hi = x;
        }
    return {lo, hi};
}

TEST(YearPicker, MarksTheFirstDateInEachSection) {
    // shown 15 March 2026: the first date is 23 February 2026
    CalendarFixture f = dayPicker(3, 600, 300);
    f.view.mYearPicker = std::make_shared<CalendarYearPicker>("Decades", "Years", "Months");
    const orv::Picture p = f.PaintPicker();
    EXPECT_EQ(At(p, 300, 5), f.C(10));
    // three marks (decade, year digit, month), each on a row of its own
    const auto runs = rowRuns(p, f.C(20));
    ASSERT_EQ(runs.size(), 3u);
    auto marked = [&](int run) { return extent(p, (runs[size_t(run)].first + runs[size_t(run)].second) / 2, f.C(20)); };
    // one row of twelve decades 49.83 wide from x 1: 2020 is the eleventh (1920 to 2030)
    EXPECT_NEAR(marked(0).first, 1 + 10 * 49.83, 1.5);
    EXPECT_NEAR(marked(0).second, 1 + 11 * 49.83, 1.5);
    // ten year digits 59.8 wide: the 6 of 2026
    EXPECT_NEAR(marked(1).first, 1 + 6 * 59.8, 1.5);
    EXPECT_NEAR(marked(1).second, 1 + 7 * 59.8, 1.5);
    // twelve months: February
    EXPECT_NEAR(marked(2).first, 1 + 1 * 49.83, 1.5);
    EXPECT_NEAR(marked(2).second, 1 + 2 * 49.83, 1.5);

    // the month chooser hands over to it as well
    f.view.PickerView = 1;
    EXPECT_EQ(rowRuns(f.PaintPicker(), f.C(20)).size(), 3u);
}

TEST(YearPicker, NarrowControlsKeepOneColumn) {
    for (int w : {1, 8, 20}) {
        CalendarFixture f = dayPicker(5, w, 200);
        f.view.mYearPicker = std::make_shared<CalendarYearPicker>("D", "Y", "M");
        f.PaintPicker();  // no column count of zero to divide by
    }
}

TEST(YearPicker, WindowColourAndGradient) {
    CalendarFixture f = dayPicker(3);
    CalendarYearPicker picker("a", "b", "c");
    EXPECT_EQ(picker.GetWindowColor(f.view), 0xEDEDEDu);  // no window colour of its own
    orv::Picture p(10, 11, false);
    picker.gradient(p.Graphics(), 0, 10, 0x80000000u, 0x800000FFu, true);
    EXPECT_EQ(p.Pixel(3, 0), 0x000000u);   // opaque, from c1 at row 0
    EXPECT_EQ(p.Pixel(3, 10), 0x0000FFu);  // to c2 at row start + length
    orv::Picture q(4, 4, false);
    picker.gradient(q.Graphics(), 0, 0, 0x000000, 0x000000, true);
    EXPECT_EQ(q.Pixel(1, 1), 0xFFFFFFu);  // nothing for a length of 0
}

}  // namespace
