#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Orvalen");
    QMainWindow w;
    w.setWindowTitle("Orvalen");
    w.resize(1000, 700);
    w.show();
    return app.exec();
}
