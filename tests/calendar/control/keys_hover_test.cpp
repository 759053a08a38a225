/*
 * Tests how the control answers keys, the wheel, hovering, double clicks, the context menu and
 * dropped files. Each test calls the Event_ handlers directly and then reads the control's state,
 * so no event loop has to run, and delays are checked through the timer's period. Where an event
 * must be hit, the test fills in its Draw box and lists it in DisplayEvents by hand; Events is the
 * separate list that edits and drops change. Host callbacks are lambdas, and several of them
 * return true to take the input over from the control.
 */
#include "CalendarTestView.h"

#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

using orv::Date;

namespace {
// Event_KeyDown takes a key as text, and the arrows arrive as the single characters 28 to 31.
const QString kLeft(QChar(28)), kRight(QChar(29)), kUp(QChar(30)), kDown(QChar(31));
}

TEST_F(CalendarTest, ArrowKeysStepTheView) {
    // Year and month steps land on the first of the month, so 2026-01-31 plus a month is
    // 2026-02-01 and never a day February lacks. A five-day view steps a whole week, 10 to 17
    // March, while a three-day view steps by its own length, 10 to 13 March. The up arrow leaves
    // the date alone.
    const struct {
        int64_t type, days;
        QString key;
        const char* before;
        const char* after;
    } cases[] = {
        {1, 0, kLeft, "2026-03-10", "2025-03-01"},  {2, 0, kLeft, "2026-03-10", "2026-02-01"},
        {2, 0, kRight, "2026-01-31", "2026-02-01"}, {0, 0, kRight, "2026-12-10", "2027-01-01"},
        {5, 5, kRight, "2026-03-10", "2026-03-17"}, {5, 3, kRight, "2026-03-10", "2026-03-13"},
        {3, 0, kLeft, "2026-03-10", "2026-03-03"},  {2, 0, kUp, "2026-03-10", "2026-03-10"},
    };
    for (const auto& c : cases) {
        view.SetViewType(c.type);
        // Zero in the table means that ViewDays does not matter for this view type and stays as it
        // is.
        if (c.days) view.ViewDays = c.days;
        view.SetDisplayDate(orv::Date::ParseSQLDate(c.before));
        // The result is false even when the date moves: the control acts on the key without
        // reporting it as consumed.
        EXPECT_FALSE(view.Event_KeyDown(c.key));
        EXPECT_EQ(view.DisplayDate()->SQLDate(), c.after) << c.type << " " << c.before;
    }
    // Any key in the week views repaints without the bar half a second later.
    view.SetViewType(CalendarView::ViewTypeWeek);
    // A period other than 500 is set first, so the check below can pass only if the key press
    // changed it.
    view.RefreshTimer->SetPeriod(5000);
    EXPECT_FALSE(view.Event_KeyDown("x"));
    EXPECT_EQ(view.RefreshTimer->Period(), 500);
    EXPECT_FALSE(view.ShowScrollBar);
    // The host may take the key first.
    view.KeyDown = [](QString) { return true; };
    view.SetDisplayDate(Date(2026, 3, 10));
    EXPECT_TRUE(view.Event_KeyDown(kLeft));
    EXPECT_EQ(view.DisplayDate()->SQLDate(), "2026-03-10");
}

