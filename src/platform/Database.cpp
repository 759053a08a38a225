#include "platform/Database.h"

#include "platform/DatabaseFiles.h"
#include "platform/Files.h"
#include "platform/WaitPolicy.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <sqlite3.h>

#ifdef __linux__
#include <sys/mman.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace orv {

namespace detail {
struct Connection {
    sqlite3* db = nullptr;
    QString path;
    bool autoCommit = false;
    bool implicitTxn = false;
    int code = 0;
    QString msg;
    int64_t lastRowId = 0;
    int scopes = 0;  // open connection scopes (at most one)
    int busyTimeout = WaitPolicy::kWriteTotalMs;
    int waitLimit = WaitPolicy::kWriteTotalMs;  // what the statement running now may wait, in ms
    std::function<bool(const Failure&)> busyRead;
    HeldFileTries tries;  // the wait of the operation running now
    std::function<void()> waitEnded;
    bool waiting = false;  // in a pause of that wait, or asking whether to wait again
    int uses = 0;          // operations running, one inside the other

    // The operation that waited is over.
    void endWait() {
        if (tries.End() && waitEnded) waitEnded();
    }

    void ok() {
        code = 0;
        msg.clear();
    }
    bool fail(int c, const QString& m) {
        code = c;
        msg = m;
        return false;
    }
    bool failSqlite(int rc) {
        return fail(rc & 0xff, db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc)));
    }
    bool notConnected() { return fail(SQLITE_MISUSE, QStringLiteral("The database is not connected")); }
    // The state of the last operation.
    Status status() const {
        if (code == 0) return {};
        return Failure{code, msg};
    }
    bool exec(const char* sql) {
        int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        return rc == SQLITE_OK ? true : failSqlite(rc);
    }
    void close() {
        if (db) sqlite3_close_v2(db);
        db = nullptr;
        implicitTxn = false;
    }
    // Its Database went while it waited (the close was refused then).
    ~Connection() { close(); }
};
}  // namespace detail

using detail::Connection;

namespace {

// True while it lives.
class Raised {
public:
    explicit Raised(bool& flag) : flag_(flag) { flag_ = true; }
    ~Raised() { flag_ = false; }
    Raised(const Raised&) = delete;
    Raised& operator=(const Raised&) = delete;

private:
    bool& flag_;
};

// The busy time-out's tries, their pauses through the connection's wait
// (SQLite's own sleep would hold the window's thread). Nonzero tries again.
int waitWhileBusy(void* connection, int tries) {
    Connection& c = *static_cast<Connection*>(connection);
    const Raised waiting(c.waiting);
    return c.tries.Pause(tries, c.waitLimit) ? 1 : 0;
}

// One public operation on the connection. While the connection waits, the
// events its wait runs (a timer, a queued call) may reach it again with its
// handle in the middle of a statement: such a use is answered busy and
// touches nothing, neither the handle nor the state of the operation that
// waits. The end of the outermost operation ends its wait.
class Use {
public:
    explicit Use(const std::shared_ptr<Connection>& c) : c_(c), refused_(c->waiting) {
        if (!refused_) ++c_->uses;
    }
    ~Use() {
        if (!refused_ && --c_->uses == 0) c_->endWait();
    }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;
    bool Refused() const { return refused_; }
    static Failure Busy() {
        return Failure{SQLITE_BUSY,
                       QStringLiteral("The database is busy: another step of the program is waiting for it")};
    }

private:
    std::shared_ptr<Connection> c_;  // kept for as long as the operation runs
    bool refused_;
};

// `body` as one operation on `c`, which it is handed: a copy of its own, so
// that the Database it came from may go meanwhile. What threw during a pause
// of its wait goes on from here, SQLite's calls being over.
template <typename Body>
auto inUse(const std::shared_ptr<Connection> c, Body body) -> decltype(body(c)) {
    const Use use(c);
    if (use.Refused()) return Use::Busy();
    auto done = body(c);
    c->tries.RethrowCarried();
    return done;
}

}  // namespace

bool IsBusy(const Failure& why) { return why.code == SQLITE_BUSY || why.code == SQLITE_LOCKED; }

bool IsIdentifier(const QString& name) {
    if (name.isEmpty()) return false;
    for (int i = 0; i < name.size(); ++i) {
        QChar ch = name[i];
        bool letter = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || ch == '_';
        bool digit = ch >= '0' && ch <= '9';
        if (!letter && !(digit && i > 0)) return false;
    }
    return true;
}

namespace {

QString quoteIdent(const QString& name) {
    QString q = name;
    q.replace('"', "\"\"");
    return '"' + q + '"';
}

bool startsWithKeyword(const char* sql, const char* kw) {
    while (*sql == ' ' || *sql == '\t' || *sql == '\n' || *sql == '\r') ++sql;
    size_t n = std::strlen(kw);
    if (sqlite3_strnicmp(sql, kw, int(n)) != 0) return false;
    char next = sql[n];
    return !((next >= 'A' && next <= 'Z') || (next >= 'a' && next <= 'z') || next == '_');
}

bool bindAll(Connection& c, sqlite3_stmt* st, const SqlParams& params) {
    int want = sqlite3_bind_parameter_count(st);
    if (want != int(params.size()))
        return c.fail(SQLITE_RANGE, QStringLiteral("%1 parameters expected, %2 given").arg(want).arg(params.size()));
    for (int i = 0; i < want; ++i) {
        int rc = std::visit(
            [&](const auto& v) -> int {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::monostate>)
                    return sqlite3_bind_null(st, i + 1);
                else if constexpr (std::is_same_v<T, int64_t>)
                    return sqlite3_bind_int64(st, i + 1, v);
                else if constexpr (std::is_same_v<T, double>)
                    return sqlite3_bind_double(st, i + 1, v);
                else if constexpr (std::is_same_v<T, QString>) {
                    QByteArray u = v.toUtf8();
                    return sqlite3_bind_text64(st, i + 1, u.constData(), u.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
                } else
                    return sqlite3_bind_blob64(st, i + 1, v.bytes.constData(), v.bytes.size(), SQLITE_TRANSIENT);
            },
            params[i].value());
        if (rc != SQLITE_OK) return c.failSqlite(rc);
    }
    return true;
}

struct StmtGuard {
    sqlite3_stmt* st = nullptr;
    ~StmtGuard() { sqlite3_finalize(st); }
};

}  // namespace

