// The month view's events: each day's events stacked in rows below its number,
// bars across days for long and all-day events, a "+N" label for what does not
// fit, and the day pop-up last while it is open.
//
// Day indices and lengths are taken from the dates' wall-clock fields, so that
// a day that is 23 or 25 hours long (a daylight-saving change) still counts
// as one day.
#include "calendar/control/CalendarPaintCache.h"
#include "calendar/control/CalendarView.h"
#include "calendar/model/CalendarDrawPosition.h"
#include "calendar/views/month/MonthText.h"

#include "platform/Graphics.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

constexpr double kDay = 86400;

double wallSeconds(const orv::Date& d) { return double(d.DayNumber()) * kDay + double(d.SecondsOfDay()); }

// What the layout needs of one entry of the display list, read once.
struct Entry {
    CalendarEventPtr ev;
    int64_t startDay = 0;  // calendar day numbers
    int64_t endDay = 0;
    double start = 0;      // wall-clock seconds
    double length = 0;
    int64_t wholeDays = 0;
};

Entry entryOf(const CalendarEventPtr& ev) {
    Entry e;
    e.ev = ev;
    const orv::Date& s = *ev->StartDate;
    const orv::Date& end = ev->EndDate ? *ev->EndDate : s;
    e.startDay = s.DayNumber();
    e.endDay = end.DayNumber();
    e.start = wallSeconds(s);
    e.length = wallSeconds(end) - e.start;
    e.wholeDays = int64_t(e.length / kDay);
    return e;
}

}  // namespace

