#include "platform/TrialView.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

namespace {

// Ranges [from, to) of a file that SQLite wrote with something in them.
using Ranges = std::map<sqlite3_int64, sqlite3_int64>;

// [from, to) marked as written with something in it, or as not.
void Mark(Ranges& ranges, sqlite3_int64 from, sqlite3_int64 to, bool written) {
    if (from >= to) return;
    auto at = ranges.upper_bound(from);
    if (at != ranges.begin() && std::prev(at)->second >= from) --at;
    sqlite3_int64 low = from, high = to;
    std::optional<std::pair<sqlite3_int64, sqlite3_int64>> before, after;
    for (; at != ranges.end() && at->first <= to; at = ranges.erase(at)) {
        if (at->first < from) before = {at->first, from};
        if (at->second > to) after = {to, at->second};
        low = std::min(low, at->first);
        high = std::max(high, at->second);
    }
    if (written) {
        ranges.emplace(low, high);
        return;
    }
    if (before) ranges.insert(*before);
    if (after) ranges.insert(*after);
}

bool AllZeros(const char* bytes, sqlite3_int64 n) {
    return n == 0 || (bytes[0] == 0 && std::memcmp(bytes, bytes + 1, size_t(n - 1)) == 0);
}

// What the view keeps of one file: the blocks SQLite wrote (each whole, the
// rest of it read from the file first), its size as SQLite made it, how
// much of the file itself still shows through, and what SQLite wrote past
// that.
constexpr sqlite3_int64 kBlock = 4096;

struct Content {
    std::map<sqlite3_int64, std::vector<char>> written;
    sqlite3_int64 size = 0;
    sqlite3_int64 realLimit = 0;  // bytes below this come from the file
    bool deleted = false;
    // Past realLimit: what SQLite wrote, other than the zeros it pads a
    // short file with (a page of them, where its journal says the file ends).
    Ranges stand;
    std::vector<std::vector<char>> shm;  // the log's index, made anew in memory
};

// One open file of the view; `real` is the file itself, opened read-only
// (none for a file SQLite makes anew or one without a name).
struct ViewFile {
    sqlite3_file base{};
    sqlite3_file* real = nullptr;
    Content* content = nullptr;
    Content own;  // a file without a name is the view's alone
};

}  // namespace

struct TrialView::Files {
    sqlite3_vfs vfs{};
    sqlite3_vfs* root = nullptr;
    std::string name;
    bool registered = false;
    std::map<std::string, Content, std::less<>> contents;
};

namespace {

TrialView::Files& FilesOf(sqlite3_vfs* vfs) { return *static_cast<TrialView::Files*>(vfs->pAppData); }
ViewFile& Of(sqlite3_file* f) { return *reinterpret_cast<ViewFile*>(f); }

// Reads `n` bytes at `offset` of the file itself below its limit; zeros
// past it.
int ReadReal(ViewFile& f, char* out, int n, sqlite3_int64 offset) {
    const sqlite3_int64 fromFile = std::clamp<sqlite3_int64>(f.content->realLimit - offset, 0, n);
    std::memset(out + fromFile, 0, size_t(n - fromFile));
    if (fromFile == 0 || !f.real) return SQLITE_OK;
    const int rc = f.real->pMethods->xRead(f.real, out, int(fromFile), offset);
    return rc == SQLITE_IOERR_SHORT_READ ? SQLITE_OK : rc;
}

std::vector<char>& Block(ViewFile& f, sqlite3_int64 index, int& rc) {
    auto [at, fresh] = f.content->written.try_emplace(index);
    if (fresh) {
        at->second.resize(size_t(kBlock));
        rc = ReadReal(f, at->second.data(), int(kBlock), index * kBlock);
    }
    return at->second;
}

int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    ViewFile& f = Of(file);
    char* out = static_cast<char*>(buffer);
    const sqlite3_int64 available = std::clamp<sqlite3_int64>(f.content->size - offset, 0, amount);
    std::memset(out + available, 0, size_t(amount - available));
    for (sqlite3_int64 done = 0; done < available;) {
        const sqlite3_int64 at = offset + done, index = at / kBlock, within = at % kBlock;
        const int n = int(std::min(available - done, kBlock - within));
        const auto block = f.content->written.find(index);
        if (block != f.content->written.end()) {
            std::memcpy(out + done, block->second.data() + within, size_t(n));
        } else if (const int rc = ReadReal(f, out + done, n, at); rc != SQLITE_OK) {
            return rc;
        }
        done += n;
    }
    return available < amount ? SQLITE_IOERR_SHORT_READ : SQLITE_OK;
}