// Cells of a record set: 8 bytes of value and 1 byte of type each, in blocks
// carved together with the text bytes out of chunks, so that loading never
// moves what is already loaded. The first chunk is small, and each next one
// twice the last up to 2 MiB (aligned and advised for huge pages): a small
// result takes little memory, a big one still few page faults.
struct RecordSet::Store {
    static constexpr size_t kBlock = 1024;
    static constexpr size_t kFirstChunk = size_t(16) << 10;
    static constexpr size_t kChunk = size_t(2) << 20;
    struct Block {
        uint64_t v[kBlock];
        uint8_t t[kBlock];
    };
    std::vector<Block*> blocks;
    size_t count = 0;
    std::vector<void*> chunks;
    char* cur = nullptr;
    size_t left = 0;
    size_t nextChunk = kFirstChunk;

    Store() = default;
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    ~Store() {
        for (void* c : chunks) std::free(c);
    }

    void* newChunk(size_t size) {
        void* c = size == kChunk ? std::aligned_alloc(kChunk, kChunk) : std::malloc(size);
        if (!c) throw std::bad_alloc();
#ifdef __linux__
        if (size == kChunk) madvise(c, kChunk, MADV_HUGEPAGE);  // far fewer page faults on a big load
#endif
        chunks.push_back(c);
        return c;
    }

    void* alloc(size_t n, size_t align) {
        size_t pad = cur ? (align - reinterpret_cast<uintptr_t>(cur) % align) % align : 0;
        if (!cur || pad + n > left) {
            if (n > kChunk / 4) return newChunk(n);  // a large value gets memory of its own
            size_t size = nextChunk;
            while (size < n + align && size < kChunk) size *= 2;
            nextChunk = std::min(size * 2, kChunk);
            cur = static_cast<char*>(newChunk(size));
            left = size;
            pad = (align - reinterpret_cast<uintptr_t>(cur) % align) % align;
        }
        char* p = cur + pad;
        cur = p + n;
        left -= pad + n;
        return p;
    }
    void append(uint64_t v, uint8_t t) {
        if (count % kBlock == 0) blocks.push_back(new (alloc(sizeof(Block), alignof(Block))) Block);
        Block* b = blocks.back();
        b->v[count % kBlock] = v;
        b->t[count % kBlock] = t;
        ++count;
    }
    // Text and blob bytes, stored behind their length (7 bits a byte).
    uint64_t bytes(const char* p, size_t len) {
        unsigned char head[10];
        size_t h = 0;
        size_t n = len;
        do {
            head[h++] = uint8_t((n & 0x7f) | (n > 0x7f ? 0x80 : 0));
            n >>= 7;
        } while (n);
        char* dst = static_cast<char*>(alloc(h + len, 1));
        std::memcpy(dst, head, h);
        if (len) std::memcpy(dst + h, p, len);
        return reinterpret_cast<uintptr_t>(dst);
    }
    static QByteArrayView view(uint64_t v) {
        const auto* p = reinterpret_cast<const unsigned char*>(uintptr_t(v));
        size_t len = 0;
        int shift = 0;
        while (*p & 0x80) len |= size_t(*p++ & 0x7f) << shift, shift += 7;
        len |= size_t(*p++) << shift;
        return QByteArrayView(reinterpret_cast<const char*>(p), qsizetype(len));
    }
    uint64_t& value(size_t i) { return blocks[i / kBlock]->v[i % kBlock]; }
    uint8_t& type(size_t i) { return blocks[i / kBlock]->t[i % kBlock]; }
};

// Runs the statement of `sql` (every statement of a script); the rows land in
// `out`. Holds the transaction rule of the header. Reports into the connection.
struct Runner {
    // An empty set of rows that belong to `c`.
    static RecordSetPtr newSet(const std::shared_ptr<Connection>& c) {
        RecordSetPtr rs(new RecordSet);
        rs->conn_ = c;
        return rs;
    }

    static bool run(Connection& c, const QString& sql, const SqlParams& params, RecordSet* out, bool script = false) {
        if (!c.db) return c.notConnected();
        QByteArray utf8 = sql.toUtf8();
        const char* tail = utf8.constData();
        const char* end = tail + utf8.size();
        int count = 0;
        while (tail < end) {
            StmtGuard g;
            const char* next = nullptr;
            int rc = sqlite3_prepare_v2(c.db, tail, int(end - tail), &g.st, &next);
            if (rc != SQLITE_OK) return c.failSqlite(rc);
            const char* text = tail;
            tail = next;
            if (!g.st) continue;  // blanks or a comment
            ++count;
            // Refused before anything runs: a condition or a value pasted into
            // the text can never stack a second statement behind the first.
            if (!script && !onlyBlanksAfter(c, tail, end))
                return c.fail(SQLITE_MISUSE, QStringLiteral("Only one statement may be given here"));
            if (!bindAll(c, g.st, params)) return false;
            if (!step(c, g.st, text, out)) return false;
        }
        if (out && count == 0) return c.fail(SQLITE_MISUSE, QStringLiteral("No statement given"));
        c.ok();
        return true;
    }

