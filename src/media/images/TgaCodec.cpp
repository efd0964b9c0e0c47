/*
 * Moves 32-bit pixels between a bottom-up file and a top-first array by copying whole rows in
 * reverse order, with no channel converted. decode() finishes its checks before it touches the
 * image, so a refused file leaves that unchanged.
 */
#include "media/images/TgaCodec.h"

#include <cstring>

namespace {

constexpr size_t HEADER_SIZE = 18;
constexpr const char* FUNCTION = "MemoryImageFile::loadTGA";

ImageError fail(const char* text) { return ImageError{FUNCTION, text}; }

// The i16 cast makes sizes from 32768 up negative, so decode() refuses them as having no pixels.
i32 readI16(const u8* p) { return i16(u16(p[0] | p[1] << 8)); }
u32 readU16(const u8* p) { return u32(p[0] | p[1] << 8); }

}  // namespace

ImageError TgaCodec::decode(const u8* bytes, size_t size, DecodedImage& image)
{
    if (size < HEADER_SIZE) return fail("TGA file is shorter than its header.");
    if (bytes[2] != 2) return fail("TGA is compressed.");
    if (bytes[16] != 32) return fail("TGA depth is not 32 bits");
    if (bytes[17] & 0x20) return fail("TGA is flipped vertically.");
    i32 width = readI16(bytes + 12);
    i32 height = readI16(bytes + 14);
    if (width <= 0 || height <= 0) return fail("TGA has no pixels.");

    // The image ID and a colour map, when present, come before the pixels.
    u64 start = HEADER_SIZE + bytes[0];
    // Entry bits round up to whole bytes: 256 entries of 15 bits take 256 * 2 = 512 bytes.
    if (bytes[1] != 0) start += u64(readU16(bytes + 5)) * ((bytes[7] + 7u) / 8u);
    u64 rowBytes = u64(width) * 4;
    // The sum is made in 64 bits because 32767 x 32767 x 4 is already just under 2^32 before start
    // is added.
    if (start + rowBytes * u64(height) > size) return fail("TGA file is shorter than its pixels.");

    image.width = width;
    image.height = height;
    image.bHasAlpha = 1;
    image.pixels.resize(size_t(width) * size_t(height));
    const u8* row = bytes + start;
    // The file's first row is the bottom one: with height 3, i = 0 fills row 2.
    for (i32 i = 0; i < height; i++, row += rowBytes)
        std::memcpy(&image.pixels[size_t(height - 1 - i) * size_t(width)], row, size_t(rowBytes));
    return {};
}

std::vector<u8> TgaCodec::encode(i32 width, i32 height, const u32* pixels)
{
    std::vector<u8> out(HEADER_SIZE + size_t(width) * size_t(height) * 4, 0);
    out[2] = 2;
    out[12] = u8(width);
    out[13] = u8(width >> 8);
    out[14] = u8(height);
    out[15] = u8(height >> 8);
    out[16] = 32;
    // Eight alpha bits; bit 0x20 stays clear, which marks the rows as bottom-up.
    out[17] = 8;
    u8* row = out.data() + HEADER_SIZE;
    for (i32 y = height - 1; y >= 0; y--, row += size_t(width) * 4)
        std::memcpy(row, pixels + size_t(y) * size_t(width), size_t(width) * 4);
    return out;
}
