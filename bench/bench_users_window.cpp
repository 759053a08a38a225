// Opening the users window on 50 users to manage one of them: the window
// built, the grid filled and sorted, the user shown in the form (his mail
// password asked of the credential store) and the window painted once. The
// closing that follows each opening is left out of the time.
#include "foundation/App.h"
#include "platform/Database.h"
#include "stores/UTENTI.h"
#include "windows/wUtenti/wUtenti.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

namespace {

class BenchHost : public wUtentiHost {
public:
    explicit BenchHost(int users) {
        const QString path = dir.filePath("Data.orvalendb");
        const QString bundle = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath() +
                               QStringLiteral("/../share/orvalen/IniFiles/Data.orvalendb");
        ok = QFile::copy(bundle, path) && QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        db.SetDatabaseFile(path);
        store.DB = &db;
        main.setGeometry(0, 0, 1200, 800);
        App::cCurrUser = std::make_shared<CurrentUser>();
        App::cCurrUser->IdUtente = 1;
        App::cCurrUser->IsAdmin = true;
        App::cCurrUser->LoginOK = true;
        App::cSelUser = std::make_shared<CurrentUser>(*App::cCurrUser);
        if (ok && db.Connect()) {
            for (int i = 2; ok && i <= users; ++i)
                ok = bool(
                    db.ExecuteSQL(QStringLiteral("INSERT INTO AN02_UTENTI (AN02_USERNAME, AN02_RAGSOC, AN02_EMAIL, "
                                                 "AN02_TELEFONO, AN02_FLGADMIN, AN02_COLORE) VALUES (?, ?, ?, ?, "
                                                 "'False', '&c4986E7')"),
                                  {QStringLiteral("user%1").arg(i), QStringLiteral("Company %1").arg(i),
                                   QStringLiteral("user%1@example.org").arg(i), QStringLiteral("0521 %1").arg(i)}));
            ok = ok && bool(db.Commit());
            (void)db.Close();
        }
    }
    ~BenchHost() override { App::Reset(); }
    QWidget* HostWindow() override { return &main; }
    orv::Database* DB() override { return &db; }
    UTENTI* oUtenti() override { return &store; }

    QTemporaryDir dir;
    orv::Database db;
    UTENTI store;
    QWidget main;
    bool ok = false;
};

void BM_OpenOnFiftyUsers(benchmark::State& state) {
    BenchHost host(50);
    if (!host.ok) {
        state.SkipWithError("no template database in the bundle");
        return;
    }
    QImage frame(wUtenti::kWidth, wUtenti::kHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        wUtenti& w = wUtenti::Instance(host);
        w.ModalRunner = [&](wUtenti& shown) {
            shown.render(&frame);
            // The closing (its purge writes to the file) is not the opening.
            state.PauseTiming();
            shown.cmdAnnulla->click();
        };
        w.ShowModal(2, 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenOnFiftyUsers)->Unit(benchmark::kMillisecond);

}  // namespace