TEST_F(CalendarTest, WheelAndScrollPosition) {
    show(CalendarView::ViewTypeMonth, Date(2026, 3, 10));
    view.DisableScroll = false;
    // Only the direction counts in the month view: a delta of -5 goes back one month, not five.
    EXPECT_TRUE(view.Event_MouseWheel(5, 5, 0, -5));
    EXPECT_EQ(view.DisplayDate()->SQLDate(), "2026-02-01");
    view.DisableScroll = true;
    // With scrolling disabled the wheel is still reported as handled, but the date stays.
    EXPECT_TRUE(view.Event_MouseWheel(5, 5, 0, 3));
    EXPECT_EQ(view.DisplayDate()->SQLDate(), "2026-02-01");

    show(CalendarView::ViewTypeWeek, Date(2026, 3, 10));
    view.resize(751, 460);
    view.ViewHeight = 60;
    // (460 - 60) / 40 gives the 10 rows, the limit that decides how the deltas below are treated.
    view.HourHeight = 40;  // 10 whole rows visible
    view.SetScrollPosition(5);
    // DisableScroll is still true from the month part above, so the 4 is dropped and only the
    // vertical 3 counts: 5 + 3 = 8.
    view.Event_MouseWheel(5, 5, 4, 3);  // the horizontal part is off under DisableScroll
    EXPECT_DOUBLE_EQ(view.ScrollPosition(), 8);
    EXPECT_EQ(view.DisplayDate()->SQLDate(), "2026-03-10");
    EXPECT_TRUE(view.ShowScrollBar && view.HideScrollbar);
    EXPECT_EQ(view.RefreshTimer->Period(), 500);
    view.Event_MouseWheel(5, 5, 0, 12);  // more than the visible rows: one hour
    EXPECT_DOUBLE_EQ(view.ScrollPosition(), 9);
    view.DisableScroll = false;
    // Horizontal movement also goes by direction alone: -2 steps back one week, from 10 to 3
    // March.
    view.Event_MouseWheel(5, 5, -2, 0);
    EXPECT_EQ(view.DisplayDate()->SQLDate(), "2026-03-03");

    // The position is held within 0 to 24, so -2 becomes 0 and 100 becomes 24.
    view.SetScrollPosition(-2);
    EXPECT_DOUBLE_EQ(view.ScrollPosition(), 0);
    view.SetScrollPosition(100);
    EXPECT_DOUBLE_EQ(view.ScrollPosition(), 24);
    view.HourHeight = 0;  // no rows: the pixel height stands in, nothing divides by zero
    // A step of 3 is below the pixel height, so it is applied in full: 24 - 3 = 21.
    view.Scroll(0, -3);
    EXPECT_DOUBLE_EQ(view.ScrollPosition(), 21);
    // A zero step must change nothing; the last check of this test covers it together with the
    // wheel input that the host takes.
    view.Scroll(0, 0);
    view.MouseWheel = [](int64_t, int64_t, int64_t, int64_t) { return true; };
    view.Event_MouseWheel(5, 5, 0, 5);
    EXPECT_DOUBLE_EQ(view.ScrollPosition(), 21);
}

TEST_F(CalendarTest, FocusOnShowsTheEventsDay) {
    show(CalendarView::ViewTypeDays, Date(2026, 3, 10));
    view.ViewDays = 5;
    // 14 March 2026 is a Saturday, outside a five-day week that starts on Monday the 9th, so the
    // view has to widen to seven days to show it.
    auto saturday =
        std::make_shared<CalendarEvent>("s", Date(2026, 3, 14, 9, 0), Date(2026, 3, 14, 10, 0), 0, "", "", "", true);
    view.FocusOn(saturday);
    EXPECT_EQ(view.ViewDays, 7);
    EXPECT_EQ(view.DisplayDate()->SQLDate(), "2026-03-14");
    view.FocusOn(nullptr);  // nothing to show: the view stays
    EXPECT_EQ(view.DisplayDate()->SQLDate(), "2026-03-14");
}

