#pragma once
// The event search: one opening is one search on the text last confirmed in
// the toolbar's search field. The window lists every visible event whose
// texts, owner or linked customer or supplier hold the text, as painted
// cards; a double click opens the selected one in the event editor, the
// speaker icons read one aloud and stop the reading. Its calendar is never
// seen: it holds the events a double click opens. Each search builds a new
// window.
#include "foundation/SingleWindow.h"
#include "windows/wAllCalendars/EventViewWindow.h"
#include "windows/wQuickFind/wQuickFindTexts.h"
#include "zarnfields/ZarnEditDateText.h"

#include <QLocale>

class CalendarView;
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

    // Event_Open fills the calendar and runs the search.
    void CalView_Open();
    void Event_Open();
    void CaricaEventiDaDb(bool allUsers);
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

private:
    // The search and its rows; false when the search failed (reported).
    bool search();

    static inline SingleWindow<wQuickFind> instance_;
};

// Puts the window behind the main window's event search hook.
void InstallQuickFind();
