#pragma once
// BMP files: the reader accepts 24-bit uncompressed images stored bottom-up; the writer produces them.
#include <vector>

#include "media/images/DecodedImage.h"

class BmpCodec {
public:
    static ImageError decode(const u8* bytes, size_t size, DecodedImage& image);
    // Alpha is dropped; rows are padded with zero bytes to a multiple of 4.
    static std::vector<u8> encode(i32 width, i32 height, const u32* pixels);
    static u64 rowStride(i32 width) { return (u64(width) * 3 + 3) & ~u64(3); }
};
