/*
 * Keeps a child widget at its locked distances from its parent's edges whenever the parent
 * resizes. LockEdges hangs a keeper object under the child, which measures the distances at once
 * and then filters the parent's events. Each parent resize turns the stored distances into a new
 * rectangle and applies it. The keeper is also the only record of the locks, so LockedEdges looks
 * it up among the child's direct children.
 */
#include "platform/EdgeLock.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <algorithm>

namespace orv {

EdgeDistances MeasureEdges(const QRect& box, const QSize& parent) {
    EdgeDistances d;
    d.left = box.x();
    d.top = box.y();
    d.width = box.width();
    d.height = box.height();
    // Uses x + width because QRect::right() is one less. Negative when the box overhangs the
    // parent.
    d.right = parent.width() - (box.x() + box.width());
    d.bottom = parent.height() - (box.y() + box.height());
    return d;
}

namespace {

// One axis: start distance, size, end distance and the parent's extent.
struct Span {
    int start, size;
};

// With near 20, size 100, far 80 and the extent grown from 200 to 300, both locks give start 20,
// size 200; far alone gives start 120, size 100.
Span placeOnAxis(int near, int size, int far, bool lockNear, bool lockFar, int extent) {
    if (lockNear && lockFar) return {near, extent - near - far};
    if (lockFar) return {extent - far - size, size};
    return {near, size};
}

}  // namespace

QRect PlaceByEdges(const EdgeDistances& d, Edges locks, const QSize& parent) {
    const Span h = placeOnAxis(d.left, d.width, d.right, locks & Edge::Left, locks & Edge::Right, parent.width());
    const Span v = placeOnAxis(d.top, d.height, d.bottom, locks & Edge::Top, locks & Edge::Bottom, parent.height());
    return QRect(h.start, v.start, std::max(0, h.size), std::max(0, v.size));
}

namespace {

// Lives as a child object of the locked widget and watches its parent.
class EdgeLockKeeper : public QObject {
public:
    EdgeLockKeeper(QWidget* child, Edges locks) : QObject(child), child_(child), locks_(locks) {
        setObjectName(QStringLiteral("orv_edgelock"));
        measure();
        if (parent_) parent_->installEventFilter(this);
    }
    ~EdgeLockKeeper() override {
        if (parent_) parent_->removeEventFilter(this);
    }
    Edges locks() const { return locks_; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == parent_ && e->type() == QEvent::Resize) follow();
        // The parent must still handle its own resize.
        return false;
    }

private:
    void measure() {
        parent_ = child_->parentWidget();
        if (!parent_) return;
        parentSize_ = parent_->size();
        distances_ = MeasureEdges(child_->geometry(), parentSize_);
        placed_ = child_->geometry();
    }
    // parentSize_ still holds the size before this resize, the one a moved child's distances must
    // be measured against.
    void follow() {
        // Moved or resized by code since the last placement: keep the new place.
        if (child_->geometry() != placed_) distances_ = MeasureEdges(child_->geometry(), parentSize_);
        parentSize_ = parent_->size();
        child_->setGeometry(PlaceByEdges(distances_, locks_, parentSize_));
        // Read back, since the widget's size limits may alter the requested rectangle, which would
        // otherwise pass for a move by code.
        placed_ = child_->geometry();
    }

    QWidget* child_;
    QPointer<QWidget> parent_;
    Edges locks_;
    EdgeDistances distances_;
    QSize parentSize_;
    QRect placed_;
};

EdgeLockKeeper* keeperOf(const QWidget* child) {
    // Found by name: the keeper has no meta-object of its own.
    return static_cast<EdgeLockKeeper*>(
        child->findChild<QObject*>(QStringLiteral("orv_edgelock"), Qt::FindDirectChildrenOnly));
}

}  // namespace

void LockEdges(QWidget* child, Edges locks) {
    if (!child) return;
    // The old keeper goes first, so the lookup by name never meets two.
    delete keeperOf(child);
    if (locks & Edge::All) new EdgeLockKeeper(child, locks & Edge::All);
}

Edges LockedEdges(const QWidget* child) {
    const EdgeLockKeeper* k = child ? keeperOf(child) : nullptr;
    return k ? k->locks() : 0;
}

}  // namespace orv
