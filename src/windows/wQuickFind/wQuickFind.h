#pragma once
// The event search: one opening is one search on the text last confirmed in
// the toolbar's search field. The window lists every visible event whose
// texts, owner or linked customer or supplier hold the text, as painted
// cards; a double click opens the selected one in the event editor, the
// speaker icons read one aloud and stop the reading. Its calendar is never
// seen: it holds the events a double click opens. Each search builds a new
// window.
//
// The search runs on a connection and a thread of its own: the window shows
// at once, says that it searches (a busy bar and pointer), lists the rows as
// they arrive, and its closing ends the search. The calendar fills the same
// way beside it; a row double-clicked before the calendar is full opens
// once it is. A file another copy holds is waited for with the held-file
// notice, whose give-up ends the search.
#include "foundation/SingleWindow.h"
#include "platform/BackgroundQuery.h"
#include "windows/wAllCalendars/EventViewWindow.h"
#include "windows/wAllCalendars/EventsCalendar.h"
#include "windows/wQuickFind/wQuickFindTexts.h"
#include "zarnfields/ZarnEditDateText.h"

#include <QLocale>

class CalendarView;
class QProgressBar;
namespace orv {
class Graphics;
class ListBox;
}  // namespace orv

class wQuickFind : public EventViewWindow<wQuickFind>, public wQuickFindTexts {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 70;

    // The one window, built at the first access after the previous one closed.
    static wQuickFind& Instance(EventViewsHost& host);
    explicit wQuickFind(EventViewsHost& host, QWidget* parent = nullptr);
    ~wQuickFind() override;

    // Event_Open fills the calendar and starts the search.
    void CalView_Open();
    void Event_Open();
    void CaricaEventiDaDb(bool allUsers);
    // Ends the running search and fill, empties the list and the calendar,
    // then closes: it never waits for the readers, and the rows and events
    // are let go a slice per turn of the event loop after.
    void cmdClose_Action();
    void ClickToPlay(int row);
    void ClickToStop();
    bool lstEventi_CellBackgroundPaint(orv::Graphics& g, int row, int column);
    bool lstEventi_CellClick(int row, int column, int x, int y);
    void lstEventi_DoubleClick();

    // How the rows keep their dates and read them back, and the locale of
    // the spoken dates: the system's unless a test sets them.
    ZarnDateForm DateForm;
    QLocale SpokenLocale = QLocale::system();

    orv::ListBox* lstEventi = nullptr;
    CalendarView* CalView = nullptr;
    // Shown while the search runs.
    QProgressBar* prgSearch = nullptr;
    // The running search: tests set its batch size and hear its end.
    orv::BackgroundQuery& Search() { return search_; }
    // The calendar's fill, read beside the search.
    orv::BackgroundQuery& CalendarFill() { return fill_.Query(); }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    // Starts the search on an empty list; a running one ends first.
    void search();
    // Empties the list; its rows, as many as were found, are let go a slice
    // per turn of the event loop.
    void emptyList();
    // Ends the search and the fill, and empties the list and the calendar.
    void letGo();
    void addRows(const orv::RecordSetPtr& rows);
    // Every row has come, or the failure is shown and no row stays.
    void searchEnded(const orv::Status& outcome);
    void showSearching(bool on);
    void placeBar();
    // Opens the row's event, held by the calendar, in the editor; false when
    // the calendar does not hold it (yet).
    [[nodiscard]] bool openRow(const QStringList& values);

    orv::BackgroundQuery search_;
    EventsCalendar::BackgroundFill fill_;
    // The row double-clicked while the calendar was still filling.
    QStringList openWhenFilled_;

    static inline SingleWindow<wQuickFind> instance_;
};

// Puts the window behind the main window's event search hook.
void InstallQuickFind();
