#pragma once
// The read-only calendar of the all-calendars window, twin of the event
// search's hidden one: its layout, its set-up on the main window's view and
// date, its fill, and the size both windows take from the main window.
#include "platform/BackgroundQuery.h"

#include <QSize>

#include <cstdint>
#include <optional>

class CalendarView;
class EVENTI;

namespace EventsCalendar {

// The layout's values.
void Layout(CalendarView& calendar);
// Nothing is dragged or created; weeks from Monday, hours 8 to 19; the
// colours of the appearance; the view and the date of `main` (when given).
void SetUp(CalendarView& calendar, CalendarView* main, bool dark);
// Empties the calendar, imports the events of `owner` (every user's with
// none), each editable, with its times, and repaints it. A read without rows
// leaves it empty.
void Fill(CalendarView& calendar, EVENTI& store, std::optional<int64_t> owner);

// Fill with the rows read on a connection and a thread of their own: the
// calendar is emptied at once and imports each batch on the owner's thread
// as it comes, so no turn of its event loop waits for the whole read. Once
// Query() has finished, the calendar holds what Fill gives it. The events it
// held before are let go a slice per turn of the event loop.
class BackgroundFill {
public:
    BackgroundFill();
    // A fill still running is stopped first.
    void Start(CalendarView& calendar, EVENTI& store, std::optional<int64_t> owner);
    // Stops the fill and empties the calendar, for a window that closes.
    void Stop();
    // The read: tests set its batch size and hear its end.
    orv::BackgroundQuery& Query() { return query_; }

private:
    CalendarView* calendar_ = nullptr;
    orv::BackgroundQuery query_;
};
// Whose events the two windows show: every user's (none) for a super user,
// else only the logged-in user's own.
std::optional<int64_t> VisibleOwner();
// 80 % of the main window's width and 90 % of its height, truncated.
QSize WindowSize(QSize main);

}  // namespace EventsCalendar
