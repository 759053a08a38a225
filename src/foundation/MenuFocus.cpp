/*
 * Remembers which control had the focus before a followed menu bar or an open menu took it, by
 * listening to the application's focus changes. An event filter on that control saves its
 * selection as a bar takes the focus, and the focusChanged call that follows puts it back. Control
 * and GiveBack work from what was remembered.
 */
#include "foundation/MenuFocus.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMenu>
#include <QMenuBar>

#include <utility>

namespace editcommands {

MenuFocus::MenuFocus() {
    connect(qApp, &QApplication::focusChanged, this, &MenuFocus::focusChanged);
    // The signal tells only of later changes, so a control already focused is taken here.
    focusChanged(nullptr, QApplication::focusWidget());
}

void MenuFocus::Follow(QMenuBar* bar) {
    bars_.removeIf([](const QPointer<QMenuBar>& b) { return b.isNull(); });
    bars_ << bar;
}

bool MenuFocus::isBar(const QWidget* w) const {
    if (!w) return false;
    for (const QPointer<QMenuBar>& bar : bars_)
        if (bar == w) return true;
    return false;
}

bool MenuFocus::standsIn(const QWidget* w) { return qobject_cast<const QMenu*>(w); }

QWidget* MenuFocus::Control() const {
    QWidget* focus = QApplication::focusWidget();
    if (!isBar(focus) && !standsIn(focus)) return focus;
    if (!control_) return nullptr;
    // An open menu is a window of its own, so only a bar's window is compared.
    return standsIn(focus) || control_->window() == focus->window() ? control_.data() : nullptr;
}

void MenuFocus::GiveBack() const {
    if (isBar(QApplication::focusWidget()))
        if (QWidget* control = Control()) control->setFocus(Qt::MenuBarFocusReason);
}

bool MenuFocus::eventFilter(QObject* watched, QEvent* event) {
    // The focus has already moved when the control hears of it, and the
    // control drops its selection as it hears.
    if (event->type() == QEvent::FocusOut && watched == control_ && isBar(QApplication::focusWidget()) &&
        static_cast<QFocusEvent*>(event)->reason() == Qt::MenuBarFocusReason)
        kept_ = SelectionOf(control_);
    return false;
}

void MenuFocus::focusChanged(QWidget* old, QWidget* now) {
    // Emptied at every change, so a saved selection is not restored at a later one.
    const std::optional<Selection> kept = std::exchange(kept_, std::nullopt);
    if (isBar(now)) {
        if (kept && old == control_ && !SelectionOf(old)) Select(old, *kept);
        return;
    }
    if (standsIn(now)) return;
    if (control_) control_->removeEventFilter(this);
    control_ = now;
    if (now) now->installEventFilter(this);
}

}  // namespace editcommands
