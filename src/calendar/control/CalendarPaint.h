#pragma once
// Shades, mixes and the small drawing routines of the calendar views, with
// the exact arithmetic the views rely on for identical pixels.
#include "platform/Color.h"

#include <cstdint>

namespace orv {
class Graphics;
class Picture;
}  // namespace orv

namespace calpaint {

using orv::Color;

// Amounts beyond +-1 are percentages; positive lightens towards white.
Color ShiftColor(Color c, float amount);
Color ShiftColor2(Color c, int64_t step);
Color InvertColor(Color c);
// weight 0 gives c1, 255 gives c2.
Color mixColor(Color c1, Color c2, int64_t weight);
// A colour that has a transparency keeps it unless forced.
Color AlphaColorPercent(Color c, int64_t percent, bool force);
Color AlphaColorFrom(Color c, Color source, bool force);

// One line per step from c1 to c2, rows first..first+length (vertical) or columns.
void gradient(orv::Graphics& g, int64_t first, int64_t length, Color c1, Color c2, bool vertical, int64_t alpha);
void gradient2(orv::Graphics& g, int64_t x, int64_t y, int64_t w, int64_t h, Color c1, Color c2, bool vertical,
               int64_t alpha);
void DrawTexture(orv::Graphics& g, const orv::Picture* p, bool tileX, bool tileY, bool keepColours);
void DrawDottedLine(orv::Graphics& g, int64_t x1, int64_t y1, int64_t x2, int64_t y2);

}  // namespace calpaint
