/*
 * Turns pointer travel into moves of the bar and passes each accepted move on to the registered
 * elements. A press records the pointer, each drag asks MoveSplitter for the travel since then,
 * and a release or double click can dock the bar through that same method. Range and element sizes
 * are checked before anything changes, so a refused move leaves bar and elements as they were.
 * Event_Open fixes the axis that the geometry, the checks and the walks share, so it has to run
 * before the first move.
 */
#include "controls/imSplitter.h"

#include <QCursor>
#include <map>

imSplitter::imSplitter(QWidget* parent) : orv::Canvas(parent), PointerPosition([] { return QCursor::pos(); }) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent, false);  // the parent shows through
}

void imSplitter::AddControl(QWidget* ctl, bool before) {
    if (!ctl) return;
    (before ? CtrlArrayBefore : CtrlArrayAfter).emplace_back(ctl);
}

void imSplitter::AddControlNoResize(QWidget* ctl, bool before) {
    if (!ctl) return;
    (before ? CtrlArrayBeforeNoResize : CtrlArrayAfterNoResize).emplace_back(ctl);
}

// ---------------------------------------------------------------- opening and painting

void imSplitter::Event_Open() {
    if (opened_) return;
    opened_ = true;
    // Read once: a later resize does not change the axis.
    mIsHorizontalSplitter = height() < width();
    setCursor(mIsHorizontalSplitter ? Qt::SplitVCursor : Qt::SplitHCursor);
    mIsDockedPosition = imSplitterIs::NotDocked;
    Open();
}

void imSplitter::showEvent(QShowEvent* e) {
    orv::Canvas::showEvent(e);
    if (!opened_) Event_Open();
}

void imSplitter::Event_Paint(orv::Graphics& g, const std::vector<QRect>&) {
    if (HasBackColor) {
        g.ForeColor = mBackColor;
        g.FillRect(0, 0, width(), height());
    }
    Paint(g);
}

// ---------------------------------------------------------------- geometry

int64_t imSplitter::Position() const { return mIsHorizontalSplitter ? y() : x(); }

int64_t imSplitter::ParentExtent() const {
    const QWidget* p = parentWidget();
    if (!p) return 0;
    return mIsHorizontalSplitter ? p->height() : p->width();
}

// Both ends are allowed. With an extent of 300 and minimums of 50 and 80, positions 50 to 220
// pass; the bar's own thickness is not counted.
bool imSplitter::inRange(int64_t p) const { return p >= MinBeforeArea && p <= ParentExtent() - MinAfterArea; }

bool imSplitter::keepsSizes(int64_t d) const {
    // Follows the walks in their order, so an element on both sides is
    // checked at every step, as Qt would clip a size below zero at once.
    std::map<const QWidget*, int64_t> size;
    auto step = [&](const Elements& list, int64_t delta) {
        for (const auto& e : list) {
            // A QPointer turns null when its widget is destroyed, so dead elements drop out here.
            if (!e) continue;
            auto [it, fresh] = size.try_emplace(e.data(), mIsHorizontalSplitter ? e->height() : e->width());
            (void)fresh;
            // An element 30 wide on both sides refuses d = -40: the first step reaches -10,
            // although the second would bring it back to 30.
            it->second += delta;
            if (it->second < 0) return false;
        }
        return true;
    };
    return step(CtrlArrayBefore, d) && step(CtrlArrayAfter, -d);
}

void imSplitter::takePointer() {
    const QPoint m = PointerPosition();
    lastX = m.x();
    lastY = m.y();
}

// ---------------------------------------------------------------- moving and docking

void imSplitter::MoveSplitter(int64_t dx, int64_t dy) {
    const QPoint m = PointerPosition();
    if (dx == 0) dx = m.x() - lastX;
    if (dy == 0) dy = m.y() - lastY;
    if (dx == 0 && dy == 0) return;
    const int64_t along = mIsHorizontalSplitter ? dy : dx;
    const int64_t target = Position() + along;
    // A refusal leaves lastX and lastY alone, so travel adds up: after 10 refused pixels and 4
    // back, the next drag tries 6.
    if (!inRange(target) || !keepsSizes(along)) return;
    if (mIsHorizontalSplitter)
        move(x(), int(target));
    else
        move(int(target), y());
    // The host hears of the move before the elements are adjusted, so a handler still finds their
    // old positions and sizes.
    SplitterMoved(x(), y());
    takePointer();
    if (mIsDocked) {
        mIsDocked = false;
        // Read before the reset below; while Undocked runs, IsDocked is already false but
        // IsDockedPosition still names the old edge.
        const bool wasBefore = mIsDockedPosition == imSplitterIs::DockedBefore;
        Undocked(wasBefore);
        mIsDockedPosition = imSplitterIs::NotDocked;
    }
    AdjustControlsBefore(dx, dy);
    AdjustControlsBeforeNoResize(dx, dy);
    AdjustControlsAfter(dx, dy);
    AdjustControlsAfterNoResize(dx, dy);
}

