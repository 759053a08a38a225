// The year view: small month grids whose days take the colours of their
// events, and the per-day colours they are painted from.
#include "calendar/control/CalendarView.h"
#include "calendar/views/year/CalendarYearColors.h"
#include "calendar/views/year/YearGeometry.h"

#include <array>
#include <cmath>

using orv::Date;

// Rebuilds DayColor so that index 1 is the view's first date. It sorts the events for the span,
// lists the start of each day, reduces the events to spans and leaves the colouring to
// ComputeYearDayColors. The order of DisplayEvents carries through to the result: it decides which
// colour a day gets in single mode and how its stripes are stacked.
void CalendarView::SetDayColor() {
    const Date first = FirstDate(), last = LastDate();
    DayColor.clear();
    DayColor.resize(367);
    const bool heat = YearHeatMap();
    SortEvents(first, last, false, heat ? false : !YearMultipleEvents());

    std::vector<double> dayStart(367, 0.0);
    Date d = first;
    // Fills 366 days whatever the length of the year, so a common year simply has one further day.
    for (size_t n = 1; n <= 366; ++n) {
        dayStart[n] = d.TotalSeconds();
        d.SetDay(d.Day() + 1);
    }
    std::vector<YearColorSpan> spans;
    spans.reserve(DisplayEvents.size());
    for (const CalendarEventPtr& e : DisplayEvents) {
        if (!e || !e->StartDate) continue;
        const double start = e->StartSeconds();
        // An event without an end is taken to end at its start, which colours one day.
        spans.push_back({start, e->EndDate ? e->EndSeconds() : start, e->EventColor});
    }
    const YearColorMode mode = heat                   ? YearColorMode::HeatMap
                               : YearMultipleEvents() ? YearColorMode::MultipleColors
                                                      : YearColorMode::SingleColor;
    DayColor = ComputeYearDayColors(dayStart, spans, mode);
}

// Paints the whole view: background, then month by month a shared template with that month's title
// and days on top. Heights below 50 draw nothing at all, and an undrawable layout leaves just the
// background. The flag b allows today's mark.
void CalendarView::DrawBackgroundYear(Graphics& g, bool printing, bool b) {
    const int64_t W = g.Width(), H = g.Height();
    if (H < 50) return;
    // Set before the layout and the template are made, since both take the header's height from
    // it.
    HeaderHeight = 22;
    Date month = FirstDate();
    g.TextFont = TextFont;
    if (!printing && !TransparentBackground) {
        g.ForeColor = MyColors[13];
        g.FillRect(0, 0, double(W), double(H));
    }
    const YearLayout l = ComputeYearLayout(W, H, YearMonthsAmount(), minHGap, minVGap, HeaderHeight);
    if (!l.drawable) return;
    // Everything that is the same for every month is drawn once.
    const orv::Picture tpl = yearMonthTemplate(l);

    // With an empty display list the colours are worked out now; otherwise DayColor is used as it
    // stands.
    if (DisplayEvents.empty()) SetDayColor();

    // Filled while month 0 is drawn and read by the later ones, so the loop has to start there.
    std::array<double, 32> numberWidth{};
    for (int64_t i = 0; i < l.monthsShown; ++i) {
        drawYearMonth(g, l, tpl, i, month, b, numberWidth);
        // Going to day 1 first keeps the month step exact when the first date is late in its
        // month; 31 January plus one month would overshoot February.
        month.SetDay(1);
        month.SetMonth(month.Month() + 1);
    }
}

