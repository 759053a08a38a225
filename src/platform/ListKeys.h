#pragma once
// Up, Down and Return on one of Qt's item views of single rows, as on a list.
// The view keeps its own keys; two of them are mended: a view given the focus
// by the keyboard holds its first row current without selecting it, so the
// first Up or Down with no row selected selects the current row instead of
// passing it by; and Return or Enter on a selected row does what a double
// click on it does.
#include <functional>

class QAbstractItemView;

namespace orv {

// Installs the keys on `view` for its lifetime; `open` is the double click's action.
void GiveListKeys(QAbstractItemView& view, std::function<void()> open);

}  // namespace orv
