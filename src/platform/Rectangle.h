#pragma once
// A plain rectangle control: filled with one colour inside a border.
#include "platform/Color.h"

#include <QWidget>

namespace orv {

class Rectangle : public QWidget {
    Q_OBJECT
public:
    explicit Rectangle(QWidget* parent = nullptr);

    Color FillColor() const { return fill_; }
    void SetFillColor(Color c);
    Color BorderColor() const { return border_; }
    void SetBorderColor(Color c);
    // 0 draws no border.
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int width);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    Color fill_ = 0xFFFFFF;
    Color border_ = 0x000000;
    int borderWidth_ = 1;
};

}  // namespace orv
