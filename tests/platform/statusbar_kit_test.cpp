/*
 * Checks the status bar's layout, per-part state, mouse handling and painting. Most tests share a
 * fixture holding a bar 1050 by 24 pixels with two parts, the first a fifth of the width and the
 * second taking the rest. Layout is read back as rectangles, while painting is checked by
 * rendering the bar into an image and comparing single pixels. Many expected coordinates follow
 * from the boundary at x 210, so changing the fixture's width or percentage changes them too.
 */
#include "platform/StatusBarKit.h"

#include "platform/Graphics.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using orv::RGB;
using orv::StatusBarKit;

constexpr orv::Color kBack = RGB(0xF0, 0xF0, 0xF0), kBorder = RGB(0xB4, 0xB4, 0xB4), kText = RGB(0, 0, 0);

// The main window's bar: a fifth for the login, the rest for the database path.
struct Bar : testing::Test {
    StatusBarKit bar;
    void SetUp() override {
        // The size has to be set before the parts are added, since a percentage is turned into
        // pixels at that moment: 20 percent of 1050 is 210.
        bar.resize(1050, 24);
        bar.SetBackColor(kBack);
        bar.SetBorderColor(kBorder);
        bar.SetTextColor(kText);
        ASSERT_EQ(bar.AppendPart(20, true), 0);
        ASSERT_EQ(bar.AppendPart(0, true), 1);
    }
    // Renders the widget straight into an image, so the bar need not be shown on a screen.
    QImage Paint() {
        QImage img(bar.size(), QImage::Format_ARGB32);
        bar.render(&img);
        return img;
    }
    static orv::Color At(const QImage& img, int x, int y) { return orv::fromQColor(img.pixelColor(x, y)); }
};

TEST_F(Bar, PercentWidthIsFixedWhenAddedAndTheLastPartTakesTheRest) {
    EXPECT_EQ(bar.PartBox(0), QRect(0, 0, 210, 24));
    EXPECT_EQ(bar.PartBox(1), QRect(210, 0, 840, 24));
    bar.resize(1400, 24);
    EXPECT_EQ(bar.PartBox(0).width(), 210) << "not recomputed from the new width";
    // 1400 - 210 leaves 1190 for the last part.
    EXPECT_EQ(bar.PartBox(1), QRect(210, 0, 1190, 24));
    bar.resize(150, 24);
    // The first part alone is wider than the bar now: 150 - 210 would be -60, which is held at 0.
    EXPECT_EQ(bar.PartBox(1).width(), 0) << "nothing left, never negative";
    EXPECT_EQ(bar.PartBox(2), QRect()) << "no such part";
}

TEST(StatusBarKit, PartsOfWidthZeroShareTheRest) {
    StatusBarKit bar;
    bar.resize(301, 24);
    (void)bar.AppendPart(0, false);
    (void)bar.AppendPart(100, false);
    (void)bar.AppendPart(0, false);
    // The fixed part takes 100 of 301 pixels. The other 201 are halved to 100 each, with one left
    // over.
    EXPECT_EQ(bar.PartBox(0), QRect(0, 0, 100, 24));
    EXPECT_EQ(bar.PartBox(1), QRect(100, 0, 100, 24));
    EXPECT_EQ(bar.PartBox(2), QRect(200, 0, 101, 24)) << "the odd pixel goes to the last";
}

TEST_F(Bar, TextsIconsAndRaisedLookPerPart) {
    EXPECT_TRUE(bar.SetText("Pronto... ", 0, 0));
    EXPECT_EQ(bar.Text(0), "Pronto... ");
    EXPECT_EQ(bar.Text(1), "");
    // Part indices start at 0, so with two parts 2 is the first invalid one. Setters answer an
    // invalid index with false, and Is3D also reads as false there.
    EXPECT_FALSE(bar.SetText("x", 2, 0)) << "no part 2";
    EXPECT_FALSE(bar.SetText("x", -1, 0));
    EXPECT_FALSE(bar.Is3D(0)) << "a new part is flat";
    EXPECT_TRUE(bar.Set3D(1, true));
    EXPECT_TRUE(bar.Is3D(1));
    EXPECT_FALSE(bar.Is3D(0));
    EXPECT_FALSE(bar.Set3D(5, true));
    EXPECT_FALSE(bar.Is3D(5));
    orv::Picture icon(16, 16);
    EXPECT_TRUE(bar.SetIcon(&icon, 0, false));
    EXPECT_FALSE(bar.SetIcon(&icon, 3, false));
}

