#include "CalendarTestView.h"

#include <QApplication>
#include <QKeyEvent>

using orv::Date;

namespace {

// The week of 2026-03-09 (Monday) at 751 x 1000: columns of 100 from x 51,
// hours of 40 from y 60 with the grid unscrolled.
class WeekGesture : public CalendarTest {
protected:
    void SetUp() override {
        CalendarTest::SetUp();
        show(CalendarView::ViewTypeWeek, Date(2026, 3, 10));
        view.resize(751, 1000);
        view.HeaderHeight = 23;
        view.HourHeight = 40;
        view.ViewHeight = 60;
        view.SetScrollPosition(0);
        view.NewEvent = [this](Date s, Date e) { created << s.SQLDateTime() + " " + e.SQLDateTime(); };
        view.OnDragEvent = [this](CalendarEventPtr) { ++dragged; };
        view.EventClicked = [this](CalendarEventPtr e) { clicked << e->Title; };
    }
    static int64_t yAt(double hour) { return 60 + int64_t(hour * 40); }
    static int64_t xOf(int day) { return 101 + 100 * day; }
    // An editable event on the given day, boxed where the grid would draw it.
    CalendarEventPtr timed(int day, double from, double to, const QString& title = "e") {
        auto e = std::make_shared<CalendarEvent>(title, Date(2026, 3, 9 + day, int(from), int(from * 60) % 60),
                                                 Date(2026, 3, 9 + day, int(to), int(to * 60) % 60), 0x4986E7, "", "",
                                                 "id-" + title, true);
        e->DrawX = float(52 + 100 * day);
        e->DrawY = yAt(from);
        e->DrawW = 98;
        e->DrawH = int64_t((to - from) * 40);
        view.Events.push_back(e);
        view.DisplayEvents.push_back(e);
        return e;
    }
    QString span(const CalendarEventPtr& e) { return e->StartDate->SQLDateTime() + " " + e->EndDate->SQLDateTime(); }
    void drag(int64_t x, int64_t y) { view.Event_MouseDrag(int(x), int(y)); }
    QStringList created, clicked;
    int dragged = 0;
};

}  // namespace

TEST_F(WeekGesture, MovingAnEventFollowsThePointer) {
    auto e = timed(0, 10, 11);
    view.LastMouseOver = e;  // hover found it
    ASSERT_TRUE(view.Event_MouseDown(int(xOf(0)), int(yAt(10.5))));
    EXPECT_EQ(view.DragEvent, 2);
    EXPECT_EQ(view.DragOffset, 1800);
    EXPECT_TRUE(e->FrontMost);
    const struct {
        int64_t x, y;
        const char* span;
    } steps[] = {
        {xOf(0), yAt(14.5), "2026-03-09 14:00:00 2026-03-09 15:00:00"},
        {xOf(0), yAt(0), "2026-03-09 00:00:00 2026-03-09 01:00:00"},  // not before midnight
        {xOf(1), yAt(10.5), "2026-03-10 10:00:00 2026-03-10 11:00:00"},
    };
    for (const auto& s : steps) {
        drag(s.x, s.y);
        EXPECT_EQ(span(e), s.span);
    }
    EXPECT_EQ(dragged, 3);
    drag(xOf(1), yAt(10.5));  // the same point again: nothing
    EXPECT_EQ(dragged, 3);
    view.Event_MouseUp(int(xOf(1)), int(yAt(10.5)));
    EXPECT_EQ(clicked, QStringList({"e"}));
    EXPECT_EQ(view.DragEvent, 0);
    EXPECT_FALSE(e->FrontMost);
    // A finished move is not applied again by scrolling.
    view.Scroll(0, 3);
    EXPECT_EQ(span(e), "2026-03-10 10:00:00 2026-03-10 11:00:00");
    EXPECT_TRUE(created.isEmpty());
}

