// The month view's event rows: how many fit, where each box lies, the "+N"
// label, bars across days and weeks, and what the pointer finds where.
#include "MonthFixture.h"

namespace {

using Date = orv::Date;

class MonthEvents : public MonthFixture {
protected:
    // Events of the display list with this title prefix, in list order.
    std::vector<CalendarEventPtr> titled(const QString& prefix) {
        std::vector<CalendarEventPtr> out;
        for (auto& e : view.DisplayEvents)
            if (e->Title.startsWith(prefix)) out.push_back(e);
        return out;
    }
    static bool overlaps(const CalendarEvent& a, const CalendarEvent& b) {
        return a.DrawX < b.DrawX + b.DrawW && b.DrawX < a.DrawX + a.DrawW && a.DrawY < b.DrawY + b.DrawH &&
               b.DrawY < a.DrawY + a.DrawH;
    }
    // Pixels of the blue label text (smoothed, so blue-ish) in an event row.
    int blueIn(const QImage& img, int cell, int row) {
        const int top = int(rowTop(cell, row));
        int n = 0;
        for (int y = top; y < top + view.MyStyle.MEventHeight; ++y)
            for (int x = int(cellX(cell)); x < int(cellX(cell) + w); ++x) {
                const QColor c = QColor::fromRgb(img.pixel(x, y));
                n += c.blue() > c.red() + 60 && c.blue() > c.green() + 60;
            }
        return n;
    }
};

// At 700 px high a week row is 108.67 px: style 5 has four event rows 20 px
// apart from 22 px below the cell's top, style 3 seven rows 13 px apart from 17.
TEST_F(MonthEvents, RowsOfTheWorkedExample) {
    struct Case {
        int style;
        int visible;
        int firstOffset;
        int step;
        int label;
    };
    for (const Case c : {Case{5, 3, 22, 20, 5}, Case{3, 6, 17, 13, 2}}) {
        SCOPED_TRACE(c.style);
        SetUp();
        style(c.style);
        addTimed(8, 18);
        const QImage img = paint(1000, 700);
        const int cell = cellOf(Date(2026, 3, 18));
        const auto meetings = titled("Meeting");
        ASSERT_EQ(meetings.size(), 8u);
        for (int k = 0; k < 8; ++k) {
            EXPECT_EQ(meetings[size_t(k)]->Visible, k < c.visible) << k;
            if (k < c.visible) {
                EXPECT_EQ(meetings[size_t(k)]->DrawY,
                          int64_t(cellTop(cell) + float(c.firstOffset + k * c.step)) + 0 * k)
                    << k;
                EXPECT_EQ(meetings[size_t(k)]->DrawX, cellX(cell));
                EXPECT_EQ(meetings[size_t(k)]->DrawW, int64_t(w));
            }
        }
        // "+N" in the last row, blue; no blue elsewhere in the cell.
        const int lastRow = c.style == 5 ? 3 : 6;
        EXPECT_GT(blueIn(img, cell, lastRow), 0);
        EXPECT_EQ(blueIn(img, cell, 0), 0);
    }
}

// Three event rows (style 3 at 408 px): three events of a day all show; a
// fourth closes the cell at the third, leaving "+2" in the last row.
TEST_F(MonthEvents, ThreeRowsAndTheOverflowLabel) {
    style(3);
    addTimed(3, 11);
    add("Later", Date(2026, 3, 12, 9, 0, 0), Date(2026, 3, 12, 10, 0, 0));
    QImage img = paint(700, 408);
    const int cell = cellOf(Date(2026, 3, 11));
    auto m = titled("Meeting");
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(m[size_t(k)]->Visible);
        EXPECT_EQ(m[size_t(k)]->DrawY, rowTop(cell, k));
    }
    EXPECT_EQ(blueIn(img, cell, 2), 0);

