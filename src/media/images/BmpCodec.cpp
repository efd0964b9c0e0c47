/*
 * Converts between BMP bytes and top-row-first ARGB pixels. decode() checks the headers and the
 * file's length before it touches the image, so a refused file leaves the image as it was;
 * encode() writes the same layout that decode() accepts. Both reverse the row order, because the
 * file starts with the bottom row.
 */
#include "media/images/BmpCodec.h"

namespace {

// A 14-byte file header followed by a 40-byte info header.
constexpr size_t HEADERS_SIZE = 54;
constexpr const char* FUNCTION = "MemoryImageFile::loadBMP";

ImageError fail(const char* text) { return ImageError{FUNCTION, text}; }

u32 readU32(const u8* p) { return u32(p[0]) | u32(p[1]) << 8 | u32(p[2]) << 16 | u32(p[3]) << 24; }

void writeU32(u8* p, u32 v)
{
    for (int i = 0; i < 4; i++) p[i] = u8(v >> (8 * i));
}

}  // namespace

ImageError BmpCodec::decode(const u8* bytes, size_t size, DecodedImage& image)
{
    // Must come first: the checks below read header bytes without testing the size again.
    if (size < HEADERS_SIZE) return fail("BMP file is shorter than its headers.");
    if ((bytes[28] | bytes[29] << 8) != 24) return fail("Only 24-bit BMPs are supported.");
    if (readU32(bytes + 30) != 0) return fail("Compressed BMPs are not supported.");
    i32 width = i32(readU32(bytes + 18));
    i32 height = i32(readU32(bytes + 22));
    // Top-down BMPs (negative height) are not among the assets and are refused.
    if (width <= 0 || height <= 0) return fail("BMP has no pixels or is stored top-down.");
    u64 start = readU32(bytes + 10);
    u64 stride = rowStride(width);
    // Computed in 64 bits so that large header values cannot wrap around. It also ties the pixel
    // allocation below to the real file size.
    if (start + stride * u64(height) > size) return fail("BMP file is shorter than its pixels.");

    image.width = width;
    image.height = height;
    image.bHasAlpha = 0;
    image.pixels.resize(size_t(width) * size_t(height));
    for (i32 r = 0; r < height; r++) {
        const u8* p = bytes + start + u64(r) * stride;
        u32* out = &image.pixels[size_t(height - 1 - r) * size_t(width)];
        for (i32 x = 0; x < width; x++, p += 3) out[x] = u32(p[0]) | u32(p[1]) << 8 | u32(p[2]) << 16 | 0xFF000000u;
    }
    return {};
}

std::vector<u8> BmpCodec::encode(i32 width, i32 height, const u32* pixels)
{
    // A row 5 pixels wide has 15 bytes and takes 16.
    size_t stride = size_t(rowStride(width));
    // The zero fill supplies the row padding and the header fields not set below, among them the
    // compression field, which decode() requires to be 0.
    std::vector<u8> out(HEADERS_SIZE + stride * size_t(height), 0);
    out[0] = 'B';
    out[1] = 'M';
    writeU32(&out[2], u32(out.size()));
    writeU32(&out[10], u32(HEADERS_SIZE));
    writeU32(&out[14], 40);
    writeU32(&out[18], u32(width));
    writeU32(&out[22], u32(height));
    out[26] = 1;
    out[28] = 24;
    for (i32 r = 0; r < height; r++) {
        u8* p = &out[HEADERS_SIZE + size_t(r) * stride];
        const u32* in = pixels + size_t(height - 1 - r) * size_t(width);
        for (i32 x = 0; x < width; x++) {
            *p++ = u8(in[x]);
            *p++ = u8(in[x] >> 8);
            *p++ = u8(in[x] >> 16);
        }
    }
    return out;
}
