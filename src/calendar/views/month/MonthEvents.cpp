// The month view's events: each day's events stacked in rows below its number,
// bars across days for long and all-day events, a "+N" label for what does not
// fit, and the day pop-up last while it is open. MonthLayout places them; this
// applies the places to the entries and draws them.
#include "calendar/control/CalendarPaintCache.h"
#include "calendar/control/CalendarView.h"
#include "calendar/views/month/MonthLayout.h"
#include "calendar/views/month/MonthText.h"

#include "platform/Graphics.h"

#include <algorithm>
#include <cmath>
#include <map>

void CalendarView::DrawEventsMonth(orv::Graphics& g, int64_t weeks, float w, float h) {
    // Cleared before the early return, so that a month too small or too empty to draw leaves no
    // boxes of the last paint for MonthHitBoxContains to find.
    MonthHitBoxes.clear();
    if (h < 30 || w < 30 || weeks < 1 || Events.empty()) return;
    const orv::Date first = FirstDate();
    const orv::Date last = LastDate();
    if (DisplayEvents.empty() || DragEvent == 2) SortEvents(first, last, false, false);
    // The layout reads the entries' Visible flags before applyMonthLayout overwrites them, and
    // painting comes last because drawMonthBar reads the DayEvent flag that applyMonthLayout may
    // have raised.
    const MonthLayout layout = LayOutMonth(monthLayoutInput(g, weeks, w, h));
    applyMonthLayout(layout);
    paintMonthLayout(g, layout);
    if (layout.laidOut && MonthsPopup.Visible) {
        const auto [x, y] = layout.popupAnchor.value_or(std::pair<int64_t, int64_t>{0, 0});
        DrawMonthPopup(g, x, y, int64_t(std::round(w) + 1), int64_t(std::round(h) + 1));
    }
}

// The result only borrows: list points at DisplayEvents and labelWidth holds g by reference, so
// use it up before either one changes or goes away.
MonthLayoutInput CalendarView::monthLayoutInput(orv::Graphics& g, int64_t weeks, float w, float h) {
    const CalendarStyles& st = MyStyle;
    MonthLayoutInput in;
    in.list = &DisplayEvents;
    in.firstDay = FirstDate().DayNumber();
    in.weeks = weeks;
    in.columnWidth = w;
    in.rowHeight = h;
    in.headerHeight = HeaderHeight;
    in.gridWidth = g.Width();
    in.eventHeight = int(st.MEventHeight);
    in.inset = int(st.MEventInset);
    in.indent = int(st.TextPadding);
    in.dayNumberTop = st.MDayNumberTop;
    if (MoreEventsDate) in.moreDay = MoreEventsDate->DayNumber();
    if (MonthsPopup.Visible)
        if (auto d = orv::Date::ParseSQLDate(MonthsPopup.SQLDate)) in.popupDay = d->DayNumber();
    // A "+N" label is painted with whatever Bold the text before it left in g. These three flags
    // let the layout follow that state without drawing, so a label is measured in the weight it
    // will be painted in.
    in.startBold = g.Bold;
    in.barBold = st.MDayEventBold;
    in.timedBold = st.MEventTitleBold;
    const double size = st.MEventTextSize;
    in.labelWidth = [&g, size](const QString& text, bool bold) {
        const double oldSize = g.TextSize;
        const bool oldBold = g.Bold;
        g.TextSize = size;
        g.Bold = bold;
        const double width = g.StringWidth(text);
        g.TextSize = oldSize;
        g.Bold = oldBold;
        return width;
    };
    return in;
}

void CalendarView::applyMonthLayout(const MonthLayout& layout) {
    for (const CalendarEventPtr& ev : layout.hidden) ev->Visible = false;
    const auto place = [](const MonthBox& b) {
        b.event->DrawX = b.x;
        b.event->DrawY = b.y;
        b.event->DrawW = b.w;
        b.event->DrawH = b.h;
    };
    for (const MonthShown& s : layout.shown) {
        s.event->Visible = true;
        // The flag is raised here but not cleared: an entry that starts at midnight and lasts
        // whole days becomes a day event, and drawMonthBar then leaves out its time.
        if (s.dayEvent) s.event->DayEvent = true;
        place(s.box);
    }
    for (const MonthBox& b : layout.hiddenBoxes) place(b);
    // An entry has one box of its own in DrawX to DrawH. Its further places, a bar's later weeks
    // or the labels of the other days it is hidden on, are kept in this list.
    for (const MonthBox& b : layout.extraBoxes) MonthHitBoxes.push_back({b.event, int64_t(b.x), b.y, b.w, b.h});
}

