#pragma once
// What the application shell (toolbar, menu and database commands) asks of
// the main window. The main window gives one (wMain::Shell()); the shell's
// commands and toolbar items reach the main window through it alone.
#include "calendar/model/CalendarEvent.h"
#include "platform/Result.h"

#include <QString>
#include <cstdint>

class CalendarView;
class DB;
class INI;
class QWidget;

// The calendar, the task splitter and the activities panel across the
// window, in window pixels.
struct TaskPanelGeometry {
    int64_t windowWidth = 0;
    int64_t calendarLeft = 0;
    int64_t calendarWidth = 0;
    int64_t splitterWidth = 0;
    int64_t panelWidth = 0;
};

class ShellHost {
public:
    virtual ~ShellHost() = default;

    // The main window: parent of the modal windows, centred on it.
    virtual QWidget* Window() = 0;
    virtual CalendarView* CalView() = 0;
    virtual INI* iniFile() = 0;
    virtual ::DB* DB() = 0;

    // The user side bar.
    virtual void CaricaUtenti(const QString& where) = 0;
    virtual void ClickOnUser(int64_t row) = 0;
    virtual void SelectRow(int64_t idUtente) = 0;
    virtual void ReClickOnUser() = 0;
    // The users window on that user, modal, the side bar refilled after.
    virtual void GestioneUtenti(int64_t idUtente) = 0;

    // Empties the calendar and loads the selected user's events (all users'
    // with `all`).
    virtual void CaricaEventiDaDb(bool all) = 0;
    // Deletes every event of every user; why not, when the store failed.
    virtual orv::Status EliminaTotEventi() = 0;
    // A dragged event's store still pending, done now, before a command
    // changes the database file; why not, when the file stayed held (the
    // move is then kept for later).
    virtual orv::Status StorePendingMove() = 0;
    virtual void SetStatusText(const QString& text, int64_t part) = 0;
    // After a new login: the side bar, panels and menus as the logged-in
    // user's rights want them.
    virtual void ApplyUserRights() = 0;

    // The activities panel beside the calendar.
    virtual TaskPanelGeometry TaskPanel() = 0;
    virtual void ShowTaskPanel(bool visible, int64_t calendarWidth) = 0;

    // The windows the commands open. The modal ones return when closed.
    virtual void ShowNewEvent(const CalendarEventPtr& event) = 0;  // editor, centred
    virtual void ShowPrint() = 0;                                  // centred, not modal
    virtual void ShowAllCalendars() = 0;
    virtual void ShowQuickFind(const QString& text) = 0;  // the event search on that text
    virtual void ShowSettings() = 0;                      // the login settings, centred
    virtual void ShowCliFor(int64_t kind) = 0;            // register window, centred
    // The customers' (0) or suppliers' (1) printed list, previewed modally.
    virtual void ShowListaCliFor(int64_t kind, bool withImages) = 0;

    // The clock of the toolbar's new event and today commands.
    virtual orv::Date Now() { return orv::Date(); }
};
