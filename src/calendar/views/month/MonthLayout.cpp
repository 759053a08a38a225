#include "calendar/views/month/MonthLayout.h"

#include "calendar/model/CalendarDrawPosition.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kDay = 86400;

double wallSeconds(const orv::Date& d) { return double(d.DayNumber()) * kDay + double(d.SecondsOfDay()); }

// What the layout needs of one entry of the display list, read once.
struct Entry {
    CalendarEventPtr ev;
    int64_t startDay = 0;  // calendar day numbers
    int64_t endDay = 0;
    double start = 0;  // wall-clock seconds
    double length = 0;
    int64_t wholeDays = 0;
    bool visible = false;  // as the entry stands, then as this pass shows it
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
    e.visible = ev->Visible;
    return e;
}

// One layout: the state lives as long as the pass.
class MonthLayoutPass {
public:
    MonthLayoutPass(const MonthLayoutInput& in, int64_t rows)
        : in_(in),
          cells_(in.weeks * 7),
          rows_(rows),
          rowStep_(in.eventHeight + 1),
          firstWall_(double(in.firstDay) * kDay),
          grid_(cells_, rows),
          hiddenIn_(size_t(cells_ + 1)),
          shownRows_(size_t((cells_ + 1) * (rows + 1)), 0) {
        for (const CalendarEventPtr& ev : *in.list)
            if (ev && ev->StartDate) list_.push_back(entryOf(ev));
    }

    MonthLayout Run();

private:
    void LayOutCell(int64_t i);
    // Whether the entries from j on still get rows in cell i.
    bool StaysOpen(size_t j, int64_t i);
    void Hide(Entry& en, int64_t i);
    void Show(Entry& en, int64_t i, int64_t row);
    void LayOutBar(MonthShown& s, const Entry& en, int64_t i);
    void LayOutLabel(int64_t i);
    // A hidden entry keeps the last row of each of its days; of an entry
    // begun before the grid, the days from the grid's first on.
    void LockHiddenRest(const Entry& en) {
        const int64_t first = en.startDay - in_.firstDay;
        const int64_t column = std::max<int64_t>(0, first);
        grid_.LockLast(column, std::max<int64_t>(0, en.wholeDays - (column - first)));
    }

    // Entries outside the grid (a list left from another range) never reach past it.
    int64_t ClampedDay(double wall) const {
        return std::min(cells_, int64_t(std::max(0.0, (wall - firstWall_) / kDay)));
    }
    void MarkShown(int64_t day, int64_t span, int64_t row) {
        for (int64_t d = day; d <= std::min(cells_, day + std::max<int64_t>(0, span)); ++d)
            shownRows_[size_t(d * (rows_ + 1) + row)] = 1;
    }
    // The last row, or the nearest one above it that no shown entry covers.
    int64_t LabelRow(int64_t day, int64_t last) const {
        for (int64_t r = last; r >= 0; --r)
            if (!shownRows_[size_t(day * (rows_ + 1) + r)]) return r;
        return last;
    }

    const MonthLayoutInput& in_;
    const int64_t cells_, rows_;
    const int rowStep_;
    const double firstWall_;
    std::vector<Entry> list_;
    CalendarDrawPosition grid_;
    // The hidden entries counted in each cell, and whether the cell is the one
    // they were hidden in: their boxes go to the cell's "+N" label.
    std::vector<std::vector<std::pair<CalendarEventPtr, bool>>> hiddenIn_;
    // Rows that a shown entry covers on each day: the label keeps off them.
    std::vector<uint8_t> shownRows_;
    MonthLayout out_;
    size_t cursor_ = 0;
    bool open_ = true;
    bool bold_ = false;  // of the last text drawn before a label
    float x_ = 0, y0_ = 0;
};

MonthLayout MonthLayoutPass::Run() {
    if (list_.empty()) return {};
    out_.laidOut = true;
    out_.columnWidth = in_.columnWidth;
    bold_ = in_.startBold;
    y0_ = float(in_.headerHeight) + 17 + float(in_.dayNumberTop);
    for (int64_t i = 1; i <= cells_; ++i) {
        LayOutCell(i);
        LayOutLabel(i);
        const int64_t cellDay = in_.firstDay + i - 1;
        if (in_.popupDay && *in_.popupDay == cellDay)
            out_.popupAnchor = {int64_t(x_), int64_t(y0_ - 17 - float(in_.dayNumberTop))};
        if (i % 7 == 0) {
            y0_ += in_.rowHeight;
            x_ = 0;
        } else {
            x_ += in_.columnWidth;
        }
    }
    return std::move(out_);
}

void MonthLayoutPass::LayOutCell(int64_t i) {
    const int64_t cellDay = in_.firstDay + i - 1;
    const double cellWall = double(cellDay) * kDay;
    open_ = true;
    for (size_t j = cursor_; j < list_.size(); ++j) {
        Entry& en = list_[j];
        if (en.startDay > cellDay) {
            cursor_ = j;
            break;
        }
        const bool beginsHere = en.startDay == cellDay || (i == 1 && en.start < cellWall);
        if (!beginsHere) {
            if (en.visible) continue;
            if (en.startDay < cellDay && en.endDay >= cellDay) LockHiddenRest(en);
            continue;
        }
        if (open_) open_ = StaysOpen(j, i);
        const int64_t row = grid_.Search(ClampedDay(en.start), en.wholeDays);
        if (open_)
            Show(en, i, row);
        else
            Hide(en, i);
    }
}