    add("Meeting 3", Date(2026, 3, 11, 12, 0, 0), Date(2026, 3, 11, 13, 0, 0));
    img = paint(700, 408);
    m = titled("Meeting");
    EXPECT_TRUE(m[0]->Visible);
    EXPECT_TRUE(m[1]->Visible);
    EXPECT_FALSE(m[2]->Visible);
    EXPECT_FALSE(m[3]->Visible);
    EXPECT_GT(blueIn(img, cell, 2), 0);
}

// One event row (style 3 at 264 px): two events of a day leave only "+2";
// a day with one event shows it.
TEST_F(MonthEvents, OneRowShowsTheLabelOrTheOnlyEvent) {
    style(3);
    addTimed(2, 11);
    add("Alone", Date(2026, 3, 13, 9, 0, 0), Date(2026, 3, 13, 10, 0, 0));
    const QImage img = paint(700, 264);
    for (auto& e : titled("Meeting")) EXPECT_FALSE(e->Visible);
    EXPECT_TRUE(titled("Alone")[0]->Visible);
    EXPECT_GT(blueIn(img, cellOf(Date(2026, 3, 11)), 0), 0);
}

// A crowded day: the hidden entries sit on the "+N" label, not over the
// shown events, so the first shown event is still the one under the pointer.
TEST_F(MonthEvents, HiddenEntriesAreFoundAtTheLabelOnly) {
    for (int s : {5, 3}) {
        SCOPED_TRACE(s);
        SetUp();
        style(s);
        addTimed(12, 18);
        paint(1000, 700);
        const auto m = titled("Meeting");
        std::vector<CalendarEventPtr> shown, hidden;
        for (auto& e : m) (e->Visible ? shown : hidden).push_back(e);
        ASSERT_FALSE(shown.empty());
        ASSERT_FALSE(hidden.empty());
        for (auto& hd : hidden)
            for (auto& sh : shown)
                EXPECT_FALSE(overlaps(*hd, *sh)) << qPrintable(hd->Title) << " over " << qPrintable(sh->Title);
        for (auto& sh : shown)
            EXPECT_EQ(view.EventForXY(int64_t(sh->DrawX) + 5, sh->DrawY + 3, false), sh) << qPrintable(sh->Title);
        const auto atLabel = view.EventForXY(int64_t(hidden[0]->DrawX) + 1, hidden[0]->DrawY + 3, false);
        ASSERT_TRUE(atLabel);
        EXPECT_FALSE(atLabel->Visible);
        // The label's row right of the label is free space.
        const int64_t rightEnd = int64_t(cellX(cellOf(Date(2026, 3, 18)))) + int64_t(w) - 3;
        EXPECT_FALSE(view.EventForXY(rightEnd, hidden[0]->DrawY + 3, false));
    }
}

// A bar that runs into a crowded day in its last row: the label of that day
// moves up to a free row instead of covering the bar.
TEST_F(MonthEvents, LabelKeepsOffABarInTheLastRow) {
    style(3);
    add("A", Date(2026, 3, 10, 9, 0, 0), Date(2026, 3, 10, 10, 0, 0));
    add("B", Date(2026, 3, 10, 10, 0, 0), Date(2026, 3, 10, 11, 0, 0));
    auto bar = add("Bar", Date(2026, 3, 10, 11, 0, 0), Date(2026, 3, 12, 12, 0, 0));
    addTimed(3, 11);
    const QImage img = paint(700, 408);  // three rows
    const int cell = cellOf(Date(2026, 3, 11));
    ASSERT_TRUE(bar->Visible);
    EXPECT_EQ(bar->DrawY, rowTop(cellOf(Date(2026, 3, 10)), 2));
    const auto m = titled("Meeting");
    EXPECT_TRUE(m[0]->Visible);
    EXPECT_FALSE(m[1]->Visible);
    EXPECT_FALSE(m[2]->Visible);
    EXPECT_GT(blueIn(img, cell, 1), 0);
    for (auto& hd : {m[1], m[2]}) {
        EXPECT_EQ(hd->DrawY, rowTop(cell, 1));
        EXPECT_FALSE(overlaps(*hd, *bar));
        EXPECT_FALSE(overlaps(*hd, *m[0]));
    }
    EXPECT_EQ(view.EventForXY(int64_t(cellX(cell)) + 20, rowTop(cell, 2) + 3, false), bar);
}

