/*
 * Starts the list with one colour and appends to it, searching for an equal value only on request.
 */
#include "calendar/views/year/CalendarYearColors.h"

#include <algorithm>

CalendarYearColors::CalendarYearColors(orv::Color first) : EventColor{first} {}

void CalendarYearColors::AppendColor(orv::Color c, bool unique) {
    if (unique && std::find(EventColor.begin(), EventColor.end(), c) != EventColor.end()) return;
    EventColor.push_back(c);
}
