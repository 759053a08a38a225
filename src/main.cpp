#include "foundation/App.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return App::_Main();
}
