#pragma once
// The program's folders: the bundle's shipped folders and the per-user data
// folder, filled from the bundle at every start.
#include "platform/Files.h"

#include <QString>

class STARTUP {
public:
    // Native paths, each ending in "/".
    QString pathContents() const;
    QString pathAppData() const;
    QString pathAppIni() const { return pathAppData() + "IniFiles/"; }
    QString pathAppHelp() const { return pathAppData() + "HelpFiles_200/"; }
    QString pathContIni() const { return pathContents() + "IniFiles/"; }
    QString pathContHelp() const { return pathContents() + "HelpFiles_200/"; }

    // Creates the data folder, copies the shipped settings folder where files
    // are missing and the guides folder over what is there. Reports nothing.
    void CreaCartelleProgramma();
    // Copies every file below `source` directly into `destination` (no
    // sub-folders there); existing files are replaced only with `overwrite`.
    void CopyTree(const orv::FolderItem& source, const orv::FolderItem& destination, bool overwrite);
};
