#pragma once
// Writing and reading whole files in tests.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/fsuid.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

// Writes the bytes, making the folders on the way.
inline void PutFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

// The file's bytes, or "<missing>".
inline QByteArray GetFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// While it lives, writes past `bytes` in one file fail with EFBIG (a limit that
// holds for root too), without the signal that would end the test.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        struct rlimit small = old_;
        small.rlim_cur = bytes;
        handler_ = signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        signal(SIGXFSZ, handler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    struct rlimit old_ {};
    void (*handler_)(int) = nullptr;
};

// The file's mode bits (0777 part), or 01000 when it is missing.
inline unsigned FileMode(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? unsigned(st.st_mode & 0777) : 01000u;
}

// While it lives, files and folders are created with the modes asked for,
// nothing masked: a file that is not made private on purpose shows it.
class OpenUmask {
public:
    OpenUmask() : old_(::umask(0)) {}
    ~OpenUmask() { ::umask(old_); }
    OpenUmask(const OpenUmask&) = delete;
    OpenUmask& operator=(const OpenUmask&) = delete;

private:
    mode_t old_;
};

// While it lives, this thread's file access is checked as an ordinary user's
// (root's right to write any file set aside), so that a read-only file is
// read-only to the test too. Run as root, the trees given are handed to that
// user first.
class OrdinaryFileAccess {
public:
    explicit OrdinaryFileAccess(const QStringList& trees) : root_(::geteuid() == 0) {
        if (!root_) return;
        for (const QString& t : trees) {
            const std::filesystem::path top(QFile::encodeName(t).toStdString());
            EXPECT_EQ(::lchown(top.c_str(), kUser, kUser), 0) << top;
            for (const auto& e : std::filesystem::recursive_directory_iterator(top))
                EXPECT_EQ(::lchown(e.path().c_str(), kUser, kUser), 0) << e.path();
        }
        ::setfsuid(kUser);
        ::setfsgid(kUser);
    }
    ~OrdinaryFileAccess() {
        if (!root_) return;
        ::setfsuid(0);
        ::setfsgid(0);
    }
    OrdinaryFileAccess(const OrdinaryFileAccess&) = delete;
    OrdinaryFileAccess& operator=(const OrdinaryFileAccess&) = delete;

private:
    static constexpr uid_t kUser = 65534;
    bool root_;
};
