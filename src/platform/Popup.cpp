#include "platform/Popup.h"

#include <QEventLoop>
#include <QPointer>
#include <cmath>

namespace orv {

QRect BoxOnScreen(const QWidget* window, const QRect& boxInWindow) {
    return QRect(window->mapToGlobal(boxInWindow.topLeft()), boxInWindow.size());
}

QPoint PopupBelow(const QRect& box) { return QPoint(box.x(), box.y() + box.height()); }

QPoint PopupCentred(const QRect& box, const QSize& popup) {
    const double left = box.x() - (popup.width() - box.width()) / 2.0;
    const double top = box.y() - (popup.height() - box.height()) / 2.0;
    return QPoint(int(std::trunc(left)), int(std::trunc(top)));
}

PopupWindow::PopupWindow(QWidget* owner) : QWidget(owner, Qt::Popup | Qt::FramelessWindowHint) {}

PopupWindow::~PopupWindow() {
    if (loop_) loop_->quit();
}

void PopupWindow::ShowModal() {
    if (loop_) return;
    show();
    if (!isVisible()) return;
    QEventLoop loop;
    loop_ = &loop;
    QPointer<PopupWindow> alive(this);
    loop.exec(QEventLoop::DialogExec);
    if (alive) loop_ = nullptr;
}

void PopupWindow::showEvent(QShowEvent* e) {
    Event_Activate();
    QWidget::showEvent(e);
}

void PopupWindow::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    if (loop_) loop_->quit();
}

void PopupWindow::leaveEvent(QEvent* e) {
    QWidget::leaveEvent(e);
    Event_MouseExit();
}

}  // namespace orv