// Draws the laid-out entries cell by cell, each cell's "+N" label after its entries.
void CalendarView::paintMonthLayout(orv::Graphics& g, const MonthLayout& layout) {
    // Start times repeat across a month: each text is made once a paint.
    std::map<int64_t, QString> times;
    const auto timeText = [&times](const orv::Date& d) -> const QString& {
        QString& t = times[d.SecondsOfDay()];
        if (t.isEmpty()) t = d.ShortTime() + " ";
        return t;
    };
    size_t label = 0;
    // Entries and labels both run in cell order and are merged: labels in cells 3 and 5 with
    // entries in 3, 3 and 6 come out as both entries, the two labels, then the last entry. The
    // strict comparison holds a label back until its own cell's entries are drawn.
    for (const MonthShown& s : layout.shown) {
        while (label < layout.labels.size() && layout.labels[label].cell < s.cell)
            drawMonthLabel(g, layout.labels[label++]);
        if (s.bar)
            drawMonthBar(g, s, timeText(*s.event->StartDate));
        else
            drawMonthTimed(g, s, timeText(*s.event->StartDate), layout.columnWidth);
    }
    while (label < layout.labels.size()) drawMonthLabel(g, layout.labels[label++]);
}

void CalendarView::drawMonthBar(orv::Graphics& g, const MonthShown& s, const QString& time) {
    const CalendarStyles& st = MyStyle;
    CalendarEvent& ev = *s.event;
    const int rowH = int(st.MEventHeight);
    const int indent = int(st.TextPadding);
    const orv::Color textColour = monthtext::AllDayTextColor(ev.EventColor, st.DayEventTextColor, StyleType() == 5);
    const auto textFont = [&] {
        g.ForeColor = textColour;
        g.TextSize = st.MEventTextSize;
        g.Bold = st.MDayEventBold;
    };
    if (s.segments.empty())
        DrawEvent(g, ev, int64_t(s.x + float(st.MEventInset)), int64_t(s.top), s.boxWidth, rowH, ev.DayEvent);
    // Only a bar that runs past its week row has segments: ten days from the sixth column give
    // rows of 2, 7 and 1 days, if the grid has the weeks. The first row's text waits until after
    // the loop, as it alone may carry the time.
    for (size_t k = 0; k < s.segments.size(); ++k) {
        const MonthSegment& seg = s.segments[k];
        DrawEvent(g, ev, int64_t(seg.left), int64_t(seg.top), seg.width, rowH, ev.DayEvent);
        if (k == 0) continue;
        textFont();
        if (seg.titled)
            monthtext::DrawCondensed(*paintCache_, g, ev.Title, seg.left + float(indent),
                                     monthtext::RowBaseline(g, seg.top, rowH), seg.titleWidth);
    }
    textFont();
    const QString text = ev.DayEvent ? ev.Title : time + ev.Title;
    monthtext::DrawCondensed(*paintCache_, g, text, s.x + float(indent), monthtext::RowBaseline(g, s.top, rowH),
                             s.textWidth);
}

void CalendarView::drawMonthTimed(orv::Graphics& g, const MonthShown& s, const QString& time, float w) {
    const CalendarStyles& st = MyStyle;
    CalendarEvent& ev = *s.event;
    const int rowH = int(st.MEventHeight);
    const int indent = int(st.TextPadding);
    const int inset = int(st.MEventInset);
    g.ForeColor = ev.EventColor;
    if (st.MTimedEventStyle == 3)
        DrawEvent(g, ev, int64_t(s.x + float(inset)), int64_t(s.top), int64_t(w - float(2 * inset) + 1), rowH, false);
    g.TextSize = st.MEventTextSize;
    g.Bold = st.MTimeBold;
    const double baseline = monthtext::RowBaseline(g, s.top, rowH);
    monthtext::DrawCondensed(*paintCache_, g, time, s.x + float(indent), baseline, w - float(2 * indent));
    // Measured before Bold changes, or the title would start at the wrong place. In a column 120
    // wide with an indent of 3 and a time 30 wide, the title starts at 33 and gets 87, up to the
    // column's right edge.
    const float sw = float(paintCache_->TextWidth(g, time));
    g.Bold = st.MEventTitleBold;
    monthtext::DrawCondensed(*paintCache_, g, ev.Title, s.x + float(indent) + sw, baseline, w - float(indent) - sw);
}

void CalendarView::drawMonthLabel(orv::Graphics& g, const MonthLabel& label) {
    g.TextSize = MyStyle.MEventTextSize;
    g.ForeColor = 0x0000FF;
    if (label.underline) g.Underline = true;
    g.DrawString(label.Text(), label.x, monthtext::RowBaseline(g, label.top, int(MyStyle.MEventHeight)));
    if (label.underline) g.Underline = false;
}

// Answers from the boxes of the last month paint, which can outlive a switch to another view,
// hence the check first. Right and bottom edges are outside the box, so boxes that touch do not
// share a point; an entry that has been destroyed matches nothing.
bool CalendarView::MonthHitBoxContains(const CalendarEvent& e, int64_t X, int64_t Y) const {
    if (ViewType() != ViewTypeMonth) return false;
    for (const MonthHitBox& b : MonthHitBoxes)
        if (b.X <= X && X < b.X + b.W && b.Y <= Y && Y < b.Y + b.H && b.Event.lock().get() == &e) return true;
    return false;
}
