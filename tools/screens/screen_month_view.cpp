// The calendar's month view in the dark (3) and light (5) styles with a
// month of fixture events, and the day pop-up open over a crowded day.
#include "Screens.h"

#include "calendar/control/CalendarView.h"

#include <memory>

namespace {

using orv::Date;

// An empty rule passes a null recurrence, which makes a single event; any other text is handed to
// CalendarRecurrence.
void add(CalendarView& v, const QString& title, const Date& start, const Date& end, uint32_t colour,
         const QString& rule = QString()) {
    v.AddEvent(std::make_shared<CalendarEvent>(title, start, end, colour, "", "", "", true, QVariant(),
                                               rule.isEmpty() ? nullptr : std::make_shared<CalendarRecurrence>(rule)));
}

// Makes the two inherited members public so that fixtureMonth can set them from outside the class.
class FixtureView : public CalendarView {
public:
    using CalendarView::MonthsPopup;
    using CalendarView::Today;
};

std::unique_ptr<FixtureView> fixtureMonth(int style, bool popup, int width, int height) {
    auto v = std::make_unique<FixtureView>();
    v->resize(width, height);
    v->Event_Open();
    v->SetStyle(style);
    // A fixed current day keeps the picture the same whenever it is taken.
    v->Today = Date(2026, 3, 10, 9, 0, 0);
    v->SetAdaptWeeksPerMonth(false);
    v->SetFirstDayOfWeek(2);
    v->SetViewType(CalendarView::ViewTypeMonth);
    v->SetDisplayDate(Date(2026, 3, 15));
    v->DisplayWeeknumber = true;
    // From Saturday the 7th to Monday the 16th the event touches three week rows, so its bar has
    // to break and continue twice.
    add(*v, "Trade fair", Date(2026, 3, 7), Date(2026, 3, 16), 0x4986E7);
    add(*v, "Holiday", Date(2026, 3, 1), Date(2026, 3, 3), 0x33AA55);
    add(*v, "Inventory", Date(2026, 3, 25), Date(2026, 3, 26), 0xE08020);
    add(*v, "Dentist", Date(2026, 3, 10, 10, 30, 0), Date(2026, 3, 10, 11, 0, 0), 0xCC3333);
    add(*v, "Night shift", Date(2026, 3, 20, 22, 0, 0), Date(2026, 3, 21, 6, 0, 0), 0x2B8C8C);
    add(*v, "Delivery", Date(2026, 3, 23, 16, 0, 0), Date(2026, 3, 24, 18, 0, 0), 0x8C6E2B);
    // The series starts on Tuesday 24 February, before the month shown, and recurs on 3, 10, 17,
    // 24 and 31 March.
    add(*v, "Team call", Date(2026, 2, 24, 9, 0, 0), Date(2026, 2, 24, 9, 30, 0), 0x9933CC, "FREQ=WEEKLY;BYDAY=TU");
    // Nine one-hour events on 18 March, from 8:00 to 17:00, with the two colours taking turns.
    for (int k = 0; k < 9; ++k)
        add(*v, QStringLiteral("Customer %1").arg(k + 1), Date(2026, 3, 18, 8 + k, 0, 0),
            Date(2026, 3, 18, 9 + k, 0, 0), k % 2 ? 0xCC3333 : 0x2B6CC4);
    if (popup) {
        // The pop-up is opened by setting its state, with no click. Its date must stay the day of
        // the nine customer events above.
        v->MonthsPopup.Visible = true;
        v->MonthsPopup.SQLDate = QStringLiteral("2026-03-18");
    }
    return v;
}

}  // namespace

ORVALEN_SCREEN("month_view_style3") { return fixtureMonth(3, false, 1000, 700)->PaintView(1000, 700).image(); }

ORVALEN_SCREEN("month_view_style5") { return fixtureMonth(5, false, 1000, 700)->PaintView(1000, 700).image(); }

ORVALEN_SCREEN("month_view_popup_style5") { return fixtureMonth(5, true, 1000, 700)->PaintView(1000, 700).image(); }

ORVALEN_SCREEN("month_view_popup_style3") { return fixtureMonth(3, true, 1000, 540)->PaintView(1000, 540).image(); }
