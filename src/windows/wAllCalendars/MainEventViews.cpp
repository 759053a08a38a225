/*
 * Answers the event windows from the live main window at each call, so size, calendar and searched
 * text are current, not copies. The installed hook builds this adapter on the stack, so it lasts
 * just as long as the modal call.
 */
#include "windows/wAllCalendars/MainEventViews.h"

#include "foundation/App.h"
#include "foundation/mFunz.h"
#include "windows/wAllCalendars/wAllCalendars.h"
#include "windows/wEventi/wEventi.h"

QWidget* MainEventViews::HostWindow() { return &w_; }
QSize MainEventViews::MainSize() { return w_.size(); }
orv::Database* MainEventViews::DB() { return w_.Shell().DB(); }
CalendarView* MainEventViews::MainCalendar() { return w_.CalView; }
QString MainEventViews::TextSearched() { return w_.TextSearched; }

void MainEventViews::ShowModify(const CalendarEventPtr& event, QWidget* over) {
    wEventi& editor = wEventi::Instance(w_.EditorHost());
    // Placed first, because the next call returns only after the editor closes.
    mFunz::CenterParent(&editor, over);
    (void)editor.ShowModify(event);  // the editor has updated the calendars itself
}

orv::Speech& MainEventViews::Speech() { return App::Speech(); }

void InstallAllCalendars() {
    wMain::Services.ShowAllCalendars = [] { ShowOverMain<wAllCalendars>(); };
}
