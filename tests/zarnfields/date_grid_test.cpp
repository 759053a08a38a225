// The month grid and the date pop-up: composition of the months, markers,
// arrows, clicks timed in ticks, the key "D" and the pop-up's ways out.
#include "AppearanceScope.h"
#include "DateTestClock.h"
#include "zarnfields/ZarnEditDateCalendar.h"
#include "zarnfields/ZarnEditDateWindow.h"

#include <QApplication>
#include <QLocale>
#include <QPalette>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A month laid over the grid's 42 cells, which run from Monday to Sunday in six weeks and count
// from 0. The first and last cells of the month also fix its length: February 2021 fills cells 0
// to 27, so 27 - 0 + 1 = 28 days.
struct MonthCase {
    int year, month;
    const char* firstCell;  // date in cell 0
    int firstOfMonthCell;   // cell of the 1st
    int lastOfMonthCell;    // cell of the month's last day
    const char* lastCell;   // date in cell 41
};

// The dates follow from the weekday of the 1st. 1 August 2021 is a Sunday, column 6, so six July
// days come before it, its 31 days end in cell 6 + 30 = 36, and the five cells left run to 5
// September.
const MonthCase kMonths[] = {
    {2021, 2, "2021-02-01", 0, 27, "2021-03-14"},   // the 1st a Monday: no January day
    {2021, 8, "2021-07-26", 6, 36, "2021-09-05"},   // the 1st a Sunday
    {2024, 3, "2024-02-26", 4, 34, "2024-04-07"},   // after a leap day
    {2019, 12, "2019-11-25", 6, 36, "2020-01-05"},  // into the next year
};

TEST(MonthGrid, CellsOfTheMonths) {
    // A day far from the four months, so that today has no cell in any of them and todayCell must
    // come out as -1.
    const orv::Date today(2000, 1, 1);
    for (const MonthCase& m : kMonths) {
        SCOPED_TRACE(m.year * 100 + m.month);
        const ZarnMonthGrid g = ComposeMonthGrid(m.year, m.month, today, std::nullopt);
        EXPECT_EQ(g.cells[0].date.SQLDate(), m.firstCell);
        EXPECT_EQ(g.cells[41].date.SQLDate(), m.lastCell);
        EXPECT_EQ(g.firstColumn, m.firstOfMonthCell);
        for (int i = 0; i < ZarnMonthGrid::kCells; ++i) {
            const bool inMonth = i >= m.firstOfMonthCell && i <= m.lastOfMonthCell;
            EXPECT_EQ(g.cells[size_t(i)].inMonth, inMonth) << i;
            EXPECT_EQ(g.cells[size_t(i)].date.SecondsOfDay(), 0) << i;
            // Each day must follow the one before by exactly one, which carries the check across
            // the month ends, the leap day and the turn of the year.
            if (i > 0) {
                EXPECT_EQ(g.cells[size_t(i)].date.DayNumber(), g.cells[size_t(i - 1)].date.DayNumber() + 1);
            }
        }
        EXPECT_EQ(g.cells[size_t(m.firstOfMonthCell)].date.Day(), 1);
        EXPECT_EQ(g.todayCell, -1);
        EXPECT_EQ(g.selectedCell, -1);
    }
}

TEST(MonthGrid, MarksOnlyDaysOfTheShownMonthByCalendarDay) {
    // A selection with a time of day still marks its day.
    const ZarnMonthGrid g = ComposeMonthGrid(2021, 8, orv::Date(2021, 8, 3, 23, 59), orv::Date(2021, 8, 3, 12, 0));
    // 1 August sits in cell 6, so 3 August is cell 6 + 2 = 8 for both. Today stands at 23:59 and
    // the selection at noon, and neither time may push the day to another cell.
    EXPECT_EQ(g.todayCell, 8);
    EXPECT_EQ(g.selectedCell, 8);
    // 31 July shows in cell 5 but belongs to the month before.
    const ZarnMonthGrid out = ComposeMonthGrid(2021, 8, orv::Date(2021, 7, 31), orv::Date(2021, 9, 1));
    // The August grid ends with 1 to 5 September in cells 37 to 41. So both days are on the grid,
    // in cells 5 and 37, and still neither is marked, because a marker needs a day of the shown
    // month.
    EXPECT_EQ(out.todayCell, -1);
    EXPECT_EQ(out.selectedCell, -1);
}

