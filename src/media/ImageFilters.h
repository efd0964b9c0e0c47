#pragma once
// The two image operations texture loading needs: halving, and error-diffusion dithering to the
// colour depth of a 16-bit display. Both work in place on top-row-first ARGB pixels.
#include <vector>

#include "core/Types.h"

class ImageFilters {
public:
    // Each new pixel is the sum of its 2 x 2 box's channels each shifted right by 2; an odd last
    // column or row is dropped.
    static void halve(std::vector<u32>& pixels, i32& width, i32& height);
    // Floyd-Steinberg over blue, green and red, keeping the top bitsKept bits (5 or 4); alpha stays.
    static void dither(std::vector<u32>& pixels, i32 width, i32 height, int bitsKept);
};
