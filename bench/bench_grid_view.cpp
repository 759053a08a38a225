// The navigator's grid view over 10,000 rows: the grid filled from its
// record set (the query with and without the grid), and one page scrolled
// and painted.
#include "zarnfields/ZarnDataControl.h"
#include "zarnfields/ZarnDataGrid.h"
#include "zarnfields/ZarnDataView.h"
#include "zarnfields/ZarnEditNumber.h"

#include <QImage>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWidget>
#include <benchmark/benchmark.h>

namespace {

using Kind = ZarnDataView::EnumTypes;

constexpr int64_t kRows = 10000;

// Ten thousand rows of text, a date, a check, a progress and a rating, and
// a window whose grid shows them.
struct Fixture {
    // Declared first so that it is destroyed last: the window goes before the directory holding
    // the database file is removed.
    QTemporaryDir dir;
    QWidget window;
    ZarnDataControl* nav = nullptr;
    ZarnDataView* view = nullptr;
    // True only when every step of making the table succeeded. The widgets are set up either way,
    // so a benchmark must check it before running the query.
    bool ok = false;

    Fixture() {
        const QString path = dir.filePath("Grid.orvalendb");
        orv::Database db(path);
        // Each step runs only if the one before it succeeded. The recursive query counts i from 1
        // to kRows, and the other columns derive from i: row 10000 is 'Company 10000', VIP 'true',
        // DONE 10000 % 101 = 1 and STARS 10000 % 6 = 4.
        ok = db.CreateDatabaseFile() &&
             db.ExecuteScript(QStringLiteral("CREATE TABLE ROWS (ID INTEGER PRIMARY KEY, NAME TEXT, CITY TEXT, "
                                             "PHONE TEXT, MAIL TEXT, BORN DATE, VIP TEXT, DONE INTEGER, STARS "
                                             "INTEGER)")) &&
             db.ExecuteSQL(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                          "INSERT INTO ROWS SELECT i, 'Company ' || i, 'Milano', '02 1234 5678', "
                                          "'customer' || i || '@example.com', '1980-02-29', "
                                          "CASE i % 2 WHEN 0 THEN 'true' ELSE 'false' END, i % 101, i % 6 FROM n"),
                           {static_cast<long long>(kRows)}) &&
             db.Commit() && db.Close();
        nav = new ZarnDataControl(&window);
        auto* key = new ZarnEditNumber(&window);
        key->DbField = QStringLiteral("ID");
        nav->SetKeyField(key);
        nav->TableName = QStringLiteral("ROWS");
        nav->SQLQuery = QStringLiteral("SELECT * FROM ROWS ORDER BY ID");
        nav->DatabaseFile = orv::FolderItem(path);
        view = new ZarnDataView(&window);
        view->setGeometry(0, 0, 900, 600);
        view->UseAlternateRows = true;
        view->DataControl = nav;
        view->AddColumn("ID", "Id", 50, "###,###", Kind::Number, 3, false);
        view->AddColumn("NAME", "Name", 160, "", Kind::Text, 1, true);
        view->AddColumn("CITY", "City", 100, "", Kind::Text, 1, true);
        view->AddColumn("PHONE", "Phone", 100, "", Kind::Text, 1, true);
        view->AddColumn("MAIL", "E-mail", 180, "", Kind::Text, 1, true);
        view->AddColumn("BORN", "Born", 90, "DD/MM/YYYY", Kind::Date, 2, true);
        view->AddColumn("VIP", "Vip", 40, "", Kind::Boolean, 2, true);
        view->AddColumn("DONE", "Done", 100, "", Kind::ProgressBar, 1, true);
        view->AddColumn("STARS", "Stars", 100, "", Kind::Reviews, 1, true);
    }
};

// The fixture is made before the timed loop, so creating and filling the table is not measured.
// Both variants build the view; only SetDataView differs between them.
void runQuery(benchmark::State& state, bool withGrid) {
    Fixture f;
    if (!f.ok) return state.SkipWithError("cannot make the rows");
    if (withGrid) f.nav->SetDataView(f.view);
    for (auto _ : state) f.nav->RunQuery();
    state.counters["rows"] = double(f.nav->RecordCount);
    // Looked at once, after the loop, so it tells how the last run ended.
    if (f.nav->ErrorCode != 0) state.SkipWithError(f.nav->ErrorMessage.toStdString().c_str());
}

// The difference of the two is the grid's filling.
void BM_QueryAndGridFill(benchmark::State& state) { runQuery(state, true); }
void BM_QueryWithoutGrid(benchmark::State& state) { runQuery(state, false); }

void BM_ScrollAndPaintPage(benchmark::State& state) {
    Fixture f;
    if (!f.ok) return state.SkipWithError("cannot make the rows");
    f.nav->SetDataView(f.view);
    f.nav->RunQuery();
    f.window.resize(900, 600);
    // Set before show(), so that the window counts as shown and is laid out without appearing on
    // screen. The viewport's size and the scroll bar are read only after that.
    f.window.setAttribute(Qt::WA_DontShowOnScreen);
    f.window.show();
    QWidget* viewport = f.view->Grid()->viewport();
    QScrollBar* bar = f.view->Grid()->verticalScrollBar();
    QImage img(viewport->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Moves on by one viewport height and returns to the top once that would pass the end.
        // With a height of 560 and a maximum of 1000 the positions go 0, 560, 0, so a last partial
        // page is not painted.
        const int next = bar->value() + viewport->height();
        bar->setValue(next > bar->maximum() ? 0 : next);
        viewport->render(&img);
    }
}

// One date cell's text, as the fill makes it for each row.
void BM_FormatDateX(benchmark::State& state) {
    // The same date and pattern as the BORN column, so this time multiplied by kRows estimates the
    // share of date formatting in the grid's filling.
    const orv::Date d(1980, 2, 29);
    for (auto _ : state) benchmark::DoNotOptimize(ZarnDataControl::FormatDateX(d, QStringLiteral("DD/MM/YYYY")));
}

}  // namespace

// Keeps the default unit of nanoseconds, one call being far shorter than the queries and page
// paints below.
BENCHMARK(BM_FormatDateX);
BENCHMARK(BM_QueryAndGridFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QueryWithoutGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollAndPaintPage)->Unit(benchmark::kMillisecond);
