#pragma once
// File types the program's dialogs and drops accept.
#include <QString>
#include <QStringList>

struct FileType {
    QString Name;
    QStringList Extensions;  // ".png" and so on
    bool Imported = true;
    // Qt's dialog filter: "Picture (*.bmp *.jpg ...)".
    QString DialogFilter() const;
    bool Matches(const QString& fileName) const;
};

// The picture field's file types.
namespace FileTypesEditImage {
void _Initialize();
const FileType& Picture();
}  // namespace FileTypesEditImage

// The database file type of the open and save dialogs.
const FileType& DatabaseFileType();
