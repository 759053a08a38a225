// Drawing routines of the views, empty until the view folders provide them;
// each view folder removes its lines here when it lands its own.
#include "calendar/control/CalendarView.h"

void CalendarView::DrawBackgroundMonth(Graphics&, int64_t, float, float, bool) {}
void CalendarView::DrawEventsMonth(Graphics&, int64_t, float, float) {}
void CalendarView::DrawEvent(Graphics&, CalendarEvent&, int64_t, int64_t, int64_t, int64_t, bool) {}
void CalendarView::DrawMonthPopup(Graphics&, int64_t, int64_t, int64_t, int64_t) {}
void CalendarView::DrawBackgroundYear(Graphics&, bool, bool) {}
void CalendarView::SetDayColor() {}
void CalendarView::DrawPicker(Graphics&) {}
void CalendarView::DrawPickerMonth(Graphics&) {}
bool CalendarView::MonthHitBoxContains(const CalendarEvent&, int64_t, int64_t) const { return false; }
