#include "foundation/STARTUP.h"

#include <QDir>

static QString withSlash(const QString& p) { return p.endsWith('/') ? p : p + '/'; }

QString STARTUP::pathContents() const { return withSlash(QDir::toNativeSeparators(orv::BundleFolder())); }

QString STARTUP::pathAppData() const {
    // DataFolder is the application-data folder + "/Orvalen Data"; a folder
    // given with a slash at its end must not double it.
    return withSlash(QDir::toNativeSeparators(QDir::cleanPath(orv::DataFolder())));
}

void STARTUP::CreaCartelleProgramma() {
    orv::FolderItem data(pathAppData());
    if (!data.Exists()) data.CreateFolder();
    CopyTree(orv::FolderItem(pathContIni()), orv::FolderItem(pathAppIni()), false);
    CopyTree(orv::FolderItem(pathContHelp()), orv::FolderItem(pathAppHelp()), true);
}

void STARTUP::CopyTree(const orv::FolderItem& source, const orv::FolderItem& destination, bool overwrite) {
    if (!source.IsFolder()) return;
    if (!destination.Exists() && !destination.CreateFolder()) return;
    for (const orv::FolderItem& item : source.Children()) {
        if (item.IsFolder()) {
            // A link to a folder is not followed (nor copied as a sub-folder).
            if (!QFileInfo(item.NativePath()).isSymLink()) CopyTree(item, destination, overwrite);
            continue;
        }
        orv::FolderItem target(withSlash(destination.NativePath()) + item.Name());
        if (!target.IsValid()) continue;
        // Replacing goes through a temporary file and a rename, so a guide
        // being read is never seen half-copied.
        item.CopyTo(target, overwrite);
    }
}
