#pragma once
// TGA files: the reader accepts exactly uncompressed 32-bit true-colour images stored bottom-up;
// the writer produces that form.
#include <vector>

#include "media/images/DecodedImage.h"

class TgaCodec {
public:
    static ImageError decode(const u8* bytes, size_t size, DecodedImage& image);
    static std::vector<u8> encode(i32 width, i32 height, const u32* pixels);
};
