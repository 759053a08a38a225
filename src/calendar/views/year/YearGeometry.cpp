/*
 * Works out sizes, positions, colours and label lengths for the year view and the pickers without
 * drawing anything. ComputeYearLayout takes the arrangement from YearArrangement, fits whole-pixel
 * cells into it and keeps the leftover pixels, which the origin methods then spread between the
 * months. ComputeYearDayColors turns a list of time spans into one colour set per day, using
 * YearHeatColor when days are coloured by count. The remaining functions choose stripe positions,
 * column counts and shortened names from the measurements passed in, so results depend on the
 * arguments alone.
 */
#include "calendar/views/year/YearGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

// Floor of a / b for b > 0.
int64_t floorDiv(int64_t a, int64_t b) {
    // Division in C++ cuts toward zero, so a negative quotient with a remainder needs one less: -7
    // / 2 gives -3, and the floor is -4.
    int64_t q = a / b;
    if ((a % b != 0) && (a < 0)) --q;
    return q;
}

// A far too large template would only fail to allocate.
constexpr double kMaxTemplatePixels = 64.0 * 1024 * 1024;
// Keeps the whole-number origins far from overflow with absurd gaps.
constexpr double kMaxExtent = 1e12;

}  // namespace

void YearArrangement(double width, double height, int64_t months, int64_t& rows, int64_t& columns) {
    if (months < 1) months = 12;
    const bool landscape = height < width;
    const double ratio = width / height;
    // Up to four months go along the longer side, or six in a very long area. Twelve months in
    // 1000 x 700 give 3 rows of 4; in 1000 x 400 the ratio is 2.5, which gives 2 rows of 6.
    const double k = ((landscape && ratio > 2.45) || (!landscape && ratio < 0.6)) ? 6.0 : 4.0;
    const int64_t across = std::max<int64_t>(1, int64_t(std::ceil(double(months) / k)));
    // Rounds down, so the grid can have fewer places than months: five months give 2 by 2.
    const int64_t other = std::max<int64_t>(1, int64_t(double(months) / double(across)));
    if (landscape) {
        rows = across;
        columns = other;
    } else {
        columns = across;
        rows = other;
    }
}

YearLayout ComputeYearLayout(int64_t width, int64_t height, int64_t months, int64_t minHGap, int64_t minVGap,
                             int64_t headerHeight) {
    if (months < 1) months = 12;
    YearLayout l;
    l.headerHeight = headerHeight;
    YearArrangement(double(width), double(height), months, l.rows, l.columns);
    const double rows = double(l.rows), cols = double(l.columns);
    // Cells get the whole pixels left after the minimum gaps and headers. For 1000 x 700, twelve
    // months and gaps of 10, the width is floor(970 / 28) = 34 and the height floor(614 / 18) =
    // 34.
    const double cw = std::floor((double(width) - (cols - 1) * double(minHGap)) / (cols * 7));
    const double ch =
        std::floor((double(height) - rows * double(headerHeight) - (rows - 1) * double(minVGap)) / (rows * 6));
    const double tw = 7 * cw + 1, th = 6 * ch + double(headerHeight) + 1;
    // The limits are tested while the values are still doubles, so that the conversions to whole
    // numbers below cannot overflow. A layout that fails keeps zero cell sizes and zero
    // monthsShown.
    l.drawable = cw >= 1 && ch >= 1 && tw * th <= kMaxTemplatePixels && 7 * cw * cols < kMaxExtent &&
                 (double(headerHeight) + 6 * ch) * rows < kMaxExtent;
    if (!l.drawable) return l;
    l.cellWidth = int64_t(cw);
    l.cellHeight = int64_t(ch);
    l.templateWidth = int64_t(tw);
    l.templateHeight = int64_t(th);
    // The one pixel taken off is the closing line of the last grid, which makes a template 7 *
    // cellWidth + 1 wide. In the 1000-pixel example 999 - 952 leaves 47 to share among three gaps.
    l.colSpare_ = width - 1 - 7 * l.cellWidth * l.columns;
    l.rowSpare_ = height - 1 - l.rows * headerHeight - 6 * l.cellHeight * l.rows;
    l.columnGap = l.columns > 1 ? double(float(double(l.colSpare_) / double(l.columns - 1))) : 0.0;
    l.rowGap = l.rows > 1 ? double(float(double(l.rowSpare_) / double(l.rows - 1))) : 0.0;
    l.monthsShown = int64_t(std::min(double(months), rows * cols));
    return l;
}

