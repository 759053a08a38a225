// The select on a connection and a thread of its own: its rows in order and
// in batches, delivered on the owner's thread while that thread goes on
// answering; a stop or a new start ends the running one and nothing of it
// arrives after; a bad file or statement says why. The owner never waits for
// a stopped reader, which ends on its own and touches nothing of an owner
// that is gone; what is let go in the background is freed on another thread.
#include "platform/BackgroundQuery.h"

#include "BackgroundThreads.h"
#include "FreedOn.h"
#include "LoopTurns.h"
#include "platform/BackgroundWork.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <set>

using namespace orv;

namespace {

// Generous: a bound for a hung select, never a wait the test relies on.
constexpr int kBound = 60000;
constexpr int kRows = 2000;

const SelectStatement kAll{QStringLiteral("SELECT id, name FROM t ORDER BY name DESC"), {}};
// Counts without end and never yields a row: only an interrupt ends it.
const SelectStatement kEndless{
    QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT count(*) FROM n"), {}};

class BackgroundQueryTest : public testing::Test {
protected:
    void SetUp() override {
        path = dir.filePath("t.db");
        Database db(path);
        ASSERT_TRUE(db.CreateDatabaseFile());
        ASSERT_TRUE(db.ExecuteScript("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT)"));
        ASSERT_TRUE(
            db.ExecuteSQL("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                          "INSERT INTO t (name) SELECT 'row ' || (i * 7919 % ?) FROM n",
                          {kRows, kRows}));
        ASSERT_TRUE(db.Commit());
        ASSERT_TRUE(db.Close());
        listen();
    }
    // The rows as one plain select on the shared kind of connection reads them.
    QStringList plainRead(const SelectStatement& s) {
        Database db(path);
        EXPECT_TRUE(db.Connect());
        const Result<RecordSetPtr> rs = db.SelectSQL(s.sql, s.values);
        EXPECT_TRUE(rs);
        return rs ? texts(**rs) : QStringList();
    }
    static QStringList texts(RecordSet& rs) {
        QStringList out;
        for (rs.MoveFirst(); !rs.AtEOF(); rs.MoveNext())
            out << rs.IdxField(1).StringValue() + ':' + rs.IdxField(2).StringValue();
        return out;
    }
    // Takes every batch as it comes, noting the loop's turn and thread.
    void listen() {
        QObject::connect(&q, &BackgroundQuery::Batch, &q, [this](const RecordSetPtr& rows) {
            sizes.push_back(rows->RowCount());
            turns.Mark();
            onOwnerThread &= QThread::currentThread() == qApp->thread();
            got << texts(*rows);
        });
    }
    // Waits for the `n`th end.
    static bool finish(QSignalSpy& ended, qsizetype n = 1) {
        while (ended.count() < n)
            if (!ended.wait(kBound)) return false;
        return true;
    }

    QTemporaryDir dir;
    QString path;
    BackgroundQuery q;
    QSignalSpy ended{&q, &BackgroundQuery::Finished};
    QSignalSpy batches{&q, &BackgroundQuery::Batch};
    LoopTurns turns;
    std::vector<int64_t> sizes;
    bool onOwnerThread = true;
    QStringList got;
};

TEST_F(BackgroundQueryTest, TheRowsArriveInOrderInBatchesWhileTheOwnerAnswers) {
    q.SetBatchRows(7);
    q.Start(path, kAll);
    EXPECT_TRUE(q.IsRunning());
    EXPECT_TRUE(sizes.empty()) << "nothing is read on the owner's thread";
    ASSERT_TRUE(finish(ended));
    EXPECT_TRUE(ended.at(0).at(0).value<Status>().ok());
    EXPECT_FALSE(q.IsRunning());
    EXPECT_EQ(got, plainRead(kAll)) << "the same rows in the same order";
    ASSERT_EQ(sizes.size(), size_t((kRows + 6) / 7));
    for (size_t i = 0; i + 1 < sizes.size(); ++i) EXPECT_EQ(sizes[i], 7);
    EXPECT_EQ(sizes.back(), kRows % 7);
    EXPECT_TRUE(onOwnerThread);
    // A turn of the loop holds at most the batches handed over ahead, so
    // no run of batches without a turn between is longer than two turns'.
    EXPECT_LE(turns.MostMarksInOneTurn(), 2 * BackgroundQuery::kBatchesAhead);
}

TEST_F(BackgroundQueryTest, AnExactNumberOfBatchesEndsWithoutAnEmptyOne) {
    q.SetBatchRows(kRows / 4);
    q.Start(path, kAll);
    ASSERT_TRUE(finish(ended));
    EXPECT_EQ(sizes, std::vector<int64_t>(4, kRows / 4));
    const SelectStatement none{QStringLiteral("SELECT id, name FROM t WHERE name = ?"), {"no such row"}};
    q.Start(path, none);
    ASSERT_TRUE(finish(ended, 2));
    EXPECT_TRUE(ended.at(1).at(0).value<Status>().ok());
    EXPECT_EQ(sizes.size(), 4u) << "no rows, no batch";
}

TEST_F(BackgroundQueryTest, AStopEndsTheSelectAndNothingOfItFollows) {
    q.SetBatchRows(1);
    for (const bool endless : {false, true}) {
        batches.clear();
        q.Start(path, endless ? kEndless : kAll);
        if (!endless) {
            ASSERT_TRUE(batches.wait(kBound));
        }
        // Returns once the reading thread has ended: an endless statement
        // is interrupted, a reader waiting to hand over is released.
        q.Stop();
        EXPECT_FALSE(q.IsRunning());
        const qsizetype seen = batches.count();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(batches.count(), seen) << "a posted batch of a stopped select is dropped";
        EXPECT_LE(seen, BackgroundQuery::kBatchesAhead + 1);
        EXPECT_TRUE(ended.isEmpty());
    }
}

// The owner deleted while its reader waits for a held file, hands rows over,
// or runs a statement: the reader is not waited for, ends on its own, and
// reaches nothing of the deleted owner (the address sanitizer watches).
TEST_F(BackgroundQueryTest, AReaderOutlivesItsDeletedOwnerAndEndsOnItsOwn) {
    Database holder(path);
    holder.SetAutoCommit(true);
    ASSERT_TRUE(holder.Connect());
    enum class At { HeldFile, HandingOver, Statement };
    for (const At at : {At::HeldFile, At::HandingOver, At::Statement}) {
        if (at == At::HeldFile) {
            ASSERT_TRUE(holder.ExecuteSQL("BEGIN EXCLUSIVE"));
        }
        {
            BackgroundQuery gone;
            gone.SetBatchRows(1);
            QSignalSpy handed(&gone, &BackgroundQuery::Batch);
            gone.Start(path, at == At::Statement ? kEndless : kAll);
            if (at == At::HandingOver) {
                ASSERT_TRUE(handed.wait(kBound));
            }
            QCoreApplication::processEvents();
        }
        if (at == At::HeldFile) {
            ASSERT_TRUE(holder.Rollback());
        }
        ASSERT_TRUE(WaitForBackgroundWork(kBound)) << "the stopped reader ended";
        QCoreApplication::processEvents();
    }
}

// Rows read in batches hold nothing of the reader's connection: they are
// never edited through it, even while it is open, and stay readable once it
// is gone.
TEST_F(BackgroundQueryTest, ABatchIsRowsOnly) {
    const SelectStatement byId{QStringLiteral("SELECT id, name FROM t ORDER BY id"), {}};
    std::vector<RecordSetPtr> sets;
    {
        Database db(path);
        ASSERT_TRUE(db.Connect());
        ASSERT_TRUE(db.SelectBatches(byId.sql, {}, kRows / 2, [&](RecordSetPtr rows) {
            rows->MoveFirst();
            const Status edit = rows->Edit();
            EXPECT_FALSE(edit.ok()) << "edited through the reader's connection";
            EXPECT_EQ(edit.Code(), 21);
            EXPECT_FALSE(edit.Error().isEmpty());
            EXPECT_FALSE(rows->Update().ok());
            sets.push_back(std::move(rows));
            return true;
        }));
    }
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(texts(*sets[0]) + texts(*sets[1]), plainRead(byId));
}

// Values released in slices: none at once, then at most a slice a turn of
// the event loop across every release under way, on the owner's thread.
TEST(ReleaseInSlices, LetsGoASliceATurnAndNothingAtOnce) {
    // Counts its own end (a moved-from one counts nothing).
    struct Counted {
        explicit Counted(std::shared_ptr<size_t> c) : count(std::move(c)) {}
        Counted(Counted&&) noexcept = default;
        Counted& operator=(Counted&&) noexcept = default;
        ~Counted() {
            if (count) ++*count;
        }
        std::shared_ptr<size_t> count;
    };
    const auto gone = std::make_shared<size_t>(0);
    const auto values = [&](size_t n) {
        std::vector<Counted> v;
        v.reserve(n);
        for (size_t i = 0; i < n; ++i) v.emplace_back(gone);
        return v;
    };
    FreedOn witness;
    const size_t total = 2 * kReleaseSlice + 1 + kReleaseSlice / 2 + 1;
    ReleaseInSlices(values(2 * kReleaseSlice + 1));
    ReleaseInSlices(values(kReleaseSlice / 2));
    ReleaseInSlices(std::vector<QVariant>{witness.Tag()});
    EXPECT_EQ(*gone, 0u) << "nothing at once";
    EXPECT_EQ(witness.Thread(), nullptr);
    std::vector<size_t> perTurn;
    for (size_t before = 0; *gone + (witness.Thread() ? 1 : 0) < total && perTurn.size() < 10;) {
        QCoreApplication::processEvents();
        const size_t now = *gone + (witness.Thread() ? 1 : 0);
        perTurn.push_back(now - before);
        before = now;
    }
    EXPECT_EQ(perTurn, (std::vector<size_t>{kReleaseSlice, kReleaseSlice, kReleaseSlice / 2 + 2}));
    EXPECT_EQ(witness.Thread(), qApp->thread()) << "freed where it was made";
}

// A piece of background work runs on a thread of its own that bears the
// background work's name till it ends: what the tests' wait looks for.
TEST(RunInBackground, ItsThreadBearsItsNameTillItEnds) {
    struct Gate {
        std::mutex lock;
        std::condition_variable opened;
        bool open = false;
    };
    const auto gate = std::make_shared<Gate>();
    ASSERT_TRUE(RunInBackground([gate] {
        std::unique_lock<std::mutex> hold(gate->lock);
        gate->opened.wait(hold, [&] { return gate->open; });
    }));
    EXPECT_EQ(BackgroundThreads(), 1);
    {
        const std::lock_guard<std::mutex> hold(gate->lock);
        gate->open = true;
    }
    gate->opened.notify_all();
    ASSERT_TRUE(WaitForBackgroundWork(kBound));
    EXPECT_EQ(BackgroundThreads(), 0);
}

// The trims of the heap after the slices: every few slices and after the
// last, none while background work runs, and none more in a run once two in
// a row were slow.
TEST(ReleaseTrims, ComeEveryFewSlicesNeverBesideWorkAndStopWhenSlow) {
    constexpr int k = ReleaseTrims::kEvery;
    struct Run {
        const char* what;
        int slices;
        std::set<int> working, last, slow;
        std::vector<int> trimmed;
    };
    const Run runs[] = {
        {"every few slices and after the last", 2 * k + 2, {}, {2 * k + 2}, {}, {k, 2 * k, 2 * k + 2}},
        {"the last a whole step after a trim", 2 * k, {}, {2 * k}, {}, {k, 2 * k}},
        {"none beside work, the first at once after it", 2 * k + 2, {k, k + 1}, {2 * k + 2}, {}, {k + 2, 2 * k + 2}},
        {"none after a last slice beside work", 2 * k, {2 * k}, {2 * k}, {}, {k}},
        {"one slow trim stops nothing", 2 * k + 2, {}, {2 * k + 2}, {k}, {k, 2 * k, 2 * k + 2}},
        {"two slow in a row stop the run's trims", 4 * k, {}, {4 * k}, {k, 2 * k}, {k, 2 * k}},
        {"the next run trims again", 5 * k, {}, {3 * k, 5 * k}, {k, 2 * k}, {k, 2 * k, 4 * k, 5 * k}},
    };
    const auto slow = std::chrono::nanoseconds(ReleaseTrims::kBudget) + std::chrono::nanoseconds(1);
    for (const Run& r : runs) {
        ReleaseTrims trims;
        std::vector<int> trimmed;
        for (int s = 1; s <= r.slices; ++s)
            trims.AfterSlice(r.working.contains(s), r.last.contains(s), [&] {
                trimmed.push_back(s);
                return r.slow.contains(s) ? slow : std::chrono::nanoseconds(ReleaseTrims::kBudget);
            });
        EXPECT_EQ(trimmed, r.trimmed) << r.what;
    }
}

// The application's end stops a read still running and waits for its
// reader: a child run of these tests leaves an endless one to its end.
TEST_F(BackgroundQueryTest, TheApplicationsEndStopsAReadAndWaitsForIt) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ORVALEN_READ_AT_END", path);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=BackgroundQueryAtTheEnd.*"});
    ASSERT_TRUE(child.waitForFinished(kBound)) << "the end waited for a read nobody stopped";
    const QByteArray out = child.readAllStandardOutput() + child.readAllStandardError();
    EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
}

