// The month layout as data, without painting: cells of 100 x 100 from Monday
// 23 February 2026 under a 48-pixel header, event rows of 19 + 1 pixels
// starting 22 pixels into a cell, so three rows a cell.
#include "calendar/views/month/MonthLayout.h"

#include <gtest/gtest.h>

#include <map>

using orv::Date;

namespace {

struct Item {
    const char* title;
    Date start, end;
};

struct Layout {
    std::vector<CalendarEventPtr> list;
    MonthLayoutInput in;
    MonthLayout out;

    explicit Layout(const std::vector<Item>& items, float rowHeight = 100) {
        for (const Item& i : items)
            list.push_back(std::make_shared<CalendarEvent>(i.title, i.start, i.end, 0x4986E7, "", "", "", true));
        std::stable_sort(list.begin(), list.end(), [](const CalendarEventPtr& a, const CalendarEventPtr& b) {
            return a->StartSeconds() < b->StartSeconds();
        });
        in.list = &list;
        in.firstDay = Date(2026, 2, 23).DayNumber();
        in.weeks = 6;
        in.columnWidth = 100;
        in.rowHeight = rowHeight;
        in.gridWidth = 700;
        in.eventHeight = 19;
        in.inset = 2;
        in.indent = 4;
        in.dayNumberTop = 5;
        in.labelWidth = [](const QString& text, bool bold) { return 10.0 * double(text.size()) + (bold ? 1 : 0); };
    }
    void run() { out = LayOutMonth(in); }

    const MonthShown* shown(const QString& title) const {
        for (const MonthShown& s : out.shown)
            if (s.event->Title == title) return &s;
        return nullptr;
    }
    QStringList hidden() const {
        QStringList t;
        for (const auto& e : out.hidden) t << e->Title;
        return t;
    }
};

// Top of event row `row` in the week row `week`.
float rowTop(int week, int row) { return 48 + 22 + 100 * float(week) + 20 * float(row); }

std::vector<Item> timed(int count, int day) {
    static const char* titles[] = {"m0", "m1", "m2", "m3", "m4", "m5"};
    std::vector<Item> items;
    for (int k = 0; k < count; ++k) items.push_back({titles[k], Date(2026, 3, day, 8 + k), Date(2026, 3, day, 9 + k)});
    return items;
}

}  // namespace