double YearLayout::OriginX(int64_t i) const {
    const int64_t c = i % columns;
    // Multiplying before dividing gives the last column the whole spare: 3 * 238 + 47 = 761, and
    // the template's 239 pixels end at 1000. The layout must come from ComputeYearLayout, since a
    // default one has zero columns to divide by.
    const double share = columns > 1 ? double(c) * double(colSpare_) / double(columns - 1) : 0.0;
    return double(c * 7 * cellWidth) + share;
}

double YearLayout::OriginY(int64_t i) const {
    const int64_t r = i / columns;
    const double share = rows > 1 ? double(r) * double(rowSpare_) / double(rows - 1) : 0.0;
    return double(r * (headerHeight + 6 * cellHeight)) + share;
}

int64_t YearLayout::FloorOriginX(int64_t i) const {
    const int64_t c = i % columns;
    // The spare can be -1 when cells fill the width exactly, as with four columns of 10-pixel
    // cells in 280 and no gap. Rounding down then puts column 1 at 69, so that neighbouring months
    // share a line.
    const int64_t share = columns > 1 ? floorDiv(c * colSpare_, columns - 1) : 0;
    return c * 7 * cellWidth + share;
}

int64_t YearLayout::FloorOriginY(int64_t i) const {
    const int64_t r = i / columns;
    const int64_t share = rows > 1 ? floorDiv(r * rowSpare_, rows - 1) : 0;
    return r * (headerHeight + 6 * cellHeight) + share;
}

bool YearDayNumberInverted(orv::Color dayColor) {
    const double h = orv::Hue(dayColor), s = orv::Saturation(dayColor), v = orv::Value(dayColor);
    // Greys stay readable down to mid value; coloured days need more light.
    return v < ((h == s) ? 0.5 : 0.9);
}

orv::Color YearHeatColor(int64_t count, int64_t largest) {
    // Single events get a fully saturated yellow. Higher counts move the hue from 0.14 toward red
    // at half saturation: with a largest count of 4, two events give 0.07 and four give 0.
    if (count <= 1 || largest < 2) return orv::HSV(0.16, 1.0, 1.0, 0);
    return orv::HSV(0.14 - 0.14 * double(count) / double(largest), 0.5, 1.0, 0);
}

double YearStripeTop(double top, int64_t cellHeight, int64_t n, int64_t k) {
    // One pixel of the cell is left for the line at its top, and n must be above zero. A 20-pixel
    // cell with three stripes has steps of 6.33, so they start about 1, 7.33 and 13.67 below top.
    const float s = float(double(cellHeight - 1) / double(n));
    return top + 1 + double(s) * double(k);
}

int64_t YearStripeHeight(int64_t cellHeight, int64_t n) {
    const float s = float(double(cellHeight - 1) / double(n));
    // Rounded up so that no gap shows between stripes; the stripe painted next covers the overlap.
    return int64_t(std::ceil(s));
}

