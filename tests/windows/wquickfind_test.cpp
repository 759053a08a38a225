// The event search window: its size, what one opening finds and keeps per
// row, the cards, the speaker icons' click bands, the read-aloud text and
// the double click into the editor; the search on a thread of its own,
// its rows in batches while the window answers, ended by a new search or
// the closing, and its wait for a file another program holds.
#include "windows/wQuickFind/wQuickFind.h"
#include "BackgroundThreads.h"
#include "EventViewsFixture.h"
#include "FreedOn.h"
#include "HeldFileNotice.h"
#include "HotJournal.h"
#include "LoopTurns.h"
#include "calendar/control/CalendarView.h"
#include "foundation/ErrorReporter.h"
#include "foundation/Pictures.h"
#include "platform/Files.h"
#include "platform/ListBox.h"
#include "platform/WaitPolicy.h"
#include "stores/EVENTI.h"
#include "windows/wAllCalendars/EventsCalendar.h"
#include "windows/wQuickFind/ReadAloud.h"
#include "windows/wQuickFind/ResultCard.h"
#include "windows/wQuickFind/SearchRow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

const ZarnDateForm kDayFirst{ZarnDateOrder::DayFirst, QStringLiteral("/")};
// Generous: a bound for a hung search, never a wait the test relies on.
constexpr int kBound = 60000;

// Waits for a read of the window to end.
bool Ended(orv::BackgroundQuery& read) {
    if (!read.IsRunning()) return true;
    QSignalSpy ended(&read, &orv::BackgroundQuery::Finished);
    return ended.wait(kBound);
}
bool SearchEnded(wQuickFind& w) { return Ended(w.Search()); }

class QuickFind : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.data.copied);
        orv::SetBundleFolder(QStringLiteral(ORVALEN_BUNDLE_DIR));
        host.LogIn(1, true);
        anna = host.user("anna");
        bob = host.user("bob");
        host.event(anna, "Dentist", "2019-05-17 09:30:00", "2019-05-17 10:00:00", "09:30", "10:00", "Main Street 4");
        host.event(bob, "Holiday", "2019-05-16 00:00:00", "2019-05-18 00:00:00");
    }
    void TearDown() override {
        delete window;
        orv::SetBundleFolder({});
    }
    // One opening on the text, dates kept day first, its search and its
    // calendar's fill (in batches of `batchRows` both) ended unless told
    // otherwise.
    wQuickFind& Open(const QString& text, int64_t batchRows = 500, bool wait = true) {
        host.text = text;
        window = &wQuickFind::Instance(host);
        window->DateForm = kDayFirst;
        window->SpokenLocale = QLocale(QStringLiteral("en_GB"));
        window->Search().SetBatchRows(batchRows);
        window->CalendarFill().SetBatchRows(batchRows);
        window->Event_Open();
        if (wait) {
            EXPECT_TRUE(SearchEnded(*window));
            EXPECT_TRUE(Ended(window->CalendarFill()));
        }
        return *window;
    }
    QStringList Row(int row) const { return window->lstEventi->RowTag(row).toStringList(); }

    ViewsTestHost host;
    int64_t anna = 0, bob = 0;
    wQuickFind* window = nullptr;
};

TEST(QuickFindSize, TakesEightyAndNinetyPercentOfTheMainWindow) {
    struct Case {
        QSize main, window;
    } cases[] = {{{1237, 803}, {989, 722}}, {{1440, 900}, {1152, 810}}, {{1200, 800}, {960, 720}}};
    for (const Case& c : cases) EXPECT_EQ(EventsCalendar::WindowSize(c.main), c.window) << c.main.width();
}

TEST_F(QuickFind, OneOpeningListsTheFoundEventsWithTheirFifteenTexts) {
    wQuickFind& w = Open("");
    EXPECT_EQ(w.windowTitle(), "Quick Find");
    EXPECT_EQ(w.size(), QSize(989, 722));
    EXPECT_EQ(w.lstEventi->geometry(), w.rect()) << "the list fills the window";
    EXPECT_LT(w.CalView->geometry().bottom(), 0) << "the calendar is never seen";
    ASSERT_EQ(w.lstEventi->RowCount(), 2);
    EXPECT_EQ(Row(0).size(), 15);
    EXPECT_EQ(Row(0).mid(1, 10), (QStringList{QString::number(bob), "0", "0", "16/05/2019", "", "18/05/2019", "",
                                              "Holiday", "", "&cFF0000"}));
    EXPECT_EQ(Row(1).mid(4, 6),
              (QStringList{"17/05/2019", "09:30", "17/05/2019", "10:00", "Dentist", "Main Street 4"}));
    EXPECT_EQ(w.CalView->GetEvents().size(), 2u) << "the calendar holds every user's events";
    EXPECT_EQ(w.lstEventi->DefaultRowHeight(), 70);
}

