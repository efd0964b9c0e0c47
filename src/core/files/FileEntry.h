#pragma once
// One entry of the file manager's directory: a file inside a mounted archive, or an archive's own
// marker (name and wadName both the archive's path, offset and sizes 0).
#include <string>

#include "core/Types.h"

struct FileEntry {
    std::string name;
    std::string wadName;
    u32 offset = 0;
    u32 uncompressedSize = 0;
    u32 storedSize = 0;  // equal to uncompressedSize: stored raw
};
