#pragma once
// The display list of a week-style paint.
#include "platform/Color.h"

class CalendarView;

namespace weekview {

// Rebuilds the display list for the visible range; while a range is being
// dragged out it holds a preview event of that range in front.
void RebuildDisplayList(CalendarView& v, orv::Color previewColor);

}  // namespace weekview
