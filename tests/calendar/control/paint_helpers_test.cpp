/*
 * Checks the colour arithmetic and small drawing routines behind the calendar's painting, and the
 * window colour the control reads. Colour results are compared as exact numbers. The drawing
 * routines work on small off-screen pictures whose pixels are read back, both where something must
 * appear and just outside, where the background must survive.
 */
#include "CalendarTestView.h"
#include "calendar/control/CalendarPaint.h"
#include "calendar/control/CalendarView.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

#include <QMainWindow>
#include <gtest/gtest.h>

using namespace calpaint;
using orv::Color;

TEST(CalendarColour, ShadesMixesAndTransparencyToTheValue) {
    // ShiftColor takes amounts from -1 to 1 as fractions and larger ones as percentages, which is
    // why 1 gives white but 1.5 hardly changes the colour: 128 + 127 * 0.015 = 129.9, cut to 0x81.
    // Negative amounts darken: 0x49 is 73, and 73 * 0.95 = 69.35 gives 0x45. In mixColor the last
    // argument is the second colour's share of 255: 73 + 182 * 216 / 255 = 227, or 0xE3. The alpha
    // functions keep a top byte that is already set unless the last argument forces a new one.
    const struct {
        const char* what;
        Color got, want;
    } cases[] = {
        {"shift half", ShiftColor(0x808080, 0.5f), 0xBFBFBF},
        {"shift 50 %", ShiftColor(0x808080, 50), 0xBFBFBF},
        {"shift 1 is white", ShiftColor(0x808080, 1), 0xFFFFFF},
        {"shift 1.5 %", ShiftColor(0x808080, 1.5f), 0x818181},
        {"shift -5 %", ShiftColor(0x4986E7, -5), 0x457FDB},
        {"shift -100", ShiftColor(0xFFFFFF, -100), 0x000000},
        {"shift 0 keeps all", ShiftColor(0x80336699, 0), 0x80336699},
        {"shift makes opaque", ShiftColor(0x80336699, 0.001f) >> 24, 0},
        {"shift 52 % of accent", ShiftColor(0x336699, 52), 0x9DB5CE},
        {"shift 52 % default accent", ShiftColor(0x99C8E9, 52), 0xCEE4F4},
        {"shift2", ShiftColor2(0x102030, 5), 0x152535},
        {"mix half", mixColor(0xFF0000, 0x0000FF, 128), 0x7F0080},
        {"mix 216", mixColor(0x4986E7, 0xFFFFFF, 216), 0xE3ECFB},
        {"mix 0", mixColor(0x4986E7, 0xFFFFFF, 0), 0x4986E7},
        {"invert", InvertColor(0x4986E7), 0xB67918},
        {"alpha 50 %", AlphaColorPercent(0x336699, 50, false), 0x7F336699},
        {"alpha kept", AlphaColorPercent(0x80336699, 50, false), 0x80336699},
        {"alpha forced", AlphaColorPercent(0x80336699, 50, true), 0x7F336699},
        {"alpha from red channel", AlphaColorFrom(0x336699, 0xAAAAAA, false), 0xAA336699},
        {"alpha from, kept", AlphaColorFrom(0x01336699, 0xAAAAAA, false), 0x01336699},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what << std::hex << " got " << c.got;
}

namespace {

// Both ends are included. The top byte is masked off so that only red, green and blue are
// compared.
std::vector<Color> column(const orv::Picture& p, int x, int from, int to) {
    std::vector<Color> out;
    for (int y = from; y <= to; ++y) out.push_back(p.Pixel(x, y) & 0xFFFFFFu);
    return out;
}

}  // namespace

TEST(CalendarColour, GradientDrawsOneLinePerStep) {
    orv::Picture p(4, 8, false);
    // Starting at row 1 with a height of 2, the middle line lies halfway: 255 / 2 is cut to 127,
    // or 0x7F. With a height of 3 below, the steps are 255 / 3 = 85, or 0x55.
    gradient(p.Graphics(), 1, 2, 0x000000, 0xFFFFFF, true, 0);
    EXPECT_EQ(column(p, 2, 0, 4), (std::vector<Color>{0xFFFFFF, 0x000000, 0x7F7F7F, 0xFFFFFF, 0xFFFFFF}));
    orv::Picture q(4, 8, false);
    gradient(q.Graphics(), 0, 3, 0x000000, 0xFFFFFF, true, 0);
    EXPECT_EQ(column(q, 0, 0, 3), (std::vector<Color>{0x000000, 0x555555, 0xAAAAAA, 0xFFFFFF}));
    orv::Picture none(4, 8, false);
    // Black on a white picture would reveal even one stray line, so an all-white column proves
    // that zero and negative heights draw nothing.
    gradient(none.Graphics(), 0, 0, 0x000000, 0x000000, true, 0);
    gradient(none.Graphics(), 0, -3, 0x000000, 0x000000, true, 0);
    EXPECT_EQ(column(none, 0, 0, 7), std::vector<Color>(8, 0xFFFFFF));

    // gradient2 in a box: the lines stop at its edges; one pixel high draws nothing.
    orv::Picture r(10, 10, false);
    // The box covers x 2 to 5 and y 3 to 5. Its three lines span two steps, so the last one
    // reaches the end colour inside the box, and columns 1 and 6 stay white.
    gradient2(r.Graphics(), 2, 3, 4, 3, 0x000000, 0x0000FF, true, 0);
    EXPECT_EQ(column(r, 3, 2, 6), (std::vector<Color>{0xFFFFFF, 0x000000, 0x00007F, 0x0000FF, 0xFFFFFF}));
    EXPECT_EQ(r.Pixel(1, 4) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(r.Pixel(6, 4) & 0xFFFFFF, 0xFFFFFFu);
    orv::Picture thin(10, 10, false);
    gradient2(thin.Graphics(), 0, 0, 10, 1, 0x000000, 0x000000, true, 0);
    EXPECT_EQ(thin.Pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
}

TEST(CalendarColour, DottedLinesShortAndLong) {
    orv::Picture p(1100, 1100);
    orv::Graphics& g = p.Graphics();
    g.ForeColor = 0x112233;
    DrawDottedLine(g, 10, 5, 20, 5);
    // Dots fall on every second pixel counted from the start, and on this short line the end pixel
    // 20 gets one too.
    for (int x = 8; x <= 22; ++x) EXPECT_EQ(p.Pixel(x, 5) == 0x112233u, x >= 10 && x <= 20 && x % 2 == 0) << x;
    DrawDottedLine(g, 0, 0, 1000, 0);
    DrawDottedLine(g, 30, 2, 30, 1002);
    // On lines this long the last dot is at offset 998, so the end at 1000 stays bare. The three
    // lines on this picture never touch, which lets each check see one line alone.
    for (int i = 0; i <= 1001; ++i) {
        EXPECT_EQ(p.Pixel(i, 0) == 0x112233u, i % 2 == 0 && i <= 998) << "x " << i;
        EXPECT_EQ(p.Pixel(30, 2 + i) == 0x112233u, i % 2 == 0 && i <= 998) << "y " << i;
    }
    orv::Picture q(10, 10);
    DrawDottedLine(q.Graphics(), 5, 5, 2, 5);  // backwards: nothing
    // Transparency 255 marks a pixel that was never drawn on.
    EXPECT_EQ(orv::Transparency(q.Pixel(5, 5)), 255);
}

TEST(CalendarColour, TextureTilesAndTurnsGrey) {
    orv::Picture tile(20, 20);
    tile.Graphics().ForeColor = 0xFF0000;
    tile.Graphics().FillRect(0, 0, 1, 1);  // marks each tile's corner
    orv::Picture area(101, 30, false);
    // One row of tiles is expected from y = 5, which centres 20 pixels in 30; a second row would
    // show its corner at y = 25. Across 101 pixels the sixth tile begins at x = 100 and
    // contributes a single column.
    DrawTexture(area.Graphics(), &tile, true, false, true);
    for (int x : {0, 20, 40, 60, 80, 100}) EXPECT_EQ(area.Pixel(x, 5), 0xFF0000u) << x;
    EXPECT_EQ(area.Pixel(0, 4), 0xFFFFFFu);
    EXPECT_EQ(area.Pixel(0, 25), 0xFFFFFFu);

    orv::Picture grey(20, 20, false);
    DrawTexture(grey.Graphics(), &tile, true, true, false);
    // Pure red has only the red weight to contribute: 255 * 0.2989 = 76.2, cut to 76 for all three
    // channels.
    const int v = int(255 * 0.2989);
    EXPECT_EQ(grey.Pixel(0, 0), orv::RGB(v, v, v));
    EXPECT_EQ(tile.Pixel(0, 0), 0xFF0000u);  // the tile itself is untouched
    // A null tile and an empty picture must both simply return; reaching the end of the test is
    // the check.
    DrawTexture(grey.Graphics(), nullptr, true, true, true);
    orv::Picture empty;
    DrawTexture(grey.Graphics(), &empty, true, true, true);
}

TEST(CalendarColour, WindowColourDefaultsToLightGrey) {
    QMainWindow w;
    // The main window owns and deletes its central widget, so the view is created on the heap and
    // not deleted here.
    auto* cal = new RecordingView;
    w.setCentralWidget(cal);
    EXPECT_EQ(cal->GetWindowColor(), 0xF0F0F0u);
    QPalette pal = w.palette();
    pal.setColor(QPalette::Window, QColor(0x12, 0x34, 0x56));
    w.setPalette(pal);
    // The new palette shows up at the next call, so a colour read earlier must not be held on to.
    EXPECT_EQ(cal->GetWindowColor(), 0x123456u);
}
