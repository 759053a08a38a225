#pragma once
// What the print and preview windows need of the main window: the window
// they centre on, the one database connection, and the calendar whose shown
// period the print window offers.
class CalendarView;
class QWidget;
namespace orv {
class Database;
}

class PrintHost {
public:
    virtual ~PrintHost() = default;
    virtual QWidget* HostWindow() = 0;
    virtual orv::Database* DB() = 0;
    virtual CalendarView* CalView() = 0;
};
