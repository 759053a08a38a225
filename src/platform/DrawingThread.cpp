#include "platform/DrawingThread.h"

#include <QSemaphore>
#include <QThreadPool>

#include <memory>

namespace orv {

bool KeepOneDrawingThread(int boundMs) {
    QThreadPool* pool = QThreadPool::globalInstance();
    // One thread that never expires: once its first piece has run, it waits
    // in the pool for the next. That piece tells of the start, since the
    // pool's waitForDone would end the thread.
    pool->setMaxThreadCount(1);
    pool->setExpiryTimeout(-1);
    // Shared: a thread that starts after the bound still finds it.
    auto started = std::make_shared<QSemaphore>();
    pool->start([started] { started->release(); });
    return started->tryAcquire(1, boundMs);
}

}  // namespace orv
