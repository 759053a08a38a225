// The hour grid of the week, day and n-day views: header, time column, day
// columns with today, weekend and night colouring, lines and hour labels.
#include "calendar/control/CalendarPaintCache.h"
#include "calendar/control/CalendarView.h"
#include "calendar/views/week/WeekGeometry.h"
#include "calendar/views/week/WeekText.h"

#include <algorithm>
#include <cmath>

using orv::Color;
using orv::Date;
using orv::Graphics;

namespace {

// Rebuilds the date from its day parts to drop the time of day, so that the hours set on it
// afterwards stay on the same day.
Date AtMidnight(const Date& d) { return Date(d.Year(), d.Month(), d.Day()); }

}  // namespace

// The hour labels in the time column, one on each hour line that shows.
void CalendarView::drawHourLabels(Graphics& g, const Date& first, double offset) {
    // Inside this clip y counts from the lower edge of the all-day band, and labels scrolled above
    // that edge are cut off instead of running into the band.
    Graphics L = g.Clip(0, ViewHeight, g.Width(), g.Height() - ViewHeight);
    L.ForeColor = MyColors.TimeColor;
    const double labelSize = MyStyle.WTimeTextSize;
    L.TextSize = labelSize;

    Date H = AtMidnight(first);
    const int64_t firstDay = H.DayNumber();
    H.SetHour(1);
    // Baseline of the label for row 1. Half the ascent moves the text down so that it sits centred
    // on its hour line: with rows of 40, an offset of 100, an ascent of 12 and no style offset, y
    // is 40 - 100 + 6 - 1 = -55.
    int64_t y = int64_t(HourHeight - offset + int64_t(g.TextAscent()) / 2 - 1 + MyStyle.WTimeOffset);
    int64_t firstRow = 1;
    // Row 0 gets a label only when it stands for the folded night or when the style moves labels
    // down by at least a pixel; y and H then step back one row together.
    if (HideNightTime || MyStyle.WTimeOffset >= 1) {
        y -= HourHeight;
        H.SetHour(0);
        firstRow = 0;
    }

    const QString format = MyStyle.WTimeFormat;
    // A day half in parentheses is a request to show it on selected labels only; without the
    // marker the format is used as it is for each row.
    const bool marker = weekview::ContainsCI(format, QStringLiteral("(a)"));
    bool markerShown = false;
    for (int64_t l = firstRow; l <= VisibleHours(); ++l) {
        QString pattern = format;
        if (marker) {
            // The first label that shows in full and the one of noon keep the day half.
            const bool firstShown = !markerShown && y > L.TextAscent() - L.TextHeight() / 2;
            markerShown = markerShown || firstShown;
            if (firstShown || H.Hour() == 12) {
                // Two exact replacements keep the letter's case, so "(A)" becomes "A" and "(a)"
                // becomes "a". The other labels lose the marker altogether.
                pattern = weekview::ReplaceFirst(pattern, QStringLiteral("(A)"), QStringLiteral("A"));
                pattern = weekview::ReplaceFirst(pattern, QStringLiteral("(a)"), QStringLiteral("a"));
            } else {
                pattern = weekview::ReplaceFirstCI(pattern, QStringLiteral("(a)"), QString());
            }
        }
        // H goes in by value, so the hour that a folded night row sets for its end time does not
        // disturb the counting here.
        QString text = getTimeTextForWeek(pattern, l, firstRow, H);

        // In this style the day half is cut from the text and drawn smaller and higher beside the
        // digits. The alignment branch below then draws only what is left.
        if (StyleType() == 5 && MyStyle.WTimeAlign == 0) {
            QString half;
            if (weekview::ContainsCI(text, QStringLiteral(" AM"))) {
                text = weekview::ReplaceFirstCI(text, QStringLiteral("AM"), QString()).trimmed();
                half = QStringLiteral(" AM");
            } else if (weekview::ContainsCI(text, QStringLiteral("PM"))) {
                text = weekview::ReplaceFirstCI(text, QStringLiteral("PM"), QString()).trimmed();
                half = QStringLiteral(" PM");
            }
            if (!half.isEmpty()) {
                const int64_t halfY = y - int64_t(L.TextAscent()) / 2;
                // The width has to be measured before the size drops to 10, since the digits are
                // drawn at labelSize; the 5 is their left margin.
                const double halfX = int64_t(L.StringWidth(text)) + 5;
                L.TextSize = 10;
                L.DrawString(half, halfX, halfY);
                L.TextSize = labelSize;
            }
        }

        // A folded night row holds two times, so it is drawn small and from the left margin
        // whatever the alignment. The size is put back for the next row.
        if (text.contains(QStringLiteral(" - "))) {
            L.TextSize = 10;
            L.DrawString(text, 5, y, TimeWidth);
            L.TextSize = labelSize;
        } else if (MyStyle.WTimeAlign == 0) {
            L.DrawString(text, 5, y);
        } else if (MyStyle.WTimeAlign == 1) {
            L.DrawString(text, int64_t(TimeWidth - L.StringWidth(text)) / 2, y, TimeWidth);
        } else if (MyStyle.WTimeAlign == 2) {
            L.DrawString(text, TimeWidth - L.StringWidth(text) - 2, y, TimeWidth);
        }

        H.SetHour(H.Hour() + 1);
        // The folded row covers all hours up to the start of the day, so the next label jumps
        // there: with a start of 8 the rows read 0 - 8, then 8, then 9.
        if (HideNightTime && l == firstRow) H.SetHour(int64_t(DayStartHour));
        y += HourHeight;
        // Past the last hour of the day the labels stop.
        if (y > g.Height() || H.DayNumber() != firstDay) break;
    }
}