int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    ViewFile& f = Of(file);
    const char* in = static_cast<const char*>(buffer);
    for (sqlite3_int64 done = 0; done < amount;) {
        const sqlite3_int64 at = offset + done, within = at % kBlock;
        const int n = int(std::min<sqlite3_int64>(amount - done, kBlock - within));
        int rc = SQLITE_OK;
        std::vector<char>& block = Block(f, at / kBlock, rc);
        if (rc != SQLITE_OK) return rc;
        std::memcpy(block.data() + within, in + done, size_t(n));
        done += n;
    }
    Content& c = *f.content;
    c.size = std::max(c.size, offset + amount);
    if (offset + amount > c.realLimit)
        Mark(c.stand, std::max(offset, c.realLimit), offset + amount, !AllZeros(in, amount));
    return SQLITE_OK;
}

int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    Content& c = *Of(file).content;
    c.size = size;
    c.realLimit = std::min(c.realLimit, size);
    c.written.erase(c.written.lower_bound((size + kBlock - 1) / kBlock), c.written.end());
    Mark(c.stand, size, std::numeric_limits<sqlite3_int64>::max(), false);
    if (const auto last = c.written.find(size / kBlock); last != c.written.end())
        std::fill(last->second.begin() + size % kBlock, last->second.end(), 0);
    return SQLITE_OK;
}

int Close(sqlite3_file* file) {
    ViewFile& f = Of(file);
    if (f.real) {
        f.real->pMethods->xClose(f.real);
        sqlite3_free(f.real);
    }
    f.~ViewFile();
    return SQLITE_OK;
}

int Sync(sqlite3_file*, int) { return SQLITE_OK; }
int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    *size = Of(file).content->size;
    return SQLITE_OK;
}
// The view's locks are its own: nobody else reads or writes it.
int Lock(sqlite3_file*, int) { return SQLITE_OK; }
int Unlock(sqlite3_file*, int) { return SQLITE_OK; }
int CheckReservedLock(sqlite3_file*, int* reserved) {
    *reserved = 0;
    return SQLITE_OK;
}
int FileControl(sqlite3_file*, int, void*) { return SQLITE_NOTFOUND; }
// As the system's files say; the journal's own header says what it was written with.
int SectorSize(sqlite3_file*) { return 4096; }
int DeviceCharacteristics(sqlite3_file*) { return 0; }

int ShmMap(sqlite3_file* file, int region, int regionSize, int extend, void volatile** out) {
    std::vector<std::vector<char>>& shm = Of(file).content->shm;
    *out = nullptr;
    if (size_t(region) >= shm.size()) {
        if (!extend) return SQLITE_OK;
        shm.resize(size_t(region) + 1);
    }
    if (shm[size_t(region)].empty()) shm[size_t(region)].assign(size_t(regionSize), 0);
    *out = shm[size_t(region)].data();
    return SQLITE_OK;
}
int ShmLock(sqlite3_file*, int, int, int) { return SQLITE_OK; }
void ShmBarrier(sqlite3_file*) { std::atomic_thread_fence(std::memory_order_seq_cst); }
int ShmUnmap(sqlite3_file* file, int deleteIt) {
    if (deleteIt) Of(file).content->shm.clear();
    return SQLITE_OK;
}

constexpr sqlite3_io_methods kMethods = {.iVersion = 2,
                                         .xClose = Close,
                                         .xRead = Read,
                                         .xWrite = Write,
                                         .xTruncate = Truncate,
                                         .xSync = Sync,
                                         .xFileSize = FileSize,
                                         .xLock = Lock,
                                         .xUnlock = Unlock,
                                         .xCheckReservedLock = CheckReservedLock,
                                         .xFileControl = FileControl,
                                         .xSectorSize = SectorSize,
                                         .xDeviceCharacteristics = DeviceCharacteristics,
                                         .xShmMap = ShmMap,
                                         .xShmLock = ShmLock,
                                         .xShmBarrier = ShmBarrier,
                                         .xShmUnmap = ShmUnmap,
                                         // Version 2: no memory-mapped pages.
                                         .xFetch = nullptr,
                                         .xUnfetch = nullptr};

// The file itself, read-only; none where it is not there.
sqlite3_file* OpenReal(sqlite3_vfs* root, const char* name, int flags) {
    auto* real = static_cast<sqlite3_file*>(sqlite3_malloc(root->szOsFile));
    if (!real) return nullptr;
    std::memset(real, 0, size_t(root->szOsFile));
    const int readOnly =
        (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXCLUSIVE | SQLITE_OPEN_DELETEONCLOSE)) |
        SQLITE_OPEN_READONLY;
    int out = 0;
    if (root->xOpen(root, name, real, readOnly, &out) == SQLITE_OK) return real;
    if (real->pMethods) real->pMethods->xClose(real);
    sqlite3_free(real);
    return nullptr;
}

// What SQLite sees of a name the first time: the file as it lies.
Content& ContentOf(TrialView::Files& files, const char* name, sqlite3_file* real) {
    auto [at, fresh] = files.contents.try_emplace(name);
    if (fresh && real) {
        sqlite3_int64 size = 0;
        if (real->pMethods->xFileSize(real, &size) == SQLITE_OK) at->second.size = at->second.realLimit = size;
    }
    return at->second;
}

