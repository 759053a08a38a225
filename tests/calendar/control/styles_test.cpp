/*
 * Checks what SetStyle does to a view's colours in MyColors and its measures in MyStyle. Styles 0
 * to 5 are applied in turn to one view and a sample of the values is compared with a table. The
 * other tests look at what changes the outcome: the accent colour, the picker view, ForceAM_PM and
 * the styles applied before. The view keeps its state from one SetStyle call to the next, so the
 * order of the calls is part of what each test checks.
 */
#include "CalendarTestView.h"

#include <QApplication>
#include <QPalette>

using orv::Color;

namespace {
// The expected highlight follows the palette of the running application, so it cannot be a
// constant. The mask drops the top byte and leaves the 24 bits of RGB.
Color highlight() { return orv::fromQColor(QApplication::palette().color(QPalette::Highlight)) & 0xFFFFFF; }
}  // namespace

// A sample of every look's colours and fields, computed ones included.
TEST_F(CalendarTest, BuiltInLooks) {
    const struct {
        int64_t type;
        Color line, today, newEvent, header, weekNumberBack, pickerOther;
        uint8_t rowHeight, padding, fillMode, hourLineLeft, halfHourStyle, headerTextSize;
        int8_t timeOffset;
        bool rounded, weekendAfter;
        const char* headerFormat;
    } cases[] = {
        {0, 0xCCCCCC, 0xEAF0F9, highlight(), 0xEDEDED, 0x7799BB, 0xA9A9A9, 18, 3, 2, 51, 1, 10, 0, true, false,
         "%Start (%Length)"},
        {1, 0xCCCCCC, 0xEAF0F9, highlight(), 0xEDEDED, 0x777777, 0xFFFFFF, 18, 3, 0, 51, 0, 10, 0, true, false,
         "%Start"},
        {2, 0xCCCCCC, 0xEAF0F9, 0x4986E7, 0xEDEDED, 0x7799BB, 0xA9A9A9, 20, 5, 0, 1, 1, 10, 10, false, false,
         "%Start - %End"},
        {3, 0x000000, 0x93C400, highlight(), 0x161616, 0x7799BB, 0x323232, 18, 3, 2, 51, 1, 9, 0, true, false,
         "%Start (%Length)"},
        {4, 0xA5BFE1, 0xFFF8BF, 0x8DAED9, 0xA5BFE1, 0xA5BFE1, 0x808080, 19, 3, 1, 51, 0, 10, 0, false, false,
         "%Start - %End"},
        {5, 0xE1E1E1, 0x99C8E9, 0x99C8E9, 0xCEE4F4, 0x99C8E9, 0x444444, 19, 13, 3, 5, 2, 10, 10, false, true, ""},
    };
    for (const auto& c : cases) {
        // Both are reset for each row because the view is shared. Style 5 turns ColorWeekend on by
        // itself, and with an accent of 0 it uses 0x99C8E9 for today, where a set accent would
        // take its place.
        view.ColorWeekend = false;
        view.MyColors.AccentColor = 0;
        view.SetStyle(c.type);
        const auto& col = view.MyColors;
        const auto& st = view.MyStyle;
        EXPECT_EQ(view.StyleType(), c.type);
        EXPECT_EQ(col.LineColor, c.line) << c.type;
        EXPECT_EQ(col.TodayColor, c.today) << c.type;
        EXPECT_EQ(col.NewEventColor, c.newEvent) << c.type;
        EXPECT_EQ(col.HeaderBackColor, c.header) << c.type;
        EXPECT_EQ(col.WeekNumberBackColor, c.weekNumberBack) << c.type;
        EXPECT_EQ(col.PickerOtherMonthDayColor, c.pickerOther) << c.type;
        EXPECT_EQ(st.WDayEventHeight, c.rowHeight) << c.type;
        EXPECT_EQ(st.TextPadding, c.padding) << c.type;
        EXPECT_EQ(st.EFillMode, c.fillMode) << c.type;
        EXPECT_EQ(st.WHourLineLeft, c.hourLineLeft) << c.type;
        EXPECT_EQ(st.WHalfHourStyle, c.halfHourStyle) << c.type;
        EXPECT_EQ(st.WHeaderTextSize, c.headerTextSize) << c.type;
        EXPECT_EQ(st.WTimeOffset, c.timeOffset) << c.type;
        EXPECT_EQ(st.ERounded, c.rounded) << c.type;
        EXPECT_EQ(view.ColorWeekend, c.weekendAfter) << c.type;
        EXPECT_EQ(st.WHeaderTextFormat, c.headerFormat) << c.type;
        EXPECT_EQ(st.MTitleTextSize, 20);
        EXPECT_EQ(st.YDayTextSize, 9);
        // Of these six styles only 5 sets a time format; 0 to 4 leave it empty.
        EXPECT_EQ(st.WTimeFormat.isEmpty(), c.type != 5) << c.type;
    }
}

