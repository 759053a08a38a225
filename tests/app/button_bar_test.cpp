// The drawn button bar: geometry of its buttons, highlight, underline and
// menu triangle as painted, and clicks reported after the painting pass.
#include "app/ZarnWinToolBar.h"
#include "platform/Graphics.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// One solid colour, unlike the white, greys and near-black that the pixel checks look for, so the
// picture cannot be taken for any of them.
orv::Picture Square(int size = 24) {
    orv::Picture p(size, size, false);
    p.mutableImage().fill(QColor::fromRgb(0x3366CC));
    return p;
}

class BarTest : public testing::Test {
protected:
    // With a height of 30 the last row is 29, where the tests look for the bottom line.
    BarTest() { bar.resize(300, 30); }
    void Add(const QString& id, bool separate = false, bool selected = false, bool withMenu = false,
             QMenu* menu = nullptr) {
        bar.AddButtons(id, Square(), separate, selected, withMenu, menu);
    }
    orv::Picture Paint() { return bar.PaintToPicture(); }
    // A release at x, handled as the bar handles it: by the next painting
    // pass, then the queued click.
    void ReleaseAt(int x, int y = 10) {
        QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(x, y));
        QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(x, y));
        Paint();
        // Delivers the queued click; without it Action would not have run when the test checks its
        // result.
        QApplication::processEvents();
    }
    ZarnWinToolBar bar;
    QStringList actions;
};

}  // namespace

TEST_F(BarTest, EmptyBarPaintsBackgroundAndBottomLineOnly) {
    bar.Action = [this](ToolbarButton& b) { actions << b.Id; };
    const orv::Picture p = Paint();
    EXPECT_EQ(p.Pixel(10, 10), 0xFFFFFFu);
    EXPECT_EQ(p.Pixel(10, 29), 0x808080u);
    EXPECT_EQ(p.Pixel(299, 29), 0x808080u);
    ReleaseAt(10);
    EXPECT_TRUE(actions.isEmpty());
    EXPECT_FALSE(bar.Clicked);
}

TEST_F(BarTest, ButtonSpansFromDefaults) {
    struct Case {
        bool firstSeparate;
        bool firstMenu;
        int64_t secondLeft;
        int64_t firstWidth;
    };
    // Buttons start at 5 with a gap of 5, so the second is at 5 + 24 + 5 = 34. A separator adds
    // 30, giving 64; a menu widens the first by 16 to 40, giving 5 + 40 + 5 = 50.
    for (const Case c : {Case{false, false, 34, 24}, Case{true, false, 64, 24}, Case{false, true, 50, 40}}) {
        bar.Reset();
        Add("A", c.firstSeparate, false, c.firstMenu);
        Add("B");
        const std::vector<ZarnBarSlot> spans = bar.Layout();
        ASSERT_EQ(spans.size(), 2u);
        EXPECT_EQ(spans[0].x, 5);
        EXPECT_EQ(spans[0].w, c.firstWidth);
        EXPECT_EQ(spans[1].x, c.secondLeft);
        // Layout also stores the position in the button itself, and both must agree.
        EXPECT_EQ(bar.CommandButtons[1]->Left, c.secondLeft);
        EXPECT_EQ(bar.CommandButtons[1]->Top, 3);
    }
}

TEST_F(BarTest, HighlightUnderlineAndTriangleAsPainted) {
    Add("A", false, true);
    Add("M", false, false, true);  // starts at 34, 40 wide
    bar.MouseX = 5;
    orv::Picture p = Paint();
    // Highlight (2, 0, 30, 30) behind the first button.
    EXPECT_EQ(p.Pixel(2, 0), 0xC0C0C0u);
    // The highlight covers x 2 to 31; row 28 is probed because row 29 belongs to the bottom line.
    // The pixels at 1 and 32 lie just outside.
    EXPECT_EQ(p.Pixel(31, 28), 0xC0C0C0u);
    EXPECT_EQ(p.Pixel(1, 0), 0xFFFFFFu);
    EXPECT_EQ(p.Pixel(32, 0), 0xFFFFFFu);
    // Underline on rows 26 and 27 of the selected button, under its picture.
    EXPECT_EQ(p.Pixel(5, 26), 0x232323u);
    // The last underlined column is 5 + 24 - 1 = 28.
    EXPECT_EQ(p.Pixel(28, 27), 0x232323u);
    EXPECT_NE(p.Pixel(5, 28), 0x232323u);
    // Triangle of the menu button: (62, 15), (70, 15), (66, 19).
    EXPECT_EQ(p.Pixel(66, 16), 0x232323u);
    // The flat side is on top: row 15 is dark near the left corner, row 14 above it and x 71
    // beyond the right corner stay white.
    EXPECT_EQ(p.Pixel(63, 15), 0x232323u);
    EXPECT_EQ(p.Pixel(66, 14), 0xFFFFFFu);
    EXPECT_EQ(p.Pixel(71, 15), 0xFFFFFFu);
    // No highlight once the pointer left.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&bar, &leave);
    EXPECT_EQ(bar.MouseX, -1);
    p = Paint();
    EXPECT_EQ(p.Pixel(2, 0), 0xFFFFFFu);
}

