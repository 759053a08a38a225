/*
 * Sets the calendar's style first, then overwrites seven palette entries with colours from
 * ZarnMojave.
 */
#include "windows/CalendarLook.h"

#include "calendar/control/CalendarView.h"
#include "foundation/ZarnMojave.h"

void ApplyCalendarLook(CalendarView& calendar, bool dark) {
    calendar.SetStyle(dark ? 3 : 5);
    CalendarColors& c = calendar.MyColors;
    // Only this entry picks its getter by `dark`; the others call the same one either way.
    c[7] = dark ? ZarnMojave::GetLeftBarBackColor() : ZarnMojave::GetMenuBackColorOver();
    c[10] = ZarnMojave::GetWindowBackColor();
    c[20] = ZarnMojave::GetMenuBackColorOver();
    c[9] = ZarnMojave::GetMenuBackColorOver();
    c[0] = ZarnMojave::GetWindowBorder();
    c[1] = ZarnMojave::GetWindowBorder();
    c[25] = ZarnMojave::GetWindowBorder();
}
