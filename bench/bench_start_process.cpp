// The program as a user starts it: exec of bin/orvalen to the painted main
// window (the line ORVALEN_EXIT_AFTER_FIRST_PAINT makes it write then), on a
// data folder whose shown user has 100,000 events, with a silent remembered
// login. The quit that follows is waited for outside the timing. Beside it,
// what the printed lists' fonts cost: the start makes their object only, the
// first report looks them up and loads them (what every start paid when they
// were loaded before the first window).
#include "MainWindowData.h"
#include "ResidentMemory.h"
#include "foundation/INI.h"
#include "platform/report/ReportFonts.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>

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
    // The largest peak of the starts waited for (Linux counts it in kB).
    rusage children{};
    if (getrusage(RUSAGE_CHILDREN, &children) == 0) state.counters["peak_MB"] = double(children.ru_maxrss) / 1024.0;
}
// Each run is a whole start: a few of them, not the library's half second.
BENCHMARK(BM_ExecToPaintedMainWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

// What the start pays for the report fonts: their object, made before the
// first window.
void BM_ReportFontsAtStart(benchmark::State& state) {
    for (auto _ : state) {
        const orv::ReportFonts fonts;
        benchmark::DoNotOptimize(&fonts);
    }
}
BENCHMARK(BM_ReportFontsAtStart);

// What the first report pays: the packages asked for their files, the files
// read, renamed and loaded, with the resident memory that adds while they
// are loaded. Each run loads them afresh, as a new program would.
void BM_ReportFontsAtFirstReport(benchmark::State& state) {
    if (!fixture().ok) return state.SkipWithError("no fixture");  // the program started once in here
    double grown = 0;
    for (auto _ : state) {
        const orv::ReportFonts fonts;
        const double before = ResidentMB();
        benchmark::DoNotOptimize(fonts.Families(QStringLiteral("Helvetica")));
        grown = std::max(grown, ResidentMB() - before);
        if (fonts.Loaded().size() != 3) return state.SkipWithError("the three packaged families are not installed");
    }
    state.counters["rss_growth_MB"] = grown;
}
BENCHMARK(BM_ReportFontsAtFirstReport)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