TEST_F(WeekGesture, ChangingTheEndByTheLowestRows) {
    auto e = timed(0, 9, 10);
    view.LastMouseOver = e;
    ASSERT_TRUE(view.Event_MouseDown(int(xOf(0)), int(e->DrawY + e->DrawH - 6)));
    EXPECT_EQ(view.DragEvent, 2);  // six rows up: a move
    view.Event_MouseUp(0, 0);
    ASSERT_TRUE(view.Event_MouseDown(int(xOf(0)), int(e->DrawY + e->DrawH - 5)));
    EXPECT_EQ(view.DragEvent, 3);
    drag(xOf(0), yAt(9));
    EXPECT_EQ(span(e), "2026-03-09 09:00:00 2026-03-09 09:15:00");
    drag(xOf(0), yAt(8.5));  // before the start: nothing, no event
    EXPECT_EQ(span(e), "2026-03-09 09:00:00 2026-03-09 09:15:00");
    EXPECT_EQ(dragged, 1);
    drag(xOf(0), yAt(12));
    EXPECT_EQ(span(e), "2026-03-09 09:00:00 2026-03-09 12:00:00");
    EXPECT_EQ(dragged, 2);
}

TEST_F(WeekGesture, MovingInTheAllDayBandGoesByDays) {
    auto e = timed(0, 10, 12);
    e->DrawY = 30;  // a bar in the band
    e->DrawH = 18;
    view.LastMouseOver = e;
    ASSERT_TRUE(view.Event_MouseDown(int(xOf(0)), 35));
    EXPECT_TRUE(view.DayEventClicked);
    drag(xOf(2), 35);
    EXPECT_EQ(span(e), "2026-03-11 00:00:00 2026-03-11 02:00:00");
}

TEST_F(WeekGesture, SelectingTimeCreatesAnEvent) {
    ASSERT_TRUE(view.Event_MouseDown(int(xOf(0)), int(yAt(10))));
    EXPECT_EQ(view.SelStart->SQLDateTime(), "2026-03-09 10:00:00");
    drag(xOf(0), yAt(10) + 1);  // the first step only copies the start
    EXPECT_EQ(view.SelEnd->SQLDateTime(), "2026-03-09 10:00:00");
    drag(xOf(0), yAt(12));
    drag(xOf(0), yAt(9));  // one step beyond the start keeps the whole range
    EXPECT_EQ(view.SelStart->SQLDateTime() + " " + view.SelEnd->SQLDateTime(),
              "2026-03-09 09:00:00 2026-03-09 12:00:00");
    view.Event_MouseUp(int(xOf(0)), int(yAt(9)));
    EXPECT_EQ(created, QStringList({"2026-03-09 09:00:00 2026-03-09 12:00:00"}));
    EXPECT_FALSE(view.SelStart || view.SelEnd);

    // Small steps shrink the range back first, then grow it on the other side.
    view.Event_MouseDown(int(xOf(0)), int(yAt(10)));
    for (double h : {10.0, 12.0, 11.0, 10.0, 9.0}) drag(xOf(0), yAt(h) + (h == 10.0 ? 1 : 0));
    EXPECT_EQ(view.SelStart->SQLDateTime() + " " + view.SelEnd->SQLDateTime(),
              "2026-03-09 09:00:00 2026-03-09 10:00:00");
}

TEST_F(WeekGesture, ClicksAndTheBand) {
    view.Event_MouseDown(int(xOf(0)), int(yAt(10)));
    view.Event_MouseUp(int(xOf(0)), int(yAt(10)));  // a click on free time raises nothing
    EXPECT_TRUE(created.isEmpty());

    ASSERT_TRUE(view.Event_MouseDown(int(xOf(1)), 40));  // free band
    EXPECT_TRUE(view.DayEventClicked);
    drag(xOf(1), 41);
    view.Event_MouseUp(int(xOf(1)), 41);
    EXPECT_EQ(created, QStringList({"2026-03-10 00:00:00 2026-03-10 00:00:00"}));

    // A band selection stays on its day unless the pointer nears the bottom edge.
    created.clear();
    view.Event_MouseDown(int(xOf(1)), 40);
    drag(xOf(1), 41);
    drag(xOf(3), yAt(5));
    EXPECT_EQ(view.SelEnd->SQLDate(), "2026-03-10");
    drag(xOf(3), 990);
    EXPECT_EQ(view.SelEnd->SQLDate(), "2026-03-12");

    view.CreateWithDrag = false;
    view.Event_MouseUp(0, 0);
    EXPECT_FALSE(view.Event_MouseDown(int(xOf(1)), int(yAt(3))));
}

