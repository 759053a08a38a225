#pragma once
// Edge locks for children placed at fixed positions (outside any QLayout).
//
// A locked child keeps its distances to the locked edges of its parent when
// the parent resizes:
//   - locked left and right (top and bottom): the child stretches with the parent;
//   - locked right (bottom) only: the child moves and keeps its size;
//   - otherwise it keeps its left (top) and its size.
//
//     orv::LockEdges(list, orv::Edge::Left | orv::Edge::Top | orv::Edge::Bottom);
//
// Lock a child once it stands at its place and its parent has its laid-out
// size: the distances are measured then. When code moves or resizes the child
// later (a splitter, a host), the next parent resize measures the distances of
// its new place. A size that the parent's shrinking would drive below zero
// shows as zero, and the child comes back when the parent grows again.
#include <QRect>
#include <QSize>

class QWidget;

namespace orv {

namespace Edge {
enum : unsigned { Left = 1, Top = 2, Right = 4, Bottom = 8, All = 15 };
}
using Edges = unsigned;

// A box's distances to the four edges of its parent, and its own size.
struct EdgeDistances {
    int left = 0, top = 0, right = 0, bottom = 0, width = 0, height = 0;
};
EdgeDistances MeasureEdges(const QRect& box, const QSize& parent);
// Where a box with these distances stands in a parent of the given size;
// a size below zero is given as zero.
QRect PlaceByEdges(const EdgeDistances& distances, Edges locks, const QSize& parent);

// Locks the edges of a child of a widget (again: replaces its locks; 0
// removes them). The lock lives as long as the child.
void LockEdges(QWidget* child, Edges locks);
// The edges a child is locked to (0 when none).
Edges LockedEdges(const QWidget* child);

}  // namespace orv
