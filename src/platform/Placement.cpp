#include "platform/Placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace orv {

int64_t CenteredOffset(int64_t origin, int64_t outer, int64_t inner) {
    return int64_t(std::trunc(double(origin) + double(outer - inner) / 2.0));
}

QPoint CentredOn(const QRect& box, const QSize& size) {
    return QPoint(int(CenteredOffset(box.x(), box.width(), size.width())),
                  int(CenteredOffset(box.y(), box.height(), size.height())));
}

QPoint PopupBelow(const QRect& box) { return QPoint(box.x(), box.y() + box.height()); }

QPoint PopupBelowRight(const QRect& box, int width) {
    return QPoint(box.x() + box.width() - width, box.y() + box.height());
}

QPoint PopupUnderButton(const QWidget* field, const QWidget* button, int width) {
    const QPoint fieldAt = field->mapToGlobal(QPoint(0, 0));
    const QPoint buttonAt = button->mapToGlobal(QPoint(0, 0));
    return PopupBelowRight(QRect(fieldAt.x(), buttonAt.y(), field->width(), button->height()), width);
}

namespace {

// How far apart two rectangles lie (0 when they touch or overlap), squared.
int64_t gapSquared(const QRect& a, const QRect& b) {
    const int64_t dx = std::max<int64_t>({0, int64_t(b.left()) - a.right(), int64_t(a.left()) - b.right()});
    const int64_t dy = std::max<int64_t>({0, int64_t(b.top()) - a.bottom(), int64_t(a.top()) - b.bottom()});
    return dx * dx + dy * dy;
}

int64_t area(const QRect& r) { return r.isEmpty() ? 0 : int64_t(r.width()) * r.height(); }

// The screen the window belongs on: the one it covers most, else the nearest.
const QRect* chooseScreen(const QRect& wanted, const QList<QRect>& screens) {
    const QRect* best = nullptr;
    int64_t covered = 0;
    for (const QRect& s : screens)
        if (const int64_t a = area(s & wanted); a > covered) covered = a, best = &s;
    if (best) return best;
    int64_t gap = 0;
    for (const QRect& s : screens)
        if (const int64_t g = gapSquared(s, wanted); !best || g < gap) gap = g, best = &s;
    return best;
}

// The start of a span of `length` moved by the least into [from, from + room).
int into(int start, int length, int from, int room) { return std::clamp(start, from, from + room - length); }

// A frame's extent around the content: none for a frameless window, the
// window's own once known, else its parent window's, which the same window
// manager draws.
QMargins frameAround(const QWidget* window, const FrameOf& frameOf) {
    if (window->windowFlags().testFlag(Qt::FramelessWindowHint) || window->windowType() == Qt::Popup) return {};
    const QMargins own = frameOf(*window);
    if (!own.isNull() || window->isVisible()) return own;
    const QWidget* parent = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    return parent && parent->isVisible() ? frameOf(*parent) : own;
}

}  // namespace

QRect PlaceOnScreens(const QRect& wanted, const QList<QRect>& screens) {
    const QRect* screen = chooseScreen(wanted, screens);
    if (!screen || screen->isEmpty()) return wanted;
    const int w = std::min(wanted.width(), screen->width()), h = std::min(wanted.height(), screen->height());
    return {into(wanted.left(), w, screen->left(), screen->width()),
            into(wanted.top(), h, screen->top(), screen->height()), w, h};
}

QList<QRect> ScreenAreas() {
    QList<QRect> areas;
    for (const QScreen* s : QGuiApplication::screens()) areas << s->availableGeometry();
    return areas;
}

QMargins WindowSystemFrame(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

void KeepOnScreen(QWidget* window, const FrameOf& frameOf) {
    if (!window) return;
    // Frame position, frame size: what a move and the screen speak of.
    const QMargins frame = frameAround(window, frameOf);
    // A window on the screen stands where its content is, less the frame
    // counted here: Qt's own position may still count none after the window
    // manager framed it. Before that, Qt's position is where it will stand.
    const QWindow* handle = window->windowHandle();
    const QPoint at = handle && handle->isExposed() ? window->geometry().topLeft() - QPoint(frame.left(), frame.top())
                                                    : window->pos();
    const QRect wanted(at, window->size().grownBy(frame));
    const QRect placed = PlaceOnScreens(wanted, ScreenAreas());
    if (placed.size() != wanted.size()) {
        // A least size (a fixed one too) past the screen would keep the
        // window reaching off it: no window is held larger than its screen.
        const QSize content = placed.size().shrunkBy(frame);
        window->setMinimumSize(window->minimumSize().boundedTo(content));
        window->resize(content);
    }
    // Moved by the shift, which a move means alike whatever frame Qt counts.
    if (placed.topLeft() != wanted.topLeft()) window->move(window->pos() + placed.topLeft() - wanted.topLeft());
}

void PlaceWindow(QWidget* window, QPoint topLeft, const FrameOf& frameOf) {
    if (!window) return;
    window->move(topLeft);
    KeepOnScreen(window, frameOf);
}

}  // namespace orv