TEST_F(WeekGesture, EscapeDuringADrag) {
    view.Event_MouseDown(int(xOf(0)), int(yAt(10)));
    drag(xOf(0), yAt(10) + 1);
    drag(xOf(0), yAt(12));
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&view, &esc);
    drag(xOf(0), yAt(13));
    EXPECT_FALSE(view.SelStart || view.SelEnd);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&view, &up);
    drag(xOf(0), yAt(14));  // the cleared selection ignores the later steps
    view.Event_MouseUp(int(xOf(0)), int(yAt(14)));
    EXPECT_TRUE(created.isEmpty());

    // Escape puts a moved event back where the press found it and raises the
    // cancel; the steps after it move nothing.
    auto e = timed(0, 10, 11);
    int cancelled = 0;
    view.DragCancelled = [&](CalendarEventPtr c) { cancelled += c == e; };
    view.LastMouseOver = e;
    view.Event_MouseDown(int(xOf(0)), int(yAt(10.5)));
    drag(xOf(0), yAt(12.5));
    EXPECT_EQ(span(e), "2026-03-09 12:00:00 2026-03-09 13:00:00");
    QApplication::sendEvent(&view, &esc);
    drag(xOf(0), yAt(15.5));
    EXPECT_EQ(span(e), "2026-03-09 10:00:00 2026-03-09 11:00:00");
    EXPECT_EQ(cancelled, 1);
    QApplication::sendEvent(&view, &up);
    drag(xOf(0), yAt(15.5));
    EXPECT_EQ(span(e), "2026-03-09 10:00:00 2026-03-09 11:00:00");
    view.Event_MouseUp(int(xOf(0)), int(yAt(15.5)));

    // So does a change of the end; Escape before any step cancels nothing.
    view.Event_MouseDown(int(xOf(0)), int(e->DrawY + e->DrawH - 2));
    ASSERT_EQ(view.DragEvent, 3);
    QApplication::sendEvent(&view, &esc);
    drag(xOf(0), yAt(14));
    EXPECT_EQ(cancelled, 1);
    QApplication::sendEvent(&view, &up);
    view.Event_MouseUp(0, 0);
    view.Event_MouseDown(int(xOf(0)), int(e->DrawY + e->DrawH - 2));
    drag(xOf(0), yAt(14));
    EXPECT_EQ(span(e), "2026-03-09 10:00:00 2026-03-09 14:00:00");
    QApplication::sendEvent(&view, &esc);
    drag(xOf(0), yAt(15));
    EXPECT_EQ(span(e), "2026-03-09 10:00:00 2026-03-09 11:00:00");
    EXPECT_EQ(cancelled, 2);
    QApplication::sendEvent(&view, &up);
}

// A timed event stays on one day, as the editor keeps it: a move at the
// column's lowest pixel lands on that column's day, and no end passes 23:59:59
// of the start's day.
TEST_F(WeekGesture, ATimedEventKeepsToOneDay) {
    view.SetScrollPosition(24);  // 24:00 at the lowest pixel: hours of 40 from y 40
    const auto yS = [](double hour) { return 40 + int64_t(hour * 40); };
    auto e = timed(1, 10, 11);
    view.LastMouseOver = e;
    ASSERT_TRUE(view.Event_MouseDown(int(xOf(1)), int(yS(10))));
    ASSERT_EQ(view.DragOffset, 0);
    const struct {
        int64_t x, y;
        const char* span;
    } moves[] = {
        {xOf(1), 999, "2026-03-10 23:00:00 2026-03-10 23:59:59"},  // the last pixel: still the 10th
        {xOf(2), yS(23.5), "2026-03-11 23:00:00 2026-03-11 23:59:59"},
        {xOf(0), yS(2), "2026-03-09 02:00:00 2026-03-09 03:00:00"},  // its whole hour again
    };
    for (const auto& m : moves) {
        drag(m.x, m.y);
        EXPECT_EQ(span(e), m.span);
    }
    view.Event_MouseUp(0, 0);

    auto r = timed(3, 20, 21, "r");
    view.LastMouseOver = r;
    ASSERT_TRUE(view.Event_MouseDown(int(xOf(3)), int(r->DrawY + r->DrawH - 2)));
    ASSERT_EQ(view.DragEvent, 3);
    drag(xOf(4), yS(5));
    EXPECT_EQ(span(r), "2026-03-12 20:00:00 2026-03-12 23:59:59");
    drag(xOf(3), yS(22));
    EXPECT_EQ(span(r), "2026-03-12 20:00:00 2026-03-12 22:00:00");
}

