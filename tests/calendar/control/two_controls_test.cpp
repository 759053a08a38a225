// Two calendars on screen at once keep their paint state apart: painted in
// turn, each gives the picture it gives when painted alone.
#include "CalendarTestView.h"

#include "platform/Picture.h"

using orv::Date;

namespace {

// With Today open the tests can fix the current moment, so the picture does not change with the
// hour of the run.
struct Calendar : CalendarView {
    using CalendarModel::Today;
};

// Fixes the displayed day, the clock, the scroll position and the events, so that equal arguments
// must give equal pictures.
void prepare(Calendar& v, int64_t style, int64_t viewType, orv::Color colour) {
    v.Event_Open();
    v.SetFirstDayOfWeek(2);
    v.SetStyle(style);
    v.SetViewType(viewType);
    v.SetDisplayDate(Date(2026, 3, 4, 12, 0, 0));
    v.Today = Date(2026, 3, 4, 14, 20, 0);
    v.SetScrollPosition(8);
    v.HighlightLockedEvents = true;
    auto add = [&](const QString& title, const Date& start, const Date& end, bool editable) {
        v.AddEvent(std::make_shared<CalendarEvent>(title, start, end, colour, "Room 4", "", "", editable));
    };
    // The same titles and times in both: only the look tells them apart.
    add("Team meeting", Date(2026, 3, 2, 9, 0, 0), Date(2026, 3, 2, 10, 30, 0), true);
    add("Supplier call", Date(2026, 3, 2, 9, 30, 0), Date(2026, 3, 2, 11, 0, 0), false);
    add("Trade fair", Date(2026, 3, 3), Date(2026, 3, 6), true);
    add("Locked day", Date(2026, 3, 5), Date(2026, 3, 5), false);
    // Six one-hour events fill 9:00 to 15:00; those with an even k are locked.
    for (int k = 0; k < 6; ++k)
        add(QString("Call %1").arg(k), Date(2026, 3, 4, 9 + k, 0, 0), Date(2026, 3, 4, 10 + k, 0, 0), k % 2);
}

// The calendar is gone when this returns, so no other calendar of the test exists while a
// reference picture is painted.
QImage alone(int64_t style, int64_t viewType, orv::Color colour) {
    Calendar v;
    prepare(v, style, viewType, colour);
    return v.PaintView(700, 500).image();
}

}  // namespace

TEST(TwoCalendars, PaintedInTurnAsEachAlone) {
    for (const int64_t viewType : {CalendarView::ViewTypeMonth, CalendarView::ViewTypeWeek}) {
        SCOPED_TRACE(viewType);
        const QImage first = alone(5, viewType, 0x4986E7), second = alone(1, viewType, 0xCC3333);
        // Were the two pictures equal, state passing from one calendar to the other could go
        // unnoticed below.
        ASSERT_NE(first, second);
        Calendar a, b;
        prepare(a, 5, viewType, 0x4986E7);
        prepare(b, 1, viewType, 0xCC3333);
        // In the first turn a has not yet been painted after b; only the later turns check that
        // direction.
        for (int turn = 0; turn < 3; ++turn) {
            EXPECT_EQ(a.PaintView(700, 500).image(), first) << "turn " << turn;
            EXPECT_EQ(b.PaintView(700, 500).image(), second) << "turn " << turn;
        }
    }
}
