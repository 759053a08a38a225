#include "platform/Files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <cerrno>
#include <filesystem>
#include <system_error>
#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#include <cstring>

namespace orv {

namespace {

QString gBundleOverride;

// Qt reports the system's message but not its number; errno still holds it
// right after the failed call. Where it holds nothing, use Qt's error kind.
Status fail(int savedErrno, int qtError, const QString& message) {
    return Failure{savedErrno ? savedErrno : qtError, message};
}

Status failFile(const QFileDevice& f, int savedErrno) {
    return fail(savedErrno, int(f.error()), f.fileName() + ": " + f.errorString());
}

Status failErrno(const QString& path, int e) {
    return fail(e, 0, path + ": " + QString::fromLocal8Bit(std::strerror(e)));
}

}  // namespace

FolderItem::FolderItem(const QString& path) : path_(path.isEmpty() ? QString() : QDir::cleanPath(path)) {}

QString FolderItem::Name() const { return QFileInfo(path_).fileName(); }
bool FolderItem::Exists() const { return IsValid() && QFileInfo::exists(path_); }
bool FolderItem::IsFolder() const { return IsValid() && QFileInfo(path_).isDir(); }
int64_t FolderItem::Length() const { return QFileInfo(path_).size(); }

FolderItem FolderItem::Parent() const {
    if (!IsValid() || QDir(path_).isRoot()) return {};
    return FolderItem(QFileInfo(path_).absolutePath());
}

FolderItem FolderItem::Child(const QString& name) const {
    if (!IsValid() || name.isEmpty() || name.contains('/') || name == "." || name == "..") return {};
    return FolderItem(path_ + '/' + name);
}

QList<FolderItem> FolderItem::Children() const {
    QList<FolderItem> out;
    if (!IsFolder()) return out;
    const auto names =
        QDir(path_).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& n : names) out << Child(n);
    return out;
}

Status FolderItem::CreateFolder() const {
    if (!IsValid()) return fail(ENOENT, 0, QStringLiteral("No folder given"));
    if (IsFolder()) return {};
    if (Exists()) return failErrno(path_, EEXIST);
    errno = 0;
    if (!QDir().mkpath(path_)) return failErrno(path_, errno ? errno : EACCES);
    return {};
}

Status FolderItem::CreatePrivateFolder() const {
    if (!IsValid()) return fail(ENOENT, 0, QStringLiteral("No folder given"));
    if (IsFolder()) return {};
    if (Exists()) return failErrno(path_, EEXIST);
    // Only the folder itself is ours: missing parents are made as any folder.
    if (Status parent = Parent().CreateFolder(); !parent) return parent;
    errno = 0;
    if (!QDir().mkdir(path_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return failErrno(path_, errno ? errno : EACCES);
    return {};
}

Status FolderItem::Delete() const {
    if (!Exists() && !QFileInfo(path_).isSymLink()) return {};
    errno = 0;
    bool done = IsFolder() && !QFileInfo(path_).isSymLink() ? QDir(path_).removeRecursively() : QFile::remove(path_);
    if (!done) return failErrno(path_, errno ? errno : EACCES);
    return {};
}

Status FolderItem::MakePrivate() const {
#ifdef Q_OS_UNIX
    const QFileInfo info(path_);
    if (!IsValid() || info.isSymLink()) return {};
    struct stat st {};
    if (::lstat(QFile::encodeName(path_).constData(), &st) != 0) return failErrno(path_, errno);
    const mode_t mode = st.st_mode & 07777;
    if ((mode & 077) != 0 && ::chmod(QFile::encodeName(path_).constData(), mode & ~mode_t(077)) != 0)
        return failErrno(path_, errno);
    if (info.isDir())
        for (const FolderItem& c : Children())
            if (Status done = c.MakePrivate(); !done) return done;
#endif
    return {};
}

// Data is written to the end and pushed to the file before the rename: with
// a text under Qt's buffer size, a full disk shows only at the flush, and a
// rename after a failed flush would put a cut file over the old one.
static Status writeAndCommit(QSaveFile& out, const QByteArray& bytes) {
    errno = 0;
    if (out.write(bytes) != bytes.size()) return failFile(out, errno);
    errno = 0;
    if (!out.flush() || out.error() != QFileDevice::NoError) {
        const Status failed = failFile(out, errno);
        out.cancelWriting();
        return failed;
    }
    errno = 0;
    if (!out.commit()) return failFile(out, errno);
    return {};
}

static Status copyBytes(QFile& in, QFile& out) {
    while (!in.atEnd()) {
        errno = 0;
        const QByteArray buf = in.read(1 << 20);
        if (in.error() != QFileDevice::NoError) return failFile(in, errno);
        errno = 0;
        if (out.write(buf) != buf.size()) return failFile(out, errno);
    }
    errno = 0;
    if (!out.flush()) return failFile(out, errno);
    return {};
}

// The link itself, its target text unchanged, made beside the destination
// and renamed over it as a file copy is.
static Status copyLink(const QString& from, const QString& to, bool replace) {
    namespace fs = std::filesystem;
    const QFileInfo existing(to);
    if ((existing.exists() || existing.isSymLink()) && !replace) return {};
    const fs::path target(QFile::encodeName(to).toStdString());
    fs::path temp = target;
    temp += ".copying";
    std::error_code ec, ignored;
    // Left by an earlier copy; one that stays makes copy_symlink fail, which is reported.
    fs::remove(temp, ignored);
    fs::copy_symlink(fs::path(QFile::encodeName(from).toStdString()), temp, ec);
    if (!ec) fs::rename(temp, target, ec);
    if (!ec) return {};
    // The failure reported is the copy's; a temporary that stays goes with the next copy.
    fs::remove(temp, ignored);
    return fail(ec.value(), 0, to + ": " + QString::fromStdString(ec.message()));
}

// Written beside the destination under a name of its own, private from its
// creation, and renamed over it once it is whole and on the disk.
static Status copyFile(const QString& from, const QString& to, bool replace) {
    if (QFileInfo::exists(to) && !replace) return {};
    QFile in(from);
    errno = 0;
    if (!in.open(QIODevice::ReadOnly)) return failFile(in, errno);
    const QString temp = to + QStringLiteral(".part");
    // Left by an earlier copy; one that stays makes the open below fail, which is reported.
    QFile::remove(temp);
    QFile out(temp);
    errno = 0;
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner))
        return failFile(out, errno);
    Status done = copyBytes(in, out);
    out.close();
    if (done) done = SyncAndRename(temp, to);
    // The failure reported is the copy's; a temporary that stays goes with the next copy.
    if (!done) QFile::remove(temp);
    return done;
}