// What the main window does with a click: flip the raised look of that part.
TEST_F(Bar, APressReportsThePartUnderTheMouse) {
    std::vector<int> clicked;
    bar.ClickedPart = [&](int part) {
        clicked.push_back(part);
        (void)bar.Set3D(part, !bar.Is3D(part));
    };
    // Part 1 spans x 210 to 1049 and is pressed twice; x 209 is the last pixel of part 0, next to
    // the boundary.
    QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(500, 12));
    QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(209, 12));
    QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(600, 5));
    EXPECT_EQ(clicked, (std::vector<int>{1, 0, 1}));
    EXPECT_FALSE(bar.Is3D(1)) << "a second click flattens it again";
    EXPECT_TRUE(bar.Is3D(0)) << "the other part keeps its own look";
}

TEST(StatusBarKit, OpenIsRaisedOnceWhenFirstShown) {
    StatusBarKit bar;
    int opened = 0;
    bar.Open = [&] {
        ++opened;
        (void)bar.AppendPart(20, true);  // widths in percent read the shown width
    };
    // The width must be set before show(), because the handler adds a part in percent: 20 percent
    // of 500 gives the 100 checked at the end.
    bar.resize(500, 24);
    bar.show();
    bar.hide();
    bar.show();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(bar.PartBox(0).width(), 100);
}

TEST_F(Bar, PaintsBackgroundSeparatorIconTextAndBevel) {
    orv::Picture icon(16, 16, false);
    icon.Graphics().ForeColor = RGB(255, 0, 0);
    icon.Graphics().FillRect(0, 0, 16, 16);
    ASSERT_TRUE(bar.SetIcon(&icon, 1, false));
    ASSERT_TRUE(bar.SetText("/data/Data.orvalendb", 1, 0));
    QImage img = Paint();
    EXPECT_EQ(At(img, 100, 2), kBack);
    // Part 0 covers x 0 to 209, so its separator is its own last column.
    EXPECT_EQ(At(img, 209, 12), kBorder) << "separator at the right edge of part 0";
    EXPECT_EQ(At(img, 1049, 12), kBack) << "none after the last part";
    // Part 1 begins at 210, so the icon starts at 214. Its 16 rows leave 8 of 24 free, 4 above and
    // 4 below, which puts its far corner at 229, 19.
    EXPECT_EQ(At(img, 214, 4), RGB(255, 0, 0)) << "icon 4 pixels in, centred";
    EXPECT_EQ(At(img, 229, 19), RGB(255, 0, 0));
    EXPECT_EQ(At(img, 214, 3), kBack);
    // Glyph shapes depend on the font, so any pixel differing from the background counts. The
    // search begins at 234, four pixels past the icon's end.
    bool ink = false;
    for (int x = 234; x < 400 && !ink; ++x)
        for (int y = 4; y < 20 && !ink; ++y) ink = At(img, x, y) != kBack;
    EXPECT_TRUE(ink) << "the text follows the icon";
    EXPECT_EQ(At(img, 500, 0), kBack) << "style 0 has no top line";

    ASSERT_TRUE(bar.Set3D(0, true));
    bar.SetStyle(3);
    img = Paint();
    EXPECT_EQ(At(img, 500, 0), kBorder) << "top line of style 3";
    // The bevel's exact shades are left open; its edges only have to be lighter or darker than the
    // background's 240.
    EXPECT_GT(orv::Red(At(img, 0, 10)), orv::Red(kBack)) << "raised part: light left edge";
    EXPECT_LT(orv::Red(At(img, 100, 23)), orv::Red(kBack)) << "dark bottom edge";
    EXPECT_EQ(At(img, 300, 23), kBack) << "part 1 stays flat";
}

TEST_F(Bar, RightAlignedTextEndsAtThePartsRightEdge) {
    ASSERT_TRUE(bar.SetText("Login: SUPER", 0, 2));
    const QImage img = Paint();
    int last = -1;
    // Finds the rightmost column with ink. It stops before the separator at 209, which would
    // otherwise count as text. If nothing was painted, last stays -1 and the check fails.
    for (int x = 0; x < 209; ++x)
        for (int y = 2; y < 22; ++y)
            if (At(img, x, y) != kBack) last = x;
    EXPECT_GT(last, 190);
    EXPECT_LT(last, 209);
}

}  // namespace
