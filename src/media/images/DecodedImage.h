#pragma once
// Pixels decoded from an image file: width x height 32-bit ARGB values (bytes blue, green, red,
// alpha in memory), the top row first, rows without padding.
#include <string>
#include <vector>

#include "core/Types.h"

struct DecodedImage {
    i32 width = 0;
    i32 height = 0;
    u8 bHasAlpha = 0;
    std::vector<u32> pixels;
};

// Why a file could not be decoded: the text of the fatal error and the function it is reported from.
struct ImageError {
    const char* function = nullptr;
    std::string text;
    explicit operator bool() const { return function != nullptr; }
};

// The largest image any reader accepts; a bigger header is damage, not art.
constexpr i64 MAX_IMAGE_PIXELS = i64(1) << 26;
