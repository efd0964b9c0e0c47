/*
 * Works channel by channel on packed pixels. Halving reads each box before it writes, and the
 * write position never overtakes the boxes still to be read, so source and destination may be the
 * same buffer. Dithering walks rows downwards and carries rounding errors in two row buffers that
 * swap roles after each row.
 */
#include "media/images/ImageFilters.h"

#include <algorithm>
#include <utility>
#include <vector>

void ImageFilters::halve(const u32* source, i32 width, i32 height, u32* destination)
{
    const i32 w = width / 2, h = height / 2;
    for (i32 y = 0; y < h; y++)
        for (i32 x = 0; x < w; x++) {
            const u32* top = source + size_t(2 * y) * size_t(width) + size_t(2 * x);
            const u32* bottom = top + width;
            const u32 box[4] = {top[0], top[1], bottom[0], bottom[1]};
            u32 result = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                u32 sum = 0;
                // Shifting before adding keeps the sum within its byte, at most 4 * 63 = 252, so
                // nothing carries into the next channel. White therefore becomes 252.
                for (u32 p : box) sum += ((p >> shift) & 0xFF) >> 2;
                result |= sum << shift;
            }
            destination[size_t(y) * size_t(w) + size_t(x)] = result;
        }
}

void ImageFilters::dither(u32* pixels, i32 width, i32 height, int bitsKept)
{
    // Keeping 5 bits drops 3, giving mask 0xF8 and errorMask 7.
    const int dropped = 8 - bitsKept;
    const u32 mask = (0xFFu << dropped) & 0xFF;
    const u32 errorMask = (1u << dropped) - 1;
    // Per channel (blue, green, red) and entry; entry x + 1 belongs to pixel x, 0 and width + 1
    // collect what falls beyond the edges. Entries stop at 255 rather than wrap to small values.
    std::vector<u8> current(size_t(width + 2) * 3, 0), next(size_t(width + 2) * 3, 0);
    auto add = [](u8& entry, u32 amount) { entry = u8(std::min<u32>(entry + amount, 255)); };

    for (i32 y = 0; y < height; y++) {
        u32* row = pixels + size_t(y) * size_t(width);
        for (i32 x = 0; x < width; x++) {
            u32 pixel = row[x];
            u32 result = pixel & 0xFF000000u;
            for (int c = 0; c < 3; c++) {
                auto entry = [&](std::vector<u8>& r, i32 i) -> u8& { return r[size_t(i) * 3 + size_t(c)]; };
                // Entries hold sixteenths, hence the shift by 4. With 5 bits kept, a value of 100
                // becomes 96 with error 4; the right neighbour's entry gains 28, which raises that
                // pixel by 1 if it was empty.
                u32 v = std::min<u32>(((pixel >> (8 * c)) & 0xFF) + (entry(current, x + 1) >> 4), 255);
                result |= (v & mask) << (8 * c);
                u32 e = v & errorMask;
                add(entry(current, x + 2), 7 * e);
                add(entry(next, x), 3 * e);
                add(entry(next, x + 1), 5 * e);
                add(entry(next, x + 2), e);
            }
            row[x] = result;
        }
        // Error that fell off either side goes to the first pixel of the next row.
        for (int c = 0; c < 3; c++) add(next[3 + size_t(c)], u32(next[size_t(c)]) + current[size_t(width + 1) * 3 + size_t(c)]);
        std::fill(current.begin(), current.end(), 0);
        std::swap(current, next);
    }
}
