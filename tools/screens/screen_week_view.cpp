// The calendar's week-style views with a fixture week: timed, overlapping,
// all-day, multi-day and recurring events, the current-time marker and the
// overlay scroll bar; the day view, a five-day view and a range being
// dragged out.
#include "Screens.h"

#include "calendar/control/CalendarView.h"

#include <memory>

namespace {

using orv::Date;

// Lets the screens fix the clock of the view.
struct WeekScreenView : CalendarView {
    using CalendarModel::Today;
    using CalendarView::ShowScrollBar;
};

// Hands back the same object it gave to the view, so a caller can still change it afterwards, as
// the hovered event does. An empty rule gives a null recurrence, meaning a single event.
CalendarEventPtr add(CalendarView& v, const QString& title, const Date& start, const Date& end, uint32_t colour,
                     const QString& location = QString(), const QString& notes = QString(), bool editable = true,
                     const QString& rule = QString()) {
    auto e = std::make_shared<CalendarEvent>(title, start, end, colour, location, notes, "", editable, QVariant(),
                                             rule.isEmpty() ? nullptr : std::make_shared<CalendarRecurrence>(rule));
    v.AddEvent(e);
    return e;
}

// The week of Monday 2 March 2026, today being its Wednesday at 14:20.
std::unique_ptr<WeekScreenView> fixtureWeek(int style, int64_t viewType, int64_t days = 7) {
    auto v = std::make_unique<WeekScreenView>();
    v->Event_Open();
    v->SetStyle(style);
    v->SetFirstDayOfWeek(2);
    // The day count matters only to the days view and is set before switching to it; other view
    // types ignore the argument.
    if (viewType == CalendarView::ViewTypeDays) v->ViewDays = days;
    v->SetViewType(viewType);
    v->SetDisplayDate(Date(2026, 3, 4, 12, 0, 0));
    // A fixed clock keeps the current-time marker in the same place on each run. 14:20 falls in
    // the free gap before the 15:00 visit, so no event covers the marker.
    v->Today = Date(2026, 3, 4, 14, 20, 0);
    v->SetScrollPosition(12);
    v->ShowScrollBar = true;

    // These three share 10:00 to 10:30 on Monday, so they have to be laid out side by side. The
    // standup below ends at 9:00, exactly when the first begins: touching, not overlapping.
    add(*v, "Team meeting", Date(2026, 3, 2, 9, 0, 0), Date(2026, 3, 2, 10, 30, 0), 0x2B6CC4, "Room 4");
    add(*v, "Supplier call", Date(2026, 3, 2, 9, 30, 0), Date(2026, 3, 2, 11, 0, 0), 0xCC3333);
    add(*v, "Budget review", Date(2026, 3, 2, 10, 0, 0), Date(2026, 3, 2, 12, 0, 0), 0x33AA55, "",
        "Bring the quarter's figures");
    // Five daily repeats starting on Monday 2 March end on Friday 6 March.
    add(*v, "Standup", Date(2026, 3, 2, 8, 30, 0), Date(2026, 3, 2, 9, 0, 0), 0x9933CC, "", "", true,
        "FREQ=DAILY;COUNT=5");
    add(*v, "Lunch with Anna", Date(2026, 3, 3, 13, 0, 0), Date(2026, 3, 3, 14, 0, 0), 0xE08020, "Da Carlo");
    // Four hours across midnight: a timed event with parts in both the Wednesday and the Thursday
    // column.
    add(*v, "Server upgrade", Date(2026, 3, 4, 22, 0, 0), Date(2026, 3, 5, 2, 0, 0), 0x2B8C8C);
    add(*v, "Dentist", Date(2026, 3, 5, 15, 0, 0), Date(2026, 3, 5, 16, 30, 0), 0xCC3333, "", "Check-up");
    // The only event here that is not editable.
    add(*v, "Board meeting", Date(2026, 3, 6, 11, 0, 0), Date(2026, 3, 6, 12, 0, 0), 0x8C6E2B, "", "", false);
    auto hovered = add(*v, "Customer visit", Date(2026, 3, 4, 15, 0, 0), Date(2026, 3, 4, 16, 0, 0), 0x4986E7);
    hovered->MouseOver = true;
    // Dates without a time make all-day events, and an equal start and end means one day, so the
    // end date counts. The conference begins on 27 February, before the shown week, and runs
    // alongside the holiday on Tuesday and the trade fair on Wednesday, so the all-day area needs
    // more than one row.
    add(*v, "Holiday", Date(2026, 3, 3), Date(2026, 3, 3), 0x33AA55);
    add(*v, "Trade fair", Date(2026, 3, 4), Date(2026, 3, 6), 0x4986E7);
    add(*v, "Conference", Date(2026, 2, 27), Date(2026, 3, 4), 0x9933CC);
    return v;
}

}  // namespace

ORVALEN_SCREEN("week_view_style3") {
    auto v = fixtureWeek(3, CalendarView::ViewTypeWeek);
    return screens::grab(*v, 1400, 900);
}

ORVALEN_SCREEN("week_view_style5") {
    auto v = fixtureWeek(5, CalendarView::ViewTypeWeek);
    return screens::grab(*v, 1400, 900);
}

ORVALEN_SCREEN("day_view_style5") {
    auto v = fixtureWeek(5, CalendarView::ViewTypeDay);
    // Moves from Wednesday to Monday, the day with the three overlapping events.
    v->SetDisplayDate(Date(2026, 3, 2, 12, 0, 0));
    return screens::grab(*v, 700, 800);
}

ORVALEN_SCREEN("five_day_view_style3") {
    auto v = fixtureWeek(3, CalendarView::ViewTypeDays, 5);
    v->SetDisplayDate(Date(2026, 3, 2, 12, 0, 0));
    return screens::grab(*v, 1100, 800);
}

ORVALEN_SCREEN("week_view_selection_style5") {
    auto v = fixtureWeek(5, CalendarView::ViewTypeWeek);
    // The range is set directly instead of by dragging. Tuesday 15:00 to 17:30 is free, as lunch
    // ends at 14:00.
    v->SelStart = Date(2026, 3, 3, 15, 0, 0);
    v->SelEnd = Date(2026, 3, 3, 17, 30, 0);
    return screens::grab(*v, 1400, 900);
}