// Drives one parentless calendar on a clock that the tests move by hand: now for the day, ticks
// for the time between clicks. The clock is declared before the grid, so it is destroyed after it;
// the grid keeps reading it, as the midnight test shows.
class GridTest : public ::testing::Test {
protected:
    DateTestClock clock;
    std::unique_ptr<ZarnEditDateCalendar> grid;
    int doubleClicks = 0;

    void SetUp() override {
        clock.now = orv::Date(2021, 8, 17, 9, 15);
        grid = std::make_unique<ZarnEditDateCalendar>(nullptr, clock.Clock());
        grid->DoubleClick = [this] { ++doubleClicks; };
    }
    // Opens the grid first and sets the month and the selection afterwards, then refreshes, since
    // the refresh is what writes them into the cells. Day 15 stands for the whole month: the
    // refresh moves DateView to the 1st. With no selection given, the refresh selects today.
    void Show(int year, int month, std::optional<orv::Date> selected) {
        grid->Event_Open();
        grid->DateView = orv::Date(year, month, 15);
        grid->DateSelected = selected;
        grid->RefreshCalendar();
    }
    // Finds the cell by calendar day, whatever the time of day, and skips cells that hold no date.
    // A day not on the grid gives -1, for which LblDays returns null, so callers ask only for days
    // that are on show.
    int CellOf(const orv::Date& d) const {
        for (int i = 0; i < ZarnMonthGrid::kCells; ++i)
            if (grid->DaysData()[size_t(i)] && grid->DaysData()[size_t(i)]->SameDay(d)) return i;
        return -1;
    }
    // Builds the expected title from the system locale, as the month name depends on the machine.
    // Several languages write month names in lower case, hence the raised first letter.
    QString Title(int month, int year) const {
        QString name = QLocale::system().monthName(month, QLocale::LongFormat);
        name[0] = name[0].toUpper();
        return name + " " + QString::number(year);
    }
};

TEST_F(GridTest, NewGridParksItsMarkers) {
    EXPECT_TRUE(grid->rctSelected()->isHidden());
    EXPECT_GE(grid->rctToday()->y(), ZarnEditDateCalendar::kHeight);
    // These are the texts the labels start with, not the clock's month: August 2021 would put 31
    // in cell 5, and here cell 5 reads 1. No refresh has run yet.
    EXPECT_EQ(grid->LblDays(5)->text(), "1");
    EXPECT_EQ(grid->LblDays(0)->text(), "26");
    EXPECT_EQ(grid->LblDays(41)->text(), "6");
    EXPECT_EQ(grid->LblDays(42), nullptr);
    EXPECT_EQ(grid->LblDays(-1), nullptr);
}

