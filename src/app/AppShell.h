#pragma once
// What the shell gives the application object for the run: the About window
// and the dock (or tray) menu. Made before the start-up, kept until the end.
#include "platform/NativeMenu.h"

#include <QPointer>

class wInfoSu;

class AppShell {
public:
    AppShell();
    ~AppShell();
    AppShell(const AppShell&) = delete;
    AppShell& operator=(const AppShell&) = delete;

    orv::DockMenu& Dock() { return dock_; }

private:
    orv::DockMenu dock_;
    QPointer<wInfoSu> about_;
};
