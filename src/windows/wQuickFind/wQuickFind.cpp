#include "windows/wQuickFind/wQuickFind.h"

#include "calendar/control/CalendarView.h"
#include "foundation/ErrorReporter.h"
#include "foundation/Pictures.h"
#include "foundation/ZarnMojave.h"
#include "platform/BackgroundWork.h"
#include "platform/ListBox.h"
#include "platform/Picture.h"
#include "platform/Speech.h"
#include "stores/Session.h"
#include "windows/wAllCalendars/EventsCalendar.h"
#include "windows/wAllCalendars/MainEventViews.h"
#include "windows/wQuickFind/ReadAloud.h"
#include "windows/wQuickFind/ResultCard.h"
#include "windows/wQuickFind/SearchRow.h"

#include <QProgressBar>

#include <utility>

wQuickFind& wQuickFind::Instance(EventViewsHost& host) {
    return instance_.Get([&host] { return new wQuickFind(host, host.HostWindow()); });
}

wQuickFind::wQuickFind(EventViewsHost& host, QWidget* parent)
    : EventViewWindow(host, parent, QStringLiteral("Quick Find"), QSize(300, 300)), DateForm(SearchRow::DateForm()) {
    lstEventi = new orv::ListBox(this);
    Fill(lstEventi);
    lstEventi->SetHasBorder(true);
    lstEventi->SetDefaultRowHeight(kRowHeight);
    // Out of sight: it holds the events a double click opens.
    CalView = new CalendarView(this);
    CalView->setGeometry(-13, -160, 682, 102);
    EventsCalendar::Layout(*CalView);
    Form(this).TabOrder({cmdClose, lstEventi, CalView});
    lstEventi->CellBackgroundPaint = [this](orv::Graphics& g, int row, int column) {
        return lstEventi_CellBackgroundPaint(g, row, column);
    };
    lstEventi->DoubleClick = [this] { lstEventi_DoubleClick(); };
    lstEventi->CellClick = [this](int row, int column, int x, int y) { return lstEventi_CellClick(row, column, x, y); };
    CalView->Open = [this] { CalView_Open(); };
    CalView->Event_Open();
    // A slim bar that only moves, over the list's foot; it takes no focus.
    prgSearch = new QProgressBar(this);
    prgSearch->setRange(0, 0);
    prgSearch->setTextVisible(false);
    prgSearch->setFocusPolicy(Qt::NoFocus);
    prgSearch->hide();
    // A file another copy holds is waited for with the notice that says
    // so; the calendar's read beside it waits without one.
    search_.SetHeldFileNotice(true);
    connect(&search_, &orv::BackgroundQuery::Batch, this, &wQuickFind::addRows);
    connect(&search_, &orv::BackgroundQuery::Finished, this, &wQuickFind::searchEnded);
    // A row opened before its event reached the calendar opens once it has.
    connect(&fill_.Query(), &orv::BackgroundQuery::Finished, this, [this] {
        const QStringList waiting = std::exchange(openWhenFilled_, {});
        // An event that is not there (deleted meanwhile) opens nothing.
        if (!waiting.isEmpty()) (void)openRow(waiting);
    });
}

// A window deleted without its close lets go the same way.
wQuickFind::~wQuickFind() { letGo(); }

void wQuickFind::CalView_Open() {
    // Never seen: no repaint of its own.
    const bool dark = ZarnMojave::IsDarkMode();
    EventsCalendar::SetUp(*CalView, host_.MainCalendar(), dark);
}

void wQuickFind::Event_Open() {
    OpenFrame();
    // The keys go to the results, not to the Close button first in the Tab
    // order, which lies out of sight.
    lstEventi->setFocus();
    CaricaEventiDaDb(true);
    search();
}

void wQuickFind::CaricaEventiDaDb(bool allUsers) {
    // Other users' events are a super user's to open. Read beside the search,
    // so the window shows before the calendar is full.
    fill_.Start(*CalView, *oEventi, allUsers ? EventsCalendar::VisibleOwner() : session::SelectedUserId());
}

void wQuickFind::cmdClose_Action() {
    letGo();
    EventViewWindow::cmdClose_Action();
}

void wQuickFind::letGo() {
    search_.Stop();
    fill_.Stop();
    openWhenFilled_.clear();
    emptyList();
}

void wQuickFind::emptyList() { orv::ReleaseInSlices(lstEventi->TakeAllRows()); }

void wQuickFind::search() {
    emptyList();
    showSearching(true);
    // Anyone but a super user finds his own events only.
    const Status started = oEventi->CercaEventi(search_, host_.TextSearched(), EventsCalendar::VisibleOwner());
    if (!started) searchEnded(started);
}