TEST_F(GridTest, RefreshWritesCellsTitleHeaderAndColours) {
    grid->TextColorDays = 0x111111;
    grid->TextColorDaysOut = 0x999999;
    grid->BackColorDays = 0x2A2A2A;
    grid->TextColorTitle = 0xD9D9D9;
    grid->BackColorTitle = 0x0F0F0F;
    grid->DayNameMonday = "L";
    Show(2021, 2, orv::Date(2021, 2, 10));
    EXPECT_EQ(grid->DateView->SQLDate(), "2021-02-01");
    EXPECT_EQ(grid->ViewYear, 2021);
    EXPECT_EQ(grid->ViewMonth, 2);
    EXPECT_EQ(grid->lblTitle()->text(), Title(2, 2021));
    EXPECT_EQ(grid->lblTitle()->TextColor(), 0xD9D9D9u);
    EXPECT_EQ(grid->lblNextYear()->TextColor(), 0xD9D9D9u);
    EXPECT_EQ(grid->rctTop()->FillColor(), 0x0F0F0Fu);
    EXPECT_EQ(orv::fromQColor(grid->palette().color(QPalette::Window)) & 0xFFFFFF, 0x2A2A2Au);
    EXPECT_EQ(grid->lblDay(1)->text(), "L");
    EXPECT_EQ(grid->lblDay(2)->text(), "Tu");
    EXPECT_EQ(grid->lblDay(7)->text(), "Su");
    for (int i = 0; i < 28; ++i) {
        EXPECT_EQ(grid->LblDays(i)->text(), QString::number(i + 1));
        if (i != 9) {
            EXPECT_EQ(grid->LblDays(i)->TextColor(), 0x111111u) << i;
        }
    }
    // Cells 28 to 41 hold 1 to 14 March in the colour of the days outside the month; cell 28 gives
    // 28 - 27 = 1.
    for (int i = 28; i < 42; ++i) {
        EXPECT_EQ(grid->LblDays(i)->text(), QString::number(i - 27));
        EXPECT_EQ(grid->LblDays(i)->TextColor(), 0x999999u) << i;
    }
    EXPECT_EQ(grid->DaysData()[41]->SQLDate(), "2021-03-14");
}

TEST_F(GridTest, MarkersOfTodayAndTheSelectedDay) {
    grid->TextColorToday = 0xF1F1F1;
    grid->TextColorSelected = 0xB4B4B4;
    // Today (17 August) selected: both markers on one cell, the selected one
    // above, and the selected text colour.
    Show(2021, 8, orv::Date(2021, 8, 17, 16, 0));
    const int cell = CellOf(orv::Date(2021, 8, 17));
    ASSERT_EQ(cell, 22);
    const QRect at = grid->LblDays(cell)->geometry();
    EXPECT_EQ(grid->rctToday()->geometry(), at);
    EXPECT_EQ(grid->rctSelected()->geometry(), at);
    EXPECT_FALSE(grid->rctToday()->isHidden());
    EXPECT_FALSE(grid->rctSelected()->isHidden());
    // Qt paints sibling widgets in the order of the parent's child list, the later ones on top.
    // The order needed is today's marker, the selected marker, then the label, or a marker would
    // cover the number.
    const QObjectList& kids = grid->children();
    EXPECT_GT(kids.indexOf(grid->rctSelected()), kids.indexOf(grid->rctToday()));
    EXPECT_GT(kids.indexOf(grid->LblDays(cell)), kids.indexOf(grid->rctSelected()));
    EXPECT_EQ(grid->LblDays(cell)->TextColor(), 0xB4B4B4u);
    EXPECT_EQ(grid->LastLabelIndex(), cell);
    EXPECT_EQ(grid->LastClickDate()->SQLDate(), "2021-08-17");

    // Another day selected: today keeps its own colour.
    Show(2021, 8, orv::Date(2021, 8, 2));
    EXPECT_EQ(grid->LblDays(cell)->TextColor(), 0xF1F1F1u);
    EXPECT_EQ(grid->rctSelected()->geometry(), grid->LblDays(CellOf(orv::Date(2021, 8, 2)))->geometry());

    // Today and the selection shown among the grey days get no marker.
    Show(2021, 9, orv::Date(2021, 8, 30));
    // The September grid starts on Monday 30 August. The selection is therefore the grey cell 0,
    // and 17 August lies before the grid; in both cases the marker is hidden, not left where the
    // last month had it.
    EXPECT_TRUE(grid->rctToday()->isHidden());
    EXPECT_TRUE(grid->rctSelected()->isHidden());

    // No selection: a refresh selects today.
    Show(2021, 8, std::nullopt);
    EXPECT_TRUE(grid->DateSelected->SameDay(clock.now));
    EXPECT_EQ(grid->rctSelected()->geometry(), at);
}

