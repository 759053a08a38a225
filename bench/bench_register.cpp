// The customers register over 10,000 customers of shared-register users:
// opening it (the purge, the browse query, the fields and the grid, the first
// record bound) and a search over them, each on a fresh window as the
// program makes one per opening; and the resident memory of 1,000 openings
// and closings, painted once each, after a warm-up.
#include "ModalLoop.h"
#include "ResidentMemory.h"
#include "foundation/App.h"
#include "platform/Database.h"
#include "platform/UiServices.h"
#include "windows/wCliFor/wCliFor.h"
#include "zarnfields/ZarnDataControl.h"
#include "zarnfields/ZarnSearchField.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

namespace {

constexpr int kCustomers = 10000;

class BenchHost : public wCliForHost {
public:
    explicit BenchHost(int customers = kCustomers) : customers_(customers) {
        const QString path = dir.filePath("Data.orvalendb");
        const QString bundle = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath() +
                               QStringLiteral("/../share/orvalen/IniFiles/Data.orvalendb");
        ok = QFile::copy(bundle, path) && QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        db.SetDatabaseFile(path);
        App::cCurrUser = std::make_shared<CurrentUser>();
        App::cCurrUser->IdUtente = 2;
        App::cCurrUser->LoginOK = true;
        App::cSelUser = App::cCurrUser;
        ok = ok && db.Connect() && fill() && db.Commit();
        (void)db.Close();
    }
    ~BenchHost() override { App::Reset(); }
    QWidget* HostWindow() override { return &main; }
    orv::Database* DB() override { return &db; }

    QTemporaryDir dir;
    orv::Database db;
    QWidget main;
    bool ok = false;

private:
    // Two shared-register users own the customers in turn.
    bool fill() {
        if (!db.ExecuteSQL(QStringLiteral("INSERT INTO AN02_UTENTI (AN02_ID, AN02_USERNAME, AN02_TIPOANAG) VALUES "
                                          "(2, 'a', '0'), (3, 'b', '0')")))
            return false;
        for (int i = 0; i < customers_; ++i) {
            const QString n = QString::number(i);
            if (!db.ExecuteSQL(
                    QStringLiteral("INSERT INTO AN03_CLIENTI (AN03_ID_AN02, AN03_COGNOME, AN03_NOME, "
                                   "AN03_RAGSOC, AN03_LOCALITA, AN03_EMAIL) VALUES (?, ?, ?, ?, ?, ?)"),
                    {static_cast<long long>(2 + i % 2), QStringLiteral("Surname ") + n, QStringLiteral("Name ") + n,
                     QStringLiteral("Company ") + n, i % 10 == 0 ? QStringLiteral("Parma") : QStringLiteral("Milano"),
                     QStringLiteral("c") + n + QStringLiteral("@x.example")}))
                return false;
        }
        return true;
    }
    int customers_;
};

void BM_OpenOn10000Customers(benchmark::State& state) {
    BenchHost host;
    if (!host.ok) return state.SkipWithError("no template database in the bundle");
    for (auto _ : state) {
        auto* w = new wCliFor(host, &host.main);
        w->ModalRunner = [](wCliFor& shown) { benchmark::DoNotOptimize(shown.DataCtrl->RecordCount); };
        benchmark::DoNotOptimize(w->ShowModal(mEnumaratios::Clienti));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_OpenOn10000Customers)->Unit(benchmark::kMillisecond);

void BM_SearchOver10000Customers(benchmark::State& state) {
    BenchHost host;
    if (!host.ok) return state.SkipWithError("no template database in the bundle");
    auto* w = new wCliFor(host, &host.main);
    w->ModalRunner = [&state](wCliFor& shown) {
        for (auto _ : state) {
            shown.txtSearch->txtFind->setText(QStringLiteral("parma"));
            shown.txtSearch->SearchNow();
            benchmark::DoNotOptimize(shown.DataCtrl->RecordCount);
        }
    };
    benchmark::DoNotOptimize(w->ShowModal(mEnumaratios::Clienti));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_SearchOver10000Customers)->Unit(benchmark::kMillisecond);

// One opening as the main window makes it: the one window built anew, shown
// on the customers in its own modal loop, painted once and closed with its
// Close button; the deferred deletions then run, as they would once the
// opener returns. The real loop matters: without one, every event posted to
// the window's widgets stays queued and the queue alone grows by megabytes.
void OpenAndClose(BenchHost& host, QImage& frame) {
    wCliFor& w = wCliFor::Instance(host);
    RunWhenShown(w, [&frame, &w] {
        w.render(&frame);
        w.cmdAnnulla->click();
    });
    benchmark::DoNotOptimize(w.ShowModal(mEnumaratios::Clienti));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_OpenCloseResidentMemory(benchmark::State& state) {
    BenchHost host(20);
    if (!host.ok) return state.SkipWithError("no template database in the bundle");
    // A question about changes would otherwise wait for a person.
    std::unique_ptr<orv::UiServices> previous = orv::SetUi(std::make_unique<orv::AnsweringUiServices>());
    QImage frame(wCliFor::kWidth, wCliFor::kHeight, QImage::Format_ARGB32_Premultiplied);
    CountResidentGrowth(state, [&] { OpenAndClose(host, frame); });
    (void)orv::SetUi(std::move(previous));
}
BENCHMARK(BM_OpenCloseResidentMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
