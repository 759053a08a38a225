#pragma once
// The three menu bars. Each bar is built once; its menus and items are shared
// by every window that shows the bar (each window gets its own QMenuBar over
// the same actions). Items are found and bound by name.
#include <QList>
#include <QString>
#include <functional>
#include <memory>

class QAction;
class QMainWindow;
class QWidget;
class QMenu;
class QMenuBar;
namespace editcommands {
class MenuFocus;
}

class MenuBarModel {
public:
    MenuBarModel();
    virtual ~MenuBarModel();
    // The item or menu of that name (a menu answers its own action), or null.
    QAction* Item(const QString& name) const;
    QList<QMenu*> Menus() const { return menus_; }
    // A bar of these menus for the window, which the window places itself
    // (a secondary window above its form); the window's own shortcuts reach
    // the items of hidden menus too, and F10 opens the bar's first menu.
    QMenuBar* NewBarOf(QWidget* window);
    // That bar set as the main window's.
    QMenuBar* InstallOn(QMainWindow* window);
    // A bar of no window: the one macOS shows while no window with a bar of
    // its own is in front (other systems show none).
    QMenuBar* CreateDefaultBar();
    // Enables every item that enables itself and disables the others, the
    // Edit items by what the focused control can do now (the control a bar
    // took the focus from while the bar has it); then runs the window's own
    // rule.
    void PrepareMenus();
    std::function<void()> EnableMenuItems;
    // What choosing an item does: its handler by name, or the standard
    // handling of the Edit items (on the control PrepareMenus judges) and
    // the quit item.
    void Choose(QAction* item);

protected:
    QMenu* AddMenu(const QString& name, const QString& caption, bool visible = true, int index = 0);
    QAction* AddItem(const QString& menu, const QString& name, const QString& caption, const QString& shortcut = {},
                     bool autoEnable = true, int index = 0);
    void AddSeparator(const QString& menu, const QString& name);
    // The File menu of every bar. WithoutApplicationMenu: shown only where
    // the system has no application menu, which would show Quit and Reopen.
    enum class FileShown { Always, WithoutApplicationMenu, Never };
    void FileMenu(FileShown shown);
    void EditMenu();  // the Edit menu of the main and secondary bars

private:
    void installShortcutsOn(QWidget* window);
    // The control the Edit items stand for.
    QWidget* editTarget() const;

    QList<QMenu*> menus_;
    QList<QAction*> items_;
    QMenuBar* defaultBar_ = nullptr;
    // Made with the first bar, once the application runs.
    std::unique_ptr<editcommands::MenuFocus> focus_;
};

class MenuBarLogin : public MenuBarModel {
public:
    MenuBarLogin() { Untitled0(); }
    virtual void Untitled0() { FileMenu(FileShown::Always); }
};

class MenuBarMain : public MenuBarModel {
public:
    MenuBarMain();
    virtual void Untitled0() { FileMenu(FileShown::WithoutApplicationMenu); }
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
    // The secondary windows are modal: Reopen has no window to bring up
    // while one is open, and Quit keeps its shortcut.
    virtual void Untitled0() { FileMenu(FileShown::Never); }
    virtual void Untitled1() { EditMenu(); }
};

MenuBarModel& MenuLogin();
MenuBarModel& MainMenuBar();
MenuBarModel& MenuFileEdit();
