/*
 * Exercises a splitter bar through presses, drags, releases and direct calls, comparing its
 * position, docked state and the exact order of its events. The fixture's handlers write into one
 * shared log, which the tests clear before the part they care about. A step is either accepted
 * whole, moving the bar and then its neighbours, or refused whole. Releasing near a limit docks
 * the bar there, and the next accepted step undocks it. The bar must have its shape before
 * Event_Open, since its orientation is settled there.
 */
#include "controls/imSplitter.h"

#include "MouseInput.h"
#include "platform/Picture.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace controls_test;

namespace {

// The main window's left bar: 5 pixels wide at Left 250 in a parent 800 wide,
// with its settings, a screen pointer the test moves, and every event logged.
class SplitterTest : public ::testing::Test {
protected:
    QWidget parent;
    imSplitter* bar = new imSplitter(&parent);
    // A screen position unrelated to the bar's own; only the difference between two positions
    // counts.
    QPoint pointer{1000, 500};
    QStringList log;

    void SetUp() override {
        parent.resize(800, 627);
        bar->setGeometry(250, 0, 5, 627);
        bar->MinBeforeArea = 30;
        bar->MinAfterArea = 20;
        bar->PointerPosition = [this] { return pointer; };
        bar->SplitterMoved = [this](int64_t l, int64_t t) { log << QString("moved %1 %2").arg(l).arg(t); };
        bar->Docked = [this](bool b) { log << QString("docked %1").arg(b); };
        bar->Undocked = [this](bool b) { log << QString("undocked %1").arg(b); };
        // The drags in these tests go ahead with false as the answer.
        bar->MouseDown = [this](int64_t, int64_t) {
            log << "down";
            return false;
        };
        bar->MouseDrag = [this](int64_t, int64_t) { log << "drag"; };
        bar->MouseUp = [this](int64_t, int64_t) { log << "up"; };
        bar->DoubleClick = [this](int64_t, int64_t) { log << "double"; };
        bar->Event_Open();
    }
    // Presses with the pointer where it is, then drags by (dx, dy).
    void pressAndDrag(int dx, int dy = 0) {
        // The press stores the pointer in lastX and lastY, so the pointer may only be moved after
        // it.
        press(*bar);
        pointer += QPoint(dx, dy);
        drag(*bar);
    }
    // Moves the widget directly, past the range check and without events, so a test can start from
    // any position, even one outside the range.
    void placeAt(int left) { bar->move(left, bar->y()); }
};

}  // namespace

TEST_F(SplitterTest, OpensVerticalOrHorizontalByItsShape) {
    EXPECT_FALSE(bar->IsHorizontalSplitter());
    EXPECT_EQ(bar->cursor().shape(), Qt::SplitHCursor);
    EXPECT_EQ(bar->IsDockedPosition(), imSplitter::imSplitterIs::NotDocked);

    const struct {
        int w, h;
        bool horizontal;
    } shapes[] = {{5, 5, false}, {5, 100, false}, {100, 5, true}, {6, 5, true}};
    // Horizontal needs a width greater than the height: 6 x 5 qualifies, while the 5 x 5 square
    // stays vertical.
    for (const auto& s : shapes) {
        imSplitter other(&parent);
        other.resize(s.w, s.h);
        other.Event_Open();
        EXPECT_EQ(other.IsHorizontalSplitter(), s.horizontal) << s.w << "x" << s.h;
        EXPECT_EQ(other.cursor().shape(), s.horizontal ? Qt::SplitVCursor : Qt::SplitHCursor);
        other.resize(s.h, s.w);  // the orientation is fixed once opened
        EXPECT_EQ(other.IsHorizontalSplitter(), s.horizontal);
    }
}

// Allowed Left 30 to 780: a move outside is refused without any event.
TEST_F(SplitterTest, RangeOfAnEightHundredParent) {
    const struct {
        int target;
        bool accepted;
    } cases[] = {{29, false}, {30, true}, {31, true}, {500, true}, {780, true}, {781, false}, {-5, false}};
    for (const auto& c : cases) {
        // Each case starts again from 250, since an accepted move would otherwise shift the next
        // target.
        placeAt(250);
        log.clear();
        // The limits are MinBeforeArea, 30, and the parent's width less MinAfterArea, 800 - 20 =
        // 780, both inclusive and both measured at the bar's left edge.
        bar->MoveSplitter(c.target - 250, 0);
        EXPECT_EQ(bar->x(), c.accepted ? c.target : 250) << c.target;
        EXPECT_EQ(log, c.accepted ? QStringList{QString("moved %1 0").arg(c.target)} : QStringList{}) << c.target;
    }
}

