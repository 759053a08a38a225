/*
 * Computes shades and blends of colours and paints gradients, tiled textures and dotted lines onto
 * a Graphics. The colour helpers split a colour into channels, work in double, and cut the result
 * back to whole channels, so fractions are dropped rather than rounded. Several factors pass
 * through float on the way, and that precision decides which whole number comes out. Both
 * gradients take their colours from one blend step and differ in how they count their lines.
 */
#include "calendar/control/CalendarPaint.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace calpaint {

namespace {

// Channels out of range (from arguments the views never pass) are clamped.
int channel(double v) { return std::clamp(int(std::trunc(v)), 0, 255); }

// Only the three channels are passed on, so a transparency in the source colour is lost in the
// shades built here.
Color opaque(double r, double g, double b) { return orv::RGB(channel(r), channel(g), channel(b)); }

// The blend of step i between c1 (at 0) and c2 (at n), as both gradients make it.
Color blend(Color c1, Color c2, int64_t i, int64_t n, bool ownAlpha, int64_t alpha) {
    // Both shares are narrowed to float separately; computing s as 1 - t could tip a truncated
    // channel by one. Channels 0 and 255 at step 1 of 4 give 63.75, cut to 63. Callers must keep n
    // above zero.
    const double t = float(double(i) / double(n));
    const double s = float(double(n - i) / double(n));
    auto mix = [&](int a, int b) { return channel(b * t + a * s); };
    const int a = ownAlpha ? mix(orv::Transparency(c1), orv::Transparency(c2)) : std::clamp(int(alpha), 0, 255);
    return orv::RGB(mix(orv::Red(c1), orv::Red(c2)), mix(orv::Green(c1), orv::Green(c2)),
                    mix(orv::Blue(c1), orv::Blue(c2)), a);
}

}  // namespace

Color ShiftColor(Color c, float amount) {
    // Zero returns the colour untouched, transparency included; other amounts go through opaque()
    // and drop it.
    if (amount == 0) return c;
    // Exactly 1 still counts as a fraction, meaning fully white, while 20 becomes 0.2.
    if (amount > 1 || amount < -1) amount = float(double(amount) / 100.0);
    const double f = amount;
    // Lightening moves a channel towards 255, darkening scales it towards 0. Channel 100 with 20
    // gives 131, but with -20 gives 79 and not 80, because the float nearest 0.2 is slightly
    // larger and the product 79.9999997 is truncated.
    auto shade = [&](int x) { return f > 0 ? (255 - x) * f + x : (1 + f) * x; };
    return opaque(shade(orv::Red(c)), shade(orv::Green(c)), shade(orv::Blue(c)));
}

// Channels are clamped one by one, so a large step can change the hue as well: 250, 100, 100 plus
// 20 gives 255, 120, 120.
Color ShiftColor2(Color c, int64_t step) {
    return opaque(double(orv::Red(c) + step), double(orv::Green(c) + step), double(orv::Blue(c) + step));
}

Color InvertColor(Color c) { return opaque(255 - orv::Red(c), 255 - orv::Green(c), 255 - orv::Blue(c)); }

Color mixColor(Color c1, Color c2, int64_t weight) {
    const double w1 = float(double(255 - weight) / 255.0);
    const double w2 = float(double(weight) / 255.0);
    auto mix = [&](int a, int b) { return a * w1 + b * w2; };
    return opaque(mix(orv::Red(c1), orv::Red(c2)), mix(orv::Green(c1), orv::Green(c2)),
                  mix(orv::Blue(c1), orv::Blue(c2)));
}

namespace {
// The transparency sits in the top byte; the lower 24 bits pass through as they are.
Color withTransparency(Color c, int a) { return (c & 0xFFFFFFu) | (Color(std::clamp(a, 0, 255)) << 24); }
}  // namespace

Color AlphaColorPercent(Color c, int64_t percent, bool force) {
    if (orv::Transparency(c) != 0 && !force) return c;
    // 50 percent is 12750 / 100 = 127.5, cut to 127.
    return withTransparency(c, int(std::trunc(double(percent * 255) / 100.0)));
}

Color AlphaColorFrom(Color c, Color source, bool force) {
    if (orv::Transparency(c) != 0 && !force) return c;
    // Just the red channel of source sets the level, so a grey source works as a mask value.
    return withTransparency(c, orv::Red(source));
}