bool MonthLayoutPass::StaysOpen(size_t j, int64_t i) {
    const Entry& en = list_[j];
    if (j + 1 < list_.size() && list_[j + 1].startDay <= en.endDay &&
        grid_.Remain(ClampedDay(list_[j + 1].start), 0) < 1)
        return false;
    const int64_t r = grid_.Remain(ClampedDay(en.start), 0);
    return !(r < 0 || (r == 0 && grid_.Hidden[size_t(i)] > 0));
}

void MonthLayoutPass::Hide(Entry& en, int64_t i) {
    grid_.AddHidden(i, en.wholeDays);
    en.visible = false;
    out_.hidden.push_back(en.ev);
    for (int64_t c = i; c <= std::min(cells_, i + std::max<int64_t>(0, en.wholeDays)); ++c)
        hiddenIn_[size_t(c)].push_back({en.ev, c == i});
}

void MonthLayoutPass::Show(Entry& en, int64_t i, int64_t row) {
    en.visible = true;
    MarkShown(ClampedDay(en.start), en.wholeDays, row);
    MonthShown s;
    s.event = en.ev;
    s.cell = i;
    s.x = x_;
    s.top = y0_ + float(row) * float(rowStep_);
    const orv::Date& start = *en.ev->StartDate;
    const bool midnight = start.Hour() == 0 && start.Minute() == 0;
    const bool wholeDays = int64_t(en.length) % int64_t(kDay) == 0;
    s.bar = (midnight && wholeDays) || en.length > kDay;
    s.dayEvent = en.ev->DayEvent || (s.bar && midnight && wholeDays);
    bold_ = s.bar ? in_.barBold : in_.timedBold;
    if (s.bar) {
        LayOutBar(s, en, i);
    } else {
        s.box = {en.ev, x_, int64_t(s.top), int64_t(in_.columnWidth), in_.eventHeight};
    }
    out_.shown.push_back(std::move(s));
}

void MonthLayoutPass::LayOutBar(MonthShown& s, const Entry& en, int64_t i) {
    const float w = in_.columnWidth;
    int64_t n = int64_t(std::floor(en.length / kDay) + 1 - std::max(0.0, (firstWall_ - en.start) / kDay));
    s.box = {en.ev, x_, int64_t(s.top), int64_t(float(n) * w), in_.eventHeight};
    s.textWidth = std::max(1.0, en.length / kDay + 1) * w - 2 * in_.indent;
    const bool wraps = n > 7 || x_ + float(n) * w > float(in_.gridWidth) + 5;
    if (!wraps) {
        s.boxWidth = int64_t(w * float(std::max<int64_t>(1, std::min<int64_t>(n, 43))) - float(2 * in_.inset));
        return;
    }
    const int64_t weekRow = (i - 1) / 7;
    // Weeks past the grid are never seen: a bar of centuries costs six.
    for (int64_t k = 0; n > 0 && weekRow + k < in_.weeks; ++k) {
        MonthSegment seg;
        seg.left = k == 0 ? x_ : float(in_.inset);
        seg.top = s.top + in_.rowHeight * float(k);
        seg.width = int64_t(w * float(std::min<int64_t>(7, n)) - float(2 * in_.inset));
        if (k == 0) {
            s.segments.push_back(seg);
            n = int64_t(float(n) - (7 - std::round(x_ / w)));
            continue;
        }
        out_.extraBoxes.push_back({en.ev, float(int64_t(seg.left)), int64_t(seg.top), seg.width, in_.eventHeight});
        seg.titled = s.dayEvent;
        seg.titleWidth = float(n) * w - float(2 * in_.indent);
        s.segments.push_back(seg);
        n -= 7;
    }
}

void MonthLayoutPass::LayOutLabel(int64_t i) {
    const int64_t hidden = grid_.Hidden[size_t(i)];
    if (hidden <= 0) return;
    MonthLabel label;
    label.cell = i;
    label.count = hidden;
    label.x = x_ + float(in_.indent);
    label.top = y0_ + float(LabelRow(i - 1, grid_.LockLast(i - 1, 0))) * float(rowStep_);
    label.underline = in_.moreDay && *in_.moreDay == in_.firstDay + i - 1;
    // The hidden entries are found at the label, never over a shown event.
    const int64_t bx = int64_t(label.x), by = int64_t(label.top);
    const int64_t bw = int64_t(std::ceil(in_.labelWidth ? in_.labelWidth(label.Text(), bold_) : 0.0));
    for (const auto& [ev, home] : hiddenIn_[size_t(i)])
        (home ? out_.hiddenBoxes : out_.extraBoxes).push_back({ev, float(bx), by, bw, in_.eventHeight});
    out_.labels.push_back(label);
}

}  // namespace

MonthLayout LayOutMonth(const MonthLayoutInput& in) {
    const float h = in.rowHeight, w = in.columnWidth;
    if (h < 30 || w < 30 || in.weeks < 1 || !in.list || in.list->empty()) return {};
    const int64_t rows = int64_t((h - 17 - float(in.dayNumberTop)) / float(in.eventHeight + 1) - 1);
    if (rows < 0) return {};  // no room for a single event row
    return MonthLayoutPass(in, rows).Run();
}
