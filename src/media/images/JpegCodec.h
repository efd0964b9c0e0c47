#pragma once
// JPEG files through libjpeg: colour images only. The decoder reads from the file's bytes in memory
// through a source of our own; every library error comes back as an ImageError, never an exit.
#include <vector>

#include "media/images/DecodedImage.h"

class JpegCodec {
public:
    static ImageError decode(const u8* bytes, size_t size, DecodedImage& image);
    // Baseline JPEG of the colour channels (alpha dropped); false with error set on a library error.
    static bool encode(i32 width, i32 height, const u32* pixels, int quality, std::vector<u8>& out, ImageError& error);
};
