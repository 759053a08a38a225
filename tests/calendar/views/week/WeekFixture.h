#pragma once
// A week view of the week of Monday 3 February 2025, painted offscreen.
#include "calendar/control/CalendarView.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class WeekViewTest : public ::testing::Test {
protected:
    // Opens the clock of the view to the tests, and lets them slip entries
    // into the display list that the range would not hold.
    struct View : CalendarView {
        using CalendarModel::Today;
        using CalendarView::DayEventsHeight, CalendarView::DragEvent, CalendarView::EventForXY,
            CalendarView::LastMouseOver, CalendarView::getTimeTextForWeek, CalendarView::HeaderHeight,
            CalendarView::HideNightTime, CalendarView::HourHeight, CalendarView::ScrollBarHeight,
            CalendarView::ShiftColor, CalendarView::ShowScrollBar, CalendarView::TimeWidth, CalendarView::ViewHeight;
        std::vector<CalendarEventPtr> strays;
        void SortEvents(const orv::Date& first, const orv::Date& last, bool keep, bool drop) override {
            CalendarView::SortEvents(first, last, keep, drop);
            DisplayEvents.insert(DisplayEvents.end(), strays.begin(), strays.end());
        }
    };

    using Date = orv::Date;

    void SetUp() override {
        v.Event_Open();
        v.SetFirstDayOfWeek(2);
        v.SetStyle(3);
        v.SetViewType(CalendarView::ViewTypeWeek);
        v.SetDisplayDate(Date(2025, 2, 5, 12, 0));
        v.SetScrollPosition(0);
        v.Today = Date(2025, 3, 20, 10, 0);  // outside the week
    }

    // 751 pixels wide gives columns of 100; 1001 high gives hours of 40.
    orv::Picture Paint(int width = 751, int height = 1001) { return v.PaintView(width, height); }

    CalendarEventPtr Add(const QString& title, const Date& start, const Date& end, bool editable = true) {
        auto e =
            std::make_shared<CalendarEvent>(title, start, end, 0x3A7BD5, QString(), QString(), QString(), editable);
        v.AddEvent(e);
        return e;
    }

    // The display entry of an event (recurring events show as copies).
    CalendarEventPtr Shown(const QString& title) const {
        for (const auto& e : v.DisplayEvents)
            if (e->Title == title) return e;
        return nullptr;
    }

    // Left edge of day column i, where its boxes start.
    double ColumnLeft(int i) const { return v.TimeWidth + 1 + i * 100.0; }

    View v;
};
