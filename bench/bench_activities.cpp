// The activities: the panel loaded with 5,000 activities from a record set
// and its visible rows painted; the activity editor opened on a stored
// activity with a linked customer, until it has painted once.
#include "foundation/App.h"
#include "platform/Database.h"
#include "stores/ATTIVITA.h"
#include "windows/wAttivita/wAttivita.h"
#include "windows/wMain/TaskBar.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

namespace {

// Stands in for the main window behind the editor and the panel: it lends a parent widget and a
// seeded database, and its other callbacks do nothing. `dir` is declared before `db`, so on
// destruction the database object goes first and the folder under it last.
class BenchHost : public wAttivitaHost {
public:
    BenchHost() {
        const QString path = dir.filePath("Data.orvalendb");
        const QString bundle = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath() +
                               QStringLiteral("/../share/orvalen/IniFiles/Data.orvalendb");
        // QFile::copy carries the source's permissions over, so a bundle installed read-only would
        // give a database that refuses the inserts below; the owner's write permission is set for
        // that reason.
        ok = QFile::copy(bundle, path) && QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        db.SetDatabaseFile(path);
        main.setGeometry(0, 0, 1200, 800);
        // Both pointers share one CurrentUser, so what is set through cSelUser holds for cCurrUser
        // too. The id 1 is the one each seeded activity gets in AT01_ID_AN02.
        App::cCurrUser = std::make_shared<CurrentUser>();
        App::cSelUser = App::cCurrUser;
        App::cSelUser->IdUtente = 1;
        App::cSelUser->RagSoc = QStringLiteral("Super User");
        if (ok && db.Connect()) {
            // Customer 3 goes in first, as every activity links to it. The activities' columns
            // cycle with i: completion is (i * 25) % 125, so activity 1 gets 25, activity 4 gets
            // 100 and activity 5 is back at 0.
            ok = db.ExecuteSQL(QStringLiteral("INSERT INTO AN03_CLIENTI (AN03_ID, AN03_COGNOME, AN03_NOME, "
                                              "AN03_RAGSOC, AN03_EMAIL) VALUES (3, 'Bianchi', 'Ugo', 'B srl', "
                                              "'u@b.example')")) &&
                 db.ExecuteSQL(QStringLiteral(
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
                     "INSERT INTO AT01_ATTIVITA (AT01_ID, AT01_ID_AN02, AT01_ID_AN03, AT01_TITOLO, "
                     "AT01_DESCRIZIONE, AT01_COLORE, AT01_DATAINI, AT01_DATAFIN, AT01_STATO, AT01_PRIORITA, "
                     "AT01_COMPLETAMENTO, AT01_LAVOROSTIM, AT01_LAVOROPREV, AT01_DATACREAZ) SELECT i, 1, '3', "
                     "'Activity ' || i, 'Notes of the activity', '&c4986E7', '2026-03-10 00:00:00', "
                     "'2026-03-12 00:00:00', i % 5, i % 3, (i * 25) % 125, '8', '2', '2026-03-01' FROM n")) &&
                 db.Commit();
            (void)db.Close();
        }
    }
    ~BenchHost() override { App::Reset(); }
    QWidget* HostWindow() override { return &main; }
    orv::Database* DB() override { return &db; }
    void ReClickOnUser() override {}
    void AddTaskRow(const ActivityValues&) override {}
    void ReloadTasks() override {}
    std::optional<LookupRecord> LookupContact(int64_t, QWidget*) override { return std::nullopt; }

    QTemporaryDir dir;
    orv::Database db;
    QWidget main;
    bool ok = false;
};

void BM_PanelLoad5000AndPaint(benchmark::State& state) {
    BenchHost host;
    ATTIVITA store;
    store.DB = &host.db;
    const orv::RecordSetPtr rs = host.ok ? store.LeggiAttivita().value_or(nullptr) : nullptr;
    // The count must be exact, so a short read, or rows beyond the seeded ones, stops the run
    // instead of timing a different load.
    if (!rs || rs->RowCount() != 5000) {
        state.SkipWithError("no activities to load");
        return;
    }
    TaskBar bar;
    bar.resize(250, 627);
    QImage frame(bar.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // One record set, read before the timing starts, serves all passes, so its cursor goes
        // back to the first row each time.
        rs->MoveFirst();
        // The rows of the pass before are dropped, or the panel would grow with each pass.
        bar.DelAllRows();
        bar.CaricaAttivita(ATTIVITA::PanelRows(rs.get()), App::cSelUser->RagSoc);
        bar.render(&frame);
    }
    state.counters["rows"] = double(bar.GetTotalTask());
}
BENCHMARK(BM_PanelLoad5000AndPaint)->Unit(benchmark::kMillisecond);

// One opening as the main window makes it: a fresh window on the stored
// activity, painted once and closed; the deferred deletion then runs.
void BM_OpenEditorOnStoredActivity(benchmark::State& state) {
    BenchHost host;
    if (!host.ok) {
        state.SkipWithError("no template database in the bundle");
        return;
    }
    QImage frame(wAttivita::kWidth, wAttivita::kHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        wAttivita& editor = wAttivita::Instance(host);
        // Set before ShowModify, so that no one has to close the window: the runner paints it into
        // the frame and then clicks btnAnnulla.
        editor.ModalRunner = [&](wAttivita& w) {
            w.render(&frame);
            w.btnAnnulla->click();
        };
        editor.ShowModify(QStringLiteral("1"));
        // No event loop turns between passes, so nothing else here would deliver the deferred
        // deletions, and closed windows could pile up from one pass to the next.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_OpenEditorOnStoredActivity)->Unit(benchmark::kMillisecond);

}  // namespace
