/*
 * Turns Qt's paint, mouse, wheel, key, menu and drop events into calls of the Event_ hooks, with
 * positions in the widget's own coordinates and keys as text. The answer of Event_MouseDown is
 * kept in pressHandled_ and decides whether the drags and the release that follow are passed on.
 * Keys that are down gather in held_, and wheel turns left over from a notch in wheelRest_.
 */
#include "platform/Canvas.h"

#include "platform/Picture.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

namespace orv {

QString KeyText(int qtKey, const QString& typed) {
    auto code = [](char16_t c) { return QString(QChar(c)); };
    switch (qtKey) {
    case Qt::Key_Return: return code(Keys::Return);
    case Qt::Key_Enter: return code(Keys::Enter);
    case Qt::Key_Tab: return code(Keys::Tab);
    // Shift+Tab arrives as a key of its own; it gives the same text as Tab, so Shift has to be
    // asked for separately.
    case Qt::Key_Backtab: return code(Keys::Tab);
    case Qt::Key_Backspace: return code(Keys::Backspace);
    case Qt::Key_Escape: return code(Keys::Escape);
    case Qt::Key_Left: return code(Keys::Left);
    case Qt::Key_Right: return code(Keys::Right);
    case Qt::Key_Up: return code(Keys::Up);
    case Qt::Key_Down: return code(Keys::Down);
    case Qt::Key_Delete: return code(Keys::Delete);
    case Qt::Key_PageUp: return code(Keys::PageUp);
    case Qt::Key_PageDown: return code(Keys::PageDown);
    case Qt::Key_Home: return code(Keys::Home);
    case Qt::Key_End: return code(Keys::End);
    default: return typed;
    }
}

namespace Keyboard {
// Asks for the modifiers as they are now, not as they were at the last event handled.
static Qt::KeyboardModifiers held() { return QGuiApplication::queryKeyboardModifiers(); }
bool AsyncShiftKey() { return held() & Qt::ShiftModifier; }
bool AsyncControlKey() { return held() & Qt::ControlModifier; }
bool AsyncOptionKey() { return held() & Qt::AltModifier; }
bool AsyncCommandKey() { return held() & Qt::ControlModifier; }  // Qt maps macOS Command to Control
}  // namespace Keyboard

Canvas::Canvas(QWidget* parent) : QWidget(parent) {
    // Without tracking, Qt sends moves only while a button is down, and Event_MouseMove would not
    // be called.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the background, so Event_Paint must cover every area it is given or old
    // pixels stay.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// One runner serves all canvases: assigning to the returned reference changes how each of them
// shows its menu.
std::function<QAction*(QMenu&, const QPoint&)>& Canvas::menuRunner() {
    static std::function<QAction*(QMenu&, const QPoint&)> run = [](QMenu& m, const QPoint& at) { return m.exec(at); };
    return run;
}

void Canvas::Invalidate(bool) { update(); }
// Paints before returning, where Invalidate only queues a paint; calling it from within
// Event_Paint would recurse.
void Canvas::Refresh(bool) { repaint(); }

Picture Canvas::PaintToPicture() {
    Picture pic(width(), height(), false);
    {
        // The block ends the painter before the picture is returned, so nothing still draws on its
        // image.
        QPainter painter(&pic.mutableImage());
        Graphics g(&painter, width(), height());
        Event_Paint(g, {rect()});
    }
    return pic;
}

void Canvas::paintEvent(QPaintEvent* e) {
    QPainter painter(this);
    Graphics g(&painter, width(), height());
    std::vector<QRect> areas(e->region().begin(), e->region().end());
    Event_Paint(g, areas);
}

void Canvas::mousePressEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    // Holds only while Event_MouseDown runs. On macOS, Qt reports the Control key as Meta, hence
    // the left button with Meta.
    contextual_ =
        e->button() == Qt::RightButton || (e->button() == Qt::LeftButton && (e->modifiers() & Qt::MetaModifier));
    pressHandled_ = Event_MouseDown(p.x(), p.y());
    contextual_ = false;
    // A press that the control does not take goes on to the contextual menu.
    if (!pressHandled_) e->ignore();
}

void Canvas::mouseMoveEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    if (e->buttons() == Qt::NoButton)
        Event_MouseMove(p.x(), p.y());
    else if (pressHandled_)
        Event_MouseDrag(p.x(), p.y());
}