TEST_F(GridTest, ArrowsStepMonthAndYearAndKeepTheSelection) {
    const struct {
        int year, month;
        ZarnDateLabel* (ZarnEditDateCalendar::*arrow)() const;
        int wantYear, wantMonth;
    } steps[] = {
        {2019, 1, &ZarnEditDateCalendar::lblLastMonth, 2018, 12},
        {2019, 12, &ZarnEditDateCalendar::lblNextMonth, 2020, 1},
        {2020, 2, &ZarnEditDateCalendar::lblLastYear, 2019, 2},
        {2020, 2, &ZarnEditDateCalendar::lblNextYear, 2021, 2},
        {2020, 3, &ZarnEditDateCalendar::lblLastMonth, 2020, 2},
    };
    for (const auto& s : steps) {
        // The selection is 29 February 2020 in each row, so a step that moved it, or pulled it to
        // a shorter month, would show.
        Show(s.year, s.month, orv::Date(2020, 2, 29));
        QTest::mouseClick((grid.get()->*s.arrow)(), Qt::LeftButton);
        EXPECT_EQ(grid->ViewYear, s.wantYear);
        EXPECT_EQ(grid->ViewMonth, s.wantMonth);
        EXPECT_EQ(grid->DateView->Day(), 1);
        EXPECT_EQ(grid->DateSelected->SQLDate(), "2020-02-29");
    }
    // Away from the selected day's month the marker hides, also where that
    // day shows among the grey days; back again it shows.
    Show(2020, 2, orv::Date(2020, 2, 29));
    QTest::mouseClick(grid->lblNextMonth(), Qt::LeftButton);
    // March 2020 starts on a Sunday, so 29 February is still visible in grey cell 5, without a
    // marker.
    EXPECT_TRUE(grid->rctSelected()->isHidden());
    QTest::mouseClick(grid->lblLastMonth(), Qt::LeftButton);
    EXPECT_FALSE(grid->rctSelected()->isHidden());
    EXPECT_EQ(grid->rctSelected()->geometry(), grid->LblDays(CellOf(orv::Date(2020, 2, 29)))->geometry());
    // Clicks on arrows are not day clicks: they leave no time behind that a later click on a day
    // could pair with.
    EXPECT_EQ(grid->LastClickTicks(), 0);
}

TEST_F(GridTest, PointerOverTheArrowsIsAFinger) {
    for (ZarnDateLabel* arrow :
         {grid->lblLastYear(), grid->lblLastMonth(), grid->lblNextMonth(), grid->lblNextYear()}) {
        arrow->MouseEnter();
        EXPECT_EQ(grid->cursor().shape(), Qt::PointingHandCursor);
        arrow->MouseExit();
        EXPECT_EQ(grid->cursor().shape(), Qt::ArrowCursor);
    }
}

TEST_F(GridTest, DoubleClickIsTwoClicksOnOneDayWithinTheWaitInTicks) {
    Show(2021, 8, orv::Date(2021, 8, 17));
    ZarnDateLabel* day = grid->LblDays(10);
    // The first click of a new grid never counts, however fast.
    QTest::mouseClick(day, Qt::LeftButton);
    EXPECT_EQ(doubleClicks, 0);
    EXPECT_EQ(grid->DateSelected->SQLDate(), "2021-08-05");
    EXPECT_EQ(grid->rctSelected()->geometry(), day->geometry());
    EXPECT_EQ(grid->LastClickTicks(), clock.ticks);
    // The limit lies between 29 and 30 ticks: a second click on the same day after 29 counts, one
    // after exactly 30, further down, does not.
    clock.ticks += 29;
    QTest::mouseClick(day, Qt::LeftButton);
    EXPECT_EQ(doubleClicks, 1);
    // A third quick click counts again against the second.
    clock.ticks += 29;
    QTest::mouseClick(day, Qt::LeftButton);
    EXPECT_EQ(doubleClicks, 2);
    clock.ticks += 30;
    QTest::mouseClick(day, Qt::LeftButton);
    EXPECT_EQ(doubleClicks, 2);
    // Quick clicks on two days: nothing; a third on the second day counts.
    clock.ticks += 100;
    // Cell 12 is clicked 5 ticks after cell 11, well within the time, but the day differs. That
    // click then becomes the one to pair with, so the next on cell 12 counts.
    QTest::mouseClick(grid->LblDays(11), Qt::LeftButton);
    clock.ticks += 5;
    QTest::mouseClick(grid->LblDays(12), Qt::LeftButton);
    EXPECT_EQ(doubleClicks, 2);
    clock.ticks += 5;
    QTest::mouseClick(grid->LblDays(12), Qt::LeftButton);
    EXPECT_EQ(doubleClicks, 3);
}

