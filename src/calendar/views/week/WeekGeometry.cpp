/*
 * Turns the scroll position and the sizes of the hour grid into pixels, maps a time of day to a
 * row, and counts band items per day column. The free functions keep no state; BandCount gathers,
 * so Add has to run for the entries before Largest is read.
 */
#include "calendar/views/week/WeekGeometry.h"

#include <algorithm>
#include <cmath>

namespace weekview {

double ScrollOffset(int64_t viewHeight, int64_t visibleHours, int64_t height, int64_t hourHeight,
                    double scrollPosition) {
    if (hourHeight == 0 || visibleHours == 0) return 0;
    // Rows that fit below the band. With 24 rows of 40 and 480 pixels of room, 12 fit, so position
    // 24 scrolls out the other 12 rows, 480 pixels, and position 12 scrolls out 240.
    const double shown = double(height - viewHeight) / double(hourHeight);
    return (double(visibleHours) - shown) * double(hourHeight) * scrollPosition / double(visibleHours);
}

double RowOfTime(double hour, double minute, bool hideNight, double dayStart, double dayEnd) {
    const double t = hour + minute / 60;
    if (!hideNight) return t;
    // With a day from 8 to 18, 9:30 lands on row 2.5, 4:00 halfway into row 0, and 21:00 halfway
    // through the last row, at 11.5.
    if (hour >= dayStart && hour < dayEnd) return t - dayStart + 1;
    // The folded night: before the day in row 0, after it in the last row.
    if (hour < dayStart) return dayStart > 0 ? t / dayStart : 0;
    const double last = std::trunc(dayEnd - dayStart) + 1;
    const double rest = 24 - dayEnd;
    return last + (rest > 0 ? std::clamp((t - dayEnd) / rest, 0.0, 1.0) : 0);
}

int64_t ThumbHeight(int64_t height, int64_t viewHeight, int64_t visibleHours, int64_t hourHeight) {
    const double a = double(height - viewHeight);
    const int64_t grid = visibleHours * hourHeight;
    if (grid <= 0) return int64_t(a);
    // The visible share of the grid, applied to the visible height: 480 of 960 pixels gives a
    // thumb of 240.
    return int64_t(a / double(grid) * a);
}

double ThumbTop(int64_t height, int64_t viewHeight, int64_t thumbHeight, double scrollPosition) {
    return double(viewHeight) + double(height - viewHeight - thumbHeight) * scrollPosition / 24.0;
}

void BandCount::Add(double start, int64_t startTime, double length) {
    const int64_t days = int64_t(counts.size());
    auto bump = [&](int64_t c) {
        if (c >= 0 && c < days) ++counts[size_t(c)];
    };
    // start is tested before the cast, because -0.5 would truncate to column 0.
    if (length == 0) {
        // A zero-length entry outside the columns has no counter.
        if (start >= 0) bump(int64_t(start));
        return;
    }
    if (double(startTime) + length < 86400) return;
    const int64_t c = int64_t(std::max(0.0, start));
    bump(c);
    double rest = length - (86400 - double(startTime));
    for (int64_t k = 1; rest >= 0 && c + k <= days - 1; ++k, rest -= 86400) bump(c + k);
}

int64_t BandCount::Largest() const {
    int64_t m = 0;
    for (int64_t v : counts) m = std::max(m, v);
    return m;
}

}  // namespace weekview
