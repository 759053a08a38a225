#pragma once
// A chooser of decade, year and month that a calendar's picker view can
// show in place of its own drawing; it shows the calendar's first date.
#include "platform/Color.h"

#include <QString>
#include <cstdint>

class CalendarView;
namespace orv {
class Graphics;
}

class CalendarYearPicker {
public:
    CalendarYearPicker(const QString& decades, const QString& years, const QString& months);
    virtual ~CalendarYearPicker() = default;

    // Draws the whole picker into g, whose corner is the control's.
    virtual void Draw(orv::Graphics& g, CalendarView& view);
    // The picker takes no pointer input.
    virtual void MouseDown(int64_t X, int64_t Y) { (void)X, (void)Y; }
    virtual void MouseMove(int64_t X, int64_t Y) { (void)X, (void)Y; }
    // The hosting window's background and the part of its backdrop behind the control.
    virtual void DrawBackground(orv::Graphics& g, CalendarView& view);
    virtual orv::Color GetWindowColor(CalendarView& view);

    // An opaque gradient of lines from c1 (at start) to c2 (at start + length).
    void gradient(orv::Graphics& g, int64_t start, int64_t length, orv::Color c1, orv::Color c2, bool vertical);

    QString strDecades;
    QString strYears;
    QString strMonths;

protected:
    int64_t DecadeOver = -1;
    int64_t MonthOver = -1;
    int64_t YearOver = -1;
};