    // True when what follows the first statement holds no other statement.
    static bool onlyBlanksAfter(Connection& c, const char* tail, const char* end) {
        while (tail < end) {
            StmtGuard g;
            const char* next = nullptr;
            if (sqlite3_prepare_v2(c.db, tail, int(end - tail), &g.st, &next) != SQLITE_OK || g.st) return false;
            if (next == tail) return false;
            tail = next;
        }
        return true;
    }

    static bool step(Connection& c, sqlite3_stmt* st, const char* text, RecordSet* out) {
        if (startsWithKeyword(text, "BEGIN") && c.implicitTxn && !sqlite3_get_autocommit(c.db)) {
            if (!c.exec("COMMIT")) return false;
            c.implicitTxn = false;
        }
        if (!sqlite3_stmt_readonly(st) && !c.autoCommit && sqlite3_get_autocommit(c.db)) {
            if (!c.exec("BEGIN")) return false;
            c.implicitTxn = true;
        }
        if (out) return collect(c, st, *out);
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {}
        if (rc != SQLITE_DONE) return c.failSqlite(rc);
        if (sqlite3_get_autocommit(c.db)) c.implicitTxn = false;
        c.lastRowId = sqlite3_last_insert_rowid(c.db);
        return true;
    }

    static bool collect(Connection& c, sqlite3_stmt* st, RecordSet& rs) {
        columns(st, rs);
        const int rc = rows(st, rs, std::numeric_limits<int64_t>::max());
        if (rc != SQLITE_DONE) return c.failSqlite(rc);
        return true;
    }

    static void columns(sqlite3_stmt* st, RecordSet& rs) {
        const int n = sqlite3_column_count(st);
        QString table;
        bool oneTable = true;
        for (int i = 0; i < n; ++i) {
            rs.names_ << QString::fromUtf8(sqlite3_column_name(st, i));
            const char* t = sqlite3_column_table_name(st, i);
            const char* o = sqlite3_column_origin_name(st, i);
            const char* d = sqlite3_column_database_name(st, i);
            rs.originCols_ << (o ? QString::fromUtf8(o) : QString());
            if (!t) continue;
            QString tn = QString::fromUtf8(t);
            if (!d || std::strcmp(d, "main") != 0 || (!table.isEmpty() && tn != table)) oneTable = false;
            table = tn;
        }
        if (oneTable) rs.table_ = table;
    }

    // Reads up to `limit` rows into `rs`: SQLITE_ROW when the limit stopped
    // it (more may follow), else the last step's code.
    static int rows(sqlite3_stmt* st, RecordSet& rs, int64_t limit) {
        const int n = sqlite3_column_count(st);
        int rc = SQLITE_ROW;
        while (rs.rows_ < limit && (rc = sqlite3_step(st)) == SQLITE_ROW) {
            for (int i = 0; i < n; ++i) {
                int type = sqlite3_column_type(st, i);
                uint64_t v = 0;
                if (type == SQLITE_INTEGER) {
                    int64_t x = sqlite3_column_int64(st, i);
                    std::memcpy(&v, &x, 8);
                } else if (type == SQLITE_FLOAT) {
                    double x = sqlite3_column_double(st, i);
                    std::memcpy(&v, &x, 8);
                } else if (type == SQLITE_TEXT || type == SQLITE_BLOB) {
                    const char* p = type == SQLITE_TEXT ? reinterpret_cast<const char*>(sqlite3_column_text(st, i))
                                                        : static_cast<const char*>(sqlite3_column_blob(st, i));
                    v = rs.store_->bytes(p, size_t(sqlite3_column_bytes(st, i)));
                } else
                    type = SQLITE_NULL;
                rs.store_->append(v, uint8_t(type));
            }
            ++rs.rows_;
        }
        return rc;
    }

    // One select whose rows go to `take` in sets of at most `batch` rows.
    // The sets keep no link to the connection: they are handed to another
    // thread, which must never reach this one's connection through them.
    static bool batches(Connection& c, const QString& sql, const SqlParams& params, int64_t batch,
                        const std::function<bool(RecordSetPtr)>& take, bool& delivered) {
        if (!c.db) return c.notConnected();
        const QByteArray utf8 = sql.toUtf8();
        const char* end = utf8.constData() + utf8.size();
        StmtGuard g;
        const char* tail = nullptr;
        if (const int rc = sqlite3_prepare_v2(c.db, utf8.constData(), int(utf8.size()), &g.st, &tail); rc != SQLITE_OK)
            return c.failSqlite(rc);
        if (!g.st) return c.fail(SQLITE_MISUSE, QStringLiteral("No statement given"));
        if (!onlyBlanksAfter(c, tail, end))
            return c.fail(SQLITE_MISUSE, QStringLiteral("Only one statement may be given here"));
        if (!sqlite3_stmt_readonly(g.st))
            return c.fail(SQLITE_MISUSE, QStringLiteral("Only a select is read in batches"));
        if (!bindAll(c, g.st, params)) return false;
        for (int rc = SQLITE_ROW; rc == SQLITE_ROW;) {
            RecordSetPtr rs(new RecordSet);
            columns(g.st, *rs);
            rc = rows(g.st, *rs, std::max<int64_t>(1, batch));
            if (rc != SQLITE_ROW && rc != SQLITE_DONE) return c.failSqlite(rc);
            if (rs->rows_ == 0) continue;
            delivered = true;
            if (!take(std::move(rs))) return c.fail(SQLITE_INTERRUPT, QStringLiteral("interrupted"));
        }
        c.ok();
        return true;
    }
};

// ---- Database ----
//
// Each operation runs on the connection it holds (inUse), never on `this`: a
// Database deleted by the events of its own wait leaves its operation the
// connection, which closes once the operation is over.

