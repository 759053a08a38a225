#pragma once
// Files and folders: folder items, text files, the program's folders, copies,
// and launching a document or an address with the system.
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "platform/Result.h"

namespace orv {

// A failed file operation fails with the operating system's error number (or,
// where the system gives none, a small code of our own) and its message; its
// Failure::Text() is "<code> - <message>", as the program's error boxes show it.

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
    Status CreateFolder() const;
    // As CreateFolder, the folder itself made readable by its owner only from
    // its creation (0700 where the system has such modes).
    Status CreatePrivateFolder() const;
    // Removes the file, or the folder with everything in it. A missing item is
    // no error.
    Status Delete() const;
    // Copies the file to `dest` (the new file's own path), or the folder's tree
    // into the folder `dest`, a link in the tree as the link itself. An existing
    // file is replaced only with `replace`, and then atomically; with `replace`
    // false it is left and counts as done. A copied file is readable by its
    // owner only from its first byte and is on the disk before it takes its name.
    Status CopyTo(const FolderItem& dest, bool replace) const;
    // Takes every access of others away (group and world bits), through a
    // folder's whole tree; links are not followed. What the owner may do is
    // left as it is: a file the user made read-only stays read-only. Nothing
    // to do where the system has no such modes.
    Status MakePrivate() const;

    bool operator==(const FolderItem& o) const { return path_ == o.path_; }

private:
    QString path_;
};

// Text files, UTF-8. Lines end in LF when written; readers accept CR LF, CR and LF.
Result<QString> ReadTextFile(const QString& path);
// The lines without their ends (a final line end adds no empty line).
Result<QStringList> ReadTextLines(const QString& path);
Status WriteTextFile(const QString& path, const QString& text);
// Writes beside the file and renames over it: the old file stays whole when
// anything fails (a full disk or a size limit included). The file is
// readable by its owner only.
Status SaveTextFileAtomically(const QString& path, const QString& text);
QStringList SplitLines(const QString& text);

// A new, empty file readable by its owner only from its creation (0600); an
// existing file at `path` is an error.
Status CreatePrivateFile(const QString& path);
// Puts a finished file into place: its bytes are pushed to the disk, it is
// renamed over `destination` in one step, and the rename itself is pushed to
// the disk, so that a power loss leaves the old file or the whole new one.
Status SyncAndRename(const QString& temp, const QString& destination);
// Gives a file a new name where none stands, as QFile::rename does.
[[nodiscard]] bool RenameFile(const QString& from, const QString& to);
// The file a symbolic link names, however many links lead there; any other
// path (a missing file, a link that leads nowhere) as it is given.
QString LinkedFile(const QString& path);

// "<application data>/Orvalen Data".
QString DataFolder();
// The bundle: the executable's folder + "../share/orvalen", unless overridden.
QString BundleFolder();
void SetBundleFolder(const QString& path);  // empty restores the default

// Opens a document with its default application, or an address (web, mailto:)
// with the system, through the UI services (and beside them, so that what
// uses only the files links without the dialogs).
[[nodiscard]] bool LaunchDocument(const FolderItem& file);
[[nodiscard]] bool OpenAddress(const QUrl& url);

}  // namespace orv