TEST(BackgroundQueryAtTheEnd, LeavesAnEndlessReadRunning) {
    const QString file = qEnvironmentVariable("ORVALEN_READ_AT_END");
    if (file.isEmpty()) GTEST_SKIP() << "run by TheApplicationsEndStopsAReadAndWaitsForIt";
    // The pool first: the application lets its children go in order, the
    // read's owner after the pool.
    ASSERT_TRUE(RunInBackground([] {}));
    auto* owner = new BackgroundQuery(qApp);
    owner->Start(file, kEndless);
    EXPECT_TRUE(owner->IsRunning());
}

TEST_F(BackgroundQueryTest, ANewStartEndsTheRunningSelect) {
    q.SetBatchRows(100);
    q.Start(path, kEndless);
    q.Start(path, kAll);
    ASSERT_TRUE(finish(ended));
    EXPECT_EQ(got, plainRead(kAll)) << "the second select's rows alone";
    QCoreApplication::processEvents();
    EXPECT_EQ(ended.count(), 1);
}

// The reading thread's pauses while it waits for a held file, counted; the
// third one lasts until the test goes on or the select is stopped.
class CountedPauses {
public:
    static constexpr int kHeldAt = 3;
    // `hearsStop` false: the held pause goes on until GoOn whatever happens.
    BackgroundQuery::ReaderSleep Sleep(bool hearsStop = true) {
        return [this, hearsStop](int, const std::function<bool()>& stopped) {
            std::unique_lock<std::mutex> hold(lock_);
            ++count_;
            changed_.notify_all();
            if (count_ != kHeldAt) return;
            // The stop is told on the reader's own signal: looked at often.
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBound);
            while (!goOn_ && !(hearsStop && stopped()) && std::chrono::steady_clock::now() < until)
                changed_.wait_for(hold, std::chrono::milliseconds(1));
            left_ = true;
            changed_.notify_all();
        };
    }
    // Waits until the reader has left the held pause; false when it never did.
    bool LeaveHeldPause() {
        std::unique_lock<std::mutex> hold(lock_);
        return changed_.wait_for(hold, std::chrono::milliseconds(kBound), [this] { return left_; });
    }
    bool InHeldPause() {
        const std::lock_guard<std::mutex> hold(lock_);
        return count_ == kHeldAt && !left_;
    }
    // Waits until the reader is in the third pause; false when it never came.
    bool ReachHeldPause() {
        std::unique_lock<std::mutex> hold(lock_);
        return changed_.wait_for(hold, std::chrono::milliseconds(kBound), [this] { return count_ >= kHeldAt; });
    }
    void GoOn() {
        const std::lock_guard<std::mutex> hold(lock_);
        goOn_ = true;
        changed_.notify_all();
    }
    int Count() {
        const std::lock_guard<std::mutex> hold(lock_);
        return count_;
    }

