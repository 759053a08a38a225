/*
 * Paints two triangles split by a middle line and turns presses and arrow keys into the Up and
 * Down events. It holds no value itself; the owner's handlers do the stepping.
 */
#include "windows/wAttivita/UpDownArrows.h"

#include "platform/Color.h"
#include "platform/Graphics.h"

#include <QPalette>

UpDownArrows::UpDownArrows(QWidget* parent) : Canvas(parent) { setFocusPolicy(Qt::StrongFocus); }

void UpDownArrows::Event_Paint(orv::Graphics& g, const std::vector<QRect>&) {
    const int w = width(), h = height(), mid = h / 2;
    const QPalette& p = palette();
    g.ForeColor = orv::fromQColor(p.color(QPalette::Button));
    g.FillRect(0, 0, w, h);
    g.ForeColor = orv::fromQColor(p.color(QPalette::Mid));
    g.DrawRect(0, 0, w, h);
    g.DrawLine(1, mid, w - 1, mid);
    g.ForeColor = orv::fromQColor(p.color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    // Half a triangle's base, also its height: a width of 20 gives 4, and narrow controls keep at
    // least 2.
    const double cx = w / 2.0, half = std::max(2.0, w / 5.0);
    g.FillPolygon({{cx - half, mid - 3.0}, {cx + half, mid - 3.0}, {cx, mid - 3.0 - half}});
    g.FillPolygon({{cx - half, mid + 3.0}, {cx + half, mid + 3.0}, {cx, mid + 3.0 + half}});
}

bool UpDownArrows::Event_MouseDown(int, int y) {
    if (!isEnabled()) return false;
    setFocus(Qt::MouseFocusReason);
    // The same halving as the painted line: at height 21, y 0 to 9 is Up and 10 to 20 is Down.
    if (y < height() / 2)
        Up();
    else
        Down();
    return true;
}

bool UpDownArrows::Event_KeyDown(const QString& key) {
    // Keys that are not a single character are left unhandled, which also keeps key[0] valid for
    // empty text.
    if (key.size() != 1) return false;
    if (key[0] == QChar(orv::Keys::Up)) return Up(), true;
    if (key[0] == QChar(orv::Keys::Down)) return Down(), true;
    return false;
}
