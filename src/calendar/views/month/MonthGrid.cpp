// The month view's grid: header band, day columns, one cell per day with its
// marks and number, grid lines, week-number badges and the frame.
#include "calendar/control/CalendarPaint.h"
#include "calendar/control/CalendarView.h"
#include "calendar/views/month/MonthText.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"

#include <algorithm>
#include <cmath>

namespace {

// Weekday number (1 Sunday .. 7 Saturday) shown in column k.
int weekdayOfColumn(int k, int firstDayOfWeek) {
    // With Monday first (2), column 5 gives 7, Saturday, and column 6 gives 8 % 7 = 1, Sunday. The
    // sum 7 is taken apart because its remainder would be 0, which is no weekday.
    const int s = k + firstDayOfWeek;
    return s == 7 ? 7 : s % 7;
}

// DayNames is indexed by the weekday number itself, so Sunday is at 1; a list that is too short
// gives a blank name instead of a read past its end.
QString dayName(int wd) {
    return wd < int(CalendarView::DayNames.size()) ? CalendarView::DayNames[size_t(wd)] : QString();
}

}  // namespace

// The order is the layering: column fills first, then the day cells' marks over them, and the
// lines and frame last, since the marks fill whole cells and would cover them.
void CalendarView::DrawBackgroundMonth(orv::Graphics& g, int64_t weeks, float colW, float rowH, bool markToday) {
    g.TextFont = TextFont;
    if (!TransparentBackground) {
        g.ForeColor = MyColors[10];
        g.FillRect(0, 0, g.Width(), int(HeaderHeight));
    }
    drawMonthColumns(g, weeks, colW, rowH, markToday);
    drawMonthTitle(g);
    drawMonthDays(g, weeks, colW, rowH, markToday);
    drawMonthLines(g, weeks, colW, rowH);
}

// The weekday names in the header, and the columns' fills below it.
void CalendarView::drawMonthColumns(orv::Graphics& g, int64_t weeks, float colW, float rowH, bool markToday) {
    const CalendarStyles& st = MyStyle;
    const int header = int(HeaderHeight);
    const int fdow = int(FirstDayOfWeek());
    const orv::Date today = Today;
    g.TextSize = st.MDayNameTextSize;
    float p = 0;
    if (st.MDayNameAlign == 0)
        p = st.TextPadding;
    else if (st.MDayNameAlign != 1)
        p = colW - st.TextPadding;

    // One tile per paint, stamped into every cell, instead of a gradient per cell.
    std::optional<orv::Picture> tile;
    // The tile is rounded up to whole pixels, so with columns of 100.4 it is 101 wide and
    // neighbours overlap a little instead of leaving a gap. With a gradient the weekend colour is
    // not used.
    if (st.GradientBack)
        tile = monthtext::Painted(int(std::ceil(colW)), int(std::ceil(rowH)), [&](orv::Graphics& t) {
            calpaint::gradient(t, 0, t.Height(), MyColors[12], MyColors[29], true, 0);
        });

    // Negative when today comes before the first weekday in number: a Sunday (1) in a week from
    // Monday (2) gives -1, and the + 7 in the test below finds it in column 6.
    const int todayColumnDiff = today.DayOfWeek() - fdow;
    for (int k = 0; k <= 6; ++k) {
        const float x0 = float(k) * colW;
        const int wd = weekdayOfColumn(k, fdow);
        const QString name = monthtext::Titlecase(dayName(wd));
        g.ForeColor = MyColors[3];
        g.Bold = false;
        if (markToday && StyleType() == 5 && (k == todayColumnDiff || k == todayColumnDiff + 7)) {
            g.ForeColor = MyColors[27];
            g.FillRect(x0, 29, colW, 19);
            g.ForeColor = MyColors[3];
            g.Bold = true;
        }
        switch (st.MDayNameAlign) {
        case 0: g.DrawString(name, x0 + p, 43, colW - 2 * p, true); break;
        case 1: {
            // The cast comes before the division, so the offset is whole pixels: a name 41 wide in
            // a column of 100 starts at 59 / 2 = 29. The minimum of 1 keeps a name wider than its
            // column from starting in the one before.
            const int t = int(colW - float(g.StringWidth(name))) / 2;
            g.DrawString(name, x0 + std::max(1, t), 43, colW - 2, true);
            break;
        }
        case 3: break;
        // Right-aligned, but starting no less than 3 pixels into the column: with p at 95, a name
        // 120 wide is moved back by 92 only, and its end is what gets lost.
        default: g.DrawString(name, x0 + p - std::min(double(p) - 3, g.StringWidth(name)), 43, colW, true); break;
        }
        if (tile) {
            for (int64_t r = 0; r < weeks; ++r) g.DrawPicture(*tile, x0, float(header) + float(r) * rowH);
        } else {
            g.ForeColor = (ColorWeekend && (wd == 7 || wd == 1)) ? MyColors[11] : MyColors[12];
            g.FillRect(x0, header, std::ceil(colW), g.Height() - header);
        }
    }
}