// Paints the background in dependent steps. The band layout reads DisplayEvents and sets
// ViewHeight, which the scroll offset and the later steps use, so both come first. The column
// fills would cover the lines and are drawn before them; labels and border go on top.
void CalendarView::DrawBackgroundWeek(Graphics& g, float ColumnWidth, bool HighlightToday) {
    const Date first = FirstDate();
    g.TextFont = TextFont;

    rebuildWeekDisplayList();
    layOutWeekBand(g, first);
    paintCache_->MarkDisplayList(DisplayEvents);

    // Baseline that centres the header text: a header of 30 with a text height of 16 and an ascent
    // of 12 gives 12 + 7 = 19. The corner and the column titles share it, so they line up.
    const int64_t B = int64_t(g.TextAscent() + int64_t(double(HeaderHeight) - g.TextHeight()) / 2);
    drawWeekCorner(g, first, B);
    const double offset = weekview::ScrollOffset(ViewHeight, VisibleHours(), g.Height(), HourHeight, ScrollPosition());
    drawWeekColumns(g, first, ColumnWidth, HighlightToday, B, offset);
    drawWeekLines(g, ColumnWidth, offset);
    drawHourLabels(g, first, offset);

    if (Border) {
        g.ForeColor = MyColors.BorderColor;
        g.DrawRect(0, HeaderHeight, g.Width(), g.Height() - HeaderHeight);
    }
}

// The height of the all-day band: as many rows as the busiest day needs,
// unless the user fixed it.
void CalendarView::layOutWeekBand(Graphics& g, const Date& first) {
    const int64_t rowHeight = MyStyle.WDayEventHeight;
    // -1 means automatic height, and lower values are brought up to it. A fixed height is held to
    // half the control, so the band cannot push the hour grid out of view.
    DayEventsHeight = std::max<int64_t>(-1, std::min<int64_t>(DayEventsHeight, g.Height() / 2));
    if (DisplayEvents.empty()) {
        ViewHeight = DayEventsHeight == -1 ? HeaderHeight + rowHeight + 4 : HeaderHeight + DayEventsHeight;
    } else {
        weekview::BandCount count(ViewDays);
        for (const auto& e : DisplayEvents)
            count.Add(weekview::DaysFrom(first, *e->StartDate), e->StartTime(), e->Length());
        // With a header of 30 and rows of 18, three items on the busiest day give 3 * 18 + 30 + 4
        // = 88. The minimum of one row, 52 here, holds when no entry belongs in the band.
        if (DayEventsHeight == -1)
            ViewHeight = int64_t(
                std::max<double>(HeaderHeight + rowHeight + 4, double(count.Largest() * rowHeight + HeaderHeight + 4)));
        else
            ViewHeight = HeaderHeight + DayEventsHeight;
    }
}

