#include "platform/TrialView.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <limits>
#include <map>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace orv {

namespace {

// A private file in `dir`, its name removed at once: nobody else opens it,
// and nothing of it stays, whatever ends the trial. -1 with errno set when
// none can be made.
int MakePrivateFile(const std::string& dir) {
    std::string name = dir + "/orvalen-trial-XXXXXX";
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd >= 0) ::unlink(name.c_str());
    return fd;
}

// One block of a file that SQLite wrote: in memory, or at `at` in the
// view's private file.
struct Slot {
    std::unique_ptr<char[]> bytes;
    sqlite3_int64 at = -1;
};

// Where the blocks SQLite writes are kept: in memory up to the bound, the
// rest in a private file made at the first need. A block is one page of the
// database, so the file grows by no more than the pages SQLite put back.
class PageStore {
public:
    explicit PageStore(sqlite3_int64 bound) : bound_(bound) {}
    ~PageStore() {
        if (fd_ >= 0) ::close(fd_);
    }
    PageStore(const PageStore&) = delete;
    PageStore& operator=(const PageStore&) = delete;

    sqlite3_int64 block() const { return block_; }
    // The database's page size, taken while nothing is kept yet.
    void SetBlock(int size) {
        if (kept_ == 0 && size >= 512 && size <= 65536 && (size & (size - 1)) == 0) block_ = size;
    }
    // Room for a new block; false, with the reason kept, when there is none.
    bool Make(Slot& slot) {
        if (inMemory_ + block_ <= bound_) {
            slot.bytes.reset(new (std::nothrow) char[size_t(block_)]);
            if (slot.bytes) {
                inMemory_ += block_;
                memoryPeak_ = std::max(memoryPeak_, inMemory_);
                ++kept_;
                return true;
            }
            // Out of memory: the file may still take it.
        }
        if (fd_ < 0 && !OpenFile()) return false;
        if (!freeInFile_.empty()) {
            slot.at = freeInFile_.back();
            freeInFile_.pop_back();
        } else {
            slot.at = fileEnd_;
            fileEnd_ += block_;
        }
        ++kept_;
        return true;
    }
    void Release(Slot& slot) noexcept {
        if (slot.bytes) {
            slot.bytes.reset();
            inMemory_ -= block_;
        } else if (slot.at >= 0) {
            // A place that cannot be remembered is only not used again.
            try {
                freeInFile_.push_back(slot.at);
            } catch (...) {}
        } else {
            return;
        }
        slot.at = -1;
        --kept_;
    }
    bool Put(const Slot& slot, sqlite3_int64 within, const char* data, sqlite3_int64 n) {
        if (slot.bytes) {
            std::memcpy(slot.bytes.get() + within, data, size_t(n));
            return true;
        }
        const int error = Whole(n, [&](sqlite3_int64 done) {
            return ::pwrite(fd_, data + done, size_t(n - done), off_t(slot.at + within + done));
        });
        return !error || Fail("the trial's pages cannot be written to its temporary file in " + dir_, error);
    }
    bool Get(const Slot& slot, sqlite3_int64 within, char* out, sqlite3_int64 n) {
        if (slot.bytes) {
            std::memcpy(out, slot.bytes.get() + within, size_t(n));
            return true;
        }
        const int error = Whole(n, [&](sqlite3_int64 done) {
            return ::pread(fd_, out + done, size_t(n - done), off_t(slot.at + within + done));
        });
        return !error || Fail("the trial's pages cannot be read from its temporary file in " + dir_, error);
    }
    // One block's worth of room to build a block in.
    char* Scratch() {
        scratch_.resize(size_t(block_));
        return scratch_.data();
    }

