#pragma once
// Where windows and pop-ups open. Each caller names the place it wants (an
// anchor below); PlaceWindow then moves the window there by the one rule that
// keeps it wholly on a screen that exists.
#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <functional>

class QWidget;

namespace orv {

// ---- Anchors: where a window would stand, in screen coordinates.

// The centring arithmetic: origin + (outer - inner) / 2, truncated toward zero.
int64_t CenteredOffset(int64_t origin, int64_t outer, int64_t inner);
// Top-left corner of a window of `size` whose centre lies on the box's centre,
// each coordinate by CenteredOffset.
QPoint CentredOn(const QRect& box, const QSize& size);
// Top-left corner of a pop-up whose top-left lies on the box's bottom-left corner.
QPoint PopupBelow(const QRect& box);
// Top-left corner of a pop-up `width` wide whose right edge lies on the box's
// right edge and whose top lies on the box's bottom edge.
QPoint PopupBelowRight(const QRect& box, int width);
// The same under a field's button: right edge on the field's right edge, top
// on the button's bottom edge.
QPoint PopupUnderButton(const QWidget* field, const QWidget* button, int width);

// ---- The rule.

// Where a window whose frame would stand at `wanted` opens: wholly on one of
// the `screens` (their usable areas), the one it covers most, or, covering
// none, the nearest (the first on a tie). Its size is kept where it fits and
// cut to the screen where it does not; it moves by the least that brings it
// in. No screen at all leaves it where it is.
QRect PlaceOnScreens(const QRect& wanted, const QList<QRect>& screens);
// The usable areas of the screens there are, the primary first.
QList<QRect> ScreenAreas();
// The frame around a window's content as the window system last told Qt;
// none until it has. (A widget's own frame geometry may still say none long
// after its window manager framed it.)
QMargins WindowSystemFrame(const QWidget& window);
// How the frame of a window is known: WindowSystemFrame, or a test's.
using FrameOf = std::function<QMargins(const QWidget&)>;
// Moves the window, and shrinks it where it is larger than the screen (its
// least size lowered to the screen's where needed), so that its frame lies
// wholly on a screen that exists. Called again when an open window grows. A
// window not shown yet is given the frame of its parent's window; a
// frameless one has none. A window on the screen is measured from its
// content, so a frame told after its placement is counted whole.
void KeepOnScreen(QWidget* window, const FrameOf& frameOf = WindowSystemFrame);
// Moves the window's frame to `topLeft`, then keeps it on a screen.
void PlaceWindow(QWidget* window, QPoint topLeft, const FrameOf& frameOf = WindowSystemFrame);

}  // namespace orv
