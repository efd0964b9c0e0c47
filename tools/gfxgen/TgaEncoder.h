#pragma once

#include "Image.h"

#include <cstdint>
#include <vector>

// Uncompressed 32-bit true-colour TGA, bottom row first: the only variant the game reads.
class TgaEncoder {
public:
    static std::vector<std::uint8_t> encode(const Image& image);
};