TEST_F(GridTest, DoubleClickSeesTheClickedDaySelected) {
    Show(2021, 8, orv::Date(2021, 8, 17));
    std::string seen;
    // The host reads the chosen day inside this call, so the grid must set DateSelected before it
    // calls DoubleClick.
    grid->DoubleClick = [&] { seen = DateText(grid->DateSelected); };
    // A grey day of the next month is selected like any other.
    QTest::mouseClick(grid->LblDays(40), Qt::LeftButton);
    clock.ticks += 1;
    QTest::mouseClick(grid->LblDays(40), Qt::LeftButton);
    // 1 September is cell 37, so cell 40 is 4 September. The click selects it, yet the view stays
    // on August and the number keeps the outside-month colour.
    EXPECT_EQ(seen, "2021-09-04");
    EXPECT_EQ(grid->ViewMonth, 8);
    EXPECT_EQ(grid->LblDays(40)->TextColor(), grid->TextColorDaysOut);
}

TEST_F(GridTest, KeyDBringsTheCurrentDay) {
    Show(2019, 5, orv::Date(2019, 5, 2));
    for (const char* key : {"x", "1", "\x1e"}) {
        EXPECT_FALSE(grid->Event_KeyDown(key));
        EXPECT_EQ(grid->ViewMonth, 5);
    }
    for (const char* key : {"d", "D"}) {
        Show(2019, 5, orv::Date(2019, 5, 2));
        EXPECT_FALSE(grid->Event_KeyDown(key));
        EXPECT_EQ(grid->ViewYear, 2021);
        EXPECT_EQ(grid->ViewMonth, 8);
        EXPECT_TRUE(grid->DateSelected->SameDay(clock.now));
        EXPECT_FALSE(grid->rctSelected()->isHidden());
    }
}

TEST_F(GridTest, TodayFollowsTheClockAcrossMidnight) {
    clock.now = orv::Date(2021, 8, 17, 23, 59);
    Show(2021, 8, orv::Date(2021, 8, 2));
    EXPECT_EQ(grid->rctToday()->geometry(), grid->LblDays(CellOf(orv::Date(2021, 8, 17)))->geometry());
    clock.now = orv::Date(2021, 8, 18, 0, 1);
    // Nothing but the clock has changed; the refresh has to read the day anew, and the marker goes
    // from cell 22 to cell 23.
    grid->RefreshCalendar();
    EXPECT_EQ(grid->rctToday()->geometry(), grid->LblDays(CellOf(orv::Date(2021, 8, 18)))->geometry());
}

TEST_F(GridTest, DataIsTheHostsOwn) {
    grid->Data = 42;
    Show(2021, 8, std::nullopt);
    grid->LblDays_MouseUp(3);
    grid->Event_KeyDown("D");
    EXPECT_EQ(grid->Data.toInt(), 42);
}

// The pop-up -------------------------------------------------------------------

class PopupTest : public ::testing::Test {
protected:
    DateTestClock clock;
    std::unique_ptr<ZarnEditDateWindow> w;
    std::function<void(ZarnEditDateWindow&)> user;  // what the user does while it is shown

