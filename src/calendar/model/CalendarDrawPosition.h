#pragma once
// Occupancy grid with which the views stack event bars in rows: columns
// 0..Days (days, or five-minute steps), rows 0..Positions, and a count per
// column of the events that did not fit. Both bounds are inclusive.
#include <cstdint>
#include <vector>

class CalendarDrawPosition {
public:
    CalendarDrawPosition() = default;
    CalendarDrawPosition(int64_t days, int64_t positions);

    // Lowest free row of the column (0 when none is free, marking nothing
    // there); the bar keeps that row on the following span columns.
    int64_t Search(int64_t column, int64_t span);
    // Free rows minus one of the column (span 0), or the least of that over
    // the columns up to column + span, capped at Positions.
    int64_t Remain(int64_t column, int64_t span) const;
    // Reserves the lowest row on the column and the span after it; Positions,
    // or -1 for a grid without rows.
    int64_t LockLast(int64_t column, int64_t span);
    // One more hidden event on each column from first to first + span.
    void AddHidden(int64_t first, int64_t span);

    bool Taken(int64_t column, int64_t row) const;

    int64_t Days = 0;
    int64_t Positions = 0;
    std::vector<int64_t> Hidden{0};

private:
    void Mark(int64_t column, int64_t row);
    void CheckColumn(int64_t column) const;
    int64_t Rows() const { return Positions < 0 ? 0 : Positions + 1; }
    std::vector<uint8_t> DrawPos_{0};
};
