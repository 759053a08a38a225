// The events of the week, day and n-day views: all-day bars in the band
// under the header, timed boxes side by side in the hour grid.
#include "calendar/control/CalendarPaintCache.h"
#include "calendar/control/CalendarView.h"
#include "calendar/model/CalendarDrawPosition.h"
#include "calendar/views/week/WeekGeometry.h"
#include "calendar/views/week/WeekText.h"
#include "calendar/views/week/WeekTextCache.h"

#include <QImage>
#include <QStringList>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

using orv::Color;
using orv::Date;
using orv::Graphics;

namespace {

constexpr int64_t kSlotsPerHour = 12;
constexpr int64_t kSlotSeconds = int32_t(3600 / kSlotsPerHour);
constexpr int64_t kSideBySide = 10;  // last side-by-side column index
constexpr int64_t kPaintMargin = 32;

// Truncated to a 32-bit integer; values beyond its range stop at its ends.
int64_t Int32(double v) { return int64_t(int32_t(std::clamp(v, double(INT32_MIN), double(INT32_MAX)))); }

}  // namespace

// One paint of the events: the state lives as long as the pass.
class WeekEventPass {
public:
    WeekEventPass(CalendarView& v, Graphics& g, float columnWidth)
        : v_(v),
          g_(g),
          cw_(columnWidth),
          first_(v.FirstDate()),
          firstSeconds_(first_.TotalSeconds()),
          cursor_(first_.Year(), first_.Month(), first_.Day()),
          x_(double(v.TimeWidth) + 1),
          rowHeight_(v.MyStyle.WDayEventHeight),
          bandRows_(
              v.ViewDays,
              int64_t(double(v.ViewHeight - v.HeaderHeight - 3) / double(std::max<int64_t>(1, rowHeight_)) - 1.0)),
          slotLoad_(v.ViewDays * 24 * kSlotsPerHour, kSideBySide),
          slotColumns_(v.ViewDays * 24 * kSlotsPerHour, kSideBySide),
          grid_(g.Clip(0, v.ViewHeight, g.Width(), g.Height() - v.ViewHeight)),
          band_(v.DayEventsHeight > -1 ? g.Clip(0, v.HeaderHeight + 1, g.Width(), v.DayEventsHeight - 4)
                                       : g.Clip(0, v.HeaderHeight + 1, g.Width(), v.ViewHeight - v.HeaderHeight - 4)) {
        band_.Bold = false;
    }

    void Run();

private:
    struct Slots {
        int64_t start;
        int64_t count;
    };
    // Where a timed event sits side by side, fixed in the first column that
    // draws it so that its later days keep the same place.
    struct Placement {
        bool placed = false;
        int64_t column = 0;
        int64_t cols = 1;
        double offset = 0;
    };

    Slots SlotsOf(const CalendarEvent& e) const;
    int64_t DayIndex(const CalendarEvent& e) const {
        return int64_t(std::max(0.0, weekview::DaysFrom(first_, *e.StartDate)));
    }
    bool HasFreeRow(int64_t day) const;
    void PromoteAndReserve();
    void LayOutTimed(size_t i);
    void DrawTimedTexts(const CalendarEvent& e, double left, double top, double width, int64_t drawH);
    void LayOutAllDay(size_t i, int64_t col);
    void DrawHiddenCount(int64_t col);
    Color DayTextColor(Color eventColor) const;
    Color OwnColorText(Color eventColor) const;

    CalendarView& v_;
    Graphics& g_;
    const double cw_;
    const Date first_;
    const double firstSeconds_;
    Date cursor_;
    double x_;
    const int64_t rowHeight_;
    CalendarDrawPosition bandRows_, slotLoad_, slotColumns_;
    Graphics grid_, band_;
    std::vector<Placement> placements_;
};

WeekEventPass::Slots WeekEventPass::SlotsOf(const CalendarEvent& e) const {
    // An event that began before the first day takes the slots from the
    // first day on, as many as it really covers there.
    const double from = std::max(e.StartSeconds(), firstSeconds_);
    return {std::max<int64_t>(0, Int32(e.StartSeconds() - firstSeconds_) / kSlotSeconds),
            Int32(e.EndSeconds() - from) / kSlotSeconds};
}

bool WeekEventPass::HasFreeRow(int64_t day) const {
    for (int64_t p = 0; p <= bandRows_.Positions; ++p)
        if (!bandRows_.Taken(day, p)) return true;
    return false;
}

