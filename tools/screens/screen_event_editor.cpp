// The event editor: a new event, a stored event linked to a customer, and a
// weekly event with the recurrence group open, in the light and the dark
// appearance, over a database file made for the screen.
#include "Screens.h"

#include "calendar/control/CalendarView.h"
#include "foundation/App.h"
#include "platform/Database.h"
#include "windows/wEventi/wEventi.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QPalette>
#include <QTemporaryDir>

namespace {

class ScreenHost : public wEventiHost {
public:
    // Fills the database before the editor exists: customer 3, event 1 linked to that customer,
    // and event 2 with a weekly rule for Monday and Thursday. The rows are committed and the
    // connection closed before the constructor goes on.
    ScreenHost() {
        db.SetDatabaseFile(screens::TemplateDatabase(dir.path()));
        if (db.Connect()) {
            (void)db.ExecuteSQL(
                "INSERT INTO AN03_CLIENTI (AN03_ID, AN03_COGNOME, AN03_NOME, AN03_RAGSOC, AN03_PIVA, "
                "AN03_CODICEFISCALE, AN03_TELEFONO, AN03_CELLULARE, AN03_EMAIL, AN03_URL) VALUES (3, 'Bianchi', "
                "'Laura', 'Bianchi Forniture srl', 'IT01234567890', 'BNCLRA80A41H501U', '0521 123457', "
                "'333 1234567', 'laura@bianchi.example', 'www.bianchi.example')");
            (void)db.ExecuteSQL(
                "INSERT INTO EV01_EVENTI (EV01_ID, EV01_ID_AN02, EV01_ID_AN03, EV01_TITOLO) "
                "VALUES (1, 1, 3, 'Visit')");
            (void)db.ExecuteSQL(
                "INSERT INTO EV01_EVENTI (EV01_ID, EV01_ID_AN02, EV01_TITOLO, EV01_RICORRENZA) "
                "VALUES (2, 1, 'Team meeting', 'FREQ=WEEKLY;BYDAY=MO,TH')");
            (void)db.Commit();
            (void)db.Close();
        }
        main.setGeometry(0, 0, 1200, 800);
        // Both pointers share one user, so the id and the colour set through cSelUser hold for
        // cCurrUser too. Id 1 is the EV01_ID_AN02 of both events.
        App::cCurrUser = std::make_shared<CurrentUser>();
        App::cSelUser = App::cCurrUser;
        App::cSelUser->IdUtente = 1;
        App::cSelUser->ColoreDefault = 0x4986E7;
    }
    // The App pointers are global and would outlive the host, so they are reset here.
    ~ScreenHost() override { App::Reset(); }
    QWidget* HostWindow() override { return &main; }
    orv::Database* DB() override { return &db; }
    CalendarView* CalView() override { return &cal; }
    void ReClickOnUser() override {}

    // Order matters: dir is built before db, because the database file is made in it, and is
    // removed after db is destroyed.
    QTemporaryDir dir;
    orv::Database db;
    QWidget main;
    CalendarView cal;
};

enum class Kind { New, Customer, Recurrence };

// The inner block ends the editor and its host before the palette is put back, so shot has to live
// outside it.
QImage Editor(Kind kind, bool dark) {
    const QPalette saved = QApplication::palette();
    const screens::Appearance look(dark);
    QPalette p = QApplication::palette();
    p.setColor(QPalette::Window, dark ? QColor(0x2D, 0x2D, 0x2D) : QColor(0xEC, 0xEC, 0xEC));
    QApplication::setPalette(p);
    QImage shot;
    {
        ScreenHost host;
        wEventi editor(host, &host.main);
        // Called while the Show call is under way, so the grab is made here, with the window
        // filled. For the recurrence screen the type is changed first, so that the picture has the
        // group open.
        editor.ModalRunner = [&](wEventi& w) {
            if (kind == Kind::Recurrence) w.cboTipo->setCurrentIndex(1);
            shot = screens::grab(w);
        };
        const bool stored = kind != Kind::New;
        // The id ties the event to a stored row: "1" for the customer visit, "2" for the team
        // meeting, and an empty one for a new event. Dates, place and notes are the same in the
        // three kinds.
        auto ev = std::make_shared<CalendarEvent>(
            stored ? (kind == Kind::Customer ? QStringLiteral("Visit") : QStringLiteral("Team meeting"))
                   : wEventi::kNuovoEvento(),
            orv::Date(2026, 3, 10, 9, 30), orv::Date(2026, 3, 10, 11, 0), 0xE74C3C, QStringLiteral("Parma"),
            QStringLiteral("Bring the samples."), stored ? QString::number(kind == Kind::Customer ? 1 : 2) : QString(),
            true);
        if (stored)
            (void)editor.ShowModify(ev);
        else
            (void)editor.ShowNew(ev);
    }
    QApplication::setPalette(saved);
    return shot;
}

}  // namespace

ORVALEN_SCREEN("event_editor_new_light") { return Editor(Kind::New, false); }
ORVALEN_SCREEN("event_editor_new_dark") { return Editor(Kind::New, true); }
ORVALEN_SCREEN("event_editor_customer_light") { return Editor(Kind::Customer, false); }
ORVALEN_SCREEN("event_editor_customer_dark") { return Editor(Kind::Customer, true); }
ORVALEN_SCREEN("event_editor_recurrence_light") { return Editor(Kind::Recurrence, false); }
ORVALEN_SCREEN("event_editor_recurrence_dark") { return Editor(Kind::Recurrence, true); }