TEST(MonthLayout, RowsHiddenEntriesAndLabels) {
    // A day of n timed entries on Wednesday 18 March (week 3, column 2).
    const struct {
        int count;
        int shown;
        int64_t label;  // the "+N", 0 for none
    } cases[] = {{1, 1, 0}, {3, 3, 0}, {4, 2, 2}, {6, 2, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        Layout l(timed(c.count, 18));
        l.run();
        ASSERT_TRUE(l.out.laidOut);
        ASSERT_EQ(int(l.out.shown.size()), c.shown);
        for (int k = 0; k < c.shown; ++k) {
            const MonthShown& s = l.out.shown[size_t(k)];
            EXPECT_FALSE(s.bar);
            EXPECT_EQ(s.cell, 24);
            EXPECT_EQ(s.box.x, 200);
            EXPECT_EQ(s.box.y, int64_t(rowTop(3, k)));
            EXPECT_EQ(s.box.w, 100);
            EXPECT_EQ(s.box.h, 19);
        }
        EXPECT_EQ(int(l.out.hidden.size()), c.count - c.shown);
        if (c.label == 0) {
            EXPECT_TRUE(l.out.labels.empty());
            continue;
        }
        ASSERT_EQ(l.out.labels.size(), 1u);
        const MonthLabel& label = l.out.labels[0];
        EXPECT_EQ(label.Text(), "+" + QString::number(c.label));
        EXPECT_EQ(label.x, 204);
        EXPECT_EQ(label.top, rowTop(3, 2));  // the last row, which no shown entry covers
        EXPECT_FALSE(label.underline);
        // Each hidden entry is found at the label, as wide as its text.
        ASSERT_EQ(int(l.out.hiddenBoxes.size()), c.count - c.shown);
        for (const MonthBox& b : l.out.hiddenBoxes) {
            EXPECT_EQ(b.x, 204);
            EXPECT_EQ(b.y, int64_t(rowTop(3, 2)));
            EXPECT_EQ(b.w, 20);
        }
        EXPECT_TRUE(l.out.extraBoxes.empty());
    }
}

TEST(MonthLayout, BarsAcrossDaysAndWeeks) {
    Layout l({{"fair", Date(2026, 3, 10), Date(2026, 3, 13)},           // Tuesday to Friday, inside a week
              {"trip", Date(2026, 3, 13), Date(2026, 3, 17)},           // Friday to Tuesday: wraps
              {"night", Date(2026, 3, 2, 22), Date(2026, 3, 3, 23)}});  // timed, over a day long
    l.run();
    const MonthShown* fair = l.shown("fair");
    ASSERT_TRUE(fair);
    EXPECT_TRUE(fair->bar);
    EXPECT_TRUE(fair->dayEvent);
    EXPECT_TRUE(fair->segments.empty());
    EXPECT_EQ(fair->box.x, 100);
    EXPECT_EQ(fair->box.w, 400);         // four days, the last one included
    EXPECT_EQ(fair->boxWidth, 400 - 4);  // inset on both sides
    EXPECT_EQ(fair->textWidth, 400 - 8);

    const MonthShown* trip = l.shown("trip");
    ASSERT_TRUE(trip);
    ASSERT_EQ(trip->segments.size(), 2u);
    const float top = trip->top;
    EXPECT_EQ(top, rowTop(2, 1));  // below the fair, which holds row 0 on Friday
    EXPECT_EQ(trip->segments[0].left, 400);
    EXPECT_EQ(trip->segments[0].width, 500 - 4);  // runs past Sunday: the picture's edge cuts it
    EXPECT_FALSE(trip->segments[0].titled);
    EXPECT_EQ(trip->segments[1].left, 2);
    EXPECT_EQ(trip->segments[1].top, top + 100);
    EXPECT_EQ(trip->segments[1].width, 200 - 4);  // Monday and Tuesday
    EXPECT_TRUE(trip->segments[1].titled);
    ASSERT_EQ(l.out.extraBoxes.size(), 1u);  // the second week's part is found too
    EXPECT_EQ(l.out.extraBoxes[0].event, trip->event);
    EXPECT_EQ(l.out.extraBoxes[0].y, int64_t(top + 100));

    const MonthShown* night = l.shown("night");
    ASSERT_TRUE(night);
    EXPECT_TRUE(night->bar);
    EXPECT_FALSE(night->dayEvent);  // a bar, with its time before the title
}

TEST(MonthLayout, PointerLabelPopupAndNoRoom) {
    Layout l(timed(5, 18));
    l.in.moreDay = Date(2026, 3, 18).DayNumber();
    l.in.popupDay = Date(2026, 3, 18).DayNumber();
    l.run();
    ASSERT_EQ(l.out.labels.size(), 1u);
    EXPECT_TRUE(l.out.labels[0].underline);
    ASSERT_TRUE(l.out.popupAnchor);
    EXPECT_EQ(*l.out.popupAnchor, (std::pair<int64_t, int64_t>{200, 48 + 300}));

    // Cells too low, and cells without room for one row below a deep day number.
    for (const auto& [h, top] : {std::pair{29.9f, 5}, std::pair{30.0f, 15}}) {
        Layout low(timed(2, 18), h);
        low.in.dayNumberTop = top;
        low.run();
        EXPECT_FALSE(low.out.laidOut) << h;
        EXPECT_TRUE(low.out.shown.empty());
    }
    Layout none({});
    none.run();
    EXPECT_FALSE(none.out.laidOut);
}

// More entries than a cell holds, all begun before the grid's first day and
// running into it: the ones hidden keep their rows from the grid's first day
// on (the grid was asked for a day before its first and gave up).
TEST(MonthLayout, HiddenEntriesBegunBeforeTheGrid) {
    std::vector<Item> items;
    for (const char* t : {"a", "b", "c", "d", "e"}) items.push_back({t, Date(2026, 2, 10, 9), Date(2026, 2, 25, 18)});
    Layout l(items);
    l.run();
    ASSERT_TRUE(l.out.laidOut);
    EXPECT_EQ(l.out.shown.size() + l.out.hidden.size(), 5u);
    EXPECT_FALSE(l.out.hidden.empty());
    for (const MonthShown& s : l.out.shown) EXPECT_EQ(s.cell, 1);
}

// A bar of eight thousand years is laid out in the six weeks shown, no more.
TEST(MonthLayout, ABarOfCenturiesStopsAtTheGrid) {
    Layout l({{"ages", Date(1000, 1, 1), Date(9999, 12, 31)}});
    l.run();
    const MonthShown* ages = l.shown("ages");
    ASSERT_TRUE(ages);
    EXPECT_EQ(ages->cell, 1);
    EXPECT_EQ(ages->segments.size(), 6u);
    EXPECT_EQ(l.out.extraBoxes.size(), 5u);
}
