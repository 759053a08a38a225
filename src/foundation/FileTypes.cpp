#include "foundation/FileTypes.h"

QString FileType::DialogFilter() const {
    QStringList globs;
    for (const QString& e : Extensions) globs << "*" + e;
    return Name + " (" + globs.join(' ') + ")";
}

bool FileType::Matches(const QString& fileName) const {
    for (const QString& e : Extensions)
        if (fileName.endsWith(e, Qt::CaseInsensitive)) return true;
    return false;
}

namespace FileTypesEditImage {
namespace {
FileType& picture() {
    static FileType t;
    return t;
}
}  // namespace
void _Initialize() { picture() = FileType{"Picture", QString(".bmp;.jpg;.png;.tif;.jpeg;.gif").split(';'), true}; }
const FileType& Picture() {
    if (picture().Name.isEmpty()) _Initialize();
    return picture();
}
}  // namespace FileTypesEditImage

const FileType& DatabaseFileType() {
    static const FileType t{"Orvalen Database", {".orvalendb"}, true};
    return t;
}