private:
    std::mutex lock_;
    std::condition_variable changed_;
    int count_ = 0;
    bool goOn_ = false;
    bool left_ = false;
};

// A held file is waited for pause by pause and read once it is free; a stop
// ends the wait within the pause it comes in: the reader pauses no more and
// ends while the file is still held, and nothing of the select follows.
TEST_F(BackgroundQueryTest, AHeldFileIsWaitedForThenRead) {
    Database holder(path);
    holder.SetAutoCommit(true);  // its own BEGIN, nothing of the layer's
    ASSERT_TRUE(holder.Connect());
    ASSERT_TRUE(holder.ExecuteSQL("BEGIN EXCLUSIVE"));
    {
        CountedPauses pauses;
        q.SetReaderSleep(pauses.Sleep());
        q.Start(path, kAll);
        ASSERT_TRUE(pauses.ReachHeldPause());
        QCoreApplication::processEvents();
        EXPECT_TRUE(ended.isEmpty());
        ASSERT_TRUE(holder.Rollback());
        pauses.GoOn();
        ASSERT_TRUE(finish(ended));
        EXPECT_TRUE(ended.at(0).at(0).value<Status>().ok());
        EXPECT_EQ(got.size(), kRows);
        EXPECT_EQ(pauses.Count(), CountedPauses::kHeldAt) << "read at the first try after the holder let go";
    }
    ASSERT_TRUE(holder.ExecuteSQL("BEGIN EXCLUSIVE"));
    CountedPauses pauses;
    q.SetReaderSleep(pauses.Sleep());
    q.Start(path, kAll);
    ASSERT_TRUE(pauses.ReachHeldPause());
    q.Stop();
    EXPECT_FALSE(q.IsRunning());
    // Counted once the reader is gone: a pause after the stop would come
    // after the held one, and the pauses live on this test's stack.
    ASSERT_TRUE(pauses.LeaveHeldPause());
    ASSERT_TRUE(WaitForBackgroundWork(kBound)) << "the stopped reader ended";
    EXPECT_EQ(pauses.Count(), CountedPauses::kHeldAt) << "no pause after the stop";
    QCoreApplication::processEvents();
    EXPECT_EQ(ended.count(), 1) << "nothing of the stopped select";
    ASSERT_TRUE(holder.Rollback());
    // The stopped reader may still be in its pause, which reads `pauses`.
    ASSERT_TRUE(WaitForBackgroundWork(kBound));
}

