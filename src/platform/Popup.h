#pragma once
// Pop-up windows: frameless windows placed in screen coordinates next to a
// box of their owner window, shown modally, and closed by a click outside.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

class QEventLoop;

namespace orv {

// A box given in a window's own coordinates, on the screen.
QRect BoxOnScreen(const QWidget* window, const QRect& boxInWindow);
// Top-left corner of a pop-up whose top-left lies on the box's bottom-left corner.
QPoint PopupBelow(const QRect& box);
// Top-left corner of a pop-up of the given size whose centre lies on the
// box's centre; each coordinate is truncated toward zero. Neither placement
// keeps the pop-up on the screen.
QPoint PopupCentred(const QRect& box, const QSize& popup);

class PopupWindow : public QWidget {
    Q_OBJECT
public:
    explicit PopupWindow(QWidget* owner = nullptr);
    ~PopupWindow() override;

    // Shows the pop-up and returns once it is hidden: by Hide, by a click
    // outside it, by Escape, or when it is closed or destroyed.
    void ShowModal();
    void Hide() { hide(); }
    bool InModalShow() const { return loop_ != nullptr; }

protected:
    // Each time the pop-up is shown, before it paints.
    virtual void Event_Activate() {}
    // The pointer has left the pop-up.
    virtual void Event_MouseExit() {}

    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    QEventLoop* loop_ = nullptr;
};

}  // namespace orv
