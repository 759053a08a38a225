// The activity editor (a new activity, and a stored one linked to a
// customer) and the activities panel with activities in every status and
// priority, in the light and the dark appearance.
#include "Screens.h"

#include "foundation/App.h"
#include "foundation/ZarnMojave.h"
#include "platform/Database.h"
#include "stores/ATTIVITA.h"
#include "windows/wAttivita/ActivityValues.h"
#include "windows/wAttivita/wAttivita.h"
#include "windows/wMain/TaskBar.h"

#include <QApplication>
#include <QFile>
#include <QPalette>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// The appearance's own window colour, for the life of the object.
struct Look {
    // Members are built in declaration order: saved takes the untouched palette, then look applies
    // the dark one, and only then does the body replace its window colour. With look first, saved
    // would hold the dark palette and the destructor would bring that back.
    explicit Look(bool dark) : saved(QApplication::palette()), look(dark) {
        QPalette p = QApplication::palette();
        p.setColor(QPalette::Window, dark ? QColor(0x2D, 0x2D, 0x2D) : QColor(0xEC, 0xEC, 0xEC));
        QApplication::setPalette(p);
    }
    // look is destroyed after this body and sets the same original palette once more.
    ~Look() { QApplication::setPalette(saved); }
    QPalette saved;
    screens::Appearance look;
};

