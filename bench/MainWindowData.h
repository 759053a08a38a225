#pragma once
// A data folder of its own for the main window's benchmarks: one start of the
// program in this process makes it, then it is given more users and every
// user's events around today, rows as the program writes them.
#include "foundation/ACCESSI.h"
#include "foundation/App.h"
#include "foundation/DB.h"
#include "platform/Files.h"
#include "platform/UiServices.h"
#include "windows/wMain/wMain.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdint>

struct MainWindowData {
    QTemporaryDir dir;
    bool ok = false;

    // `users` users in all (SUPER the first), each with `eventsPerUser` events.
    MainWindowData(int64_t users, int64_t eventsPerUser) {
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
        ok = AddUsers(db, users - 1) && AddEvents(db, users, users * eventsPerUser) && db.Commit();
        (void)db.Close();
    }

    static bool AddUsers(DB& db, int64_t n) {
        return n <= 0 || db.ExecuteSQL(Series() + QStringLiteral("INSERT INTO AN02_UTENTI (AN02_USERNAME, AN02_RAGSOC, "
                                                                 "AN02_FLGADMIN, AN02_TIPOANAG, AN02_COLORE, "
                                                                 "AN02_GUID_UNIV) SELECT 'user' || i, 'User ' || i, "
                                                                 "'False', 0, '&c4986E7', lower(hex(randomblob(16))) "
                                                                 "FROM n"),
                                       {static_cast<long long>(n)});
    }

    static bool AddEvents(DB& db, int64_t users, int64_t n) {
        return db
            .ExecuteSQL(
                Series() +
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
                {static_cast<long long>(n), static_cast<long long>(users)})
            .ok();
    }

    static QString Series() {
        return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) ");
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