Status FolderItem::CopyTo(const FolderItem& dest, bool replace) const {
    if (!Exists()) return failErrno(path_, ENOENT);
    if (!dest.IsValid()) return fail(ENOENT, 0, QStringLiteral("No destination given"));
    if (!IsFolder()) return copyFile(path_, dest.path_, replace);
    if (Status made = dest.CreateFolder(); !made) return made;
    for (const FolderItem& c : Children()) {
        const FolderItem into = dest.Child(c.Name());
        const Status done =
            QFileInfo(c.path_).isSymLink() ? copyLink(c.path_, into.path_, replace) : c.CopyTo(into, replace);
        if (!done) return done;
    }
    return {};
}

Status CreatePrivateFile(const QString& path) {
    QFile f(path);
    errno = 0;
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner))
        return failFile(f, errno);
    return {};
}

Status SyncAndRename(const QString& temp, const QString& destination) {
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(temp).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return failErrno(temp, errno);
    const int synced = ::fsync(fd);
    const int syncErrno = errno;
    ::close(fd);
    if (synced != 0) return failErrno(temp, syncErrno);
    if (::rename(QFile::encodeName(temp).constData(), QFile::encodeName(destination).constData()) != 0)
        return failErrno(destination, errno);
    // The new name lives in the folder: it reaches the disk with the folder.
    // The rename is done either way: where the folder cannot be flushed (some
    // file systems refuse it), the system's own flush takes it there later.
    const QByteArray folder = QFile::encodeName(QFileInfo(destination).absolutePath());
    if (const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
    return {};
#else
    // One that cannot go makes the rename below fail, which is reported.
    QFile::remove(destination);
    if (!QFile::rename(temp, destination)) return failErrno(destination, EACCES);
    return {};
#endif
}

bool RenameFile(const QString& from, const QString& to) { return QFile::rename(from, to); }

QString LinkedFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.isSymLink()) return path;
    const QString target = info.canonicalFilePath();
    return target.isEmpty() ? path : target;
}

QStringList SplitLines(const QString& text) {
    QString t = text;
    t.replace("\r\n", "\n").replace('\r', '\n');
    return t.split('\n');
}

Result<QString> ReadTextFile(const QString& path) {
    QFile f(path);
    errno = 0;
    if (!f.open(QIODevice::ReadOnly)) return failFile(f, errno).Why();
    errno = 0;
    QByteArray all = f.readAll();
    if (f.error() != QFileDevice::NoError) return failFile(f, errno).Why();
    return QString::fromUtf8(all);
}

Result<QStringList> ReadTextLines(const QString& path) {
    Result<QString> text = ReadTextFile(path);
    if (!text) return text.Why();
    QStringList lines = SplitLines(*text);
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();  // the final line end
    return lines;
}

Status WriteTextFile(const QString& path, const QString& text) {
    QFile f(path);
    errno = 0;
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return failFile(f, errno);
    const QByteArray bytes = text.toUtf8();
    errno = 0;
    if (f.write(bytes) != bytes.size() || !f.flush()) return failFile(f, errno);
    return {};
}

Status SaveTextFileAtomically(const QString& path, const QString& text) {
    QSaveFile f(path);
    errno = 0;
    if (!f.open(QIODevice::WriteOnly)) return failFile(f, errno);
    // Settings name the database and the last user: for their owner only.
    if (!f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        const Status failed = failFile(f, errno);
        f.cancelWriting();
        return failed;
    }
    return writeAndCommit(f, text.toUtf8());
}

QString DataFolder() { return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Orvalen Data"; }

QString BundleFolder() {
    if (!gBundleOverride.isEmpty()) return gBundleOverride;
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../share/orvalen");
}

void SetBundleFolder(const QString& path) { gBundleOverride = path; }

}  // namespace orv