// Gives the editor a real database, a parent window and a user. The callbacks that would update
// the main window do nothing, as no picture shows their effect.
class ScreenHost : public wAttivitaHost {
public:
    ScreenHost() {
        const QString path = dir.filePath("Data.orvalendb");
        QFile::copy(QCoreApplication::applicationDirPath() + "/../share/orvalen/IniFiles/Data.orvalendb", path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        db.SetDatabaseFile(path);
        // Customer 3 and activity 1 refer to each other by AN03 id, and the activity belongs to
        // user 1, who is made current below. Without a connection the rows are left out and the
        // rest of the setup still runs.
        if (db.Connect()) {
            (void)db.ExecuteSQL(
                "INSERT INTO AN03_CLIENTI (AN03_ID, AN03_COGNOME, AN03_NOME, AN03_RAGSOC, AN03_PIVA, "
                "AN03_CODICEFISCALE, AN03_TELEFONO, AN03_CELLULARE, AN03_EMAIL, AN03_URL) VALUES (3, 'Bianchi', "
                "'Laura', 'Bianchi Forniture srl', 'IT01234567890', 'BNCLRA80A41H501U', '0521 123457', "
                "'333 1234567', 'laura@bianchi.example', 'www.bianchi.example')");
            (void)db.ExecuteSQL(
                "INSERT INTO AT01_ATTIVITA (AT01_ID, AT01_ID_AN02, AT01_ID_AN03, AT01_TITOLO, AT01_DESCRIZIONE, "
                "AT01_COLORE, AT01_DATAINI, AT01_DATAFIN, AT01_STATO, AT01_PRIORITA, AT01_COMPLETAMENTO, "
                "AT01_LAVOROSTIM, AT01_LAVOROPREV) VALUES (1, 1, '3', 'Send the offer', 'Prices of the new "
                "catalogue, with the discount agreed on the phone.', '&cE74C3C', '2026-03-10 00:00:00', "
                "'2026-03-13 00:00:00', 1, 2, '50', '8', '4')");
            (void)db.Commit();
            (void)db.Close();
        }
        main.setGeometry(0, 0, 1200, 800);
        App::cCurrUser = std::make_shared<CurrentUser>();
        // Both pointers share one object, so the id and colour set through cSelUser hold for the
        // current user too.
        App::cSelUser = App::cCurrUser;
        App::cSelUser->IdUtente = 1;
        App::cSelUser->ColoreDefault = 0x4986E7;
    }
    // The users are kept in App, not in this object, so they are reset here before another screen
    // is rendered in the same process.
    ~ScreenHost() override { App::Reset(); }
    QWidget* HostWindow() override { return &main; }
    orv::Database* DB() override { return &db; }
    void ReClickOnUser() override {}
    void AddTaskRow(const ActivityValues&) override {}
    void ReloadTasks() override {}
    std::optional<LookupRecord> LookupContact(int64_t, QWidget*) override { return std::nullopt; }

    // Declared before db so that it is destroyed after it: the folder is removed only once the
    // database object is gone.
    QTemporaryDir dir;
    orv::Database db;
    QWidget main;
};

// Opens the editor through its normal entry points and takes the picture from inside its modal
// run.
QImage Editor(bool stored, bool dark) {
    // Made before the host and the editor, so both are built under the chosen palette and
    // destroyed before it is restored.
    const Look look(dark);
    QImage shot;
    ScreenHost host;
    wAttivita editor(host, &host.main);
    // A fixed day keeps the pictures the same whenever they are taken; it is also the start day of
    // the stored activity.
    editor.Today = [] { return orv::Date(2026, 3, 10); };
    // Takes the place of the modal loop, so nothing waits for a person: it takes the picture at
    // the window's own size, then presses btnAnnulla. The grab must come before the click, while
    // the window is still open.
    editor.ModalRunner = [&](wAttivita& w) {
        shot = screens::grab(w);
        w.btnAnnulla->click();
    };
    if (stored)
        editor.ShowModify(QStringLiteral("1"));
    else
        editor.ShowNew();
    return shot;
}

// Builds an activity as text values, without a database. Both days fall in March 2026.
ActivityValues Row(int id, const char* title, const char* colour, int status, int priority, const char* percent,
                   int startDay, int endDay) {
    ActivityValues v;
    v[kAttId] = QString::number(id);
    v[kAttTitolo] = QString::fromUtf8(title);
    v[kAttColore] = QString::fromLatin1(colour);
    // Pads the day to two digits with a zero: startDay 2 gives "2026-03-02 00:00:00".
    v[kAttDataIni] = QStringLiteral("2026-03-%1 00:00:00").arg(startDay, 2, 10, QLatin1Char('0'));
    v[kAttDataFin] = QStringLiteral("2026-03-%1 00:00:00").arg(endDay, 2, 10, QLatin1Char('0'));
    v[kAttStato] = QString::number(status);
    v[kAttPriorita] = QString::number(priority);
    v[kAttCompletamento] = QString::fromLatin1(percent);
    return v;
}

// Fills the bar directly from made-up rows, so it needs no ScreenHost.
QImage Panel(bool dark) {
    const Look look(dark);
    TaskBar bar;
    bar.ViewBorder = true;
    bar.BorderColor = ZarnMojave::GetWindowBorder();
    bar.SetSelectColor(ZarnMojave::GetMenuBackColorOver());
    bar.SetUnselectColor(ZarnMojave::GetLeftBarBackColor());
    bar.TextColor = ZarnMojave::GetLeftBarTextColor();
    bar.TextColorSel = ZarnMojave::GetLeftBarTextColorSel();
    bar.BackColor = ZarnMojave::GetLeftBarBackColor();
    bar.TopDescrColor = ZarnMojave::GetMenuTextColor();
    // Five rows with five different statuses, spread over the three priorities. The long title of
    // row 5 shows how the bar deals with text wider than itself.
    bar.CaricaAttivita(
        {
            Row(1, "Send the offer", "&cE74C3C", kStatoInCorso, kPrioritaAlta, "50", 10, 13),
            Row(2, "Call the bank", "&c4986E7", kStatoNonIniziata, kPrioritaNormale, "0", 11, 11),
            Row(3, "Order paper", "&c2ECC71", kStatoCompletata, kPrioritaBassa, "100", 2, 5),
            Row(4, "Wait for the samples", "&cF39C12", kStatoInAttesa, kPrioritaNormale, "25", 9, 20),
            Row(5, "Yearly report, second draft for the accountant", "&c8E44AD", kStatoRinviata, kPrioritaAlta, "75", 1,
                31),
        },
        QStringLiteral("Super User"));
    bar.SetSelectIndex(1);
    // The bar must accept exactly this size; otherwise grab returns a null picture and main counts
    // the screen as failed.
    return screens::grab(bar, 250, 627);
}

}  // namespace

// Each line registers a function before main starts. The name selects the screen on the command
// line and names its file, here activity_editor_new_light.png, so it must be unique among all
// screens.
ORVALEN_SCREEN("activity_editor_new_light") { return Editor(false, false); }
ORVALEN_SCREEN("activity_editor_new_dark") { return Editor(false, true); }
ORVALEN_SCREEN("activity_editor_customer_light") { return Editor(true, false); }
ORVALEN_SCREEN("activity_editor_customer_dark") { return Editor(true, true); }
ORVALEN_SCREEN("taskbar_light") { return Panel(false); }
ORVALEN_SCREEN("taskbar_dark") { return Panel(true); }