// The month and year above the weekday names.
void CalendarView::drawMonthTitle(orv::Graphics& g) {
    const orv::Date display = DisplayDate().value_or(Today);
    g.ForeColor = MyColors[2];
    g.Bold = true;
    g.TextSize = MyStyle.MTitleTextSize;
    const int64_t m = display.Month();
    const QString year = QString::number(display.Year());
    const QString title = (m < int64_t(MonthNames.size()) ? MonthNames[size_t(m)] : QString::number(m)) + " " + year;
    const int x = int(g.Width() - g.StringWidth(title)) / 2;
    g.DrawString(title, x, 25, g.Width(), true);
}

// One cell per day: its marks, then its number.
void CalendarView::drawMonthDays(orv::Graphics& g, int64_t weeks, float colW, float rowH, bool markToday) {
    const CalendarStyles& st = MyStyle;
    const int header = int(HeaderHeight);
    const orv::Date display = DisplayDate().value_or(Today);
    const QString todaySQL = Today.SQLDate();
    orv::Date d = FirstDate();
    g.TextSize = st.MDayNameTextSize;
    g.Bold = false;
    // Cell tops are 13 above this, so the first row's marks begin one pixel below the header,
    // clear of the line that drawMonthLines puts there.
    float ref = float(header) + 14;
    float b0 = 1;
    if (st.MDayNumberAlign == 0)
        b0 = st.MDayNumberPadding;
    else if (st.MDayNumberAlign != 1)
        b0 = colW - st.MDayNumberPadding;
    float tx = b0;

    const std::optional<orv::Date> selStart = SelStart, selEnd = SelEnd;
    const QString selFrom = selStart ? selStart->SQLDate() : QString();
    const QString selTo = selEnd ? selEnd->SQLDate() : QString();
    const int64_t cells = weeks * 7;
    for (int64_t i = 1; i <= cells; ++i) {
        MonthDayCell cell;
        cell.x = 1 + float((i - 1) % 7) * colW;
        cell.top = ref - 13;
        cell.textX = tx;
        cell.baseline = ref + float(st.MDayNumberTop);
        const QString sql = d.SQLDate();
        cell.today = markToday && sql == todaySQL;
        cell.otherMonth = d.Month() != display.Month();
        // Compares dates as text, which relies on SQLDate sorting in date order. Both ends are
        // included, and a selection with only one end set marks nothing.
        cell.selected = selStart && selEnd && selFrom <= sql && sql <= selTo;
        drawMonthDay(g, d, i, cell, colW, rowH);
        // Counts on SetDay to carry a day past the month's end into the next month, as the grid
        // runs across months.
        d.SetDay(d.Day() + 1);
        if (i % 7 == 0) {
            ref += rowH;
            tx = b0;
        } else {
            tx += colW;
        }
    }
}

