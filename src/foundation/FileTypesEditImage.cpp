#include "foundation/FileTypesEditImage.h"

namespace FileTypesEditImage {
namespace {
// The set lives as long as the program, like the types the start-up registers.
std::vector<FileType>& members() {
    static std::vector<FileType> all;
    return all;
}
}  // namespace

void _Initialize() {
    if (!members().empty()) return;
    FileType t;
    t.Name = "Picture";
    t.Extensions = QString(".bmp;.jpg;.png;.tif;.jpeg;.gif").split(';');
    t.Imported = true;
    members().push_back(t);
}

const FileType& Picture() {
    _Initialize();
    return members().front();
}

const std::vector<FileType>& All() {
    _Initialize();
    return members();
}
}  // namespace FileTypesEditImage
