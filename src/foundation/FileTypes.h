#pragma once
// File types the program's dialogs and drops accept.
#include <QString>
#include <QStringList>

struct FileType {
    QString Name;
    QStringList Extensions;  // ".png" and so on
    bool Imported = true;    // a type the program reads, not one it declares as its own
    QString MacType, MacCreator, MimeType, ConformsTo;
    // Qt's dialog filter: "Picture (*.bmp *.jpg ...)".
    QString DialogFilter() const;
    bool Matches(const QString& fileName) const;
};

// The database file type of the open and save dialogs.
const FileType& DatabaseFileType();
