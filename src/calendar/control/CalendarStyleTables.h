#pragma once
// The six built-in looks of the calendar, as table values. What depends on
// the control's state (highlight and accent colours, the hour column's
// width, the time format) is filled in by the control.
#include "calendar/control/CalendarRecords.h"

namespace calstyle {

// Clears the style record, then stores the values common to all looks and
// those of look `type` (0 to 5). Colour entries a look does not own keep
// their value; any other type stores only the common values.
void Apply(int64_t type, CalendarColors& colors, CalendarStyles& style);

}  // namespace calstyle
