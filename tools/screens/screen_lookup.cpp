// Both lookups with customers and with suppliers, in the light and the dark
// appearance, filled by their own first search over a small database file.
#include "Screens.h"

#include "foundation/App.h"
#include "platform/Database.h"
#include "windows/wLookUp/wLookUp.h"
#include "windows/wLookUpAtt/wLookUpAtt.h"
#include "zarnfields/ZarnSearchField.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QPalette>
#include <QTemporaryDir>

#include <memory>

namespace {

// The registers' searched and shown columns, and a few rows of each.
const char* const kFixture = R"(
CREATE TABLE AN02_UTENTI (AN02_ID INTEGER PRIMARY KEY, AN02_TIPOANAG NVARCHAR(1));
INSERT INTO AN02_UTENTI VALUES (1, '0');
CREATE TABLE AN03_CLIENTI (AN03_ID INTEGER PRIMARY KEY, AN03_ID_AN02 INTEGER, AN03_RAGSOC, AN03_NOME, AN03_COGNOME,
  AN03_PIVA, AN03_CODICEFISCALE, AN03_CAP, AN03_LOCALITA, AN03_PROVINCIA, AN03_COUNTRY, AN03_TELEFONO,
  AN03_CELLULARE, AN03_EMAIL, AN03_URL);
INSERT INTO AN03_CLIENTI VALUES
  (1, 1, 'Acme Srl', 'Anna', 'Rossi', '01234567890', 'RSSNNA80A41A944X', '40100', 'Bologna', 'BO', 'Italia',
   '051 223344', '333 1234567', 'anna.rossi@acme.example', 'www.acme.example'),
  (2, 1, 'Bianchi & Figli', 'Luca', 'Bianchi', '09876543210', '', '', '', '', '', '0521 99', '', 'luca@bianchi.example', ''),
  (3, 1, '', 'Sean', 'O''Brien', '', '', '', 'Dublin', '', 'Ireland', '', '+353 1 555', 'sean@obrien.example', ''),
  (4, 1, 'Verdi | Studio', 'Giovanna Maria', 'Verdi', '', 'VRDGNN70', '', '', '', '', '', '', '', 'verdi.example');
CREATE TABLE AN04_FORNITORI (AN04_ID INTEGER PRIMARY KEY, AN04_ID_AN02 INTEGER, AN04_RAGSOC, AN04_NOME, AN04_COGNOME,
  AN04_PIVA, AN04_CODICEFISCALE, AN04_CAP, AN04_LOCALITA, AN04_PROVINCIA, AN04_COUNTRY, AN04_TELEFONO,
  AN04_CELLULARE, AN04_EMAIL, AN04_URL);
INSERT INTO AN04_FORNITORI VALUES
  (1, 1, 'Cartoleria Centrale', '', '', '02345678901', '', '43100', 'Parma', 'PR', 'Italia', '0521 1', '', 'ordini@cartoleria.example', ''),
  (2, 1, 'Forniture Ufficio 100%', 'Marco', 'Neri', '03456789012', '', '', '', '', '', '0521 2', '347 7654321', '', 'www.forniture.example'),
  (3, 1, 'Elettrica Sud', '', 'Russo', '', '', '80100', 'Napoli', 'NA', '', '', '', 'info@elettrica.example', '');
)";

// Works for a Lookup type that has a static Get taking the database, a TipoLookup member and a
// widget that screens::grab can draw. Both lookup windows go through the same steps this way, so a
// difference between their pictures comes from the windows themselves.
template <class Lookup>
QImage Shown(int64_t kind, bool dark) {
    QTemporaryDir dir;
    orv::Database db(dir.filePath("lookup.orvalendb"));
    // The chain stops at the first step that fails and returns a null image. Nothing global has
    // been changed at this point, so the early return has nothing to restore. Keep the palette and
    // App::cSelUser changes below it.
    if (!db.CreateDatabaseFile() || !db.ExecuteScript(QString::fromUtf8(kFixture)) || !db.Close()) return {};
    const QPalette saved = QApplication::palette();
    QPalette p = saved;
    p.setColor(QPalette::Window, dark ? QColor(0x2D, 0x2D, 0x2D) : QColor(0xEC, 0xEC, 0xEC));
    p.setColor(QPalette::WindowText, dark ? Qt::white : Qt::black);
    p.setColor(QPalette::Base, dark ? QColor(0x1E, 0x1E, 0x1E) : Qt::white);
    p.setColor(QPalette::Text, dark ? Qt::white : Qt::black);
    p.setColor(QPalette::Button, dark ? QColor(0x45, 0x45, 0x45) : QColor(0xF4, 0xF4, 0xF4));
    p.setColor(QPalette::ButtonText, dark ? Qt::white : Qt::black);
    QApplication::setPalette(p);
    App::cSelUser = std::make_shared<CurrentUser>();
    // Every customer and supplier row of the fixture has 1 in its ID_AN02 column, the id of the
    // single AN02_UTENTI row. The selected user needs the same id for the rows to count as that
    // user's.
    App::cSelUser->IdUtente = 1;

    Lookup* w = Lookup::Get(&db);
    // The kind has to be in place before the activation event, because the window's first search
    // is what fills the list.
    w->TipoLookup = kind;
    QEvent activate(QEvent::WindowActivate);
    // No person activates the window here, so the event is made by hand. sendEvent delivers it
    // before returning, which means the handler has run by the time the picture is taken; a posted
    // event would wait for an event loop.
    QCoreApplication::sendEvent(w, &activate);
    QImage img = screens::grab(*w, 400, 400);
    // The window was given a pointer to db, a local of this function, so it is deleted while the
    // database and its folder still exist. The selected user and the palette are undone after
    // that, leaving the next screen to start from the same state.
    delete w;
    App::cSelUser.reset();
    QApplication::setPalette(saved);
    return img;
}

}  // namespace

ORVALEN_SCREEN("lookup_customers_light") { return Shown<wLookUp>(kLookupClienti, false); }
ORVALEN_SCREEN("lookup_customers_dark") { return Shown<wLookUp>(kLookupClienti, true); }
ORVALEN_SCREEN("lookup_suppliers_light") { return Shown<wLookUp>(kLookupFornitori, false); }
ORVALEN_SCREEN("lookup_suppliers_dark") { return Shown<wLookUp>(kLookupFornitori, true); }
ORVALEN_SCREEN("lookupatt_customers_light") { return Shown<wLookUpAtt>(kLookupClienti, false); }
ORVALEN_SCREEN("lookupatt_customers_dark") { return Shown<wLookUpAtt>(kLookupClienti, true); }
ORVALEN_SCREEN("lookupatt_suppliers_light") { return Shown<wLookUpAtt>(kLookupFornitori, false); }
ORVALEN_SCREEN("lookupatt_suppliers_dark") { return Shown<wLookUpAtt>(kLookupFornitori, true); }
