/*
 * Wraps QAction and QMenu, and shows a menu in the Dock or under a tray icon. A menu's item list
 * and its QMenu must change together, because insertItem uses a list index to find the action to
 * insert before. Each item owns its action and shares ownership of nothing else, while menus hold
 * items by shared pointer, so an item may outlive a menu.
 */
#include "platform/NativeMenu.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSystemTrayIcon>

namespace orv {

NSMenuItem::NSMenuItem(const QString& title, delNSMenuItemAction handler, const QVariant& tag)
    : theHandler_(std::move(handler)), theTag_(tag), theTitle_(title), thisID_(new QAction(title)) {
    thisID_->setData(tag);
    QObject::connect(thisID_, &QAction::triggered, [this] {
        // Reads the handler when the action fires, so one set later by setActionHandler takes
        // effect.
        if (theHandler_) theHandler_(*this);
    });
}

NSMenuItem::~NSMenuItem() { delete thisID_; }

void NSMenuItem::setTag(const QVariant& tag) {
    theTag_ = tag;
    thisID_->setData(tag);
}

void NSMenuItem::setTitle(const QString& title) {
    theTitle_ = title;
    thisID_->setText(title);
}

NSMenu::NSMenu(const QString& title) : thisID_(std::make_unique<QMenu>(title)) {}

NSMenu::~NSMenu() {
    // The items outlive the menu only as wrappers; the menu lets go of them first.
    for (const NSMenuItemPtr& item : items_) thisID_->removeAction(item->getID());
}

void NSMenu::insertItem(int64_t index, const NSMenuItemPtr& item) {
    if (!item || !validIndex(index)) return;
    // At the end there is no action to insert before; a null one makes QMenu append.
    QAction* before = index < getItemCount() ? items_[size_t(index)]->getID() : nullptr;
    items_.insert(items_.begin() + index, item);
    thisID_->insertAction(before, item->getID());
}

void NSMenu::removeItem(int64_t index) {
    if (index < 0 || index >= getItemCount()) return;
    thisID_->removeAction(items_[size_t(index)]->getID());
    items_.erase(items_.begin() + index);
}

void NSMenu::removeItemObj(const NSMenuItemPtr& item) {
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i] == item) {
            removeItem(int64_t(i));
            return;
        }
}

NSMenuItemPtr NSMenu::getItem(int64_t index) const {
    return index >= 0 && index < getItemCount() ? items_[size_t(index)] : nullptr;
}

bool HasApplicationMenu() {
#ifdef Q_OS_MACOS
    return true;
#else
    return false;
#endif
}

struct DockMenu::Tray {
    QSystemTrayIcon icon;
};

DockMenu::DockMenu() = default;
DockMenu::~DockMenu() = default;

bool DockMenu::install(delDockMenuHandler handler) {
    // Once installed, a later call stores the new provider without calling it, and the menu shown
    // stays.
    theHandler_ = std::move(handler);
    if (isInstalled_) return true;
    QMenu* menu = theHandler_ ? theHandler_() : nullptr;
    if (!menu) {
        errorCode_ = 2;
        errorMessage_ = "no menu to show";
        return false;
    }
#ifdef Q_OS_MACOS
    menu->setAsDockMenu();
    isInstalled_ = true;
#else
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        errorCode_ = 2;
        errorMessage_ = "no system tray to show the menu";
        return false;
    }
    tray_ = std::make_unique<Tray>();
    tray_->icon.setIcon(QApplication::windowIcon());
    tray_->icon.setToolTip(QApplication::applicationName());
    // The icon does not take ownership, so the provider's menu must live as long as the icon uses
    // it.
    tray_->icon.setContextMenu(menu);
    tray_->icon.show();
    isInstalled_ = true;
#endif
    // Clears the reason left by an earlier failed try.
    errorCode_ = 0;
    errorMessage_.clear();
    return true;
}

}  // namespace orv