Database::Database() : c_(std::make_shared<Connection>()) {}
Database::Database(const QString& path) : Database() { c_->path = path; }
// A destructor cannot report: whoever writes ends the work with a scope (or
// Commit / Close) of its own, so only reads are left here.
Database::~Database() { static_cast<void>(Close()); }

void Database::SetDatabaseFile(const QString& path) {
    // As in the destructor: the writes ended in their own scopes, only reads are left.
    if (c_->db && path != c_->path) static_cast<void>(Close());
    c_->path = path;
}
QString Database::DatabaseFile() const { return c_->path; }
bool Database::IsConnected() const { return c_->db != nullptr; }

namespace {

bool openFile(Connection& c, bool create) {
    if (c.path.isEmpty()) return c.fail(SQLITE_CANTOPEN, QStringLiteral("No database file given"));
    QFileInfo fi(c.path);
    if (!create && !fi.exists())
        return c.fail(SQLITE_CANTOPEN, QStringLiteral("The database file does not exist: %1").arg(c.path));
    if (create && fi.exists())
        return c.fail(SQLITE_CANTOPEN, QStringLiteral("The file already exists: %1").arg(c.path));
    if (fi.isDir()) return c.fail(SQLITE_CANTOPEN, QStringLiteral("Not a database file: %1").arg(c.path));
    // The file holds every user's data: readable by its owner only from its
    // creation (an empty file is an empty database to SQLite).
    if (create)
        if (const Status made = CreatePrivateFile(c.path); !made) return c.fail(SQLITE_CANTOPEN, made.Error());
    // A connection belongs to the one thread of its Database: SQLite's own
    // locking of it (taken at every row and cell) is not needed.
    int rc = sqlite3_open_v2(c.path.toUtf8().constData(), &c.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        c.failSqlite(rc);
        c.close();
        if (create) QFile::remove(c.path);
        return false;
    }
    sqlite3_busy_handler(c.db, waitWhileBusy, &c);
    // Backup and restore copy the file, so the journal stays beside it only
    // during a write. This also reads the header, so a file that is not a
    // database fails here; as a read, it waits a read's time for a lock.
    c.waitLimit = c.busyTimeout * WaitPolicy::kReadTotals;
    const bool journal = c.exec("PRAGMA journal_mode=DELETE");
    c.waitLimit = c.busyTimeout;
    if (!journal) {
        c.close();
        return false;
    }
    // What is deleted or replaced (a readable password replaced by its hash)
    // is overwritten in the file, whatever SQLite's build default.
    if (!c.exec("PRAGMA secure_delete=ON")) {
        c.close();
        return false;
    }
    c.ok();
    return true;
}

// The question is part of the wait: the connection stays out of reach.
bool askToWaitAgain(Connection& c, const Failure& why) {
    const Raised waiting(c.waiting);
    c.tries.HideSign();
    return c.busyRead(why);
}

// Runs a read, waiting again for as long as the busy read handler says.
bool waitingRead(Connection& c, const std::function<bool()>& read) {
    for (;;) {
        if (read()) return true;
        const Failure why{c.code, c.msg};
        // A wait the user gave up is not offered again.
        if (!IsBusy(why) || c.tries.GaveUp() || !c.busyRead || !askToWaitAgain(c, why)) {
            c.fail(why.code, why.message);
            return false;
        }
    }
}

// A read's statement waits a read's time for a lock.
bool runAsRead(Connection& c, const std::function<bool()>& run) {
    c.waitLimit = c.busyTimeout * WaitPolicy::kReadTotals;
    const bool ran = run();
    c.waitLimit = c.busyTimeout;
    return ran;
}

Status connect(Connection& c) {
    if (c.db) {
        c.ok();
        return {};
    }
    waitingRead(c, [&] { return openFile(c, false); });
    return c.status();
}

Status close(Connection& c) {
    if (!c.db) return {};
    c.ok();
    if (!sqlite3_get_autocommit(c.db) && !c.exec("COMMIT")) {
        // Nothing half-done may stay behind the failure: the work is undone.
        const int code = c.code;
        const QString msg = c.msg;
        sqlite3_exec(c.db, "ROLLBACK", nullptr, nullptr, nullptr);
        c.fail(code, msg);
    }
    c.close();
    return c.status();
}

Result<RecordSetPtr> select(const std::shared_ptr<Connection>& c, const QString& sql, const SqlParams& params) {
    RecordSetPtr rs;
    const bool read = waitingRead(*c, [&] {
        rs = Runner::newSet(c);
        if (!c->db) return Runner::run(*c, sql, params, rs.get());
        return runAsRead(*c, [&] { return Runner::run(*c, sql, params, rs.get()); });
    });
    if (!read) return c->status().Why();
    return rs;
}

// Asked by SQLite every thousand steps of the statement: non-zero ends it.
int askStopped(void* stopped) { return (*static_cast<const std::function<bool()>*>(stopped))() ? 1 : 0; }

Status selectBatches(Connection& c, const QString& sql, const SqlParams& params, int64_t batch,
                     const std::function<bool(RecordSetPtr)>& take, const std::function<bool()>& stopped) {
    bool delivered = false;
    Failure late;  // once rows were handed over, a failure is not waited out
    waitingRead(c, [&] {
        if (!c.db) return c.notConnected();
        if (stopped) sqlite3_progress_handler(c.db, 1000, askStopped, const_cast<std::function<bool()>*>(&stopped));
        const bool ran = runAsRead(c, [&] { return Runner::batches(c, sql, params, batch, take, delivered); });
        sqlite3_progress_handler(c.db, 0, nullptr, nullptr);
        if (!ran && delivered) late = {c.code, c.msg};
        return ran || delivered;
    });
    if (late.code) c.fail(late.code, late.message);
    return c.status();
}

Status execute(Connection& c, const QString& sql, const SqlParams& params, bool script = false) {
    Runner::run(c, sql, params, nullptr, script);
    return c.status();
}

Status insertRecord(Connection& c, const QString& table, const DatabaseRecord& record) {
    if (!IsIdentifier(table)) {
        c.fail(SQLITE_ERROR, QStringLiteral("Invalid table name: %1").arg(table));
        return c.status();
    }
    if (record.empty()) {
        c.fail(SQLITE_ERROR, QStringLiteral("The record has no columns"));
        return c.status();
    }
    QStringList cols, marks;
    SqlParams params;
    for (const auto& [name, value] : record) {
        if (!IsIdentifier(name)) {
            c.fail(SQLITE_ERROR, QStringLiteral("Invalid column name: %1").arg(name));
            return c.status();
        }
        cols << quoteIdent(name);
        marks << QStringLiteral("?");
        params.push_back(value);
    }
    return execute(
        c, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(quoteIdent(table), cols.join(','), marks.join(',')),
        params);
}

Status endTransaction(Connection& c, const char* sql) {
    if (!c.db) {
        c.notConnected();
        return c.status();
    }
    c.ok();
    if (sqlite3_get_autocommit(c.db)) return {};
    if (c.exec(sql)) c.implicitTxn = false;
    return c.status();
}

Status beginWrite(Connection& c) {
    if (!c.db) {
        c.notConnected();
        return c.status();
    }
    c.ok();
    if (!sqlite3_get_autocommit(c.db)) {
        c.fail(SQLITE_MISUSE, QStringLiteral("A transaction is already open on this connection"));
        return c.status();
    }
    c.exec("BEGIN IMMEDIATE");
    return c.status();
}

}  // namespace