void gradient(orv::Graphics& g, int64_t first, int64_t length, Color c1, Color c2, bool vertical, int64_t alpha) {
    // A zero length would divide by zero in blend().
    if (length == 0) return;
    const bool ownAlpha = orv::Transparency(c1) != 0 || orv::Transparency(c2) != 0;
    // Both ends are included: length 10 draws 11 lines, the last in pure c2. A negative length
    // draws none.
    for (int64_t i = first; i <= first + length; ++i) {
        g.ForeColor = blend(c1, c2, i - first, length, ownAlpha, alpha);
        if (vertical)
            g.DrawLine(0, double(i), g.Width(), double(i));
        else
            g.DrawLine(double(i), 0, double(i), g.Height());
    }
}

void gradient2(orv::Graphics& g, int64_t x, int64_t y, int64_t w, int64_t h, Color c1, Color c2, bool vertical,
               int64_t alpha) {
    orv::Graphics box = g.Clip(double(x), double(y), double(w), double(h));
    // The last index is the box size less one, so c2 falls on the last pixel line: a height of 20
    // blends over steps 0 to 19.
    const int64_t n = (vertical ? box.Height() : box.Width()) - 1;
    if (n <= 0) return;
    const bool ownAlpha = orv::Transparency(c1) != 0 || orv::Transparency(c2) != 0;
    for (int64_t i = 0; i <= n; ++i) {
        box.ForeColor = blend(c1, c2, i, n, ownAlpha, alpha);
        // Lines the size of the outer context; the clip cuts them to the box.
        if (vertical)
            box.DrawLine(0, double(i), g.Width(), double(i));
        else
            box.DrawLine(double(i), 0, double(i), g.Height());
    }
}

void DrawTexture(orv::Graphics& g, const orv::Picture* p, bool tileX, bool tileY, bool keepColours) {
    if (!p || p->IsNull()) return;
    // Work on a copy made through PNG; the shared tile itself never changes.
    std::optional<orv::Picture> copy = orv::Picture::FromPNG(p->ToPNG());
    if (!copy) return;
    orv::Picture& q = *copy;
    if (!keepColours) {
        for (int row = 0; row < q.Height(); ++row)
            for (int col = 0; col < q.Width(); ++col) {
                const Color c = q.Pixel(col, row);
                // The weights add up to 0.9999, so after truncation pure white becomes 254.
                const int v = channel(orv::Red(c) * 0.2989 + orv::Green(c) * 0.587 + orv::Blue(c) * 0.114);
                q.SetPixel(col, row, orv::RGB(v, v, v));
            }
    }
    const int W = g.Width(), H = g.Height(), pw = q.Width(), ph = q.Height();
    // A picture that covers the whole context is drawn once at the origin, whatever the tiling
    // flags say.
    if (pw >= W && ph >= H) {
        g.DrawPicture(q, 0, 0);
        return;
    }
    if (tileX && tileY) {
        for (int y = 0; y <= H; y += ph)
            for (int x = 0; x <= W; x += pw) g.DrawPicture(q, x, y);
    } else if (tileX) {
        // One row, centred vertically; a picture taller than the context gets a negative offset
        // and shows its middle.
        for (int x = 0; x <= W; x += pw) g.DrawPicture(q, x, (H - ph) / 2);
    } else if (tileY) {
        for (int y = 0; y <= H; y += ph) g.DrawPicture(q, (W - pw) / 2, y);
    }
}

void DrawDottedLine(orv::Graphics& g, int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    const bool horizontal = y1 == y2;
    const int64_t length = horizontal ? x2 - x1 : y2 - y1;
    if (length < 0) return;
    if (length <= 450) {
        for (int64_t i = 0; i <= length; i += 2)
            g.SetPixel(int(horizontal ? x1 + i : x1), int(horizontal ? y1 : y1 + i), g.ForeColor);
        return;
    }
    // Long lines: the dot pattern is doubled by copies inside one picture,
    // then drawn at once. A one-pixel-thick ARGB picture keeps its pixels
    // contiguous in either direction, so the copies are plain memory moves.
    orv::Picture line(horizontal ? int(length) : 1, horizontal ? 1 : int(length));
    line.SetPixel(0, 0, g.ForeColor);
    if (horizontal)
        line.SetPixel(2, 0, g.ForeColor);
    else
        line.SetPixel(0, 2, g.ForeColor);
    uchar* bits = line.mutableImage().bits();
    // The first t pixels are finished and are copied behind themselves, four bytes to a pixel. At
    // length 451 the last pass has t = 256 and copies just the 195 pixels that are left, so it
    // stays inside the picture.
    for (int64_t t = 4; t < length; t *= 2) {
        const int64_t n = std::min<int64_t>(t, length - t) * 4;
        std::memmove(bits + t * 4, bits, size_t(n));
    }
    g.DrawPicture(line, double(x1), double(y1));
}

}  // namespace calpaint
