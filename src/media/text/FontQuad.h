#pragma once
// A bitmap font: a table of symbols whose glyphs are skins of font textures. Texts are byte
// strings (0x1F escapes a symbol of 256 or more; codes below 0x20 are icons); accented Latin-1
// letters are composed from a base glyph and an accent glyph. Measures and draws texts with
// alignment flags and drop shadows, and sends short lines through a cache of rendered lines.
#include <string_view>

#include "core/objects/QelBase.h"
#include "media/text/FontSymbol.h"
#include "media/graphics/UColor.h"

class FontQuadCacheEntry;
class Renderable;
class Texture;

struct TextSize {
    i32 width = 0;
    i32 height = 0;
};

enum FontDrawFlags : i32 {
    FONT_CENTER = 4,
    FONT_RIGHT = 8,
    FONT_MIDDLE = 16,     // centred on y
    FONT_BOTTOM = 32,     // standing on y
    FONT_CAPITALS = 64,   // capitals standing on y
    FONT_NO_CACHE = 128,
};

class FontQuad : public QelBase {
public:
    static constexpr i32 NUMSYMBOLS = 1024;
    static constexpr u16 CONTINUE_SYMBOLS = 0xFFFF;  // addSourceTexture: go on where the last stopped
    static constexpr i32 AUTO_ACCENT_OFFSET = -999;
    static constexpr u8 ESCAPE = 0x1F;
    static constexpr u8 SPAN_MARK = 0x1E;
    static constexpr i32 LONGEST_CACHE_TTL_FRAMES = 60;

    FontQuad();
    ClassInfo* getClassInfo() override;
    ~FontQuad() override;

    void addSourceTexture(Texture* texture, u16 firstSymbol);
    void calcLineHeight();
    void setCompositeChar(u16 c, u16 base, u16 accent, i32 yOffset);
    void setCompositeChars();

    // The symbol at position; an escape leaves position on its last byte. A 0x1F that is cut short
    // by the end of the text or names a code past the table stands for itself.
    u16 nextSymbol(std::string_view text, i32& position) const;
    // With maxWidth, stops before the first symbol that does not fit and stores its position there.
    TextSize measureText(std::string_view text, i32* maxWidth = nullptr) const;
    // A line of colour spans: each 0x1E is followed by eight characters of markup, not measured.
    TextSize measureSpans(std::string_view text) const;

    void draw(Renderable* renderable, i32 flags, std::string_view text);
    void drawAt(float x, float y, float z, UColor color, i32 flags, std::string_view text);
    void drawShadowed(Renderable* renderable, i32 flags, std::string_view text, float dx, float dy, float dz,
                      UColor shadowColor);
    void drawShadowedAt(float x, float y, float z, UColor color, i32 flags, std::string_view text, float dx,
                        float dy, float dz, UColor shadowColor);
    void drawAccents(Renderable* renderable, std::string_view text);

    // The text cache.
    FontQuadCacheEntry* getCacheEntry(std::string_view text);
    FontQuadCacheEntry* findFreeCacheEntry();
    FontQuadCacheEntry* createCacheTexture();

    // Advance of a symbol without its spacing: the truncated glyph width, or spaceWidth.
    i32 glyphWidth(u16 code) const;
    i32 glyphHeight(u16 code) const;

    static ClassInfo classInfo;

    i32 spaceWidth = 4;
    i32 letterSpacing = 1;
    i32 lineHeight = 0;
    i32 capitalHeight = 0;
    i32 accentOffsetCapital = 0;
    i32 accentOffsetSmall = 0;
    u8 bCacheAllowed = 1;
    u8 bCacheClearWhite = 0;
    FontSymbol symbolData[NUMSYMBOLS];
    QelBase cacheTextures;
    QelBase cacheEntries;
    i32 cacheTTLframes = 2;
    u16 nextSymbolToLoad = 33;
    // A glyph texture was halved when loaded: its texels no longer match the skin rectangles that
    // the cache copies, so such a font draws glyph by glyph.
    u8 bHalvedGlyphs = 0;

private:
    bool usesCache(i32 flags, std::string_view text) const;
    void drawSplit(Renderable& at, std::string_view text);
    // A byte index near the middle where the text may be cut without splitting a symbol.
    size_t splitPosition(std::string_view text) const;
};
