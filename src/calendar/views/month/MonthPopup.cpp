// The pop-up that lists every event of one day of the month view, anchored at
// the day's cell and continued in further columns when the control is short.
#include "calendar/control/CalendarPaintCache.h"
#include "calendar/control/CalendarView.h"
#include "calendar/views/month/MonthText.h"

#include "platform/Graphics.h"

#include <algorithm>
#include <cmath>

// Sizes the panel from its title and row count, shifts it back inside the control, then draws the
// frame and the rows. An unreadable date or a lack of room ends the call before anything is
// painted.
void CalendarView::DrawMonthPopup(orv::Graphics& g, int64_t x, int64_t y, int64_t w, int64_t h) {
    const CalendarStyles& st = MyStyle;
    const int64_t GW = g.Width(), GH = g.Height();
    const int64_t rowStep = st.MEventHeight + 1;
    const int64_t top = st.MDayNumberTop;
    const int64_t listOffset = MonthsPopup.Offset;

    // Nothing drawn leaves an empty panel, so that any press counts as outside it.
    const auto nothing = [&] {
        MonthsPopup.Left = x;
        MonthsPopup.Top = y;
        MonthsPopup.Width = 0;
        MonthsPopup.Height = 0;
    };
    const auto parsed = orv::Date::ParseSQLDate(MonthsPopup.SQLDate);
    if (!parsed) return nothing();
    // Rebuilt from year, month and day alone, so that monthPopupEntries compares against midnight.
    const orv::Date day(parsed->Year(), parsed->Month(), parsed->Day());
    const QString header = day.LongDate();

    g.TextSize = st.MDayNameTextSize;
    // With a title 150 wide in a cell 100 wide this gives max(174, 100) + 20 = 194, and columns of
    // I = 174.
    const int64_t W0 = int64_t(std::max(g.StringWidth(header) + 4 + 20, double(w)) + 20);
    const int64_t I = W0 - 20;

    const std::vector<CalendarEvent*> listed = monthPopupEntries(day);
    const int64_t n = int64_t(listed.size());

    const int64_t C = top + 17 + rowStep * n;
    // With top 4, row step 19 and five entries, C is 116; a cell 90 high in a tall control gives
    // Hp = 136 and, without an offset, R = 95 / 19 = 5, so every entry has its row.
    const int64_t Hp = int64_t(std::max(double(h), double(std::min(C, GH - 20))) + 20);
    // Rows per column; with no room for one row the pop-up is not drawn at all.
    const int64_t R = int64_t(std::floor(double(Hp - 17 - top - listOffset - 20) / double(rowStep)));
    // Must come before the division by R below.
    if (R <= 0) return nothing();
    int64_t Wp = W0;
    if (GH < y + Hp) {
        // Columns beyond the first: five entries at three rows each give ceil(5/3 - 1) = 1. An
        // empty day would give -1, hence the floor of 0.
        const int64_t extra = std::max<int64_t>(0, int64_t(std::ceil(double(n) / double(R) - 1)));
        Wp = W0 + extra * I;
        y = GH - Hp - 1;
    }
    // Tested after the widening, since further columns can push the panel past the right edge.
    if (GW < x + Wp) x = GW - Wp - 1;

    drawMonthPopupFrame(g, header, x, y, Wp, Hp);

    // Stored once the shifts are done and before the rows are drawn, because drawMonthPopupList
    // reads Top for the entries' boxes.
    MonthsPopup.Left = x;
    MonthsPopup.Top = y;
    MonthsPopup.Width = Wp;
    MonthsPopup.Height = Hp;

    drawMonthPopupList(g, listed, x, y, I);
}

// Every entry of the display list on the day: those that begin on it and
// those that run through its midnight.
std::vector<CalendarEvent*> CalendarView::monthPopupEntries(const orv::Date& day) const {
    const double midnight = day.TotalSeconds();
    const QString daySQL = day.SQLDate();
    // These pointers borrow from DisplayEvents, so they must be used before that list is rebuilt.
    std::vector<CalendarEvent*> listed;
    for (auto& ev : DisplayEvents) {
        if (!ev || !ev->StartDate) continue;
        const orv::Date& s = *ev->StartDate;
        const orv::Date& e = ev->EndDate ? *ev->EndDate : s;
        // Both ends count: an entry that ends at exactly 00:00 on this day is still listed.
        if (s.SQLDate() == daySQL || (s.TotalSeconds() <= midnight && e.TotalSeconds() >= midnight))
            listed.push_back(ev.get());
    }
    return listed;
}

