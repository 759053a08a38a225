#include "platform/Files.h"

#include "platform/UiServices.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>

namespace orv {

namespace {

QString gBundleOverride;

// Qt reports the system's message but not its number; errno still holds it
// right after the failed call. Where it holds nothing, use Qt's error kind.
bool fail(IoError* error, int savedErrno, int qtError, const QString& message) {
    if (error) {
        error->code = savedErrno ? savedErrno : qtError;
        error->message = message;
    }
    return false;
}

bool failFile(IoError* error, const QFileDevice& f, int savedErrno) {
    return fail(error, savedErrno, int(f.error()), f.fileName() + ": " + f.errorString());
}

bool ok(IoError* error) {
    if (error) error->clear();
    return true;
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
    const auto names = QDir(path_).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                             QDir::Name);
    for (const QString& n : names) out << Child(n);
    return out;
}

bool FolderItem::CreateFolder(IoError* error) const {
    if (!IsValid()) return fail(error, ENOENT, 0, QStringLiteral("No folder given"));
    if (IsFolder()) return ok(error);
    if (Exists()) return fail(error, EEXIST, 0, path_ + ": " + QString::fromLocal8Bit(std::strerror(EEXIST)));
    errno = 0;
    if (!QDir().mkpath(path_)) {
        int e = errno ? errno : EACCES;
        return fail(error, e, 0, path_ + ": " + QString::fromLocal8Bit(std::strerror(e)));
    }
    return ok(error);
}

bool FolderItem::Delete(IoError* error) const {
    if (!Exists() && !QFileInfo(path_).isSymLink()) return ok(error);
    errno = 0;
    bool done = IsFolder() && !QFileInfo(path_).isSymLink() ? QDir(path_).removeRecursively() : QFile::remove(path_);
    if (!done) {
        int e = errno ? errno : EACCES;
        return fail(error, e, 0, path_ + ": " + QString::fromLocal8Bit(std::strerror(e)));
    }
    return ok(error);
}

static bool copyFile(const QString& from, const QString& to, bool replace, IoError* error) {
    if (QFileInfo::exists(to) && !replace) return ok(error);
    QFile in(from);
    errno = 0;
    if (!in.open(QIODevice::ReadOnly)) return failFile(error, in, errno);
    QSaveFile out(to);
    errno = 0;
    if (!out.open(QIODevice::WriteOnly)) return failFile(error, out, errno);
    QByteArray buf;
    while (!in.atEnd()) {
        errno = 0;
        buf = in.read(1 << 20);
        if (in.error() != QFileDevice::NoError) return failFile(error, in, errno);
        errno = 0;
        if (out.write(buf) != buf.size()) return failFile(error, out, errno);
    }
    errno = 0;
    if (!out.commit()) return failFile(error, out, errno);
    QFile::setPermissions(to, in.permissions());
    return ok(error);
}

bool FolderItem::CopyTo(const FolderItem& dest, bool replace, IoError* error) const {
    if (!Exists()) return fail(error, ENOENT, 0, path_ + ": " + QString::fromLocal8Bit(std::strerror(ENOENT)));
    if (!dest.IsValid()) return fail(error, ENOENT, 0, QStringLiteral("No destination given"));
    if (!IsFolder()) return copyFile(path_, dest.path_, replace, error);
    if (!dest.CreateFolder(error)) return false;
    for (const FolderItem& c : Children())
        if (!c.CopyTo(dest.Child(c.Name()), replace, error)) return false;
    return ok(error);
}

QStringList SplitLines(const QString& text) {
    QString t = text;
    t.replace("\r\n", "\n").replace('\r', '\n');
    return t.split('\n');
}

bool ReadTextFile(const QString& path, QString& text, IoError* error) {
    QFile f(path);
    errno = 0;
    if (!f.open(QIODevice::ReadOnly)) return failFile(error, f, errno);
    errno = 0;
    QByteArray all = f.readAll();
    if (f.error() != QFileDevice::NoError) return failFile(error, f, errno);
    text = QString::fromUtf8(all);
    return ok(error);
}

bool ReadTextLines(const QString& path, QStringList& lines, IoError* error) {
    QString text;
    if (!ReadTextFile(path, text, error)) return false;
    lines = SplitLines(text);
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();  // the final line end
    return true;
}

static bool finish(QFile& f) { return f.flush(); }
static bool finish(QSaveFile& f) { return f.commit(); }

template <typename File>
static bool writeText(const QString& path, const QString& text, IoError* error) {
    File f(path);
    errno = 0;
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return failFile(error, f, errno);
    QByteArray bytes = text.toUtf8();
    errno = 0;
    if (f.write(bytes) != bytes.size() || !finish(f)) return failFile(error, f, errno);
    return ok(error);
}

bool WriteTextFile(const QString& path, const QString& text, IoError* error) {
    return writeText<QFile>(path, text, error);
}

bool SaveTextFileAtomically(const QString& path, const QString& text, IoError* error) {
    return writeText<QSaveFile>(path, text, error);
}

QString DataFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Orvalen Data";
}

QString BundleFolder() {
    if (!gBundleOverride.isEmpty()) return gBundleOverride;
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../share/orvalen");
}

void SetBundleFolder(const QString& path) { gBundleOverride = path; }

bool LaunchDocument(const FolderItem& file) {
    if (!file.Exists()) return false;
    return Ui().OpenUrl(QUrl::fromLocalFile(file.NativePath()));
}

bool OpenAddress(const QUrl& url) { return url.isValid() && Ui().OpenUrl(url); }

}  // namespace orv
