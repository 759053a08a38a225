/*
 * Turns a cell's size and a value into rectangles and polygons in the cell's own pixels, keeping
 * no state and leaving the drawing to the caller.
 */
#include "zarnfields/ZarnDataViewShapes.h"

#include <algorithm>
#include <array>

namespace {

// One star in a design square of 600 by 600, symmetric about x = 306.
constexpr std::array<QPointF, 11> kStar = {{{306, 50},
                                            {216.4, 195.9},
                                            {50, 236},
                                            {161, 366.3},
                                            {147.8, 536.9},
                                            {306, 471.6},
                                            {464.2, 536.9},
                                            {451, 366.3},
                                            {562, 236},
                                            {395.6, 195.9},
                                            {306, 50}}};

}  // namespace

ProgressBarShape ProgressBarLayout(double w, double h, int64_t value, int64_t max, bool verticalLines,
                                   bool horizontalLines) {
    const double right = verticalLines ? 3 : 2;
    const double bottom = horizontalLines ? 3 : 2;
    ProgressBarShape s;
    // Starts one pixel in; the floor of 0 keeps a tiny cell from giving a negative size.
    s.track = QRectF(1, 1, std::max(0.0, w - right), std::max(0.0, h - bottom));
    double part = 0;
    // Testing max first avoids dividing by zero. With w 102 and no vertical lines the track is 100
    // wide, so 30 of 100 gives 30, and 250 is capped to 100.
    if (max > 0 && value > 0) part = s.track.width() / double(max) * double(std::min(value, max));
    s.value = QRectF(1, 1, part, s.track.height());
    return s;
}

std::vector<StarShape> StarRatingLayout(double h, int64_t value) {
    const double scale = h / 600;
    const int64_t filled = std::clamp<int64_t>(value, 0, kStars);
    std::vector<StarShape> stars(kStars);
    for (int p = 0; p < kStars; ++p) {
        stars[p].filled = p < filled;
        stars[p].points.reserve(kStar.size());
        // Each star moves right by one cell height. At h 30 the scale is 0.05, so the top point of
        // star 2 lands at 74.3, 1.5.
        for (const QPointF& v : kStar) stars[p].points.emplace_back(scale * v.x() + p * h - 1, scale * v.y() - 1);
    }
    return stars;
}
