/*
 * Checks when the control paints, which steps a paint runs and how printing reuses them. The test
 * view notes each painting step as text in calls, so a test can compare the order of the steps and
 * the sizes they were given. Changes only ask for a repaint, and the refresh timer's action
 * carries it out, so the timer tests call TimerAction themselves and set the view's clock instead
 * of waiting. Printing runs the same steps on a page or picture of another size.
 */
#include "CalendarTestView.h"
#include "ScriptedUi.h"

#include <QCoreApplication>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

using orv::Date;

namespace {

// Delivers what is waiting (expose and paint requests) without waiting for time to pass.
void settle() {
    // Several rounds are needed because handling one event can post another, as an expose does
    // with a paint.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

}  // namespace

TEST_F(CalendarTest, PaintDispatchByView) {
    show(CalendarView::ViewTypeMonth, Date(2026, 3, 10));
    view.resize(700, 648);
    view.ExportAsPicture();
    // Six rows with cells of 700 / 7 = 100 by (648 - 48) / 6 = 100. The entries come after the
    // grid, otherwise the grid would cover them.
    EXPECT_EQ(view.calls, QStringList({"month 6 100 100 1 700x648", "month events"}));
    EXPECT_EQ(view.HeaderHeight, 48);

    view.calls.clear();
    view.SetViewType(CalendarView::ViewTypeWeek);
    view.resize(751, 300);
    view.ShowScrollBar = true;
    view.ExportAsPicture();
    // Fitting 24 hours into 300 pixels would leave at most 12 each, so the minimum hour height of
    // 30 applies. At 1000 pixels, below, the hours can grow to 40, taking 24 * 40 = 960.
    EXPECT_EQ(view.calls, QStringList({"week 100 1 hour 30", "week events", "time", "scroll bar"}));
    EXPECT_EQ(view.HeaderHeight, 23);
    view.resize(751, 1000);
    view.ShowScrollBar = false;
    view.calls.clear();
    view.ExportAsPicture();
    EXPECT_EQ(view.calls, QStringList({"week 100 1 hour 40", "week events", "time"}));

    view.calls.clear();
    view.SetViewType(CalendarView::ViewTypeYear);
    view.ExportAsPicture();
    EXPECT_EQ(view.calls, QStringList({"year 0 1"}));
}

TEST_F(CalendarTest, SmallFrozenOrUnopenedControlsDrawNothing) {
    show(CalendarView::ViewTypeWeek, Date(2026, 3, 10));
    // Five pixels is too narrow to paint, though the picture still gets the control's size; 6 by 6
    // is the first size tried here that paints.
    view.resize(5, 100);
    EXPECT_EQ(view.ExportAsPicture().Width(), 5);
    EXPECT_TRUE(view.calls.isEmpty());
    view.resize(6, 6);
    view.ExportAsPicture();
    EXPECT_FALSE(view.calls.isEmpty());
    view.calls.clear();
    view.Freeze = true;
    view.ExportAsPicture();
    EXPECT_TRUE(view.calls.isEmpty());

    // This view is never opened, so it must not paint, and it must also survive a paint request
    // without a graphics object.
    RecordingView closed;
    closed.resize(100, 100);
    closed.ExportAsPicture();
    EXPECT_TRUE(closed.calls.isEmpty());
    closed.handlePaint(nullptr, {});
}

// A burst of changes costs one repaint, on the next tick of the refresh timer.
TEST_F(CalendarTest, BurstOfChangesCostsOneRepaint) {
    view.show();
    settle();  // the first paints of showing the control
    // Showing the control causes paints of its own, so the count is taken afterwards and only the
    // difference matters.
    const int64_t before = view.PaintsDone();
    // No events are delivered inside the loop, so a raised count could only come from a change
    // that painted directly.
    for (int i = 0; i < 1000; ++i) {
        view.SetScrollPosition(double(i % 24));
        view.SetViewType(i % 2 ? CalendarView::ViewTypeWeek : CalendarView::ViewTypeMonth);
        view.Redisplay(i % 3 == 0);
    }
    EXPECT_EQ(view.PaintsDone(), before);  // nothing painted inside the changes
    // The changes shortened the period from the idle 5000 to 10. The tick that serves them sets it
    // back.
    EXPECT_EQ(view.RefreshTimer->Period(), 10);
    view.TimerAction();  // the tick, as the timer runs it
    settle();
    EXPECT_EQ(view.PaintsDone(), before + 1);
    EXPECT_EQ(view.RefreshTimer->Period(), 5000);
}

TEST_F(CalendarTest, RedisplayRules) {
    show(CalendarView::ViewTypeMonth, Date(2026, 3, 10));
    auto entry = std::make_shared<CalendarEvent>();
    view.Freeze = true;
    view.DisplayEvents = {entry};
    view.Redisplay(true);
    // DisplayEvents holds the prepared entries, and passing true asks for them to be rebuilt.
    // While the view is frozen the list has to stay, even for true.
    EXPECT_EQ(view.DisplayEvents.size(), 1u);  // frozen: only marked
    view.Freeze = false;
    view.Redisplay(false);
    // Passing false keeps the prepared entries, and the request made during the freeze does not
    // drop them here either.
    EXPECT_EQ(view.DisplayEvents.size(), 1u);
    view.SetViewType(CalendarView::ViewTypeYear);
    view.DisplayEvents = {entry};
    view.Redisplay(false);
    EXPECT_TRUE(view.DisplayEvents.empty());  // the year view always rebuilds
}

TEST_F(CalendarTest, IdleTicksFollowTheClock) {
    show(CalendarView::ViewTypeWeek, Date(2026, 3, 10));
    // The idle period tells TimerAction that no repaint is pending, so only a change of the clock
    // can cause one.
    view.RefreshTimer->SetPeriod(5000);
    view.repaintRequests = 0;
    const Date now(2026, 3, 10, 9, 41, 20);
    view.clock = now;
    view.Today = Date(2000, 1, 1, 10, 59);  // another minute than now
    view.TimerAction();
    EXPECT_EQ(view.repaintRequests, 1);
    // The tick also stores the current time in Today; the next tick, 35 seconds later, compares
    // against that.
    EXPECT_EQ(view.Today.SQLDateTime(), now.SQLDateTime());
    view.clock = Date(2026, 3, 10, 9, 41, 55);
    view.TimerAction();  // same minute: nothing
    EXPECT_EQ(view.repaintRequests, 1);

    view.SetViewType(CalendarView::ViewTypeMonth);
    view.RefreshTimer->SetPeriod(5000);
    view.repaintRequests = 0;
    // Moves the hour on by one within the same day, 9 to 10 here; the remainder keeps 23 from
    // becoming 24.
    view.Today = Date(now.Year(), now.Month(), now.Day(), (now.Hour() + 1) % 24, now.Minute());
    view.TimerAction();  // same day, other time: the month view waits
    EXPECT_EQ(view.repaintRequests, 0);
    // Picks a day number different from the current one, so the day counts as changed whatever
    // date the clock is given.
    view.Today = Date(2000, 1, now.Day() == 1 ? 2 : 1);
    view.TimerAction();
    EXPECT_EQ(view.repaintRequests, 1);

    // A shortened period repaints once and goes back to idle, hiding the bar.
    view.ShowScrollBar = view.HideScrollbar = true;
    view.RefreshTimer->SetPeriod(500);
    view.TimerAction();
    EXPECT_FALSE(view.ShowScrollBar);
    EXPECT_EQ(view.RefreshTimer->Period(), 5000);
    EXPECT_EQ(view.repaintRequests, 2);
}

TEST_F(CalendarTest, PrintSizesTheViewToThePage) {
    show(CalendarView::ViewTypeWeek, Date(2026, 3, 10));
    const int64_t headerBefore = 17;
    view.HeaderHeight = headerBefore;
    orv::Picture page(751, 800);
    view.PrintAdvanced(&page.Graphics(), false);
    // Hours are fitted to the page: 24 * 32 = 768 of 800 pixels. The flag passed to PrintAdvanced
    // appears after the column width. Neither the current time nor the scroll bar is among the
    // printed steps.
    EXPECT_EQ(view.calls, QStringList({"week 100 0 hour 32", "week events"}));
    orv::Picture low(751, 500);
    view.calls.clear();
    view.PrintAdvanced(&low.Graphics(), true);
    // At 500 pixels the hour height stops at its minimum of 30, just as on screen.
    EXPECT_EQ(view.calls, QStringList({"week 100 1 hour 30", "week events"}));
    EXPECT_FALSE(view.Freeze);
    view.Freeze = true;
    view.PrintAdvanced(&low.Graphics(), true);
    EXPECT_TRUE(view.Freeze);  // a freeze that was set stays
    view.Freeze = false;
    // Without a graphics object the call has to return quietly.
    view.PrintAdvanced(nullptr, true);

    view.SetViewType(CalendarView::ViewTypeMonth);
    view.calls.clear();
    orv::Picture sheet(700, 648);
    view.Print(sheet.Graphics(), true);
    // A sheet of the same size as the control in the first test gives the same cell sizes as the
    // screen.
    EXPECT_EQ(view.calls.value(0), "month 6 100 100 1 700x648");
}

namespace {

// Scripted dialogs whose printer writes a PDF file.
class PdfUi : public ScriptedUi {
public:
    QString path;
    // The scripted answer is taken first and returned unchanged, so a cancel still counts as one.
    // Setting the PDF format and file name afterwards means that no real printer is needed.
    bool PrinterDialog(QPrinter& printer) override {
        const bool ok = ScriptedUi::PrinterDialog(printer);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return ok;
    }
};

}  // namespace

TEST_F(CalendarTest, PrintSimpleAsksForPageAndPrinterThenPrints) {
    show(CalendarView::ViewTypeMonth, Date(2026, 3, 10));
    // The directory and the PDF in it are removed when this object goes out of scope.
    QTemporaryDir dir;
    auto owned = std::make_unique<PdfUi>();
    PdfUi& ui = *owned;
    ui.path = dir.filePath("month.pdf");
    auto previous = orv::SetUi(std::move(owned));

    // Answers are queued before the call and used up in dialog order: page setup first, then the
    // printer.
    ui.AnswerDialog(false);  // page setup cancelled
    view.HeaderHeight = 5;
    view.PrintSimple(true);
    EXPECT_TRUE(view.calls.isEmpty());
    // The header height keeps its odd value, which shows that a cancelled setup returns before any
    // layout is done.
    EXPECT_EQ(view.HeaderHeight, 5);

    ui.AnswerDialog(true);
    ui.AnswerDialog(false);  // printer cancelled
    view.PrintSimple(true);
    EXPECT_TRUE(view.calls.isEmpty());

    ui.AnswerDialog(true);
    ui.AnswerDialog(true);
    view.PrintSimple(true);
    // One dialog in the first run and two in each of the others: 1 + 2 + 2 = 5.
    EXPECT_EQ(ui.shown.size(), 5u);
    EXPECT_FALSE(ui.HasPendingAnswers());
    orv::SetUi(std::move(previous));

    ASSERT_EQ(view.calls.size(), 2);
    EXPECT_TRUE(view.calls[0].startsWith("month 6 ")) << view.calls[0].toStdString();
    QFile pdf(ui.path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));
}
