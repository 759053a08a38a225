#pragma once
// The picture field's file types: its open-dialog filter and the one type it
// accepts for drops. Made once by the start-up, before any window opens.
#include "foundation/FileTypes.h"

#include <vector>

namespace FileTypesEditImage {
void _Initialize();
// ".bmp;.jpg;.png;.tif;.jpeg;.gif", read by the program, not its own.
const FileType& Picture();
// Every member of the set (the one type above).
const std::vector<FileType>& All();
}  // namespace FileTypesEditImage
