/*
 * Lays out, paints and hit-tests the parts of a status bar with no child widgets. Setters store a
 * value and call update(), and the next paintEvent draws the whole bar anew. Painting, presses and
 * PartBox each compute the boxes through LayOut, so what is drawn and what is clicked agree after
 * a resize or an added part. Parts are addressed by index, which Has checks before parts_ is read.
 */
#include "platform/StatusBarKit.h"

#include "platform/Graphics.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace orv {

namespace {

constexpr int kHeight = 24;
constexpr int kPadding = 4;  // between a part's edge, its icon and its text

// Moves each channel of c towards the given level: 0 keeps the colour, 1 reaches it. A channel of
// 100 mixed towards 255 by 0.6 becomes 193.
Color Mix(Color c, int toward, double amount) {
    auto ch = [&](int v) { return int(std::lround(v + (toward - v) * amount)); };
    return RGB(ch(Red(c)), ch(Green(c)), ch(Blue(c)));
}

}  // namespace

StatusBarKit::StatusBarKit(QWidget* parent) : QStatusBar(parent) {
    setSizeGripEnabled(false);
    // Qt then clears nothing before a paint, so paintEvent must fill the whole bar itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize StatusBarKit::sizeHint() const { return {QStatusBar::sizeHint().width(), kHeight}; }
QSize StatusBarKit::minimumSizeHint() const { return {0, kHeight}; }

int StatusBarKit::AppendPart(int width, bool inPercent) {
    Part p;
    // On a bar 640 wide, 25 percent is stored as 160 pixels. A negative width, or a percentage
    // that rounds to 0, ends as 0 and makes a sharing part.
    p.width = std::max(0, inPercent ? int(std::lround(double(width) * this->width() / 100.0)) : width);
    parts_.push_back(std::move(p));
    update();
    return PartCount() - 1;
}

bool StatusBarKit::SetText(const QString& text, int part, int align) {
    if (!Has(part)) return false;
    parts_[size_t(part)].text = text;
    parts_[size_t(part)].align = std::clamp(align, 0, 2);
    update();
    return true;
}

bool StatusBarKit::SetIcon(const Picture* picture, int part, bool) {
    if (!Has(part)) return false;
    auto& icon = parts_[size_t(part)].icon;
    if (picture && !picture->IsNull())
        icon = *picture;
    else
        icon.reset();
    update();
    return true;
}

bool StatusBarKit::Is3D(int part) const { return Has(part) && parts_[size_t(part)].raised; }

bool StatusBarKit::Set3D(int part, bool on) {
    if (!Has(part)) return false;
    parts_[size_t(part)].raised = on;
    update();
    return true;
}

QString StatusBarKit::Text(int part) const { return Has(part) ? parts_[size_t(part)].text : QString(); }

QRect StatusBarKit::PartBox(int part) const { return Has(part) ? LayOut()[size_t(part)] : QRect(); }

void StatusBarKit::SetStyle(int style) {
    style_ = style;
    update();
}
void StatusBarKit::SetBorderColor(Color c) {
    border_ = c;
    update();
}
void StatusBarKit::SetBackColor(Color c) {
    back_ = c;
    update();
}
void StatusBarKit::SetTextColor(Color c) {
    text_ = c;
    update();
}

// Fixed parts keep their widths; the parts of width 0 share what is left.
std::vector<QRect> StatusBarKit::LayOut() const {
    int fixed = 0, sharing = 0;
    for (const Part& p : parts_) (p.width > 0 ? fixed += p.width : ++sharing);
    // Fixed parts wider than the bar leave 0 to share; they are not shrunk and run past its right
    // edge.
    int left = std::max(0, width() - fixed);
    std::vector<QRect> boxes;
    int x = 0;
    for (const Part& p : parts_) {
        int w = p.width;
        if (w == 0) {  // the last sharing part takes the remainder of the division
            // Dividing what is still left by the parts still to come uses up every pixel: 200
            // among three gives 66, then 134 / 2 = 67, then 67.
            w = left / sharing--;
            left -= w;
        }
        boxes.emplace_back(x, 0, w, height());
        x += w;
    }
    return boxes;
}

void StatusBarKit::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Graphics g(&painter, width(), height());
    g.ForeColor = back_;
    g.FillRect(0, 0, width(), height());
    const std::vector<QRect> boxes = LayOut();
    for (size_t i = 0; i < parts_.size(); ++i) {
        Graphics cell = g.Clip(boxes[i].x(), boxes[i].y(), boxes[i].width(), boxes[i].height());
        PaintPart(cell, parts_[i], boxes[i]);
        // Separators stand between parts, none after the last.
        if (i + 1 < parts_.size()) {
            g.ForeColor = border_;
            g.DrawLine(boxes[i].right(), 3, boxes[i].right(), height() - 4);
        }
    }
    // Drawn last, on row 0, which the raised edges leave free by starting at row 1.
    if (style_ != 0) {
        g.ForeColor = border_;
        g.DrawLine(0, 0, width() - 1, 0);
    }
}

// g has the part's box as its own: (0, 0) is the part's corner.
void StatusBarKit::PaintPart(Graphics& g, const Part& part, const QRect& box) const {
    const int w = box.width(), h = box.height();
    if (part.raised) {
        // Light top and left edges and dark bottom and right ones make the part look raised. They
        // end at w - 2 because the separator takes column w - 1.
        g.ForeColor = Mix(back_, 255, 0.6);
        g.DrawLine(0, 1, w - 2, 1);
        g.DrawLine(0, 1, 0, h - 2);
        g.ForeColor = Mix(back_, 0, 0.35);
        g.DrawLine(0, h - 1, w - 2, h - 1);
        g.DrawLine(w - 2, 1, w - 2, h - 1);
    }
    int x = kPadding;
    if (part.icon) {
        g.DrawPicture(*part.icon, x, (h - part.icon->Height()) / 2);
        x += part.icon->Width() + kPadding;
    }
    if (part.text.isEmpty()) return;
    g.ForeColor = text_;
    g.TextFont = "System";
    g.TextSize = 0;
    // With w = 100, no icon and a text 40 wide, room is 92: centred text starts at 30,
    // right-aligned text at 56. A text wider than room starts at x in every alignment, so its
    // beginning stays in view.
    const double room = w - x - kPadding, textW = g.StringWidth(part.text);
    double left = x;
    if (part.align == 1) left = x + std::max(0.0, (room - textW) / 2);
    if (part.align == 2) left = x + std::max(0.0, room - textW);
    const double baseline = (h - g.TextHeight()) / 2 + g.TextAscent();
    g.DrawString(part.text, left, std::round(baseline), room, true);
}

void StatusBarKit::mousePressEvent(QMouseEvent* e) {
    const QPoint at = e->position().toPoint();
    const std::vector<QRect> boxes = LayOut();
    for (size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i].contains(at)) {
            // Nothing of the bar is read after the event, so a handler may append parts.
            ClickedPart(int(i));
            return;
        }
    QStatusBar::mousePressEvent(e);
}

void StatusBarKit::showEvent(QShowEvent* e) {
    QStatusBar::showEvent(e);
    if (opened_) return;
    // Set before the event, so a handler that hides and shows the bar does not raise it again.
    opened_ = true;
    Open();
}

}  // namespace orv
