#pragma once
// A private view of database files for a trial: SQLite reads them through it
// and may do all that a connection that writes does (roll a hot journal
// back, index and read a log, check the file) while nothing reaches the
// files themselves. What it writes is kept in the view, as much as it
// writes: a roll-back costs the size of the pages it puts back, not a copy
// of the file. Those pages stay in memory up to a bound; past it they go to
// a private temporary file (its name removed as soon as it is made, so that
// nothing of it outlives the view), which is made only when needed. A trial
// that can keep no more pages fails with the reason (Failure()), as a write
// that fails; no exception ever reaches SQLite, and an allocation that fails
// is SQLite's out-of-memory answer.
//
// While a statement reads, the view holds a reader's lock of the file itself
// (so a trial waits for a program that writes it, as any connection does);
// a writer's locks and the log's are its own. A write another program makes
// between two statements, or a checkpoint of its log, may so be read
// half-done: the caller compares the files before and after, and trusts a
// trial only when they did not change.
#include <cstdint>
#include <memory>
#include <string>

struct sqlite3_vfs;

namespace orv {

// What a trial kept of the pages SQLite wrote: at most at once in memory,
// and in its private file.
struct TrialUse {
    std::int64_t memoryPeak = 0;
    std::int64_t diskPeak = 0;
};

class TrialView {
public:
    // Pages SQLite writes are kept in memory up to this many bytes.
    static constexpr std::int64_t kMemoryBound = 16 << 20;

    // Registered with SQLite under a name of its own until it goes.
    explicit TrialView(std::int64_t memoryBound = kMemoryBound);
    ~TrialView();
    TrialView(const TrialView&) = delete;
    TrialView& operator=(const TrialView&) = delete;

    // The name to open a connection with (sqlite3_open_v2's last argument).
    const char* VfsName() const;
    // False when SQLite refused it: then nothing can be tried through it.
    bool ok() const;
    // Whether the bytes at `offset` of the file `name` (as SQLite names it)
    // are there as SQLite left them: the file holds them as it lay, or the
    // trial wrote them (SQLite writes a page at a time). Bytes past the
    // file's end that a truncate made room for, or that SQLite only padded
    // with a page of zeros, are not.
    bool Holds(const char* name, std::int64_t offset, std::int64_t amount) const;
    // The bytes at the start of `name` that still come from the file as it
    // lay, or from what SQLite wrote over them: Holds() vouches for every
    // one of them.
    std::int64_t AsItLay(const char* name) const;
    // Why the view could keep no more of what SQLite wrote (no memory, no
    // temporary file, no room in it); empty while it could.
    const std::string& Failure() const;
    TrialUse Used() const;
    // Where the private file is made: TMPDIR, else /tmp.
    static std::string TemporaryFolder();
    // What keeps a private file out of `folder` now, tried as a trial makes
    // one: the folder is missing (or is no folder), or it cannot be written;
    // Writable when neither, a full one included.
    enum class FolderState { Writable, Missing, NotWritable };
    [[nodiscard]] static FolderState StateOf(const std::string& folder);

    struct Files;

private:
    std::unique_ptr<Files> files_;
};

}  // namespace orv
