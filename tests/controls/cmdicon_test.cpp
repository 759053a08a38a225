/*
 * Drives a cmdIcon with synthetic events and checks its click count, its IsOver flag and the
 * pixels it paints. A fresh Button in each test, or in each table row, keeps lit state and clicks
 * from carrying over. Events go through sendEvent, so the results can be read straight after each
 * call. Painted results are read from PaintToPicture, which has to be called again after each
 * change of state.
 */
#include "controls/cmdIcon.h"

#include "MouseInput.h"

#include <QFocusEvent>
#include <gtest/gtest.h>

using namespace controls_test;

namespace {

orv::Picture solid(int w, int h, orv::Color c) {
    orv::Picture p(w, h, false);
    p.mutableImage().fill(orv::toQColor(c));
    return p;
}

// A list button of the hosts: 24 x 24, highlighted under the pointer.
struct Button {
    cmdIcon button;
    int clicks = 0;
    Button() {
        button.resize(24, 24);
        button.Highlight = true;
        button.SetUnselectColor(0xFFFFFF);
        button.SetSelectColor(0xD6DBFE);
        // The handler counts in this object, so clicks belongs to one button alone.
        button.Click = [this] { ++clicks; };
    }
    void enter() {
        QEnterEvent e(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QApplication::sendEvent(&button, &e);
    }
    void leave() {
        QEvent e(QEvent::Leave);
        QApplication::sendEvent(&button, &e);
    }
    void focus(bool in) {
        QFocusEvent e(in ? QEvent::FocusIn : QEvent::FocusOut);
        QApplication::sendEvent(&button, &e);
    }
};

}  // namespace

// Click follows every release of a press, wherever the pointer is let go.
TEST(IconButton, ClickOnEveryMouseUp) {
    Button b;
    // The button covers 0 to 23 in both directions: the first two points lie inside, the next two
    // far outside, and {23, 24} just one row below.
    const QPoint releases[] = {{12, 12}, {0, 0}, {-30, 5}, {200, 200}, {23, 24}};
    int expected = 0;
    for (QPoint at : releases) {
        press(b.button, {5, 5});
        drag(b.button, at);
        release(b.button, at);
        EXPECT_EQ(b.clicks, ++expected) << at.x() << "," << at.y();
    }
    release(b.button, {5, 5});  // no press before it
    EXPECT_EQ(b.clicks, expected);
}

TEST(IconButton, HoverAndFocusLightItOnlyWhenEnabledAndHighlighted) {
    const struct {
        bool enabled, highlight;
        bool lit;
    } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}, {false, false, false}};
    for (const auto& c : cases) {
        Button b;
        b.button.Highlight = c.highlight;
        b.button.setEnabled(c.enabled);
        b.enter();
        EXPECT_EQ(b.button.IsOver, c.lit) << c.enabled << c.highlight;
        b.leave();
        EXPECT_FALSE(b.button.IsOver);
        b.focus(true);
        EXPECT_EQ(b.button.IsOver, c.lit) << c.enabled << c.highlight;
        // Forced on because in three of the four rows focus has not lit the button, and the check
        // after focus loss would pass without proving anything.
        b.button.IsOver = true;  // set by a host, or lit before it was disabled
        b.focus(false);
        EXPECT_FALSE(b.button.IsOver);
    }
}

TEST(IconButton, PaintsBackgroundPictureOfItsStateAndCaption) {
    Button b;
    const orv::Picture icon = solid(15, 15, 0xFF0000), disabled = solid(15, 15, 0x00FF00);
    b.button.SetIcona(&icon);
    b.button.SetIconaDisable(&disabled);
    orv::Picture shown = b.button.PaintToPicture();
    // (24 - 15) / 2 = 4.5 gives 4, so the picture covers pixels 4 to 18, and 3 and 19 show the
    // background.
    EXPECT_EQ(b.button.PictureOrigin(icon), QPoint(4, 4));  // 4.5 truncated: the spare pixel right and below
    EXPECT_EQ(shown.Pixel(3, 3) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(shown.Pixel(4, 4) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(shown.Pixel(18, 18) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(shown.Pixel(19, 19) & 0xFFFFFF, 0xFFFFFFu);

    // Entering has to come first, since a disabled button does not light up.
    b.enter();
    b.button.setEnabled(false);  // stays lit until the pointer leaves
    shown = b.button.PaintToPicture();
    EXPECT_EQ(shown.Pixel(1, 1) & 0xFFFFFF, 0xD6DBFEu);
    EXPECT_EQ(shown.Pixel(10, 10) & 0xFFFFFF, 0x00FF00u);

    b.button.SetIconaDisable(nullptr);  // no fall-back to the enabled picture
    shown = b.button.PaintToPicture();
    EXPECT_EQ(shown.Pixel(10, 10) & 0xFFFFFF, 0xD6DBFEu);

    b.button.setEnabled(true);
    // Leaving clears the highlight, so the caption is painted on white again, which the checks
    // below rely on.
    b.leave();
    b.button.SetIcona(nullptr);
    b.button.TextColor = 0x000000;
    b.button.SetText("HHHHHHHHHH");  // longer than the button: clipped, never wrapped
    shown = b.button.PaintToPicture();
    int darkest = 255;
    // Row 16 is just above the baseline. The darkest pixel is taken because letters leave gaps,
    // and the limit of 100 allows for softened glyph edges.
    for (int x = 5; x < 24; ++x) darkest = std::min(darkest, orv::Red(shown.Pixel(x, 16)));
    EXPECT_LT(darkest, 100);  // glyphs stand on the baseline at 17
    // A wrapped second line would leave ink in this row near the bottom.
    for (int x = 0; x < 24; ++x) EXPECT_EQ(shown.Pixel(x, 22) & 0xFFFFFF, 0xFFFFFFu) << x;
}

TEST(IconButton, LargerPictureIsCentredAtNegativeOffsets) {
    Button b;
    const orv::Picture big = solid(29, 29, 0x0000FF);
    b.button.SetIcona(&big);
    // (24 - 29) / 2 = -2.5 gives -2, so the picture spans -2 to 26 and covers both corners.
    // Rounding down to -3 would cover them too, so only this check tells the two apart.
    EXPECT_EQ(b.button.PictureOrigin(big), QPoint(-2, -2));  // -2.5 truncated toward zero
    const orv::Picture shown = b.button.PaintToPicture();
    EXPECT_EQ(shown.Pixel(0, 0) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(shown.Pixel(23, 23) & 0xFFFFFF, 0x0000FFu);
}
