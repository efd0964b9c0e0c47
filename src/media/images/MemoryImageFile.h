#pragma once
// An image decoded into memory: width x height ARGB pixels, top row first. Read from a TGA, BMP or
// JPEG file for a texture, or made at a size for a screenshot; written as BMP, TGA or JPEG.
#include <string>

#include "core/files/MemoryFile.h"
#include "core/Types.h"
#include "media/graphics/UColor.h"

struct DecodedImage;

class MemoryImageFile : public MemoryFile {
public:
    // Reads the file through the file manager and decodes it by its name; an unknown or
    // unsupported image is fatal. Only the pixels are kept.
    explicit MemoryImageFile(const std::string& fileName);
    // No file: the pixels are allocated, not set.
    MemoryImageFile(int width, int height);
    ~MemoryImageFile() override;

    void loadTGA();
    void loadBMP();
    void loadJPG();

    // Half the size (odd last column and row dropped); each channel the sum of the quarters.
    void halveSize();
    // Error-diffusion dithering of the colour channels to 5 or 4 bits; alpha is left alone.
    void dither555();
    void dither444();

    // The writers fail silently when the file cannot be created.
    void saveBMP(const std::string& fileName);
    void saveTGA(const std::string& fileName);
    void saveJPG(const std::string& fileName, int quality);

    u8 bHasAlpha = 0;
    i32 width = 0;
    i32 height = 0;
    UColor* pImageData = nullptr;

private:
    void take(DecodedImage& image);
};
