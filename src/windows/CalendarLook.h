#pragma once
// The program's calendar colours for an appearance: the style, then the
// palette's colours over a few of its entries. The main window's calendar
// and the all-calendars and search windows' calendars share them.
class CalendarView;

void ApplyCalendarLook(CalendarView& calendar, bool dark);
