// The calendar control in each of its six built-in looks, with no events:
// the week and the month view of 10 March 2026 at 1200 x 800.
#include "Screens.h"

#include "calendar/control/CalendarView.h"

namespace {

const char* const kLooks[6] = {"style0-light", "style1-light", "style2-light",
                               "style3-dark",  "style4-light", "style5-accent"};

QImage render(int look, int64_t viewType) {
    CalendarView view;
    view.resize(1200, 800);
    view.Event_Open();
    view.SetFirstDayOfWeek(2);
    view.SetStyle(look);
    view.SetViewType(viewType);
    view.SetDisplayDate(orv::Date(2026, 3, 10, 9, 0));
    view.SetScrollPosition(8);
    return view.PaintView(1200, 800).image().copy();
}

const bool registered = [] {
    for (int look = 0; look < 6; ++look) {
        const QString name = QStringLiteral("calendar_control_%1").arg(kLooks[look]);
        screens::registry().push_back({name + "_week", [look] { return render(look, CalendarView::ViewTypeWeek); }});
        screens::registry().push_back({name + "_month", [look] { return render(look, CalendarView::ViewTypeMonth); }});
    }
    return true;
}();

}  // namespace
