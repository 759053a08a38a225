// The users window: a super user with the grid on the registry page and on
// the mail-account page, and a user who is not one (reduced: no grid, no
// admin controls, page buttons in sight), in the light and the dark
// appearance, over a database file made for the screen.
#include "Screens.h"

#include "foundation/App.h"
#include "platform/Database.h"
#include "stores/UTENTI.h"
#include "windows/wUtenti/PageButtons.h"
#include "windows/wUtenti/wUtenti.h"

#include <QApplication>
#include <QFile>
#include <QPalette>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// Stands in for the program as owner of the window: it hands wUtenti a parent widget, a database
// and a user store, all living inside this object. The window must therefore be gone before the
// host is, which Users ensures by declaring it after the host.
class ScreenHost : public wUtentiHost {
public:
    ScreenHost() {
        const QString path = dir.filePath("Data.orvalendb");
        // Work on a private copy, so the rows written below never reach the installed file. The
        // copy takes over the source's permissions, hence the owner write bit set next: a
        // read-only source would otherwise refuse the updates.
        QFile::copy(QCoreApplication::applicationDirPath() + "/../share/orvalen/IniFiles/Data.orvalendb", path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        db.SetDatabaseFile(path);
        store.DB = &db;
        // User 1 is expected in the copied file and only gets its details filled in, while 2 and 3
        // are inserted. The connection is committed and closed again before the window is built.
        if (db.Connect()) {
            (void)db.ExecuteSQL(
                "UPDATE AN02_UTENTI SET AN02_RAGSOC = 'Studio Rossi', AN02_NOME = 'Mario', AN02_COGNOME = 'Rossi', "
                "AN02_INDIRIZZO = 'Via Roma 1', AN02_CAP = '43121', AN02_LOCALITA = 'Parma', AN02_PROVINCIA = 'PR', "
                "AN02_TELEFONO = '0521 123456', AN02_EMAIL = 'mario@rossi.example', AN02_COLORE = '&c4986E7', "
                "AN02_FLGPSWOBB = 'True', AN02_PASSWORD = '$argon2id$stored' WHERE AN02_ID = 1");
            (void)db.ExecuteSQL(
                "INSERT INTO AN02_UTENTI (AN02_ID, AN02_USERNAME, AN02_RAGSOC, AN02_NOME, AN02_COGNOME, "
                "AN02_LOCALITA, AN02_TELEFONO, AN02_EMAIL, AN02_FLGADMIN, AN02_FLGPSWOBB, AN02_COLORE, "
                "AN02_SMTP_ON, AN02_SMTP_NOME, AN02_SMTP_PORTA, AN02_SSL_TIPO, AN02_AUTH_ON, AN02_AUTH_USER, "
                "AN02_ACC_NOME, AN02_ACC_TEST_OK) VALUES (2, 'laura', 'Bianchi Laura', 'Laura', 'Bianchi', "
                "'Reggio Emilia', '0522 765432', 'laura@bianchi.example', 'False', 'False', '&cE74C3C', 1, "
                "'smtp.bianchi.example', 465, 1, 1, 'laura', 'Laura Bianchi', 1)");
            (void)db.ExecuteSQL(
                "INSERT INTO AN02_UTENTI (AN02_ID, AN02_USERNAME, AN02_RAGSOC, AN02_LOCALITA, AN02_FLGADMIN) "
                "VALUES (3, 'carlo', 'Carlo Verdi', 'Modena', 'False')");
            (void)db.Commit();
            (void)db.Close();
        }
        main.setGeometry(0, 0, 1200, 800);
    }
    // The body runs before the members are destroyed, so App is reset while the database and the
    // store still exist.
    ~ScreenHost() override { App::Reset(); }
    QWidget* HostWindow() override { return &main; }
    orv::Database* DB() override { return &db; }
    UTENTI* oUtenti() override { return &store; }

    // Members are destroyed in reverse order: the widget first, then the store, then the database
    // it points to, and last the directory holding the file.
    QTemporaryDir dir;
    orv::Database db;
    UTENTI store;
    QWidget main;
};

enum class Kind { Registry, Account, Reduced };

QImage Users(Kind kind, bool dark) {
    // Declared outside the inner block, so the appearance outlasts both the window and the host.
    const screens::WindowAppearance look(dark);
    QImage shot;
    {
        ScreenHost host;
        const bool super = kind != Kind::Reduced;
        App::cCurrUser = std::make_shared<CurrentUser>();
        // The reduced case signs in as user 2, inserted above with AN02_FLGADMIN 'False'.
        App::cCurrUser->IdUtente = super ? 1 : 2;
        App::cCurrUser->IsAdmin = super;
        App::cCurrUser->LoginOK = true;
        // A super user gets a separate copy as the selected user, so changing one object leaves
        // the other alone. In the reduced case both pointers share a single object.
        App::cSelUser = super ? std::make_shared<CurrentUser>(*App::cCurrUser) : App::cCurrUser;
        wUtenti window(host, &host.main);
        // The picture has to be taken in here, while the window is up. The page is chosen before
        // the grab, and the cancel button is clicked only after it, to end the run.
        window.ModalRunner = [&](wUtenti& w) {
            if (kind == Kind::Account) w.segAnag->Choose(2);
            shot = screens::grab(w);
            w.cmdAnnulla->click();
        };
        window.ShowModal(2, 2);
    }
    return shot;
}

}  // namespace

ORVALEN_SCREEN("users_window_light") { return Users(Kind::Registry, false); }
ORVALEN_SCREEN("users_window_dark") { return Users(Kind::Registry, true); }
ORVALEN_SCREEN("users_window_account_light") { return Users(Kind::Account, false); }
ORVALEN_SCREEN("users_window_account_dark") { return Users(Kind::Account, true); }
ORVALEN_SCREEN("users_window_reduced_light") { return Users(Kind::Reduced, false); }
ORVALEN_SCREEN("users_window_reduced_dark") { return Users(Kind::Reduced, true); }
