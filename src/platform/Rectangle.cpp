/*
 * Paints a control as two nested fills, the whole area in the border colour and then the inside
 * over it; each setter asks for a repaint.
 */
#include "platform/Rectangle.h"

#include "platform/Graphics.h"

#include <QPainter>
#include <algorithm>

namespace orv {

Rectangle::Rectangle(QWidget* parent) : QWidget(parent) {}

void Rectangle::SetFillColor(Color c) {
    fill_ = c;
    update();
}

void Rectangle::SetBorderColor(Color c) {
    border_ = c;
    update();
}

void Rectangle::SetBorderWidth(int width) {
    borderWidth_ = std::max(0, width);
    update();
}

void Rectangle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Graphics g(&painter, width(), height());
    g.ForeColor = border_;
    g.FillRect(0, 0, width(), height());
    // Half of each side is the limit, so the inside never gets a negative size: 10 by 4 with a
    // border of 3 gives 2, leaving 6 by 0.
    const int b = std::min({borderWidth_, width() / 2, height() / 2});
    g.ForeColor = fill_;
    g.FillRect(b, b, width() - 2 * b, height() - 2 * b);
}

}  // namespace orv

#include "moc_Rectangle.cpp"
