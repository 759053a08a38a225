/*
 * Drives a colour grid with simulated mouse events and checks the colours it reports, paints and
 * keeps in SelectedColor. A subclass sizes and opens the grid, then collects each reported colour
 * and the drawing flag at each paint. A click is answered with the colour painted under the
 * pointer, so cells, the bottom strip and its outline can all be picked. Event_Open has to come
 * before any pick, because it fills the palette. The drawing flag is shared by the whole program,
 * so the test that changes it puts it back.
 */
#include "controls/qozaColorPicker.h"

#include "MouseInput.h"
#include "foundation/App.h"
#include "platform/Picture.h"

#include <gtest/gtest.h>

using namespace controls_test;

namespace {

// The editors' grid: 180 x 165 with 15-pixel cells; records the picks and
// the drawing flag seen while it paints.
class Grid : public qozaColorPicker {
public:
    std::vector<orv::Color> picks;
    std::vector<bool> flagWhilePainting;

    Grid() {
        resize(180, 165);
        ColorSelected = [this](orv::Color c) {
            // SelectedColor must already hold the new colour when this callback runs, so a host
            // may read either one.
            EXPECT_EQ(c, SelectedColor);
            picks.push_back(c);
        };
        Event_Open();
    }

protected:
    void Event_Paint(orv::Graphics& g, const std::vector<QRect>& areas) override {
        flagWhilePainting.push_back(App::UseGDIPlus);
        qozaColorPicker::Event_Paint(g, areas);
    }
};

}  // namespace

TEST(ColorPicker, PaletteOpensWithItsExactValues) {
    qozaColorPicker grid;
    int opened = 0;
    grid.Open = [&] {
        EXPECT_EQ(grid.Colors()[119], 0xFECEE6u);  // filled before Open runs
        ++opened;
    };
    // Until Event_Open has run the entries read as zero; index 0 turns white only afterwards.
    EXPECT_EQ(grid.Colors()[0], 0x000000u);
    grid.Event_Open();
    EXPECT_EQ(opened, 1);
    const struct {
        int index;
        orv::Color color;
    } entries[] = {{0, 0xFFFFFF},  {10, 0x2D2D2D}, {11, 0x000000},  {12, 0x4C0000},  {54, 0x00DDDC},
                   {78, 0x3EFFFE}, {90, 0x6EFFFE}, {102, 0x9EFFFE}, {108, 0xFECECE}, {119, 0xFECEE6}};
    for (const auto& e : entries) EXPECT_EQ(grid.Colors()[size_t(e.index)], e.color) << e.index;
}

TEST(ColorPicker, ReleasePicksTheColourDrawnUnderThePointer) {
    Grid grid;
    const struct {
        int x, y;
        orv::Color color;
    } cases[] = {{0, 0, 0xFFFFFF},   {165, 0, 0x000000}, {0, 15, 0x4C0000},  {179, 149, 0xFECEE6}, {15, 0, 0xEAEAEA},
                 {14, 14, 0xFFFFFF}, {89, 74, 0x00DD6E}, {90, 74, 0x00DDDC}, {90, 75, 0x0EFEFE}};
    for (const auto& c : cases) {
        grid.picks.clear();
        // With 12 cells to a row the index is y / 15 * 12 + x / 15, in whole numbers: (89, 74)
        // gives 4 * 12 + 5 = 53, and one pixel to the right (90, 74) gives 54, which is 0x00DDDC.
        click(grid, {c.x, c.y});
        ASSERT_EQ(grid.picks.size(), 1u) << c.x << "," << c.y;
        EXPECT_EQ(grid.picks[0], c.color) << c.x << "," << c.y;
        EXPECT_EQ(grid.SelectedColor, c.color);
    }
    // Every cell, at its far corner, gives its own palette entry.
    for (int i = 0; i < qozaColorPicker::kCount; ++i) {
        const QRect cell = grid.CellBox(i);
        // QRect::bottomRight is inclusive, so this is the last pixel that still belongs to the
        // cell; bounds wrong by one would return a neighbour's colour.
        click(grid, cell.bottomRight());
        EXPECT_EQ(grid.SelectedColor, qozaColorPicker::Palette()[size_t(i)]) << i;
    }
}

TEST(ColorPicker, StripGivesBackTheSelectedColourOrItsOutline) {
    Grid grid;
    grid.SelectedColor = 0x123456;
    // Ten rows of 15 pixels end at 150, so y = 158 lies in the strip below the cells.
    click(grid, {100, 158});
    EXPECT_EQ(grid.picks, std::vector<orv::Color>({0x123456}));

    grid.DrawBorderSelected = true;
    click(grid, {100, 150});  // the outline's top row
    EXPECT_EQ(grid.SelectedColor, 0x555555u);
    const orv::Picture shown = grid.PaintToPicture();
    EXPECT_EQ(shown.Pixel(100, 158) & 0xFFFFFF, 0x555555u);
    click(grid, {100, 158});
    EXPECT_EQ(grid.picks.back(), 0x555555u);
}

// A press dragged out of the control and released there picks nothing.
TEST(ColorPicker, ReleaseOutsideTheControlIsIgnored) {
    Grid grid;
    grid.SelectedColor = 0x3E9EFF;
    // Columns run to 179 and rows to 164, so 180 and 165 are the first values outside.
    for (QPoint outside : {QPoint(-1, 10), QPoint(180, 10), QPoint(10, 165), QPoint(-40, -40), QPoint(500, 900)}) {
        press(grid, {10, 10});
        release(grid, outside);
    }
    EXPECT_TRUE(grid.picks.empty());
    EXPECT_EQ(grid.SelectedColor, 0x3E9EFFu);
    EXPECT_EQ(grid.width(), 180);
}

TEST(ColorPicker, DrawingFlagIsOnOnlyForThePixelRead) {
    for (bool before : {false, true}) {
        App::UseGDIPlus = before;
        Grid grid;
        click(grid, {20, 20});
        // One entry means the click painted once, and it is true whatever the flag was before.
        EXPECT_EQ(grid.flagWhilePainting, std::vector<bool>({true})) << before;
        EXPECT_EQ(App::UseGDIPlus, before);
    }
    App::UseGDIPlus = false;
}

TEST(ColorPicker, HostAssignmentRaisesNothingAndRedrawKeepsTheWidth) {
    Grid grid;
    grid.SelectedColor = 0x00AC56;
    EXPECT_TRUE(grid.picks.empty());
    grid.Redraw();
    EXPECT_EQ(grid.size(), QSize(180, 165));
    const orv::Picture shown = grid.PaintToPicture();
    EXPECT_EQ(shown.Pixel(0, 150) & 0xFFFFFF, 0x00AC56u);
    EXPECT_EQ(shown.Pixel(179, 164) & 0xFFFFFF, 0x00AC56u);

    grid.SetVersion("9.9");
    EXPECT_EQ(grid.Version(), "1.01.12");
}

TEST(ColorPicker, PointerShapes) {
    qozaColorPicker grid;
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(&grid, &enter);
    EXPECT_EQ(grid.cursor().shape(), Qt::DragCopyCursor);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&grid, &leave);
    EXPECT_EQ(grid.cursor().shape(), Qt::ArrowCursor);
}
