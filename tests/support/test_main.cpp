// Entry of every test program: the process is set as the program's, widgets
// need a QApplication, and tests run on the offscreen platform so that
// nothing opens on a desktop.
#include "platform/ProcessSettings.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    orv::SetProcessSettings();
    testing::InitGoogleTest(&argc, argv);
    // The platform's own screen (800 x 800) is narrower than the main
    // window's least size: the tests' screen is an office monitor.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" ORVALEN_SOURCE_DIR "/tests/support/offscreen-screen.json");
    QApplication app(argc, argv);
    QApplication::setApplicationName("orvalen-tests");
    return RUN_ALL_TESTS();
}
