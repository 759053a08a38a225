// The event search with its results (timed and all-day cards, one selected,
// the play and stop icons) and the all-calendars window, in the light and
// the dark appearance, over a database file made for the screen.
#include "Screens.h"

#include "calendar/control/CalendarView.h"
#include "foundation/App.h"
#include "platform/Database.h"
#include "platform/ListBox.h"
#include "platform/Speech.h"
#include "windows/wAllCalendars/wAllCalendars.h"
#include "windows/wQuickFind/wQuickFind.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QPalette>
#include <QTemporaryDir>

namespace {

class ScreenHost : public EventViewsHost {
public:
    // Stores three events of user 1. The trade fair has empty start and end times and makes the
    // all-day card, while the offer review has a long title and text to fill its card.
    ScreenHost() {
        db.SetDatabaseFile(screens::TemplateDatabase(dir.path()));
        if (db.Connect()) {
            (void)db.ExecuteSQL(
                "INSERT INTO EV01_EVENTI (EV01_ID_AN02, EV01_TITOLO, EV01_LUOGO, EV01_DESCRIZIONE, EV01_DATAINI, "
                "EV01_ORAINI, EV01_DATAFIN, EV01_ORAFIN, EV01_COLORE) VALUES "
                "(1, 'Dentist', 'Main Street 4', 'Bring the X-rays of last year and the insurance card', "
                "'2027-03-10 09:30:00', '09:30', '2027-03-10 10:00:00', '10:00', '&c4986E7'), "
                "(1, 'Trade fair', 'Bologna', '', '2027-03-11 00:00:00', '', '2027-03-13 00:00:00', '', '&c33A852'), "
                "(1, 'Offer review with the whole sales team, second round', '', 'Prices for the spring "
                "catalogue; the open questions of the last meeting', '2027-03-12 14:00:00', '14:00', "
                "'2027-03-12 16:30:00', '16:30', '&cE0533D')");
            (void)db.Commit();
            (void)db.Close();
        }
        // The calendar is set to March 2027, the month in which the three events fall.
        main.resize(1200, 800);
        cal.Event_Open();
        cal.SetViewType(CalendarView::ViewTypeMonth);
        cal.SetDisplayDate(orv::Date(2027, 3, 10));
        // One user object serves as the current and the selected user; its id matches the owner of
        // the stored events.
        App::cCurrUser = std::make_shared<CurrentUser>();
        App::cCurrUser->IdUtente = 1;
        App::cCurrUser->IsAdmin = true;
        App::cCurrUser->LoginOK = true;
        App::cSelUser = App::cCurrUser;
    }
    // Clears the global users, which would otherwise stay set for the next screen.
    ~ScreenHost() override { App::Reset(); }
    QWidget* HostWindow() override { return &main; }
    QSize MainSize() override { return main.size(); }
    orv::Database* DB() override { return &db; }
    CalendarView* MainCalendar() override { return &cal; }
    QString TextSearched() override { return {}; }
    void ShowModify(const CalendarEventPtr&, QWidget*) override {}
    orv::Speech& Speech() override { return speech; }

    // dir comes before db so that the folder exists when the file is made and is removed last.
    QTemporaryDir dir;
    orv::Database db;
    QWidget main;
    CalendarView cal;
    // The factory returns an empty pointer, so the screens run without a speech engine.
    orv::Speech speech{[] { return std::unique_ptr<orv::SpeechEngine>(); }};
};

// The palette of the appearance, with the window colour the windows take.
struct Look {
    // The member is initialised before the body runs, so the palette read here already has the
    // appearance's colours, and only the window role is replaced.
    explicit Look(bool dark) : appearance(dark) {
        QPalette p = QApplication::palette();
        p.setColor(QPalette::Window, dark ? QColor(0x2D, 0x2D, 0x2D) : QColor(0xEC, 0xEC, 0xEC));
        QApplication::setPalette(p);
    }
    screens::Appearance appearance;
};

// The window is declared after the host it refers to and is destroyed before it. If either read
// fails, a null image is returned.
QImage Search(bool dark) {
    const Look look(dark);
    ScreenHost host;
    wQuickFind find(host, &host.main);
    find.Event_Open();
    // The rows arrive from a read of their own.
    if (!screens::WaitForRead(find.Search()) || !screens::WaitForRead(find.CalendarFill())) return {};
    // Selects the second row, counting from 0. This must follow the two waits, as the list has no
    // rows to select until the reads are done.
    find.lstEventi->SetListIndex(1);
    return screens::grab(find);
}

// Needs no wait for a read: the window is grabbed straight after Event_Open.
QImage All(bool dark) {
    const Look look(dark);
    ScreenHost host;
    wAllCalendars all(host, &host.main);
    all.Event_Open();
    return screens::grab(all);
}

}  // namespace

ORVALEN_SCREEN("quickfind_light") { return Search(false); }
ORVALEN_SCREEN("quickfind_dark") { return Search(true); }
ORVALEN_SCREEN("allcalendars_light") { return All(false); }
ORVALEN_SCREEN("allcalendars_dark") { return All(true); }