void wQuickFind::addRows(const orv::RecordSetPtr& rows) {
    std::vector<QVariant> tags;
    tags.reserve(size_t(rows->RowCount()));
    for (rows->MoveFirst(); !rows->AtEOF(); rows->MoveNext()) tags.emplace_back(SearchRow::Values(*rows, DateForm));
    lstEventi->AddRows(std::move(tags));
}

void wQuickFind::searchEnded(const orv::Status& outcome) {
    showSearching(false);
    if (outcome) return;
    search_.Stop();
    emptyList();
    // With nothing listed there is nothing to open: the calendar's read,
    // waiting on the same held file, ends without a box of its own and the
    // calendar keeps what it had.
    if (ErrorReporter::KindOf(outcome.Why()) == ErrorReporter::FailureKind::Busy) fill_.Query().Stop();
    ErrorReporter::Error(QStringLiteral("Routine Open module wQuickFind"), outcome.Why());
}

void wQuickFind::showSearching(bool on) {
    placeBar();
    prgSearch->setVisible(on);
    if (on)
        setCursor(Qt::BusyCursor);
    else
        unsetCursor();
}

void wQuickFind::placeBar() {
    constexpr int kBarHeight = 6;
    // Inside the list's border.
    prgSearch->setGeometry(1, height() - kBarHeight - 1, std::max(0, width() - 2), kBarHeight);
}

void wQuickFind::resizeEvent(QResizeEvent* e) {
    EventViewWindow::resizeEvent(e);
    placeBar();
}

bool wQuickFind::lstEventi_CellBackgroundPaint(orv::Graphics& g, int row, int) {
    if (row < 0 || row >= lstEventi->RowCount()) return false;
    const QVariant tag = lstEventi->RowTag(row);
    if (!tag.isValid()) return false;
    const orv::Picture* play = ICO_SPEAKER_PLAY();
    const orv::Picture* stop = ICO_SPEAKER_STOP();
    const orv::Color ink =
        row == lstEventi->ListIndex() ? ZarnMojave::GetLeftBarTextColorSel() : ZarnMojave::GetLeftBarTextColor();
    const auto size = [](const orv::Picture* p) { return p ? QSize(p->Width(), p->Height()) : QSize(); };
    const CardLayout card = ResultCard::Layout(tag.toStringList(), g.Width(), g.Height(), ink, size(play), size(stop));
    ResultCard::Paint(g, card, play, stop);
    return true;
}

bool wQuickFind::lstEventi_CellClick(int row, int, int x, int y) {
    const orv::Picture* play = ICO_SPEAKER_PLAY();
    const int playHeight = play ? play->Height() : 0;
    switch (ResultCard::HitTest(x, y, lstEventi->ColumnWidthActual(0), lstEventi->DefaultRowHeight(), playHeight)) {
    case ResultCard::Hit::Play: ClickToPlay(row); break;
    case ResultCard::Hit::Stop: ClickToStop(); break;
    case ResultCard::Hit::None: break;
    }
    return false;
}

void wQuickFind::lstEventi_DoubleClick() {
    const int r = lstEventi->ListIndex();
    if (r < 0 || r >= lstEventi->RowCount()) return;
    const QStringList values = lstEventi->RowTag(r).toStringList();
    if (!openRow(values) && fill_.Query().IsRunning()) openWhenFilled_ = values;
}

bool wQuickFind::openRow(const QStringList& values) {
    const QString id = QString::number(values.value(SearchRow::Id).toLongLong());
    // A copy of the list: the editor's save changes the calendar's own.
    const std::vector<CalendarEventPtr> events = CalView->GetEvents();
    bool found = false;
    for (const CalendarEventPtr& e : events) {
        if (e->ID != id) continue;
        found = true;
        if (SearchRow::AllDay(values)) e->DayEvent = true;
        host_.ShowModify(e, this);
    }
    return found;
}

void wQuickFind::ClickToStop() { host_.Speech().Speak(ReadAloud::StopText(), true); }

void wQuickFind::ClickToPlay(int row) {
    ClickToStop();
    if (row < 0 || row >= lstEventi->RowCount()) return;
    const QString text = ReadAloud::Text(lstEventi->RowTag(row).toStringList(), DateForm, SpokenLocale);
    // A date that does not read back reads nothing.
    if (!text.isEmpty()) host_.Speech().Speak(text, false);
}

void InstallQuickFind() {
    wMain::Services.ShowQuickFind = [] { ShowOverMain<wQuickFind>(); };
}
