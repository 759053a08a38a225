#pragma once
// A menu and its items as the dock (or tray) menu is built: the wrapper
// keeps its list of item wrappers in step with the menu, and each item
// calls its handler with itself when chosen.
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QMenu;

namespace orv {

// True where the system gives every program an application menu of its own
// that holds Quit (macOS); elsewhere a program shows Quit in its File menu.
bool HasApplicationMenu();

class NSMenuItem {
public:
    using delNSMenuItemAction = std::function<void(NSMenuItem&)>;
    NSMenuItem(const QString& title, delNSMenuItemAction handler, const QVariant& tag);
    ~NSMenuItem();
    NSMenuItem(const NSMenuItem&) = delete;
    NSMenuItem& operator=(const NSMenuItem&) = delete;

    QAction* getID() const { return thisID_; }
    QVariant getTag() const { return theTag_; }
    QString getTitle() const { return theTitle_; }
    void setActionHandler(delNSMenuItemAction handler) { theHandler_ = std::move(handler); }
    void setTag(const QVariant& tag);
    // The stored title and the shown one.
    void setTitle(const QString& title);

private:
    delNSMenuItemAction theHandler_;
    QVariant theTag_;
    QString theTitle_;
    QAction* thisID_;
};
using NSMenuItemPtr = std::shared_ptr<NSMenuItem>;

class NSMenu {
public:
    explicit NSMenu(const QString& title);
    ~NSMenu();
    NSMenu(const NSMenu&) = delete;
    NSMenu& operator=(const NSMenu&) = delete;

    void addItem(const NSMenuItemPtr& item) { insertItem(getItemCount(), item); }
    // 0 to the item count inclusive; another index changes nothing.
    void insertItem(int64_t index, const NSMenuItemPtr& item);
    // 0 to the item count minus 1; another index changes nothing.
    void removeItem(int64_t index);
    // The first entry of that wrapper, if any.
    void removeItemObj(const NSMenuItemPtr& item);
    NSMenuItemPtr getItem(int64_t index) const;
    int64_t getItemCount() const { return int64_t(items_.size()); }
    const std::vector<NSMenuItemPtr>& getAllItems() const { return items_; }
    QMenu* getID() const { return thisID_.get(); }

private:
    bool validIndex(int64_t index) const { return index >= 0 && index <= getItemCount(); }
    std::vector<NSMenuItemPtr> items_;
    std::unique_ptr<QMenu> thisID_;
};

// Puts the menu where the system offers it for the program: the Dock on
// macOS, a tray icon where the desktop has a tray. Nothing elsewhere.
class DockMenu {
public:
    using delDockMenuHandler = std::function<QMenu*()>;
    DockMenu();
    ~DockMenu();
    DockMenu(const DockMenu&) = delete;
    DockMenu& operator=(const DockMenu&) = delete;

    // Stores the provider (replacing an earlier one) and, unless already
    // done, shows its menu; True once installed.
    bool install(delDockMenuHandler handler);
    bool isInstalled() const { return isInstalled_; }
    // Why the last install did not take: code and text; code 0 for none.
    int errorCode() const { return errorCode_; }
    QString errorMessage() const { return errorMessage_; }

private:
    delDockMenuHandler theHandler_;
    bool isInstalled_ = false;
    int errorCode_ = 0;
    QString errorMessage_;
    struct Tray;
    std::unique_ptr<Tray> tray_;
};

}  // namespace orv
