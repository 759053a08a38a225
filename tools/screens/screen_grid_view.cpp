// The navigator's grid view in the light and the dark appearance: tinted
// rows, dates, check boxes, progress bars and star ratings, filled by a
// navigator from a database file made for the shot.
#include "Screens.h"

#include "foundation/ZarnMojave.h"
#include "zarnfields/ZarnDataControl.h"
#include "zarnfields/ZarnDataView.h"
#include "zarnfields/ZarnEditNumber.h"

#include <QTemporaryDir>

namespace {

using Kind = ZarnDataView::EnumTypes;

// Progress and rating include both ends, 0 and 100, 0 and 5. The dates are written year first, so
// ORDER BY DUE sorts them by time even as text.
const char* kRows = R"(
CREATE TABLE TASKS (ID INTEGER PRIMARY KEY, TITLE TEXT, DUE DATE, DONE TEXT, PROGRESS INTEGER, RATING INTEGER);
INSERT INTO TASKS VALUES (1, 'Call the accountant', '2026-01-12', 'true', 100, 5);
INSERT INTO TASKS VALUES (2, 'Order printer paper', '2026-01-14', 'false', 20, 2);
INSERT INTO TASKS VALUES (3, 'Quarterly newsletter', '2026-02-02', 'false', 65, 4);
INSERT INTO TASKS VALUES (4, 'Renew the domain', '2026-02-20', 'true', 100, 3);
INSERT INTO TASKS VALUES (5, 'Meeting with Verdi', '2026-03-03', 'false', 0, 0);
INSERT INTO TASKS VALUES (6, 'Update the price list', '2026-03-09', 'false', 45, 1);
INSERT INTO TASKS VALUES (7, 'Back up the database', '2026-03-31', 'false', 80, 4);
)";

QImage gridShot(bool dark) {
    screens::Appearance look(dark);
    QTemporaryDir dir;
    const QString path = dir.filePath("Grid.orvalendb");
    {
        // The block commits and closes this connection before the navigator is given the same
        // file. If a step fails, a null image is returned.
        orv::Database db(path);
        if (!db.CreateDatabaseFile() || !db.ExecuteScript(kRows) || !db.Commit() || !db.Close()) return {};
    }
    QWidget window;
    window.setAutoFillBackground(true);
    auto* nav = new ZarnDataControl(&window);
    nav->setGeometry(10, 262, 600, 22);
    // The navigator takes its key from a field widget. This one is bound to ID and hidden, since
    // the grid already shows the id.
    auto* key = new ZarnEditNumber(&window);
    key->hide();
    key->DbField = QStringLiteral("ID");
    nav->SetKeyField(key);
    nav->TableName = QStringLiteral("TASKS");
    nav->SQLQuery = QStringLiteral("SELECT * FROM TASKS ORDER BY DUE");
    nav->DatabaseFile = orv::FolderItem(path);

    auto* view = new ZarnDataView(&window);
    view->setGeometry(10, 10, 600, 244);
    view->UseAlternateRows = true;
    view->SetTextUnit(0);
    // The link is made in both directions: the view gets the navigator here, and the navigator
    // gets the view once the columns are in place. The query runs last, when both sides are ready
    // to show its rows.
    view->DataControl = nav;
    view->AddColumn("ID", "Id", 50, "###,###", Kind::Number, 3, false);
    view->AddColumn("TITLE", "Activity", 190, "", Kind::Text, 1, true);
    view->AddColumn("DUE", "Due", 90, "DD/MM/YYYY", Kind::Date, 2, true);
    view->AddColumn("DONE", "Done", 50, "", Kind::Boolean, 2, true);
    view->AddColumn("PROGRESS", "Progress", 130, "", Kind::ProgressBar, 1, true);
    view->AddColumn("RATING", "Priority", 120, "", Kind::Reviews, 1, true);
    nav->SetDataView(view);
    nav->RunQuery();
    // Moves through the records, so it has to follow the query.
    nav->MoveNext();
    // The size leaves a margin of 10: 10 + 600 + 10 = 620 across, and 262 + 22 + 10 = 294 down to
    // below the navigator.
    return screens::grab(window, 620, 294);
}

}  // namespace

ORVALEN_SCREEN("grid_view_light") { return gridShot(false); }
ORVALEN_SCREEN("grid_view_dark") { return gridShot(true); }