// The frame of one small month: the header band with the weekday initials,
// the day cells' fills and the lines between them.
orv::Picture CalendarView::yearMonthTemplate(const YearLayout& l) {
    const Colors& c = MyColors;
    const int64_t cw = l.cellWidth, ch = l.cellHeight, hh = HeaderHeight;
    const int64_t fdow = FirstDayOfWeek();
    orv::Picture tpl(int(l.templateWidth), int(l.templateHeight), false);
    Graphics& t = tpl.Graphics();
    t.ForeColor = c[10];
    t.FillRect(0, 0, double(l.templateWidth), double(hh));
    t.TextFont = TextFont;
    t.TextSize = MyStyle.YDayTextSize;
    t.Bold = false;
    const double ascent = t.TextAscent();
    // Puts the initials on the header's second text line and leaves the first to the title from
    // drawYearMonth.
    const float nameBaseline = float(t.TextHeight() + ascent);
    for (int64_t j = 0; j <= 6; ++j) {
        // Turns a column into a weekday from 1 to 7: with a first day of 2, column 0 gives 2 and
        // column 6 gives 1.
        const int64_t d = ((j + fdow - 1) % 7) + 1;
        QString name = CalendarTitleCase(CalendarNameAt(DayNames, d).left(2));
        if (t.StringWidth(name) > double(cw - 2)) name = name.left(1);
        t.ForeColor = c[3];
        const int64_t inset = std::max<int64_t>(1, int64_t(std::trunc(double(cw) - t.StringWidth(name))) / 2);
        t.DrawString(name, double(j * cw + inset), nameBaseline);
        const bool weekend = ColorWeekend && (d == 7 || d == 1);
        t.ForeColor = weekend ? c[11] : c[12];
        // One pixel wider than the cell, so that the last column also fills the closing pixel at 7
        // * cw. In the other columns the next fill covers it.
        t.FillRect(double(j * cw), double(hh), double(cw + 1), double(l.templateHeight - hh));
    }
    auto line = [&](int64_t form, double x1, double y1, double x2, double y2, bool vertical) {
        if (form == 1) {
            t.DrawLine(x1, y1, x2, y2);
        } else if (form == 2) {
            DrawDottedLine(t, int64_t(x1), int64_t(y1), int64_t(x2), int64_t(y2));
        } else if (form == 3) {
            // Form 3 is a pair of lines, entry 1 just before the position and entry 25 on it.
            // Entry 1 is restored afterwards because the next call expects it.
            const double dx = vertical ? 1 : 0, dy = vertical ? 0 : 1;
            t.DrawLine(x1 - dx, y1 - dy, x2 - dx, y2 - dy);
            t.ForeColor = c[25];
            t.DrawLine(x1, y1, x2, y2);
            t.ForeColor = c[1];
        }
    };
    t.ForeColor = c[1];
    for (int64_t j = 1; j <= 6; ++j)
        line(MyStyle.YDayLines, double(j * cw), double(hh), double(j * cw), double(hh + 6 * ch), true);
    if (MyStyle.YWeekLines != 0) {
        // The rectangle closes the grid on all sides, so the loop draws only the top line of each
        // row.
        t.DrawRect(0, double(hh), double(7 * cw + 1), double(6 * ch + 1));
        for (int64_t j = 0; j <= 5; ++j)
            line(MyStyle.YWeekLines, 0, double(hh + j * ch), double(7 * cw), double(hh + j * ch), false);
    }
    if (Border) {
        t.ForeColor = c[0];
        t.DrawRect(0, 0, double(l.templateWidth), double(l.templateHeight));
    }
    return tpl;
}