bool Database::IsWaiting() const { return c_->waiting; }

bool Database::IsInUse() const { return c_->waiting || c_->scopes > 0; }

Status Database::Connect() {
    return inUse(c_, [](const std::shared_ptr<Connection>& c) { return connect(*c); });
}

Status Database::CreateDatabaseFile() {
    return inUse(c_, [](const std::shared_ptr<Connection>& c) {
        if (Status closed = close(*c); !closed) return closed;
        openFile(*c, true);
        return c->status();
    });
}

Status Database::Close() {
    return inUse(c_, [](const std::shared_ptr<Connection>& c) { return close(*c); });
}

Result<RecordSetPtr> Database::SelectSQL(const QString& sql, const SqlParams& params) {
    return inUse(c_, [&](const std::shared_ptr<Connection>& c) { return select(c, sql, params); });
}

Status Database::SelectBatches(const QString& sql, const SqlParams& params, int64_t batch,
                               const std::function<bool(RecordSetPtr)>& take, const std::function<bool()>& stopped) {
    return inUse(
        c_, [&](const std::shared_ptr<Connection>& c) { return selectBatches(*c, sql, params, batch, take, stopped); });
}

Status Database::ExecuteSQL(const QString& sql, const SqlParams& params) {
    return inUse(c_, [&](const std::shared_ptr<Connection>& c) { return execute(*c, sql, params); });
}

Status Database::ExecuteScript(const QString& sql) {
    return inUse(c_, [&](const std::shared_ptr<Connection>& c) { return execute(*c, sql, {}, true); });
}

Status Database::InsertRecord(const QString& table, const DatabaseRecord& record) {
    return inUse(c_, [&](const std::shared_ptr<Connection>& c) { return insertRecord(*c, table, record); });
}

Status Database::BeginWrite() {
    return inUse(c_, [](const std::shared_ptr<Connection>& c) { return beginWrite(*c); });
}

Status Database::Commit() {
    return inUse(c_, [](const std::shared_ptr<Connection>& c) { return endTransaction(*c, "COMMIT"); });
}

Status Database::Rollback() {
    return inUse(c_, [](const std::shared_ptr<Connection>& c) { return endTransaction(*c, "ROLLBACK"); });
}

namespace {

// While it lives, the connection's waits go through `step`; at its end,
// however the hold ended (a pause's exception goes on through it), the file
// is let go: a connection made for the hold is closed, one open before it
// gets its own busy wait back (the copy's waits were the copy's) and is back
// in the normal mode, whose next access drops the lock.
class HoldOf {
public:
    HoldOf(Connection& c, const WaitStep& step) : c_(c), connectedHere_(!c.db) { c_.tries.SetStep(step); }
    ~HoldOf() {
        if (c_.db && connectedHere_) {
            c_.close();
        } else if (c_.db) {
            sqlite3_busy_handler(c_.db, waitWhileBusy, &c_);
            sqlite3_exec(c_.db, "PRAGMA locking_mode=NORMAL; SELECT 1 FROM sqlite_master LIMIT 1", nullptr, nullptr,
                         nullptr);
        }
        c_.tries.SetStep({});
    }
    HoldOf(const HoldOf&) = delete;
    HoldOf& operator=(const HoldOf&) = delete;

private:
    Connection& c_;
    bool connectedHere_;
};

}  // namespace

DatabaseFileResult Database::KeepCopyThen(const QString& copy, const std::function<void()>& work,
                                          const DatabaseFileSteps& steps) {
    const std::shared_ptr<Connection> c = c_;
    const Use use(c);
    if (use.Refused()) return {.message = Use::Busy().message, .undecided = true, .busy = true};
    DatabaseFileResult kept;
    {
        const HoldOf hold(*c, steps.Wait);
        if (const Status opened = connect(*c); !opened)
            kept = {.message = opened.Why().message, .undecided = IsBusy(opened.Why()), .busy = IsBusy(opened.Why())};
        else
            kept = HoldAndCopy(c->db, copy, steps);
        // `work` waits as the connection does.
        if (c->db) sqlite3_busy_handler(c->db, waitWhileBusy, c.get());
        if (kept) work();
    }
    c->tries.RethrowCarried();
    return kept;
}

