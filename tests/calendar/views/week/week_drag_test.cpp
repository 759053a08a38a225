// An occurrence of a recurring event dragged by its body: every paint makes
// the occurrences anew, and the one the pointer holds must stay the object
// that the hover, the press and the drag steps act on.
#include "WeekFixture.h"

TEST_F(WeekViewTest, AnOccurrenceDraggedByItsBodyMovesAndKeepsItsLength) {
    // Every Friday 10:00-14:30 from 31 January: Friday 7 February shows.
    auto series = Add("weekly", Date(2025, 1, 31, 10, 0), Date(2025, 1, 31, 14, 30));
    series->Recurrence = std::make_shared<CalendarRecurrence>("FREQ=WEEKLY");
    Paint();
    const int64_t x = int64_t(ColumnLeft(4)) + 20, y = v.ViewHeight + 10 * 40 + 27;  // Friday 10:40
    v.Event_MouseMove(int(x), int(y));
    Paint();  // the repaint that the hover asks for
    const CalendarEventPtr held = v.LastMouseOver;
    ASSERT_TRUE(held && !held->RecurrenceParent.expired());
    EXPECT_TRUE(Shown("weekly") == held) << "the paint drew the copy the pointer holds";
    EXPECT_EQ(held->DrawH, 180) << "its box, 4.5 hours high";

    ASSERT_TRUE(v.Event_MouseDown(int(x), int(y)));
    EXPECT_EQ(v.DragEvent, 2) << "a move, far above the end's rows";
    v.Event_MouseDrag(int(x) - 100, int(y) + 40);  // Thursday, an hour later
    Paint();
    ASSERT_TRUE(Shown("weekly") == held);
    EXPECT_EQ(held->StartDate->SQLDateTime() + " " + held->EndDate->SQLDateTime(),
              "2025-02-06 11:00:00 2025-02-06 15:30:00");
    EXPECT_FLOAT_EQ(held->DrawX, float(ColumnLeft(3)));
    EXPECT_EQ(held->DrawY, v.ViewHeight + 11 * 40);
    EXPECT_EQ(held->DrawH, 180);
    v.Event_MouseUp(int(x) - 100, int(y) + 40);
    Paint();
    int shown = 0;
    for (const auto& e : v.DisplayEvents) shown += e->Title == "weekly";
    EXPECT_EQ(shown, 1) << "no second copy on the Friday";
    EXPECT_TRUE(Shown("weekly") == held) << "it stays where it was dropped";
    EXPECT_EQ(series->StartDate->SQLDateTime(), "2025-01-31 10:00:00") << "the control leaves the series to its host";

    // The host replaced the series: its own occurrence shows again.
    v.DeleteAllEvents();
    auto stored = Add("weekly", Date(2025, 1, 31, 11, 0), Date(2025, 1, 31, 15, 30));
    stored->Recurrence = series->Recurrence;
    Paint();
    ASSERT_TRUE(Shown("weekly"));
    EXPECT_EQ(Shown("weekly")->StartDate->SQLDateTime(), "2025-02-07 11:00:00");
}