// Releases: Left 30 to 39 docks at 30, 761 to 780 at 780, anything between stays.
TEST_F(SplitterTest, DockingZonesOfAnEightHundredParent) {
    // The zones differ in depth: 39 is 9 pixels from its limit and docks while 40 does not, but on
    // the far side 761 docks from 19 pixels away and 760 does not. A bar already on its limit
    // docks without a moved event.
    const struct {
        int left;
        int endsAt;
        imSplitter::imSplitterIs state;
        QStringList events;
    } cases[] = {
        {30, 30, imSplitter::imSplitterIs::DockedBefore, {"up", "docked 1"}},
        {39, 30, imSplitter::imSplitterIs::DockedBefore, {"up", "moved 30 0", "docked 1"}},
        {40, 40, imSplitter::imSplitterIs::NotDocked, {"up"}},
        {400, 400, imSplitter::imSplitterIs::NotDocked, {"up"}},
        {760, 760, imSplitter::imSplitterIs::NotDocked, {"up"}},
        {761, 780, imSplitter::imSplitterIs::DockedAfter, {"up", "moved 780 0", "docked 0"}},
        {780, 780, imSplitter::imSplitterIs::DockedAfter, {"up", "docked 0"}},
        {795, 780, imSplitter::imSplitterIs::DockedAfter, {"up", "moved 780 0", "docked 0"}},  // outside after a shrink
    };
    for (const auto& c : cases) {
        // A new bar for each case keeps a docked state from carrying over. It has no MouseDown
        // handler, so the press leaves nothing in the log.
        imSplitter fresh(&parent);
        fresh.setGeometry(c.left, 0, 5, 627);
        fresh.MinBeforeArea = 30;
        fresh.MinAfterArea = 20;
        fresh.PointerPosition = [this] { return pointer; };
        fresh.SplitterMoved = bar->SplitterMoved;
        fresh.Docked = bar->Docked;
        fresh.MouseUp = bar->MouseUp;
        fresh.Event_Open();
        log.clear();
        press(fresh);
        release(fresh);
        EXPECT_EQ(fresh.x(), c.endsAt) << c.left;
        EXPECT_EQ(fresh.IsDockedPosition(), c.state) << c.left;
        EXPECT_EQ(fresh.IsDocked(), c.state != imSplitter::imSplitterIs::NotDocked) << c.left;
        EXPECT_EQ(log, c.events) << c.left;
    }
}

TEST_F(SplitterTest, DragMovesThenAdjustsThenRaisesDrag) {
    QWidget list(&parent), calendar(&parent);
    list.setGeometry(0, 0, 250, 627);
    calendar.setGeometry(255, 0, 540, 627);
    bar->AddControl(&list, true);
    bar->AddControl(&calendar, false);
    bar->SplitterMoved = [&](int64_t l, int64_t t) {
        log << QString("moved %1 %2 list %3").arg(l).arg(t).arg(list.width());
    };
    bar->MouseDrag = [&](int64_t, int64_t) { log << QString("drag list %1").arg(list.width()); };

    pressAndDrag(15);
    EXPECT_EQ(bar->x(), 265);
    // SplitterMoved runs while the list still has its old width of 250; by MouseDrag it is 265. A
    // handler that needs the neighbours' new sizes has to use the later event.
    EXPECT_EQ(log, QStringList({"down", "moved 265 0 list 250", "drag list 265"}));
    EXPECT_EQ(calendar.geometry(), QRect(270, 0, 525, 627));
    // An accepted step makes the current pointer position the new reference point.
    EXPECT_EQ(bar->lastX, pointer.x());
    log.clear();
    release(*bar);
    EXPECT_EQ(log, QStringList({"up"}));
    EXPECT_FALSE(bar->IsDocked());
}

// A refused step is not clamped: the travel adds up from the last accepted point.
TEST_F(SplitterTest, RefusedTravelAddsUpUntilItLandsInRange) {
    placeAt(32);
    press(*bar);
    const int64_t pressedAt = bar->lastX;
    log.clear();
    // 32 - 7 = 25 is below the minimum of 30, so the step is refused and the reference point stays
    // where the press put it.
    pointer.rx() -= 7;
    drag(*bar);
    EXPECT_EQ(bar->x(), 32);
    EXPECT_EQ(bar->lastX, pressedAt);
    EXPECT_EQ(log, QStringList({"drag"}));
    pointer.rx() += 5;  // -2 from the last accepted point
    drag(*bar);
    EXPECT_EQ(bar->x(), 30);
    EXPECT_EQ(log, QStringList({"drag", "moved 30 0", "drag"}));
}

TEST_F(SplitterTest, DockedBarUndocksOnItsNextAcceptedStep) {
    placeAt(39);
    press(*bar);
    release(*bar);
    ASSERT_EQ(bar->IsDockedPosition(), imSplitter::imSplitterIs::DockedBefore);
    log.clear();
    pressAndDrag(0, 6);  // straight down: the bar stays, but the step counts
    // The argument of undocked names the side being left, 1 for before and 0 for after.
    EXPECT_EQ(log, QStringList({"down", "moved 30 0", "undocked 1", "drag"}));
    EXPECT_FALSE(bar->IsDocked());
    EXPECT_EQ(bar->IsDockedPosition(), imSplitter::imSplitterIs::NotDocked);

    placeAt(770);
    // This takes effect only because the drag above undocked the bar; from 770 it goes to the
    // limit at 780.
    bar->Dock(false);
    log.clear();
    pressAndDrag(-100);
    EXPECT_EQ(log, QStringList({"down", "moved 680 0", "undocked 0", "drag"}));
}