TEST_F(WeekGesture, BandHeightAndScrollBar) {
    ASSERT_TRUE(view.Event_MouseDown(100, int(view.ViewHeight - 2)));
    EXPECT_TRUE(view.DragViewHeight);
    drag(100, 100);
    EXPECT_EQ(view.DayEventsHeight, 37 + 42);  // the automatic height made explicit first
    view.DayEventsHeight = 480;
    view.lastY = 100;
    drag(100, 150);
    EXPECT_EQ(view.DayEventsHeight, 500);  // at most half the control
    drag(100, 501);                        // below the half: ignored
    EXPECT_EQ(view.DayEventsHeight, 500);
    view.DayEventsHeight = 0;
    drag(100, 10);  // above the header with no band: nothing
    EXPECT_EQ(view.DayEventsHeight, 0);
    view.Event_MouseUp(100, 10);
    EXPECT_FALSE(view.DragViewHeight);
    view.LockDayEventsHeight = true;
    view.Event_MouseDown(100, int(view.ViewHeight - 2));
    EXPECT_FALSE(view.DragViewHeight);
    view.Event_MouseUp(100, 10);

    EXPECT_TRUE(view.Event_MouseDown(751 - 8, 300));
    EXPECT_TRUE(view.MovingScrollBar);
    view.ScrollBarHeight = 1000 - 60 - 480;  // a track of 480 pixels
    view.SetScrollPosition(5);
    drag(751 - 8, 320);
    EXPECT_DOUBLE_EQ(view.ScrollPosition(), 6);
    drag(751 - 8, -5000);
    EXPECT_DOUBLE_EQ(view.ScrollPosition(), 0);
    view.ScrollBarHeight = 2000;  // no track at all: the bar cannot move the grid
    drag(751 - 8, 900);
    EXPECT_DOUBLE_EQ(view.ScrollPosition(), 0);
    view.Event_MouseUp(0, 0);
    view.Event_MouseDown(751 - 9, int(yAt(3)));
    EXPECT_FALSE(view.MovingScrollBar);
}

namespace {

// March 2026 from 2026-02-23 at 700 x 648: cells of 100 from y 48.
class MonthGesture : public WeekGesture {
protected:
    void SetUp() override {
        WeekGesture::SetUp();
        show(CalendarView::ViewTypeMonth, Date(2026, 3, 10));
        view.resize(700, 648);
        view.ExportAsPicture();
    }
    // The centre of the cell of a day of March.
    static QPoint cell(int day) {
        const int i = day + 5;  // 2026-03-01 is the seventh cell
        return QPoint(50 + 100 * (i % 7), 98 + 100 * (i / 7));
    }
};

}  // namespace

TEST_F(MonthGesture, MovingByDaysKeepsTheTime) {
    auto e = std::make_shared<CalendarEvent>("m", Date(2026, 3, 3, 14, 0), Date(2026, 3, 3, 15, 30), 0, "", "", "id-m",
                                             true);
    view.Events = {e};
    view.DisplayEvents = {e};
    e->DrawX = 100;
    e->DrawY = 190;
    e->DrawW = 100;
    e->DrawH = 12;
    ASSERT_TRUE(view.Event_MouseDown(150, 195));
    EXPECT_EQ(view.DragEvent, 2);
    drag(cell(10).x(), cell(10).y());
    EXPECT_EQ(span(e), "2026-03-10 14:00:00 2026-03-10 15:30:00");
    drag(cell(10).x() + 5, cell(10).y() + 5);  // same day: no further event
    EXPECT_EQ(dragged, 1);
    view.Event_MouseUp(cell(10).x(), cell(10).y());
    EXPECT_EQ(clicked, QStringList({"m"}));
}

TEST_F(MonthGesture, SelectingDays) {
    auto sel = [&] { return view.SelStart->SQLDate() + " " + view.SelEnd->SQLDate(); };
    ASSERT_TRUE(view.Event_MouseDown(cell(10).x(), cell(10).y()));
    drag(cell(10).x() + 1, cell(10).y());
    const struct {
        int day;
        const char* want;
    } steps[] = {{12, "2026-03-12"}, {8, "2026-03-08"}, {15, "2026-03-15"}};
    const char* ranges[] = {"2026-03-10 2026-03-12", "2026-03-08 2026-03-10", "2026-03-10 2026-03-15"};
    for (size_t i = 0; i < 3; ++i) {
        drag(cell(steps[i].day).x(), cell(steps[i].day).y());
        EXPECT_EQ(sel(), ranges[i]) << steps[i].want;
    }
    view.Event_MouseUp(cell(15).x(), cell(15).y());
    EXPECT_EQ(created, QStringList({"2026-03-10 00:00:00 2026-03-15 00:00:00"}));
    EXPECT_EQ(view.DisplayDate()->SQLDateTime(), "2026-03-10 00:00:00");

    // A plain click only moves the display date.
    created.clear();
    view.Event_MouseDown(cell(20).x(), cell(20).y());
    view.Event_MouseUp(cell(20).x(), cell(20).y());
    EXPECT_TRUE(created.isEmpty());
    EXPECT_EQ(view.DisplayDate()->SQLDateTime(), "2026-03-20 00:00:00");
}

