#pragma once
// The pictures of the engine's own debug font: printable ASCII in 5 by 9 pixels, seven rows above
// the baseline and two below, bit 4 of a row byte the leftmost column.
#include "platform/BaseTypes.h"

namespace platform {

constexpr i32 SYSTEM_GLYPH_COLUMNS = 5;
constexpr i32 SYSTEM_GLYPH_ROWS = 9;
constexpr u8 SYSTEM_GLYPH_FIRST = 0x20;
constexpr u8 SYSTEM_GLYPH_LAST = 0x7F;  // a hollow box, drawn for every byte without a picture

// The rows of a byte's picture; bytes outside the set get the box.
const u8* systemFontGlyph(u8 code);

}  // namespace platform
