#include "app/AppShell.h"
#include "foundation/App.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    AppShell shell;
    return App::_Main();
}