TEST_F(QuickFind, SomeoneButASuperUserFindsAndHoldsOnlyHisOwn) {
    host.LogIn(anna, false);
    wQuickFind& w = Open("bob");
    EXPECT_EQ(w.lstEventi->RowCount(), 0) << "another user's name finds none of his events";
    ASSERT_EQ(w.CalView->GetEvents().size(), 1u);
    EXPECT_EQ(w.CalView->GetEvents().front()->Title, "Dentist");
}

TEST_F(QuickFind, AFailedSearchSaysSoAndListsNothing) {
    QFile junk(host.data.dir.filePath("junk.orvalendb"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    int searches = 0;
    for (const char* file : {"gone.orvalendb", "junk.orvalendb"}) {
        host.data.db.SetDatabaseFile(host.data.dir.filePath(file));
        host.scripted.ui.AcknowledgeNotices(true);
        // The calendar's read fails in the store's fatal form; the search has its own box.
        wQuickFind& w = Open("x");
        EXPECT_EQ(w.lstEventi->RowCount(), 0);
        EXPECT_FALSE(w.prgSearch->isVisibleTo(&w)) << "no longer searching";
        int said = 0;
        for (const orv::MessageSpec& m : host.scripted.ui.Messages())
            said += m.title == "Error" && m.text == "Routine Open module wQuickFind" && m.explanation.contains(" - ");
        EXPECT_EQ(said, ++searches) << file;
        delete window;
        window = nullptr;
    }
    EXPECT_FALSE(QFile::exists(host.data.dir.filePath("gone.orvalendb"))) << "never made";
}

// A reader's pauses while it waits for a held file, each counted as waited
// by its length (no clock) and let go by the test one at a time, so that the
// window has taken the news of one pause before the next begins. A pause
// lasts until the test goes on, the wait is stopped or given up, or the test
// lets every pause go.
class PacedPauses {
public:
    orv::BackgroundQuery::ReaderSleep Sleep() {
        return [this](int ms, const std::function<bool()>& stopped) {
            std::unique_lock<std::mutex> hold(lock_);
            const int pause = ++entered_;
            last_ = ms;
            waited_ += ms;
            changed_.notify_all();
            // The stop is told on the reader's own signal: looked at often.
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBound);
            while (!free_ && granted_ < pause && !stopped() && std::chrono::steady_clock::now() < until)
                changed_.wait_for(hold, std::chrono::milliseconds(1));
            if (stopped()) cut_ = true;
            changed_.notify_all();
        };
    }
    // Waits until the reader is in its first pause.
    bool Reached() {
        std::unique_lock<std::mutex> hold(lock_);
        return changed_.wait_for(hold, std::chrono::milliseconds(kBound), [this] { return entered_ > 0; });
    }
    // Lets the pause under way go; true once the reader is in the next one
    // (its news posted to the window before it began).
    bool Next() {
        std::unique_lock<std::mutex> hold(lock_);
        const int now = entered_;
        granted_ = now;
        changed_.notify_all();
        return changed_.wait_for(hold, std::chrono::milliseconds(kBound), [&] { return entered_ > now || cut_; }) &&
               entered_ > now;
    }
    void GoFree() {
        const std::lock_guard<std::mutex> hold(lock_);
        free_ = true;
        changed_.notify_all();
    }
    int Entered() {
        const std::lock_guard<std::mutex> hold(lock_);
        return entered_;
    }
    // What the pauses before the one under way add up to, in ms.
    int WaitedBefore() {
        const std::lock_guard<std::mutex> hold(lock_);
        return waited_ - last_;
    }
    // Whether a stop or a give-up ended a pause.
    bool Cut() {
        std::unique_lock<std::mutex> hold(lock_);
        return changed_.wait_for(hold, std::chrono::milliseconds(kBound), [this] { return cut_; });
    }

private:
    std::mutex lock_;
    std::condition_variable changed_;
    int entered_ = 0, granted_ = 0, waited_ = 0, last_ = 0;
    bool free_ = false, cut_ = false;
};

// The window takes the news of each pause, one pause after another, until
// `until` holds; false when the reader left its wait first.
bool Drive(PacedPauses& pauses, const std::function<bool()>& until) {
    for (;;) {
        QCoreApplication::processEvents();
        if (until()) return true;
        if (!pauses.Next()) return false;
    }
}

// The search while another program holds the file as it writes (its lock
// and pages in the file, so no reader gets in): once the reader has waited a
// second, and not before, the held-file notice says so. Give up ends the
// read within one pause of the click, and the box says why with the
// database's words and that another copy holds the file, once: the
// calendar's read, waiting beside it, goes without a box. A holder that
// lets go lets the rows come, with no box.
TEST_F(QuickFind, ASearchOnAHeldFileShowsItsWaitAndTheGiveUpEndsIt) {
    host.data.exec("CREATE TABLE held (b BLOB)");
    for (const bool giveUp : {true, false}) {
        SCOPED_TRACE(giveUp ? "given up" : "let go");
        host.scripted.ui.shown.clear();
        host.scripted.ui.AcknowledgeNotices(true);
        hotjournal::Holder holder(host.data.path);
        ASSERT_TRUE(holder.Holding());
        PacedPauses search, fill;
        host.text = "";
        window = &wQuickFind::Instance(host);
        window->Search().SetReaderSleep(search.Sleep());
        window->CalendarFill().SetReaderSleep(fill.Sleep());
        window->Event_Open();
        ASSERT_TRUE(search.Reached());
        int noticeAt = -1;
        ASSERT_TRUE(Drive(search, [&] { return heldnotice::Shown() && (noticeAt = search.WaitedBefore()) >= 0; }));
        EXPECT_GE(noticeAt, orv::HeldFileWait::kNoticeAfterMs);
        EXPECT_LT(noticeAt, orv::HeldFileWait::kNoticeAfterMs + orv::WaitPolicy::kLongestPauseMs);
        EXPECT_TRUE(window->Search().IsRunning());
        if (giveUp) {
            const int pauses = search.Entered();
            ASSERT_TRUE(heldnotice::GiveUp());
            ASSERT_TRUE(search.Next());
            QCoreApplication::processEvents();
            ASSERT_TRUE(search.Cut());
            ASSERT_TRUE(SearchEnded(*window));
            EXPECT_EQ(search.Entered(), pauses + 1) << "ended within one pause of the click";
            EXPECT_TRUE(fill.Cut()) << "the calendar's read ended too";
            EXPECT_TRUE(holder.Release()) << "the holder held the file throughout";
        } else {
            ASSERT_TRUE(holder.Release());
            search.GoFree();
            fill.GoFree();
            ASSERT_TRUE(SearchEnded(*window));
        }
        ASSERT_TRUE(Ended(window->CalendarFill()));
        QCoreApplication::processEvents();
        EXPECT_EQ(heldnotice::Shown(), nullptr);
        QStringList boxes;
        for (const orv::MessageSpec& m : host.scripted.ui.Messages())
            boxes << m.title + "|" + m.text + "|" + m.explanation;
        EXPECT_EQ(boxes, giveUp ? QStringList{"Error|Routine Open module wQuickFind|5 - database is locked\n\n" +
                                              ErrorReporter::kHeldByAnotherCopy()}
                                : QStringList{});
        EXPECT_EQ(window->lstEventi->RowCount(), giveUp ? 0 : 2);
        EXPECT_EQ(host.scripted.ui.QuitCount(), 0);
        delete window;
        window = nullptr;
        // No reader is left in a pause of the pacers about to go.
        ASSERT_TRUE(WaitForBackgroundWork(kBound));
    }
}

TEST(ResultCardLayout, PlacesTheTextsAndIconsOfTimedAndAllDayRows) {
    QStringList timed(15);
    timed[4] = "17/05/2019", timed[5] = "09:30", timed[6] = "17/05/2019", timed[7] = "", timed[8] = "Dentist";
    timed[10] = "&c336699";
    const CardLayout c = ResultCard::Layout(timed, 900, 70, 0x212121, QSize(32, 32), QSize(32, 31));
    ASSERT_EQ(c.texts.size(), 6u) << "one time empty is still a timed row";
    const QStringList texts = {c.texts[0].text, c.texts[1].text, c.texts[2].text,
                               c.texts[3].text, c.texts[4].text, c.texts[5].text};
    EXPECT_EQ(texts, (QStringList{"Date start: 17/05/2019", "Time start: 09:30", "Date end: 17/05/2019",
                                  "Time end: ", "Title: Dentist", "Notes: "}));
    const std::vector<double> ys = {c.texts[0].y, c.texts[1].y, c.texts[2].y, c.texts[3].y, c.texts[4].y, c.texts[5].y};
    EXPECT_EQ(ys, (std::vector<double>{15, 30, 50, 65, 15, 30}));
    EXPECT_EQ(c.texts[0].x, 20);
    EXPECT_EQ(c.texts[0].wrap, 200);
    EXPECT_EQ(c.texts[4].x, 220);
    EXPECT_EQ(c.texts[4].wrap, 680) << "the right block runs under the icons to the edge";
    EXPECT_EQ(c.play, QPointF(816, 19));
    EXPECT_EQ(c.stop, QPointF(858, 19.5)) << "halves are not rounded";
    EXPECT_EQ(c.strip, 0x336699u);
    EXPECT_EQ(c.wash, 0xC8336699u) << "55 of 255 opaque";

    QStringList allDay = timed;
    allDay[5].clear();
    const CardLayout a = ResultCard::Layout(allDay, 900, 70, 0, QSize(32, 32), QSize(32, 32));
    ASSERT_EQ(a.texts.size(), 5u);
    EXPECT_EQ(a.texts[1].text, "Date end: 17/05/2019");
    EXPECT_EQ(a.texts[1].y, 30);
    EXPECT_EQ(a.texts[2].text, "Whole day");
    EXPECT_EQ(a.texts[2].y, 50);
}

TEST(ResultCardHits, PlayAndStopShareOneBand) {
    using ResultCard::Hit;
    struct Case {
        int x, y;
        Hit hit;
    } cases[] = {{816, 35, Hit::Play}, {848, 35, Hit::Play}, {815, 35, Hit::None}, {849, 35, Hit::None},
                 {857, 35, Hit::None}, {858, 35, Hit::Stop}, {890, 35, Hit::Stop}, {891, 35, Hit::None},
                 {830, 19, Hit::Play}, {830, 51, Hit::Play}, {830, 18, Hit::None}, {870, 52, Hit::None}};
    for (const Case& c : cases) EXPECT_EQ(ResultCard::HitTest(c.x, c.y, 900, 70, 32), c.hit) << c.x << "," << c.y;
}

TEST_F(QuickFind, PaintsEachCardInItsEventsColourAndTheSelectionOnlyInItsTexts) {
    wQuickFind& w = Open("Dentist");
    ASSERT_EQ(w.lstEventi->RowCount(), 1);
    const auto paintRow = [&] {
        orv::Picture pic(900, 70, false);
        pic.Graphics().ForeColor = 0xFFFFFF;
        pic.Graphics().FillRect(0, 0, 900, 70);
        EXPECT_TRUE(w.lstEventi_CellBackgroundPaint(pic.Graphics(), 0, 0));
        return pic;
    };
    orv::Picture plain = paintRow();
    EXPECT_EQ(plain.Pixel(5, 35) & 0xFFFFFF, 0xFF0000u) << "the strip";
    const orv::Color wash = plain.Pixel(600, 68) & 0xFFFFFF;
    EXPECT_EQ(orv::Red(wash), 255);
    EXPECT_NEAR(orv::Green(wash), 255 - 55, 2) << "the wash lets the background show";
    w.lstEventi->SetListIndex(0);
    const orv::Picture selected = paintRow();
    EXPECT_EQ(selected.Pixel(600, 68), plain.Pixel(600, 68)) << "no highlight of the selection";
    EXPECT_FALSE(w.lstEventi_CellBackgroundPaint(plain.Graphics(), 1, 0)) << "below the last row the list paints";
}

TEST(ReadAloudText, SpeaksTheLabelsDatesAndTimes) {
    const QLocale gb(QStringLiteral("en_GB"));
    auto row = [](QString start, QString startTime, QString end, QString endTime, QString title, QString place = {},
                  QString notes = {}) {
        QStringList v(15);
        v[4] = start, v[5] = startTime, v[6] = end, v[7] = endTime, v[8] = title, v[9] = place, v[14] = notes;
        return v;
    };
    struct Case {
        QStringList values;
        QString spoken;
    } cases[] = {
        {row("17/05/2019", "09:30", "17/05/2019", "10:00", "Dentist", "Main Street 4"),
         " . Title:Dentist\n . Place:Main Street 4\n . From Friday, 17 May From time 09and30 to time10and00\n"},
        {row("17/05/2019", "", "17/05/2019", "", "", "", "bring it"),
         " . Title:\n . Notes:bring it\n . From Friday, 17 May \n . Whole day\n"},
        {row("17/05/2019", "", "19/05/2019", "", "Trip"),
         " . Title:Trip\n . From Friday, 17 May  to Sunday, 19 May \n . Whole day\n"},
        {row("31/12/2019", "22:00", "01/01/2020", "01:00", "Party"),
         " . Title:Party\n . From Tuesday, 31 December 2019From time 22and00 to Wednesday, 1 January  to "
         "time01and00\n"},
        {row("17/05/2019", "09:30", "17/05/2019", "", "Open end"),
         " . Title:Open end\n . From Friday, 17 May From time 09and30 to time\n"},
        {row("17/05/2019", "9:30:15", "17/05/2019", "10:00", "Colons"),
         " . Title:Colons\n . From Friday, 17 May From time 9and30:15 to time10and00\n"},
        {row("17 May 2019", "09:30", "17/05/2019", "10:00", "Unreadable"), ""},
        {row("", "", "", "", "No dates"), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadAloud::Text(c.values, kDayFirst, gb), c.spoken) << c.values[8].toStdString();
}

TEST(ReadAloudText, TheFieldFormReadsBackWhereTheShortDateWouldNot) {
    for (const char* name : {"C", "en_US", "it_IT", "en_GB"}) {
        const QLocale locale(QString::fromLatin1(name));
        const ZarnDateForm form = SearchRow::DateForm(locale);
        const orv::Date d(2019, 5, 17);
        const std::optional<orv::Date> back = ZarnDateText::ReadFieldDate(ZarnDateText::FieldFormText(d, form), form);
        ASSERT_TRUE(back) << name;
        EXPECT_EQ(back->SQLDate(), "2019-05-17") << name;
    }
}

TEST_F(QuickFind, APlayClickStopsTheReadingThenQueuesItsRow) {
    wQuickFind& w = Open("");
    ASSERT_EQ(w.lstEventi->RowCount(), 2);
    w.lstEventi->resize(900, 600);
    const int band = (70 - ICO_SPEAKER_PLAY()->Height()) / 2 + 1;
    const int width = w.lstEventi->ColumnWidthActual(0);
    const QStringList& said = host.spoken.log;
    EXPECT_FALSE(w.lstEventi_CellClick(1, 0, width - 84, band));
    EXPECT_EQ(said, QStringList{" , "});
    ASSERT_EQ(host.spoken.speech.Waiting().size(), 1) << "the row follows the stop text";
    const QString dentist = host.spoken.speech.Waiting()[0];
    EXPECT_TRUE(dentist.startsWith(" . Title:Dentist\n . Place:Main Street 4\n . From "));
    host.spoken.engine->End();
    EXPECT_EQ(said, (QStringList{" , ", dentist}));
    // Another row's play cuts the reading off; any row's stop ends it.
    w.ClickToPlay(0);
    EXPECT_EQ(said.mid(2), (QStringList{"cut", " , "}));
    EXPECT_EQ(host.spoken.speech.Waiting().size(), 1);
    EXPECT_FALSE(w.lstEventi_CellClick(1, 0, width - 42, band));
    EXPECT_EQ(said.mid(4), (QStringList{"cut", " , "}));
    EXPECT_TRUE(host.spoken.speech.Waiting().isEmpty());
    w.ClickToPlay(2);
    w.ClickToPlay(-1);
    EXPECT_EQ(said.mid(6), (QStringList{"cut", " , ", "cut", " , "})) << "a row out of the list reads nothing";
    EXPECT_TRUE(host.spoken.speech.Waiting().isEmpty());
    EXPECT_FALSE(w.lstEventi_CellClick(1, 0, width - 50, band)) << "between the icons";
    EXPECT_EQ(said.size(), 10);
}

TEST_F(QuickFind, ClosingTheWindowLetsTheReadingFinish) {
    Open("Dentist").ClickToPlay(0);
    delete window;
    window = nullptr;
    host.spoken.engine->End();
    ASSERT_EQ(host.spoken.log.size(), 2);
    EXPECT_TRUE(host.spoken.log[1].startsWith(" . Title:Dentist\n"));
}

TEST_F(QuickFind, ADoubleClickOpensTheSelectedEventInTheEditor) {
    wQuickFind& w = Open("");
    w.lstEventi_DoubleClick();
    EXPECT_TRUE(host.opened.empty()) << "no row selected";
    w.lstEventi->SetListIndex(0);
    w.lstEventi_DoubleClick();
    ASSERT_EQ(host.opened.size(), 1u);
    EXPECT_EQ(host.opened[0]->Title, "Holiday");
    EXPECT_TRUE(host.opened[0]->DayEvent) << "an all-day row opens as all-day";
    EXPECT_EQ(host.openedOver, &w);
    const std::vector<CalendarEventPtr>& held = w.CalView->GetEvents();
    EXPECT_NE(std::find(held.begin(), held.end(), host.opened[0]), held.end()) << "the calendar's own event object";
    w.lstEventi->SetListIndex(1);
    w.lstEventi_DoubleClick();
    ASSERT_EQ(host.opened.size(), 2u);
    EXPECT_EQ(host.opened[1]->Title, "Dentist");
    EXPECT_FALSE(host.opened[1]->DayEvent);
}

TEST_F(QuickFind, TheResultsTakeTheFocusUpDownAndReturn) {
    host.text = "";
    window = &wQuickFind::Instance(host);
    window->DateForm = kDayFirst;
    window->ModalRunner = [&](wQuickFind& w) {
        w.show();
        ASSERT_TRUE(SearchEnded(w));
        ASSERT_TRUE(Ended(w.CalendarFill()));
        for (int turn = 0; turn < 100 && !w.isActiveWindow(); ++turn) QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), w.lstEventi) << "the keys go to the results at the opening";
        QTest::keyClick(w.lstEventi, Qt::Key_Down);
        QTest::keyClick(w.lstEventi, Qt::Key_Down);
        QTest::keyClick(w.lstEventi, Qt::Key_Up);
        EXPECT_EQ(w.lstEventi->ListIndex(), 0);
        QTest::keyClick(w.lstEventi, Qt::Key_Return);
        ASSERT_EQ(host.opened.size(), 1u) << "Return opens the row as a double click does";
        EXPECT_EQ(host.opened[0]->Title, "Holiday");
        EXPECT_TRUE(w.isVisible());
        w.cmdClose->click();
    };
    window->ShowModal();
    window = nullptr;  // it deletes itself
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The window opens with the focus on its list, not on the unseen Close, and
// Escape pressed there closes it.
TEST_F(QuickFind, EscapeClosesTheWindow) {
    host.text = "";
    window = &wQuickFind::Instance(host);
    bool ran = false;
    window->ModalRunner = [&](wQuickFind& w) {
        ran = true;
        w.show();
        QApplication::setActiveWindow(&w);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), w.lstEventi);
        QTest::keyClick(w.lstEventi, Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
    };
    window->ShowModal();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(window->IsClosed());
    window = nullptr;  // it deletes itself
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Enough events for many batches of a few rows: starts scattered over days
// and times, some alike to the minute, owned by both users.
class QuickFindLarge : public QuickFind {
protected:
    static constexpr int kEvents = 3000;
    void SetUp() override {
        QuickFind::SetUp();
        host.data.exec(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
            "INSERT INTO EV01_EVENTI (EV01_ID_AN02, EV01_TITOLO, EV01_DATAINI, EV01_ORAINI, EV01_DATAFIN, "
            "EV01_ORAFIN, EV01_COLORE) SELECT CASE i % 2 WHEN 0 THEN ? ELSE ? END, 'Meeting ' || i, "
            "datetime('2019-01-01', (i * 7919 % 400) || ' days', (i % 3) || ' hours'), printf('%02d:00', i % 3), "
            "datetime('2019-01-01', (i * 7919 % 400) || ' days', (i % 5 + 3) || ' hours'), "
            "printf('%02d:00', i % 5 + 3), '&c336699' FROM n",
            {kEvents, static_cast<long long>(anna), static_cast<long long>(bob)});
    }
    // What the search on the shared connection finds, as rows keep it.
    std::vector<QStringList> Expected(const QString& text) {
        EVENTI store;
        store.DB = &host.data.db;
        const Result<orv::RecordSetPtr> rs = store.CercaEventi(text, std::nullopt);
        EXPECT_TRUE(rs);
        std::vector<QStringList> rows;
        if (rs)
            for (; !(*rs)->AtEOF(); (*rs)->MoveNext()) rows.push_back(SearchRow::Values(**rs, kDayFirst));
        return rows;
    }
    std::vector<QStringList> Listed() const {
        std::vector<QStringList> rows;
        for (int row = 0; row < window->lstEventi->RowCount(); ++row) rows.push_back(Row(row));
        return rows;
    }
};

TEST_F(QuickFindLarge, TheRowsComeInBatchesWhileTheWindowAnswers) {
    LoopTurns turns;
    std::vector<int> listedAt;
    wQuickFind& w = Open("meeting", 40, false);
    QObject::connect(&w.Search(), &orv::BackgroundQuery::Batch, &w, [&] {
        turns.Mark();
        listedAt.push_back(w.lstEventi->RowCount());
    });
    EXPECT_EQ(w.lstEventi->RowCount(), 0) << "the window opens before the rows come";
    EXPECT_TRUE(w.prgSearch->isVisibleTo(&w));
    EXPECT_EQ(w.cursor().shape(), Qt::BusyCursor);
    ASSERT_TRUE(SearchEnded(w));
    EXPECT_FALSE(w.prgSearch->isVisibleTo(&w));
    EXPECT_EQ(w.cursor().shape(), Qt::ArrowCursor);
    ASSERT_EQ(listedAt.size(), size_t(kEvents / 40));
    for (size_t i = 0; i < listedAt.size(); ++i) EXPECT_EQ(listedAt[i], int(40 * (i + 1))) << "each batch at the end";
    // The loop goes round between batches: the window paints and answers.
    EXPECT_LE(turns.MostMarksInOneTurn(), 2 * orv::BackgroundQuery::kBatchesAhead);
    const std::vector<QStringList> expected = Expected("meeting");
    EXPECT_EQ(expected.size(), size_t(kEvents));
    EXPECT_TRUE(Listed() == expected) << "the rows of the one-connection search, in its order";
}

// What a calendar holds of each event, in its order.
std::vector<QStringList> Held(CalendarView& c) {
    std::vector<QStringList> held;
    for (const CalendarEventPtr& e : c.GetEvents())
        held.push_back({e->ID, e->Title, e->StartDate ? e->StartDate->SQLDateTime() : "-",
                        e->EndDate ? e->EndDate->SQLDateTime() : "-", CalendarModel::FormatColor(e->EventColor),
                        e->Location, e->Description, e->Recurrence ? "rule" : "", e->Editable ? "editable" : ""});
    return held;
}

TEST_F(QuickFindLarge, TheCalendarFillsInBatchesToWhatTheDirectFillGives) {
    host.data.exec(
        "UPDATE EV01_EVENTI SET EV01_COLORE = '&c' || printf('%06X', EV01_ID * 4099 % 16777216), "
        "EV01_LUOGO = 'Room ' || (EV01_ID % 7), EV01_DESCRIZIONE = 'About ' || EV01_ID WHERE EV01_ID % 3 = 0");
    LoopTurns turns;
    std::vector<size_t> heldAt;
    host.text = "zzz";
    window = &wQuickFind::Instance(host);
    window->CalendarFill().SetBatchRows(100);
    QObject::connect(&window->CalendarFill(), &orv::BackgroundQuery::Batch, window, [&] {
        turns.Mark();
        heldAt.push_back(window->CalView->GetEvents().size());
    });
    window->Event_Open();
    EXPECT_TRUE(window->CalView->GetEvents().empty()) << "the window opens before the events come";
    ASSERT_TRUE(Ended(window->CalendarFill()));
    ASSERT_TRUE(SearchEnded(*window));
    const size_t total = kEvents + 2;
    ASSERT_EQ(heldAt.size(), (total + 99) / 100);
    for (size_t i = 0; i < heldAt.size(); ++i) EXPECT_EQ(heldAt[i], std::min(total, 100 * (i + 1)));
    // The loop goes round between batches: the window paints and answers.
    EXPECT_LE(turns.MostMarksInOneTurn(), 2 * orv::BackgroundQuery::kBatchesAhead);
    CalendarView direct;
    EVENTI store;
    store.DB = &host.data.db;
    EventsCalendar::Fill(direct, store, EventsCalendar::VisibleOwner());
    ASSERT_EQ(direct.GetEvents().size(), total);
    EXPECT_TRUE(Held(*window->CalView) == Held(direct)) << "the same events, order and colours";
}

// A row double-clicked while the calendar still fills opens once its event
// has come, and only once; after a closing nothing opens.
TEST_F(QuickFindLarge, ARowOpenedBeforeTheCalendarIsFullOpensWhenItIs) {
    // The last event the calendar reads, its events one a batch: it fills
    // long after the one row is listed.
    host.event(anna, "Zebra crossing", "2019-05-20 09:00:00", "2019-05-20 10:00:00", "09:00", "10:00");
    const auto openSlowly = [this] {
        window->Search().SetBatchRows(10);
        window->CalendarFill().SetBatchRows(1);
        window->Event_Open();
        EXPECT_TRUE(SearchEnded(*window));
    };
    host.text = "Zebra";
    window = &wQuickFind::Instance(host);
    window->DateForm = kDayFirst;
    openSlowly();
    wQuickFind& w = *window;
    ASSERT_EQ(w.lstEventi->RowCount(), 1);
    ASSERT_TRUE(w.CalendarFill().IsRunning()) << "the calendar is still filling";
    w.lstEventi->SetListIndex(0);
    w.lstEventi_DoubleClick();
    EXPECT_TRUE(host.opened.empty()) << "its event has not come yet";
    ASSERT_TRUE(Ended(w.CalendarFill()));
    ASSERT_EQ(host.opened.size(), 1u);
    EXPECT_EQ(host.opened[0]->Title, "Zebra crossing");
    QCoreApplication::processEvents();
    EXPECT_EQ(host.opened.size(), 1u) << "once";

    openSlowly();
    ASSERT_TRUE(w.CalendarFill().IsRunning());
    w.lstEventi->SetListIndex(0);
    w.lstEventi_DoubleClick();
    w.cmdClose_Action();
    QCoreApplication::processEvents();
    EXPECT_EQ(host.opened.size(), 1u) << "nothing opens after the closing";
}

TEST_F(QuickFindLarge, ANewSearchOrTheClosingEndsTheRunningOne) {
    wQuickFind& w = Open("", 10, false);
    QSignalSpy batches(&w.Search(), &orv::BackgroundQuery::Batch);
    ASSERT_TRUE(batches.wait(kBound));
    w.Event_Open();
    ASSERT_TRUE(SearchEnded(w));
    EXPECT_TRUE(Listed() == Expected("")) << "the new search's rows, once";
    w.Event_Open();
    ASSERT_TRUE(batches.wait(kBound));
    EXPECT_LT(w.lstEventi->RowCount(), kEvents);
    w.cmdClose_Action();
    EXPECT_FALSE(w.Search().IsRunning());
    EXPECT_FALSE(w.CalendarFill().IsRunning());
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(w.lstEventi->RowCount(), 0) << "the closing empties the list, and nothing arrives after";
    EXPECT_TRUE(w.CalView->GetEvents().empty());
}

// A close of a full search or of one under way, and a new search over a
// full list: the close returns with the list and the calendar empty and both
// reads stopped, without waiting for them; the rows and events are let go
// at later turns of the event loop, a slice a turn; the readers that outlive
// the window touch nothing of it (the address sanitizer watches).
TEST_F(QuickFindLarge, TheCloseAndANewSearchLeaveTheFreeingToLaterTurns) {
    enum class End { CloseFull, CloseUnderWay, NewSearch };
    for (const End end : {End::CloseFull, End::CloseUnderWay, End::NewSearch}) {
        wQuickFind& w = Open("meeting", 40, end != End::CloseUnderWay);
        if (end == End::CloseUnderWay) {
            QSignalSpy rows(&w.Search(), &orv::BackgroundQuery::Batch);
            QSignalSpy events(&w.CalendarFill(), &orv::BackgroundQuery::Batch);
            ASSERT_TRUE(rows.wait(kBound));
            ASSERT_TRUE(!events.isEmpty() || events.wait(kBound));
            ASSERT_TRUE(w.Search().IsRunning()) << "a few batches of many have come";
        }
        FreedOn row, event;
        w.lstEventi->SetRowTag(0, row.Tag());
        w.CalView->GetEvents().front()->Tag = event.Tag();
        if (end == End::NewSearch) {
            w.Event_Open();
        } else {
            w.cmdClose_Action();
            EXPECT_EQ(w.lstEventi->RowCount(), 0);
            EXPECT_TRUE(w.CalView->GetEvents().empty());
            EXPECT_FALSE(w.Search().IsRunning());
            EXPECT_FALSE(w.CalendarFill().IsRunning());
            delete window;  // as the end of its modal round does
            window = nullptr;
        }
        EXPECT_EQ(row.Thread(), nullptr) << "no row freed by the close or the new search";
        EXPECT_EQ(event.Thread(), nullptr) << "no event freed by the close or the new search";
        EXPECT_TRUE(QTest::qWaitFor([&] { return row.Thread() && event.Thread(); }, kBound));
        if (end == End::NewSearch) {
            EXPECT_TRUE(SearchEnded(*window));
            EXPECT_TRUE(Ended(window->CalendarFill()));
            EXPECT_EQ(window->lstEventi->RowCount(), kEvents) << "the new search's rows alone";
        }
        delete window;
        window = nullptr;
        ASSERT_TRUE(WaitForBackgroundWork(kBound)) << "the stopped readers ended";
    }
}

}  // namespace