Result<QStringList> Database::TableColumns(const QString& table) {
    return inUse(c_, [&](const std::shared_ptr<Connection>& c) -> Result<QStringList> {
        Result<RecordSetPtr> info = select(c, QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
        if (!info) return info.Why();
        QStringList names;
        for (info->MoveFirst(); !info->AtEOF(); info->MoveNext()) names << info->IdxField(1).StringValue();
        return names;
    });
}

void Database::SetAutoCommit(bool on) { c_->autoCommit = on; }
void Database::SetBusyTimeout(int ms) {
    c_->busyTimeout = ms;
    c_->waitLimit = ms;
}
void Database::SetWaitStep(WaitStep step, std::function<void()> ended) {
    c_->tries.SetStep(std::move(step));
    c_->waitEnded = std::move(ended);
}
void Database::SetBusyReadHandler(std::function<bool(const Failure&)> handler) { c_->busyRead = std::move(handler); }
bool Database::InTransaction() const { return c_->db && !sqlite3_get_autocommit(c_->db); }
bool Database::Error() const { return c_->code != 0; }
int Database::ErrorCode() const { return c_->code; }
QString Database::ErrorMessage() const { return c_->msg; }
int64_t Database::LastRowID() const { return c_->lastRowId; }

// ---- ConnectionScope ----

namespace {

// A scope that could not start: its operation never reached a statement.
// A file held by another connection (its write lock, or all of it) is busy,
// not a connection that cannot be had.
Status connectionFailure(int code, const QString& message) {
    Failure why{code, message, true};
    why.connection = !IsBusy(why);
    return why;
}

}  // namespace

ConnectionScope::ConnectionScope(Database* db, Kind kind) {
    if (!db) {
        opened_ = connectionFailure(SQLITE_MISUSE, QStringLiteral("No database is set"));
        return;
    }
    Connection& c = *db->c_;
    if (c.waiting) {
        opened_ = connectionFailure(Use::Busy().code, Use::Busy().message);
        return;
    }
    if (c.scopes > 0) {
        // Reached from the events of a box or a wait inside the running
        // operation: the connection is only in use, never lost, and no other
        // program is involved.
        opened_ = Failure{SQLITE_BUSY, QStringLiteral("Another database operation is still running on this connection"),
                          true};
        return;  // the running one keeps its connection
    }
    if (c.db && !sqlite3_get_autocommit(c.db)) {
        // Work left open by a caller outside any scope is neither committed
        // nor lost here: the operation refuses to run inside it.
        opened_ = connectionFailure(SQLITE_MISUSE, QStringLiteral("A transaction of another operation is still open"));
        return;
    }
    c_ = db->c_;
    ++c.scopes;
    connectedHere_ = !c.db;
    try {
        opened_ = inUse(c_, [kind](const std::shared_ptr<Connection>& c) {
            Status opened = connect(*c);
            if (opened && kind == Write) opened = beginWrite(*c);
            return opened;
        });
    } catch (...) {
        end();
        throw;
    }
    if (!opened_) {
        opened_ = connectionFailure(opened_.Code(), opened_.Error());
        end();
    }
}

ConnectionScope::~ConnectionScope() { end(); }

void ConnectionScope::end() {
    if (done_ || !c_) return;
    done_ = true;
    Connection& c = *c_;
    --c.scopes;
    if (!c.db) return;
    // What reaches here was not committed: undone, keeping the error that
    // brought the operation here for its caller to read.
    const int code = c.code;
    const QString msg = c.msg;
    if (!sqlite3_get_autocommit(c.db)) sqlite3_exec(c.db, "ROLLBACK", nullptr, nullptr, nullptr);
    c.implicitTxn = false;
    if (connectedHere_) c.close();
    c.code = code;
    c.msg = msg;
}

Status ConnectionScope::Commit() {
    if (!opened_) return opened_;
    if (done_) return Status::Failure(QStringLiteral("The operation has already ended"), SQLITE_MISUSE);
    Status committed = inUse(c_, [](const std::shared_ptr<Connection>& c) { return endTransaction(*c, "COMMIT"); });
    end();
    return committed;
}

// ---- RecordSet ----

RecordSet::RecordSet() : store_(std::make_unique<Store>()) {}
RecordSet::~RecordSet() = default;

void RecordSet::MoveNext() {
    if (cur_ < rows_) ++cur_;
    editing_ = false;
}
void RecordSet::MovePrevious() {
    if (cur_ >= 0) --cur_;
    editing_ = false;
}
void RecordSet::MoveFirst() {
    cur_ = 0;
    editing_ = false;
}
void RecordSet::MoveLast() {
    cur_ = rows_ > 0 ? rows_ - 1 : 0;
    editing_ = false;
}

int RecordSet::ColumnIndex(const QString& name) const {
    // Callers ask by the same names row after row: the exact spelling is
    // found without folding the case; the first column of a name wins.
    if (exactIndex_.isEmpty() && !names_.isEmpty())
        for (int i = int(names_.size()) - 1; i >= 0; --i) {
            exactIndex_.insert(names_[i], i);
            foldedIndex_.insert(names_[i].toCaseFolded(), i);
        }
    auto it = exactIndex_.constFind(name);
    if (it != exactIndex_.constEnd()) return *it;
    return foldedIndex_.value(name.toCaseFolded(), -1);
}

DatabaseField RecordSet::Field(const QString& name) {
    int i = ColumnIndex(name);
    return i < 0 ? DatabaseField() : DatabaseField(this, i);
}

DatabaseField RecordSet::IdxField(int index) {
    return index >= 1 && index <= FieldCount() ? DatabaseField(this, index - 1) : DatabaseField();
}

// Cells are kept row after row.
static size_t cellIndex(const RecordSet& rs, int64_t row, int col) {
    return size_t(row) * size_t(rs.FieldCount()) + size_t(col);
}

bool RecordSet::hasCell(int col) const { return cur_ >= 0 && cur_ < rows_ && col >= 0 && col < FieldCount(); }

SqlValue RecordSet::cellValue(int64_t row, int col) const {
    const size_t i = cellIndex(*this, row, col);
    uint64_t v = store_->value(i);
    switch (store_->type(i)) {
    case SQLITE_INTEGER: {
        int64_t x;
        std::memcpy(&x, &v, 8);
        return static_cast<long long>(x);
    }
    case SQLITE_FLOAT: {
        double x;
        std::memcpy(&x, &v, 8);
        return x;
    }
    case SQLITE_TEXT: {
        QByteArrayView b = Store::view(v);
        return QString::fromUtf8(b.data(), b.size());
    }
    case SQLITE_BLOB: return Blob{Store::view(v).toByteArray()};
    default: return {};
    }
}

void RecordSet::setCell(int64_t row, int col, const SqlValue& value) {
    const size_t i = cellIndex(*this, row, col);
    uint64_t& v = store_->value(i);
    uint8_t& t = store_->type(i);
    std::visit(
        [&](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                t = SQLITE_NULL;
                v = 0;
            } else if constexpr (std::is_same_v<T, int64_t> || std::is_same_v<T, double>) {
                t = std::is_same_v<T, double> ? SQLITE_FLOAT : SQLITE_INTEGER;
                std::memcpy(&v, &x, 8);
            } else if constexpr (std::is_same_v<T, QString>) {
                QByteArray u = x.toUtf8();
                t = SQLITE_TEXT;
                v = store_->bytes(u.constData(), size_t(u.size()));
            } else {
                t = SQLITE_BLOB;
                v = store_->bytes(x.bytes.constData(), size_t(x.bytes.size()));
            }
        },
        value.value());
}

