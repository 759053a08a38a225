// The event-list preview over 5,000 events: from the print window's preview
// button to the first page shown, paging to the next page, and the resident
// memory while every page is shown one after the other.
#include "ResidentMemory.h"
#include "calendar/control/CalendarView.h"
#include "foundation/App.h"
#include "platform/Database.h"
#include "platform/report/ReportFonts.h"
#include "reports/printing/PrintHost.h"
#include "reports/printing/ReportPreviewContainer.h"
#include "reports/printing/wAnteprimaStp.h"
#include "reports/printing/wStampa.h"
#include "zarnfields/ZarnEditDate.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>

#include <benchmark/benchmark.h>

namespace {

// Measures the print preview of a year's events: the time from the button to the first page, the
// time to page forward, and the resident memory while going through all pages. BenchHost gives the
// windows the database, calendar and fonts they ask for through PrintHost. PreviewFromPrintWindow
// presses the print window's own button and hands the open preview to the benchmark's callback,
// then closes it. What a benchmark does with pages therefore happens inside that callback.
constexpr int kEvents = 5000;

// Sets the program-wide users in App on construction and resets them on destruction, so two hosts
// must not be alive at once.
class BenchHost : public PrintHost {
public:
    BenchHost() {
        const QString path = dir.filePath("Data.orvalendb");
        const QString bundle = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath() +
                               QStringLiteral("/../share/orvalen/IniFiles/Data.orvalendb");
        // The second step makes the copy writable, whatever permissions came over from the
        // template; the inserts need that.
        ok = QFile::copy(bundle, path) && QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        db.SetDatabaseFile(path);
        main.setGeometry(0, 0, 1200, 800);
        App::cCurrUser = std::make_shared<CurrentUser>();
        // Both pointers share one user, so the id and the login flag set below hold for either. Id
        // 1 is also the owner written into every event.
        App::cSelUser = App::cCurrUser;
        App::cSelUser->IdUtente = 1;
        App::cCurrUser->LoginOK = true;
        // The year view on a date in 2026 covers all the events: 14 a day from 1 January, the last
        // on 24 December.
        cal.SetViewType(CalendarView::ViewTypeYear);
        cal.SetDisplayDate(orv::Date(2026, 6, 1));
        ok = ok && fill();
    }
    ~BenchHost() override { App::Reset(); }
    QWidget* HostWindow() override { return &main; }
    orv::Database* DB() override { return &db; }
    CalendarView* CalView() override { return &cal; }
    const orv::ReportFonts& ReportFonts() override { return fonts; }