TEST_F(CalendarTest, LookFiveFollowsTheAccentAndThePicker) {
    view.MyColors.AccentColor = 0x336699;
    view.SetStyle(5);
    EXPECT_EQ(view.MyColors.TodayColor, 0x336699u);
    EXPECT_EQ(view.MyColors.SelectionColor, 0x336699u);
    EXPECT_EQ(view.MyColors.NewEventColor, 0x336699u);
    // A lighter tint of the accent, each channel raised towards 255: 0x33 to 0x9D, 0x66 to 0xB5,
    // 0x99 to 0xCE.
    EXPECT_EQ(view.MyColors.HeaderBackColor, 0x9DB5CEu);
    EXPECT_EQ(view.MyColors.AccentColor, 0x336699u);  // a host's accent survives

    // The accent is still 0x336699, but for a picker style 5 takes its own blue and a neutral grey
    // header.
    view.SetViewType(CalendarView::ViewTypePicker);
    view.SetStyle(5);
    EXPECT_EQ(view.MyColors.TodayColor, 0x0072C6u);
    EXPECT_EQ(view.MyColors.HeaderBackColor, 0xF0F0F0u);
    EXPECT_EQ(view.HeaderHeight, 22);

    view.ForceAM_PM = true;
    view.SetStyle(5);
    EXPECT_EQ(view.MyStyle.WTimeFormat, "HH (A)");
}

// A style writes only its own entries and leaves the rest as they were, so the colours depend on
// which styles came before. That is why the sequence 5, 3, 0 must not be reordered.
TEST_F(CalendarTest, EntriesALookDoesNotOwnAreKept) {
    view.SetStyle(5);
    view.SetStyle(3);
    EXPECT_EQ(view.MyColors.DayBandColor, 0xCEDBEFu);  // style 5's
    EXPECT_EQ(view.MyColors.HighlightTextColor, 0xFFFFFFu);
    EXPECT_EQ(view.MyColors.LineHighlightColor, 0x2B2B2Bu);
    view.SetStyle(0);
    EXPECT_EQ(view.MyColors.LineHighlightColor, 0x2B2B2Bu);  // style 3's stays

    view.MyColors.TodayColor = 0x123456;  // a host's own colour lasts until a look writes it
    const CalendarColors before = view.MyColors;
    // A number without a look of its own is still stored. The colours stay as they are, while
    // MyStyle returns to its defaults except for three text sizes.
    view.SetStyle(7);
    EXPECT_EQ(view.StyleType(), 7);
    EXPECT_EQ(view.MyColors, before);
    CalendarStyles onlyCommon;
    onlyCommon.MTitleTextSize = 20;
    onlyCommon.YTitleTextSize = 10;
    onlyCommon.YDayTextSize = 9;
    EXPECT_EQ(view.MyStyle, onlyCommon);
    view.SetStyle(-1);
    EXPECT_EQ(view.StyleType(), -1);
}

TEST_F(CalendarTest, LookOneAdaptsTheMonthRows) {
    view.SetAdaptWeeksPerMonth(false);
    view.SetStyle(1);
    EXPECT_TRUE(view.AdaptWeeksPerMonth());
}
