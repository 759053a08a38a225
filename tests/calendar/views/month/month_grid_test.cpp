// The month grid: header band, columns, today, selection, neighbouring
// months, lines, week-number badges, frame and the placement of day numbers.
#include "MonthFixture.h"

namespace {

using Date = orv::Date;
using Color = orv::Color;

class MonthGrid : public MonthFixture {
protected:
    static constexpr int Width = 700, Height = 648;  // 100 x 100 cells
    // Leftmost and rightmost columns with ink other than `background` in the
    // band of a cell's day number.
    std::pair<int, int> numberInk(const QImage& img, int cell, Color background) {
        int left = 10000, right = -1;
        const int top = int(cellTop(cell)) + 2, x0 = int(cellX(cell)) + 2;
        for (int y = top; y < top + 20; ++y)
            for (int x = x0; x < x0 + int(w) - 3; ++x)
                if (pixel(img, x, y) != background) {
                    left = std::min(left, x - int(cellX(cell)));
                    right = std::max(right, x - int(cellX(cell)));
                }
        return {left, right};
    }
};

TEST_F(MonthGrid, LightStyle) {
    const QImage img = paint(Width, Height);
    const auto& c = view.MyColors;
    EXPECT_EQ(pixel(img, 350, 5), c[10]);  // header band
    // Weekend columns (Saturday, Sunday are the last two with Monday first).
    EXPECT_EQ(pixel(img, 550, 100), c[11]);
    EXPECT_EQ(pixel(img, 650, 100), c[11]);
    EXPECT_EQ(pixel(img, 450, 100), c[12]);
    // Grid lines between the columns and above every row.
    EXPECT_EQ(pixel(img, 100, 200), c[1]);
    EXPECT_EQ(pixel(img, 50, 148), c[1]);
    // Today (Tuesday 10 March): a 5 px band in entry 7, the rest of the cell plain.
    const int today = cellOf(Date(2026, 3, 10));
    const int tx = int(cellX(today)), ty = int(cellTop(today));
    EXPECT_EQ(pixel(img, tx + 50, ty + 1), c[7]);
    EXPECT_EQ(pixel(img, tx + 50, ty + 5), c[7]);
    EXPECT_EQ(pixel(img, tx + 50, ty + 6), c[12]);
    EXPECT_EQ(pixel(img, tx + 50, ty + 60), c[12]);
    // Today's weekday highlighted behind its name.
    EXPECT_EQ(pixel(img, int(cellX(1)) + 2, 30), c[27]);
    EXPECT_EQ(pixel(img, int(cellX(2)) + 2, 30), c[10]);
    // Day numbers start 9 px into their column.
    const auto [left, right] = numberInk(img, cellOf(Date(2026, 3, 4)), c[12]);
    EXPECT_GE(left, 9);
    EXPECT_LE(left, 10);
}

TEST_F(MonthGrid, DarkStyle) {
    style(3);
    const QImage img = paint(Width, Height);
    const auto& c = view.MyColors;
    // No weekend colour in the dark style; today's whole cell is filled.
    EXPECT_EQ(pixel(img, 650, 100), c[12]);
    const int today = cellOf(Date(2026, 3, 10));
    EXPECT_EQ(pixel(img, int(cellX(today)) + 50, int(cellTop(today)) + 60), c[7]);
    // Day numbers end 3 px before their column's right edge.
    const auto [left, right] = numberInk(img, cellOf(Date(2026, 3, 4)), c[12]);
    EXPECT_LE(right, 100 - 3 - 1);
    EXPECT_GE(right, 100 - 3 - 3);
}

TEST_F(MonthGrid, PrintingWithoutTodaysMarks) {
    QImage img(Width, Height, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    {
        orv::Graphics g(&img);
        w = 100, h = 100;
        view.HeaderHeight = 48;
        view.DrawBackgroundMonth(g, 6, w, h, false);
    }
    const int today = cellOf(Date(2026, 3, 10));
    EXPECT_EQ(count(img, int(cellX(today)), int(cellTop(today)), 100, 100, view.MyColors[7]), 0);
    EXPECT_EQ(pixel(img, int(cellX(1)) + 2, 30), view.MyColors[10]);
}

TEST_F(MonthGrid, SelectionFillsOnlyAWholeRange) {
    // Distinct colours: in the light style selection, today and accent share one.
    view.MyColors[9] = 0x123456;
    view.MyColors[28] = 0x00FF00;
    const Color sel = view.MyColors[9];
    const int c12 = cellOf(Date(2026, 3, 12)), c14 = cellOf(Date(2026, 3, 14)), c16 = cellOf(Date(2026, 3, 16));
    view.SelStart = Date(2026, 3, 12);
    EXPECT_EQ(count(paint(Width, Height), 0, 48, Width, 600, sel), 0);  // no end: nothing selected
    view.SelEnd = Date(2026, 3, 14, 10, 0, 0);
    QImage img = paint(Width, Height);
    EXPECT_EQ(pixel(img, int(cellX(c12)) + 50, int(cellTop(c12)) + 60), sel);
    EXPECT_EQ(pixel(img, int(cellX(c14)) + 50, int(cellTop(c14)) + 60), sel);
    EXPECT_NE(pixel(img, int(cellX(c16)) + 50, int(cellTop(c16)) + 60), sel);
    // Selected numbers take entry 28 in the light style.
    EXPECT_GT(count(img, int(cellX(c12)), int(cellTop(c12)), 40, 25, view.MyColors[28]), 0);
    view.SelEnd = Date(2026, 3, 11);  // ends before it starts
    EXPECT_EQ(count(paint(Width, Height), 0, 48, Width, 600, sel), 0);
}

TEST_F(MonthGrid, NeighbouringMonthsFilledOverToday) {
    view.MyStyle.MOtherMonthFill = true;
    view.Today = Date(2026, 2, 24, 9, 0, 0);
    const QImage img = paint(Width, Height);
    const Color fill = view.MyColors[18];
    EXPECT_EQ(pixel(img, 50, 48 + 60), fill);                                 // 23 February
    EXPECT_EQ(pixel(img, 150, 48 + 3), fill);                                 // today, covered
    EXPECT_EQ(pixel(img, 50, 48 + 160), view.MyColors[12]);                   // 2 March
    EXPECT_EQ(pixel(img, int(cellX(37)) + 50, int(cellTop(37)) + 60), fill);  // 1 April
}

TEST_F(MonthGrid, WeekendColumnsFollowTheFirstWeekday) {
    view.SetFirstDayOfWeek(1);  // Sunday first
    const QImage img = paint(Width, Height);
    EXPECT_EQ(pixel(img, 50, 100), view.MyColors[11]);
    EXPECT_EQ(pixel(img, 650, 100), view.MyColors[11]);
    EXPECT_EQ(pixel(img, 550, 100), view.MyColors[12]);
}

TEST_F(MonthGrid, GradientTileInEveryColumn) {
    view.MyStyle.GradientBack = true;
    view.MyColors[12] = 0x000000;
    view.MyColors[29] = 0x0000FF;
    const QImage img = paint(Width, Height);
    for (int x : {50, 550, 650}) {
        EXPECT_EQ(pixel(img, x, 48 + 30) & 0xFFFF00, 0u);
        EXPECT_LT(qBlue(img.pixel(x, 48 + 30)), qBlue(img.pixel(x, 48 + 90)));
    }
}

TEST_F(MonthGrid, WeekNumbersAndFrame) {
    view.DisplayWeeknumber = true;
    QImage img = paint(Width, Height);
    const Color badge = view.MyColors[15];
    // Left-placed numbers: the badge at the column's right end (x 76 to 88),
    // 5 px below every row's top.
    EXPECT_EQ(pixel(img, 76, 48 + 9), badge);
    EXPECT_EQ(pixel(img, 76, 148 + 9), badge);
    EXPECT_EQ(pixel(img, 50, 48 + 9), view.MyColors[12]);
    style(3);
    img = paint(Width, Height);
    EXPECT_EQ(pixel(img, 11, 48 + 9), view.MyColors[15]);
    // The frame round the grid, not round the header.
    EXPECT_EQ(pixel(img, 0, 300), view.MyColors[0]);
    EXPECT_EQ(pixel(img, Width - 1, 300), view.MyColors[0]);
    EXPECT_EQ(pixel(img, 300, Height - 1), view.MyColors[0]);
    EXPECT_EQ(pixel(img, 0, 10), view.MyColors[10]);
}

// Day names in the first row's cells instead of the header ("Mon. 23").
TEST_F(MonthGrid, DayNamesInTheFirstRow) {
    style(1);
    const QImage img = paint(Width, Height);
    const auto& c = view.MyColors;
    EXPECT_EQ(count(img, 0, 29, Width, 19, c[10]), Width * 19);  // no names in the header
    const auto first = numberInk(img, 0, c[12]);
    const auto second = numberInk(img, 7, c[12]);
    EXPECT_EQ(second.second, first.second);     // both end at the same inset
    EXPECT_LT(first.first, second.first - 20);  // "Mon. 23" is much longer than "2"
}

TEST_F(MonthGrid, TransparentHeaderLeavesTheBackground) {
    view.TransparentBackground = true;
    const QImage img = paint(Width, Height);
    EXPECT_EQ(pixel(img, 5, 5), 0xFFFFFFu);
    view.TransparentBackground = false;
}

}  // namespace
