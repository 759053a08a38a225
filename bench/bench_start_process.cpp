// The program as a user starts it: exec of bin/orvalen to the painted main
// window (the line ORVALEN_EXIT_AFTER_FIRST_PAINT makes it write then), on a
// data folder whose shown user has 100,000 events, with a silent remembered
// login. The quit that follows is waited for outside the timing.
#include "MainWindowData.h"
#include "foundation/INI.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <benchmark/benchmark.h>

namespace {

constexpr int64_t kEvents = 100000;

struct Fixture {
    MainWindowData data{1, kEvents};
    bool ok = false;
    Fixture() {
        if (!data.ok) return;
        // The silent login of SUPER, whose template password is empty.
        INI ini;
        ok = ini.ScriviFileLogin(QStringLiteral("SUPER"), QString(), false);
    }
    QProcessEnvironment Environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const QString home = data.dir.path();
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_DATA_HOME"), home);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("ORVALEN_EXIT_AFTER_FIRST_PAINT"), QStringLiteral("1"));
        return env;
    }
};

// Reads the program's output up to its "painted" line; false when it ends
// or stays silent first.
bool PaintedLine(QProcess& program) {
    QByteArray seen;
    while (!seen.contains("painted\n")) {
        if (!program.waitForReadyRead(60000)) return false;
        seen += program.readAllStandardOutput();
    }
    return true;
}

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_ExecToPaintedMainWindow(benchmark::State& state) {
    // The silent login reads the remembered password from the credential store.
    if (!qEnvironmentVariableIsSet("ORVALEN_SECRET_SERVICE"))
        return state.SkipWithError("no Secret Service: run it through scripts/run-bench.sh");
    if (!fixture().ok) return state.SkipWithError("no fixture");
    QProcess program;
    program.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/orvalen"));
    program.setProcessEnvironment(fixture().Environment());
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        program.start();
        const bool painted = PaintedLine(program);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        // A program that never paints (a dialog waiting for a person) ends the run.
        if (!painted || !program.waitForFinished(60000) || program.exitStatus() != QProcess::NormalExit ||
            program.exitCode() != 0) {
            program.kill();
            (void)program.waitForFinished();
            return state.SkipWithError("the program did not paint its main window and quit");
        }
    }
}
// Each run is a whole start: a few of them, not the library's half second.
BENCHMARK(BM_ExecToPaintedMainWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

}  // namespace
