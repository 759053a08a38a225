#pragma once
// What the print and preview windows need of the main window: the window
// they centre on, the one database connection, the calendar whose shown
// period the print window offers, the application's report fonts, and the
// date fields' clock.
#include "zarnfields/ZarnEditDateText.h"

class CalendarView;
class QWidget;
namespace orv {
class Database;
class ReportFonts;
}  // namespace orv

class PrintHost {
public:
    virtual ~PrintHost() = default;
    virtual QWidget* HostWindow() = 0;
    virtual orv::Database* DB() = 0;
    virtual CalendarView* CalView() = 0;
    virtual const orv::ReportFonts& ReportFonts() = 0;
    // The date fields' clock and the system's date order.
    virtual ZarnDateClock DateClock() { return ZarnDateClock::System(); }
};
