// The event box in its forms: stripe (light style), rounded gradient (dark
// style), title band of the week views, border only, transparency and the
// hatch of locked events; never a pixel outside the box.
#include "MonthFixture.h"

namespace {

using Date = orv::Date;
using Color = orv::Color;

class EventBox : public MonthFixture {
protected:
    static constexpr int X = 20, Y = 10, W = 120, H = 19;
    static constexpr Color EC = 0x4986E7;

    QImage draw(bool dayEvent, bool editable = true, int height = H) {
        CalendarEvent e("Box", Date(2026, 3, 10, 9, 0, 0), Date(2026, 3, 10, 10, 0, 0), EC, "", "", "", editable);
        e.DayEvent = dayEvent;
        QImage img(200, 60, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::white);
        orv::Graphics g(&img);
        g.ForeColor = 0x123456;
        view.DrawEvent(g, e, X, Y, W, height, dayEvent);
        EXPECT_EQ(g.ForeColor, 0x123456u);  // the caller's colour stays
        return img;
    }
    static int outside(const QImage& img, int height = H) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if ((x < X || x >= X + W || y < Y || y >= Y + height) && pixel(img, x, y) != 0xFFFFFF) ++n;
        return n;
    }
};

TEST_F(EventBox, StripeFormOfTheLightStyle) {
    style(5);
    const Color body = view.ShiftColor(EC, 52);
    QImage timed = draw(false);
    EXPECT_EQ(pixel(timed, X + 3, Y + 9), EC);
    EXPECT_EQ(pixel(timed, X + 8, Y + 9), body);
    EXPECT_EQ(pixel(timed, X + 60, Y), body);  // no border
    EXPECT_EQ(pixel(timed, X + W - 1, Y + H - 1), body);
    EXPECT_EQ(outside(timed), 0);

    QImage allDay = draw(true);
    EXPECT_EQ(pixel(allDay, X, Y + 9), EC);  // a frame of the event colour
    EXPECT_EQ(pixel(allDay, X + 3, Y), EC);
    EXPECT_EQ(pixel(allDay, X + 3, Y + 9), 0xFFFFFFu);  // round a white bar
    EXPECT_EQ(pixel(allDay, X + 7, Y + 9), EC);
    EXPECT_EQ(outside(allDay), 0);
}

TEST_F(EventBox, RoundedGradientOfTheDarkStyle) {
    style(3);
    const QImage img = draw(false);
    EXPECT_EQ(pixel(img, X + 60, Y), EC);  // rounded border
    EXPECT_EQ(pixel(img, X + 60, Y + H - 1), EC);
    EXPECT_EQ(pixel(img, X + 1, Y + 9), view.ShiftColor(EC, 8));
    EXPECT_EQ(pixel(img, X + W - 2, Y + 9), view.ShiftColor(EC, 40));
    EXPECT_EQ(pixel(img, X, Y), 0xFFFFFFu);  // a rounded corner
    EXPECT_EQ(outside(img), 0);
    // The month view has no title band: the same box for all-day bars.
    EXPECT_EQ(draw(true), img);
}

TEST_F(EventBox, TitleBandOfTheWeekViews) {
    style(3);
    view.SetViewType(CalendarView::ViewTypeWeek);
    const QImage timed = draw(false, true, 40);
    EXPECT_EQ(pixel(timed, X + 60, Y + 6), EC);  // band in the plain colour
    EXPECT_EQ(pixel(timed, X + 1, Y + 20), view.ShiftColor(EC, 8));
    EXPECT_EQ(outside(timed, 40), 0);
    // All-day bars keep the gradient up to the top.
    const QImage bar = draw(true, true, 40);
    EXPECT_EQ(pixel(bar, X + 1, Y + 6), view.ShiftColor(EC, 8));
}

TEST_F(EventBox, UnknownFillModeDrawsOnlyTheBorder) {
    style(5);
    view.MyStyle.EFillMode = 4;
    const QImage img = draw(false);
    EXPECT_EQ(pixel(img, X, Y + 9), EC);
    EXPECT_EQ(pixel(img, X + W - 1, Y + 9), EC);
    EXPECT_EQ(pixel(img, X + 60, Y + 9), 0xFFFFFFu);
    EXPECT_EQ(outside(img), 0);
}

TEST_F(EventBox, MonthTransparency) {
    style(1);  // flat rounded boxes, transparency 0x86 in the month view
    const QImage img = draw(false);
    const QColor c = QColor::fromRgb(img.pixel(X + 60, Y + 9));
    const QColor full = QColor::fromRgb(QRgb(EC));
    EXPECT_GT(c.red(), full.red());
    EXPECT_GT(c.green(), full.green());
    EXPECT_EQ(outside(img), 0);
}

TEST_F(EventBox, LockedEventsHatchedOnlyWhenAsked) {
    style(5);
    auto saved = CalendarView::picLockedEvents;
    QImage tile(20, 20, QImage::Format_ARGB32);
    tile.fill(QColor(255, 0, 0));
    CalendarView::picLockedEvents = std::make_shared<orv::Picture>(tile);
    const Color red = 0xFF0000;
    EXPECT_EQ(count(draw(false, false), X, Y, W, H, red), 0);
    view.HighlightLockedEvents = true;
    EXPECT_EQ(count(draw(false, true), X, Y, W, H, red), 0);
    const QImage locked = draw(false, false);
    EXPECT_EQ(count(locked, X, Y, W, H, red), W * H);
    EXPECT_EQ(outside(locked), 0);
    CalendarView::picLockedEvents = saved;
}

TEST_F(EventBox, TinyBoxesStayInside) {
    for (int s : {3, 5}) {
        style(s);
        for (int size : {0, 1, 2, 3}) {
            CalendarEvent e("Box", Date(2026, 3, 10), Date(2026, 3, 11), EC, "", "", "", true);
            QImage img(40, 40, QImage::Format_ARGB32_Premultiplied);
            img.fill(Qt::white);
            orv::Graphics g(&img);
            view.DrawEvent(g, e, 10, 10, size, size, true);
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 40; ++x)
                    if (x < 10 || y < 10 || x >= 10 + size || y >= 10 + size) {
                        ASSERT_EQ(pixel(img, x, y), 0xFFFFFFu);
                    }
        }
    }
}

}  // namespace
