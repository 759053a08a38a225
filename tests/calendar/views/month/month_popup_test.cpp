// The day pop-up: panel geometry, moving it inside the control, further
// columns, the rows it lists and where the pointer finds them, and controls
// too small for a row.
#include "MonthFixture.h"

namespace {

using Date = orv::Date;

class MonthPopup : public MonthFixture {
protected:
    void SetUp() override {
        MonthFixture::SetUp();
        view.MonthsPopup.SQLDate = "2026-03-18";
    }
    // Lays the month out (so the list holds the day's events), then draws the
    // pop-up alone on a fresh picture of width x height.
    QImage popup(int width, int height, int64_t x, int64_t y, int64_t pw, int64_t ph) {
        paint(1000, 700);
        QImage img(width, height, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::white);
        orv::Graphics g(&img);
        g.TextSize = view.MyStyle.MDayNameTextSize;
        headerWidth = g.StringWidth(Date(2026, 3, 18).LongDate());
        view.MonthsPopup.Visible = true;
        view.DrawMonthPopup(g, x, y, pw, ph);
        return img;
    }
    int64_t panelWidth(int64_t w0) const { return int64_t(std::max(headerWidth + 24, double(w0)) + 20); }
    std::vector<CalendarEventPtr> meetings() {
        std::vector<CalendarEventPtr> out;
        for (auto& e : view.DisplayEvents)
            if (e->Title.startsWith("Meeting")) out.push_back(e);
        return out;
    }
    double headerWidth = 0;
};

TEST_F(MonthPopup, PanelThatFits) {
    addTimed(3, 18);
    const QImage img = popup(1000, 700, 200, 100, 144, 110);
    const auto& p = view.MonthsPopup;
    const int64_t W0 = panelWidth(144);
    EXPECT_EQ(p.Left, 200);
    EXPECT_EQ(p.Top, 100);
    EXPECT_EQ(p.Width, W0);
    EXPECT_EQ(p.Height, 130);  // the cell's height beats 22 + 3 rows of 20
    EXPECT_EQ(pixel(img, 200, 150), view.MyColors[1]);
    EXPECT_EQ(pixel(img, 200 + int(W0) - 1, 150), view.MyColors[1]);
    EXPECT_EQ(pixel(img, 205, 225), view.MyColors[12]);
    const auto m = meetings();
    for (int k = 0; k < 3; ++k) {
        const auto& e = m[size_t(k)];
        EXPECT_TRUE(e->Visible);
        EXPECT_EQ(e->DrawX, 210);
        EXPECT_EQ(e->DrawY, 100 + 10 + 22 + 20 * k);
        EXPECT_EQ(e->DrawW, W0 - 20);
        EXPECT_EQ(e->DrawH, 19);
        EXPECT_EQ(view.EventForXY(250, e->DrawY + 5, false), e);
    }
}

TEST_F(MonthPopup, ListsWhatRunsIntoTheDay) {
    addTimed(1, 18);
    auto trip = add("Trip", Date(2026, 3, 16), Date(2026, 3, 20));
    auto night = add("Night", Date(2026, 3, 17, 22, 0, 0), Date(2026, 3, 18, 2, 0, 0));
    add("Before", Date(2026, 3, 17, 9, 0, 0), Date(2026, 3, 17, 10, 0, 0));
    popup(1000, 700, 200, 100, 144, 110);
    EXPECT_EQ(trip->DrawY, 100 + 10 + 22);
    EXPECT_EQ(night->DrawY, 100 + 10 + 42);
    EXPECT_EQ(meetings()[0]->DrawY, 100 + 10 + 62);
    EXPECT_EQ(view.MonthsPopup.Height, 130);
}

TEST_F(MonthPopup, MovedInsideTheRightEdge) {
    addTimed(2, 18);
    popup(1000, 700, 950, 100, 144, 110);
    EXPECT_EQ(view.MonthsPopup.Left, 1000 - view.MonthsPopup.Width - 1);
}

// Too low for the list: moved up to 1 px above the bottom, with one more
// column of 7 rows for 12 events.
TEST_F(MonthPopup, FurtherColumnsAtTheBottom) {
    addTimed(12, 18);
    popup(1000, 200, 100, 100, 144, 40);
    const auto& p = view.MonthsPopup;
    const int64_t W0 = panelWidth(144), I = W0 - 20;
    EXPECT_EQ(p.Height, 200);
    EXPECT_EQ(p.Top, -1);
    EXPECT_EQ(p.Width, W0 + I);
    const auto m = meetings();
    for (int k = 0; k < 12; ++k) {
        SCOPED_TRACE(k);
        const int64_t column = k / 7, row = k % 7;
        EXPECT_EQ(m[size_t(k)]->DrawX, float(100 + 10 + column * (I + 1)));
        EXPECT_EQ(m[size_t(k)]->DrawY, -1 + 10 + 22 + 20 * row);
    }
}

// An empty day at the bottom gains no column (and keeps its width).
TEST_F(MonthPopup, EmptyDayAtTheBottom) {
    style(3);
    addTimed(1, 20);
    popup(1000, 200, 100, 150, 144, 40);
    EXPECT_EQ(view.MonthsPopup.Width, panelWidth(144));
    EXPECT_EQ(view.MonthsPopup.Top, 200 - 60 - 1);
}

// No room for a single row: nothing is drawn, nothing is divided by zero,
// and the listed events keep the boxes of the month layout.
TEST_F(MonthPopup, NoRoomForARow) {
    addTimed(3, 18);
    paint(1000, 700);
    const auto before = meetings()[0]->DrawY;
    QImage img(200, 60, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    const QImage blank = img;
    {
        orv::Graphics g(&img);
        view.MonthsPopup.Visible = true;
        view.DrawMonthPopup(g, 0, 0, 31, 31);
    }
    EXPECT_EQ(img, blank);
    EXPECT_EQ(view.MonthsPopup.Width, 0);
    EXPECT_EQ(view.MonthsPopup.Height, 0);
    EXPECT_EQ(meetings()[0]->DrawY, before);
}

TEST_F(MonthPopup, UnreadableDayDrawsNothing) {
    addTimed(1, 18);
    view.MonthsPopup.Width = 300;
    view.MonthsPopup.SQLDate = "2026-02-30";
    const QImage img = popup(400, 300, 10, 10, 144, 110);
    EXPECT_EQ(count(img, 0, 0, 400, 300, 0xFFFFFF), 400 * 300);
    EXPECT_EQ(view.MonthsPopup.Width, 0);
}

TEST_F(MonthPopup, ClosedGlyphMissing) {
    addTimed(1, 18);
    auto saved = CalendarView::picCloseMonthPopup;
    CalendarView::picCloseMonthPopup.reset();
    popup(1000, 700, 200, 100, 144, 110);
    EXPECT_GT(view.MonthsPopup.Width, 0);
    CalendarView::picCloseMonthPopup = saved;
}

}  // namespace
