#include "platform/Waiting.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

namespace orv {

void EventsRunningWait::Finish() {
    finished_ = true;
    if (loop_) static_cast<QEventLoop*>(loop_)->quit();
}

void EventsRunningWait::Run(int ms) {
    if (finished_) return;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) {
        if (ms > 0) QThread::msleep(ulong(ms));
        return;
    }
    QEventLoop loop;
    if (ms >= 0) QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop_ = &loop;
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    loop_ = nullptr;
}

void WaitKeepingEventsRunning(int ms) {
    EventsRunningWait wait;
    wait.Run(ms);
}

}  // namespace orv
