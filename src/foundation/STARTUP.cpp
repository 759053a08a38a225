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
    // Private from its creation: nothing copied into it is seen by others.
    // A folder that cannot be made shows when its files are needed: the
    // settings file then reports what failed.
    if (!data.Exists() && !data.CreatePrivateFolder().ok()) return;
    CopyTree(orv::FolderItem(pathContIni()), orv::FolderItem(pathAppIni()), false);
    CopyTree(orv::FolderItem(pathContHelp()), orv::FolderItem(pathAppHelp()), true);
    // Every user's data: for the account that runs the program only. Access
    // is only taken from others: a database the user made read-only stays so.
    if (orv::Status kept = data.MakePrivate(); !kept) qWarning("%s", qPrintable(kept.Error()));
}

void STARTUP::CopyTree(const orv::FolderItem& source, const orv::FolderItem& destination, bool overwrite) {
    if (!source.IsFolder()) return;
    if (!destination.Exists() && !destination.CreateFolder().ok()) return;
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
        // One file that cannot be copied does not stop the others; the file
        // that is then missing is reported where it is opened.
        if (orv::Status copied = item.CopyTo(target, overwrite); !copied) qWarning("%s", qPrintable(copied.Error()));
    }
}
