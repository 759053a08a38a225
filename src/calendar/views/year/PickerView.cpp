// The picker view: one month's days for choosing a date, and its month
// chooser level; an installed year picker draws in their place.
#include "calendar/control/CalendarView.h"
#include "calendar/views/year/CalendarYearPicker.h"
#include "calendar/views/year/PickerParts.h"
#include "calendar/views/year/YearGeometry.h"

#include <cmath>

using orv::Date;
namespace pp = pickerparts;

// Paints the day level, unless PickerView is 1, which goes to DrawPickerMonth, or a year picker is
// installed, which then paints everything itself. The grid has seven columns and WeeksPerMonth
// rows below the 39-pixel header: a view 280 wide and 279 high with six rows gets cells of 40 by
// 40.
void CalendarView::DrawPicker(Graphics& g) {
    if (PickerView == 1) {
        DrawPickerMonth(g);
        return;
    }
    const float cw = float(double(g.Width()) / 7.0);
    const Date today = Now();
    Date d = FirstDate();
    if (mYearPicker) {
        mYearPicker->Draw(g, *this);
        return;
    }
    const int64_t rows = WeeksPerMonth;
    // Without rows there are no cells to size.
    const float ch = rows >= 1 ? float(double(g.Height() - pp::kHeaderHeight) / double(rows)) : 0.0f;
    const Date shown = DisplayDate() ? *DisplayDate() : today;
    const Colors& c = MyColors;

    pp::Background(g, *this);
    pp::HeaderBand(g, *this, [this](Graphics& h) { DrawBackground(h); });
    pp::Arrows(g, c[22]);
    pp::Title(g, *this, CalendarNameAt(MonthNames, shown.Month()) + " " + QString::number(shown.Year()));

    // Comes before Bold is set for the day numbers, because it leaves the weekday names' weight
    // and text size on g.
    drawPickerDayNames(g, cw);

    g.Bold = MyStyle.PDayNumberBold;
    const int64_t align = MyStyle.PDayNumberAlign;
    // Centred cells start at the left edge, other alignments one pixel further in; each new row
    // returns to this x.
    const float rowStart = align == 1 ? 0.0f : 1.0f;
    float cx = rowStart, cy = float(pp::kHeaderHeight);
    const int64_t cells = rows >= 1 ? rows * 7 : 0;
    // Days are matched and ranged as text, so the selection test relies on SQLDate texts sorting
    // in date order. Both ends of the selection count as selected, and with one end missing no day
    // does.
    const QString todayText = today.SQLDate(), shownText = shown.SQLDate();
    const std::optional<QString> selFrom = SelStart ? std::optional(SelStart->SQLDate()) : std::nullopt;
    const std::optional<QString> selTo = SelEnd ? std::optional(SelEnd->SQLDate()) : std::nullopt;
    for (int64_t i = 1; i <= cells; ++i) {
        const QString day = d.SQLDate();
        const bool isToday = day == todayText;
        const bool selected = selFrom && selTo && *selFrom <= day && day <= *selTo;
        // LastDayOver is compared with i, so it counts cells from 1, row by row.
        pp::CellMark(g, *this, cx, cy, cw, ch, isToday, selected, i == LastDayOver || day == shownText,
                     i == LastDayOver);
        bool drawNumber = true;
        if (d.Month() != shown.Month()) {
            g.ForeColor = c[23];
            // Days of other months in the background colour disappear.
            if (c[23] == c[19]) {
                g.FillRect(cx, cy, std::ceil(double(cw)), std::ceil(double(ch)));
                drawNumber = false;
            }
        } else {
            g.ForeColor = (StyleType() == 5 && isToday) ? c[26] : c[24];
        }
        if (drawNumber) pp::CellText(g, QString::number(d.Day()), align, cx, cy, cw, ch);
        // Relies on Date carrying a day past the month's end into the next month, so that one date
        // can walk across month borders.
        d.SetDay(d.Day() + 1);
        if (i % 7 == 0) {
            cy += ch;
            cx = rowStart;
        } else {
            cx += cw;
        }
    }
    pp::ColumnLines(g, *this, 7, cw);
    pp::Frame(g, *this);
}