void CalendarView::DrawEventsMonth(orv::Graphics& g, int64_t weeks, float w, float h) {
    MonthHitBoxes.clear();
    if (h < 30 || w < 30 || weeks < 1 || Events.empty()) return;
    const CalendarStyles& st = MyStyle;
    const int rowH = int(st.MEventHeight);
    const int rowStep = rowH + 1;
    const int indent = int(st.TextPadding);
    const int inset = int(st.MEventInset);

    const orv::Date first = FirstDate();
    const orv::Date last = LastDate();
    if (DisplayEvents.empty() || DragEvent == 2) SortEvents(first, last, false, false);
    if (DisplayEvents.empty()) return;

    std::vector<Entry> list;
    list.reserve(DisplayEvents.size());
    for (auto& ev : DisplayEvents)
        if (ev && ev->StartDate) list.push_back(entryOf(ev));
    if (list.empty()) return;
    const size_t E = list.size() - 1;

    const int64_t cells = weeks * 7;
    const int64_t P = int64_t((h - 17 - float(st.MDayNumberTop)) / float(rowStep) - 1);
    if (P < 0) return;  // no room for a single event row
    CalendarDrawPosition grid(cells, P);

    const int64_t firstDay = first.DayNumber();
    const double firstWall = double(firstDay) * kDay;
    const auto dayIndex = [&](double wall) { return int64_t((wall - firstWall) / kDay); };
    // Entries outside the grid (a list left from another range) never reach past it.
    const auto clampedDay = [&](double wall) {
        return std::min(cells, int64_t(std::max(0.0, (wall - firstWall) / kDay)));
    };

    std::optional<int64_t> moreDay;
    if (MoreEventsDate) moreDay = MoreEventsDate->DayNumber();
    std::optional<int64_t> popupDay;
    if (MonthsPopup.Visible)
        if (auto d = orv::Date::ParseSQLDate(MonthsPopup.SQLDate)) popupDay = d->DayNumber();

    // The hidden events counted in each cell, and whether the cell is the one
    // they were hidden in: their hit boxes go to the cell's "+N" label.
    std::vector<std::vector<std::pair<CalendarEventPtr, bool>>> hiddenIn(size_t(cells + 1));
    // Rows that a shown entry covers on each day: the label keeps off them.
    std::vector<uint8_t> shownRows(size_t((cells + 1) * (P + 1)), 0);
    const auto markShown = [&](int64_t day, int64_t span, int64_t row) {
        for (int64_t d = day; d <= std::min(cells, day + std::max<int64_t>(0, span)); ++d)
            shownRows[size_t(d * (P + 1) + row)] = 1;
    };
    const auto labelRow = [&](int64_t day, int64_t last) {
        for (int64_t r = last; r >= 0; --r)
            if (!shownRows[size_t(day * (P + 1) + r)]) return r;
        return last;
    };

    // Start times repeat across a month: each text is made once a paint.
    std::map<int64_t, QString> times;
    const auto timeText = [&](const orv::Date& d) -> const QString& {
        QString& t = times[d.SecondsOfDay()];
        if (t.isEmpty()) t = d.ShortTime() + " ";
        return t;
    };

    const bool light = StyleType() == 5;
    float x = 0;
    float y0 = float(HeaderHeight) + 17 + float(st.MDayNumberTop);
    size_t cursor = 0;
    int64_t anchorX = 0, anchorY = 0;

    for (int64_t i = 1; i <= cells; ++i) {
        const int64_t cellDay = firstDay + i - 1;
        const double cellWall = double(cellDay) * kDay;
        bool open = true;
        for (size_t j = cursor; j <= E; ++j) {
            Entry& en = list[j];
            CalendarEvent& ev = *en.ev;
            if (en.startDay > cellDay) {
                cursor = j;
                break;
            }
            const bool beginsHere = en.startDay == cellDay || (i == 1 && en.start < cellWall);
            if (!beginsHere) {
                if (ev.Visible) continue;
                if (en.startDay < cellDay && en.endDay >= cellDay) grid.LockLast(dayIndex(en.start), en.wholeDays);
                continue;
            }
            if (open) {
                if (j < E && list[j + 1].startDay <= en.endDay && grid.Remain(clampedDay(list[j + 1].start), 0) < 1) {
                    open = false;
                } else {
                    const int64_t r = grid.Remain(clampedDay(en.start), 0);
                    if (r < 0 || (r == 0 && grid.Hidden[size_t(i)] > 0)) open = false;
                }
            }
            const int64_t row = grid.Search(clampedDay(en.start), en.wholeDays);
            const float T = y0 + float(row) * float(rowStep);

            if (!open) {
                grid.AddHidden(i, en.wholeDays);
                ev.Visible = false;
                for (int64_t c = i; c <= std::min(cells, i + std::max<int64_t>(0, en.wholeDays)); ++c)
                    hiddenIn[size_t(c)].push_back({en.ev, c == i});
                continue;
            }
            ev.Visible = true;
            markShown(clampedDay(en.start), en.wholeDays, row);

            const orv::Date& start = *ev.StartDate;
            const bool midnight = start.Hour() == 0 && start.Minute() == 0;
            const bool wholeDays = int64_t(en.length) % int64_t(kDay) == 0;
            if ((midnight && wholeDays) || en.length > kDay) {
                // A bar.
                int64_t n = int64_t(std::floor(en.length / kDay) + 1 - std::max(0.0, (firstWall - en.start) / kDay));
                if (midnight && wholeDays) ev.DayEvent = true;
                const orv::Color textColour = monthtext::AllDayTextColor(ev.EventColor, st.DayEventTextColor, light);
                const int64_t drawW = int64_t(float(n) * w);
                const bool wraps = n > 7 || x + float(n) * w > float(g.Width()) + 5;
                if (!wraps) {
                    DrawEvent(g, ev, int64_t(x + float(inset)), int64_t(T),
                              int64_t(w * float(std::max<int64_t>(1, std::min<int64_t>(n, 43))) - float(2 * inset)),
                              rowH, ev.DayEvent);
                } else {
                    const int64_t weekRow = (i - 1) / 7;
                    for (int64_t k = 0; n > 0; ++k) {
                        const float left = k == 0 ? x : float(inset);
                        const float top = T + h * float(k);
                        const int64_t segW = int64_t(w * float(std::min<int64_t>(7, n)) - float(2 * inset));
                        DrawEvent(g, ev, int64_t(left), int64_t(top), segW, rowH, ev.DayEvent);
                        if (k == 0) {
                            n = int64_t(float(n) - (7 - std::round(x / w)));
                            continue;
                        }
                        if (weekRow + k < weeks)
                            MonthHitBoxes.push_back({en.ev, int64_t(left), int64_t(top), segW, rowH});
                        g.ForeColor = textColour;
                        g.TextSize = st.MEventTextSize;
                        g.Bold = st.MDayEventBold;
                        if (ev.DayEvent)
                            monthtext::DrawCondensed(*paintCache_, g, ev.Title, left + float(indent), monthtext::RowBaseline(g, top, rowH),
                                         float(n) * w - float(2 * indent));
                        n -= 7;
                    }
                }
                ev.DrawX = x;
                ev.DrawY = int64_t(T);
                ev.DrawW = drawW;
                ev.DrawH = rowH;
                g.ForeColor = textColour;
                g.TextSize = st.MEventTextSize;
                g.Bold = st.MDayEventBold;
                const QString text = ev.DayEvent ? ev.Title : timeText(start) + ev.Title;
                monthtext::DrawCondensed(*paintCache_, g, text, x + float(indent), monthtext::RowBaseline(g, T, rowH),
                             std::max(1.0, en.length / kDay + 1) * w - 2 * indent);
            } else {
                // A single-day timed entry.
                ev.DrawX = x;
                ev.DrawY = int64_t(T);
                ev.DrawW = int64_t(w);
                ev.DrawH = rowH;
                g.ForeColor = ev.EventColor;
                if (st.MTimedEventStyle == 3)
                    DrawEvent(g, ev, int64_t(x + float(inset)), int64_t(T), int64_t(w - float(2 * inset) + 1), rowH,
                              false);
                g.TextSize = st.MEventTextSize;
                g.Bold = st.MTimeBold;
                const QString& time = timeText(start);
                const double baseline = monthtext::RowBaseline(g, T, rowH);
                monthtext::DrawCondensed(*paintCache_, g, time, x + float(indent), baseline, w - float(2 * indent));
                const float sw = float(paintCache_->TextWidth(g, time));
                g.Bold = st.MEventTitleBold;
                monthtext::DrawCondensed(*paintCache_, g, ev.Title, x + float(indent) + sw, baseline, w - float(indent) - sw);
            }
        }

        const int64_t hidden = grid.Hidden[size_t(i)];
        if (hidden > 0) {
            g.TextSize = st.MEventTextSize;
            g.ForeColor = 0x0000FF;
            // The last row, or the nearest one above it that no shown entry covers.
            const int64_t L = labelRow(i - 1, grid.LockLast(i - 1, 0));
            const bool underline = moreDay && *moreDay == cellDay;
            if (underline) g.Underline = true;
            const QString label = "+" + QString::number(hidden);
            const float top = y0 + float(L) * float(rowStep);
            g.DrawString(label, x + float(indent), monthtext::RowBaseline(g, top, rowH));
            // The hidden entries are found at the label, never over a shown event.
            const int64_t bx = int64_t(x + float(indent)), by = int64_t(top);
            const int64_t bw = int64_t(std::ceil(g.StringWidth(label)));
            if (underline) g.Underline = false;
            for (const auto& [ev, home] : hiddenIn[size_t(i)]) {
                if (home) {
                    ev->DrawX = float(bx);
                    ev->DrawY = by;
                    ev->DrawW = bw;
                    ev->DrawH = rowH;
                } else {
                    MonthHitBoxes.push_back({ev, bx, by, bw, rowH});
                }
            }
        }

        if (popupDay && *popupDay == cellDay) {
            anchorX = int64_t(x);
            anchorY = int64_t(y0 - 17 - float(st.MDayNumberTop));
        }

        if (i % 7 == 0) {
            y0 += h;
            x = 0;
        } else {
            x += w;
        }
    }

    if (MonthsPopup.Visible)
        DrawMonthPopup(g, anchorX, anchorY, int64_t(std::round(w) + 1), int64_t(std::round(h) + 1));
}

bool CalendarView::MonthHitBoxContains(const CalendarEvent& e, int64_t X, int64_t Y) const {
    if (ViewType() != ViewTypeMonth) return false;
    for (const MonthHitBox& b : MonthHitBoxes)
        if (b.X <= X && X < b.X + b.W && b.Y <= Y && Y < b.Y + b.H && b.Event.lock().get() == &e) return true;
    return false;
}
