// The main window at 1400 x 900 with the shell's toolbar after a real
// start-up on a fresh data folder:
// a super user with the side bar, a user who is not one without it, in the
// light and the dark appearance.
#include "Screens.h"

#include "app/MainWindowShell.h"

#include "foundation/ACCESSI.h"
#include "foundation/App.h"
#include "foundation/DB.h"
#include "foundation/STARTUP.h"
#include "platform/Files.h"
#include "platform/UiServices.h"
#include "windows/wMain/wMain.h"

#include <QApplication>
#include <QFileInfo>
#include <QPalette>
#include <QTemporaryDir>

namespace {

using screens::Appearance;

// Needs a database file that already has its tables. Twelve events are inserted for each user in
// AN02_UTENTI, including users present before the three added here, in that user's own colour. For
// i = 5 the title is "Team meeting", the day 8 + 5 % 5 = 8 and the hour 9 + 10 % 8 = 11, so the
// event runs from 11:00 to 12:30 on 8 March 2027. The days stay between the 8th and the 12th.
void Fill(const QString& path) {
    DB db(path);
    if (!db.Connect()) return;
    (void)db.ExecuteSQL(
        "INSERT INTO AN02_UTENTI (AN02_USERNAME, AN02_RAGSOC, AN02_FLGADMIN, AN02_TIPOANAG, AN02_COLORE, "
        "AN02_FLGPSWOBB) VALUES ('anna', 'Anna Rossi', 'False', 1, '&c2E9E4F', 'True'), "
        "('marco', 'Marco Bianchi', 'False', 0, '&cE07B39', 'False'), ('lia', 'Lia Verdi', 'True', 0, '&c8E44AD', "
        "'True')");
    (void)db.ExecuteSQL(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 11) "
        "INSERT INTO EV01_EVENTI (EV01_ID_AN02, EV01_TITOLO, EV01_DATAINI, EV01_DATAFIN, EV01_COLORE, EV01_LUOGO) "
        "SELECT u.AN02_ID, CASE i % 4 WHEN 0 THEN 'Customer visit' WHEN 1 THEN 'Team meeting' WHEN 2 THEN 'Call back' "
        "ELSE 'Offer review' END, '2027-03-' || printf('%02d', 8 + i % 5) || ' ' || printf('%02d', 9 + (i * 2) % 8) || "
        "':00:00', "
        "'2027-03-' || printf('%02d', 8 + i % 5) || ' ' || printf('%02d', 10 + (i * 2) % 8) || ':30:00', "
        "u.AN02_COLORE, 'Office' FROM n, AN02_UTENTI u");
    (void)db.Commit();
    (void)db.Close();
}

// Gives each user found in AN02_UTENTI the same three activities, so it has to run after Fill or
// the users added there would get none.
void AddActivities(const QString& path) {
    DB db(path);
    if (!db.Connect()) return;
    (void)db.ExecuteSQL(
        "INSERT INTO AT01_ATTIVITA (AT01_ID_AN02, AT01_TITOLO, AT01_COLORE, AT01_DATAINI, AT01_DATAFIN, AT01_STATO, "
        "AT01_PRIORITA, AT01_COMPLETAMENTO) SELECT AN02_ID, 'Send the offer', '&cE74C3C', '2027-03-08 00:00:00', "
        "'2027-03-12 00:00:00', 1, 2, '50' FROM AN02_UTENTI UNION ALL SELECT AN02_ID, "
        "'Call the bank', '&c4986E7', '2027-03-10 00:00:00', '2027-03-10 00:00:00', 0, 1, '0' FROM AN02_UTENTI UNION "
        "ALL SELECT AN02_ID, 'Order paper', '&c2ECC71', '2027-03-01 00:00:00', "
        "'2027-03-03 00:00:00', 2, 0, '100' FROM AN02_UTENTI");
    (void)db.Commit();
    (void)db.Close();
}

// Runs the program's own start-up and takes a picture of the window it leaves. Much of what it
// touches is global: the environment, the bundle folder, the UI services, App and wMain::Services.
// Whatever is replaced before App::Open is reset or put back after the picture.
QImage MainWindow(bool dark, const QString& user, bool withTasks = false) {
    Appearance look(dark);
    std::unique_ptr<orv::UiServices> realUi = orv::SetUi(std::make_unique<orv::AnsweringUiServices>());
    QTemporaryDir dir;
    const QByteArray oldHome = qgetenv("XDG_DATA_HOME");
    // Set before the program folders are made and before DataFolder is asked for, so that the
    // start-up works in the temporary folder.
    qputenv("XDG_DATA_HOME", dir.path().toLocal8Bit());
    orv::SetBundleFolder(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath() + "/../share/orvalen");
    App::Reset();
    App::_NewAppInstance();
    InstallMainWindow();
    // Comes before Fill and AddActivities, which connect to the database inside the data folder's
    // IniFiles.
    STARTUP().CreaCartelleProgramma();
    Fill(orv::DataFolder() + "/IniFiles/Data.orvalendb");
    if (withTasks) AddActivities(orv::DataFolder() + "/IniFiles/Data.orvalendb");
    // The shell's toolbar on the window; the login without its window.
    MainWindowShell shell;
    // Takes the place of the login window and must be set before App::Open. The user name is
    // captured by value, since the function is stored in a static object. A failed query and an
    // unknown user both count as a refused login.
    wMain::Services.RunLogin = [user](wMain& w) {
        ACCESSI acc;
        acc.DB = w.Shell().DB();
        const orv::Result<std::optional<LoginUser>> found = acc.VerificaLogin(user, {});
        if (!found.ok() || !*found) return false;
        CurrentUser& u = *App::cCurrUser;
        u.IdUtente = (*found)->id;
        u.Username = user;
        u.IsAdmin = (*found)->isAdmin;
        // Looks the colour up by the id assigned above, so the id has to be set first.
        u.ColoreDefault = w.GetColorUser(u.IdUtente);
        u.LoginOK = true;
        return true;
    };
    App::Open();
    QImage img;
    // Without a main window after App::Open the image stays null, and the clean-up below still
    // runs.
    if (wMain* w = wMain::Existing()) {
        // 10 March 2027 lies in the middle of the days Fill uses, 8 to 12 March.
        w->CalView->SetDisplayDate(orv::Date(2027, 3, 10));
        if (withTasks) w->ToggleTaskPanel();
        img = screens::grab(*w, 1400, 900);
        w->close();
        delete w;
    }
    wMain::Services = {};
    App::Reset();
    orv::SetBundleFolder({});
    qputenv("XDG_DATA_HOME", oldHome);
    (void)orv::SetUi(std::move(realUi));
    return img;
}

}  // namespace

// Fill adds no user called SUPER, so this login relies on a row already in the database file.
ORVALEN_SCREEN("main_window_super_light") { return MainWindow(false, "SUPER"); }
ORVALEN_SCREEN("main_window_super_dark") { return MainWindow(true, "SUPER"); }
ORVALEN_SCREEN("main_window_user_light") { return MainWindow(false, "marco"); }
ORVALEN_SCREEN("main_window_user_dark") { return MainWindow(true, "marco"); }
ORVALEN_SCREEN("main_window_tasks_light") { return MainWindow(false, "SUPER", true); }
ORVALEN_SCREEN("main_window_tasks_dark") { return MainWindow(true, "SUPER", true); }
