#include "platform/BackgroundWork.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <deque>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace orv {

namespace {

// The pool and the releases under way, a child of the application object:
// they go when the application does, after the windows.
class Workers : public QObject {
    Q_OBJECT
public:
    explicit Workers(QObject* application) : QObject(application) {
        setObjectName(kName);
        // A reader waits for its window while the window holds its rows, so
        // each piece of work needs a thread of its own; the bound is far
        // past what the windows start (two reads a window).
        pool_.setMaxThreadCount(std::max(64, QThread::idealThreadCount()));
    }
    ~Workers() override {
        for (const std::weak_ptr<Stoppable>& s : stoppable_)
            if (const std::shared_ptr<Stoppable> alive = s.lock()) alive->Stop();
        pool_.waitForDone();
        // What is still to be let go goes with the steps, now.
    }

    static Workers* Find(QCoreApplication& application) {
        return application.findChild<Workers*>(kName, Qt::FindDirectChildrenOnly);
    }
    static Workers* Of(QCoreApplication& application) {
        if (Workers* found = Find(application)) return found;
        return new Workers(&application);
    }

    void Run(std::function<void()> work, std::weak_ptr<Stoppable> stoppable) {
        if (!stoppable.expired()) {
            // Those that ended are forgotten: the list holds the running few.
            std::erase_if(stoppable_, [](const std::weak_ptr<Stoppable>& s) { return s.expired(); });
            stoppable_.push_back(std::move(stoppable));
        }
        pool_.start(std::move(work));
    }
    bool Wait(int boundMs) { return pool_.waitForDone(boundMs); }

    void Release(ReleaseStep step) {
        releases_.push_back(std::move(step));
        if (releases_.size() == 1) nextTurn();
    }

protected:
    // One slice of the releases, oldest first.
    bool event(QEvent* e) override {
        if (e->type() != kSliceEvent) return QObject::event(e);
        size_t left = kReleaseSlice;
        while (left > 0 && !releases_.empty()) {
            const size_t gone = releases_.front()(left);
            left -= std::min(gone, left);
            if (gone == 0) releases_.pop_front();
        }
        settleAllocator();
        if (!releases_.empty()) nextTurn();
        return true;
    }

private:
    static constexpr const char* kName = "orv.BackgroundWork";
    static constexpr QEvent::Type kSliceEvent = QEvent::Type(QEvent::User + 0x5c1);
    void nextTurn() { QCoreApplication::postEvent(this, new QEvent(kSliceEvent)); }
    // glibc keeps small freed blocks aside and merges them all at once at
    // some later call, which after a million of them holds the thread for a
    // long while: merged after each slice, each turn stays short, and the
    // memory goes back to the system as it is let go.
    static void settleAllocator() {
#ifdef __GLIBC__
        (void)malloc_trim(0);
#endif
    }

    // Used on the application's thread only.
    std::vector<std::weak_ptr<Stoppable>> stoppable_;
    std::deque<ReleaseStep> releases_;
    QThreadPool pool_;
};

}  // namespace

bool RunInBackground(std::function<void()> work, std::weak_ptr<Stoppable> stoppable) {
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) return false;
    Workers::Of(*application)->Run(std::move(work), std::move(stoppable));
    return true;
}

bool WaitForBackgroundWork(int boundMs) {
    QCoreApplication* application = QCoreApplication::instance();
    Workers* workers = application ? Workers::Find(*application) : nullptr;
    return !workers || workers->Wait(boundMs);
}

void ReleaseInSlices(ReleaseStep step) {
    if (QCoreApplication* application = QCoreApplication::instance()) {
        Workers::Of(*application)->Release(std::move(step));
        return;
    }
    while (step(kReleaseSlice) > 0) {}
}

}  // namespace orv

#include "BackgroundWork.moc"