// A hidden event of several days is counted in each of its days, and each
// of those labels finds it.
TEST_F(MonthEvents, HiddenEventOfSeveralDaysIsFoundAtEveryLabel) {
    style(3);
    addTimed(2, 11);
    add("Long", Date(2026, 3, 11, 0, 0, 0), Date(2026, 3, 13, 0, 0, 0));
    add("Long", Date(2026, 3, 11, 10, 30, 0), Date(2026, 3, 11, 11, 0, 0));
    paint(700, 264);
    CalendarEventPtr longOne;
    for (auto& e : view.DisplayEvents)
        if (e->Title == "Long" && e->StartDate->Hour() == 0) longOne = e;
    ASSERT_TRUE(longOne);
    EXPECT_FALSE(longOne->Visible);
    for (int day = 11; day <= 13; ++day) {
        const int cell = cellOf(Date(2026, 3, day));
        const auto e =
            view.EventForXY(int64_t(cellX(cell)) + int64_t(view.MyStyle.TextPadding) + 1, rowTop(cell, 0) + 3, false);
        ASSERT_TRUE(e) << day;
        EXPECT_FALSE(e->Visible) << day;
    }
}

// A 10-day all-day event from the sixth column wraps over three week rows,
// is titled in each and can be hit in each.
TEST_F(MonthEvents, BarWrappingAcrossWeeks) {
    const Color colour = 0x33AA55;
    auto e = add("Conference", Date(2026, 3, 7), Date(2026, 3, 16), colour);
    const QImage img = paint(1000, 700);
    const int cell = cellOf(Date(2026, 3, 7));
    ASSERT_EQ(cell % 7, 5);
    EXPECT_TRUE(e->DayEvent);
    EXPECT_EQ(e->DrawX, cellX(cell));
    EXPECT_EQ(e->DrawW, int64_t(10 * w));
    const Color body = view.ShiftColor(colour, view.MyStyle.EBodyShift);
    // Segments: from the cell to the right edge, a whole row, one column.
    struct Seg {
        int cell;
        int columns;
    };
    for (const Seg s : {Seg{cell, 2}, Seg{cell + 2, 7}, Seg{cell + 9, 1}}) {
        SCOPED_TRACE(s.cell);
        const int top = int(rowTop(s.cell, 0));
        for (int c = 0; c < s.columns; ++c) EXPECT_EQ(pixel(img, int(cellX(s.cell + c) + w / 2), top + 1), body) << c;
        // The title: pixels other than the body's in the segment's first cell.
        const int left = int(cellX(s.cell)) + 9;
        EXPECT_GT((int(w) - 14) * 17 - count(img, left, top + 1, int(w) - 14, 17, body), 40);
        EXPECT_EQ(view.EventForXY(int64_t(cellX(s.cell)) + 30, top + 3, false), e);
    }
    // Nothing past its end.
    EXPECT_NE(pixel(img, int(cellX(cell + 10)) + 20, int(rowTop(cell + 10, 0)) + 2), body);
    EXPECT_FALSE(view.EventForXY(int64_t(cellX(cell + 10)) + 20, rowTop(cell + 10, 0) + 3, false));
}