    // The first failure is the one said; `error` is the system's, if any.
    bool Fail(const std::string& why, int error = 0) noexcept {
        if (failed_) return false;
        failed_ = true;
        try {
            failure_ = error ? why + ": " + std::strerror(error) : why;
        } catch (...) {
            failure_ = noMemory_;
        }
        return false;
    }
    void FailForMemory() noexcept {
        if (failed_) return;
        failed_ = true;
        failure_ = noMemory_;
    }
    const std::string& failure() const { return failure_; }
    TrialUse used() const { return {.memoryPeak = memoryPeak_, .diskPeak = fileEnd_}; }

private:
    // All `n` bytes of a read or write of the file, however the system cuts
    // it; the system's error number, or 0.
    template <typename Io>
    static int Whole(sqlite3_int64 n, Io io) {
        for (sqlite3_int64 done = 0; done < n;) {
            const ssize_t moved = io(done);
            if (moved < 0 && errno == EINTR) continue;
            if (moved < 0) return errno;
            if (moved == 0) return EIO;
            done += moved;
        }
        return 0;
    }
    bool OpenFile() {
        dir_ = TrialView::TemporaryFolder();
        fd_ = MakePrivateFile(dir_);
        if (fd_ < 0)
            return Fail("the trial's pages do not fit in memory, and no temporary file for them can be made in " + dir_,
                        errno);
        return true;
    }

    sqlite3_int64 bound_;
    sqlite3_int64 block_ = 4096;
    sqlite3_int64 inMemory_ = 0, memoryPeak_ = 0;
    sqlite3_int64 fileEnd_ = 0;
    sqlite3_int64 kept_ = 0;
    std::vector<sqlite3_int64> freeInFile_;
    std::vector<char> scratch_;
    int fd_ = -1;
    std::string dir_;
    bool failed_ = false;
    std::string failure_;
    // Short enough to need no allocation: it is what is said when none can be made.
    const std::string noMemory_ = "out of memory";
};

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

// What the view keeps of one file: the blocks SQLite wrote, its size as
// SQLite made it, how much of the file itself still shows through, and what
// SQLite wrote past that.
struct Content {
    std::map<sqlite3_int64, Slot> written;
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
    TrialView::Files* files = nullptr;
    sqlite3_file* real = nullptr;
    Content* content = nullptr;
    Content own;  // a file without a name is the view's alone
};

}  // namespace

struct TrialView::Files {
    explicit Files(sqlite3_int64 bound) : store(bound) {}
    sqlite3_vfs vfs{};
    sqlite3_vfs* root = nullptr;
    std::string name;
    bool registered = false;
    PageStore store;
    std::map<std::string, Content, std::less<>> contents;
};

namespace {

TrialView::Files& FilesOf(sqlite3_vfs* vfs) { return *static_cast<TrialView::Files*>(vfs->pAppData); }
ViewFile& Of(sqlite3_file* f) { return *reinterpret_cast<ViewFile*>(f); }

// SQLite is C: nothing may be thrown through it. An allocation that fails is
// its out-of-memory answer, and the view keeps the reason.
template <typename Fn>
int Guarded(TrialView::Files& files, Fn&& fn) noexcept {
    try {
        return fn();
    } catch (const std::bad_alloc&) {
        files.store.FailForMemory();
        return SQLITE_IOERR_NOMEM;
    } catch (...) {
        files.store.Fail("the trial failed in its own view");
        return SQLITE_IOERR;
    }
}

void Forget(PageStore& store, Content& c) {
    for (auto& [index, slot] : c.written) store.Release(slot);
    c.written.clear();
}

// Reads `n` bytes at `offset` of the file itself below its limit; zeros
// past it.
int ReadReal(ViewFile& f, char* out, sqlite3_int64 n, sqlite3_int64 offset) {
    const sqlite3_int64 fromFile = std::clamp<sqlite3_int64>(f.content->realLimit - offset, 0, n);
    std::memset(out + fromFile, 0, size_t(n - fromFile));
    if (fromFile == 0 || !f.real) return SQLITE_OK;
    const int rc = f.real->pMethods->xRead(f.real, out, int(fromFile), offset);
    return rc == SQLITE_IOERR_SHORT_READ ? SQLITE_OK : rc;
}

int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    ViewFile& f = Of(file);
    return Guarded(*f.files, [&] {
        PageStore& store = f.files->store;
        const sqlite3_int64 block = store.block();
        char* out = static_cast<char*>(buffer);
        const sqlite3_int64 available = std::clamp<sqlite3_int64>(f.content->size - offset, 0, amount);
        std::memset(out + available, 0, size_t(amount - available));
        for (sqlite3_int64 done = 0; done < available;) {
            const sqlite3_int64 at = offset + done, within = at % block;
            const sqlite3_int64 n = std::min(available - done, block - within);
            const auto kept = f.content->written.find(at / block);
            if (kept != f.content->written.end()) {
                if (!store.Get(kept->second, within, out + done, n)) return SQLITE_IOERR_READ;
            } else if (const int rc = ReadReal(f, out + done, n, at); rc != SQLITE_OK) {
                return rc;
            }
            done += n;
        }
        return available < amount ? SQLITE_IOERR_SHORT_READ : SQLITE_OK;
    });
}

