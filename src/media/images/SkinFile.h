#pragma once
// The skin file beside an image (its name followed by ".ini"): every section is one skin, read
// from "Skin 0" to "Skin n-1", rectangles in the pixels of the image as stored.
#include <vector>

#include "core/Types.h"

class MemoryIniFile;

struct SkinFileEntry {
    i32 left = 0, top = 0, width = 0, height = 0;
    i32 originAdjustX = 0, originAdjustY = 0;
};

class SkinFile {
public:
    // One entry per section; a missing "left", "top", "width" or "height" is the reader's fatal
    // missing-key error, so a stray section ends the program on its number's "left".
    static std::vector<SkinFileEntry> read(MemoryIniFile& file);
};
