/*
 * Holds six looks as two constant tables and copies the chosen row of each into the caller's
 * records. kColors lists colours by index, in CalendarColors order, with K marking the entries to
 * leave alone; kLooks lists the style fields as rows of Look. Apply clears the style record,
 * writes the sizes common to all looks, and only then checks the type and copies the two rows.
 * Colours are not cleared, so an entry marked K keeps what an earlier look or the control put
 * there. CalendarView::SetStyle calls Apply first and then fills in the values that depend on the
 * control.
 */
#include "calendar/control/CalendarStyleTables.h"

#include <array>

namespace calstyle {

namespace {

using orv::Color;
// Cannot be mistaken for a table colour: the entries go up to 0xFFFFFF, and even that white
// differs from this value in the top byte.
constexpr Color K = 0xFFFFFFFFu;  // entry not written by the look

// Colour entries 0 to 30, one row per look; computed entries are K here.
constexpr std::array<std::array<Color, 31>, 6> kColors = {{
    {0xCCCCCC, 0xCCCCCC, 0x505050, 0x757575, 0x2B2B2B, 0xA9A9A9, K,        0xEAF0F9, K,        0xFFF0F0, 0xEDEDED,
     0xF0FAF0, 0xFFFFFF, 0xEDEDED, 0xFFFFFF, 0x7799BB, 0xEDEDED, 0x9B9C9D, K,        0xFFFFFF, 0xEEEEEE, 0xEEEEEE,
     0x505050, 0xA9A9A9, 0x2B2B2B, K,        K,        K,        K,        K,        K},
    {0xCCCCCC, 0xCCCCCC, 0x505050, 0x757575, 0x2B2B2B, 0xA9A9A9, K,        0xEAF0F9, K,        0xFFF0F0, 0xEDEDED,
     0xF0FAF0, 0xFFFFFF, 0xEDEDED, 0xFFFFFF, 0x777777, 0xEDEDED, 0x9B9C9D, K,        0xFFFFFF, 0xEEEEEE, 0xEEEEEE,
     0x505050, 0xFFFFFF, 0x2B2B2B, K,        K,        K,        K,        K,        K},
    {0xCCCCCC, 0xCCCCCC, 0x505050, 0x757575, 0x2B2B2B, 0xA9A9A9, K,        0xEAF0F9, 0x4986E7, 0xFFF0F0, 0xEDEDED,
     0xF0FAF0, 0xFFFFFF, 0xEDEDED, 0xFFFFFF, 0x7799BB, 0xFFFFFF, 0x9B9C9D, K,        0xFFFFFF, 0xEEEEEE, 0xEEEEEE,
     0x8B8D8A, 0xA9A9A9, 0x2B2B2B, K,        K,        K,        K,        K,        K},
    {0x353535, 0x000000, 0xCCFF35, 0x999999, 0xFEFEFE, 0x323232, K,        0x93C400, K,        0x2E3614, 0x161616,
     0x1E1E1E, 0x161616, 0xCCCCCC, 0xFFFFFF, 0x7799BB, 0x161616, 0x999999, K,        0x161616, 0x2E3614, 0x2E3614,
     0x999999, 0x323232, 0xFEFEFE, 0x2B2B2B, K,        K,        K,        K,        K},
    {0xCCCCCC, 0xA5BFE1, 0x505050, 0x3B3B3B, 0x3B3B3B, 0x808080, 0xCEDBEF, 0xFFF8BF, 0x8DAED9, 0xFFF0F0, 0xA5BFE1,
     0xE6EDF7, 0xFFFFFF, 0xEDEDED, 0x3B3B3B, 0xA5BFE1, 0xFFFFFF, 0x3B3B3B, 0xCEDBEF, 0xFFFFFF, 0xEEEEEE, 0xEEEEEE,
     0x000000, 0x808080, 0x3B3B3B, K,        K,        K,        K,        K,        K},
    {0xCCCCCC, 0xE1E1E1, 0x505050, 0x3B3B3B, 0x444444, 0x444444, 0xCEDBEF, K,        K,        K,        K,
     0xF2F2F2, 0xFFFFFF, 0xEDEDED, 0x3B3B3B, K,        0xFFFFFF, 0x3B3B3B, 0xCEDBEF, 0xFFFFFF, 0xCDE6F7, 0x0072C6,
     0x444444, 0x444444, 0x444444, K,        0xFFFFFF, K,        0xFFFFFF, K,        K},
}};

// One look's style fields (WHourLineLeft and WTimeFormat are filled by the control).
struct Look {
    // The rows of kLooks fill these fields by position, so both orders must match. Many neighbours
    // share a type, and two swapped values would compile without a message. Some fields of
    // CalendarStyles are absent here: EBackColor, EVerticalGradient, GradientBack and SpareByte35
    // stay at the zero that Apply gives them.
    bool SpareFlag0;
    uint8_t EBodyShift, SpareByte2;
    bool MOtherMonthFill;
    uint8_t MDayNameAlign, MDayNumberAlign;
    bool MDayBand, SpareFlag7, MDayEventBold;
    Color SpareColor9, MEventAlpha;
    bool MUseEventAlpha;
    uint8_t MTimedEventStyle, MEventHeight, MEventTextSize;
    bool MFirstDayMonthName, MFirstDayBold, MHighlightSelectedText, MTimeBold;
    uint8_t MEventInset, MDayNumberPadding, MDayNumberTop;
    bool MEventTitleBold;
    uint8_t TextPadding;
    bool PDayNameBold;
    uint8_t PDayNameAlign;
    bool PDayNumberBold;
    uint8_t PDayNumberAlign, PGridLines;
    bool WEventColorText;
    uint8_t EShift1, EShift2;
    bool WTitleBold;
    uint8_t WTitleTextSize;
    Color WEventAlpha;
    uint8_t EFillMode, WDayEventHeight, WHalfHourShift, WHalfHourStyle, EHeaderMix, EHeaderHeight;
    bool WHeaderBold;
    // A pointer to a string literal can stand in a constexpr table; Apply makes the QString from
    // it. The longest text, "%Start (%Length)", has 16 characters and so fits the 30 bytes of the
    // image.
    const char* WHeaderTextFormat;
    uint8_t WHeaderTextSize;
    bool ERounded;
    Color DayEventTextColor;
    uint8_t WTimeAlign;
    int8_t WTimeOffset;
    bool WTodayHeader;
    uint8_t YWeekLines, YDayLines;
};

// One row per style.
// clang-format off
constexpr Look kLooks[6] = {
    {true, 8, 40, false, 1, 2, false, true, false, 0x000000, 0xAAAAAA, false, 2, 12, 10, true, false, false, true,
     0, 3, 0, false, 3, true, 1, false, 1, 2, false, 8, 40, false, 10, 0x000000, 2, 18, 16, 1, 0, 13, false,
     "%Start (%Length)", 10, true, 0x000000, 2, 0, false, 1, 1},
    {false, 0, 0, false, 3, 2, false, true, false, 0xFFFFFF, 0x868686, true, 0, 12, 10, false, false, false, true,
     0, 3, 0, false, 3, true, 1, false, 1, 0, true, 0, 0, false, 11, 0x777777, 0, 18, 16, 0, 216, 0, false,
     "%Start", 10, true, 0x000000, 2, 0, false, 1, 1},
    {false, 0, 0, false, 0, 0, false, false, false, 0x777777, 0x000000, false, 0, 20, 12, false, false, false,
     true, 2, 3, 0, false, 5, false, 1, false, 1, 0, false, 0, 0, false, 0, 0x000000, 0, 20, 16, 1, 216, 0,
     true, "%Start - %End", 10, false, 0x1D1D1D, 2, 10, false, 1, 1},
    {true, 8, 40, false, 1, 2, false, true, true, 0x999999, 0xAAAAAA, false, 2, 12, 10, false, false, false, true,
     0, 3, 0, true, 3, true, 1, true, 1, 3, false, 8, 40, false, 10, 0x000000, 2, 18, 16, 1, 0, 13, true,
     "%Start (%Length)", 9, true, 0x000000, 0, 0, false, 0, 3},
    {true, 60, 8, true, 1, 0, true, false, false, 0x3B3B3B, 0x000000, false, 1, 19, 10, false, false, false,
     false, 0, 3, 0, false, 3, true, 1, false, 1, 0, false, 60, 8, false, 10, 0x000000, 1, 19, 73, 0, 0, 0, true,
     "%Start - %End", 10, false, 0x000000, 0, 0, false, 1, 1},
    {false, 52, 8, false, 0, 0, false, false, true, 0x444444, 0x000000, false, 3, 19, 10, true, true, true, false,
     1, 9, 5, false, 13, true, 1, false, 1, 0, false, 60, 8, true, 12, 0x000000, 3, 19, 0, 2, 0, 0, true, "", 10,
     false, 0x000000, 0, 10, true, 1, 1},
};
// clang-format on

}  // namespace

void Apply(int64_t type, CalendarColors& colors, CalendarStyles& style) {
    // Starting from the defaults keeps any field of the previous look from surviving, including
    // those that nothing below writes.
    style = CalendarStyles{};
    // These sizes are not part of Look because all six looks share them.
    style.MTitleTextSize = 20;
    style.MDayNameTextSize = 0;
    style.YTitleTextSize = 10;
    style.YDayTextSize = 9;
    style.WTimeTextSize = 0;
    style.YPickerTextSize = 0;
    // Must come before the tables are indexed. A type of -1 or 6 leaves the colours alone and the
    // remaining style fields at their defaults.
    if (type < 0 || type > 5) return;
    // Going from look 4 to look 0 keeps DayBandColor at 0xCEDBEF, because row 0 has K at index 6.
    // AccentColor, index 27, is K in all six rows, so an accent once chosen outlives a change of
    // look.
    for (int i = 0; i < CalendarColors::Count; ++i)
        if (kColors[size_t(type)][size_t(i)] != K) colors[i] = kColors[size_t(type)][size_t(i)];
    const Look& l = kLooks[type];
    // Copied one by one, since Look and CalendarStyles are separate types: a field added to Look
    // has no effect until it is copied here too.
    style.SpareFlag0 = l.SpareFlag0;
    style.EBodyShift = l.EBodyShift;
    style.SpareByte2 = l.SpareByte2;
    style.MOtherMonthFill = l.MOtherMonthFill;
    style.MDayNameAlign = l.MDayNameAlign;
    style.MDayNumberAlign = l.MDayNumberAlign;
    style.MDayBand = l.MDayBand;
    style.SpareFlag7 = l.SpareFlag7;
    style.MDayEventBold = l.MDayEventBold;
    style.SpareColor9 = l.SpareColor9;
    style.MEventAlpha = l.MEventAlpha;
    style.MUseEventAlpha = l.MUseEventAlpha;
    style.MTimedEventStyle = l.MTimedEventStyle;
    style.MEventHeight = l.MEventHeight;
    style.MEventTextSize = l.MEventTextSize;
    style.MFirstDayMonthName = l.MFirstDayMonthName;
    style.MFirstDayBold = l.MFirstDayBold;
    style.MHighlightSelectedText = l.MHighlightSelectedText;
    style.MTimeBold = l.MTimeBold;
    style.MEventInset = l.MEventInset;
    style.MDayNumberPadding = l.MDayNumberPadding;
    style.MDayNumberTop = l.MDayNumberTop;
    style.MEventTitleBold = l.MEventTitleBold;
    style.TextPadding = l.TextPadding;
    style.PDayNameBold = l.PDayNameBold;
    style.PDayNameAlign = l.PDayNameAlign;
    style.PDayNumberBold = l.PDayNumberBold;
    style.PDayNumberAlign = l.PDayNumberAlign;
    style.PGridLines = l.PGridLines;
    style.WEventColorText = l.WEventColorText;
    style.EShift1 = l.EShift1;
    style.EShift2 = l.EShift2;
    style.WTitleBold = l.WTitleBold;
    style.WTitleTextSize = l.WTitleTextSize;
    style.WEventAlpha = l.WEventAlpha;
    style.EFillMode = l.EFillMode;
    style.WDayEventHeight = l.WDayEventHeight;
    style.WHalfHourShift = l.WHalfHourShift;
    style.WHalfHourStyle = l.WHalfHourStyle;
    style.EHeaderMix = l.EHeaderMix;
    style.EHeaderHeight = l.EHeaderHeight;
    style.WHeaderBold = l.WHeaderBold;
    style.WHeaderTextFormat = QString::fromLatin1(l.WHeaderTextFormat);
    style.WHeaderTextSize = l.WHeaderTextSize;
    style.ERounded = l.ERounded;
    style.DayEventTextColor = l.DayEventTextColor;
    style.WTimeAlign = l.WTimeAlign;
    style.WTimeOffset = l.WTimeOffset;
    style.WTodayHeader = l.WTodayHeader;
    style.YWeekLines = l.YWeekLines;
    style.YDayLines = l.YDayLines;
    // Style 2 and 5 have a fixed hour-line start; the others take the hour column's width.
    style.WHourLineLeft = type == 2 ? 1 : type == 5 ? 5 : 0;
}

}  // namespace calstyle
