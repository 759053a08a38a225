#pragma once
// The keyboard focus keeps to what the user can see: a control that lies out
// of view (outside its window or its screen) is no stop for Tab until it
// comes into view. Windows laid out with controls out of sight (a Close
// button that only answers Escape, a group beyond the window's edge) keep
// them in their Tab order all the same.
#include <QWidget>

namespace orv {

// True while some part of `w` shows in its window and on a screen: neither
// wholly outside the window, nor cut away by one of its parents, nor wholly
// outside the usable areas of the screens there are. An empty control shows
// nothing.
bool InView(const QWidget* w);

// From now on, in `window` and every control it holds now or later: Tab and
// Shift+Tab pass over each control that is out of view, and so does the
// focus the window gives when it becomes active with no control focused.
// The order among the controls in view stays as it is, a click's focus is
// left alone, and a control is a stop again once it is in view. Installing
// it again on the same window changes nothing.
void TabPassesOverOutOfView(QWidget* window);

}  // namespace orv
