// The painted list: only the rows in view are painted, through the host's
// background paint first; a press reports its place in the cell and selects
// the row unless the host keeps it; the scroll bar shows only when needed.
#include "platform/ListBox.h"
#include "platform/Picture.h"

#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The list is 200 high, and a border pixel at top and bottom leaves 198 for rows of 70: two fit
// whole and a third in part. The numbers expected below rest on this.
struct List : testing::Test {
    List() {
        list.resize(300, 200);
        list.SetDefaultRowHeight(70);
    }
    void fill(int rows) {
        // The row's number goes into its tag and its text stays empty. Numbering restarts at 0 on
        // each call, so a second fill repeats tags.
        for (int i = 0; i < rows; ++i) list.SetRowTag(list.AddRow(QString()), QStringList{QString::number(i)});
    }
    orv::ListBox list;
};

TEST_F(List, PaintsOnlyTheRowsInViewAndTheFreeSpaceBelow) {
    fill(10000);
    std::vector<int> painted;
    std::vector<QSize> sizes;
    list.CellBackgroundPaint = [&](orv::Graphics& g, int row, int) {
        painted.push_back(row);
        sizes.push_back(QSize(g.Width(), g.Height()));
        return row < list.RowCount();
    };
    (void)list.PaintToPicture();
    EXPECT_EQ(painted, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(sizes.front(), QSize(list.ColumnWidthActual(0), 70));
    painted.clear();
    // The offset asked for, 699860, is past the greatest one, 10000 * 70 - 198 = 699802. Held
    // there, the top pixel falls in row 9997 (699802 / 70 = 9997.2), so that row comes first and
    // not 9998.
    list.SetScrollTop(70 * 9998);
    (void)list.PaintToPicture();
    EXPECT_EQ(painted.front(), 9997);
    EXPECT_EQ(painted.back(), 9999);

    orv::ListBox few;
    few.resize(300, 200);
    few.SetDefaultRowHeight(70);
    few.AddRow(QString());
    std::vector<int> rows;
    // With one row, indexes 1 and 2 stand for empty space, so a handler must compare the row with
    // RowCount before it reads that row's data.
    few.CellBackgroundPaint = [&](orv::Graphics&, int row, int) {
        rows.push_back(row);
        return false;
    };
    (void)few.PaintToPicture();
    EXPECT_EQ(rows, (std::vector<int>{0, 1, 2})) << "the space below the last row is asked too";
}

TEST_F(List, TheHostPaintsTheBackgroundOrTheListDoes) {
    fill(1);
    list.SetListIndex(0);
    list.CellBackgroundPaint = [](orv::Graphics& g, int row, int) {
        if (row != 0) return false;
        g.ForeColor = orv::RGB(255, 0, 0);
        g.FillRect(0, 0, g.Width(), g.Height());
        return true;
    };
    orv::Picture painted = list.PaintToPicture();
    // The mask drops the top byte, so only the colour is compared. The point lies in row 0, which
    // is selected.
    EXPECT_EQ(painted.Pixel(100, 30) & 0xFFFFFF, 0xFF0000u) << "no selection highlight over the host's paint";
    list.CellBackgroundPaint = nullptr;
    painted = list.PaintToPicture();
    EXPECT_EQ(painted.Pixel(100, 30), orv::fromQColor(list.palette().color(QPalette::Highlight)));
}

TEST_F(List, APressReportsItsPlaceInTheCellAndSelects) {
    fill(5);
    list.SetScrollTop(35);
    std::vector<std::array<int, 4>> clicks;
    bool keep = false;
    list.CellClick = [&](int row, int column, int x, int y) {
        clicks.push_back({row, column, x, y});
        return keep;
    };
    ASSERT_TRUE(list.Event_MouseDown(51, 101));  // 100 down the rows from the first pixel shown, 35 scrolled
    ASSERT_EQ(clicks.size(), 1u);
    // 101 - 1 + 35 = 135 falls in row 1, 65 below its top; across, 51 less the border is 50.
    EXPECT_EQ(clicks[0], (std::array<int, 4>{1, 0, 50, 65}));
    EXPECT_EQ(list.ListIndex(), 1);
    // The handler holds this by reference, so its next answer changes. The press at 150 lands in
    // row 2 (149 + 35 = 184) and would otherwise move the selection.
    keep = true;
    (void)list.Event_MouseDown(51, 150);
    EXPECT_EQ(list.ListIndex(), 1) << "the host kept the selection";
    int doubles = 0;
    list.DoubleClick = [&] { ++doubles; };
    list.Event_DoubleClick(10, 10);
    EXPECT_EQ(doubles, 1);
    EXPECT_TRUE(list.Event_KeyDown(QString(QChar(orv::Keys::Down))));
    EXPECT_EQ(list.ListIndex(), 2);
}

TEST_F(List, UpAndDownMoveTheSelectionAndReturnOpensIt) {
    fill(3);
    int opened = 0;
    list.DoubleClick = [&] { ++opened; };
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_EQ(opened, 0) << "no row selected: nothing to open";
    // Down with nothing selected takes the first row; at either end a further key leaves the
    // selection there instead of wrapping round.
    const struct {
        Qt::Key key;
        int row;
    } steps[] = {{Qt::Key_Down, 0}, {Qt::Key_Down, 1}, {Qt::Key_Down, 2}, {Qt::Key_Down, 2},
                 {Qt::Key_Up, 1},   {Qt::Key_Up, 0},   {Qt::Key_Up, 0}};
    for (const auto& s : steps) {
        QTest::keyClick(&list, s.key);
        EXPECT_EQ(list.ListIndex(), s.row);
    }
    QTest::keyClick(&list, Qt::Key_Return);
    QTest::keyClick(&list, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(opened, 2) << "as a double click on the selected row";
}

TEST_F(List, TheScrollBarShowsOnlyWhileARowDoesNotFit) {
    // Qt reports a child of an unshown widget as not visible, so without this the bar could not be
    // seen to appear.
    list.show();
    fill(2);
    EXPECT_FALSE(list.VerticalBar()->isVisible());
    EXPECT_EQ(list.ColumnWidthActual(0), 298) << "the border's pixel on each side";
    // Three rows need 210 of the 198 pixels, where two needed 140.
    fill(1);
    EXPECT_TRUE(list.VerticalBar()->isVisible());
    EXPECT_EQ(list.ColumnWidthActual(0), 298 - list.VerticalBar()->width());
    list.RemoveAllRows();
    EXPECT_FALSE(list.VerticalBar()->isVisible());
    EXPECT_EQ(list.ListIndex(), -1);
}


TEST_F(List, ABatchOfRowsAppendsAsRowsOneByOneDo) {
    list.show();
    fill(1);
    list.SetListIndex(0);
    list.AddRows({});
    EXPECT_EQ(list.RowCount(), 1) << "an empty batch adds nothing";
    // The tags go on from fill(1), so each must equal its row's index afterwards; a batch put
    // elsewhere or out of order would show in the loop.
    list.AddRows({QStringList{"1"}, QStringList{"2"}, QStringList{"3"}});
    ASSERT_EQ(list.RowCount(), 4);
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(list.RowTag(row).toStringList(), QStringList{QString::number(row)});
        EXPECT_TRUE(list.CellText(row).isEmpty());
    }
    EXPECT_EQ(list.ListIndex(), 0) << "the selection stays";
    EXPECT_TRUE(list.VerticalBar()->isVisible());
    EXPECT_EQ(list.VerticalBar()->maximum(), 4 * 70 - 198);
}

}  // namespace
