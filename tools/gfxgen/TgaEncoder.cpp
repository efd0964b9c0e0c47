/*
 * Writes an 18-byte header and then four bytes per pixel, using shifts so that the result does not
 * depend on the machine's byte order.
 */
#include "TgaEncoder.h"

std::vector<std::uint8_t> TgaEncoder::encode(const Image& image) {
    const int w = image.width(), h = image.height();
    std::vector<std::uint8_t> out(18 + static_cast<size_t>(w) * h * 4, 0);
    out[2] = 2;  // uncompressed true colour, no ID field, no colour map
    // Sizes are 16-bit, low byte first: 300 becomes 44, 1. They must not exceed 65535.
    out[12] = static_cast<std::uint8_t>(w & 0xFF);
    out[13] = static_cast<std::uint8_t>(w >> 8);
    out[14] = static_cast<std::uint8_t>(h & 0xFF);
    out[15] = static_cast<std::uint8_t>(h >> 8);
    out[16] = 32;
    out[17] = 8;  // 8 alpha bits, bottom-left origin
    size_t o = 18;
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = image.at(x, y);
            // A pixel 0x80402010 is written as 10 20 40 80, which TGA reads as blue, green, red,
            // alpha.
            out[o++] = static_cast<std::uint8_t>(p);
            out[o++] = static_cast<std::uint8_t>(p >> 8);
            out[o++] = static_cast<std::uint8_t>(p >> 16);
            out[o++] = static_cast<std::uint8_t>(p >> 24);
        }
    }
    return out;
}
