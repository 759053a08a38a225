/*
 * Places event bars by marking cells of one flat array: Search and LockLast write them, Taken and
 * Remain read them back. Cells are set but never cleared, so a new layout needs a new object. A
 * span that runs past Days is cut off there instead of throwing.
 */
#include "calendar/model/CalendarDrawPosition.h"

#include <algorithm>
#include <stdexcept>

CalendarDrawPosition::CalendarDrawPosition(int64_t days, int64_t positions) : Days(days), Positions(positions) {
    const int64_t columns = std::max<int64_t>(days + 1, 0);
    Hidden.assign(size_t(columns), 0);
    // Cells lie column after column, row r of column c at c * Rows() + r; with Positions 3, row 2
    // of column 5 is cell 22. Rows() reads Positions, which the initialiser list has already set.
    DrawPos_.assign(size_t(columns * Rows()), 0);
}

void CalendarDrawPosition::CheckColumn(int64_t column) const {
    if (column < 0 || column > Days) throw std::out_of_range("CalendarDrawPosition: column out of range");
}

bool CalendarDrawPosition::Taken(int64_t column, int64_t row) const {
    CheckColumn(column);
    if (row < 0 || row >= Rows()) throw std::out_of_range("CalendarDrawPosition: row out of range");
    return DrawPos_[size_t(column * Rows() + row)] != 0;
}

void CalendarDrawPosition::Mark(int64_t column, int64_t row) {
    // A grid without rows has nothing to mark.
    if (row >= 0 && row < Rows()) DrawPos_[size_t(column * Rows() + row)] = 1;
}

int64_t CalendarDrawPosition::Search(int64_t column, int64_t span) {
    CheckColumn(column);
    int64_t result = 0;
    for (int64_t r = 0; r < Rows(); ++r) {
        if (!Taken(column, r)) {
            Mark(column, r);
            result = r;
            break;
        }
    }
    // Only the first column was tested for a free row; the following ones are marked without a
    // look, in row 0 if the first was full.
    for (int64_t i = 1; i <= span && column + i <= Days; ++i) Mark(column + i, result);
    return result;
}

int64_t CalendarDrawPosition::Remain(int64_t column, int64_t span) const {
    auto freeOf = [this](int64_t c) {
        int64_t taken = 0;
        for (int64_t r = 0; r < Rows(); ++r) taken += Taken(c, r);
        // Positions is one less than the number of rows, so an empty column gives Positions and a
        // full one -1.
        return Positions - taken;
    };
    if (span == 0) {
        CheckColumn(column);
        return freeOf(column);
    }
    if (column < 0) throw std::out_of_range("CalendarDrawPosition: column out of range");
    int64_t least = Positions;
    // Comparing by subtraction keeps a huge span from overflowing. A negative span leaves the loop
    // empty and the result at Positions.
    const int64_t last = span > 0 ? (span > Days - column ? Days : column + span) : column - 1;
    for (int64_t c = column; c <= last; ++c) least = std::min(least, freeOf(c));
    return least;
}

int64_t CalendarDrawPosition::LockLast(int64_t column, int64_t span) {
    if (Positions < 0) return -1;
    if (column < 0) throw std::out_of_range("CalendarDrawPosition: column out of range");
    // A negative span counts as 0, so the column itself is still marked.
    for (int64_t i = 0; i <= std::max<int64_t>(0, span) && column + i <= Days; ++i) Mark(column + i, Positions);
    return Positions;
}

void CalendarDrawPosition::AddHidden(int64_t first, int64_t span) {
    if (first < 0) throw std::out_of_range("CalendarDrawPosition: column out of range");
    const int64_t last = span > Days - first ? Days : first + std::max<int64_t>(0, span);
    for (int64_t c = first; c <= last; ++c) ++Hidden[size_t(c)];
}
