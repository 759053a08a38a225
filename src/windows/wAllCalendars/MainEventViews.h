#pragma once
// The main window as the all-calendars and the event search windows see it.
#include "windows/wAllCalendars/EventViewsHost.h"

#include "windows/wMain/wMain.h"

class MainEventViews : public EventViewsHost {
public:
    explicit MainEventViews(wMain& w) : w_(w) {}
    QWidget* HostWindow() override;
    QSize MainSize() override;
    orv::Database* DB() override;
    CalendarView* MainCalendar() override;
    QString TextSearched() override;
    void ShowModify(const CalendarEventPtr& event, QWidget* over) override;
    orv::Speech& Speech() override;

private:
    wMain& w_;
};

// The window W over the open main window, modal; nothing without one.
template <class W>
void ShowOverMain() {
    wMain* w = wMain::Existing();
    if (!w) return;
    MainEventViews host(*w);
    W::Instance(host).ShowModal();
}
