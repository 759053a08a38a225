#pragma once
// Files and folders: folder items, text files, the program's folders, copies,
// and launching a document or an address with the system.
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace orv {

// A failed file operation: the operating system's error number (or, where the
// system gives none, a small code of our own) and its message.
struct IoError {
    int code = 0;
    QString message;
    explicit operator bool() const { return code != 0 || !message.isEmpty(); }
    void clear() { *this = IoError{}; }
    // "<code> - <message>", as the program's error boxes show it.
    QString Text() const { return QString::number(code) + " - " + message; }
};

// A file or folder by its path; it need not exist.
class FolderItem {
public:
    FolderItem() = default;
    explicit FolderItem(const QString& path);

    bool IsValid() const { return !path_.isEmpty(); }
    QString NativePath() const { return path_; }
    QString Name() const;
    bool Exists() const;
    bool IsFolder() const;
    FolderItem Parent() const;
    FolderItem Child(const QString& name) const;
    // The folder's entries, by name; empty for a file.
    QList<FolderItem> Children() const;
    int64_t Length() const;

    // Creates the folder and any missing parents; an existing folder is fine.
    bool CreateFolder(IoError* error = nullptr) const;
    // Removes the file, or the folder with everything in it. A missing item is
    // no error.
    bool Delete(IoError* error = nullptr) const;
    // Copies the file to `dest` (the new file's own path), or the folder's tree
    // into the folder `dest`. An existing file is replaced only with `replace`,
    // and then atomically; with `replace` false it is left and counts as done.
    bool CopyTo(const FolderItem& dest, bool replace, IoError* error = nullptr) const;

    bool operator==(const FolderItem& o) const { return path_ == o.path_; }

private:
    QString path_;
};

// Text files, UTF-8. Lines end in LF when written; readers accept CR LF, CR and LF.
bool ReadTextFile(const QString& path, QString& text, IoError* error = nullptr);
bool ReadTextLines(const QString& path, QStringList& lines, IoError* error = nullptr);
bool WriteTextFile(const QString& path, const QString& text, IoError* error = nullptr);
// Writes beside the file and renames over it: the old file stays whole when
// anything fails.
bool SaveTextFileAtomically(const QString& path, const QString& text, IoError* error = nullptr);
QStringList SplitLines(const QString& text);

// "<application data>/Orvalen Data".
QString DataFolder();
// The bundle: the executable's folder + "../share/orvalen", unless overridden.
QString BundleFolder();
void SetBundleFolder(const QString& path);  // empty restores the default

// Opens a document with its default application, or an address (web, mailto:)
// with the system, through the UI services.
bool LaunchDocument(const FolderItem& file);
bool OpenAddress(const QUrl& url);

}  // namespace orv