void WeekEventPass::PromoteAndReserve() {
    for (auto& ep : v_.DisplayEvents) {
        CalendarEvent& e = *ep;
        e.Length();  // an entry without an end ends at its start
        if (e.DayEvent) continue;
        if (e.StartDate->Hour() == 0 && e.StartDate->Minute() == 0 && Int32(e.Length()) % 86400 == 0) {
            e.DayEvent = true;
            continue;
        }
        const Slots s = SlotsOf(e);
        slotLoad_.Search(s.start, s.count - 1);
    }
}

void WeekEventPass::Run() {
    const auto& list = v_.DisplayEvents;
    placements_.assign(list.size(), Placement{});
    PromoteAndReserve();

    size_t scanStart = 0;
    for (int64_t col = 1; col <= v_.ViewDays; ++col) {
        const int64_t today = cursor_.DayNumber();
        bool advancing = true;
        for (size_t i = scanStart; i < list.size(); ++i) {
            const CalendarEvent& e = *list[i];
            if (e.StartDate->DayNumber() > today) break;  // the rest start later
            const bool before = *e.StartDate < cursor_;
            const bool finished = (e.DayEvent && before && col > 1) || (before && e.EndDate->DayNumber() < today);
            if (finished) {
                if (advancing) scanStart = i + 1;
                continue;
            }
            advancing = false;
            if (e.DayEvent)
                LayOutAllDay(i, col);
            else
                LayOutTimed(i);
        }
        DrawHiddenCount(col);
        x_ += cw_;
        cursor_.AddDays(1);
    }
}

void WeekEventPass::LayOutTimed(size_t i) {
    CalendarEvent& e = *v_.DisplayEvents[i];
    const int64_t hourHeight = v_.HourHeight;
    const double base =
        weekview::GridTop(v_.ViewHeight, v_.VisibleHours(), g_.Height(), hourHeight, v_.ScrollPosition());
    const double row = weekview::RowOfTime(double(e.StartDate->Hour()), double(e.StartDate->Minute()), v_.HideNightTime,
                                           double(v_.DayStartHour), double(v_.DayEndHour));
    double top = float(std::ceil(row * double(hourHeight) + base));
    if (*e.StartDate < cursor_) top -= double(hourHeight) * 24 * double(cursor_.DayNumber() - e.StartDate->DayNumber());

    const double length = e.Length();
    if (double(v_.ViewHeight) > top + length / 3600 * double(hourHeight) || top > double(g_.Height())) return;

    Placement& p = placements_[i];
    const bool firstDrawn = !p.placed;
    if (firstDrawn) {
        // Slots are taken once per pass, in the first column that draws the
        // event; its further days keep that place.
        const Slots s = SlotsOf(e);
        p.cols = kSideBySide - slotLoad_.Remain(s.start, s.count);
        p.column = slotColumns_.Search(s.start, s.count - 1);
        p.cols = std::max(p.cols, p.column + 1);
        p.offset = float(double(p.column) * cw_ / double(p.cols));
        p.placed = true;
    }
    double width = float((!e.FrontMost && p.cols > 0) ? (cw_ - 1) / double(p.cols) : cw_ - 1);
    // The event in front spans the column from its offset, inside its day.
    if (e.FrontMost) width = float(std::min(width, cw_ - 1 - p.offset));
    const int64_t drawH = int64_t(std::max(double(hourHeight / 2), length / 3600 * double(hourHeight)));
    if (firstDrawn) {
        // The hit box is the box drawn in that same column.
        e.DrawX = float(x_ + p.offset);
        e.DrawY = int64_t(top);
        e.DrawW = int64_t(width);
        e.DrawH = drawH;
    }

    // A box that runs far beyond the grid is painted from a little above it
    // to a little below it: the rest would never show.
    const int64_t boxTop = int64_t(top - double(v_.ViewHeight));
    const int64_t paintTop = std::max(boxTop, -kPaintMargin);
    const int64_t paintBottom = std::min(boxTop + drawH, int64_t(grid_.Height()) + kPaintMargin);
    v_.DrawEvent(grid_, e, int64_t(x_ + p.offset), paintTop, int64_t(std::round(width)), paintBottom - paintTop, false);
    DrawTimedTexts(e, x_ + p.offset, top - double(v_.ViewHeight), width, drawH);
}

Color WeekEventPass::DayTextColor(Color eventColor) const {
    // Texts stay readable on dark event colours.
    const Color c = v_.MyStyle.DayEventTextColor;
    const double limit = orv::Hue(eventColor) == orv::Saturation(eventColor) ? 0.5 : 0.9;
    return orv::Value(eventColor) < limit ? v_.InvertColor(c) : c;
}

