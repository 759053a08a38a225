// The print window, and the preview window on its first and on a later page
// for the event list and for the customer list with photos, in the light and
// the dark appearance, over a database file made for the screen.
#include "Screens.h"

#include "calendar/control/CalendarView.h"
#include "foundation/App.h"
#include "platform/Database.h"
#include "platform/report/ReportFonts.h"
#include "reports/printing/PrintHost.h"
#include "reports/printing/ReportPreviewContainer.h"
#include "reports/printing/wAnteprimaStp.h"
#include "reports/printing/wStampa.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// Gives every printing picture its own surroundings: a temporary copy of the template database
// with one user, events and customers, a calendar and an empty main window, which the print
// windows reach through PrintHost. The constructor also signs the user in through App, and the
// destructor resets App again, so only one host can be alive at a time. PrintWindow draws the
// print window directly. Preview instead lets the preview window build a list and takes its
// picture from inside ModalRunner, where the window would otherwise wait for a person.
class ScreenHost : public PrintHost {
public:
    ScreenHost() {
        const QString path = dir.filePath("Data.orvalendb");
        QFile::copy(QCoreApplication::applicationDirPath() + "/../share/orvalen/IniFiles/Data.orvalendb", path);
        // QFile::copy carries over the source's permissions, and an installed template may be
        // read-only. The inserts need a file the owner can write.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        db.SetDatabaseFile(path);
        if (db.Connect()) {
            fill();
            (void)db.Commit();
            (void)db.Close();
        }
        App::cCurrUser = std::make_shared<CurrentUser>();
        // Both pointers share one object, so the id and the login state set through cCurrUser
        // below hold for the selected user as well.
        App::cSelUser = App::cCurrUser;
        // The same id that fill gives the user and writes as the owner of each event and customer.
        App::cCurrUser->IdUtente = 2;
        App::cCurrUser->LoginOK = true;
        App::cCurrUser->TipoAnagrafica = kAnagPrivata;
        cal.SetViewType(CalendarView::ViewTypeWeek);
        cal.SetDisplayDate(orv::Date(2026, 3, 10));
        main.setGeometry(0, 0, 1200, 800);
    }
    ~ScreenHost() override { App::Reset(); }
    QWidget* HostWindow() override { return &main; }
    orv::Database* DB() override { return &db; }
    CalendarView* CalView() override { return &cal; }
    const orv::ReportFonts& ReportFonts() override { return fonts; }

    const orv::ReportFonts fonts;
    // Members are destroyed in reverse order, so the calendar, the main window and the database
    // object go before the temporary folder that holds the file.
    QTemporaryDir dir;
    orv::Database db;
    QWidget main;
    CalendarView cal;

private:
    void fill() {
        (void)db.ExecuteSQL(
            "INSERT INTO AN02_UTENTI (AN02_ID, AN02_USERNAME, AN02_TIPOANAG, AN02_CODICE, AN02_RAGSOC, "
            "AN02_INDIRIZZO, AN02_CAP, AN02_LOCALITA, AN02_PROVINCIA) VALUES (2, 'laura', '1', 'U-002', "
            "'Studio Bianchi', 'Via Garibaldi 12', '43121', 'Parma', 'PR')");
        const char* titles[] = {"Visit Rossi", "Team meeting",  "Call the bank",
                                "Dentist",     "Order samples", "Quarterly review"};
        const char* colours[] = {"&cE74C3C", "&c3498DB", "&c27AE60", "&c8E44AD", "&cF39C12", "&c16A085"};
        // Seven events a day over six days, 9 to 14 March. For i = 10 the day is 9 + 1 = 10 and
        // the hour 8 + 3 = 11, giving 11:00 to 11:45. An odd i starts at half past, so SetMinute
        // receives 75 and has to carry into the hour: i = 9 runs from 10:30 to 11:15.
        for (int i = 0; i < 42; ++i) {
            const orv::Date start(2026, 3, 9 + i / 7, 8 + (i % 7), (i % 2) * 30, 0);
            orv::Date end = start;
            end.SetMinute(end.Minute() + 45);
            (void)db.ExecuteSQL(
                "INSERT INTO EV01_EVENTI (EV01_ID_AN02, EV01_TITOLO, EV01_LUOGO, EV01_DESCRIZIONE, EV01_DATAINI, "
                "EV01_ORAINI, EV01_DATAFIN, EV01_ORAFIN, EV01_COLORE) VALUES (2, ?, 'Parma', 'Bring the folder.', "
                "?, ?, ?, ?, ?)",
                {titles[i % 6], start.SQLDateTime(), start.SQLDateTime().mid(11, 5), end.SQLDateTime(),
                 end.SQLDateTime().mid(11, 5), colours[i % 6]});
        }
        QFile photo(QCoreApplication::applicationDirPath() + "/../share/orvalen/Pictures/ICO_MAIN_128.png");
        // If the picture file cannot be opened the bytes stay empty, and the customers are
        // inserted all the same.
        const QByteArray png = photo.open(QIODevice::ReadOnly) ? photo.readAll() : QByteArray();
        const char* names[][3] = {{"Rossi", "Mario", "Rossi Forniture srl"}, {"Bianchi", "Laura", "Bianchi & C."},
                                  {"Verdi", "Giuseppe", "Verdi Musica"},     {"Neri", "Anna", "Studio Neri"},
                                  {"Gallo", "Paolo", "Gallo Trasporti"},     {"Conti", "Sara", "Conti Assicurazioni"},
                                  {"Greco", "Luca", "Greco Costruzioni"},    {"Russo", "Elena", "Russo Design"}};
        // Eight customers with the codes C-001 to C-008, padded to three digits, all sharing the
        // same photo bytes.
        for (int i = 0; i < 8; ++i)
            (void)db.ExecuteSQL(
                "INSERT INTO AN03_CLIENTI (AN03_ID_AN02, AN03_COGNOME, AN03_NOME, AN03_RAGSOC, AN03_CODICE, "
                "AN03_INDIRIZZO, AN03_CAP, AN03_LOCALITA, AN03_PROVINCIA, AN03_NOTE, AN03_PICTURE) VALUES "
                "(2, ?, ?, ?, ?, 'Via Emilia 5', '43100', 'Parma', 'PR', 'Pays at 30 days.', ?)",
                {names[i][0], names[i][1], names[i][2], QStringLiteral("C-%1").arg(i + 1, 3, 10, QLatin1Char('0')),
                 orv::Blob{png}});
    }
};