void Canvas::mouseReleaseEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    // buttons() no longer includes the one just released, so with two buttons down only the last
    // release ends the press. The flag is cleared first, so that events arriving while
    // Event_MouseUp runs find no press under way.
    if (pressHandled_ && e->buttons() == Qt::NoButton) {
        pressHandled_ = false;
        Event_MouseUp(p.x(), p.y());
    }
}

void Canvas::mouseDoubleClickEvent(QMouseEvent* e) {
    // The second press of a double click is a press as well.
    mousePressEvent(e);
    if (e->button() == Qt::LeftButton) {
        const QPoint p = e->position().toPoint();
        Event_DoubleClick(p.x(), p.y());
    }
}

void Canvas::enterEvent(QEnterEvent*) { Event_MouseEnter(); }
void Canvas::leaveEvent(QEvent*) { Event_MouseExit(); }

void Canvas::wheelEvent(QWheelEvent* e) {
    // One notch is one step; a wheel turned toward the user scrolls down (positive).
    wheelRest_ += e->angleDelta();
    // A notch is 120 units, and division drops the remainder: a turn of 180 gives one step up (-1)
    // and leaves 60, which a further 60 completes to a second step.
    const int dx = wheelRest_.x() / 120, dy = wheelRest_.y() / 120;
    int deltaX = -dx, deltaY = -dy;
    // Fine-grained wheels and touch pads: a turn short of a notch still counts once.
    if (deltaX == 0 && deltaY == 0) {
        if (e->angleDelta().x()) deltaX = e->angleDelta().x() > 0 ? -1 : 1;
        if (e->angleDelta().y()) deltaY = e->angleDelta().y() > 0 ? -1 : 1;
        // The short turn has been counted as a whole step, so its rest is dropped; kept, it would
        // count again towards the next notch.
        wheelRest_ = QPoint();
    } else {
        wheelRest_ -= QPoint(dx * 120, dy * 120);
    }
    const QPoint p = e->position().toPoint();
    if (Event_MouseWheel(p.x(), p.y(), deltaX, deltaY))
        e->accept();
    else
        e->ignore();
}

void Canvas::keyPressEvent(QKeyEvent* e) {
    const QString key = KeyText(e->key(), e->text());
    // Auto-repeat sends the press again: the key is listed once, but Event_KeyDown hears each
    // repeat.
    if (!key.isEmpty() && !held_.contains(key)) held_ << key;
    if (!Event_KeyDown(key)) QWidget::keyPressEvent(e);
}

void Canvas::keyReleaseEvent(QKeyEvent* e) {
    // A repeating key may send releases while it is still down; taking them would drop it from
    // held_.
    if (e->isAutoRepeat()) return;
    const QString key = KeyText(e->key(), e->text());
    held_.removeAll(key);
    Event_KeyUp(key);
}

// Keys let go in another window never arrive here.
void Canvas::focusOutEvent(QFocusEvent* e) {
    // Event_KeyUp is not called for these keys.
    held_.clear();
    QWidget::focusOutEvent(e);
}

void Canvas::contextMenuEvent(QContextMenuEvent* e) {
    QMenu base(this);
    if (!Event_ConstructContextualMenu(base, e->pos().x(), e->pos().y())) return;
    if (base.isEmpty()) return;
    // The menu lives until this function returns, so the hook must not keep an action that belongs
    // to it. A menu closed without a choice gives null and calls nothing.
    if (QAction* hit = menuRunner()(base, e->globalPos())) Event_ContextualMenuAction(hit);
}

void Canvas::dragEnterEvent(QDragEnterEvent* e) {
    if (e->mimeData()->hasUrls() || e->mimeData()->hasText()) e->acceptProposedAction();
}

void Canvas::dragMoveEvent(QDragMoveEvent* e) { e->acceptProposedAction(); }

void Canvas::dropEvent(QDropEvent* e) {
    DropItem item;
    // Links that are not local files are left out of files.
    for (const QUrl& url : e->mimeData()->urls())
        if (url.isLocalFile()) item.files << url.toLocalFile();
    item.text = e->mimeData()->text();
    const QPoint p = e->position().toPoint();
    Event_DropObject(item, p.x(), p.y());
    e->acceptProposedAction();
}

}  // namespace orv

#include "moc_Canvas.cpp"
