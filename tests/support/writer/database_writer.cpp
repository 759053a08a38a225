// A program of the tests that does to a file what another program does: it
// writes to a database and then waits to be killed (the files a program
// stopped in the middle of its work leaves), holds a database while it
// writes, or saves a text under a limit of the file size. A process of its
// own, so that nothing of the test process (its threads' locks) is copied
// into it.
//
//   database_writer FILE journal STATEMENT
//       one transaction with a one-page cache, so that pages reach the file
//       long before a commit; STATEMENT run 20 times in it.
//   database_writer FILE wal AUTOCHECKPOINT COUNT STATEMENT
//       the file switched to WAL mode with that checkpoint interval (0: none);
//       STATEMENT run COUNT times, each committed on its own.
//   database_writer FILE hold STATEMENT
//       holds the file as another program does while it saves: a one-page
//       cache, BEGIN EXCLUSIVE, STATEMENT run once, then "ready"; it goes on
//       running it (at most 20 times more) until a line on its standard
//       input, then commits and writes "committed".
//   database_writer FILE steps FIRST STATEMENT
//       a write in the steps another program's long save goes through, each
//       one after a line on its standard input: BEGIN IMMEDIATE and FIRST
//       (its write lock and a live journal, nothing of it in the file yet),
//       then "begun"; a one-page cache and STATEMENT 20 times, so that its
//       pages spill into the file under the file's exclusive lock, then
//       "spilled"; the commit, then "committed".
//   database_writer FILE count STATEMENT
//       another copy's burst of commits, as an import makes them: STATEMENT,
//       its ?1 bound to 1, 2, 3 ..., committed on its own every 2 ms, each
//       number written once committed, until a line on its standard input;
//       then "done". A commit waits for a held file as long as a test may
//       last.
//   database_writer FILE save LIMIT
//       saves its standard input into FILE as the program saves its
//       settings, its files limited to LIMIT bytes; exits 0 when the save
//       reported that the file grew too large, 1 when it claimed success, 2
//       for any other failure.
//
// No flushes: what lies in the files counts, not what reached the disk.
// Then it writes "ready" on its standard output and waits for its standard
// input to close; it never closes the database. Failures go to standard
// error with an exit code of their own. Whatever the test does, it ends by
// itself: a test that goes away closes its standard input.
#include "platform/Files.h"

#include <sqlite3.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <string>
#include <sys/resource.h>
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

// Waits for a line on the standard input; false at its end.
bool NextLine() {
    char c = 0;
    while (::read(STDIN_FILENO, &c, 1) > 0)
        if (c == '\n') return true;
    return false;
}

// A word on a line of its own, told at once.
void Say(const char* word) {
    std::fputs(word, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Says it is ready and waits; the database stays open until the process dies.
[[noreturn]] void WaitForTheEnd() {
    char c = 0;
    while (::read(STDIN_FILENO, &c, 1) > 0) {}
    // The test went away without killing it: leave as a kill would.
    std::_Exit(0);
}

[[noreturn]] void ReadyThenWait() {
    Say("ready");
    WaitForTheEnd();
}

// Whether a line (or the end) waits on the standard input, without waiting.
bool InputWaiting() {
    pollfd in{STDIN_FILENO, POLLIN, 0};
    return ::poll(&in, 1, 0) > 0;
}

[[noreturn]] void Hold(sqlite3* db, const char* statement) {
    Run(db, "PRAGMA cache_size=1; BEGIN EXCLUSIVE", "begin");
    Run(db, statement, "statement");
    Say("ready");
    for (int i = 0; i < 20 && !InputWaiting(); ++i) Run(db, statement, "statement");
    (void)NextLine();  // at the end of the input too
    Run(db, "COMMIT", "commit");
    Say("committed");
    WaitForTheEnd();
}

[[noreturn]] void Count(sqlite3* db, const char* statement) {
    sqlite3_busy_timeout(db, 120000);
    Run(db, "PRAGMA synchronous=OFF", "synchronous");
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, statement, -1, &st, nullptr) != SQLITE_OK) Fail(db, "statement", 3);
    for (int i = 1; !InputWaiting(); ++i) {
        sqlite3_bind_int(st, 1, i);
        if (sqlite3_step(st) != SQLITE_DONE) Fail(db, "statement", 3);
        sqlite3_reset(st);
        Say(std::to_string(i).c_str());
        ::usleep(2000);
    }
    sqlite3_finalize(st);
    Say("done");
    WaitForTheEnd();
}

// A test that went away ends it as a kill would, the write unfinished.
[[noreturn]] void InSteps(sqlite3* db, const char* first, const char* statement) {
    Run(db, "PRAGMA synchronous=OFF; BEGIN IMMEDIATE", "begin");
    Run(db, first, "first");
    Say("begun");
    if (!NextLine()) std::_Exit(0);
    Run(db, "PRAGMA cache_size=1", "cache_size");
    for (int i = 0; i < 20; ++i) Run(db, statement, "statement");
    Say("spilled");
    if (!NextLine()) std::_Exit(0);
    Run(db, "COMMIT", "commit");
    Say("committed");
    WaitForTheEnd();
}

// The save's own failure for a file that may not grow so large is the one
// looked for; the signal such a write raises is ignored, as root ignores
// the limit otherwise.
[[noreturn]] void SaveUnderLimit(const char* path, const char* limit) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit small{};
    getrlimit(RLIMIT_FSIZE, &small);
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = ::read(STDIN_FILENO, buf, sizeof buf)) > 0;) text.append(buf, size_t(n));
    small.rlim_cur = rlim_t(std::atoll(limit));
    if (setrlimit(RLIMIT_FSIZE, &small) != 0) Fail(nullptr, "setrlimit", 3);
    const orv::Status saved = orv::SaveTextFileAtomically(QString::fromUtf8(path), QString::fromStdString(text));
    std::_Exit(saved ? 1 : saved.Code() == EFBIG ? 0 : 2);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fputs(
            "usage: database_writer FILE journal STATEMENT | FILE wal AUTOCHECKPOINT COUNT STATEMENT | "
            "FILE hold STATEMENT | FILE steps FIRST STATEMENT | FILE count STATEMENT | FILE save LIMIT\n",
            stderr);
        return 2;
    }
    const std::string mode = argv[2];
    if (mode == "save") SaveUnderLimit(argv[1], argv[3]);
    const bool wal = mode == "wal";
    if (!wal && mode != "journal" && mode != "hold" && mode != "steps" && mode != "count") Fail(nullptr, "mode", 2);
    if (wal && argc < 6) Fail(nullptr, "wal needs AUTOCHECKPOINT COUNT STATEMENT", 2);
    if (mode == "steps" && argc < 5) Fail(nullptr, "steps needs FIRST STATEMENT", 2);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) Fail(db, "open", 4);
    sqlite3_busy_timeout(db, 5000);
    if (mode == "hold") Hold(db, argv[3]);
    if (mode == "steps") InSteps(db, argv[3], argv[4]);
    if (mode == "count") Count(db, argv[3]);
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
