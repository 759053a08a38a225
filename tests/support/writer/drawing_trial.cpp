// A program of the tests that draws a large fill, as a window's paint does,
// in a process that can start no more threads: its address space may grow
// by no more than a given amount once the application has started. It is
// built without the sanitizers, whose shadow memory takes more address space
// than any such limit leaves.
//
//   drawing_trial keep|thread|late HEADROOM_MB
//       keep: the drawing thread is kept, then the limit set, then the fill
//       drawn. thread: as keep, with a few threads started and ended
//       between the keep and the limit and joined after the fill, as the
//       program's readers are joined at the next start: their stacks are
//       those the C library would keep for a new thread. late: the limit is
//       set first, so that the drawing thread cannot be had. Says "drawn"
//       (exit 0) or "no drawing thread" (exit 4); 3 when the limit cannot
//       be set. A fill that waits for ever is killed by the test.
#include "AddressLimit.h"
#include "platform/DrawingThread.h"

#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <cstdio>
#include <cstdlib>
#include <future>
#include <string_view>
#include <thread>
#include <vector>

namespace {

// Threads that have ended and are not yet joined.
std::vector<std::thread> endedThreads(int count) {
    std::vector<std::thread> ended;
    for (int i = 0; i < count; ++i) {
        std::promise<void> done;
        std::future<void> end = done.get_future();
        ended.emplace_back([done = std::move(done)]() mutable { done.set_value(); });
        end.wait();
    }
    return ended;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view mode = argc >= 3 ? argv[1] : "";
    if (mode != "keep" && mode != "thread" && mode != "late") {
        std::fputs("usage: drawing_trial keep|thread|late HEADROOM_MB\n", stderr);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const bool late = mode == "late";
    // Made before the limit: the fill needs no memory of its own.
    QImage image(1200, 900, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QLinearGradient gradient(0, 0, 1200, 900);
    gradient.setColorAt(0, QColor(10, 20, 30, 200));
    gradient.setColorAt(1, QColor(200, 100, 50, 120));
    const bool kept = late || orv::KeepOneDrawingThread();
    std::vector<std::thread> others = endedThreads(mode == "thread" ? 3 : 0);
    if (!LimitAddressSpace(std::atoi(argv[2]))) {
        std::perror("setrlimit");
        return 3;
    }
    if (!kept || (late && !orv::KeepOneDrawingThread(500))) {
        std::puts("no drawing thread");
        std::fflush(stdout);
        std::_Exit(4);
    }
    {
        QPainter painter(&image);
        for (int i = 0; i < 4; ++i) painter.fillRect(image.rect(), gradient);
    }
    for (std::thread& t : others) t.join();
    std::puts("drawn");
    return 0;
}
