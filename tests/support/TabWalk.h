#pragma once
// Walks a window's keyboard focus with real Tab presses, as a user would.
#include <QApplication>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>

// The window is shown and made active first (the offscreen platform gives the
// focus only to the active window). `start` takes the focus; each of `steps`
// Tab presses goes to whatever holds the focus then, and the name of the
// widget that holds it afterwards is recorded. A widget without a name is
// recorded by its nearest named ancestor (a field's inner parts carry no
// names, so they report their field), or "<unnamed ClassName>" when none has
// a name below the window.
inline QString FocusName(const QWidget* w, const QWidget* window) {
    if (w == nullptr) return QStringLiteral("<none>");
    for (const QWidget* p = w; p != nullptr && p != window; p = p->parentWidget())
        if (!p->objectName().isEmpty()) return p->objectName();
    return QStringLiteral("<unnamed %1>").arg(QString::fromLatin1(w->metaObject()->className()));
}

inline QStringList TabWalk(QWidget* window, QWidget* start, int steps, bool backwards = false) {
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    QApplication::processEvents();
    start->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QStringList names;
    for (int i = 0; i < steps; ++i) {
        QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : window;
        QTest::keyClick(target, Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
        QApplication::processEvents();
        names << FocusName(QApplication::focusWidget(), window);
    }
    return names;
}
