// The calendar's year view in the program's two looks, with a year of
// fixture events, and its picker views.
#include "Screens.h"
#include "calendar/control/CalendarView.h"
#include "calendar/views/year/CalendarYearPicker.h"

#include <memory>

namespace {

using orv::Date;

// Lets the screens set the picker's hover and level.
struct YearScreenView : CalendarView {
    using CalendarView::LastDayOver, CalendarView::mYearPicker, CalendarView::PickerView;
};

// Fills 2026 by arithmetic alone, with no random values, so each run gives the same events and
// colours.
void addEvents(CalendarView& v) {
    const orv::Color colors[] = {0x3A7BD5, 0xE94E3C, 0x4CAF50, 0xF2B632, 0x8E44AD, 0x7F8C8D, 0x1ABC9C};
    // Advances with each timed event, the conditional ones included, so adding or dropping one
    // shifts the colours of those after it.
    int k = 0;
    auto add = [&](const Date& s, const Date& e, orv::Color c) {
        v.AddEvent(std::make_shared<CalendarEvent>("Event", s, e, c, "", "", "", true));
    };
    for (int m = 1; m <= 12; ++m) {
        // The step depends on the month: 4 days in January (1, 5, 9 and so on), 5 in February, 3
        // in March. Stopping at 28 keeps the dates valid in February.
        for (int d = 1; d <= 28; d += 3 + (m % 3)) {
            add(Date(2026, m, d, 9), Date(2026, m, d, 10), colors[k++ % 7]);
            // These two tests vary the number of events per day. 1 January gets one event, 5
            // January two (5 * 1 divides by 5), and 11 May three, since 11 + 5 = 16 divides by 4
            // and 11 * 5 by 5.
            if ((d + m) % 4 == 0) add(Date(2026, m, d, 11), Date(2026, m, d, 12), colors[k++ % 7]);
            if ((d * m) % 5 == 0) add(Date(2026, m, d, 14), Date(2026, m, d, 15), colors[k++ % 7]);
        }
        add(Date(2026, m, 12, 8), Date(2026, m, 14, 18), colors[(m + 2) % 7]);  // several days
    }
    // Added last, to a day that already has two events from the loop: 16 is among December's steps
    // and 16 + 12 = 28 divides by 4.
    add(Date(2026, 12, 16, 9), Date(2026, 12, 16, 10), 0x333333);  // a dark day
}

// The deep copy gives the caller an image that does not depend on the temporary result of
// PaintView.
QImage paint(CalendarView& v, int w, int h) { return v.PaintView(w, h).image().copy(); }

std::unique_ptr<YearScreenView> makeCalendar(int64_t viewType, int64_t style, const Date& shown) {
    auto v = std::make_unique<YearScreenView>();
    v->Event_Open();
    v->SetFirstDayOfWeek(2);
    v->SetViewType(viewType);
    v->SetStyle(style);
    v->SetDisplayDate(shown);
    return v;
}

enum class Mode { First, Heat, Several };

// The lambda runs during static initialisation, and the bool exists only to trigger it. It
// registers 18 screens: 2 styles by 3 modes by 2 sizes for the year view, plus 3 pickers for each
// style.
const bool registered = [] {
    for (int64_t style : {3, 5})
        for (Mode mode : {Mode::First, Mode::Heat, Mode::Several})
            for (QSize size : {QSize(900, 600), QSize(1300, 500)}) {
                // Gives, for example, "year_view_style3_heatmap_900x600".
                const QString name = QString("year_view_style%1_%2_%3x%4")
                                         .arg(style)
                                         .arg(mode == Mode::First  ? "colours"
                                              : mode == Mode::Heat ? "heatmap"
                                                                   : "several")
                                         .arg(size.width())
                                         .arg(size.height());
                // Captured by value, because the loop variables are gone by the time the screen is
                // drawn. Nothing is built or painted at registration.
                screens::Register(name, [=] {
                    auto v = makeCalendar(CalendarView::ViewTypeYear, style, Date(2026, 6, 15));
                    // Mode::First leaves both switches off; each other mode turns on just one.
                    v->SetYearHeatMap(mode == Mode::Heat);
                    v->SetYearMultipleEvents(mode == Mode::Several);
                    addEvents(*v);
                    return paint(*v, size.width(), size.height());
                });
            }
    for (int64_t style : {3, 5}) {
        screens::Register(QString("picker_view_style%1").arg(style), [=] {
            auto v = makeCalendar(CalendarView::ViewTypePicker, style, Date(2026, 12, 9));
            // Selection and hover are set by hand, as no mouse takes part. The selected days, 21
            // to 23 December, lie in the displayed month.
            v->SelStart = Date(2026, 12, 21);
            v->SelEnd = Date(2026, 12, 23);
            v->LastDayOver = 12;
            return paint(*v, 300, 279);
        });
        screens::Register(QString("picker_month_style%1").arg(style), [=] {
            auto v = makeCalendar(CalendarView::ViewTypePicker, style, Date(2026, 3, 9));
            // Set after makeCalendar, so the view is already a picker when its level changes.
            v->PickerView = 1;
            v->LastDayOver = 6;
            return paint(*v, 300, 279);
        });
        screens::Register(QString("year_picker_style%1").arg(style), [=] {
            auto v = makeCalendar(CalendarView::ViewTypePicker, style, Date(2026, 3, 9));
            // Handing the view a year picker object is what sets this screen apart from the month
            // one, which changes PickerView instead.
            v->mYearPicker = std::make_shared<CalendarYearPicker>("Decades", "Years", "Months");
            return paint(*v, 300, 279);
        });
    }
    return true;
}();

}  // namespace
