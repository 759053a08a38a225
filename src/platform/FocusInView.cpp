#include "platform/FocusInView.h"

#include "platform/Placement.h"

#include <QChildEvent>
#include <QKeyEvent>
#include <QPointer>

#include <algorithm>
#include <utility>
#include <vector>

namespace orv {

bool InView(const QWidget* w) {
    QRect shown = w->rect();
    const QWidget* p = w;
    for (; !p->isWindow() && p->parentWidget() != nullptr; p = p->parentWidget()) {
        shown.translate(p->pos());
        shown &= p->parentWidget()->rect();
    }
    if (shown.isEmpty()) return false;
    // A window larger than its screen, or moved past its edge, holds controls
    // no one can see. With no screen at all there is no edge to test.
    const QRect onScreens(p->mapToGlobal(shown.topLeft()), shown.size());
    const QList<QRect> screens = ScreenAreas();
    return screens.isEmpty() ||
           std::any_of(screens.begin(), screens.end(), [&](const QRect& s) { return s.intersects(onScreens); });
}

namespace {

bool isTab(const QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    const auto* k = static_cast<const QKeyEvent*>(e);
    return (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) &&
           !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

// One per window. The toolkit moves the focus only to a control that takes
// Tab: the rule lifts Tab from the controls out of view for the one press (or
// activation) and gives it back once the focus has moved, so nothing else
// about their focus changes.
class OutOfViewRule : public QObject {
public:
    static void InstallOn(QWidget* window) {
        const QString name = QStringLiteral("orvTabPassesOverOutOfView");
        if (window->findChild<QObject*>(name, Qt::FindDirectChildrenOnly) != nullptr) return;
        auto* rule = new OutOfViewRule(window);
        rule->setObjectName(name);
        rule->watch(window);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::ChildAdded) {
            QObject* child = static_cast<const QChildEvent*>(e)->child();
            if (child->isWidgetType()) watch(static_cast<QWidget*>(child));
        } else if (isTab(e) || (e->type() == QEvent::WindowActivate && static_cast<QWidget*>(watched)->isWindow())) {
            // (Activation reaches each control too; the window's own is enough.)
            passOverOutOfView(static_cast<QWidget*>(watched)->window());
        }
        return QObject::eventFilter(watched, e);
    }

private:
    explicit OutOfViewRule(QWidget* window) : QObject(window) {}

    // A control may come with controls of its own already in it.
    void watch(QWidget* w) {
        w->installEventFilter(this);
        for (QWidget* part : w->findChildren<QWidget*>()) part->installEventFilter(this);
    }

    // Only the controls of the window the focus moves in: a window opened
    // over this one keeps its own.
    void passOverOutOfView(QWidget* window) {
        giveBack();
        for (QWidget* w : window->findChildren<QWidget*>())
            if (w->window() == window && (w->focusPolicy() & Qt::TabFocus) && !InView(w)) {
                lifted_.emplace_back(w, w->focusPolicy());
                w->setFocusPolicy(Qt::FocusPolicy(w->focusPolicy() & ~Qt::TabFocus));
            }
        // The focus moves before the event loop runs again.
        if (!lifted_.empty())
            QMetaObject::invokeMethod(
                this, [this] { giveBack(); }, Qt::QueuedConnection);
    }

    void giveBack() {
        for (const auto& [w, policy] : lifted_)
            if (w) w->setFocusPolicy(policy);
        lifted_.clear();
    }

    std::vector<std::pair<QPointer<QWidget>, Qt::FocusPolicy>> lifted_;
};

}  // namespace

void TabPassesOverOutOfView(QWidget* window) { OutOfViewRule::InstallOn(window); }

}  // namespace orv
