// What the week and day views draw over the grid and its events: the
// current-time marker and the overlay scroll bar.
#include "calendar/control/CalendarView.h"
#include "calendar/views/week/WeekGeometry.h"

#include <cmath>

using orv::Graphics;

void CalendarView::DrawTime(Graphics& g, float ColumnWidth) {
    const orv::Date& now = Today;
    const int64_t hour = now.Hour();
    // No marker is drawn while the current hour lies in the folded night.
    if (HideNightTime && (double(DayStartHour) > double(hour) || double(hour) > double(DayEndHour))) return;

    const double top = weekview::GridTop(ViewHeight, VisibleHours(), g.Height(), HourHeight, ScrollPosition());
    // With a folded night and a day from 8, 9:30 gives 2 rows, and the minutes add half a row: at
    // 40 pixels per row, y is top + 100.
    const double rows = HideNightTime ? double(hour) - double(DayStartHour) + 1 : double(hour);
    const int64_t y = int64_t(top + rows * double(HourHeight) + double(now.Minute() * HourHeight) / 60.0);
    // The margin lets the marker slide under the band edge: its arrow reaches 3 pixels above and
    // below y, and the clip cuts what lies over the edge.
    if (y < ViewHeight - 5) return;

    Graphics c = g.Clip(0, ViewHeight, g.Width(), g.Height() - ViewHeight);
    const int64_t yc = y - ViewHeight;
    auto band = [&](orv::Color outer, orv::Color centre, double right) {
        c.ForeColor = outer;
        c.DrawLine(0, yc - 1, right, yc - 1);
        c.DrawLine(0, yc + 1, right, yc + 1);
        c.ForeColor = centre;
        c.DrawLine(0, yc, right, yc);
    };
    // This style marks the time column only, while style 5 draws its band across the full width.
    // Both return before the arrow.
    if (StyleType() == 4) {
        band(0xFFD85A, 0xEB8900, TimeWidth - 1);
        return;
    }
    if (StyleType() == 5) {
        band(0xB1D6F0, 0x2A8DD4, width());
        return;
    }

    c.ForeColor = 0xFF7F6E;
    const orv::Date first = FirstDate();
    const orv::Date last = LastDate();
    const double nowSeconds = now.TotalSeconds();
    // The bar over today's column needs the current time to lie in the range shown; the arrow at
    // the left edge is drawn regardless.
    if (first.TotalSeconds() <= nowSeconds && nowSeconds <= last.TotalSeconds()) {
        const int64_t k = now.DayNumber() - first.DayNumber();
        c.FillRect(TimeWidth + k * double(ColumnWidth), yc, std::ceil(ColumnWidth), 2);
    }
    const int64_t x0 = Border ? 1 : 0;
    // Vertical strokes reaching 3, 2, 1 and 0 pixels either way form an arrow pointing right. The
    // last has no length, so its tip is also set as a single pixel.
    for (int64_t i = 0; i <= 3; ++i) c.DrawLine(x0 + i, yc - (3 - i), x0 + i, yc + (3 - i));
    if (yc >= 0 && yc < c.Height()) c.SetPixel(x0 + 3, yc, c.ForeColor);
}

void CalendarView::DrawScrollBar(Graphics& g) {
    const int64_t h = height();
    // The height is stored on the control and has to be computed first, because the thumb's top
    // depends on it.
    ScrollBarHeight = weekview::ThumbHeight(h, ViewHeight, VisibleHours(), HourHeight);
    const double top = weekview::ThumbTop(h, ViewHeight, ScrollBarHeight, ScrollPosition());
    Graphics thumb = g.Clip(width() - 9, top, 9, ScrollBarHeight);
    thumb.ForeColor = orv::RGB(0x4D, 0x4D, 0x4D, 34);
    thumb.FillRoundRect(0, 0, thumb.Width(), thumb.Height(), 8, 8);
}
