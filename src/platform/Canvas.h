#pragma once
// Base of the custom-drawn controls: Qt's widget events arrive as the
// notifications the controls are written against, in control pixels.
#include "platform/Graphics.h"

#include <QMenu>
#include <QRect>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <vector>

namespace orv {

class Picture;

// Key codes of the control notifications, as one-character texts.
namespace Keys {
constexpr char16_t Home = 1, Enter = 3, End = 4, Backspace = 8, Tab = 9, PageUp = 11, PageDown = 12, Return = 13,
                   Escape = 27, Left = 28, Right = 29, Up = 30, Down = 31, Delete = 127;
}
// The key text of a key press: a code above for the special keys, else the typed text.
QString KeyText(int qtKey, const QString& typed);

// Modifier keys held now.
namespace Keyboard {
bool AsyncShiftKey();
bool AsyncControlKey();
bool AsyncOptionKey();   // Alt
bool AsyncCommandKey();  // the platform's command key (Control here, Command on macOS)
}  // namespace Keyboard

struct DropItem {
    QStringList files;  // local files, in the order of the drag
    QString text;
};

class Canvas : public QWidget {
    Q_OBJECT
public:
    explicit Canvas(QWidget* parent = nullptr);

    // Asks for a repaint at the next turn of the event loop, or at once.
    void Invalidate(bool eraseBackground = false);
    void Refresh(bool eraseBackground = false);
    // Paints the control as it stands into a picture of its size.
    Picture PaintToPicture();
    // Lets files be dropped on the control.
    void AcceptFileDrop(bool accept) { setAcceptDrops(accept); }
    // True while a press is a secondary click (right button or Control-click).
    bool IsContextualClick() const { return contextual_; }
    // Whether a key (a key text as the notifications give it) is held down now.
    bool KeyHeld(const QString& key) const { return held_.contains(key); }

    // Runs a contextual menu and answers the chosen action; replaceable so
    // that tests never block on a real menu.
    static std::function<QAction*(QMenu&, const QPoint& globalPos)>& menuRunner();

protected:
    virtual void Event_Paint(Graphics& g, const std::vector<QRect>& areas) { (void)g, (void)areas; }
    virtual bool Event_MouseDown(int x, int y) {
        (void)x, (void)y;
        return false;
    }
    virtual void Event_MouseDrag(int x, int y) { (void)x, (void)y; }
    virtual void Event_MouseUp(int x, int y) { (void)x, (void)y; }
    virtual void Event_MouseMove(int x, int y) { (void)x, (void)y; }
    virtual void Event_MouseEnter() {}
    virtual void Event_MouseExit() {}
    virtual bool Event_MouseWheel(int x, int y, int deltaX, int deltaY) {
        (void)x, (void)y, (void)deltaX, (void)deltaY;
        return false;
    }
    virtual void Event_DoubleClick(int x, int y) { (void)x, (void)y; }
    virtual bool Event_KeyDown(const QString& key) {
        (void)key;
        return false;
    }
    virtual void Event_KeyUp(const QString& key) { (void)key; }
    virtual bool Event_ConstructContextualMenu(QMenu& base, int x, int y) {
        (void)base, (void)x, (void)y;
        return false;
    }
    virtual bool Event_ContextualMenuAction(QAction* hit) {
        (void)hit;
        return false;
    }
    virtual void Event_DropObject(const DropItem& item, int x, int y) { (void)item, (void)x, (void)y; }

    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    bool pressHandled_ = false;
    bool contextual_ = false;
    QPoint wheelRest_;  // parts of a notch not yet delivered
    QStringList held_;
};

}  // namespace orv
