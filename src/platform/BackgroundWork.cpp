#include "platform/BackgroundWork.h"

#include <QCoreApplication>
#include <QEvent>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <system_error>
#include <thread>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#include <pthread.h>
#include <time.h>
#endif

namespace orv {

void ReleaseTrims::AfterSlice(bool working, bool last, const Trim& trim) {
    ++slices_;
    if (!working && slow_ < kSlowInARow && (slices_ >= kEvery || last)) {
        slices_ = 0;
        slow_ = trim() > kBudget ? slow_ + 1 : 0;
    }
    if (last) slices_ = slow_ = 0;
}

namespace {

// A thread of its own for each piece of work (a reader waits for its window
// while the window holds its rows, so pieces cannot wait for a free
// thread), joined once it has ended, at the next start, or at the end.
class Threads {
public:
    Threads() = default;
    Threads(const Threads&) = delete;
    Threads& operator=(const Threads&) = delete;
    // Once what runs was told to stop.
    ~Threads() {
        for (Piece& p : pieces_) p.thread.join();
    }

    // False when no thread could be had.
    bool Start(std::function<void()> work) {
        joinEnded();
        auto done = std::make_shared<std::atomic<bool>>(false);
        try {
            pieces_.push_back({std::thread([done, work = std::move(work)]() mutable {
                                   work();
                                   work = nullptr;  // what it held goes before its end is told
                                   *done = true;
                               }),
                               done});
        } catch (const std::system_error&) {
            return false;
        }
        name(pieces_.back().thread);
        return true;
    }
    // Whether a piece of work still runs.
    bool Running() const {
        return std::any_of(pieces_.begin(), pieces_.end(), [](const Piece& p) { return !*p.done; });
    }

private:
    struct Piece {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    // Named before Start returns, so that it bears its name from then on.
    static void name(std::thread& t) {
#ifdef __GLIBC__
        // A thread that has already ended has nothing left to name.
        (void)pthread_setname_np(t.native_handle(), kBackgroundThreadName);
#endif
    }
    void joinEnded() {
        for (auto p = pieces_.begin(); p != pieces_.end();)
            if (*p->done) {
                p->thread.join();
                p = pieces_.erase(p);
            } else
                ++p;
    }

    std::vector<Piece> pieces_;  // the application's thread only
};

// The threads and the releases under way, a child of the application
// object: they go when the application does, after the windows.
class Workers : public QObject {
    Q_OBJECT
public:
    explicit Workers(QObject* application) : QObject(application) { setObjectName(kName); }
    ~Workers() override {
        for (const std::weak_ptr<Stoppable>& s : stoppable_)
            if (const std::shared_ptr<Stoppable> alive = s.lock()) alive->Stop();
        // The threads are joined as the members go; what is still to be let
        // go goes with the steps.
    }

    static Workers* Of(QCoreApplication& application) {
        if (auto* found = application.findChild<Workers*>(kName, Qt::FindDirectChildrenOnly)) return found;
        return new Workers(&application);
    }

    bool Run(std::function<void()> work, std::weak_ptr<Stoppable> stoppable) {
        if (!threads_.Start(std::move(work))) return false;
        if (!stoppable.expired()) {
            // Those that ended are forgotten: the list holds the running few.
            std::erase_if(stoppable_, [](const std::weak_ptr<Stoppable>& s) { return s.expired(); });
            stoppable_.push_back(std::move(stoppable));
        }
        return true;
    }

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
        trims_.AfterSlice(threads_.Running(), releases_.empty(), trimHeap);
        if (!releases_.empty()) nextTurn();
        return true;
    }

private:
    static constexpr const char* kName = "orv.BackgroundWork";
    static constexpr QEvent::Type kSliceEvent = QEvent::Type(QEvent::User + 0x5c1);
    void nextTurn() { QCoreApplication::postEvent(this, new QEvent(kSliceEvent)); }
    static std::chrono::nanoseconds trimHeap() {
#ifdef __GLIBC__
        timespec start{}, end{};
        const bool timed = clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start) == 0;
        (void)malloc_trim(0);  // whether it gave anything back tells nothing of its time
        if (!timed || clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end) != 0) return {};
        return std::chrono::seconds(end.tv_sec - start.tv_sec) + std::chrono::nanoseconds(end.tv_nsec - start.tv_nsec);
#else
        return {};
#endif
    }

    // Used on the application's thread only.
    std::vector<std::weak_ptr<Stoppable>> stoppable_;
    std::deque<ReleaseStep> releases_;
    ReleaseTrims trims_;
    Threads threads_;
};

}  // namespace

bool RunInBackground(std::function<void()> work, std::weak_ptr<Stoppable> stoppable) {
    QCoreApplication* application = QCoreApplication::instance();
    return application && Workers::Of(*application)->Run(std::move(work), std::move(stoppable));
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