// Month index i of the view: its frame, its title and its 42 days.
void CalendarView::drawYearMonth(Graphics& g, const YearLayout& l, const orv::Picture& tpl, int64_t i,
                                 const Date& month, bool b, std::array<double, 32>& numberWidth) {
    const int64_t cw = l.cellWidth, ch = l.cellHeight, hh = HeaderHeight;
    const double ox = l.OriginX(i), oy = l.OriginY(i);
    const int64_t fx = l.FloorOriginX(i), fy = l.FloorOriginY(i);
    // The template goes to the rounded-down origin to keep its lines on whole pixels, while the
    // title uses the fractional one.
    g.DrawPicture(tpl, double(fx), double(fy));

    g.ForeColor = MyColors[2];
    g.Bold = true;
    g.TextSize = MyStyle.YTitleTextSize;
    // Months past December carry their own year.
    const QString title = CalendarNameAt(MonthNames, month.Month()) + " " + QString::number(month.Year());
    const double room = double(7 * cw);
    // A title wider than the month starts at its left edge instead of reaching into the neighbour.
    const int64_t titleInset = std::max<int64_t>(0, int64_t(std::trunc(room - g.StringWidth(title))) / 2);
    g.DrawString(title, ox + double(titleInset), oy + g.TextAscent(), room, true);

    g.TextSize = MyStyle.YDayTextSize;
    const double ascent = g.TextAscent();
    if (i == 0)  // every month's numbers share the font
        for (int64_t n = 1; n <= 31; ++n) numberWidth[size_t(n)] = g.StringWidth(QString::number(n));
    const int64_t fdow = FirstDayOfWeek();
    Date cell(month.Year(), month.Month(), 1);
    const int64_t w = cell.DayOfWeek();
    // Goes back to the first weekday on or before the 1st. With first day 2 and the 1st on weekday
    // 4, the day is -1, two days earlier. If both are equal the result is -6, a full week of the
    // month before; even then seven leading days and 31 own days fit into 42 cells.
    cell.SetDay(w <= fdow ? 1 + fdow - w - 7 : 1 + fdow - w);
    const QString todayText = Today.SQLDate();
    const bool markToday = b && month.Month() == Today.Month();
    YearCell at;
    // Day numbers counted from here give the index into DayColor, where the first date is 1.
    at.firstDay = FirstDate().DayNumber();
    at.x = fx;
    // Cut to a whole pixel once; each row then adds a whole cell height, so the numbers keep the
    // same place in every row.
    at.baseline = std::trunc(oy + double(hh) + double(int64_t(std::trunc(double(ch) - g.TextHeight())) / 2) + ascent);
    for (int64_t n = 1; n <= 42; ++n) {
        // Whole-number division gives the row: cells 1 to 7 are row 0, cell 8 is row 1.
        at.top = double(fy + hh + (n - 1) / 7 * ch);
        at.own = cell.Month() == month.Month();
        at.today = markToday && at.own && cell.SQLDate() == todayText;
        drawYearDay(g, l, cell, at, numberWidth);
        cell.SetDay(cell.Day() + 1);
        if (n % 7 == 0) {
            at.baseline += double(ch);
            at.x = fx;
        } else {
            at.x += cw;
        }
    }
}

// One day cell: today's mark, the colours of its events, its number.
void CalendarView::drawYearDay(Graphics& g, const YearLayout& l, const Date& cell, const YearCell& at,
                               const std::array<double, 32>& numberWidth) {
    const Colors& c = MyColors;
    const int64_t cw = l.cellWidth, ch = l.cellHeight;
    const int64_t cx = at.x;
    const double top = at.top;
    // Painted before the event colours, which may cover the fill but not the frame: they stay one
    // pixel inside it.
    if (at.today) {
        g.ForeColor = c[7];
        g.FillRect(double(cx + 1), top + 1, double(cw - 1), double(ch - 1));
        g.ForeColor = mixColor(c[7], c[1], 96);
        g.DrawRect(double(cx), top, double(cw + 1), double(ch + 1));
    }
    Color number = at.own ? c[4] : c[5];
    const int64_t index = cell.DayNumber() - at.firstDay + 1;
    // Days of neighbouring months get no colour here, and neither do days beyond the end of
    // DayColor, which a view of more than twelve months can reach.
    const CalendarYearColors* dc =
        (at.own && index >= 1 && index < int64_t(DayColor.size())) ? DayColor[size_t(index)].get() : nullptr;
    if (dc && dc->Count() > 0) {
        const int64_t count = dc->Count();
        if (count == 1) {
            g.ForeColor = dc->FirstColor();
            g.FillRect(double(cx + 1), top + 1, double(cw - 1), double(ch - 1));
        } else {
            const double stripe = double(YearStripeHeight(ch, count));
            for (int64_t k = 0; k < count; ++k) {
                g.ForeColor = dc->EventColor[size_t(k)];
                g.FillRect(double(cx + 1), YearStripeTop(top, ch, count, k), double(cw - 1), stripe);
            }
        }
        // The first colour alone decides, even when the number lies over several stripes.
        if (YearDayNumberInverted(dc->FirstColor())) number = InvertColor(c[4]);
    }
    g.ForeColor = number;
    const int64_t day = cell.Day();
    // The clamp keeps the index inside the widths measured for 1 to 31.
    const double nw = numberWidth[size_t(std::clamp<int64_t>(day, 1, 31))];
    g.DrawString(QString::number(day), double(cx + int64_t(std::trunc(double(cw) - nw)) / 2), at.baseline);
}
