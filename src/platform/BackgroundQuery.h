#pragma once
// A select that may scan a large table, run on a connection and a thread of
// its own, so the window's thread never waits for it. Its rows reach the
// owner's thread in batches, in order, as they are read; the reader stays at
// most a few batches ahead of the owner, so no turn of the owner's event
// loop holds more than those few. A new start or the owner's end stops the
// running select (its statement is interrupted, its wait for a held file
// given up), and nothing of a stopped select arrives after. The owner never
// waits for the reader: a stopped one ends on its own thread, which the
// application's end waits for (see BackgroundWork.h).
//
//     query.Start(file, {sql, values});
//     connect(&query, &BackgroundQuery::Batch, ...);     // each batch's rows
//     connect(&query, &BackgroundQuery::Finished, ...);  // every row came, or why not
#include "platform/Database.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace orv {

class HeldFileWait;

class BackgroundQuery : public QObject {
    Q_OBJECT
public:
    // Batches handed over and not yet taken by the owner's thread, at most.
    static constexpr int kBatchesAhead = 2;

    explicit BackgroundQuery(QObject* parent = nullptr);
    // Stops a running select, as Stop does.
    ~BackgroundQuery() override;
    BackgroundQuery(const BackgroundQuery&) = delete;
    BackgroundQuery& operator=(const BackgroundQuery&) = delete;

    // Rows per batch (500 unless set), for the next start.
    void SetBatchRows(int64_t rows);
    // How the reading thread sleeps through one pause of its wait for a held
    // file: up to `ms`, or until `stopped` answers True (the select stopped,
    // or its wait given up). Unset, either wakes it at once. Tests count the
    // pauses here. For the next start.
    using ReaderSleep = std::function<void(int ms, const std::function<bool()>& stopped)>;
    void SetReaderSleep(ReaderSleep sleep) { sleep_ = std::move(sleep); }
    // Runs the select on a new connection to the existing database `file`;
    // a select still running is stopped first. Returns at once: the rows
    // and the outcome arrive through the signals (when no thread can be had
    // for it, Finished says so at once).
    void Start(const QString& file, const SelectStatement& select);
    // Stops the running select: no Batch or Finished of it follows. Returns
    // at once; the reader ends at its next step, or once SQLite's step under
    // way (a sort) is over, on its own thread.
    void Stop();
    bool IsRunning() const { return run_ != nullptr; }
    // While the select waits for a file another connection holds, the
    // owner's thread shows the held-file notice once a second of the wait
    // has passed, as a wait on that thread does (HeldFileWait); giving up
    // there ends the wait within its pause, and the select fails busy. Off
    // unless set, so that a second read beside it stays silent. For the
    // next start.
    void SetHeldFileNotice(bool on) { notice_ = on; }

signals:
    // The next rows of the running select (never an empty set).
    void Batch(const orv::RecordSetPtr& rows);
    // The select has ended: every row has come, or why it failed (the file
    // could not be opened, is no database, the statement failed).
    void Finished(const orv::Status& outcome);

private:
    struct Run;
    // On the reading thread, which knows its owner only through the run.
    static void read(std::shared_ptr<Run> run, QString file, SelectStatement select, int64_t batchRows);
    static bool handOver(const std::shared_ptr<Run>& run, RecordSetPtr rows);
    void taken(const std::shared_ptr<Run>& run, const RecordSetPtr& rows);
    void ended(const std::shared_ptr<Run>& run, const Status& outcome);
    // On the owner's thread: a pause of the reader's wait begins, or the
    // wait is over.
    void held(const std::shared_ptr<Run>& run, int ms);
    void heldEnded(const std::shared_ptr<Run>& run);

    std::shared_ptr<Run> run_;
    int64_t batchRows_ = 500;
    ReaderSleep sleep_;
    bool notice_ = false;
    // The running select's wait as its notice counts it; none while it
    // does not wait.
    std::unique_ptr<HeldFileWait> wait_;
};

}  // namespace orv
