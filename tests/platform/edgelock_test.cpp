/*
 * Checks how child widgets keep their distance to locked parent edges, first as plain arithmetic
 * and then on real widgets. MeasureEdges turns a box and a parent size into distances, and
 * PlaceByEdges turns these back into a box for another size. The widget tests lock a child with
 * LockEdges, resize its parent and compare geometries, so they depend on the box a child had when
 * it was locked or last moved. The closing test covers a popup's modal showing.
 */
#include "platform/EdgeLock.h"
#include "platform/Popup.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

using orv::Edge::Bottom;
using orv::Edge::Left;
using orv::Edge::Right;
using orv::Edge::Top;

namespace {

// A 400 x 300 parent inside a shown window, so that its resizes arrive at once.
struct Parent {
    QWidget window;
    // Owned by window through Qt's parent link, so it needs no delete of its own.
    QWidget* panel = new QWidget(&window);
    Parent() {
        // Set before show(): the window then counts as visible to Qt, without appearing on a
        // display.
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.resize(1200, 1000);
        panel->setGeometry(0, 0, 400, 300);
        window.show();
    }
    // The box is set before the lock, while the panel has the size the distances refer to.
    // Children made here come after window.show() and are not shown themselves, yet must still
    // follow the panel.
    QWidget* child(QRect box, orv::Edges locks) {
        auto* w = new QWidget(panel);
        w->setGeometry(box);
        orv::LockEdges(w, locks);
        return w;
    }
};

}  // namespace

// Children of a 400 x 300 parent at (10, 20) with a 40 x 30 box: 350 from the
// right edge and 250 from the bottom.
TEST(EdgeLock, PlacesByTheLockedEdgesForEachParentSize) {
    const orv::EdgeDistances d = orv::MeasureEdges({10, 20, 40, 30}, {400, 300});
    EXPECT_EQ(d.right, 350);
    EXPECT_EQ(d.bottom, 250);
    const struct {
        orv::Edges locks;
        QSize parent;
        QRect box;
    } cases[] = {
        {Left | Top, {600, 500}, {10, 20, 40, 30}},
        {0, {600, 500}, {10, 20, 40, 30}},
        {Right | Bottom, {600, 500}, {210, 220, 40, 30}},
        {Right | Bottom, {300, 200}, {-90, -80, 40, 30}},
        {Left | Right, {600, 500}, {10, 20, 240, 30}},
        {Left | Right, {360, 300}, {10, 20, 0, 30}},  // would be -0: shown as zero
        {Left | Right, {355, 300}, {10, 20, 0, 30}},
        {Left | Top | Right | Bottom, {400, 300}, {10, 20, 40, 30}},
        {Left | Top | Right | Bottom, {1000, 800}, {10, 20, 640, 530}},
        {Top | Bottom, {400, 260}, {10, 20, 40, 0}},
        {Top | Right, {500, 100}, {110, 20, 40, 30}},
    };
    // With Right locked alone, x is parent width - 350 - 40, so 600 gives 210 and 300 gives -90.
    // With Left and Right, the width is what remains: 600 - 10 - 350 = 240, while 355 would give
    // -5 and is held at 0.
    for (const auto& c : cases) {
        EXPECT_EQ(orv::PlaceByEdges(d, c.locks, c.parent), c.box)
            << c.locks << " " << c.parent.width() << "x" << c.parent.height();
    }
}

