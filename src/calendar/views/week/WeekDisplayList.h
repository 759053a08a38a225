#pragma once
// The display list of a week-style paint.
#include "platform/Color.h"

class CalendarView;

namespace weekview {

// Rebuilds the display list for the visible range; while a range is being
// dragged out it holds a preview event of that range in front, in
// NewEventColor.
void RebuildDisplayList(CalendarView& v);

// The grid rebuilds the list at the start of every paint; the event pass
// that follows in the same paint uses that list instead of sorting the
// events of the range a second time.
void MarkDisplayListFresh(const CalendarView& v);
bool TakeFreshDisplayList(const CalendarView& v);

}  // namespace weekview