    void SetUp() override {
        clock.now = orv::Date(2021, 8, 17, 9, 15);
        w = std::make_unique<ZarnEditDateWindow>(clock.Clock());
        // Takes the place of the modal loop: the window is shown, the user's part runs at once,
        // and ShowModal goes on when it returns. No event loop has to be ended this way.
        w->RunModal = [this](ZarnEditDateWindow& win) {
            win.show();
            if (user) user(win);
        };
    }
    // Calls the grid's release handler twice, 3 ticks apart, which is inside the 30-tick limit, so
    // no mouse events are needed.
    void DoubleClickCell(int cell) {
        w->Calendar()->LblDays_MouseUp(cell);
        clock.ticks += 3;
        w->Calendar()->LblDays_MouseUp(cell);
    }
};

TEST_F(PopupTest, ShowsTheMonthOfTheDateWithItSelected) {
    int seenMonth = 0;
    user = [&](ZarnEditDateWindow& win) {
        // Kept outside the callback, so that the check after ShowModal fails if the callback never
        // ran.
        seenMonth = int(win.Calendar()->ViewMonth);
        EXPECT_EQ(DateText(win.Calendar()->DateSelected), "2019-12-25");
        EXPECT_EQ(DateText(win.DateSelected), "2019-12-25");
    };
    w->ShowModal(orv::Date(2019, 12, 25));
    EXPECT_EQ(seenMonth, 12);
    EXPECT_EQ(w->Calendar()->ViewYear, 2019);
}

TEST_F(PopupTest, WaysOutThatPickNothingKeepTheDatePassedIn) {
    const std::function<void(ZarnEditDateWindow&)> ways[] = {
        [](ZarnEditDateWindow& win) { win.cmdChiudi()->click(); },
        [](ZarnEditDateWindow& win) { win.Event_Deactivate(); },
        [](ZarnEditDateWindow& win) { QTest::keyClick(&win, Qt::Key_Escape); },
    };
    for (const auto& way : ways) {
        user = [&](ZarnEditDateWindow& win) {
            win.Calendar()->LblDays_MouseUp(3);  // single clicks and a month step change nothing
            clock.ticks += 100;
            win.Calendar()->LblDays_MouseUp(5);
            win.Calendar()->ArrowStep(0, 1);
            way(win);
        };
        w->ShowModal(orv::Date(2019, 12, 25));
        EXPECT_TRUE(w->isHidden());
        EXPECT_FALSE(w->DayPicked());
        EXPECT_EQ(DateText(w->DateSelected), "2019-12-25");
        clock.ticks += 100;
    }
    // The next show starts from its own date, wherever the grid was left.
    user = nullptr;
    w->ShowModal(orv::Date(2024, 3, 5));
    EXPECT_EQ(w->Calendar()->ViewMonth, 3);
    EXPECT_EQ(w->Calendar()->ViewYear, 2024);
}

TEST_F(PopupTest, DoubleClickedDayIsHandedBackAlsoFromTheNextMonth) {
    user = [&](ZarnEditDateWindow&) { DoubleClickCell(40); };
    w->ShowModal(orv::Date(2021, 8, 10));
    EXPECT_TRUE(w->isHidden());
    EXPECT_TRUE(w->DayPicked());
    EXPECT_EQ(DateText(w->DateSelected), "2021-09-04");
    // A later show that ends on Escape picks nothing again.
    user = [](ZarnEditDateWindow& win) { win.cmdChiudi()->click(); };
    clock.ticks += 100;
    w->ShowModal(orv::Date(2021, 8, 10));
    // DayPicked was true after the first show, so ShowModal has to clear it for each run.
    EXPECT_FALSE(w->DayPicked());
}

TEST_F(PopupTest, TodayIsTodayAfterMidnightOfALongRun) {
    clock.now = orv::Date(2021, 8, 18, 0, 5);
    w->ShowModal(orv::Date(2021, 8, 10));
    ZarnEditDateCalendar* c = w->Calendar();
    EXPECT_TRUE(c->Today->SameDay(orv::Date(2021, 8, 18)));
    EXPECT_EQ(c->rctToday()->geometry(), c->LblDays(23)->geometry());
}