    const orv::ReportFonts fonts;
    QTemporaryDir dir;
    orv::Database db;
    QWidget main;
    CalendarView cal;
    bool ok = false;

private:
    bool fill() {
        if (!db.Connect()) return false;
        bool done = true;
        for (int i = 0; i < kEvents && done; ++i) {
            // Fourteen events a day, half an hour apart from 8:00 to 14:30. For i = 29 the day is
            // 1 + 2 = 3, the hour 8 and the minute 30. The day number climbs to 358, so the
            // constructor has to carry it into later months.
            orv::Date start(2026, 1, 1 + i / 14, 8 + (i % 14) / 2, (i % 2) * 30, 0);
            orv::Date end = start;
            // Ends at minute 25 or 55, before the next event starts and within the same hour.
            end.SetMinute(end.Minute() + 25);
            done = bool(db.ExecuteSQL(
                QStringLiteral("INSERT INTO EV01_EVENTI (EV01_ID_AN02, EV01_TITOLO, EV01_LUOGO, EV01_DESCRIZIONE, "
                               "EV01_DATAINI, EV01_ORAINI, EV01_DATAFIN, EV01_ORAFIN, EV01_COLORE) "
                               "VALUES (1, ?, 'Parma', 'Bring the folder.', ?, ?, ?, ?, '&c3366CC')"),
                {QStringLiteral("Event %1").arg(i + 1), start.SQLDateTime(), start.SQLDateTime().mid(11, 5),
                 end.SQLDateTime(), end.SQLDateTime().mid(11, 5)}));
        }
        done = done && db.Commit();
        // Close stands first so that it runs even when an insert or the commit failed.
        return bool(db.Close()) && done;
    }
};

// The print window on the year shown, its preview button pressed; `shown`
// runs once the preview's first page is on screen.
void PreviewFromPrintWindow(BenchHost& host, const std::function<void(wAnteprimaStp&)>& shown) {
    wStampa& print = wStampa::Instance(host);
    // Has to be set before the click below, which opens the preview.
    wAnteprimaStp::Instance(host).ModalRunner = [&](wAnteprimaStp& p) {
        shown(p);
        p.close();
    };
    print.btnAnteprima->click();
    // Deferred deletions wait for an event loop to come round; sending them here keeps closed
    // windows from piling up over the rounds.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_PreviewButtonToFirstPage(benchmark::State& state) {
    BenchHost host;
    if (!host.ok) {
        state.SkipWithError("no template database in the bundle");
        return;
    }
    QImage frame(wAnteprimaStp::kWidth, wAnteprimaStp::kHeight, QImage::Format_ARGB32_Premultiplied);
    int64_t pages = 0;
    // A round covers the click, the first page's painting, the closing and the deferred deletions.
    for (auto _ : state)
        PreviewFromPrintWindow(host, [&](wAnteprimaStp& p) {
            p.render(&frame);
            pages = p.rptPrvCntLisEve->PageCount();
        });
    state.counters["pages"] = double(pages);
}
BENCHMARK(BM_PreviewButtonToFirstPage)->Unit(benchmark::kMillisecond);

void BM_NextPage(benchmark::State& state) {
    BenchHost host;
    if (!host.ok) {
        state.SkipWithError("no template database in the bundle");
        return;
    }
    QImage frame(wAnteprimaStp::kWidth, wAnteprimaStp::kHeight, QImage::Format_ARGB32_Premultiplied);
    PreviewFromPrintWindow(host, [&](wAnteprimaStp& p) {
        ReportPreviewContainer& v = *p.rptPrvCntLisEve;
        // The timed loop runs inside the callback, so opening and closing the preview are not
        // counted.
        for (auto _ : state) {
            if (v.CurrentPage() == v.PageCount()) {
                // Going back to page 1 takes one click per page, so it is done with the clock
                // stopped.
                state.PauseTiming();
                while (v.CurrentPage() > 1) v.PreviousButton->click();
                state.ResumeTiming();
            }
            v.NextButton->click();
            p.render(&frame);
        }
    });
}
BENCHMARK(BM_NextPage)->Unit(benchmark::kMillisecond);

void BM_PreviewEveryPageResidentMemory(benchmark::State& state) {
    BenchHost host;
    if (!host.ok) {
        state.SkipWithError("no template database in the bundle");
        return;
    }
    QImage frame(wAnteprimaStp::kWidth, wAnteprimaStp::kHeight, QImage::Format_ARGB32_Premultiplied);
    double before = 0, peak = 0;
    int64_t pages = 0;
    for (auto _ : state) {
        // Read before the preview opens, so the growth includes the window and its report as well
        // as the pages.
        before = ResidentMB();
        peak = before;
        PreviewFromPrintWindow(host, [&](wAnteprimaStp& p) {
            ReportPreviewContainer& v = *p.rptPrvCntLisEve;
            pages = v.PageCount();
            // The next page is clicked for after the reading, so page 1 is measured too.
            for (int64_t page = 1; page <= pages; ++page, v.NextButton->click()) {
                p.render(&frame);
                peak = std::max(peak, ResidentMB());
            }
        });
    }
    state.counters["pages"] = double(pages);
    state.counters["rss_before_MB"] = before;
    state.counters["rss_peak_MB"] = peak;
    state.counters["growth_MB"] = peak - before;
}
// A second round would start from memory the first had already grown.
BENCHMARK(BM_PreviewEveryPageResidentMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
