#pragma once
// The event the editor opens for a new range, whichever command asked for it:
// the toolbar, the menu or a range drawn on the calendar.
#include "calendar/model/CalendarEvent.h"
#include "platform/Date.h"

// Titled "New event", editable, in the logged-in user's colour.
CalendarEventPtr NewEventOfRange(const orv::Date& start, const orv::Date& end);