// The header's background, the time column, and in the corner the year and the week-number badge.
void CalendarView::drawWeekCorner(Graphics& g, const Date& first, int64_t B) {
    const int64_t rowHeight = MyStyle.WDayEventHeight;
    // Only the header strip is left unpainted for a transparent background; the time column below
    // it is filled either way.
    if (!TransparentBackground) {
        g.ForeColor = MyColors.HeaderBackColor;
        g.FillRect(0, 0, g.Width(), HeaderHeight);
    }
    g.ForeColor = MyColors.TimeBackColor;
    g.FillRect(0, HeaderHeight, TimeWidth, g.Height() - HeaderHeight);
    g.ForeColor = MyColors.DayNameColor;
    g.TextSize = MyStyle.WTimeTextSize;

    const QString year = QString::number(first.Year());
    g.DrawString(year, int64_t(TimeWidth - g.StringWidth(year)) / 2, B);
    if (DisplayWeeknumber) {
        g.ForeColor = MyColors.WeekNumberBackColor;
        // The badge takes the first row of the band, centred in the time column. The baseline of
        // its number is set so that the text box ends at the lower edge of that row.
        g.FillRoundRect((TimeWidth - 20) / 2.0, HeaderHeight + 3, 20, rowHeight - 4, 4, 4);
        const QString week = QString::number(first.WeekOfYear());
        g.ForeColor = MyColors.WeekNumberColor;
        g.DrawString(week, int64_t(TimeWidth - g.StringWidth(week)) / 2,
                     HeaderHeight + rowHeight - g.TextHeight() + g.TextAscent());
    }
}

// Long titles when the widest of a week's long dates fits a column.
bool CalendarView::weekLongTitles(Graphics& g, const Date& first, float ColumnWidth) {
    // One answer serves all columns, so long and short titles are not mixed. Eight days from the
    // first are measured even when the view shows fewer. With a header format set, the result is
    // false and the titles do not use it.
    bool longTitles = false;
    if (WeekHeaderTextFormat.isEmpty()) {
        // Today's title can be bold in this style, so the widths are taken in bold. The flag stays
        // set on g; drawWeekColumns resets it for each column.
        g.Bold = StyleType() == 5;
        double widest = 0;
        Date m = first;
        for (int i = 0; i < 8; ++i, m.AddDays(1))
            widest = std::max(widest, g.StringWidth(weekview::TrimmedDateTitle(m.LongDate())));
        // The 6 is the title's margin of 3 pixels on both sides.
        longTitles = ColumnWidth - 6 > double(int64_t(widest));
    }
    return longTitles;
}