// The pop-up opens with the focus on the month, never on its unseen Close,
// which Tab passes over too; Escape on the month picks nothing.
TEST_F(PopupTest, OpensWithTheFocusOnTheMonthAndEscapeThereHidesIt) {
    QWidget* focused = nullptr;
    QWidget* afterTab = nullptr;
    user = [&](ZarnEditDateWindow& win) {
        // QApplication::focusWidget reports a widget only while its window is active, so the
        // window is activated and the pending events are run before the focus is read.
        QApplication::setActiveWindow(&win);
        QApplication::processEvents();
        focused = QApplication::focusWidget();
        QTest::keyClick(win.Calendar(), Qt::Key_Tab);
        QApplication::processEvents();
        afterTab = QApplication::focusWidget();
        QTest::keyClick(win.Calendar(), Qt::Key_Escape);
    };
    w->ShowModal(orv::Date(2021, 8, 10));
    EXPECT_EQ(focused, w->Calendar());
    EXPECT_EQ(afterTab, w->Calendar());
    EXPECT_TRUE(w->isHidden());
    EXPECT_FALSE(w->DayPicked());
    EXPECT_EQ(DateText(w->DateSelected), "2021-08-10");
}

TEST_F(PopupTest, RealModalLoopEndsOnEscape) {
    w->RunModal = [](ZarnEditDateWindow& win) { win.exec(); };
    // Queued before exec starts and delivered by its event loop, so the Escape arrives while the
    // window is modal. Without it exec would wait for ever. The window as context drops the call
    // if the window is gone.
    QTimer::singleShot(0, w.get(), [this] { QTest::keyClick(w->Calendar(), Qt::Key_Escape); });
    w->ShowModal(orv::Date(2021, 8, 10));
    EXPECT_TRUE(w->isHidden());
    EXPECT_FALSE(w->DayPicked());
}

TEST(PopupColours, TakenFromTheAppearanceOnceAtCreation) {
    DateTestClock clock;
    std::unique_ptr<ZarnEditDateWindow> dark;
    {
        // The appearance holds for this block only. The window is made inside it and read after
        // it, so a window that looked its colours up later would show the light ones.
        AppearanceScope scope(true);
        dark = std::make_unique<ZarnEditDateWindow>(clock.Clock());
    }
    AppearanceScope light(false);
    auto lightWindow = std::make_unique<ZarnEditDateWindow>(clock.Clock());
    const struct {
        orv::Color ZarnEditDateCalendar::*colour;
        orv::Color dark, light;
    } table[] = {
        {&ZarnEditDateCalendar::BackColorTitle, 0x0F0F0F, 0xB4B4B4},
        {&ZarnEditDateCalendar::TextColorTitle, 0xD9D9D9, 0xD9D9D9},
        {&ZarnEditDateCalendar::BackColorDays, 0x2A2A2A, 0xFFFFFF},
        {&ZarnEditDateCalendar::TextColorDays, 0xDCDCDC, 0x262626},
        {&ZarnEditDateCalendar::TextColorDaysOut, 0x909090, 0xD0CECA},
        {&ZarnEditDateCalendar::BackColorToday, 0xC8C8C8, 0x686868},
        {&ZarnEditDateCalendar::TextColorToday, 0x3C3C3C, 0xF1F1F1},
        {&ZarnEditDateCalendar::BackColorSelected, 0x1069CC, 0x3892FD},
        {&ZarnEditDateCalendar::TextColorSelected, 0x0F0F0F, 0xB4B4B4},
        {&ZarnEditDateCalendar::TextColorNameDays, 0x4C4C4C, 0x4C4C4C},
    };
    for (const auto& row : table) {
        EXPECT_EQ(dark->Calendar()->*row.colour, row.dark);
        EXPECT_EQ(lightWindow->Calendar()->*row.colour, row.light);
    }
    // The colours show at the next refresh.
    dark->RunModal = [](ZarnEditDateWindow&) {};
    dark->ShowModal(orv::Date(2021, 2, 3));
    EXPECT_EQ(dark->Calendar()->rctTop()->FillColor(), 0x0F0F0Fu);
}

}  // namespace
