// Writes every registered screen (or those named on the command line) as a PNG.
#include "Screens.h"

#include "platform/BackgroundQuery.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace screens {

// The Register objects of the screen files add to this list during static initialisation, whose
// order between files is not fixed. A local static is built on the first call, so the list exists
// whichever file comes first.
std::vector<Screen>& registry() {
    static std::vector<Screen> all;
    return all;
}

namespace {
void showOffScreen(QWidget& w) {
    // Lets show() polish and lay out the widget without putting it on a screen; it must be set
    // before the show.
    w.setAttribute(Qt::WA_DontShowOnScreen);
    w.show();
    QApplication::processEvents();
}

QImage render(QWidget& w) {
    QImage img(w.size(), QImage::Format_ARGB32_Premultiplied);
    // White shows through wherever the widget paints nothing.
    img.fill(Qt::white);
    w.render(&img);
    return img;
}
}  // namespace

QImage grab(QWidget& w, int width, int height) {
    w.resize(width, height);
    showOffScreen(w);
    // Checked after the show, because limits and layout may change the size that was asked for.
    if (w.size() != QSize(width, height)) {
        std::fprintf(stderr, "%s keeps %dx%d where %dx%d was asked\n", w.metaObject()->className(), w.width(),
                     w.height(), width, height);
        return {};
    }
    return render(w);
}

QImage grab(QWidget& window) {
    showOffScreen(window);
    return render(window);
}

bool WaitForRead(orv::BackgroundQuery& read, int boundMs) {
    // A read that has already ended would not emit Finished again, and the loop would sit out the
    // whole bound.
    if (!read.IsRunning()) return true;
    QEventLoop loop;
    QObject::connect(&read, &orv::BackgroundQuery::Finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(boundMs, &loop, &QEventLoop::quit);
    loop.exec();
    // Either the signal or the timer may have ended the loop, so the state decides, not the way
    // out.
    if (!read.IsRunning()) return true;
    std::fprintf(stderr, "a background read is still running after %d ms\n", boundMs);
    return false;
}

QString TemplateDatabase(const QString& folder) {
    const QString path = QDir(folder).filePath(QStringLiteral("Data.orvalendb"));
    // QFile::copy does not overwrite: a file already at this path stays as it is.
    QFile::copy(QCoreApplication::applicationDirPath() + "/../share/orvalen/IniFiles/Data.orvalendb", path);
    // The copy takes over the source's permissions, which may be read-only.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

}  // namespace screens

int main(int argc, char** argv) {
    // The offscreen platform's own screen (800 wide) cuts the wider windows:
    // the pictures are taken on the tests' office monitor, which holds them all.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    // Must precede QApplication, which reads the variable; any other platform set by the caller is
    // kept.
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" ORVALEN_SOURCE_DIR "/tests/support/offscreen-screen.json");
    QApplication app(argc, argv);
    // QApplication has already removed Qt's own options. Of the rest, the first is the output
    // folder and the others are screen names.
    QStringList args = app.arguments().mid(1);
    const QString outDir = args.isEmpty() ? QStringLiteral("build/screens") : args.takeFirst();
    QDir().mkpath(outDir);
    int failures = 0;
    for (const auto& s : screens::registry()) {
        if (!args.isEmpty() && !args.contains(s.name)) continue;
        const QImage img = s.render();
        const QString file = QDir(outDir).filePath(s.name + ".png");
        if (img.isNull() || !img.save(file)) {
            std::fprintf(stderr, "failed: %s\n", qPrintable(file));
            // A failed screen is counted and the others still run; the exit code is then 1.
            ++failures;
            continue;
        }
        std::printf("%s (%dx%d)\n", qPrintable(file), img.width(), img.height());
    }
    return failures ? 1 : 0;
}