TEST_F(SplitterTest, DoubleClickDocksByItsAction) {
    // The value 2 docks the bar on the far side, at 780.
    bar->DoubleClickAction = 2;
    doubleClick(*bar);
    EXPECT_EQ(log, QStringList({"down", "moved 780 0", "docked 0", "double"}));
    EXPECT_EQ(bar->IsDockedPosition(), imSplitter::imSplitterIs::DockedAfter);
    log.clear();
    doubleClick(*bar);  // docked: nothing, not even DoubleClick
    EXPECT_EQ(log, QStringList({"down"}));

    // With DoubleClickAction left at its default the bar neither moves nor docks and just raises
    // DoubleClick.
    imSplitter plain(&parent);
    plain.setGeometry(400, 0, 5, 627);
    plain.DoubleClick = bar->DoubleClick;
    plain.Event_Open();
    log.clear();
    doubleClick(plain);
    EXPECT_EQ(log, QStringList({"double"}));
    EXPECT_EQ(plain.x(), 400);
    EXPECT_FALSE(plain.IsDocked());
}

TEST_F(SplitterTest, DockInPlaceAndDockOnADockedBar) {
    placeAt(30);
    bar->Dock(true);
    // The bar already stands on the limit, so there is no moved event, only docked.
    EXPECT_EQ(log, QStringList({"docked 1"}));
    EXPECT_TRUE(bar->IsDocked());
    log.clear();
    // Dock on a docked bar does nothing, even for the opposite side; it has to be undocked first.
    bar->Dock(false);
    EXPECT_EQ(log, QStringList{});
    EXPECT_EQ(bar->IsDockedPosition(), imSplitter::imSplitterIs::DockedBefore);
}

// A parent narrower than the two minimum areas accepts no move, but Dock
// still marks the bar docked.
TEST_F(SplitterTest, TooSmallAParentStillDocks) {
    // The upper limit becomes 40 - 20 = 20, below the lower limit of 30, so no position is in
    // range.
    parent.resize(40, 627);
    placeAt(10);
    bar->Dock(false);
    EXPECT_EQ(bar->x(), 10);
    EXPECT_EQ(log, QStringList({"docked 0"}));
    EXPECT_EQ(bar->IsDockedPosition(), imSplitter::imSplitterIs::DockedAfter);
}

// The bar may go wherever its range allows, but never so far that a side it
// resizes would need a size below zero.
TEST_F(SplitterTest, NeverDrivesANeighbourBelowZero) {
    QWidget before(&parent), after(&parent);
    before.setGeometry(200, 0, 50, 627);
    after.setGeometry(255, 0, 100, 627);
    bar->AddControl(&before, true);
    bar->AddControl(&after, false);

    // 101 pixels would leave the 100-pixel neighbour at -1, so the whole step is refused instead
    // of being cut to 100. The target 351 is well inside the bar's own range.
    bar->MoveSplitter(101, 0);
    EXPECT_EQ(bar->x(), 250);
    EXPECT_EQ(log, QStringList{});
    bar->MoveSplitter(100, 0);
    EXPECT_EQ(bar->x(), 350);
    EXPECT_EQ(after.geometry(), QRect(355, 0, 0, 627));
    EXPECT_EQ(before.width(), 150);

    log.clear();
    // The left neighbour is now 50 + 100 = 150 wide, so 151 is one too many and 150 brings it to
    // exactly zero.
    bar->MoveSplitter(-151, 0);
    EXPECT_EQ(bar->x(), 350);
    EXPECT_EQ(log, QStringList{});
    bar->MoveSplitter(-150, 0);
    EXPECT_EQ(bar->x(), 200);
    EXPECT_EQ(before.width(), 0);
    EXPECT_EQ(after.geometry(), QRect(205, 0, 150, 627));
}

TEST_F(SplitterTest, PaintFillsOnlyWithABackColour) {
    int painted = 0;
    bar->Paint = [&](orv::Graphics&) { ++painted; };
    bar->SetBackColor(0x123456);
    const orv::Picture plain = bar->PaintToPicture();
    // SetBackColor alone fills nothing; the colour is used only once HasBackColor is true.
    EXPECT_EQ(plain.Pixel(2, 10) & 0xFFFFFF, 0xFFFFFFu);
    bar->HasBackColor = true;
    const orv::Picture filled = bar->PaintToPicture();
    EXPECT_EQ(filled.Pixel(2, 10) & 0xFFFFFF, 0x123456u);
    EXPECT_EQ(filled.Pixel(4, 626) & 0xFFFFFF, 0x123456u);
    // Paint is raised in both cases, with or without a fill.
    EXPECT_EQ(painted, 2);
}