// The panel, its title and its close glyph.
void CalendarView::drawMonthPopupFrame(orv::Graphics& g, const QString& header, int64_t x, int64_t y, int64_t Wp,
                                       int64_t Hp) {
    const int64_t top = MyStyle.MDayNumberTop;
    g.ForeColor = MyColors[12];
    g.FillRect(x, y, Wp, Hp);
    g.ForeColor = MyColors[1];
    g.DrawRect(x, y, Wp, Hp);
    g.ForeColor = MyColors[4];
    g.DrawString(header, x + 2, y + top + 14);
    if (picCloseMonthPopup && !picCloseMonthPopup->IsNull())
        g.DrawPicture(*picCloseMonthPopup, x + Wp - 2 - picCloseMonthPopup->Width(),
                      y + (17 - picCloseMonthPopup->Height()) / 2);
}

// The day's entries, a row each, in columns I wide from the panel's left edge.
void CalendarView::drawMonthPopupList(orv::Graphics& g, const std::vector<CalendarEvent*>& listed, int64_t x, int64_t y,
                                      int64_t I) {
    const CalendarStyles& st = MyStyle;
    const int64_t GW = g.Width(), GH = g.Height();
    const int64_t rowH = st.MEventHeight;
    const int64_t rowStep = rowH + 1;
    const int64_t top = st.MDayNumberTop;
    const int64_t indent = st.TextPadding;
    const int64_t inset = st.MEventInset;
    const int64_t listOffset = MonthsPopup.Offset;
    int64_t cx = x + 10;
    // Rows are placed relative to y + 10 from here on, while x stays in the control's coordinates.
    orv::Graphics S = g.Clip(0, y + 10, GW, GH - y - 10);
    int64_t o = top + 17;
    const bool light = StyleType() == 5;
    for (CalendarEvent* e : listed) {
        const int64_t t = listOffset + o;
        S.TextSize = st.MEventTextSize;
        if (e->DayEvent) {
            DrawEvent(S, *e, cx + inset, t, I - 20, rowH, true);
            S.ForeColor = monthtext::AllDayTextColor(e->EventColor, st.DayEventTextColor, light);
            S.Bold = st.MDayEventBold;
            monthtext::DrawCondensed(*paintCache_, S, e->Title, cx + indent, monthtext::RowBaseline(S, t, int(rowH)),
                                     I - indent);
        } else {
            S.ForeColor = e->EventColor;
            if (st.MTimedEventStyle == 3) DrawEvent(S, *e, cx + inset, t, I - 2 * inset + 1, rowH, false);
            S.Bold = st.MTimeBold;
            const QString time = e->StartDate->ShortTime() + " ";
            const double baseline = monthtext::RowBaseline(S, t, int(rowH));
            monthtext::DrawCondensed(*paintCache_, S, time, cx + indent, baseline, I - 2 * indent);
            // Measured while the time's boldness is still set; the trailing space in the text
            // leaves the gap before the title.
            const int64_t tw = int64_t(paintCache_->TextWidth(S, time));
            S.Bold = st.MEventTitleBold;
            monthtext::DrawCondensed(*paintCache_, S, e->Title, cx + indent + tw, baseline, I - indent - tw);
        }
        // Overwrites the box kept in the shared entry, so it is now found at its pop-up row,
        // across the full column. Adding Top + 10 undoes the clip's shift.
        e->DrawX = float(cx);
        e->DrawY = t + MonthsPopup.Top + 10;
        e->DrawW = I;
        e->DrawH = rowH;
        e->Visible = true;
        o += rowStep;
        // Starts a new column when the next row would not leave 11 pixels free. With a clip 200
        // high, rows of 18 and top 4, the eighth row brings o to 173, and 173 + 18 + 11 = 202 ends
        // the column.
        if (S.Height() <= o + rowH + 11) {
            cx += I + 1;
            o = top + 17;
        }
    }
}
