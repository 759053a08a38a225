// Entry of every test program: widgets need a QApplication, and tests run on
// the offscreen platform so that nothing opens on a desktop.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName("orvalen-tests");
    return RUN_ALL_TESTS();
}