// A block SQLite writes for the first time, whole: what it does not write
// comes from the file.
bool MakeBlock(ViewFile& f, Slot& slot, sqlite3_int64 index, sqlite3_int64 within, const char* in, sqlite3_int64 n,
               int& rc) {
    PageStore& store = f.files->store;
    const sqlite3_int64 block = store.block();
    if (!store.Make(slot)) return false;
    const char* whole = in;
    if (n < block) {
        char* built = store.Scratch();
        if ((rc = ReadReal(f, built, block, index * block)) != SQLITE_OK) return false;
        std::memcpy(built + within, in, size_t(n));
        whole = built;
    }
    return store.Put(slot, 0, whole, block);
}

int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    ViewFile& f = Of(file);
    return Guarded(*f.files, [&] {
        PageStore& store = f.files->store;
        Content& c = *f.content;
        const sqlite3_int64 block = store.block();
        const char* in = static_cast<const char*>(buffer);
        for (sqlite3_int64 done = 0; done < amount;) {
            const sqlite3_int64 at = offset + done, index = at / block, within = at % block;
            const sqlite3_int64 n = std::min<sqlite3_int64>(amount - done, block - within);
            auto [kept, fresh] = c.written.try_emplace(index);
            if (fresh) {
                int rc = SQLITE_IOERR_WRITE;
                if (!MakeBlock(f, kept->second, index, within, in + done, n, rc)) {
                    store.Release(kept->second);
                    c.written.erase(kept);
                    return rc;
                }
            } else if (!store.Put(kept->second, within, in + done, n)) {
                return SQLITE_IOERR_WRITE;
            }
            done += n;
        }
        c.size = std::max(c.size, offset + amount);
        if (offset + amount > c.realLimit)
            Mark(c.stand, std::max(offset, c.realLimit), offset + amount, !AllZeros(in, amount));
        return SQLITE_OK;
    });
}

int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    ViewFile& f = Of(file);
    return Guarded(*f.files, [&] {
        PageStore& store = f.files->store;
        Content& c = *f.content;
        const sqlite3_int64 block = store.block();
        c.size = size;
        c.realLimit = std::min(c.realLimit, size);
        for (auto at = c.written.lower_bound((size + block - 1) / block); at != c.written.end();
             at = c.written.erase(at))
            store.Release(at->second);
        if (const auto last = c.written.find(size / block); last != c.written.end()) {
            const sqlite3_int64 within = size % block;
            char* zeros = store.Scratch();
            std::memset(zeros, 0, size_t(block - within));
            if (!store.Put(last->second, within, zeros, block - within)) return SQLITE_IOERR_TRUNCATE;
        }
        Mark(c.stand, size, std::numeric_limits<sqlite3_int64>::max(), false);
        return SQLITE_OK;
    });
}

int Close(sqlite3_file* file) {
    ViewFile& f = Of(file);
    if (f.real) {
        f.real->pMethods->xClose(f.real);
        sqlite3_free(f.real);
    }
    Forget(f.files->store, f.own);
    f.~ViewFile();
    return SQLITE_OK;
}

int Sync(sqlite3_file*, int) { return SQLITE_OK; }
int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    *size = Of(file).content->size;
    return SQLITE_OK;
}
// A reader's lock is taken on the file itself, so that the trial waits for
// another program that writes it, as any connection does, and holds off its
// writes while it reads. A writer's lock is the view's own: nothing of the
// file is written.
int Lock(sqlite3_file* file, int level) {
    sqlite3_file* real = Of(file).real;
    return level == SQLITE_LOCK_SHARED && real ? real->pMethods->xLock(real, level) : SQLITE_OK;
}
int Unlock(sqlite3_file* file, int level) {
    sqlite3_file* real = Of(file).real;
    return level == SQLITE_LOCK_NONE && real ? real->pMethods->xUnlock(real, level) : SQLITE_OK;
}
// A journal is hot only when no other program is writing with it.
int CheckReservedLock(sqlite3_file* file, int* reserved) {
    sqlite3_file* real = Of(file).real;
    *reserved = 0;
    return real ? real->pMethods->xCheckReservedLock(real, reserved) : SQLITE_OK;
}
int FileControl(sqlite3_file*, int, void*) { return SQLITE_NOTFOUND; }
// As the system's files say; the journal's own header says what it was written with.
int SectorSize(sqlite3_file*) { return 4096; }
int DeviceCharacteristics(sqlite3_file*) { return 0; }

