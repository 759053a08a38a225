#pragma once
// The three menu bars. Each bar is built once; its menus and items are shared
// by every window that shows the bar (each window gets its own QMenuBar over
// the same actions). Items are found and bound by name.
#include <QList>
#include <QString>
#include <functional>

class QAction;
class QMainWindow;
class QWidget;
class QMenu;
class QMenuBar;

class MenuBarModel {
public:
    virtual ~MenuBarModel();
    // The item or menu of that name (a menu answers its own action), or null.
    QAction* Item(const QString& name) const;
    QList<QMenu*> Menus() const { return menus_; }
    // A bar of these menus for the window; the window's own shortcuts reach
    // the items of hidden menus too.
    QMenuBar* InstallOn(QMainWindow* window);
    // The bar of a secondary window, which draws no bar of its own here: its
    // items' shortcuts work while the window is in front.
    void InstallShortcutsOn(QWidget* window);
    // A bar of no window: the one macOS shows while no window with a bar of
    // its own is in front (other systems show none).
    QMenuBar* CreateDefaultBar();
    // Enables every item that enables itself and disables the others, the
    // Edit items by what the focused control can do now; then runs the
    // window's own rule.
    void PrepareMenus();
    std::function<void()> EnableMenuItems;
    // What choosing an item does: its handler by name, or the standard
    // handling of the Edit items and the quit item.
    static void Choose(QAction* item);

protected:
    QMenu* AddMenu(const QString& name, const QString& caption, bool visible = true, int index = 0);
    QAction* AddItem(const QString& menu, const QString& name, const QString& caption, const QString& shortcut = {},
                     bool autoEnable = true, int index = 0);
    void AddSeparator(const QString& menu, const QString& name);
    void FileMenu(bool visible);  // the File menu of every bar
    void EditMenu();              // the Edit menu of the main and secondary bars

private:
    QList<QMenu*> menus_;
    QList<QAction*> items_;
    QMenuBar* defaultBar_ = nullptr;
};

class MenuBarLogin : public MenuBarModel {
public:
    MenuBarLogin() { Untitled0(); }
    virtual void Untitled0() { FileMenu(true); }
};

class MenuBarMain : public MenuBarModel {
public:
    MenuBarMain();
    virtual void Untitled0() { FileMenu(false); }
    virtual void Untitled1() { EditMenu(); }
    virtual void Untitled2();
    virtual void Untitled3();
    virtual void Untitled4();
    virtual void Untitled5();
};

class MenuBarFileEdit : public MenuBarModel {
public:
    MenuBarFileEdit() {
        Untitled0();
        Untitled1();
    }
    virtual void Untitled0() { FileMenu(false); }
    virtual void Untitled1() { EditMenu(); }
};

MenuBarModel& MenuLogin();
MenuBarModel& MainMenuBar();
MenuBarModel& MenuFileEdit();
