#pragma once
// What the grid view draws in a progress cell and a star cell, worked out
// as shapes before anything is painted.
#include <QPointF>
#include <QRectF>
#include <cstdint>
#include <vector>

// The track and the filled part of a progress bar in a cell of w by h
// pixels. Grid lines take one pixel more at the right and the bottom. The
// scale runs from 0 to max: a value above max fills the track, and a value
// below 0 or a max of 0 or less leaves it empty.
struct ProgressBarShape {
    QRectF track;
    QRectF value;
    double arc = 3;  // corner arcs, wide and high
};
ProgressBarShape ProgressBarLayout(double w, double h, int64_t value, int64_t max, bool verticalLines,
                                   bool horizontalLines);

// Five stars, each in a square of the cell's height, left to right: the
// first `value` filled (outlined), the rest empty. Values below 0 show like
// 0, and 5 or more show five filled stars.
struct StarShape {
    std::vector<QPointF> points;  // closed: the last point repeats the first
    bool filled = false;
};
constexpr int kStars = 5;
std::vector<StarShape> StarRatingLayout(double h, int64_t value);