Color WeekEventPass::OwnColorText(Color eventColor) const {
    return orv::Saturation(eventColor) < 1.0 ? v_.mixColor(eventColor, 0x000000, 96) : eventColor;
}

// What a timed box shows inside: its resize grip, its time line and its
// body, with the colours worked out for its event.
struct BoxTexts {
    bool grip = false;
    Color gripColor = 0;
    Color textColor = 0;
    QString pattern;
    QString body;

    void Draw(Graphics& box, const CalendarEvent& e, const CalendarStyles& style, double width, int64_t drawH) const {
        const int64_t w = int64_t(width);
        const double pad = double(style.TextPadding) + 1;
        if (grip) {
            box.ForeColor = gripColor;
            box.DrawLine(w / 2 - 3, drawH - 5, w / 2 + 3, drawH - 5);
            box.DrawLine(w / 2 - 3, drawH - 3, w / 2 + 3, drawH - 3);
        }
        box.ForeColor = textColor;
        box.TextSize = style.WHeaderTextSize;
        box.Bold = style.WHeaderBold;
        const double size = box.TextSize > 0 ? box.TextSize : Graphics::DefaultTextSize;
        const float b =
            float(style.EHeaderHeight > 0 ? box.TextAscent() + (style.EHeaderHeight - size) / 2 : box.TextAscent() + 1);
        if (double(drawH) <= b) {
            // Too low for a line of text.
            box.DrawString(QStringLiteral("..."), pad, double(drawH - 1));
            return;
        }
        const QString timeLine = pattern.isEmpty() ? QString()
                                                   : weekview::TimeLineText(pattern, e.StartDate->ShortTime(),
                                                                            e.EndDate->ShortTime(), e.Length());
        if (!timeLine.isEmpty()) box.DrawString(timeLine, pad, b, width - 6, true);
        box.TextSize = style.WTitleTextSize;
        box.Bold = style.WTitleBold;
        double y = b;
        if (!timeLine.isEmpty())
            y = style.EHeaderHeight > 0 ? std::max(b + box.TextHeight(), box.TextHeight() + style.EHeaderHeight)
                                        : b + box.TextHeight();
        box.DrawString(body, pad, y, width - 8, false);
    }
};

