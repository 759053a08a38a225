#pragma once
// A field's holding window at each edge of the screen, for the pop-ups that
// must open wholly on the screen however near an edge their field stands.
#include <QApplication>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

struct ScreenEdge {
    const char* name;
    QPoint content;  // the holding window's content on the screen
};

// The pop-ups anchor below a field near the window's top-left, reaching left
// of the field: each place puts that anchor past one edge of the screen.
inline std::vector<ScreenEdge> ScreenEdges() {
    const QRect s = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint middle = s.topLeft() + QPoint(300, 300);
    return {{"left", {s.left(), middle.y()}},
            {"right", {s.right() - 100, middle.y()}},
            {"top", {middle.x(), s.top() - 100}},
            {"bottom", {middle.x(), s.bottom() - 100}}};
}

inline void PlaceHolder(QWidget& window, const ScreenEdge& edge) {
    window.setGeometry(QRect(edge.content, window.size()));
    QApplication::processEvents();
}

// The pop-up's frame lies wholly on the screen, against the edge it would
// have crossed, and at its anchor along that edge.
inline void ExpectAtTheEdge(const ScreenEdge& edge, const QRect& placed, QPoint anchor) {
    const QRect s = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(s.contains(placed)) << edge.name << ": " << placed.x() << "," << placed.y();
    const std::string name = edge.name;
    // The corner that touches the edge, and where it must stand.
    QPoint got = placed.topLeft(), wanted = anchor;
    if (name == "left") wanted.setX(s.left());
    if (name == "right") got.setX(placed.right()), wanted.setX(s.right());
    if (name == "top") wanted.setY(s.top());
    if (name == "bottom") got.setY(placed.bottom()), wanted.setY(s.bottom());
    EXPECT_EQ(got, wanted) << name;
}
