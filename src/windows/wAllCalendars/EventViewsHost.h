#pragma once
// What the all-calendars and the event search windows take from the main
// window: its size, the one database connection, its calendar's view and
// date, the text last searched, the event editor and the speech.
#include "calendar/model/CalendarEvent.h"

#include <QSize>
#include <QString>

class CalendarView;
class QWidget;
namespace orv {
class Database;
class Speech;
}  // namespace orv

class EventViewsHost {
public:
    virtual ~EventViewsHost() = default;
    virtual QWidget* HostWindow() = 0;
    virtual QSize MainSize() = 0;
    virtual orv::Database* DB() = 0;
    virtual CalendarView* MainCalendar() = 0;
    // The text last confirmed in the toolbar's search field.
    virtual QString TextSearched() = 0;
    // The event in the editor, modal and centred over `over`; returns when it closes.
    virtual void ShowModify(const CalendarEventPtr& event, QWidget* over) = 0;
    virtual orv::Speech& Speech() = 0;
};
