/*
 * Runs a pop-up modally through a nested event loop that lives on the stack of ShowModal() and
 * ends when the window is hidden or destroyed.
 */
#include "platform/Popup.h"

#include <QEventLoop>
#include <QPointer>

namespace orv {

QRect BoxOnScreen(const QWidget* window, const QRect& boxInWindow) {
    return QRect(window->mapToGlobal(boxInWindow.topLeft()), boxInWindow.size());
}

PopupWindow::PopupWindow(QWidget* owner) : QWidget(owner, Qt::Popup | Qt::FramelessWindowHint) {}

PopupWindow::~PopupWindow() {
    if (loop_) loop_->quit();
}

void PopupWindow::ShowModal() {
    if (loop_) return;
    show();
    // If the window is hidden again already, no later hideEvent() would come to end the loop.
    if (!isVisible()) return;
    QEventLoop loop;
    loop_ = &loop;
    QPointer<PopupWindow> alive(this);
    loop.exec(QEventLoop::DialogExec);
    // The pop-up may have been destroyed inside exec(); loop_ then no longer exists.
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

#include "moc_Popup.cpp"