// The weekday names over the day grid, shortened alike until all fit.
void CalendarView::drawPickerDayNames(Graphics& g, float cw) {
    const Colors& c = MyColors;
    g.TextSize = 0;
    g.Bold = MyStyle.PDayNameBold;
    const int64_t fdow = FirstDayOfWeek();
    std::vector<QString> names;
    for (int64_t j = 0; j <= 6; ++j) {
        // Weekday numbers run from 1 to 7: a week that starts on 2 reads entries 2 to 7 and then 8
        // - 7 = 1.
        int64_t n = fdow + j;
        while (n > 7) n -= 7;
        names.push_back(CalendarTitleCase(CalendarNameAt(DayNames, n)));
    }
    const int64_t len = PickerDayNameLength(double(cw) - 2, names, [&g](const QString& s) { return g.StringWidth(s); });
    g.ForeColor = c[3];
    for (int64_t j = 0; j <= 6; ++j) {
        const QString name = len ? names[size_t(j)].left(int(len)) : names[size_t(j)];
        const double w = g.StringWidth(name);
        const double left = double(float(j) * cw);
        double x = left + 1;
        // Centring keeps at least one pixel on the left. Right alignment caps the width at four
        // less than the column, so a long name starts three pixels in instead of reaching into the
        // column before it.
        if (MyStyle.PDayNameAlign == 1)
            x = left + double(std::max<int64_t>(1, int64_t(std::trunc(double(cw) - w)) / 2));
        else if (MyStyle.PDayNameAlign != 0)
            x = left + (double(cw) - 1) - std::min(double(cw) - 4, w);
        g.DrawString(name, x, 36);
    }
}

// Paints the month level as three rows of four cells, with the same layers and the same hand-over
// to an installed year picker as DrawPicker. Here the header takes the displayed year alone as its
// title.
void CalendarView::DrawPickerMonth(Graphics& g) {
    const float cw = float(double(g.Width()) / 4.0);
    const Date today = Now();
    Date d = FirstDate();
    // January is set first because its 31 days can hold whatever day d has. Day 1 then keeps the
    // month steps in the loop from spilling over, as 31 January plus one month would.
    d.SetMonth(1);
    d.SetDay(1);
    if (mYearPicker) {
        mYearPicker->Draw(g, *this);
        return;
    }
    const float ch = float(double(g.Height() - pp::kHeaderHeight) / 3.0);
    const Colors& c = MyColors;

    pp::Background(g, *this);
    pp::HeaderBand(g, *this, [this](Graphics& h) { DrawBackground(h); });
    pp::Arrows(g, c[22]);
    const std::optional<Date>& shown = DisplayDate();
    pp::Title(g, *this, QString::number(shown ? shown->Year() : today.Year()));

    const int64_t align = MyStyle.PDayNumberAlign;
    const float rowStart = align == 1 ? 0.0f : 1.0f;
    float cx = rowStart, cy = float(pp::kHeaderHeight);
    g.Bold = MyStyle.PDayNumberBold;
    for (int64_t i = 1; i <= 12; ++i) {
        const int64_t m = d.Month();
        const bool selected = SelStart && SelEnd && SelStart->Month() <= m && m <= SelEnd->Month();
        pp::CellMark(g, *this, cx, cy, cw, ch, m == today.Month(), selected,
                     i == LastDayOver || (shown && shown->Month() == m), i == LastDayOver);
        const bool current = StyleType() == 5 && m == today.Month() && d.Year() == today.Year();
        g.ForeColor = current ? c[26] : c[24];
        // Unlike day numbers, month names are drawn with the column width as their wrap argument
        // and with condense on.
        pp::CellText(g, CalendarNameAt(MonthNames, m), align, cx, cy, cw, ch, double(cw), true);
        d.SetMonth(d.Month() + 1);
        if (i % 4 == 0) {
            cy += ch;
            cx = rowStart;
        } else {
            cx += cw;
        }
    }
    pp::ColumnLines(g, *this, 4, cw);
    pp::Frame(g, *this);
}
