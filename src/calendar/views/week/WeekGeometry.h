#pragma once
// Geometry shared by the hour grid, its events, the current-time marker and
// the scroll bar, so that all of them (and the point lookup) agree.
#include "platform/Date.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace weekview {

// Calendar days from the midnight of `from` to `d`, with the time of day of d
// as a fraction: whole days stay whole across a daylight-saving change.
inline double DaysFrom(const orv::Date& from, const orv::Date& d) {
    return double(d.DayNumber() - from.DayNumber()) + double(d.SecondsOfDay()) / 86400.0;
}

// Pixels of the hour grid scrolled out above the area below viewHeight.
double ScrollOffset(int64_t viewHeight, int64_t visibleHours, int64_t height, int64_t hourHeight,
                    double scrollPosition);

// y of the top of row 0.
inline double GridTop(int64_t viewHeight, int64_t visibleHours, int64_t height, int64_t hourHeight,
                      double scrollPosition) {
    return viewHeight - ScrollOffset(viewHeight, visibleHours, height, hourHeight, scrollPosition);
}

// Row coordinate (in hours from the top of row 0) of a time of day, on a grid
// that may fold the night hours into one row before and one after the day.
double RowOfTime(double hour, double minute, bool hideNight, double dayStart, double dayEnd);

// Thumb of the overlay scroll bar: its height and its top.
int64_t ThumbHeight(int64_t height, int64_t viewHeight, int64_t visibleHours, int64_t hourHeight);
double ThumbTop(int64_t height, int64_t viewHeight, int64_t thumbHeight, double scrollPosition);

// Number of band items per day column, one counter per column. Entries that
// fall outside the columns are left out.
struct BandCount {
    std::vector<int64_t> counts;
    explicit BandCount(int64_t days) : counts(size_t(days > 0 ? days : 0), 0) {}
    // start: days from the first column (may be negative); startTime: seconds
    // after midnight; length: seconds.
    void Add(double start, int64_t startTime, double length);
    int64_t Largest() const;
};

}  // namespace weekview
