#pragma once
// One entry of a bitmap font's symbol table: the glyph, an optional accent drawn above it and the
// spacing after it. The quads are skins of the font textures, which own them.
#include "core/Types.h"

class Quad;

struct FontSymbol {
    Quad* pQuad = nullptr;
    Quad* pAccentQuad = nullptr;
    i32 spacing = 0;
    i32 accentX = 0;
    i32 accentY = 0;
};
