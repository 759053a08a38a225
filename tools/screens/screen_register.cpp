// The customers and suppliers register: each kind on a row with a photo and
// on one without, in the light and the dark appearance, over a database file
// made for the screen.
#include "Screens.h"

#include "foundation/App.h"
#include "platform/Database.h"
#include "platform/Picture.h"
#include "windows/wCliFor/wCliFor.h"
#include "zarnfields/ZarnDataControl.h"

#include <QCoreApplication>
#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>

namespace {

// A portrait drawn for the screen: a face on a soft background.
QByteArray PortraitPNG() {
    QImage img(240, 180, QImage::Format_ARGB32);
    QPainter p(&img);
    QLinearGradient sky(0, 0, 0, 180);
    sky.setColorAt(0, QColor(0x9F, 0xC5, 0xE8));
    sky.setColorAt(1, QColor(0xE8, 0xF1, 0xFA));
    p.fillRect(img.rect(), sky);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3D, 0x5A, 0x80));
    // The shoulders are centred below the lower edge of the picture. The ellipse spans 130 to 250
    // in height, and only its top 50 pixels fall inside the 180.
    p.drawEllipse(QPoint(120, 190), 80, 60);
    p.setBrush(QColor(0xF1, 0xC2, 0x9B));
    p.drawEllipse(QPoint(120, 85), 38, 45);
    // The painter has to be finished before the image is read and encoded.
    p.end();
    return orv::Picture(img).ToPNG();
}

// Stands in for the main window towards the register: it supplies the parent window and a
// temporary copy of the template database holding one user, two customers and two suppliers. It
// also signs that user in through App and resets App when it goes, so it has to outlive the
// register window.
class ScreenHost : public wCliForHost {
public:
    // The flag affects only the Bianchi rows, which get the portrait or a null picture. The Rossi
    // rows have no picture in either case.
    explicit ScreenHost(bool photo) {
        const QString path = dir.filePath("Data.orvalendb");
        QFile::copy(QCoreApplication::applicationDirPath() + "/../share/orvalen/IniFiles/Data.orvalendb", path);
        // The copy inherits the template's permissions, and a read-only file would refuse the
        // inserts below.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        db.SetDatabaseFile(path);
        if (db.Connect()) {
            (void)db.ExecuteSQL(
                "INSERT INTO AN02_UTENTI (AN02_ID, AN02_USERNAME, AN02_TIPOANAG) VALUES (1, 'SUPER', '0')");
            // The two tables name their columns alike apart from the prefix, so one statement and
            // one set of values serve both.
            for (const char* p : {"AN03", "AN04"}) {
                const QString table = QLatin1String(p) == QLatin1String("AN03") ? "AN03_CLIENTI" : "AN04_FORNITORI";
                // %1 becomes the table and each %2 the prefix, so AN04 gives AN04_FORNITORI with
                // AN04_RAGSOC and so on. The owner is the literal 1, followed by 18 placeholders.
                // A new column needs a placeholder here and a value in both calls below, at the
                // same position.
                const QString insert = QStringLiteral(
                                           "INSERT INTO %1 (%2_ID_AN02, %2_RAGSOC, %2_NOME, %2_COGNOME, %2_PIVA, "
                                           "%2_CODICEFISCALE, %2_INDIRIZZO, %2_CAP, %2_LOCALITA, %2_PROVINCIA, "
                                           "%2_TELEFONO, %2_CELLULARE, %2_EMAIL, %2_URL, %2_DATANASCITA, %2_PESO, "
                                           "%2_ALTEZZA, %2_NOTE, %2_PICTURE) VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                           "?, ?, ?, ?, ?, ?, ?, ?, ?)")
                                           .arg(table, QLatin1String(p));
                (void)db.ExecuteSQL(insert, {"Bianchi Forniture srl", "Laura", "Bianchi", "IT01234567890",
                                             "BNCLRA80A41H501U", "Via Emilia 12", "43121", "Parma", "PR", "0521 123457",
                                             "333 1234567", "laura@bianchi.example", "www.bianchi.example",
                                             "1980-01-01", 62LL, 171LL, "Prefers calls in the morning.",
                                             photo ? orv::SqlValue(orv::Blob{PortraitPNG()}) : orv::SqlValue()});
                (void)db.ExecuteSQL(
                    insert, {"Rossi & Figli", "Mario", "Rossi", "IT09876543210", "RSSMRA75C12F205X", "Corso Italia 3",
                             "20122", "Milano", "MI", "02 998877", "347 7654321", "mario@rossi.example",
                             "rossi.example", "1975-03-12", 80LL, 178LL, QString(), orv::SqlValue()});
            }
            (void)db.Commit();
            (void)db.Close();
        }
        main.setGeometry(0, 0, 1200, 800);
        App::cCurrUser = std::make_shared<CurrentUser>();
        // Matches the id of the SUPER user and the owner written into each row above.
        App::cCurrUser->IdUtente = 1;
        App::cCurrUser->LoginOK = true;
        App::cSelUser = App::cCurrUser;
    }
    ~ScreenHost() override { App::Reset(); }
    QWidget* HostWindow() override { return &main; }
    orv::Database* DB() override { return &db; }

    // Declared before the database so that it is destroyed after it; the folder and its file are
    // removed last.
    QTemporaryDir dir;
    orv::Database db;
    QWidget main;
};

QImage Register(EnumTipoCliFor kind, bool photo, bool dark) {
    // Sits outside the inner block, so the appearance stays in force until the window and the host
    // are gone.
    const screens::Appearance look(dark);
    QImage shot;
    {
        ScreenHost host(photo);
        auto* w = new wCliFor(host, &host.main);
        // Runs in place of the modal wait, so ShowModal can return without a person. It has to be
        // set before that call, and shot stays null if it is not reached.
        w->ModalRunner = [&](wCliFor& shown) { shot = screens::grab(shown); };
        (void)w->ShowModal(kind);
        // Deferred deletions normally wait for an event loop, and none follows here. Sending them
        // now lets a window that asked for its own deletion go while the host and its database
        // still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return shot;
}

}  // namespace

ORVALEN_SCREEN("register_customers_photo_light") { return Register(mEnumaratios::Clienti, true, false); }
ORVALEN_SCREEN("register_customers_photo_dark") { return Register(mEnumaratios::Clienti, true, true); }
ORVALEN_SCREEN("register_customers_light") { return Register(mEnumaratios::Clienti, false, false); }
ORVALEN_SCREEN("register_customers_dark") { return Register(mEnumaratios::Clienti, false, true); }
ORVALEN_SCREEN("register_suppliers_photo_light") { return Register(mEnumaratios::Fornitori, true, false); }
ORVALEN_SCREEN("register_suppliers_photo_dark") { return Register(mEnumaratios::Fornitori, true, true); }
ORVALEN_SCREEN("register_suppliers_light") { return Register(mEnumaratios::Fornitori, false, false); }
ORVALEN_SCREEN("register_suppliers_dark") { return Register(mEnumaratios::Fornitori, false, true); }