int ShmMap(sqlite3_file* file, int region, int regionSize, int extend, void volatile** out) {
    ViewFile& f = Of(file);
    *out = nullptr;
    return Guarded(*f.files, [&] {
        std::vector<std::vector<char>>& shm = f.content->shm;
        if (size_t(region) >= shm.size()) {
            if (!extend) return SQLITE_OK;
            shm.resize(size_t(region) + 1);
        }
        if (shm[size_t(region)].empty()) shm[size_t(region)].assign(size_t(regionSize), 0);
        *out = shm[size_t(region)].data();
        return SQLITE_OK;
    });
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

// The page size a database's header gives (1 stands for 65536); 0 when
// it cannot be read.
int PageSizeOf(sqlite3_file* real) {
    unsigned char size[2] = {};
    if (real->pMethods->xRead(real, size, 2, 16) != SQLITE_OK) return 0;
    const int given = size[0] << 8 | size[1];
    return given == 1 ? 65536 : given;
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

int OpenNamed(TrialView::Files& files, const char* name, ViewFile& f, int flags) {
    const auto known = files.contents.find(std::string_view(name));
    const bool gone = known != files.contents.end() && known->second.deleted;
    if (!gone) f.real = OpenReal(files.root, name, flags);
    if (!f.real && !gone && known == files.contents.end() && !(flags & SQLITE_OPEN_CREATE)) return SQLITE_CANTOPEN;
    if (f.real && (flags & SQLITE_OPEN_MAIN_DB)) files.store.SetBlock(PageSizeOf(f.real));
    f.content = &ContentOf(files, name, f.real);
    f.content->deleted = false;
    return SQLITE_OK;
}

int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    TrialView::Files& files = FilesOf(vfs);
    ViewFile* f = new (file) ViewFile;
    f->files = &files;
    f->content = &f->own;
    const int rc = name ? Guarded(files, [&] { return OpenNamed(files, name, *f, flags); }) : SQLITE_OK;
    if (rc != SQLITE_OK) {
        if (f->real) {
            f->real->pMethods->xClose(f->real);
            sqlite3_free(f->real);
        }
        f->~ViewFile();
        return rc == SQLITE_IOERR_NOMEM ? SQLITE_NOMEM : rc;
    }
    f->base.pMethods = &kMethods;
    if (outFlags) *outFlags = flags;
    return SQLITE_OK;
}

int Delete(sqlite3_vfs* vfs, const char* name, int) {
    TrialView::Files& files = FilesOf(vfs);
    return Guarded(files, [&] {
        Content& c = files.contents[name];
        Forget(files.store, c);
        c = Content{};
        c.deleted = true;
        return SQLITE_OK;
    });
}

// Every question is whether the file is there: what the view writes stays in
// the view, so a file that is there may be written.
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

TrialView::TrialView(std::int64_t memoryBound) : files_(std::make_unique<Files>(memoryBound)) {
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

std::string TrialView::TemporaryFolder() {
    const char* tmp = std::getenv("TMPDIR");
    return tmp && *tmp ? tmp : "/tmp";
}

TrialView::FolderState TrialView::StateOf(const std::string& folder) {
    const int fd = MakePrivateFile(folder);
    if (fd >= 0) {
        ::close(fd);
        return FolderState::Writable;
    }
    switch (errno) {
    case ENOENT:
    case ENOTDIR: return FolderState::Missing;
    case EACCES:
    case EPERM:
    case EROFS: return FolderState::NotWritable;
    default: return FolderState::Writable;
    }
}

const char* TrialView::VfsName() const { return files_->name.c_str(); }
bool TrialView::ok() const { return files_->registered; }
const std::string& TrialView::Failure() const { return files_->store.failure(); }
TrialUse TrialView::Used() const { return files_->store.used(); }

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