TEST_F(CalendarTest, HelpTagTexts) {
    show(CalendarView::ViewTypeMonth, Date(2026, 3, 10));
    QStringList tags;
    view.ShowHelptag = [&](QString text, CalendarEventPtr) {
        tags << text;
        return true;
    };
    // Only the first %Length is replaced; the second stays in the text as written, which the
    // expected strings rely on.
    view.HelpTagFormat = "%Title %Length %Length|%Start-%End";
    auto e =
        std::make_shared<CalendarEvent>("T", Date(2026, 3, 10, 9, 0), Date(2026, 3, 10, 10, 30), 0, "", "", "", true);
    // Midnight to midnight makes a whole day, so its length reads 24:00 and its start and end are
    // shown as dates instead of times.
    auto day = std::make_shared<CalendarEvent>("D", Date(2026, 3, 10), Date(2026, 3, 11), 0, "", "", "", true);
    // The boxes cover x 0 to 50 and 100 to 150 at the same height, so the moves below hit the
    // first event, the second, and then neither.
    for (auto& [ev, x] : {std::pair{e, 0}, std::pair{day, 100}}) {
        ev->DrawX = float(x);
        ev->DrawY = 100;
        ev->DrawW = 50;
        ev->DrawH = 20;
    }
    view.DisplayEvents = {e, day};
    view.Event_MouseMove(10, 105);
    view.Event_MouseMove(11, 106);  // the same event: offered once
    view.Event_MouseMove(110, 105);
    // Leaving the events offers an empty text with which the host can withdraw its tag; that is
    // the third entry.
    view.Event_MouseMove(300, 300);
    ASSERT_EQ(tags.size(), 3);
    EXPECT_EQ(tags[0],
              "T 1:30 %Length|" + Date(2026, 3, 10, 9, 0).ShortTime() + "-" + Date(2026, 3, 10, 10, 30).ShortTime());
    EXPECT_EQ(tags[1], "D 24:00 %Length|" + Date(2026, 3, 10).ShortDate() + "-" + Date(2026, 3, 11).ShortDate());
    EXPECT_EQ(tags[2], "");
    // Without a host handler the same text goes to the widget's own tool tip, and leaving the
    // event empties it.
    view.ShowHelptag = nullptr;
    view.Event_MouseMove(10, 105);
    EXPECT_TRUE(view.toolTip().startsWith("T 1:30"));
    view.Event_MouseMove(300, 300);
    EXPECT_TRUE(view.toolTip().isEmpty());
}

TEST_F(CalendarTest, DoubleClickEditsInPlaceEvenAfterAReload) {
    show(CalendarView::ViewTypeWeek, Date(2026, 3, 10));
    auto make = [](const QString& id, int hour) {
        auto e = std::make_shared<CalendarEvent>(id, Date(2026, 3, 10, hour, 0), Date(2026, 3, 10, hour + 1, 0), 0, "",
                                                 "", id, true);
        return e;
    };
    auto a = make("a", 8), b = make("b", 10), c = make("c", 12);
    b->DrawX = 100;
    b->DrawY = 100;
    b->DrawW = 50;
    b->DrawH = 50;
    view.Events = {a, b, c};
    view.DisplayEvents = {b};
    auto edited = make("b", 15);
    // The host saves and reloads every event inside its handler: new objects.
    view.EditEvent = [&](CalendarEventPtr) {
        // None of these is the object that was clicked, so comparing pointers would find nothing;
        // the ID "b" is what links the old event to the new one.
        view.Events = {make("c", 12), make("b", 10), make("a", 8), make("z", 7)};
        return edited;
    };
    view.Event_DoubleClick(120, 120);
    ASSERT_EQ(view.Events.size(), 4u);
    EXPECT_EQ(view.Events[1], edited);  // found again by its ID, not at the stale index
    EXPECT_EQ(view.Events[0]->ID, "c");

    // An event no longer there after the handler is not inserted anywhere.
    view.DisplayEvents = {b};
    b->DrawX = 100;
    b->DrawY = 100;
    b->DrawW = b->DrawH = 50;
    view.EditEvent = [&](CalendarEventPtr) {
        view.Events.clear();
        return edited;
    };
    view.Event_DoubleClick(120, 120);
    EXPECT_TRUE(view.Events.empty());
}

