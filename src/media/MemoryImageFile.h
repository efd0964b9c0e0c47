#pragma once
// An image in memory: width by height ARGB pixels, top row first, and the writers for BMP,
// TGA and JPEG files. (Interim: the image-file work adds the readers, halving and dithering.)
#include <string>

#include "core/Types.h"
#include "media/UColor.h"

class MemoryImageFile {
public:
    // No file: the pixels are allocated, not set.
    MemoryImageFile(int width, int height);
    virtual ~MemoryImageFile();
    MemoryImageFile(const MemoryImageFile&) = delete;
    MemoryImageFile& operator=(const MemoryImageFile&) = delete;

    void saveBMP(const std::string& fileName);
    void saveTGA(const std::string& fileName);
    void saveJPG(const std::string& fileName, int quality);

    u8 bHasAlpha = 1;
    i32 width = 0;
    i32 height = 0;
    UColor* pImageData = nullptr;
};
