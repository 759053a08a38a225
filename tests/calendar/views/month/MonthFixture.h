#pragma once
// A calendar in the month view of March 2026 (Monday first, six week rows
// from Monday 23 February), painted into a picture the way the screen
// shows it.
#include "calendar/control/CalendarView.h"
#include "platform/Graphics.h"

#include <QImage>
#include <gtest/gtest.h>

class MonthView : public CalendarView {
public:
    using CalendarView::DrawBackgroundMonth, CalendarView::DrawEvent, CalendarView::DrawEventsMonth,
        CalendarView::DrawMonthPopup, CalendarView::EventForXY, CalendarView::HeaderHeight, CalendarView::MonthHitBoxes,
        CalendarView::MonthsPopup, CalendarView::MoreEventsDate, CalendarView::ShiftColor, CalendarView::WeeksPerMonth;
    using CalendarView::Today;
};

class MonthFixture : public ::testing::Test {
protected:
    using Date = orv::Date;
    using Color = orv::Color;

    void SetUp() override {
        view.Event_Open();  // once: the cases of a loop call SetUp again
        CalendarView::DayNames = {"", "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
        view.MonthNames = {"",     "January", "February",  "March",   "April",    "May",     "June",
                           "July", "August",  "September", "October", "November", "December"};
        // Tests that loop over cases call SetUp again: start from a clean view.
        view.DeleteAllEvents();
        view.MonthsPopup = CalendarMonthPopup{};
        view.MoreEventsDate.reset();
        view.SelStart.reset();
        view.SelEnd.reset();
        view.DisplayWeeknumber = false;
        view.Border = true;
        view.HighlightLockedEvents = false;
        view.SetAdaptWeeksPerMonth(false);
        view.SetFirstDayOfWeek(2);
        view.SetViewType(CalendarView::ViewTypeMonth);
        view.SetDisplayDate(Date(2026, 3, 15));
        view.Today = Date(2026, 3, 10, 9, 0, 0);
        style(5);
    }

    void style(int s) { view.SetStyle(s); }

    CalendarEventPtr add(const QString& title, const Date& start, const Date& end, Color colour = 0x4986E7) {
        auto e = std::make_shared<CalendarEvent>(title, start, end, colour, "", "", "", true);
        view.AddEvent(e);
        return e;
    }
    // Timed events of one hour from 08:00 on the day.
    void addTimed(int count, int day, Color colour = 0x9933CC) {
        for (int k = 0; k < count; ++k)
            add(QString("Meeting %1").arg(k), Date(2026, 3, day, 8 + k, 0, 0), Date(2026, 3, day, 9 + k, 0, 0), colour);
    }

    // The whole view at width x height, as the screen shows it.
    QImage paint(int width, int height) {
        const orv::Picture picture = view.PaintView(width, height);
        w = float(width) / 7;
        h = float(height - 48) / float(view.WeeksPerMonth);
        return picture.image();
    }

    // Cell of a day of the fixture (0 = Monday 23 February).
    static int cellOf(const Date& d) { return int(d.DayNumber() - Date(2026, 2, 23).DayNumber()); }
    // Left edge and top of a cell, added up as the drawing adds them.
    float cellX(int cell) const {
        float x = 0;
        for (int c = 0; c < cell % 7; ++c) x += w;
        return x;
    }
    float cellTop(int cell) const {
        float y = 48;
        for (int r = 0; r < cell / 7; ++r) y += h;
        return y;
    }
    // Top of event row `row` in a cell.
    int64_t rowTop(int cell, int row) const {
        const auto& st = view.MyStyle;
        float y0 = 48 + 17 + float(st.MDayNumberTop);
        for (int r = 0; r < cell / 7; ++r) y0 += h;
        return int64_t(y0 + float(row) * float(st.MEventHeight + 1));
    }

    static Color pixel(const QImage& img, int x, int y) { return img.pixel(x, y) & 0xFFFFFF; }
    // Pixels of exactly this colour in the box.
    static int count(const QImage& img, int x, int y, int bw, int bh, Color c) {
        int n = 0;
        for (int yy = std::max(0, y); yy < std::min(img.height(), y + bh); ++yy)
            for (int xx = std::max(0, x); xx < std::min(img.width(), x + bw); ++xx) n += pixel(img, xx, yy) == c;
        return n;
    }

    MonthView view;
    float w = 0, h = 0;
};