void imSplitter::Dock(bool before) {
    if (mIsDocked) return;
    const int64_t target = before ? MinBeforeArea : ParentExtent() - MinAfterArea;
    if (mIsHorizontalSplitter)
        MoveSplitter(0, target - y());
    else
        MoveSplitter(target - x(), 0);
    // Marked after the move, because MoveSplitter would treat a bar already marked as leaving its
    // edge and raise Undocked.
    mIsDocked = true;
    mIsDockedPosition = before ? imSplitterIs::DockedBefore : imSplitterIs::DockedAfter;
    Docked(before);
}

// ---------------------------------------------------------------- the element walks

void imSplitter::adjust(const Elements& list, int64_t d, bool moves, int sizeSign) {
    // Index by index: the list may name one element more than once, and each
    // value is read just before it is written.
    for (size_t i = 0; i < list.size(); ++i) {
        QWidget* e = list[i];
        if (!e) continue;
        if (mIsHorizontalSplitter) {
            if (moves) e->move(e->x(), e->y() + int(d));
            if (sizeSign) e->resize(e->width(), e->height() + sizeSign * int(d));
        } else {
            if (moves) e->move(e->x() + int(d), e->y());
            if (sizeSign) e->resize(e->width() + sizeSign * int(d), e->height());
        }
    }
}

void imSplitter::AdjustControlsBefore(int64_t dx, int64_t dy) {
    adjust(CtrlArrayBefore, mIsHorizontalSplitter ? dy : dx, false, +1);
}

void imSplitter::AdjustControlsBeforeNoResize(int64_t dx, int64_t dy) {
    adjust(CtrlArrayBeforeNoResize, mIsHorizontalSplitter ? dy : dx, true, 0);
}

void imSplitter::AdjustControlsAfter(int64_t dx, int64_t dy) {
    // Moving and shrinking by the same d keeps the far edge still: at x 200 and 100 wide, d = 10
    // gives x 210 and 90 wide, ending at 300 as before.
    adjust(CtrlArrayAfter, mIsHorizontalSplitter ? dy : dx, true, -1);
}

void imSplitter::AdjustControlsAfterNoResize(int64_t dx, int64_t dy) {
    adjust(CtrlArrayAfterNoResize, mIsHorizontalSplitter ? dy : dx, true, 0);
}

// ---------------------------------------------------------------- mouse

bool imSplitter::Event_MouseDown(int x, int y) {
    takePointer();
    (void)MouseDown(x, y);
    return true;  // drag and release follow whatever the host answered
}

void imSplitter::Event_MouseDrag(int x, int y) {
    // Zeros ask for the pointer's screen travel; x and y are relative to the bar, which moves
    // itself.
    MoveSplitter(0, 0);
    MouseDrag(x, y);
}

void imSplitter::Event_MouseUp(int x, int y) {
    MouseUp(x, y);
    if (mIsDocked) return;
    // Measured after the MouseUp event, so a move made by its handler counts. With an extent of
    // 300 and both dock sizes 40, positions below 40 or above 260 dock, while 40 and 260
    // themselves do not.
    const int64_t p = Position(), s = ParentExtent();
    if (p < DockBeforeSize)
        Dock(true);
    else if (p > s - DockAfterSize)
        Dock(false);
}

void imSplitter::Event_DoubleClick(int x, int y) {
    if (mIsDocked) return;
    if (DoubleClickAction == 1)
        Dock(true);
    else if (DoubleClickAction == 2)
        Dock(false);
    // Raised after docking, so the handler sees the new state; a bar that was already docked
    // raises nothing.
    DoubleClick(x, y);
}
