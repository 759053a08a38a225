#include "platform/DrawingThread.h"

#include <QThreadPool>

namespace orv {

bool KeepOneDrawingThread(int boundMs) {
    QThreadPool* pool = QThreadPool::globalInstance();
    // With one thread that never expires, the pool makes a thread only for
    // its first piece of work, which is this one.
    pool->setMaxThreadCount(1);
    pool->setExpiryTimeout(-1);
    pool->start([] {});
    return pool->waitForDone(boundMs);
}

}  // namespace orv