// Paints one cell from the back forward: today, other month, selection, day band, then the number.
// Each fill goes over those before it, so a selected day shows the selection colour even when it
// is today.
void CalendarView::drawMonthDay(orv::Graphics& g, const orv::Date& d, int64_t i, const MonthDayCell& cell, float colW,
                                float rowH) {
    const CalendarStyles& st = MyStyle;
    const float cx = cell.x, top = cell.top, tx = cell.textX;
    const bool isToday = cell.today, otherMonth = cell.otherMonth, selected = cell.selected;
    g.Bold = false;
    if (isToday) {
        g.ForeColor = MyColors[7];
        g.FillRect(cx, top, colW, StyleType() == 5 ? 5 : rowH);
    }
    if (st.MOtherMonthFill && otherMonth) {
        g.ForeColor = MyColors[18];
        g.FillRect(cx, top, colW, rowH);
    }
    if (selected) {
        g.ForeColor = MyColors[9];
        g.FillRect(cx, top, colW, rowH);
    }
    if (st.MDayBand) {
        g.ForeColor = MyColors[6];
        g.FillRect(cx, top, colW, 16);
    }

    QString text;
    // With the header names switched off, the first week carries them beside its numbers, as in
    // "Mon. 5". The month name and bold for a first of the month are left out there.
    if (i <= 7 && st.MDayNameAlign == 3) {
        text = dayName(weekdayOfColumn(int(i - 1), int(FirstDayOfWeek()))).left(3) + ". " + QString::number(d.Day());
    } else {
        text = QString::number(d.Day());
        if (d.Day() == 1 && st.MFirstDayMonthName && d.Month() < int64_t(MonthNames.size()))
            text += " " + MonthNames[size_t(d.Month())];
        if (d.Day() == 1 && st.MFirstDayBold) g.Bold = true;
    }

    // In style 5 today is only a strip 5 high, so the number can take the strip's colour. In the
    // other styles that colour fills the whole cell and would swallow the number.
    if (isToday && StyleType() == 5) {
        g.ForeColor = MyColors[7];
        g.Bold = true;
    } else {
        g.ForeColor = otherMonth ? MyColors[5] : MyColors[4];
    }
    if (selected && st.MHighlightSelectedText) g.ForeColor = MyColors[28];

    const float y = cell.baseline;
    if (st.MDayNumberAlign == 0)
        g.DrawString(text, tx, y);
    else if (st.MDayNumberAlign == 1)
        g.DrawString(text, tx + float(int(colW - float(g.StringWidth(text))) / 2), y);
    else
        g.DrawString(text, tx - float(g.StringWidth(text)), y);
}

// The grid lines, the week-number badges and the frame.
void CalendarView::drawMonthLines(orv::Graphics& g, int64_t weeks, float colW, float rowH) {
    const CalendarStyles& st = MyStyle;
    const int header = int(HeaderHeight);
    g.ForeColor = MyColors[1];
    // Only the six lines between columns are drawn; the outer edges are left to the frame, which
    // depends on Border.
    for (int k = 1; k <= 6; ++k) {
        const float x = colW * float(k);
        g.DrawLine(x, header, x, g.Height() - 1);
    }
    for (int64_t r = 0; r < weeks; ++r) {
        const float y = float(header) + rowH * float(r);
        g.DrawLine(0, y, g.Width() - 1, y);
    }

    if (DisplayWeeknumber) {
        // The badge keeps to the side away from the day number: with left-aligned numbers and
        // columns of 100 it covers 76 to 89 of the first column, otherwise it starts at 11.
        const float bx = st.MDayNumberAlign == 0 ? colW - 24 : 11;
        orv::Date e = FirstDate();
        float by = float(header) + 5;
        g.TextSize = 9;
        for (int64_t r = 0; r < weeks; ++r) {
            g.ForeColor = MyColors[15];
            g.FillRoundRect(bx, by, 13, 10, 4, 4);
            g.ForeColor = MyColors[14];
            const QString t = QString::number(e.WeekOfYear());
            g.DrawString(t, bx + (13 - g.StringWidth(t)) / 2, by + 8);
            e.SetDay(e.Day() + 7);
            by += rowH;
        }
    }

    if (Border) {
        g.ForeColor = MyColors[0];
        g.DrawRect(0, header, g.Width(), g.Height() - header);
    }
}