TEST_F(MonthGesture, ADropConsumesTheNextClickAndItsSelection) {
    view.Event_MouseDown(cell(10).x(), cell(10).y());
    drag(cell(12).x(), cell(12).y());
    drag(cell(13).x(), cell(13).y());
    view.Event_DropObject(orv::DropItem{{"/nonexistent/x.ics"}, {}}, 0, 0);
    EXPECT_TRUE(view.DropObject);
    view.Event_MouseUp(cell(13).x(), cell(13).y());  // consumed by the drop
    EXPECT_FALSE(view.DropObject);
    view.Event_MouseDown(cell(20).x(), cell(20).y());
    view.Event_MouseUp(cell(20).x(), cell(20).y());
    EXPECT_TRUE(created.isEmpty());  // no stale range from before the drop
}

TEST_F(MonthGesture, PopupAndOverflowLabel) {
    view.MonthsPopup.Visible = true;
    view.MonthsPopup.Left = 100;
    view.MonthsPopup.Top = 100;
    view.MonthsPopup.Width = 200;
    view.MonthsPopup.Height = 150;
    EXPECT_FALSE(view.Event_MouseDown(150, 150));  // inside, on no event
    EXPECT_TRUE(view.MonthsPopup.Visible);
    EXPECT_FALSE(view.Event_MouseDown(300 - 12 - 2, 116));  // the close glyph
    EXPECT_FALSE(view.MonthsPopup.Visible);

    auto hidden = std::make_shared<CalendarEvent>("h", Date(2026, 3, 10, 9, 0), Date(2026, 3, 10, 10, 0), 0, "", "",
                                                  "id-h", true);
    hidden->Visible = false;
    hidden->DrawX = float(cell(10).x() - 40);
    hidden->DrawY = cell(10).y() + 30;
    hidden->DrawW = 20;
    hidden->DrawH = 12;
    view.DisplayEvents = {hidden};
    const QPoint label(cell(10).x() - 35, cell(10).y() + 35);
    bool handled = true;
    view.ShowMoreEvents = [&](Date) { return handled; };
    EXPECT_TRUE(view.Event_MouseDown(label.x(), label.y()));
    view.Event_MouseUp(label.x(), label.y());
    EXPECT_FALSE(view.MonthsPopup.Visible);
    EXPECT_TRUE(clicked.isEmpty());
    handled = false;
    view.Event_MouseDown(label.x(), label.y());
    view.Event_MouseUp(label.x(), label.y());
    EXPECT_TRUE(view.MonthsPopup.Visible);
    EXPECT_EQ(view.MonthsPopup.SQLDate, "2026-03-10");
    EXPECT_EQ(clicked, QStringList({"h"}));
}

TEST_F(CalendarTest, PickerArrowsAndDays) {
    show(CalendarView::ViewTypePicker, Date(2026, 3, 10), 2);
    view.resize(700, 639);
    QStringList chosen;
    view.DateSelected = [&](Date d) { chosen << d.SQLDate(); };
    int changes = 0;
    view.ViewChange = [&](Date, Date) { ++changes; };
    view.Event_MouseDown(10, 20);
    view.Event_MouseUp(10, 20);
    EXPECT_EQ(view.DisplayDate()->SQLDate(), "2026-02-01");
    EXPECT_EQ(changes, 1);
    view.Event_MouseUp(695, 20);
    EXPECT_EQ(view.DisplayDate()->SQLDate(), "2026-03-01");
    view.Event_MouseUp(300, 20);  // elsewhere in the header: nothing
    EXPECT_EQ(view.DisplayDate()->SQLDate(), "2026-03-01");
    view.Event_MouseUp(150, 150);
    EXPECT_EQ(chosen, QStringList({"2026-03-03"}));
    EXPECT_EQ(view.DisplayDate()->SQLDate(), "2026-03-03");
}
