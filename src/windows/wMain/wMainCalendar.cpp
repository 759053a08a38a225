// The main window's side of its calendar: the control's options, new and
// double-clicked events, the delayed store of dragged events and the loading
// of the shown user's events.
#include "foundation/App.h"
#include "foundation/ErrorReporter.h"
#include "stores/Session.h"
#include "windows/wAllCalendars/EventsCalendar.h"
#include "windows/wEventi/EventTimes.h"
#include "windows/wEventi/NewEvent.h"
#include "windows/wMain/wMain.h"

namespace {

// "hh:mm", or empty for an all-day event.
QString TimeText(const orv::Date& d, bool dayEvent) { return dayEvent ? QString() : EventTimes::TimeText(d); }

// The times a row takes from a dragged event. An occurrence of a recurring
// event stands for its whole series: the series keeps its first day and takes
// the occurrence's new time of day and length, since one occurrence cannot
// move to another day without moving every other one.
std::pair<orv::Date, orv::Date> RowTimes(CalendarEvent& e) {
    orv::Date start = *e.StartDate;
    const double length = e.Length();
    if (CalendarEventPtr series = e.RecurrenceParent.lock(); series && series->StartDate) {
        orv::Date first = *series->StartDate;
        first.SetTime(start.Hour(), start.Minute(), start.Second());
        start = first;
    }
    orv::Date end = start;
    end.SetTotalSeconds(start.TotalSeconds() + length);
    return {start, end};
}

}  // namespace

void wMain::CalView_Open() {
    CalView->setEnabled(true);
    CalView->DragEvents = true;
    CalView->CreateWithDrag = true;
    CalView->ColorWeekend = true;
    CalView->ForceAM_PM = false;
    CalView->DisplayWeeknumber = false;
    CalView->SetFirstDayOfWeek(2);
    CalView->DayStartHour = 8.0f;
    CalView->DayEndHour = 19.0f;
    CalView->HighlightLockedEvents = true;
    CalView->Border = true;
}

void wMain::CalView_NewEvent(const orv::Date& start, const orv::Date& end) {
    Shell().ShowNewEvent(NewEventOfRange(start, end));
}

CalendarEventPtr wMain::CalView_EditEvent(const CalendarEventPtr& e) {
    if (Services.ShowModifyEvent.isSet()) Services.ShowModifyEvent(e);
    return nullptr;
}

void wMain::CalView_DragEvent(const CalendarEventPtr& e) {
    if (!e) return;
    if (!MouseButtonDown()) {
        // A late notice after the release: the pending store is dropped and
        // the calendar shows the stored times again.
        lastDragEvent.reset();
        storeCall_.Cancel();
        AggiornaCalendario();
        return;
    }
    if (lastDragEvent && lastDragEvent != e) {
        storeCall_.Cancel();
        UpdateEventInDB();
    }
    lastDragEvent = e;
    lastEventID = e->ID;
    storeCall_.Arm();
}

void wMain::CalView_DragCancelled(const CalendarEventPtr& e) {
    if (!e) return;
    storeCall_.Cancel();
    lastDragEvent.reset();
    if (!dragStored_) return;
    // A pause in the drag stored a step already: the times it had are written back.
    lastDragEvent = e;
    UpdateEventInDB();
    dragStored_ = false;
}

void wMain::CalView_EventClicked(const CalendarEventPtr& e) {
    // The release ends a drag. A step stored while the button was down left an
    // occurrence where the pointer took it: the calendar shows the row now. A
    // store still pending does so when it runs.
    const bool reload = dragStored_ && e && !e->RecurrenceParent.expired() && !storeCall_.Pending();
    dragStored_ = false;
    if (reload) AggiornaCalendario();
}

Result<int64_t> wMain::StoreMovedTimes(CalendarEvent& e) {
    if (!oEventi) return Result<int64_t>::Failure(QStringLiteral("no events store"));
    if (!e.StartDate || !e.EndDate) return Result<int64_t>::Failure(QStringLiteral("the event has no times"));
    const auto [start, end] = RowTimes(e);
    return oEventi->SpostaEvento(e.ID, start.SQLDateTime(), TimeText(start, e.DayEvent), end.SQLDateTime(),
                                 TimeText(end, e.DayEvent));
}

void wMain::UpdateEventInDB() {
    // Nobody to tell: a move not stored is kept for later, or the store has
    // reported why.
    (void)storeDragged(false);
}

orv::Status wMain::StorePendingMove() { return storeCall_.Pending() ? storeDragged(true) : orv::Status(); }

orv::Status wMain::storeDragged(bool keepWhenHeld) {
    // Another step runs or waits on the connection (this call comes from the
    // events of its wait or of a box it shows): the move is kept and stored
    // after it.
    if (DB && DB->IsInUse()) {
        if (!lastDragEvent) return {};
        storeCall_.Arm();
        return orv::Status::Failure(QStringLiteral("Another step is still using the database"));
    }
    storeCall_.Cancel();
    const CalendarEventPtr e = std::move(lastDragEvent);
    lastDragEvent.reset();
    if (!e) return {};
    const Result<int64_t> stored = StoreMovedTimes(*e);
    // A held file or a connection still in use (never fatal) may take it later.
    if (!stored && keepWhenHeld && !ErrorReporter::IsFatal(stored.Why())) {
        // Still where it was dropped, stored later into the same file.
        lastDragEvent = e;
        storeCall_.Arm();
        return stored.Why();
    }
    // A failed write has been reported by the store; the calendar then shows
    // what the table holds again. So it does after an occurrence moved the
    // whole series, once the drag is over.
    dragStored_ = stored && MouseButtonDown();
    if (!stored || (e->RecurrenceParent.lock() && !MouseButtonDown())) AggiornaCalendario();
    return {};
}

void wMain::CaricaEventiDaDb(bool all) {
    if (!oEventi) {
        oEventi = std::make_unique<EVENTI>();
        oEventi->DB = DB.get();
    }
    // Every user's events are a super user's to see.
    const std::optional<int64_t> owner =
        all && IsSuperUser() ? std::nullopt : std::optional<int64_t>(session::SelectedUserId());
    EventsCalendar::Fill(*CalView, *oEventi, owner);
}

void wMain::AggiornaCalendario() {
    if (App::cSelUser && App::cSelUser->IdUtente > 0) LST->ReClickOnUser();
}
