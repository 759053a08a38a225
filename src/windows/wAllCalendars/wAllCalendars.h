#pragma once
// The all-calendars window: every visible user's events in one calendar
// that fills the window, opened modally on the main window's view and date.
// A view only: it answers none of the calendar's requests and writes nothing.
// Each opening builds a new window, a new store and a new read.
#include "foundation/SingleWindow.h"
#include "windows/wAllCalendars/EventViewWindow.h"

class CalendarView;

class wAllCalendars : public EventViewWindow<wAllCalendars> {
    Q_OBJECT
public:
    // The one window, built at the first access after the previous one closed.
    static wAllCalendars& Instance(EventViewsHost& host);
    explicit wAllCalendars(EventViewsHost& host, QWidget* parent = nullptr);

    void Event_Open();
    void CalView_Open();
    void CaricaEventiDaDb(bool allUsers);

    CalendarView* CalView = nullptr;

private:
    static inline SingleWindow<wAllCalendars> instance_;
};

// Puts the window behind the main window's all-calendars hook.
void InstallAllCalendars();
