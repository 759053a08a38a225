// Opening the event editor on a stored event with a linked customer:
// ShowModify until the window has painted once, offscreen. The window is
// made once and reused, as the one editor window would be. A second
// benchmark opens and closes the one editor as the main window does, and
// reports what resident memory the openings after a warm-up keep.
#include "ModalLoop.h"
#include "ResidentMemory.h"
#include "calendar/control/CalendarView.h"
#include "foundation/App.h"
#include "platform/Database.h"
#include "windows/wEventi/wEventi.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

namespace {

class BenchHost : public wEventiHost {
public:
    BenchHost() {
        const QString path = dir.filePath("Data.orvalendb");
        const QString bundle = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath() +
                               QStringLiteral("/../share/orvalen/IniFiles/Data.orvalendb");
        ok = QFile::copy(bundle, path) && QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        db.SetDatabaseFile(path);
        main.setGeometry(0, 0, 1200, 800);
        cal = new CalendarView(&main);
        App::cCurrUser = std::make_shared<CurrentUser>();
        App::cSelUser = App::cCurrUser;
        App::cSelUser->IdUtente = 1;
        if (ok && db.Connect()) {
            ok = db.ExecuteSQL(QStringLiteral("INSERT INTO AN03_CLIENTI (AN03_ID, AN03_COGNOME, AN03_NOME, "
                                              "AN03_RAGSOC, AN03_EMAIL) VALUES (3, 'Bianchi', 'Ugo', 'B srl', "
                                              "'u@b.example')")) &&
                 db.ExecuteSQL(QStringLiteral("INSERT INTO EV01_EVENTI (EV01_ID, EV01_ID_AN02, EV01_ID_AN03, "
                                              "EV01_TITOLO, EV01_DATAINI, EV01_DATAFIN) VALUES (1, 1, 3, 'Visit', "
                                              "'2026-03-10 09:00:00', '2026-03-10 10:30:00')")) &&
                 db.Commit();
            (void)db.Close();
        }
    }
    QWidget* HostWindow() override { return &main; }
    orv::Database* DB() override { return &db; }
    CalendarView* CalView() override { return cal; }
    void ReClickOnUser() override {}

    QTemporaryDir dir;
    orv::Database db;
    QWidget main;
    CalendarView* cal = nullptr;
    bool ok = false;
};

void BM_ShowModifyToFirstPaint(benchmark::State& state) {
    BenchHost host;
    if (!host.ok) {
        state.SkipWithError("no template database in the bundle");
        return;
    }
    wEventi editor(host, &host.main);
    QImage frame(wEventi::kWideWidth, wEventi::kHeight, QImage::Format_ARGB32_Premultiplied);
    editor.ModalRunner = [&](wEventi& w) { w.render(&frame); };
    auto ev = std::make_shared<CalendarEvent>(QStringLiteral("Visit"), orv::Date(2026, 3, 10, 9, 0),
                                              orv::Date(2026, 3, 10, 10, 30), 0x3366CC, QString(), QString(),
                                              QStringLiteral("1"), true);
    for (auto _ : state) {
        benchmark::DoNotOptimize(editor.ShowModify(ev));
        editor.hide();
    }
    App::Reset();
}
BENCHMARK(BM_ShowModifyToFirstPaint)->Unit(benchmark::kMillisecond);

// One opening of the editor on the stored event, in its own modal loop,
// painted once and closed with its Close button; the deferred deletions then
// run, as they would once the main window's handler returns. Without the
// real loop the events posted to its widgets would stay queued and count.
void OpenAndClose(BenchHost& host, QImage& frame) {
    auto ev = std::make_shared<CalendarEvent>(QStringLiteral("Visit"), orv::Date(2026, 3, 10, 9, 0),
                                              orv::Date(2026, 3, 10, 10, 30), 0x3366CC, QString(), QString(),
                                              QStringLiteral("1"), true);
    wEventi& editor = wEventi::Instance(host);
    RunWhenShown(editor, [&frame, &editor] {
        editor.render(&frame);
        editor.btnAnnulla->click();
    });
    benchmark::DoNotOptimize(editor.ShowModify(ev));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_OpenCloseResidentMemory(benchmark::State& state) {
    BenchHost host;
    if (!host.ok) {
        state.SkipWithError("no template database in the bundle");
        return;
    }
    QImage frame(wEventi::kWideWidth, wEventi::kHeight, QImage::Format_ARGB32_Premultiplied);
    CountResidentGrowth(state, [&] { OpenAndClose(host, frame); });
    App::Reset();
}
BENCHMARK(BM_OpenCloseResidentMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
