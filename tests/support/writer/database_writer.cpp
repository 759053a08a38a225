// A program of the tests that writes to a database file and then waits to be
// killed: the files a program stopped in the middle of its work leaves, made
// by a process of its own, so that nothing of the test process (its threads'
// locks) is copied into it.
//
//   database_writer FILE journal STATEMENT
//       one transaction with a one-page cache, so that pages reach the file
//       long before a commit; STATEMENT run 20 times in it.
//   database_writer FILE wal AUTOCHECKPOINT COUNT STATEMENT
//       the file switched to WAL mode with that checkpoint interval (0: none);
//       STATEMENT run COUNT times, each committed on its own.
//
// No flushes: what lies in the files counts, not what reached the disk.
// Then it writes "ready" on its standard output and waits for its standard
// input to close; it never closes the database. Failures go to standard
// error with an exit code of their own.
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

[[noreturn]] void Fail(sqlite3* db, const char* step, int code) {
    std::fprintf(stderr, "%s: %s\n", step, db ? sqlite3_errmsg(db) : "no connection");
    std::_Exit(code);
}

void Run(sqlite3* db, const std::string& sql, const char* step) {
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) Fail(db, step, 3);
}

// The journal mode the file is in after asking for `mode`.
std::string JournalMode(sqlite3* db, const char* mode) {
    sqlite3_stmt* st = nullptr;
    const std::string sql = std::string("PRAGMA journal_mode=") + mode;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) Fail(db, "journal_mode", 3);
    std::string got;
    if (sqlite3_step(st) == SQLITE_ROW) got = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    return got;
}

// Says it is ready and waits; the database stays open until the process dies.
[[noreturn]] void ReadyThenWait() {
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    char c = 0;
    while (::read(STDIN_FILENO, &c, 1) > 0) {}
    // The test went away without killing it: leave as a kill would.
    std::_Exit(0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fputs("usage: database_writer FILE journal STATEMENT | FILE wal AUTOCHECKPOINT COUNT STATEMENT\n", stderr);
        return 2;
    }
    const std::string mode = argv[2];
    const bool wal = mode == "wal";
    if (!wal && mode != "journal") Fail(nullptr, "mode", 2);
    if (wal && argc < 6) Fail(nullptr, "wal needs AUTOCHECKPOINT COUNT STATEMENT", 2);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) Fail(db, "open", 4);
    sqlite3_busy_timeout(db, 5000);
    if (wal) {
        if (JournalMode(db, "WAL") != "wal") Fail(db, "not switched to WAL", 5);
        Run(db, "PRAGMA synchronous=OFF", "synchronous");
        Run(db, std::string("PRAGMA wal_autocheckpoint=") + std::to_string(std::atoi(argv[3])), "wal_autocheckpoint");
        const int count = std::atoi(argv[4]);
        for (int i = 0; i < count; ++i) Run(db, argv[5], "statement");
    } else {
        Run(db, "PRAGMA cache_size=1; PRAGMA synchronous=OFF; BEGIN IMMEDIATE", "begin");
        for (int i = 0; i < 20; ++i) Run(db, argv[3], "statement");
    }
    ReadyThenWait();
}