QImage PrintWindow(bool dark) {
    const screens::Appearance look(dark);
    ScreenHost host;
    // Declared after the host, so the window is destroyed first and never outlives the host it
    // refers to.
    wStampa w(host, &host.main);
    return screens::grab(w, wStampa::kWidth, wStampa::kHeight);
}

enum class List { Events, CustomersWithPhotos };

// Pages count from 1. The picture is filled only when the list call reaches ModalRunner; if it
// does not, the result is a null image.
QImage Preview(List list, int page, bool dark) {
    const screens::Appearance look(dark);
    QImage shot;
    ScreenHost host;
    wAnteprimaStp w(host, &host.main);
    // Must be set before the Show call below, which is where it is used. Capturing by reference
    // works because the runner lives in w, a local of the same function.
    w.ModalRunner = [&](wAnteprimaStp& p) {
        // One click fewer than the page number: none for page 1, two for page 3.
        for (int i = 1; i < page; ++i) p.rptPrvCntLisEve->NextButton->click();
        shot = screens::grab(p, wAnteprimaStp::kWidth, wAnteprimaStp::kHeight);
    };
    if (list == List::Events)
        w.ShowListaEventi({"2026-03-09 00:00:00", "2026-03-15 23:59:00"});
    else
        w.ShowListaCliFor(0, true);
    return shot;
}

}  // namespace

ORVALEN_SCREEN("print_window_light") { return PrintWindow(false); }
ORVALEN_SCREEN("print_window_dark") { return PrintWindow(true); }
ORVALEN_SCREEN("preview_events_page1_light") { return Preview(List::Events, 1, false); }
ORVALEN_SCREEN("preview_events_page1_dark") { return Preview(List::Events, 1, true); }
ORVALEN_SCREEN("preview_events_page3_light") { return Preview(List::Events, 3, false); }
ORVALEN_SCREEN("preview_events_page3_dark") { return Preview(List::Events, 3, true); }
ORVALEN_SCREEN("preview_customers_photos_page1_light") { return Preview(List::CustomersWithPhotos, 1, false); }
ORVALEN_SCREEN("preview_customers_photos_page1_dark") { return Preview(List::CustomersWithPhotos, 1, true); }
ORVALEN_SCREEN("preview_customers_photos_page2_light") { return Preview(List::CustomersWithPhotos, 2, false); }
ORVALEN_SCREEN("preview_customers_photos_page2_dark") { return Preview(List::CustomersWithPhotos, 2, true); }
