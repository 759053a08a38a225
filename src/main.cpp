#include "app/AppShell.h"
#include "foundation/App.h"
#include "platform/DrawingThread.h"
#include "platform/ProcessSettings.h"
#include "platform/report/ReportFonts.h"
#include "reports/printing/InstallPrinting.h"
#include "windows/wAllCalendars/wAllCalendars.h"
#include "windows/wMain/wMain.h"
#include "windows/wQuickFind/wQuickFind.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

// With ORVALEN_EXIT_AFTER_FIRST_PAINT set, the program writes "painted" on
// standard output once the main window's calendar has been painted, then
// quits: the whole-process start-up benchmark times exec to that line. A start
// that stops first at a window waiting for a person (the login, a message)
// writes "waiting at" with that window's class, title and text, then ends:
// such a window may wait inside a step of the start that no quit reaches
// (the main window's activation keeps it open until the step returns).
class QuitAfterFirstPaint : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto* widget = event->type() == QEvent::Paint ? qobject_cast<const QWidget*>(watched) : nullptr;
        if (!widget) return false;
        const wMain* w = wMain::Existing();
        if (w && (widget == w->CalView || w->CalView->isAncestorOf(widget)))
            quitWith("painted", false);
        else if (const QWidget* top = widget->window(); top != w && top->isModal())
            quitWith(waitingAt(*top), true);
        return false;
    }

private:
    static QByteArray waitingAt(const QWidget& window) {
        QString line = QStringLiteral("waiting at %1 \"%2\"")
                           .arg(QString::fromLatin1(window.metaObject()->className()), window.windowTitle());
        if (const auto* box = qobject_cast<const QMessageBox*>(&window))
            line += ": " + box->text() + " " + box->informativeText();
        return line.simplified().toUtf8();
    }
    void quitWith(const QByteArray& line, bool waiting) {
        QCoreApplication::instance()->removeEventFilter(this);
        // Queued: the paint under way completes first.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [line, waiting] {
                std::fputs(line.constData(), stdout);
                std::fputs("\n", stdout);
                std::fflush(stdout);
                if (waiting) std::_Exit(0);
                QCoreApplication::quit();
            },
            Qt::QueuedConnection);
    }
};

}  // namespace

int main(int argc, char** argv) {
    orv::SetProcessSettings();
    QApplication app(argc, argv);
    if (!orv::KeepOneDrawingThread()) {
        std::fputs("Orvalen cannot start: the system gives it no thread to draw with (too little memory).\n", stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    // The printed lists' own fonts, kept while the program runs: every page
    // drawn, in the preview or on paper, uses them. Only the first report
    // looks them up and loads them, so a start that never prints pays nothing.
    const orv::ReportFonts reportFonts;
    QuitAfterFirstPaint quitAfterFirstPaint;
    if (qEnvironmentVariableIsSet("ORVALEN_EXIT_AFTER_FIRST_PAINT")) app.installEventFilter(&quitAfterFirstPaint);
    AppShell shell;
    InstallMainWindow();
    InstallPrinting(reportFonts);
    InstallAllCalendars();
    InstallQuickFind();
    return App::_Main();
}
