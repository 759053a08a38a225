/*
 * Supplies a calendar control whose month, week and year drawing steps, along with time and scroll
 * bar, log a line of text and draw nothing, so a test can compare the order and arguments of a
 * paint. Using-declarations open the control's internal state, which tests then set or read
 * directly. The fixture opens a new control at 700 x 600 for each test, and show() puts it on a
 * view and date.
 */
#pragma once
// A calendar control opened at a fixed size, for the tests of its behaviour.
#include "calendar/control/CalendarView.h"

#include <gtest/gtest.h>

#include <ostream>

// GoogleTest finds this by argument-dependent lookup, so a failed comparison prints the quoted
// text of a QString.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// Records what the paint dispatch asks of the views, and the repaint requests.
class RecordingView : public CalendarView {
public:
    using CalendarModel::Today;
    using CalendarView::Print;
    using CalendarView::ViewChanged;
    // The state and operations that the control keeps to itself and its views.
    using CalendarView::DayEventClicked, CalendarView::DayEventsHeight, CalendarView::DragEvent,
        CalendarView::DragOffset, CalendarView::DragViewHeight, CalendarView::DropObject, CalendarView::EventForXY,
        CalendarView::GetWindowColor, CalendarView::handlePaint, CalendarView::HeaderHeight,
        CalendarView::HideNightTime, CalendarView::HideScrollbar, CalendarView::HourHeight, CalendarView::LastDayOver,
        CalendarView::LastMouseOver, CalendarView::lastY, CalendarView::MonthHitBoxes, CalendarView::MonthsPopup,
        CalendarView::MovingScrollBar, CalendarView::PickerView, CalendarView::RefreshTimer,
        CalendarView::ScrollBarHeight, CalendarView::ShowScrollBar, CalendarView::TimeWidth, CalendarView::ViewHeight,
        CalendarView::WeeksPerMonth;
    QStringList calls;
    int repaintRequests = 0;
    std::optional<orv::Date> clock;  // none: the real one

    // The flag goes in as 1 or 0 and the surface size comes last, as in "month 6 700 600 1
    // 700x600".
    void DrawBackgroundMonth(Graphics& g, int64_t rows, float w, float h, bool b) override {
        calls << QString("month %1 %2 %3 %4 %5x%6").arg(rows).arg(w).arg(h).arg(b).arg(g.Width()).arg(g.Height());
    }
    void DrawEventsMonth(Graphics&, int64_t, float, float) override { calls << "month events"; }
    void DrawBackgroundWeek(Graphics&, float w, bool b) override {
        // HourHeight is read at the moment of the call, so the entry shows the value in force when
        // the background is drawn.
        calls << QString("week %1 %2 hour %3").arg(w).arg(b).arg(HourHeight);
    }
    void DrawEventsWeek(Graphics&, float) override { calls << "week events"; }
    void DrawTime(Graphics&, float) override { calls << "time"; }
    void DrawScrollBar(Graphics&) override { calls << "scroll bar"; }
    void DrawBackgroundYear(Graphics&, bool printing, bool b) override {
        calls << QString("year %1 %2").arg(printing).arg(b);
    }

protected:
    orv::Date Now() const override { return clock ? *clock : CalendarView::Now(); }
    // Counts first, then forwards, so the control's own repaint handling still runs.
    void RequestRepaint() override {
        ++repaintRequests;
        CalendarView::RequestRepaint();
    }
};

class CalendarTest : public ::testing::Test {
protected:
    void SetUp() override {
        view.resize(700, 600);
        view.Event_Open();
    }
    // "first .. last" as SQL date-time texts.
    QString range() { return view.FirstDate().SQLDateTime() + " .. " + view.LastDate().SQLDateTime(); }
    // The default 2 starts weeks on Monday: the week of 2026-03-10 begins on the 9th. A call
    // without firstDay puts that default back.
    void show(int64_t type, const orv::Date& day, uint8_t firstDay = 2) {
        view.SetFirstDayOfWeek(firstDay);
        view.SetViewType(type);
        view.SetDisplayDate(day);
    }
    RecordingView view;
};
