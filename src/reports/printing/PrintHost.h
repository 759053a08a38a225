#pragma once
// What the print and preview windows need of the main window: the window
// they centre on, the one database connection, the calendar whose shown
// period the print window offers, and the application's report fonts.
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
};
