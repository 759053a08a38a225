#pragma once
// What the shell gives the application object for the run: the About window,
// the dock (or tray) menu, and the commands and toolbar of the main window.
// Made before the start-up, kept until the end.
#include "app/MainWindowShell.h"
#include "app/wInfoSu.h"
#include "foundation/SingleWindow.h"
#include "platform/NativeMenu.h"

class AppShell {
public:
    AppShell();
    ~AppShell();
    AppShell(const AppShell&) = delete;
    AppShell& operator=(const AppShell&) = delete;

    orv::DockMenu& Dock() { return dock_; }
    MainWindowShell& Main() { return main_; }

private:
    orv::DockMenu dock_;
    MainWindowShell main_;
    SingleWindow<wInfoSu> about_;
};