TEST_F(CalendarTest, DoubleClickOnAnOccurrenceReplacesItsRecurringEvent) {
    show(CalendarView::ViewTypeWeek, Date(2026, 3, 10));
    auto parent =
        std::make_shared<CalendarEvent>("p", Date(2026, 3, 2, 9, 0), Date(2026, 3, 2, 10, 0), 0, "", "", "p", true);
    auto occurrence =
        std::make_shared<CalendarEvent>("p", Date(2026, 3, 9, 9, 0), Date(2026, 3, 9, 10, 0), 0, "", "", "p", true);
    occurrence->RecurrenceParent = parent;
    occurrence->DrawX = 100;
    occurrence->DrawY = 100;
    occurrence->DrawW = occurrence->DrawH = 50;
    // The blank event in front puts the parent at index 1, so a replacement at the wrong place
    // would show. The occurrence is only in DisplayEvents, as the list of events holds the
    // recurring one.
    view.Events = {std::make_shared<CalendarEvent>(), parent};
    view.DisplayEvents = {occurrence};
    auto edited =
        std::make_shared<CalendarEvent>("p2", Date(2026, 3, 9, 14, 0), Date(2026, 3, 9, 16, 30), 0, "", "", "p", true);
    edited->RecurrenceParent = parent;
    bool allow = false;
    view.EditEvent = [&](CalendarEventPtr) { return edited; };
    // The host is asked about the parent, not about the occurrence clicked, and its refusal drops
    // the edit.
    view.EditOrDeleteRecurrentEvent = [&](CalendarEventPtr p) { return p == parent && allow; };
    view.Event_DoubleClick(120, 120);
    EXPECT_EQ(view.Events[1], parent);  // refused: nothing changes
    allow = true;
    view.Event_DoubleClick(120, 120);
    ASSERT_EQ(view.Events[1], edited);
    // The edited times move to the day on which the series starts: 14:00 to 16:30 on 9 March
    // becomes the same hours on 2 March. Keeping the 9th would lose the earlier occurrence.
    EXPECT_EQ(edited->StartDate->SQLDateTime() + " " + edited->EndDate->SQLDateTime(),
              "2026-03-02 14:00:00 2026-03-02 16:30:00");
    // The local variable keeps the parent alive, so this holds because the link was cleared and
    // not because the parent was destroyed.
    EXPECT_TRUE(edited->RecurrenceParent.expired());
    EXPECT_TRUE(view.DisplayEvents.empty());
}

TEST_F(CalendarTest, DoubleClickElsewhereDrillsDown) {
    show(CalendarView::ViewTypeMonth, Date(2026, 3, 10), 2);
    view.resize(700, 648);
    // Lays out the month without a visible window, so that the points below fall on day cells.
    view.ExportAsPicture();
    int asked = 0;
    // The first call returns false and lets the control drill down; the second returns true and
    // stops it.
    view.DoubleClick = [&](int64_t, int64_t) { return ++asked > 1; };
    // Cells are 100 wide and high from y 48, and the grid starts on 23 February. The point is in
    // the second column of the second row, eight days on: 3 March.
    view.Event_DoubleClick(150, 160);  // 2026-03-03
    EXPECT_EQ(view.ViewType(), CalendarView::ViewTypeWeek);
    EXPECT_EQ(view.DisplayDate()->SQLDate(), "2026-03-03");
    view.SetViewType(CalendarView::ViewTypeMonth);
    view.Event_DoubleClick(450, 560);  // the host takes it now
    EXPECT_EQ(view.ViewType(), CalendarView::ViewTypeMonth);
}

