#pragma once
// Pop-up windows: frameless windows placed next to a box of their owner
// window (through Placement), shown modally, and closed by a click outside.
#include <QRect>
#include <QWidget>

class QEventLoop;

namespace orv {

// A box given in a window's own coordinates, on the screen.
QRect BoxOnScreen(const QWidget* window, const QRect& boxInWindow);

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
