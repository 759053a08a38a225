#include "platform/BackgroundWork.h"

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <vector>

namespace orv {

namespace {

// The pool, a child of the application object: it goes when the
// application does, after the windows.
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

private:
    static constexpr const char* kName = "orv.BackgroundWork";
    // Used on the application's thread only.
    std::vector<std::weak_ptr<Stoppable>> stoppable_;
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

}  // namespace orv

#include "BackgroundWork.moc"
