#pragma once
// The threads of the application's background work, as the system lists
// this process's threads (each bears the name the platform gives it): a
// test waits for the readers it stopped or left to end on their own.
#include "platform/BackgroundWork.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <chrono>
#include <thread>

// How many of this process's threads are background work's.
inline int BackgroundThreads() {
    const QDir tasks(QStringLiteral("/proc/self/task"));
    int found = 0;
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(tasks.filePath(task + QStringLiteral("/comm")));
        // A thread that ended meanwhile is gone from the list.
        if (name.open(QIODevice::ReadOnly) && name.readAll().trimmed() == orv::kBackgroundThreadName) ++found;
    }
    return found;
}

// Waits, at most `boundMs`, until every thread of background work has ended;
// false when the bound came first. It runs none of the thread's events, so
// only once every read was stopped or has ended: a reader waits for its
// owner's thread to take its rows.
[[nodiscard]] inline bool WaitForBackgroundWork(int boundMs) {
    QElapsedTimer waited;
    waited.start();
    while (BackgroundThreads() > 0) {
        if (waited.hasExpired(boundMs)) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
