#pragma once
// The two image operations texture loading needs: halving, and error-diffusion dithering to the
// colour depth of a 16-bit display. Both work in place on top-row-first ARGB pixels.
#include "core/Types.h"

class ImageFilters {
public:
    // Each new pixel is the sum of its 2 x 2 box's channels each shifted right by 2; an odd last
    // column or row is dropped.
    // destination holds (width / 2) x (height / 2) pixels.
    static void halve(const u32* source, i32 width, i32 height, u32* destination);
    // Floyd-Steinberg over blue, green and red, keeping the top bitsKept bits (5 or 4); alpha stays.
    static void dither(u32* pixels, i32 width, i32 height, int bitsKept);
};