TEST(EdgeLock, ChildFollowsItsParentThroughASeriesOfSizes) {
    Parent p;
    QWidget* list = p.child({0, 0, 250, 300}, Left | Top | Bottom);
    QWidget* calendar = p.child({255, 0, 140, 300}, Left | Top | Right | Bottom);
    QWidget* corner = p.child({360, 270, 30, 20}, Right | Bottom);
    QWidget* fixed = p.child({100, 100, 20, 20}, 0);
    const struct {
        QSize parent;
        QRect list, calendar, corner;
    } steps[] = {
        {{800, 627}, {0, 0, 250, 627}, {255, 0, 540, 627}, {760, 597, 30, 20}},
        {{300, 200}, {0, 0, 250, 200}, {255, 0, 40, 200}, {260, 170, 30, 20}},
        {{200, 100}, {0, 0, 250, 100}, {255, 0, 0, 100}, {160, 70, 30, 20}},     // the calendar at zero
        {{400, 300}, {0, 0, 250, 300}, {255, 0, 140, 300}, {360, 270, 30, 20}},  // and back
    };
    // The steps build on one another. The calendar is 5 from the right, so a width of 200 leaves
    // 200 - 255 - 5 = -60, shown as 0. The return to 140 in the last step works only if the
    // distances were not measured anew from the squeezed box.
    for (const auto& s : steps) {
        p.panel->resize(s.parent);
        EXPECT_EQ(list->geometry(), s.list) << s.parent.width();
        EXPECT_EQ(calendar->geometry(), s.calendar) << s.parent.width();
        EXPECT_EQ(corner->geometry(), s.corner) << s.parent.width();
        EXPECT_EQ(fixed->geometry(), QRect(100, 100, 20, 20));
    }
    EXPECT_EQ(orv::LockedEdges(calendar), orv::Edge::All);
    EXPECT_EQ(orv::LockedEdges(fixed), 0u);
}

// A child moved by code (as a splitter does) keeps the distances of its new place.
TEST(EdgeLock, MovedChildKeepsItsNewDistances) {
    Parent p;
    QWidget* calendar = p.child({255, 0, 140, 300}, Left | Top | Right | Bottom);
    // The new right distance is 400 - 275 - 120 = 5, so a 500 wide parent gives 500 - 275 - 5 =
    // 220.
    calendar->setGeometry(275, 0, 120, 300);
    p.panel->resize(500, 300);
    EXPECT_EQ(calendar->geometry(), QRect(275, 0, 220, 300));

    QWidget hiddenParent;
    auto* hidden = new QWidget(&hiddenParent);
    hiddenParent.resize(400, 300);
    hidden->setGeometry(10, 10, 380, 280);
    orv::LockEdges(hidden, orv::Edge::All);
    // Qt holds back move and resize events of hidden widgets until they are shown, so this change
    // has to be noticed without them. The new distances are 20 left and 10 right, hence a width of
    // 500 - 20 - 10 = 470.
    hidden->move(20, 10);  // while nothing is shown
    hidden->resize(370, 280);
    hiddenParent.setAttribute(Qt::WA_DontShowOnScreen);
    hiddenParent.resize(500, 400);
    hiddenParent.show();
    EXPECT_EQ(hidden->geometry(), QRect(20, 10, 470, 380));
}

TEST(EdgeLock, RelockingReplacesAndZeroRemoves) {
    Parent p;
    QWidget* w = p.child({10, 10, 50, 50}, Left | Right);
    // The right distance is 400 - 10 - 50 = 340, so x becomes 500 - 340 - 50 = 110. A Left lock
    // still in force would have kept x at 10 and stretched the width to 150.
    orv::LockEdges(w, Right);
    p.panel->resize(500, 300);
    EXPECT_EQ(w->geometry(), QRect(110, 10, 50, 50));
    orv::LockEdges(w, 0);
    p.panel->resize(600, 300);
    EXPECT_EQ(w->geometry(), QRect(110, 10, 50, 50));
    // A null widget has to be accepted without a crash.
    orv::LockEdges(nullptr, Left);
}

TEST(PopupPlacement, ModalShowingEndsWhenThePopupHides) {
    orv::PopupWindow pop;
    pop.resize(50, 50);
    // Queued, so that Hide() runs from the event loop inside ShowModal(). A direct call would come
    // before the popup is shown, and nothing would then end the modal showing.
    QMetaObject::invokeMethod(
        &pop, [&] { pop.Hide(); }, Qt::QueuedConnection);
    pop.ShowModal();
    EXPECT_FALSE(pop.isVisible());
    EXPECT_FALSE(pop.InModalShow());
}
