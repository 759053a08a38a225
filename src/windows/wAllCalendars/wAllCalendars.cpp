/*
 * Builds a calendar that fills the window and loads it once per opening. The inherited ShowModal
 * calls Event_Open before its modal round, so the events are read before the user sees the window.
 */
#include "windows/wAllCalendars/wAllCalendars.h"

#include "calendar/control/CalendarView.h"
#include "stores/Session.h"

wAllCalendars& wAllCalendars::Instance(EventViewsHost& host) {
    return instance_.Get([&host] { return new wAllCalendars(host, host.HostWindow()); });
}

wAllCalendars::wAllCalendars(EventViewsHost& host, QWidget* parent)
    : EventViewWindow(host, parent, QStringLiteral("Untitled"), QSize(800, 600)) {
    CalView = new CalendarView(this);
    Fill(CalView);
    EventsCalendar::Layout(*CalView);
    Form(this).TabOrder({cmdClose, CalView});
    CalView->Open = [this] { CalView_Open(); };
    CalView->Event_Open();
}

void wAllCalendars::CalView_Open() {
    EventsCalendar::SetUp(*CalView, host_.MainCalendar(), ZarnMojave::IsDarkMode());
    CalView->Refresh(true);
}

// OpenFrame comes first: it creates the store that the load dereferences.
void wAllCalendars::Event_Open() {
    OpenFrame();
    CaricaEventiDaDb(true);
}

// With false, the load is limited to the selected user, whoever is logged in.
void wAllCalendars::CaricaEventiDaDb(bool allUsers) {
    // Every user's events are a super user's to see; anyone else sees his own.
    EventsCalendar::Fill(*CalView, *oEventi, allUsers ? EventsCalendar::VisibleOwner() : session::SelectedUserId());
}
