// The main window with a database of 100,000 events over 20 users: the
// start-up to the first painted calendar, and selecting another user in the
// side bar (his 5,000 events loaded and painted).
#include "foundation/ACCESSI.h"
#include "foundation/App.h"
#include "foundation/DB.h"
#include "platform/Files.h"
#include "platform/UiServices.h"
#include "windows/wMain/wMain.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int64_t kUsers = 20, kEventsPerUser = 5000;

// A data folder of its own, filled by one start of the program, then given
// 19 more users and every user's events around today.
struct Fixture {
    QTemporaryDir dir;
    bool ok = false;
    Fixture() {
        qputenv("XDG_DATA_HOME", dir.path().toLocal8Bit());
        orv::SetBundleFolder(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath() +
                             QStringLiteral("/../share/orvalen"));
        // No dialog waits for a person (without a credential store the
        // start-up says so in a notice).
        (void)orv::SetUi(std::make_unique<orv::AnsweringUiServices>());
        App::_NewAppInstance();
        InstallMainWindow();
        wMain::Services.RunLogin = [](wMain& w) { return Login(w); };
        if (!StartAndClose()) return;
        DB db(orv::DataFolder() + QStringLiteral("/IniFiles/Data.orvalendb"));
        if (!db.Connect()) return;
        const QString series =
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) ");
        ok = db.ExecuteSQL(series + QStringLiteral("INSERT INTO AN02_UTENTI (AN02_USERNAME, AN02_RAGSOC, "
                                                   "AN02_FLGADMIN, AN02_TIPOANAG, AN02_COLORE, "
                                                   "AN02_GUID_UNIV) SELECT 'user' || i, 'User ' || i, 'False', 0, "
                                                   "'&c4986E7', lower(hex(randomblob(16))) "
                                                   "FROM n"),
                           {static_cast<long long>(kUsers - 1)}) &&
             db.ExecuteSQL(
                 series +
                     QStringLiteral(
                         "INSERT INTO EV01_EVENTI (EV01_ID_AN02, EV01_TITOLO, EV01_DATAINI, EV01_DATAFIN, EV01_ORAINI, "
                         "EV01_ORAFIN, EV01_COLORE, EV01_LUOGO, EV01_DESCRIZIONE, EV01_RICORRENZA, EV01_GUID_UNIV) "
                         // Rows as the program writes them, universal id included: a
                         // start upgrades nothing.
                         "SELECT u.AN02_ID, "
                         "'Meeting ' || i, datetime('now', 'start of day', ((i % 365) - 182) || ' days', (8 + i % 9) "
                         "|| ' hours'), "
                         "datetime('now', 'start of day', ((i % 365) - 182) || ' days', (9 + i % 9) || ' hours'), "
                         "'09:00', '10:00', '&c4986E7', 'Office', 'About the offer', "
                         "CASE WHEN i % 100 = 0 THEN 'FREQ=WEEKLY;BYDAY=MO' ELSE '' END, lower(hex(randomblob(16))) "
                         "FROM n "
                         // Each event to the user of its turn, the users in id order.
                         "JOIN (SELECT AN02_ID, ROW_NUMBER() OVER (ORDER BY AN02_ID) - 1 AS k FROM AN02_UTENTI) u "
                         "ON u.k = n.i % ?"),
                 {static_cast<long long>(kUsers * kEventsPerUser), static_cast<long long>(kUsers)}) &&
             db.Commit();
        (void)db.Close();
    }
    static bool Login(wMain& w) {
        ACCESSI acc;
        acc.DB = w.Shell().DB();
        const orv::Result<std::optional<LoginUser>> found = acc.VerificaLogin(QStringLiteral("SUPER"), {});
        if (!found.ok() || !*found) return false;
        App::cCurrUser->IdUtente = (*found)->id;
        App::cCurrUser->Username = QStringLiteral("SUPER");
        App::cCurrUser->IsAdmin = true;
        App::cCurrUser->LoginOK = true;
        return true;
    }
    static wMain* Start() {
        App::Open();
        wMain* w = wMain::Existing();
        if (w) (void)w->CalView->grab();  // the first painted calendar
        return w;
    }
    static bool StartAndClose() {
        wMain* w = Start();
        if (!w) return false;
        Close(w);
        return true;
    }
    static void Close(wMain* w) {
        w->close();
        delete w;
        App::Reset();
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_StartUpToFirstPaintedCalendar(benchmark::State& state) {
    if (!fixture().ok) return state.SkipWithError("no fixture");
    for (auto _ : state) {
        wMain* w = Fixture::Start();
        state.PauseTiming();
        if (!w) return state.SkipWithError("no main window");
        Fixture::Close(w);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpToFirstPaintedCalendar)->Unit(benchmark::kMillisecond);

void BM_SelectAnotherUser(benchmark::State& state) {
    if (!fixture().ok) return state.SkipWithError("no fixture");
    wMain* w = Fixture::Start();
    if (!w) return state.SkipWithError("no main window");
    int64_t row = 1;
    for (auto _ : state) {
        w->LST->ClickOnUser(row);
        (void)w->CalView->grab();
        row = row % (kUsers - 1) + 1;
    }
    state.counters["events"] = double(w->CalView->GetEvents().size());
    Fixture::Close(w);
}
BENCHMARK(BM_SelectAnotherUser)->Unit(benchmark::kMillisecond);

}  // namespace
