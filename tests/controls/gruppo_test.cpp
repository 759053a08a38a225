/*
 * Paints a titled frame into a picture and reads single pixels back to check its caption, title
 * bar and outline. The tests set the frame's fields directly and then paint, with no opening call
 * in between. A shared fixture supplies the usual size and colours, and each test changes only the
 * fields it is about. White pixels stand for places the frame left unpainted.
 */
#include "controls/Gruppo.h"

#include "platform/Picture.h"

#include <gtest/gtest.h>

namespace {

// The hosts' frame: 300 x 120, a 24-pixel title bar in the frame colour.
struct Frame {
    Gruppo frame;
    Frame() {
        frame.resize(300, 120);
        frame.GroupColor = 0x636363;
        frame.ForeColor = 0xFFFFFF;
        frame.TitleHeight = 24;
        frame.TitleVisible = true;
        frame.TitleFont = "System";
        frame.TitleSize = 12;
    }
    orv::Picture paint() { return frame.PaintToPicture(); }
};

// The lowest row of a red caption's pixels (the row just above its baseline).
int lowestCaptionRow(const orv::Picture& p) {
    // Scanning from the bottom up makes the first hit the lowest row. The limits accept strong red
    // and reject white, whose green is high; -1 means no caption was found.
    for (int y = p.Height() - 1; y >= 0; --y)
        for (int x = 0; x < p.Width(); ++x)
            if (orv::Red(p.Pixel(x, y)) > 0xC0 && orv::Green(p.Pixel(x, y)) < 0x40) return y;
    return -1;
}

}  // namespace

TEST(GroupFrame, CaptionBaselineInRealNumbers) {
    const struct {
        int64_t height, offset;
        double baseline;
    } cases[] = {{24, 0, 17}, {22, 0, 15.5}, {0, 0, -1}, {0, 5, 4}, {24, 3, 20}, {30, -2, 19.5}};
    Gruppo g;
    for (const auto& c : cases) {
        g.TitleHeight = c.height;
        g.OffsetTitlePositionTop = c.offset;
        // The expected values follow height * 0.75 - 1 + offset: 22 gives 16.5 - 1 = 15.5, and 30
        // with offset -2 gives 22.5 - 1 - 2 = 19.5. Rounding to whole pixels would fail the
        // halves.
        EXPECT_DOUBLE_EQ(g.CaptionBaseline(), c.baseline) << c.height << " " << c.offset;
    }
}

TEST(GroupFrame, CaptionStandsOnItsBaseline) {
    for (int64_t offset : {0, 3}) {
        Frame f;
        f.frame.ForeColor = 0xFF0000;
        f.frame.GroupColor = 0x000000;
        // Capital H has no descender, so its lowest pixels mark the baseline.
        f.frame.GroupCaption = "HHHH";
        f.frame.TitleHeight = 24;
        f.frame.OffsetTitlePositionTop = offset;
        f.frame.TitleVisible = false;  // no bar: the caption is not drawn at all
        EXPECT_EQ(lowestCaptionRow(f.paint()), -1);
        f.frame.TitleVisible = true;
        const orv::Picture shown = f.paint();
        // A 24-pixel bar puts the baseline at 17, so the last caption row is 16, or 19 with an
        // offset of 3.
        EXPECT_EQ(lowestCaptionRow(shown), int(16 + offset)) << offset;
        EXPECT_EQ(shown.Pixel(4, 10) & 0xFFFFFF, 0x000000u);  // left of the caption: the bar
    }
}

TEST(GroupFrame, SquareOrRoundedOutlineAroundAnUnpaintedInside) {
    const struct {
        int64_t raggio;
        bool rounded;
    } cases[] = {{0, false}, {-4, false}, {12, true}};
    for (const auto& c : cases) {
        Frame f;
        f.frame.Raggio = c.raggio;
        f.frame.BordColor = 0x00FF00;  // never drawn
        const orv::Picture shown = f.paint();
        const orv::Color bottomLeft = shown.Pixel(0, 119) & 0xFFFFFF, bottomRight = shown.Pixel(299, 119) & 0xFFFFFF;
        // A square outline paints the corner pixel and a rounded one curves past it; a negative
        // Raggio counts as square.
        EXPECT_EQ(bottomLeft == 0x636363u, !c.rounded) << c.raggio;
        EXPECT_EQ(bottomRight == 0x636363u, !c.rounded) << c.raggio;
        EXPECT_EQ(shown.Pixel(0, 0) & 0xFFFFFF, 0x636363u);  // the bar covers the top corners
        EXPECT_EQ(shown.Pixel(150, 119) & 0xFFFFFF, 0x636363u);
        EXPECT_EQ(shown.Pixel(0, 70) & 0xFFFFFF, 0x636363u);
        EXPECT_EQ(shown.Pixel(299, 70) & 0xFFFFFF, 0x636363u);
        EXPECT_EQ(shown.Pixel(150, 70) & 0xFFFFFF, 0xFFFFFFu);  // inside: what lies behind
        // One pixel in from the corner is already unpainted, so the outline is a single pixel
        // thick.
        EXPECT_EQ(shown.Pixel(1, 118) & 0xFFFFFF, 0xFFFFFFu);
        for (int x = 0; x < 300; x += 7) EXPECT_NE(shown.Pixel(x, 60) & 0xFFFFFF, 0x00FF00u);
    }
}

TEST(GroupFrame, ZeroHeightTitleDrawsNoBar) {
    Frame f;
    f.frame.TitleHeight = 0;
    const orv::Picture shown = f.paint();
    // Row 5 would be covered by the usual 24-pixel bar; here it stays unpainted although
    // TitleVisible is still true.
    EXPECT_EQ(shown.Pixel(150, 5) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(shown.Pixel(150, 0) & 0xFFFFFF, 0x636363u);  // the outline's top edge
}
