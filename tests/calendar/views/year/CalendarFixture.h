#pragma once
// A calendar control opened off screen, with a clock the test sets, painted
// into a picture of a fixed size.
#include "calendar/control/CalendarView.h"
#include "platform/Date.h"
#include "platform/Picture.h"

#include <gtest/gtest.h>

class TestCalendar : public CalendarView {
public:
    using CalendarView::DayColor, CalendarView::DrawBackgroundYear, CalendarView::GetWindowColor,
        CalendarView::HeaderHeight, CalendarView::LastDayOver, CalendarView::mYearPicker, CalendarView::PickerView,
        CalendarView::WeeksPerMonth;
    using CalendarView::Today;
    orv::Date clock = orv::Date(2030, 1, 1, 12);  // what the pickers take for now

protected:
    orv::Date Now() const override { return clock; }
};

struct CalendarFixture {
    TestCalendar view;
    int width, height;

    CalendarFixture(int64_t viewType, int64_t style, int w, int h, const orv::Date& shown) : width(w), height(h) {
        view.resize(w, h);
        view.Event_Open();
        view.minHGap = 0;
        view.minVGap = 0;
        view.SetFirstDayOfWeek(2);
        view.SetViewType(viewType);
        view.SetStyle(style);
        view.SetDisplayDate(shown);
        view.Today = orv::Date(2030, 1, 1, 12);  // far from every shown month unless a test sets it
    }

    // The year as the screen shows it; printed, or without today's mark, as
    // the page or the routine itself draws it.
    orv::Picture PaintYear(bool printing = false, bool markToday = true) {
        if (!printing && markToday) return view.PaintView(width, height);
        orv::Picture pic(width, height, false);
        if (printing)
            view.PrintAdvanced(&pic.Graphics(), markToday);
        else
            view.DrawBackgroundYear(pic.Graphics(), printing, markToday);
        return pic;
    }
    orv::Picture PaintPicker() { return view.PaintView(width, height); }
    orv::Color C(int i) const { return view.MyColors[i]; }

    CalendarEventPtr Add(const orv::Date& start, const orv::Date& end, orv::Color color) {
        auto e = std::make_shared<CalendarEvent>("e", start, end, color, "", "", "", true);
        view.AddEvent(e);
        return e;
    }
};

// Pixel colour without its transparency byte.
inline orv::Color At(const orv::Picture& p, int x, int y) { return p.Pixel(x, y) & 0xFFFFFFu; }