bool RecordSet::setError(int code, const QString& msg) {
    if (auto c = conn_.lock()) c->fail(code, msg);
    return false;
}

Status RecordSet::status(bool ok) const {
    auto c = conn_.lock();
    if (ok) return {};
    if (!c) return Status::Failure(QStringLiteral("The rows belong to no open database"), SQLITE_MISUSE);
    return Failure{c->code ? c->code : SQLITE_ERROR, c->msg};
}

// The WHERE clause that finds the current row again by its table's key.
bool RecordSet::keyWhere(QString& where, SqlParams& params) {
    auto c = conn_.lock();
    if (!c || !c->db) return c ? c->notConnected() : false;
    RecordSet info;
    if (!Runner::run(*c, "PRAGMA table_info(" + quoteIdent(table_) + ")", {}, &info)) return false;
    QStringList parts;
    int nameCol = info.ColumnIndex("name"), pkCol = info.ColumnIndex("pk");
    for (info.MoveFirst(); !info.AtEOF(); info.MoveNext()) {
        if (info.cellValue(info.cur_, pkCol).isNull() ||
            std::get<int64_t>(info.cellValue(info.cur_, pkCol).value()) == 0)
            continue;
        QString key = std::get<QString>(info.cellValue(info.cur_, nameCol).value());
        int col = -1;
        for (int i = 0; i < originCols_.size() && col < 0; ++i)
            if (originCols_[i].compare(key, Qt::CaseInsensitive) == 0) col = i;
        if (col < 0)
            return c->fail(SQLITE_ERROR,
                           QStringLiteral("The rows do not hold the key column %1 of %2").arg(key, table_));
        parts << quoteIdent(key) + " IS ?";
        params.push_back(cellValue(cur_, col));
    }
    if (parts.isEmpty()) return c->fail(SQLITE_ERROR, QStringLiteral("The table %1 has no key").arg(table_));
    where = parts.join(" AND ");
    return true;
}

Status RecordSet::Edit() {
    if (conn_.expired()) return status(false);
    if (cur_ < 0 || cur_ >= rows_)
        return status(setError(SQLITE_MISUSE, QStringLiteral("There is no current row to edit")));
    if (table_.isEmpty()) return status(setError(SQLITE_MISUSE, QStringLiteral("The rows do not come from one table")));
    editing_ = true;
    pending_.clear();
    if (auto c = conn_.lock()) c->ok();
    return {};
}

void RecordSet::CancelEdit() {
    editing_ = false;
    pending_.clear();
}

// An operation on the connection the rows came from, when it is still there.
template <typename Body>
static Status onConnection(const std::weak_ptr<Connection>& conn, Body body) {
    const std::shared_ptr<Connection> c = conn.lock();
    return c ? inUse(c, [&](const std::shared_ptr<Connection>&) { return body(); }) : body();
}

Status RecordSet::Update() {
    return onConnection(conn_, [this] { return status(update()); });
}

bool RecordSet::update() {
    if (!editing_) return setError(SQLITE_MISUSE, QStringLiteral("The record set is not being edited"));
    editing_ = false;
    auto c = conn_.lock();
    if (!c) return false;
    if (pending_.empty()) {
        c->ok();
        return true;
    }
    QString where;
    SqlParams params, keyParams;
    QStringList sets;
    for (const auto& [col, v] : pending_) {
        if (originCols_[col].isEmpty())
            return c->fail(SQLITE_MISUSE,
                           QStringLiteral("The column %1 is not a column of %2").arg(names_[col], table_));
        sets << quoteIdent(originCols_[col]) + "=?";
        params.push_back(v);
    }
    if (!keyWhere(where, keyParams)) return false;
    params.insert(params.end(), keyParams.begin(), keyParams.end());
    if (!Runner::run(*c, "UPDATE " + quoteIdent(table_) + " SET " + sets.join(',') + " WHERE " + where, params,
                     nullptr))
        return false;
    if (sqlite3_changes(c->db) == 0) return c->fail(SQLITE_NOTFOUND, QStringLiteral("The row to update was not found"));
    for (const auto& [col, v] : pending_) setCell(cur_, col, v);
    pending_.clear();
    return true;
}

