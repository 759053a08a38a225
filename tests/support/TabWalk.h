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
// recorded as the part it is of its nearest named ancestor: its kind, with
// its place among its parent's children of that kind where there are several
// ("txtData.QLineEdit", "txtData.QPushButton", "segAnag.QPushButton(2)"), so
// a walk that swaps a field's text and button does not pass. "<unnamed
// ClassName>" stands for a widget with no named ancestor below the window.
inline QString PartName(const QWidget* w) {
    const QString kind = QString::fromLatin1(w->metaObject()->className());
    if (w->parentWidget() == nullptr) return kind;
    int place = -1, count = 0;
    for (const QWidget* sibling : w->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (sibling->metaObject() == w->metaObject()) {
            if (sibling == w) place = count;
            ++count;
        }
    return count > 1 ? QStringLiteral("%1(%2)").arg(kind).arg(place) : kind;
}

inline QString FocusName(const QWidget* w, const QWidget* window) {
    if (w == nullptr) return QStringLiteral("<none>");
    QStringList parts;
    for (const QWidget* p = w; p != nullptr && p != window; p = p->parentWidget()) {
        if (!p->objectName().isEmpty()) {
            parts.prepend(p->objectName());
            return parts.join(QLatin1Char('.'));
        }
        parts.prepend(PartName(p));
    }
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
