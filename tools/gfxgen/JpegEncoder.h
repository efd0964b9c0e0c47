#pragma once

#include "Image.h"

#include <cstdint>
#include <vector>

// Baseline three-component colour JPEG (the game refuses greyscale ones).
class JpegEncoder {
public:
    static std::vector<std::uint8_t> encode(const Image& image, int quality);
};
