#pragma once
// The pointer over a calendar control as a person moves it: points found by
// the control's own hit test, so tests follow the view's geometry.
#include "calendar/control/CalendarView.h"

#include <QApplication>
#include <QTest>

#include <optional>

// The first point of the calendar that shows that day at that time or later.
inline std::optional<QPoint> PointFor(CalendarView& cal, const orv::Date& when) {
    for (int x = 2; x < cal.width(); x += 3) {
        for (int y = 2; y < cal.height(); y += 2) {
            const std::optional<orv::Date> d = cal.DateForXY(x, y);
            if (!d || d->Year() != when.Year() || d->Month() != when.Month() || d->Day() != when.Day()) continue;
            if (d->Hour() * 60 + d->Minute() >= when.Hour() * 60 + when.Minute()) return QPoint(x + 1, y + 1);
        }
    }
    return std::nullopt;
}

// The pointer comes over the start point, presses and moves in steps; the
// button stays down. A person is slow: the control repaints after every move.
inline void Drag(QWidget* w, QPoint from, QPoint to) {
    // A move to where the cursor already rests reaches nobody: it comes from beside.
    QTest::mouseMove(w, from + QPoint(1, 0));
    QTest::mouseMove(w, from);
    QApplication::processEvents();
    w->repaint();
    QTest::mousePress(w, Qt::LeftButton, {}, from);
    const int steps = 6;
    for (int i = 1; i <= steps; ++i) {
        QTest::mouseMove(w, from + (to - from) * i / steps);
        QApplication::processEvents();
        w->repaint();
    }
}