TEST_F(BarTest, HoverEdgesAndSharedEdge) {
    Add("A");
    Add("B");
    // 5 + 24 = 29: the right edge still counts as hovered.
    bar.MouseX = 29;  // x + w of the first button
    std::vector<ZarnBarSlot> spans = bar.Layout();
    EXPECT_TRUE(spans[0].hovered);
    EXPECT_FALSE(spans[1].hovered);
    bar.ButtonSpace = 0;  // buttons at 0 and 24 share x 24
    bar.MouseX = 24;
    spans = bar.Layout();
    EXPECT_TRUE(spans[0].hovered);
    EXPECT_TRUE(spans[1].hovered);
    bar.Action = [this](ToolbarButton& b) { actions << b.Id; };
    // Both spans contain 24, yet one release must give one action, from the first match.
    ReleaseAt(24);
    EXPECT_EQ(actions, QStringList{"A"}) << "the left one only";
}

TEST_F(BarTest, ReleaseOutsideTheBarHeightStillHitsTheSpan) {
    Add("A");
    Add("B");
    bar.Action = [this](ToolbarButton& b) { actions << b.Id; };
    // Only x decides: 40 lies in B's span from 34 to 58, although y is far below the bar. Likewise
    // 10 lies in A's, while 32 falls between 29 and 34 and hits nothing.
    ReleaseAt(40, 200);
    ReleaseAt(10, -50);
    ReleaseAt(32);  // the gap between them
    EXPECT_EQ(actions, (QStringList{"B", "A"}));
}

TEST_F(BarTest, MenuOpensBeforeActionOnlyWithWindowParent) {
    QMenu menu;
    menu.addAction("one");
    Add("M", false, false, true, &menu);
    Add("N", false, false, true, nullptr);
    QStringList order;
    QPoint shownAt;
    // The runner is shared by all canvases, so it is saved here and put back before the checks.
    // The replacement answers at once instead of opening a menu that waits for a user, and it
    // refers to this test's locals, so it must not outlive them.
    auto saved = orv::Canvas::menuRunner();
    orv::Canvas::menuRunner() = [&](QMenu& m, const QPoint& at) -> QAction* {
        order << "menu " + m.actions().first()->text();
        shownAt = at;
        return m.actions().first();
    };
    bar.Action = [&](ToolbarButton& b) { order << "action " + b.Id; };
    ReleaseAt(10);
    EXPECT_EQ(order, QStringList{"action M"}) << "no window parent: no menu";
    QWidget window;
    bar.setParent(&window);
    bar.move(0, 0);
    bar.WindowParent = &window;
    order.clear();
    ReleaseAt(10);
    // The first button is 40 wide, so the second starts at 5 + 40 + 5 = 50 and 60 falls inside it.
    ReleaseAt(60);  // the second button has no menu
    orv::Canvas::menuRunner() = saved;
    // As a child, the bar would be deleted by the window's destructor, although it is a fixture
    // member and not a heap object.
    bar.setParent(nullptr);  // the fixture owns the bar
    EXPECT_EQ(order, (QStringList{"menu one", "action M", "action N"}));
    // 27 is the button's top, 3, plus the picture's height, 24.
    EXPECT_EQ(shownAt, bar.mapToGlobal(QPoint(5, 27))) << "under the button's picture";
}

TEST_F(BarTest, DeselectAllAndReset) {
    Add("A", false, true);
    Add("B", false, true);
    bar.DeselectAll();
    for (const auto& b : bar.CommandButtons) EXPECT_FALSE(b->Selected);
    // The handler gets the bar's own button by reference, so it can clear every selection and then
    // mark the clicked one, as a group with a single choice does.
    bar.Action = [this](ToolbarButton& b) {
        actions << b.Id;
        bar.DeselectAll();
        b.Selected = true;
    };
    ReleaseAt(40);
    EXPECT_EQ(actions, QStringList{"B"});
    EXPECT_FALSE(bar.CommandButtons[0]->Selected);
    EXPECT_TRUE(bar.CommandButtons[1]->Selected);
    bar.Reset();
    EXPECT_TRUE(bar.CommandButtons.empty());
    // On an empty bar index 0 still yields a button, with Id "0", while index 1 yields null.
    EXPECT_EQ(bar.Buttons(0)->Id, "0");
    EXPECT_EQ(bar.Buttons(1), nullptr);
}

TEST_F(BarTest, NoActionHandlerOnlyClearsTheClick) {
    Add("A");
    ReleaseAt(10);
    // The painting pass uses up the click even with Action unset, so a handler set later does not
    // receive an old one.
    EXPECT_FALSE(bar.Clicked);
}