TEST_F(CalendarTest, ContextualMenuAndDroppedCalendars) {
    show(CalendarView::ViewTypeMonth, Date(2026, 3, 10));
    QMenu menu;
    EXPECT_FALSE(view.Event_ConstructContextualMenu(menu, 10, 10));  // no host handler
    // Starts out non-null, so the null check below proves that the handler was given no event.
    CalendarEventPtr passed = std::make_shared<CalendarEvent>();
    view.ConstructContextualMenu = [&](QMenu&, int64_t, int64_t, CalendarEventPtr e) {
        passed = e;
        return true;
    };
    EXPECT_TRUE(view.Event_ConstructContextualMenu(menu, 10, 300));
    EXPECT_EQ(passed, nullptr);

    QTemporaryDir dir;
    const QString ics =
        "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART:20260310T090000\r\nDTEND:20260310T100000\r\n"
        "SUMMARY:Dropped\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    // Every file gets the same valid calendar text, so only its name can decide whether a drop is
    // accepted. The file is closed, and so flushed, when the lambda ends, before the drop reads
    // it.
    auto write = [&](const QString& name) {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(ics.toUtf8());
        return dir.filePath(name);
    };
    view.Event_DropObject(orv::DropItem{{write("a.txt"), write("b.ics")}, {}}, 0, 0);
    EXPECT_TRUE(view.Events.empty());  // only the first file counts
    // The extension matches in any case, while the bare name "ics" further down has no extension
    // and adds nothing.
    view.Event_DropObject(orv::DropItem{{write("c.ICS")}, {}}, 0, 0);
    ASSERT_EQ(view.Events.size(), 1u);
    EXPECT_EQ(view.Events[0]->Title, "Dropped");
    EXPECT_FALSE(view.Events[0]->Editable);
    EXPECT_EQ(view.Events[0]->EventColor, 0x4986E7u);
    view.Event_DropObject(orv::DropItem{{write("ics")}, {}}, 0, 0);
    EXPECT_EQ(view.Events.size(), 1u);
}

TEST_F(CalendarTest, HoverInTheWeekView) {
    show(CalendarView::ViewTypeWeek, Date(2026, 3, 10));
    view.resize(751, 1000);
    view.ViewHeight = 60;
    auto e = std::make_shared<CalendarEvent>("e", Date(2026, 3, 9, 9, 0), Date(2026, 3, 9, 10, 0), 0, "", "", "", true);
    e->DrawX = 52;
    e->DrawY = 420;
    e->DrawW = 98;
    e->DrawH = 40;
    view.DisplayEvents = {e};
    int offered = 0;
    view.ShowHelptag = [&](QString, CalendarEventPtr) { return ++offered, true; };
    view.Event_MouseMove(100, 430);
    EXPECT_EQ(view.LastMouseOver, e);
    EXPECT_TRUE(e->MouseOver);
    // The box ends at 420 + 40 = 460, so y 455 is within the lowest five rows, where a press would
    // change the end.
    view.Event_MouseMove(100, 455);  // the end-resize rows
    EXPECT_EQ(view.cursor().shape(), Qt::SizeVerCursor);
    view.Event_MouseMove(100, 430);
    EXPECT_EQ(view.cursor().shape(), Qt::ArrowCursor);
    // Three moves over the same event, including the one on its resize rows, make a single offer.
    EXPECT_EQ(offered, 1);

    view.Event_MouseMove(751 - 7, 500);  // the scroll-bar strip shows the bar, hover kept
    EXPECT_TRUE(view.ShowScrollBar);
    EXPECT_EQ(view.LastMouseOver, e);
    view.RefreshTimer->SetPeriod(5000);
    view.Event_MouseMove(300, 500);  // leaving the strip hides it half a second later
    EXPECT_FALSE(view.ShowScrollBar);
    EXPECT_EQ(view.RefreshTimer->Period(), 500);

    // Leaving the control while an event is moved keeps it; otherwise it is let go.
    view.Event_MouseMove(100, 430);
    // 2 is the state of an event being moved. The hover must outlast the exit then, since the drag
    // still needs its event.
    view.DragEvent = 2;
    view.Event_MouseExit();
    EXPECT_EQ(view.LastMouseOver, e);
    EXPECT_TRUE(e->MouseOver);
    view.DragEvent = 0;
    view.Event_MouseExit();
    EXPECT_EQ(view.LastMouseOver, nullptr);
    EXPECT_FALSE(e->MouseOver);
}
