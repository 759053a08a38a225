/*
 * Builds dialog filters from a type's extensions, matches file names against them and supplies the
 * database's type.
 */
#include "foundation/FileTypes.h"

QString FileType::DialogFilter() const {
    QStringList globs;
    // Extensions ".a" and ".b" under the name "N" give "N (*.a *.b)".
    for (const QString& e : Extensions) globs << "*" + e;
    return Name + " (" + globs.join(' ') + ")";
}

bool FileType::Matches(const QString& fileName) const {
    for (const QString& e : Extensions)
        if (fileName.endsWith(e, Qt::CaseInsensitive)) return true;
    return false;
}

const FileType& DatabaseFileType() {
    static const FileType t = [] {
        FileType d;
        d.Name = "Orvalen Database";
        d.Extensions = QStringList{".orvalendb"};
        return d;
    }();
    return t;
}
