// The all-calendars window: its frame, its calendar's set-up on the main
// window's view and date, whose events it holds, and that it changes nothing.
#include "windows/wAllCalendars/wAllCalendars.h"
#include "EventViewsFixture.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace {

class AllCalendars : public testing::Test {
protected:
    // Two users with one event each, both in the week of 17 May 2019, so a week view on that date
    // can show both and any missing title is due to the user's rights. The main calendar is set
    // before the window opens, because the window takes its view and date from it.
    void SetUp() override {
        ASSERT_TRUE(host.data.copied);
        host.data.main.resize(1200, 800);
        anna = host.user("anna");
        bob = host.user("bob");
        host.event(anna, "Dentist", "2019-05-17 09:30:00", "2019-05-17 10:00:00", "09:30", "10:00");
        host.event(bob, "Holiday", "2019-05-16 00:00:00", "2019-05-18 00:00:00");
        host.data.cal->SetViewType(CalendarView::ViewTypeWeek);
        host.data.cal->SetDisplayDate(orv::Date(2019, 5, 17));
    }
    // Deletes the window even when a check failed midway. A test whose window deletes itself must
    // first set the pointer to null.
    void TearDown() override { delete window; }
    // Calls the opening event directly, without showing the window or entering a modal loop.
    wAllCalendars& Open() {
        window = &wAllCalendars::Instance(host);
        window->Event_Open();
        return *window;
    }
    // Sorted, so the checks don't depend on the order in which the calendar holds its events.
    QStringList Titles() const {
        QStringList out;
        for (const CalendarEventPtr& e : window->CalView->GetEvents()) out << e->Title;
        out.sort();
        return out;
    }

    ViewsTestHost host;
    int64_t anna = 0, bob = 0;
    wAllCalendars* window = nullptr;
};

TEST_F(AllCalendars, OpensOnTheMainWindowsViewWithEveryUsersEvents) {
    host.LogIn(1, true);
    wAllCalendars& w = Open();
    EXPECT_EQ(w.windowTitle(), "Untitled");
    EXPECT_EQ(w.size(), QSize(960, 720));
    EXPECT_EQ(w.CalView->geometry(), w.rect());
    EXPECT_LT(w.cmdClose->geometry().right(), 0) << "the Close button is out of sight";
    CalendarView& c = *w.CalView;
    EXPECT_EQ(c.ViewType(), CalendarView::ViewTypeWeek);
    EXPECT_EQ(c.DisplayDate()->SQLDate(), "2019-05-17");
    EXPECT_EQ(c.FirstDayOfWeek(), 2);
    // The main window's calendar isn't given these hours or options here; they are what the
    // opening is expected to leave on the window's own calendar.
    EXPECT_EQ(c.DayStartHour, 8.0f);
    EXPECT_EQ(c.DayEndHour, 19.0f);
    EXPECT_FALSE(c.DragEvents || c.CreateWithDrag || c.ColorWeekend || c.DisplayWeeknumber || c.ForceAM_PM);
    EXPECT_TRUE(c.HighlightLockedEvents && c.Border);
    EXPECT_FALSE(c.Animate) << "laid out with the slide on, switched off by the opening";
    EXPECT_EQ(Titles(), (QStringList{"Dentist", "Holiday"}));
    for (const CalendarEventPtr& e : c.GetEvents()) EXPECT_TRUE(e->Editable);
}

TEST_F(AllCalendars, SomeoneButASuperUserSeesOnlyHisOwnEvents) {
    host.LogIn(anna, false);
    Open();
    EXPECT_EQ(Titles(), QStringList{"Dentist"});
}

TEST_F(AllCalendars, ADoubleClickOnAnEventOpensNothingAndNothingIsWritten) {
    host.LogIn(1, true);
    wAllCalendars& w = Open();
    (void)w.CalView->PaintView(960, 720);
    const CalendarEventPtr dentist = *std::find_if(w.CalView->GetEvents().begin(), w.CalView->GetEvents().end(),
                                                   [](const CalendarEventPtr& e) { return e->Title == "Dentist"; });
    (void)w.CalView->PaintView(960, 720);
    // Painting gives each event its drawn rectangle, which is why PaintView runs before this. The
    // double click lands at the rectangle's centre, and both the list of opened editors and the
    // event's start must stay as they were.
    w.CalView->Event_DoubleClick(int(dentist->DrawX + dentist->DrawW / 2), int(dentist->DrawY + dentist->DrawH / 2));
    EXPECT_TRUE(host.opened.empty());
    EXPECT_EQ(dentist->StartDate->SQLDateTime(), "2019-05-17 09:30:00");
}

// The window opens with the focus on its calendar, not on the unseen Close,
// and Escape pressed there closes it.
TEST_F(AllCalendars, EscapeClosesTheWindow) {
    host.LogIn(1, true);
    window = &wAllCalendars::Instance(host);
    // Stands in for the modal loop, so ShowModal returns once these steps are done. The key goes
    // to the calendar, which must hold the focus for the test to mean anything.
    window->ModalRunner = [](wAllCalendars& w) {
        w.show();
        QApplication::setActiveWindow(&w);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), w.CalView);
        QTest::keyClick(w.CalView, Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
    };
    window->ShowModal();
    // The closed window is deleted later, not at once, so it can still be read here. The pointer
    // is then cleared to keep TearDown from deleting it twice, and the pending deletion is carried
    // out before the next test.
    EXPECT_TRUE(window->IsClosed());
    window = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
