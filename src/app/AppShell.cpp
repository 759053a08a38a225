#include "app/AppShell.h"

#include "foundation/App.h"

AppShell::AppShell() {
    // The open About window, or a new one: a closed one is gone.
    App::AboutWindow = [this]() -> QDialog* { return &about_.Get([] { return new wInfoSu(App::MainWindow()); }); };
    App::InstallDockMenu = [this](std::function<QMenu*()> provider) { return dock_.install(std::move(provider)); };
}

AppShell::~AppShell() {
    App::AboutWindow = nullptr;
    App::InstallDockMenu = nullptr;
    delete about_.Open();
}