// Each day's title and fill, with the night hours shaded.
void CalendarView::drawWeekColumns(Graphics& g, const Date& first, float ColumnWidth, bool HighlightToday, int64_t B,
                                   double offset) {
    Date D = first;
    // Night boundaries, relative to the top of the grid.
    double dayTop = 0, dayBottom = 0;
    // With rows of 40, a day from 8 and an offset of 100, the morning shade ends at 320 - 100 =
    // 220. When folded it is one row high and ends at 40 - 100 = -60, so nothing of it is drawn.
    if (DayStartHour > 0) dayTop = std::ceil(HourHeight * (HideNightTime ? 1.0 : double(DayStartHour)) - offset);
    if (DayEndHour > 0)
        dayBottom = std::floor(
            HourHeight * (HideNightTime ? double(DayEndHour - DayStartHour + 1) : double(DayEndHour)) - offset);

    // Night shading goes through this clip, so its x starts at the time column's edge, its y at
    // the band's, and it cannot spill into either.
    Graphics G = g.Clip(TimeWidth, ViewHeight, g.Width() - TimeWidth, g.Height() - ViewHeight);
    const bool longTitles = weekLongTitles(g, first, ColumnWidth);
    // Days are compared as date text, which leaves the time of day out of the match.
    const QString today = Today.SQLDate();
    for (int64_t i = 0; i < ViewDays; ++i) {
        const double x = TimeWidth + i * double(ColumnWidth);
        const QString title = WeekHeaderTextFormat.isEmpty()
                                  ? weekview::TrimmedDateTitle(longTitles ? D.LongDate() : D.AbbreviatedDate())
                                  : ParseDate(D, WeekHeaderTextFormat, QStringLiteral("Abbreviated Date"));
        const bool isToday = HighlightToday && D.SQLDate() == today;
        // Reset for each column, because measuring the titles or drawing today's may have left
        // bold on.
        g.Bold = false;
        Color titleColor = MyColors.DayNameColor;
        // WTodayHeader decides where today is marked: in the header strip here, or in the fill of
        // the whole column below.
        if (isToday && MyStyle.WTodayHeader) {
            g.ForeColor = MyColors.TodayColor;
            g.FillRect(x, 0, ColumnWidth, HeaderHeight);
            if (StyleType() == 5) {
                titleColor = MyColors.HighlightTextColor;
                g.Bold = true;
            }
        }
        g.ForeColor = titleColor;
        // Centres the title in whole pixels. In a column of 100 a title of 60 gets 17 extra pixels
        // after the margin; one too wide gets 0 and starts at the margin.
        g.DrawString(title, x + 3 + std::max<int64_t>(0, int64_t(ColumnWidth - 6 - g.StringWidth(title)) / 2), B,
                     ColumnWidth - 6, true);

        const bool weekend = D.DayOfWeek() == 7 || D.DayOfWeek() == 1;
        Color fill = MyColors.DayBackColor;
        // Today's colour wins over the weekend colour when the two meet.
        if (isToday && !MyStyle.WTodayHeader)
            fill = MyColors.TodayColor;
        else if (ColorWeekend && weekend)
            fill = MyColors.WeekendBackColor;
        g.ForeColor = fill;
        // Rounding the width up closes the gap a fractional column width would leave; the next
        // column paints over the overlap.
        g.FillRect(x, HeaderHeight, std::ceil(ColumnWidth), g.Height() - HeaderHeight);

        // A coloured weekend column gets no night shading, even when it is today. The others
        // derive the shade from their own fill, so today's column stays distinct at night too.
        if (!(ColorWeekend && weekend)) {
            G.ForeColor = ShiftColor(fill, -5.0f);
            const double gx = i * double(ColumnWidth);
            if (dayTop > 0) G.FillRect(gx, 0, std::ceil(ColumnWidth), std::min<double>(dayTop, G.Height()));
            if (dayBottom < g.Height() - ViewHeight)
                G.FillRect(gx, std::max(0.0, dayBottom), std::ceil(ColumnWidth), G.Height() - dayBottom);
        }
        D.AddDays(1);
    }
}

// The separators under the header and the band, the hour and half-hour lines, the day lines.
void CalendarView::drawWeekLines(Graphics& g, float ColumnWidth, double offset) {
    // Separator under the header and the lower edge of the all-day band.
    const int64_t right = g.Width() - 1;
    g.ForeColor = 0xD6D6D6;
    g.DrawLine(0, HeaderHeight, right, HeaderHeight);
    g.DrawLine(0, ViewHeight - 3, right, ViewHeight - 3);
    g.DrawLine(0, ViewHeight, right, ViewHeight);
    g.ForeColor = 0xEDEDED;
    g.DrawLine(0, ViewHeight - 2, right, ViewHeight - 2);
    g.ForeColor = 0xE1E1E1;
    g.DrawLine(0, ViewHeight - 1, right, ViewHeight - 1);

    // Hour and half-hour lines; only those below the band edge show.
    const Color halfColor = ShiftColor(MyColors.LineColor, MyStyle.WHalfHourShift);
    // These lines are drawn on g without a clip, in the control's own coordinates, so the
    // comparisons with ViewHeight keep scrolled-out lines off the band.
    int64_t y = int64_t(ViewHeight - offset);
    for (int64_t k = 0; k <= VisibleHours(); ++k) {
        if (y > ViewHeight) {
            g.ForeColor = MyColors.LineColor;
            g.DrawLine(MyStyle.WHourLineLeft, y, right, y);
        }
        const int64_t half = y + HourHeight / 2;
        if (half > ViewHeight) {
            g.ForeColor = halfColor;
            if (MyStyle.WHalfHourStyle != 0)
                DrawDottedLine(g, TimeWidth + 1, half, right, half);
            else
                g.DrawLine(TimeWidth + 1, half, right, half);
        }
        y += HourHeight;
        if (y > g.Height()) break;
    }

    g.ForeColor = MyColors.LineColor;
    // Each line stands on a column's left edge, so the first one divides the time column from the
    // days. They start at the header and cross the all-day band.
    for (int64_t k = 0; k < ViewDays; ++k) {
        const double x = TimeWidth + k * double(ColumnWidth);
        g.DrawLine(x, HeaderHeight, x, g.Height() - 1);
    }
}