std::vector<std::shared_ptr<CalendarYearColors>> ComputeYearDayColors(const std::vector<double>& dayStart,
                                                                      const std::vector<YearColorSpan>& spans,
                                                                      YearColorMode mode) {
    const int64_t days = int64_t(dayStart.size()) - 1;
    std::vector<std::shared_ptr<CalendarYearColors>> out(size_t(std::max<int64_t>(days + 1, 1)));
    // The binary searches below need the day starts from index 1 on in ascending order.
    if (days < 1 || spans.empty()) return out;
    auto first = dayStart.begin() + 1, last = dayStart.end();
    std::vector<int64_t> delta;  // heat map: counts as differences
    if (mode == YearColorMode::HeatMap) delta.assign(size_t(days + 2), 0);
    for (const YearColorSpan& e : spans) {
        // Day n is covered when start <= t(n) + 86399 and end >= t(n); both
        // bounds move one way with n, so the covered days are one run.
        const int64_t lo = (std::lower_bound(first, last, e.start - 86399) - dayStart.begin());
        // An end exactly at midnight still covers the day that begins then. With days starting at
        // 0, 86400 and 172800, a span from 90000 to 172800 gives lo 2 and hi 3.
        const int64_t hi = (std::upper_bound(first, last, e.end) - dayStart.begin()) - 1;
        // Spans wholly outside the days, or ending too early to cover one, leave an empty run.
        if (lo > hi) continue;
        if (mode == YearColorMode::HeatMap) {
            // Marks only where a run begins and where it has ended, so long events cost no more
            // than short ones. The array has days + 2 entries because hi + 1 can be days + 1.
            ++delta[size_t(lo)];
            --delta[size_t(hi + 1)];
            continue;
        }
        for (int64_t n = lo; n <= hi; ++n) {
            // The first span in list order sets a day's colour. Later ones are added in
            // MultipleColors mode and ignored in SingleColor mode.
            auto& slot = out[size_t(n)];
            if (!slot)
                slot = std::make_shared<CalendarYearColors>(e.color);
            else if (mode == YearColorMode::MultipleColors)
                slot->AppendColor(e.color, true);
        }
    }
    if (mode == YearColorMode::HeatMap) {
        std::vector<int64_t> count(size_t(days + 1), 0);
        int64_t running = 0, largest = 0;
        // The running sum turns the marks into counts: runs 1 to 3 and 2 to 2 give 1, 2, 1.
        // Colours wait for a second loop because they depend on the largest count.
        for (int64_t n = 1; n <= days; ++n) {
            running += delta[size_t(n)];
            count[size_t(n)] = running;
            largest = std::max(largest, running);
        }
        for (int64_t n = 1; n <= days; ++n)
            if (count[size_t(n)] > 0)
                out[size_t(n)] = std::make_shared<CalendarYearColors>(YearHeatColor(count[size_t(n)], largest));
    }
    return out;
}

namespace {

// Columns that fit labels of `label` pixels with `gap` pixels each, at most `most`.
int64_t fittingColumns(double width, double label, int64_t most, int64_t gap) {
    // Without a measurable label width there is nothing to divide by, so the full count is used.
    if (!(label > 0)) return most;
    int64_t n = int64_t(std::min(double(most), width / label));
    if (label * double(n) + double(gap * n) > width) --n;
    return n;
}

}  // namespace

int64_t YearPickerDecadeColumns(double width, double labelWidth) {
    return std::max<int64_t>(1, fittingColumns(width, labelWidth, 12, 4));
}

int64_t YearPickerYearColumns(double width, double digitWidth) {
    int64_t n = fittingColumns(width, digitWidth, 10, 5);
    if (n >= 6 && n <= 9) n = 5;
    return std::max<int64_t>(1, n);
}

int64_t YearPickerMonthColumns(double width, double labelWidth) {
    int64_t n = fittingColumns(width, labelWidth, 12, 4);
    // Every result divides twelve, so the months fill whole rows: 6 to 11 become 6, and 5 becomes
    // 4.
    if (n < 12) {
        if (n > 5)
            n = 6;
        else if (n == 5)
            n = 4;
    }
    return std::max<int64_t>(1, n);
}

int64_t PickerDayNameLength(double room, const std::vector<QString>& names,
                            const std::function<double(const QString&)>& widthOf) {
    int64_t len = 0;
    for (const QString& name : names) {
        if (room > widthOf(name)) continue;
        if (room > widthOf(name.left(3))) {
            // The length only ever shrinks, from 3 to 2 to 1, so a later name with more room
            // cannot undo a cut an earlier one needed.
            if (len == 0) len = 3;
        } else if (room > widthOf(name.left(2))) {
            if (len == 0 || len == 3) len = 2;
        } else if (room >= widthOf(name.left(1))) {
            return 1;
        }
    }
    return len;
}

QString CalendarTitleCase(const QString& s) {
    QString out = s.toLower();
    bool wordStart = true;
    for (QChar& ch : out) {
        // Only white space starts a new word, so a letter after a hyphen stays in lower case.
        if (wordStart && ch.isLetter()) ch = ch.toUpper();
        wordStart = ch.isSpace();
    }
    return out;
}

QString CalendarNameAt(const std::vector<QString>& names, int64_t i) {
    return (i >= 0 && i < int64_t(names.size())) ? names[size_t(i)] : QString();
}