// Stop() never waits for the reader: with the reader held in a pause that
// does not hear the stop, Stop() and a new start return at once, the reader
// ends on its own later, and nothing of its select arrives.
TEST_F(BackgroundQueryTest, StopReturnsWhileTheReaderIsStillInItsPause) {
    Database holder(path);
    holder.SetAutoCommit(true);
    ASSERT_TRUE(holder.Connect());
    ASSERT_TRUE(holder.ExecuteSQL("BEGIN EXCLUSIVE"));
    CountedPauses pauses;
    q.SetReaderSleep(pauses.Sleep(false));
    q.Start(path, kAll);
    ASSERT_TRUE(pauses.ReachHeldPause());
    q.Stop();
    EXPECT_TRUE(pauses.InHeldPause()) << "Stop() returned with the reader where it was";
    EXPECT_FALSE(q.IsRunning());
    ASSERT_TRUE(holder.Rollback());
    pauses.GoOn();
    ASSERT_TRUE(pauses.LeaveHeldPause());
    q.SetReaderSleep({});
    q.Start(path, kAll);
    ASSERT_TRUE(finish(ended));
    EXPECT_EQ(ended.count(), 1) << "only the new select's end";
    EXPECT_EQ(got.size(), kRows) << "only the new select's rows";
}

TEST_F(BackgroundQueryTest, ABadFileOrStatementSaysWhy) {
    QFile junk(dir.filePath("junk.db"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    struct Case {
        QString file;
        SelectStatement select;
        int code;
    } cases[] = {
        {dir.filePath("gone.db"), kAll, 14},  // no such file: never created
        {dir.filePath("junk.db"), kAll, 26},  // not a database
        {QString(), kAll, 14},                // no database at all
        {path, {QStringLiteral("SELECT nothing FROM t"), {}}, 1},
        {path, {QStringLiteral("SELECT id FROM t WHERE id = ?"), {}}, 25},  // a value missing
        {path, {QStringLiteral("DELETE FROM t"), {}}, 21},                  // only a select
        {path, {QStringLiteral("SELECT id FROM t; DELETE FROM t"), {}}, 21},
    };
    for (const Case& c : cases) {
        ended.clear();
        q.Start(c.file, c.select);
        ASSERT_TRUE(finish(ended)) << c.select.sql.toStdString();
        const Status outcome = ended.at(0).at(0).value<Status>();
        EXPECT_FALSE(outcome.ok()) << c.select.sql.toStdString();
        EXPECT_EQ(outcome.Code(), c.code) << c.select.sql.toStdString();
        EXPECT_FALSE(outcome.Error().isEmpty());
    }
    EXPECT_TRUE(got.isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath("gone.db")));
    EXPECT_EQ(plainRead(kAll).size(), kRows) << "nothing was deleted";
}

}  // namespace
