// Entry of every benchmark program: the process is set as the program's,
// and drawing needs a QApplication, on the offscreen platform so that
// nothing opens on a desktop.
#include "platform/ProcessSettings.h"

#include <QApplication>
#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    orv::SetProcessSettings();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