Status RecordSet::DeleteRecord() {
    return onConnection(conn_, [this] { return status(deleteRecord()); });
}

bool RecordSet::deleteRecord() {
    if (cur_ < 0 || cur_ >= rows_) return setError(SQLITE_MISUSE, QStringLiteral("There is no current row to delete"));
    if (table_.isEmpty()) return setError(SQLITE_MISUSE, QStringLiteral("The rows do not come from one table"));
    editing_ = false;
    auto c = conn_.lock();
    if (!c) return false;
    QString where;
    SqlParams params;
    if (!keyWhere(where, params)) return false;
    if (!Runner::run(*c, "DELETE FROM " + quoteIdent(table_) + " WHERE " + where, params, nullptr)) return false;
    if (sqlite3_changes(c->db) == 0) return c->fail(SQLITE_NOTFOUND, QStringLiteral("The row to delete was not found"));
    return true;
}

// ---- DatabaseField ----

QString DatabaseField::Name() const { return rs_ ? rs_->names_[col_] : QString(); }

bool DatabaseField::IsNull() const { return !rs_ || !rs_->hasCell(col_) || rs_->cellValue(rs_->cur_, col_).isNull(); }

SqlValue DatabaseField::Value() const {
    if (!rs_ || !rs_->hasCell(col_)) return {};
    for (const auto& [col, v] : rs_->pending_)
        if (col == col_ && rs_->editing_) return v;
    return rs_->cellValue(rs_->cur_, col_);
}

std::optional<QByteArrayView> DatabaseField::TextBytes() const {
    if (!rs_ || !rs_->hasCell(col_) || rs_->editing_) return std::nullopt;
    const size_t i = cellIndex(*rs_, rs_->cur_, col_);
    if (rs_->store_->type(i) != SQLITE_TEXT) return std::nullopt;
    return RecordSet::Store::view(rs_->store_->value(i));
}

QString DatabaseField::StringValue() const {
    // A stored text, by far the most read cell, goes straight from its bytes.
    if (const std::optional<QByteArrayView> b = TextBytes()) return QString::fromUtf8(b->data(), b->size());
    return std::visit(
        [](const auto& x) -> QString {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return {};
            else if constexpr (std::is_same_v<T, int64_t>)
                return QString::number(x);
            else if constexpr (std::is_same_v<T, double>) {
                char buf[64];
                sqlite3_snprintf(sizeof buf, buf, "%!.15g", x);
                return QString::fromLatin1(buf);
            } else if constexpr (std::is_same_v<T, QString>)
                return x;
            else
                return QString::fromUtf8(x.bytes);
        },
        Value().value());
}

// The leading number of a text, as SQLite reads one.
static double leadingNumber(const QString& s, bool* integral, int64_t* asInt) {
    std::string t = s.trimmed().toStdString();
    char* e1 = nullptr;
    char* e2 = nullptr;
    long long i = std::strtoll(t.c_str(), &e1, 10);
    double d = std::strtod(t.c_str(), &e2);
    *integral = e1 >= e2;
    *asInt = i;
    return e2 == t.c_str() ? 0.0 : d;
}

// A Double cut toward zero and held to the 64-bit range, as SQLite's own
// cast to an integer does: a plain cast of a value out of range is undefined.
static int64_t wholePart(double d) {
    if (std::isnan(d)) return 0;
    if (!FitsInt64(d)) return d > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return int64_t(d);
}

int64_t DatabaseField::IntegerValue() const {
    SqlValue v = Value();
    if (auto p = std::get_if<int64_t>(&v.value())) return *p;
    if (auto p = std::get_if<double>(&v.value())) return wholePart(*p);
    if (v.isNull()) return 0;
    bool integral;
    int64_t i;
    double d = leadingNumber(StringValue(), &integral, &i);
    return integral ? i : wholePart(d);
}

double DatabaseField::DoubleValue() const {
    SqlValue v = Value();
    if (auto p = std::get_if<int64_t>(&v.value())) return double(*p);
    if (auto p = std::get_if<double>(&v.value())) return *p;
    if (v.isNull()) return 0;
    bool integral;
    int64_t i;
    return leadingNumber(StringValue(), &integral, &i);
}

bool DatabaseField::BooleanValue() const {
    SqlValue v = Value();
    if (auto p = std::get_if<QString>(&v.value())) {
        QString t = p->trimmed();
        if (t.compare("true", Qt::CaseInsensitive) == 0) return true;
        if (t.compare("false", Qt::CaseInsensitive) == 0) return false;
    }
    return DoubleValue() != 0;
}

QByteArray DatabaseField::BlobValue() const {
    SqlValue v = Value();
    if (auto p = std::get_if<Blob>(&v.value())) return p->bytes;
    return v.isNull() ? QByteArray() : StringValue().toUtf8();
}

void DatabaseField::SetValue(const SqlValue& v) {
    if (!rs_) return;
    if (!rs_->editing_) {
        rs_->setError(SQLITE_MISUSE, QStringLiteral("The record set is not being edited"));
        return;
    }
    for (auto& [col, old] : rs_->pending_)
        if (col == col_) {
            old = v;
            return;
        }
    rs_->pending_.emplace_back(col_, v);
}

}  // namespace orv
