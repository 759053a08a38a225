/*
 * Builds Qt mouse events and passes them to sendEvent, which runs the widget's handlers before
 * returning, so a test can check the outcome on its next line.
 */
#pragma once
// Mouse input sent straight to a widget, at a point in its own pixels.
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace controls_test {

inline void mouse(QWidget& w, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    QMouseEvent e(type, QPointF(at), w.mapToGlobal(QPointF(at)), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}
inline void press(QWidget& w, QPoint at = {1, 1}) { mouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton); }
// A move names no causing button but reports the left one as held, a pairing mouse() cannot send.
inline void drag(QWidget& w, QPoint at = {1, 1}) {
    QMouseEvent e(QEvent::MouseMove, QPointF(at), w.mapToGlobal(QPointF(at)), Qt::NoButton, Qt::LeftButton,
                  Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}
// Qt reports the buttons held after the event, hence none here.
inline void release(QWidget& w, QPoint at = {1, 1}) { mouse(w, QEvent::MouseButtonRelease, at, Qt::NoButton); }
inline void doubleClick(QWidget& w, QPoint at = {1, 1}) { mouse(w, QEvent::MouseButtonDblClick, at, Qt::LeftButton); }
inline void click(QWidget& w, QPoint at) {
    press(w, at);
    release(w, at);
}

}  // namespace controls_test
