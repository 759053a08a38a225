#include "Screens.h"

#include <QMainWindow>

ORVALEN_SCREEN("main_window_empty") {
    QMainWindow w;
    w.setWindowTitle("Orvalen");
    return screens::grab(w, 800, 500);
}
