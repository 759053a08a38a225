#include "app/AppShell.h"
#include "foundation/App.h"
#include "reports/printing/InstallPrinting.h"
#include "windows/wAllCalendars/wAllCalendars.h"
#include "windows/wMain/wMain.h"
#include "windows/wQuickFind/wQuickFind.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>

namespace {

// With ORVALEN_EXIT_AFTER_FIRST_PAINT set, the program writes "painted" on
// standard output once the main window's calendar has been painted, then
// quits: the whole-process start-up benchmark times exec to that line.
class QuitAfterFirstPaint : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const wMain* w = event->type() == QEvent::Paint ? wMain::Existing() : nullptr;
        const auto* widget = qobject_cast<const QWidget*>(watched);
        if (w && widget && (widget == w->CalView || w->CalView->isAncestorOf(widget))) {
            QCoreApplication::instance()->removeEventFilter(this);
            // Queued: the paint under way completes first.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [] {
                    std::fputs("painted\n", stdout);
                    std::fflush(stdout);
                    QCoreApplication::quit();
                },
                Qt::QueuedConnection);
        }
        return false;
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QuitAfterFirstPaint quitAfterFirstPaint;
    if (qEnvironmentVariableIsSet("ORVALEN_EXIT_AFTER_FIRST_PAINT")) app.installEventFilter(&quitAfterFirstPaint);
    AppShell shell;
    InstallMainWindow();
    InstallPrinting();
    InstallAllCalendars();
    InstallQuickFind();
    return App::_Main();
}
