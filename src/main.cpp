#include "app/AppShell.h"
#include "foundation/App.h"
#include "windows/wMain/wMain.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    AppShell shell;
    InstallMainWindow();
    return App::_Main();
}