int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    TrialView::Files& files = FilesOf(vfs);
    ViewFile* f = new (file) ViewFile;
    f->content = &f->own;
    if (name) {
        const auto known = files.contents.find(std::string_view(name));
        const bool gone = known != files.contents.end() && known->second.deleted;
        if (!gone) f->real = OpenReal(files.root, name, flags);
        if (!f->real && !gone && known == files.contents.end() && !(flags & SQLITE_OPEN_CREATE)) {
            f->~ViewFile();
            return SQLITE_CANTOPEN;
        }
        f->content = &ContentOf(files, name, f->real);
        f->content->deleted = false;
    }
    f->base.pMethods = &kMethods;
    if (outFlags) *outFlags = flags;
    return SQLITE_OK;
}

int Delete(sqlite3_vfs* vfs, const char* name, int) {
    Content& c = FilesOf(vfs).contents[name];
    c = Content{};
    c.deleted = true;
    return SQLITE_OK;
}

// Every question is whether the file is there: what the view writes stays in
// memory, so a file that is there may be written.
int Access(sqlite3_vfs* vfs, const char* name, int, int* out) {
    TrialView::Files& files = FilesOf(vfs);
    if (const auto known = files.contents.find(std::string_view(name)); known != files.contents.end()) {
        *out = !known->second.deleted;
        return SQLITE_OK;
    }
    return files.root->xAccess(files.root, name, SQLITE_ACCESS_EXISTS, out);
}

int FullPathname(sqlite3_vfs* vfs, const char* name, int n, char* out) {
    sqlite3_vfs* root = FilesOf(vfs).root;
    return root->xFullPathname(root, name, n, out);
}
int Randomness(sqlite3_vfs* vfs, int n, char* out) {
    sqlite3_vfs* root = FilesOf(vfs).root;
    return root->xRandomness(root, n, out);
}
int Sleep(sqlite3_vfs* vfs, int microseconds) {
    sqlite3_vfs* root = FilesOf(vfs).root;
    return root->xSleep(root, microseconds);
}
int CurrentTime(sqlite3_vfs* vfs, double* now) {
    sqlite3_vfs* root = FilesOf(vfs).root;
    return root->xCurrentTime(root, now);
}
int LastError(sqlite3_vfs* vfs, int n, char* out) {
    sqlite3_vfs* root = FilesOf(vfs).root;
    return root->xGetLastError ? root->xGetLastError(root, n, out) : 0;
}

}  // namespace

TrialView::TrialView() : files_(std::make_unique<Files>()) {
    files_->root = sqlite3_vfs_find(nullptr);
    if (!files_->root) return;
    // A name of its own: each view keeps its files apart.
    files_->name = "orvalen-trial-" + std::to_string(reinterpret_cast<std::uintptr_t>(files_.get()));
    // Version 1, with no loadable extensions.
    files_->vfs = sqlite3_vfs{.iVersion = 1,
                              .szOsFile = int(sizeof(ViewFile)),
                              .mxPathname = files_->root->mxPathname,
                              .pNext = nullptr,
                              .zName = files_->name.c_str(),
                              .pAppData = files_.get(),
                              .xOpen = Open,
                              .xDelete = Delete,
                              .xAccess = Access,
                              .xFullPathname = FullPathname,
                              .xDlOpen = nullptr,
                              .xDlError = nullptr,
                              .xDlSym = nullptr,
                              .xDlClose = nullptr,
                              .xRandomness = Randomness,
                              .xSleep = Sleep,
                              .xCurrentTime = CurrentTime,
                              .xGetLastError = LastError,
                              .xCurrentTimeInt64 = nullptr,
                              .xSetSystemCall = nullptr,
                              .xGetSystemCall = nullptr,
                              .xNextSystemCall = nullptr};
    files_->registered = sqlite3_vfs_register(&files_->vfs, 0) == SQLITE_OK;
}

TrialView::~TrialView() {
    if (files_->registered) sqlite3_vfs_unregister(&files_->vfs);
}

const char* TrialView::VfsName() const { return files_->name.c_str(); }
bool TrialView::ok() const { return files_->registered; }

std::int64_t TrialView::AsItLay(const char* name) const {
    const auto known = files_->contents.find(std::string_view(name));
    return known == files_->contents.end() ? 0 : known->second.realLimit;
}

bool TrialView::Holds(const char* name, std::int64_t offset, std::int64_t amount) const {
    const auto known = files_->contents.find(std::string_view(name));
    if (known == files_->contents.end()) return false;
    const Content& c = known->second;
    const std::int64_t end = offset + amount, from = std::max<std::int64_t>(offset, c.realLimit);
    if (end > c.size) return false;
    if (from >= end) return true;
    auto range = c.stand.upper_bound(from);
    if (range == c.stand.begin()) return false;
    --range;
    return range->first <= from && range->second >= end;
}

}  // namespace orv
