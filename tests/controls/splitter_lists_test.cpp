/*
 * Moves a splitter bar and checks what happens to the widgets registered with it. Widgets added
 * with AddControl are resized, on the side their flag names, while those added with
 * AddControlNoResize are only shifted. A small fixture owns the parent and the bar and stands in
 * for the screen pointer, so a move is the difference between two pointer positions. The lists are
 * walked after a move is accepted, and their entries may repeat, be null or have been deleted.
 */
#include "controls/imSplitter.h"

#include <gtest/gtest.h>

namespace {

// Moves a bar by a delta through the pointer; the walks follow every accepted move.
struct Bar {
    QWidget parent;
    imSplitter* bar = new imSplitter(&parent);
    QPoint pointer;

    Bar(QRect geometry, QSize parentSize = {800, 627}) {
        parent.resize(parentSize);
        bar->setGeometry(geometry);
        bar->PointerPosition = [this] { return pointer; };
        // The geometry has to be set before this call, which fixes the bar's orientation from its
        // shape.
        bar->Event_Open();
    }
    void moveBy(int dx, int dy) {
        // The old pointer position becomes the reference point first; with zero arguments
        // MoveSplitter takes its step from the pointer's travel since then.
        bar->lastX = pointer.x();
        bar->lastY = pointer.y();
        pointer += QPoint(dx, dy);
        bar->MoveSplitter(0, 0);
    }
};

}  // namespace

TEST(SplitterLists, EveryListFollowsAMoveOfTheBar) {
    Bar b({250, 0, 5, 627});
    // These children live on the stack and are declared after the fixture, so they are destroyed
    // before their parent, which would otherwise delete them itself.
    QWidget before(&b.parent), after(&b.parent), beforeRider(&b.parent), afterRider(&b.parent);
    before.setGeometry(0, 0, 250, 627);
    after.setGeometry(255, 0, 540, 627);
    beforeRider.setGeometry(300, 10, 30, 40);
    afterRider.setGeometry(300, 60, 30, 40);
    b.bar->AddControl(&before, true);
    b.bar->AddControl(&after, false);
    b.bar->AddControlNoResize(&beforeRider, true);
    b.bar->AddControlNoResize(&afterRider, false);

    b.moveBy(20, 7);  // the cross component moves nothing
    EXPECT_EQ(before.geometry(), QRect(0, 0, 270, 627));
    // Left goes from 255 to 275 and width from 540 to 520, so the right edge stays at 795. The
    // riders below shift by 20 whichever flag they were added with.
    EXPECT_EQ(after.geometry(), QRect(275, 0, 520, 627));
    EXPECT_EQ(beforeRider.geometry(), QRect(320, 10, 30, 40));
    EXPECT_EQ(afterRider.geometry(), QRect(320, 60, 30, 40));

    b.moveBy(-45, -3);
    EXPECT_EQ(before.geometry(), QRect(0, 0, 225, 627));
    EXPECT_EQ(after.geometry(), QRect(230, 0, 565, 627));
    EXPECT_EQ(beforeRider.geometry(), QRect(275, 10, 30, 40));
    EXPECT_EQ(afterRider.geometry(), QRect(275, 60, 30, 40));
}

TEST(SplitterLists, HorizontalBarWalksAlongY) {
    Bar b({0, 300, 800, 5}, {800, 600});
    QWidget above(&b.parent), below(&b.parent), rider(&b.parent);
    above.setGeometry(0, 0, 800, 300);
    below.setGeometry(0, 305, 800, 295);
    rider.setGeometry(10, 310, 50, 20);
    b.bar->AddControl(&above, true);
    b.bar->AddControl(&below, false);
    b.bar->AddControlNoResize(&rider, false);

    b.moveBy(33, -40);
    EXPECT_EQ(b.bar->geometry(), QRect(0, 260, 800, 5));
    EXPECT_EQ(above.geometry(), QRect(0, 0, 800, 260));
    // Top moves from 305 to 265 and height grows from 295 to 335, keeping the bottom at 600; the
    // 33 pixels along x are ignored.
    EXPECT_EQ(below.geometry(), QRect(0, 265, 800, 335));
    EXPECT_EQ(rider.geometry(), QRect(10, 270, 50, 20));
}

TEST(SplitterLists, RepeatedAndTwoSidedEntries) {
    Bar b({250, 0, 5, 627});
    QWidget twice(&b.parent), both(&b.parent);
    twice.setGeometry(400, 0, 300, 100);
    both.setGeometry(100, 0, 80, 100);
    b.bar->AddControl(&twice, false);
    b.bar->AddControl(&twice, false);
    b.bar->AddControl(&both, true);
    b.bar->AddControl(&both, false);

    b.moveBy(10, 0);
    // Duplicates are kept and applied once per entry: 400 + 2 * 10 = 420 and 300 - 2 * 10 = 280.
    EXPECT_EQ(twice.geometry(), QRect(420, 0, 280, 100));
    // The first entry widens it to 90, then the second shifts it to 110 and takes the 10 back, so
    // it simply travels with the bar.
    EXPECT_EQ(both.geometry(), QRect(110, 0, 80, 100));
}

TEST(SplitterLists, EmptyListsAndDeletedElements) {
    Bar b({250, 0, 5, 627});
    b.moveBy(10, 0);
    EXPECT_EQ(b.bar->x(), 260);

    auto* gone = new QWidget(&b.parent);
    QWidget kept(&b.parent);
    kept.setGeometry(265, 0, 100, 100);
    b.bar->AddControl(gone, false);
    b.bar->AddControl(&kept, false);
    // A null entry must do no harm when the lists are walked.
    b.bar->AddControl(nullptr, true);
    delete gone;
    // The deleted widget is passed over and the walk still reaches the entry added after it.
    b.moveBy(10, 0);
    EXPECT_EQ(kept.geometry(), QRect(275, 0, 90, 100));
}