void WeekEventPass::DrawTimedTexts(const CalendarEvent& e, double left, double top, double width, int64_t drawH) {
    const auto& style = v_.MyStyle;
    BoxTexts t;
    t.grip = e.MouseOver && e.Editable;
    t.gripColor = style.WEventColorText ? e.EventColor : DayTextColor(e.EventColor);
    t.textColor = DayTextColor(e.EventColor);
    if (style.WEventColorText)
        t.textColor = OwnColorText(e.EventColor);
    else if (v_.StyleType() == 5)
        t.textColor = v_.mixColor(e.EventColor, 0x000000, 176);
    t.pattern = style.WHeaderTextFormat;
    t.body = weekview::BodyText(e.Title, e.Location, e.Description);

    // A box cut by the grid's edges is drawn as it stands; one inside the
    // grid is kept as a picture, since most boxes do not change between paints.
    if (top < 0 || top + double(drawH) > double(grid_.Height())) {
        Graphics box = grid_.Clip(std::floor(left), top, width, double(drawH - 1));
        t.Draw(box, e, style, width, drawH);
        return;
    }

    // Everything that decides the pixels of the texts; the times by their
    // time of day, from which the time line's texts follow.
    const QString key = QStringList{QString::number(width, 'g', 9),
                                    QString::number(drawH),
                                    t.grip ? QString::number(t.gripColor) : QString(),
                                    QString::number(t.textColor),
                                    grid_.TextFont,
                                    QString::number(style.WHeaderTextSize),
                                    QString::number(style.WHeaderBold),
                                    QString::number(style.EHeaderHeight),
                                    QString::number(style.WTitleTextSize),
                                    QString::number(style.WTitleBold),
                                    QString::number(style.TextPadding),
                                    t.pattern,
                                    t.pattern.isEmpty() ? QString()
                                                        : QStringLiteral("%1 %2 %3")
                                                              .arg(e.StartDate->SecondsOfDay())
                                                              .arg(e.EndDate->SecondsOfDay())
                                                              .arg(e.Length(), 0, 'g', 12),
                                    t.body}
                            .join(QChar(0x1F));
    auto& cache = v_.paintCache_->WeekTexts();
    const orv::Picture* texts = cache.Find(key);
    if (!texts) {
        QImage image(int(std::ceil(width)), int(std::max<int64_t>(0, drawH - 1)), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        if (!image.isNull()) {
            Graphics canvas(&image);
            canvas.TextFont = grid_.TextFont;
            Graphics box = canvas.Clip(0, 0, width, double(drawH - 1));
            t.Draw(box, e, style, width, drawH);
        }
        texts = &cache.Insert(key, weekview::CroppedToDrawn(image));
    }
    if (!texts->IsNull()) grid_.DrawPicture(*texts, std::floor(left), top);
}

void WeekEventPass::LayOutAllDay(size_t i, int64_t col) {
    const auto& list = v_.DisplayEvents;
    CalendarEvent& e = *list[i];
    const auto& style = v_.MyStyle;

    bool hidden = false;
    if (i + 1 < list.size() && list[i + 1]->StartSeconds() <= e.EndSeconds() && list[i + 1]->DayEvent &&
        bandRows_.Remain(DayIndex(*list[i + 1]), 0) < 1) {
        hidden = true;
    } else {
        const int64_t r = bandRows_.Remain(DayIndex(e), 0);
        hidden = (r < 1 && bandRows_.Hidden[size_t(col)] > 0) || r < 0;
    }
    // A bar with no free row on its first day is counted, not laid over row 0.
    if (!HasFreeRow(DayIndex(e)) || v_.DayEventsHeight == 0) hidden = true;
    if (hidden) {
        bandRows_.AddHidden(col, int64_t(e.Length() / 86400));
        e.Visible = false;
        return;
    }

    const int64_t days = v_.ViewDays;
    double span;
    if (*e.StartDate < cursor_)
        span = std::max(1.0, std::min(weekview::DaysFrom(cursor_, *e.EndDate), double(days)));
    else
        span = std::max(1.0, std::min(double(days) - weekview::DaysFrom(first_, *e.StartDate), e.Length() / 86400 + 1));
    const int64_t row = bandRows_.Search(DayIndex(e), int64_t(span - 1));

    e.DrawX = float(x_);
    e.DrawY = int64_t(double(v_.HeaderHeight + 1 + row * rowHeight_));
    e.DrawH = rowHeight_;
    e.DrawW = int64_t(cw_ * span);
    v_.DrawEvent(band_, e, int64_t(x_), row * rowHeight_, int64_t(cw_ * span), rowHeight_, true);

    band_.ForeColor = style.WEventColorText ? OwnColorText(e.EventColor) : DayTextColor(e.EventColor);
    band_.TextSize = style.WHeaderTextSize;
    band_.DrawString(e.Title, x_ + style.TextPadding,
                     double(row * rowHeight_ + int64_t(18 - band_.TextHeight()) / 2) + band_.TextAscent(),
                     std::max(1.0, e.Length() / 86400 + 1) * cw_ - 6, true);
}

void WeekEventPass::DrawHiddenCount(int64_t col) {
    const int64_t count = bandRows_.Hidden[size_t(col)];
    if (count <= 0 || v_.DayEventsHeight == 0) return;
    band_.TextSize = v_.MyStyle.WHeaderTextSize;
    band_.ForeColor = 0x0000FF;
    const int64_t last = bandRows_.LockLast(col - 1, 0);
    // In the automatic band its height is the one the grid gave it.
    const int64_t bandHeight = v_.DayEventsHeight == -1 ? v_.ViewHeight - v_.HeaderHeight : v_.DayEventsHeight;
    const double y = band_.TextHeight() + double(last * rowHeight_);
    if (double(bandHeight) > y)
        band_.DrawString(QStringLiteral("+") + QString::number(count), x_ + v_.MyStyle.TextPadding, y);
}

void CalendarView::rebuildWeekDisplayList() {
    const Date first = FirstDate();
    const Date last = LastDate();
    if (SelStart && SelEnd && (*SelStart != *SelEnd || DayEventClicked)) {
        auto preview = std::make_shared<CalendarEvent>(QString(), *SelStart, *SelEnd, 0x4986E7, QString(), QString(),
                                                       QString(), false, QVariant(), nullptr);
        preview->FrontMost = true;
        preview->EventColor = MyColors.NewEventColor;
        DisplayEvents.clear();
        DisplayEvents.push_back(preview);
        SortEvents(first, last, true, false);
    } else {
        SortEvents(first, last, false, false);
    }
}

void CalendarView::DrawEventsWeek(Graphics& g, float ColumnWidth) {
    WeekEventPass pass(*this, g, ColumnWidth);
    if (!paintCache_->TakeDisplayList(DisplayEvents)) rebuildWeekDisplayList();
    if (DisplayEvents.empty()) return;
    pass.Run();
}