TEST_F(MonthEvents, BarShapes) {
    struct Case {
        const char* what;
        Date start, end;
        int cells;
        bool dayEvent;
    };
    const Case cases[] = {
        {"midnight to next midnight", Date(2026, 3, 10), Date(2026, 3, 11), 2, true},
        {"midnight to the same midnight", Date(2026, 3, 10), Date(2026, 3, 10), 1, true},
        // Ends exactly on the right edge: no wrap.
        {"Friday to Sunday", Date(2026, 3, 13), Date(2026, 3, 15), 3, true},
        {"10:00 to 11:00 of the next day", Date(2026, 3, 10, 10, 0, 0), Date(2026, 3, 11, 11, 0, 0), 2, false},
        // 2.5 days before the first cell, lasting five days: three cells.
        {"began before the first cell", Date(2026, 2, 20, 12, 0, 0), Date(2026, 2, 25, 12, 0, 0), 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        auto e = add("Bar", c.start, c.end);
        paint(1000, 700);
        const int cell = std::max(0, cellOf(c.start));
        EXPECT_EQ(e->DayEvent, c.dayEvent);
        EXPECT_TRUE(e->Visible);
        EXPECT_EQ(e->DrawX, cellX(cell));
        EXPECT_EQ(e->DrawY, rowTop(cell, 0));
        EXPECT_EQ(e->DrawW, int64_t(float(c.cells) * w));
        EXPECT_TRUE(view.MonthHitBoxes.empty());
    }
}

// A timed event of exactly 24 hours not starting at midnight is a one-day
// entry, yet keeps its row taken in the next cell.
TEST_F(MonthEvents, TwentyFourHoursIsOneDayEntryHoldingTheNextRow) {
    auto day = add("Day", Date(2026, 3, 10, 9, 0, 0), Date(2026, 3, 11, 9, 0, 0));
    auto next = add("Next", Date(2026, 3, 11, 12, 0, 0), Date(2026, 3, 11, 13, 0, 0));
    paint(1000, 700);
    EXPECT_FALSE(day->DayEvent);
    EXPECT_EQ(day->DrawW, int64_t(w));
    EXPECT_EQ(next->DrawY, rowTop(cellOf(Date(2026, 3, 11)), 1));
}

// The days of a daylight-saving change are still one cell each.
TEST_F(MonthEvents, DaylightSavingChangeKeepsWholeDays) {
    const QByteArray oldTz = qgetenv("TZ");
    qputenv("TZ", "Europe/Rome");
    tzset();
    SetUp();
    // Europe moves its clocks on Sunday 29 March 2026.
    auto e = add("Holiday", Date(2026, 3, 27), Date(2026, 3, 31));
    paint(1000, 700);
    const bool shifted = Date(2026, 3, 31).TotalSeconds() - Date(2026, 3, 27).TotalSeconds() != 4 * 86400.0;
    if (oldTz.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", oldTz);
    tzset();
    if (!shifted) GTEST_SKIP() << "no time zone data";
    EXPECT_TRUE(e->DayEvent);
    EXPECT_EQ(e->DrawW, int64_t(5 * w));
}

TEST_F(MonthEvents, SmallestCellsThatDraw) {
    auto e = add("Bar", Date(2026, 3, 10), Date(2026, 3, 11));
    QImage img(300, 300, QImage::Format_ARGB32_Premultiplied);
    orv::Graphics g(&img);
    view.HeaderHeight = 48;
    view.DrawEventsMonth(g, 6, 30, 29.9f);
    EXPECT_EQ(e->DrawW, 0);
    view.DrawEventsMonth(g, 6, 29.9f, 30);
    EXPECT_EQ(e->DrawW, 0);
    view.DrawEventsMonth(g, 6, 30, 30);
    EXPECT_EQ(e->DrawW, 60);
    EXPECT_TRUE(e->Visible);
}

TEST_F(MonthEvents, OverflowLabelUnderlinedUnderThePointer) {
    addTimed(6, 18);
    const int cell = cellOf(Date(2026, 3, 18));
    const int plain = blueIn(paint(1000, 700), cell, 3);
    view.MoreEventsDate = Date(2026, 3, 18);
    const int underlined = blueIn(paint(1000, 700), cell, 3);
    EXPECT_GT(underlined, plain);
    view.MoreEventsDate = Date(2026, 3, 19);
    EXPECT_EQ(blueIn(paint(1000, 700), cell, 3), plain);
}

TEST_F(MonthEvents, PopupAnchoredAtItsDay) {
    addTimed(2, 18);
    view.MonthsPopup.Visible = true;
    view.MonthsPopup.SQLDate = "2026-03-18";
    paint(1000, 700);
    const int cell = cellOf(Date(2026, 3, 18));
    EXPECT_EQ(view.MonthsPopup.Left, int64_t(cellX(cell)));
    EXPECT_EQ(view.MonthsPopup.Top, int64_t(cellTop(cell)));
    EXPECT_GE(view.MonthsPopup.Width, int64_t(std::round(w) + 1) + 20);
    EXPECT_EQ(view.MonthsPopup.Height, int64_t(std::round(h) + 1) + 20);
}

TEST_F(MonthEvents, NoPopupWithoutEvents) {
    view.MonthsPopup.Visible = true;
    view.MonthsPopup.SQLDate = "2026-03-18";
    const QImage img = paint(1000, 700);
    EXPECT_EQ(view.MonthsPopup.Width, 0);
    EXPECT_EQ(count(img, 0, 48, 1000, 652, view.MyColors[1]) > 0, true);  // the grid is there
}

}  // namespace

// The control's own paint reaches the month routines with the same geometry.
TEST(MonthThroughTheControl, ExportedPictureHasTheLayout) {
    MonthView v;
    v.resize(1000, 700);
    v.Event_Open();
    v.SetStyle(5);
    v.SetAdaptWeeksPerMonth(false);
    v.SetFirstDayOfWeek(2);
    v.SetViewType(CalendarView::ViewTypeMonth);
    v.SetDisplayDate(orv::Date(2026, 3, 15));
    auto e = std::make_shared<CalendarEvent>("Visit", orv::Date(2026, 3, 18, 9, 0, 0), orv::Date(2026, 3, 18, 10, 0, 0),
                                             0xCC3333, "", "", "", true);
    v.AddEvent(e);
    const orv::Picture pic = v.ExportAsPicture();
    const float h = float(700 - 48) / 6;
    float top = 48;
    for (int r = 0; r < 3; ++r) top += h;
    EXPECT_TRUE(e->Visible);
    EXPECT_EQ(e->DrawX, 2 * (1000.0f / 7));
    EXPECT_EQ(e->DrawY, int64_t(top + 17 + 5));
    EXPECT_EQ(pic.Pixel(int(e->DrawX) + 3, int(e->DrawY) + 9) & 0xFFFFFF, 0xCC3333u);
    EXPECT_EQ(v.EventForXY(int64_t(e->DrawX) + 40, e->DrawY + 5, false), e);
}

// Every paint makes a recurring event's occurrences anew; the one being moved
// stays the pressed object and shows on the day the pointer took it to.
TEST_F(MonthEvents, AnOccurrenceMovedByDaysShowsWhereThePointerTookIt) {
    auto series = add("weekly", Date(2026, 3, 5, 10, 0), Date(2026, 3, 5, 14, 30));
    series->Recurrence = std::make_shared<CalendarRecurrence>("FREQ=WEEKLY");
    paint(700, 700);
    CalendarEventPtr pressed;
    for (const auto& e : titled("weekly"))
        if (e->StartDate->Day() == 12) pressed = e;
    ASSERT_TRUE(pressed && !pressed->RecurrenceParent.expired());
    ASSERT_TRUE(view.Event_MouseDown(int(pressed->DrawX) + 5, int(pressed->DrawY) + 2));
    const int to = cellOf(Date(2026, 3, 10));
    view.Event_MouseDrag(int(cellX(to) + w / 2), int(cellTop(to) + h / 2));
    paint(700, 700);
    QStringList days;
    for (const auto& e : titled("weekly")) days << e->StartDate->SQLDateTime();
    EXPECT_TRUE(days.contains("2026-03-10 10:00:00"));
    EXPECT_FALSE(days.contains("2026-03-12 10:00:00")) << "no second copy on its own day";
    EXPECT_EQ(pressed->StartDate->SQLDateTime() + " " + pressed->EndDate->SQLDateTime(),
              "2026-03-10 10:00:00 2026-03-10 14:30:00");
    EXPECT_TRUE(cellX(to) <= pressed->DrawX && pressed->DrawX < cellX(to) + w) << "drawn in the cell of the drop";
}
