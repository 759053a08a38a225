#include "platform/BackgroundQuery.h"

#include "platform/BackgroundWork.h"
#include "platform/Waiting.h"

#include <QMetaObject>

#include <algorithm>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace orv {

// What the reading thread and the owner's thread share of one select. The
// reader reaches its owner only through `post`, under the lock that Stop
// takes: once stopped, the owner may be gone.
struct BackgroundQuery::Run final : Stoppable {
    std::atomic<bool> stopped{false};
    std::atomic<bool> gaveUp{false};  // the user gave up the wait for a held file
    std::mutex lock;
    std::condition_variable changed;
    BackgroundQuery* owner = nullptr;  // null once stopped
    int ahead = 0;                     // batches posted and not yet taken

    ReaderSleep sleep;      // unset: on `changed`, which the stop and the give-up wake
    const bool tellsWaits;  // the owner shows the notice of a wait

    Run(BackgroundQuery* q, ReaderSleep s, bool tells) : owner(q), sleep(std::move(s)), tellsWaits(tells) {}

    // One pause of the wait for a held file; a stop or a give-up ends the wait.
    WaitEnd pause(int ms) {
        const auto isStopped = [this] { return stopped.load() || gaveUp.load(); };
        if (sleep) {
            sleep(ms, isStopped);
        } else {
            std::unique_lock<std::mutex> hold(lock);
            changed.wait_for(hold, std::chrono::milliseconds(ms), isStopped);
        }
        return isStopped() ? WaitEnd::GaveUp : WaitEnd::Waited;
    }

    void GiveUp() {
        {
            const std::lock_guard<std::mutex> hold(lock);
            gaveUp = true;
        }
        changed.notify_all();
    }

    void Stop() override {
        {
            const std::lock_guard<std::mutex> hold(lock);
            stopped = true;
            owner = nullptr;
        }
        changed.notify_all();
    }
    // Queues `call` with the owner on the owner's thread; false once stopped.
    template <class Call>
    bool post(Call call) {
        const std::lock_guard<std::mutex> hold(lock);
        if (!owner) return false;
        QMetaObject::invokeMethod(
            owner, [q = owner, call = std::move(call)] { call(*q); }, Qt::QueuedConnection);
        return true;
    }
};

BackgroundQuery::BackgroundQuery(QObject* parent) : QObject(parent) {}

BackgroundQuery::~BackgroundQuery() { Stop(); }

void BackgroundQuery::SetBatchRows(int64_t rows) { batchRows_ = std::max<int64_t>(1, rows); }

void BackgroundQuery::Start(const QString& file, const SelectStatement& select) {
    Stop();
    run_ = std::make_shared<Run>(this, sleep_, notice_);
    const bool started =
        RunInBackground([run = run_, file, select, rows = batchRows_] { read(run, file, select, rows); }, run_);
    if (started) return;
    run_.reset();
    emit Finished(Status::Failure(QStringLiteral("The read could not start on a thread of its own")));
}

void BackgroundQuery::Stop() {
    // Posted batches of the stopped select find it no longer current.
    if (run_) run_->Stop();
    run_.reset();
    wait_.reset();
}

// On the reading thread: the connection, the select, the outcome.
void BackgroundQuery::read(std::shared_ptr<Run> run, QString file, SelectStatement select, int64_t batchRows) {
    Status outcome;
    {
        Database db(file);
        // A held file is waited for as a read on the shared connection is,
        // pause by pause; a stop ends the wait within the pause it comes in.
        // Each pause is told to the owner as it begins, for the notice.
        db.SetWaitStep(
            [&run](int ms) {
                if (run->tellsWaits) (void)run->post([run, ms](BackgroundQuery& q) { q.held(run, ms); });
                return run->pause(ms);
            },
            [&run] {
                if (run->tellsWaits) (void)run->post([run](BackgroundQuery& q) { q.heldEnded(run); });
            });
        outcome = db.Connect();
        if (outcome)
            outcome = db.SelectBatches(
                select.sql, select.values, batchRows, [&](RecordSetPtr rows) { return handOver(run, std::move(rows)); },
                [&] { return run->stopped.load(); });
        // A read leaves nothing to commit: closing cannot lose work.
        (void)db.Close();
    }
    // False once stopped: the owner wants nothing more of this select.
    (void)run->post([run, outcome](BackgroundQuery& q) { q.ended(run, outcome); });
}

// On the reading thread: waits while the owner has enough batches to take.
bool BackgroundQuery::handOver(const std::shared_ptr<Run>& run, RecordSetPtr rows) {
    {
        std::unique_lock<std::mutex> hold(run->lock);
        run->changed.wait(hold, [&] { return run->stopped || run->ahead < kBatchesAhead; });
        if (run->stopped) return false;
        ++run->ahead;
    }
    return run->post([run, rows = std::move(rows)](BackgroundQuery& q) { q.taken(run, rows); });
}

// On the owner's thread.
void BackgroundQuery::taken(const std::shared_ptr<Run>& run, const RecordSetPtr& rows) {
    if (run != run_) return;
    emit Batch(rows);
    // The owner may have stopped or restarted the select while it took them.
    if (run != run_) return;
    const std::lock_guard<std::mutex> hold(run->lock);
    --run->ahead;
    run->changed.notify_all();
}

void BackgroundQuery::ended(const std::shared_ptr<Run>& run, const Status& outcome) {
    if (run != run_) return;
    run_.reset();
    wait_.reset();
    emit Finished(outcome);
}

// The give-up is answered at the next pause's beginning: within one pause
// of the click, as on the owner's thread.
void BackgroundQuery::held(const std::shared_ptr<Run>& run, int ms) {
    if (run != run_) return;
    if (!wait_) wait_ = std::make_unique<HeldFileWait>();
    if (wait_->Told(ms) == WaitEnd::GaveUp) run->GiveUp();
}

void BackgroundQuery::heldEnded(const std::shared_ptr<Run>& run) {
    if (run == run_ && wait_) wait_->Ended();
}

}  // namespace orv

#include "moc_BackgroundQuery.cpp"
