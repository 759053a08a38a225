// The event search and the all-calendars window over 100,000 events of 20
// users: a search listed, the search window's opening (its list and its
// hidden calendar, each to its end), the all-calendars window to its first
// paint, and a page of the results list of 10,000 cards scrolled and painted.
#include "MainWindowData.h"
#include "ResidentMemory.h"
#include "platform/ListBox.h"
#include "platform/Picture.h"
#include "windows/wAllCalendars/MainEventViews.h"
#include "windows/wAllCalendars/wAllCalendars.h"
#include "windows/wQuickFind/SearchRow.h"
#include "windows/wQuickFind/wQuickFind.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace {

constexpr int64_t kUsers = 20, kEventsPerUser = 5000;
// About 1,100 of the events ("Meeting 12", "Meeting 120" ... "Meeting 12999").
const char* const kText = "Meeting 12";

MainWindowData& fixture() {
    static MainWindowData f(kUsers, kEventsPerUser);
    return f;
}

// The window's opening with its search to the last row.
void openAndList(wQuickFind& find) {
    QEventLoop loop;
    QObject::connect(&find.Search(), &orv::BackgroundQuery::Finished, &loop, &QEventLoop::quit);
    find.Event_Open();
    if (find.Search().IsRunning()) loop.exec();
}

void BM_SearchListed(benchmark::State& state) {
    if (!fixture().ok) return state.SkipWithError("no fixture");
    wMain* w = MainWindowData::Start();
    if (!w) return state.SkipWithError("no main window");
    EVENTI store;
    store.DB = w->Shell().DB();
    const ZarnDateForm form = SearchRow::DateForm();
    int64_t rows = 0;
    for (auto _ : state) {
        orv::ListBox list;
        const orv::RecordSetPtr rs = store.CercaEventi(QString::fromLatin1(kText), std::nullopt).value_or(nullptr);
        if (!rs) return state.SkipWithError("the search failed");
        for (; !rs->AtEOF(); rs->MoveNext()) list.SetRowTag(list.AddRow(QString()), SearchRow::Values(*rs, form));
        rows = list.RowCount();
    }
    state.counters["rows"] = double(rows);
    MainWindowData::Close(w);
}
BENCHMARK(BM_SearchListed)->Unit(benchmark::kMillisecond);

// The window's opening to the search's last row, and to its hidden
// calendar's last event (read beside the search): two figures, the time of
// the whole opening being the later of them.
void BM_QuickFindOpening(benchmark::State& state) {
    if (!fixture().ok) return state.SkipWithError("no fixture");
    wMain* w = MainWindowData::Start();
    if (!w) return state.SkipWithError("no main window");
    w->TextSearched = QString::fromLatin1(kText);
    MainEventViews host(*w);
    using Clock = std::chrono::steady_clock;
    const auto millis = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    double listed = 0, filled = 0, closed = 0;
    int64_t held = 0;
    for (auto _ : state) {
        wQuickFind* find = new wQuickFind(host, w);
        QEventLoop loop;
        Clock::time_point listedAt{}, filledAt{};
        QObject::connect(&find->Search(), &orv::BackgroundQuery::Finished, &loop, [&] {
            listedAt = Clock::now();
            if (!find->CalendarFill().IsRunning()) loop.quit();
        });
        QObject::connect(&find->CalendarFill(), &orv::BackgroundQuery::Finished, &loop, [&] {
            filledAt = Clock::now();
            if (!find->Search().IsRunning()) loop.quit();
        });
        const Clock::time_point start = Clock::now();
        find->Event_Open();
        if (find->Search().IsRunning() || find->CalendarFill().IsRunning()) loop.exec();
        listed = millis(listedAt - start);
        filled = millis(filledAt - start);
        state.SetIterationTime(std::max(listed, filled) / 1000.0);
        held = int64_t(find->CalView->GetEvents().size());
        delete find;
        // What the deletion leaves to later turns ends before the next round.
        QEventLoop settle;
        QTimer::singleShot(500, &settle, &QEventLoop::quit);
        settle.exec();
        closed = ResidentMB();
    }
    state.counters["listed_ms"] = listed;
    state.counters["calendar_ms"] = filled;
    state.counters["calendar"] = double(held);
    state.counters["rss_closed_MB"] = closed;
    MainWindowData::Close(w);
}
BENCHMARK(BM_QuickFindOpening)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_AllCalendarsFirstPaint(benchmark::State& state) {
    if (!fixture().ok) return state.SkipWithError("no fixture");
    wMain* w = MainWindowData::Start();
    if (!w) return state.SkipWithError("no main window");
    MainEventViews host(*w);
    for (auto _ : state) {
        wAllCalendars* all = new wAllCalendars(host, w);
        all->Event_Open();
        orv::Picture painted = all->CalView->PaintView(all->width(), all->height());
        benchmark::DoNotOptimize(painted);
        state.PauseTiming();
        delete all;
        state.ResumeTiming();
    }
    MainWindowData::Close(w);
}
BENCHMARK(BM_AllCalendarsFirstPaint)->Unit(benchmark::kMillisecond);

void BM_ResultsScrollOnePage(benchmark::State& state) {
    if (!fixture().ok) return state.SkipWithError("no fixture");
    wMain* w = MainWindowData::Start();
    if (!w) return state.SkipWithError("no main window");
    w->TextSearched = QStringLiteral("Meeting 1");  // 11,111 meetings, kept to 10,000 cards
    MainEventViews host(*w);
    auto* find = new wQuickFind(host, w);
    openAndList(*find);
    orv::ListBox& list = *find->lstEventi;
    std::vector<QVariant> tags;
    for (int row = 0; row < std::min(list.RowCount(), 10000); ++row) tags.push_back(list.RowTag(row));
    list.RemoveAllRows();
    for (const QVariant& tag : tags) list.SetRowTag(list.AddRow(QString()), tag);
    if (list.RowCount() == 0) return state.SkipWithError("no rows");
    int top = 0;
    const int page = list.height();
    for (auto _ : state) {
        top = top + page > (list.RowCount() - 1) * list.DefaultRowHeight() ? 0 : top + page;
        list.SetScrollTop(top);
        orv::Picture painted = list.PaintToPicture();
        benchmark::DoNotOptimize(painted);
    }
    state.counters["rows"] = double(list.RowCount());
    delete find;
    MainWindowData::Close(w);
}
BENCHMARK(BM_ResultsScrollOnePage)->Unit(benchmark::kMillisecond);

}  // namespace
