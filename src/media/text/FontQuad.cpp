/*
 * Builds a bitmap font from texture skins and draws byte strings with it. addSourceTexture fills
 * symbolData and setCompositeChars then pairs letters with accents. Measuring and drawing both
 * walk a text through nextSymbol and advance by glyphWidth plus spacing, so their pens agree. draw
 * aligns a temporary renderable and draws the accents, then a cached row or the single glyphs; a
 * line too wide for the cache is cut in two, and each part goes through draw again. Load the
 * glyphs before making composites and before the first cached draw, because the rows are sized by
 * lineHeight at that moment.
 */
#include "media/text/FontQuad.h"

#include <algorithm>

#include "core/objects/ClassInfo.h"
#include "core/engine/ErrorManager.h"
#include "core/engine/Logger.h"
#include "core/files/MemoryIniFile.h"
#include "core/engine/Qel.h"
#include "media/text/FontQuadCacheEntry.h"
#include "media/graphics/QelGraphics.h"
#include "media/graphics/Quad.h"
#include "media/graphics/Renderable.h"
#include "media/graphics/Texture.h"

QEL_REGISTER_CLASS(FontQuad, QelBase, nullptr);

namespace {

constexpr u16 BLANK = 0x20;
constexpr u16 DOTLESS_I = 0x7F;
constexpr i32 CACHE_TEXTURE_SIZE = 256;
// Counted in bytes, not symbols: one escaped symbol is already three bytes. Shorter texts are
// drawn glyph by glyph.
constexpr i32 MIN_CACHED_BYTES = 4;
// Has to equal MARKUP_LENGTH in TextLine.cpp, or wrapped lines would be measured differently from
// the words made out of them.
constexpr i32 SPAN_MARKUP_LENGTH = 8;

// One accented letter: base and accent are symbol codes. yOffset is the accent's height relative
// to the line's top, or AUTO to derive it from the accent glyph; the cedilla uses 0 because it is
// not raised above its letter.
struct Composite {
    u16 code, base, accent;
    i32 yOffset;
};

// The codes at which a font has to supply its accent glyphs; setCompositeChar asserts that each
// one it uses is loaded.
constexpr u16 GRAVE = 0x60, ACUTE = 0xB4, CIRCUMFLEX = 0x88, TILDE = 0x98, DIAERESIS = 0xA8, RING = 0xB0,
              CEDILLA = 0xB8;
constexpr i32 AUTO = FontQuad::AUTO_ACCENT_OFFSET;

// In the order the composites are made: capitals first, then small letters.
constexpr Composite COMPOSITES[] = {
    {0x9F, 'Y', DIAERESIS, AUTO},  {0xC0, 'A', GRAVE, AUTO},      {0xC1, 'A', ACUTE, AUTO},
    {0xC2, 'A', CIRCUMFLEX, AUTO}, {0xC3, 'A', TILDE, AUTO},      {0xC4, 'A', DIAERESIS, AUTO},
    {0xC5, 'A', RING, AUTO},       {0xC7, 'C', CEDILLA, 0},       {0xC8, 'E', GRAVE, AUTO},
    {0xC9, 'E', ACUTE, AUTO},      {0xCA, 'E', CIRCUMFLEX, AUTO}, {0xCB, 'E', DIAERESIS, AUTO},
    {0xCC, 'I', GRAVE, AUTO},      {0xCD, 'I', ACUTE, AUTO},      {0xCE, 'I', CIRCUMFLEX, AUTO},
    {0xCF, 'I', DIAERESIS, AUTO},  {0xD1, 'N', TILDE, AUTO},      {0xD2, 'O', GRAVE, AUTO},
    {0xD3, 'O', ACUTE, AUTO},      {0xD4, 'O', CIRCUMFLEX, AUTO}, {0xD5, 'O', TILDE, AUTO},
    {0xD6, 'O', DIAERESIS, AUTO},  {0xD9, 'U', GRAVE, AUTO},      {0xDA, 'U', ACUTE, AUTO},
    {0xDB, 'U', CIRCUMFLEX, AUTO}, {0xDC, 'U', DIAERESIS, AUTO},  {0xDD, 'Y', ACUTE, AUTO},

    {0xE0, 'a', GRAVE, AUTO},       {0xE1, 'a', ACUTE, AUTO},      {0xE2, 'a', CIRCUMFLEX, AUTO},
    {0xE3, 'a', TILDE, AUTO},       {0xE4, 'a', DIAERESIS, AUTO},  {0xE5, 'a', RING, AUTO},
    {0xE7, 'c', CEDILLA, 0},        {0xE8, 'e', GRAVE, AUTO},      {0xE9, 'e', ACUTE, AUTO},
    {0xEA, 'e', CIRCUMFLEX, AUTO},  {0xEB, 'e', DIAERESIS, AUTO},  {0xEC, DOTLESS_I, GRAVE, AUTO},
    {0xED, DOTLESS_I, ACUTE, AUTO}, {0xEE, DOTLESS_I, CIRCUMFLEX, AUTO}, {0xEF, DOTLESS_I, DIAERESIS, AUTO},
    {0xF1, 'n', TILDE, AUTO},       {0xF2, 'o', GRAVE, AUTO},      {0xF3, 'o', ACUTE, AUTO},
    {0xF4, 'o', CIRCUMFLEX, AUTO},  {0xF5, 'o', TILDE, AUTO},      {0xF6, 'o', DIAERESIS, AUTO},
    {0xF9, 'u', GRAVE, AUTO},       {0xFA, 'u', ACUTE, AUTO},      {0xFB, 'u', CIRCUMFLEX, AUTO},
    {0xFC, 'u', DIAERESIS, AUTO},   {0xFD, 'y', ACUTE, AUTO},      {0xFF, 'y', DIAERESIS, AUTO},
};

// The dotless i counts as a small letter, so that its accents use accentOffsetSmall like those of
// the other small letters.
bool isSmallLetter(u16 code) { return (code >= 'a' && code <= 'z') || code == DOTLESS_I; }

// A renderable for drawing under another one: it takes the other's transform and colour.
void placeUnder(Renderable& temporary, const Renderable& parent)
{
    temporary.bSkipVisibility = 1;
    temporary.parentMatrix = parent.worldMatrix;
    temporary.color = parent.color;
}

}  // namespace

FontQuad::FontQuad()
{
    // A row kept idle longer than about a second only makes the font create more cache textures,
    // which are never given back; a negative lifetime would hand out rows drawn this frame.
    cacheTTLframes = qel->pConfig->readIntWithin(classInfo.name, "cacheTTLframes", cacheTTLframes, 0,
                                                 LONGEST_CACHE_TTL_FRAMES);
}

ClassInfo* FontQuad::getClassInfo()
{
    return &classInfo;
}

FontQuad::~FontQuad()
{
    i32 textures = 0, entries = 0;
    for (BasicLink* n = cacheTextures.firstChild; n; n = n->next) ++textures;
    for (BasicLink* n = cacheEntries.firstChild; n; n = n->next) ++entries;
    QEL_LOG("Cache usage: %d textures (%d entries).", textures, entries);
    // The entries' texts are listed before destroyChildren, while the entries still exist.
    if (!qel->bRelease)
        for (BasicLink* n = cacheEntries.firstChild; n; n = n->next)
            QEL_LOG("Contents: %s", static_cast<FontQuadCacheEntry*>(n)->text.c_str());
    // The entries' quads go before the textures they show.
    cacheEntries.destroyChildren();
    cacheTextures.destroyChildren();
}

void FontQuad::addSourceTexture(Texture* texture, u16 firstSymbol)
{
    // nextSymbolToLoad outlives the call, so a font spread over several textures can pass
    // CONTINUE_SYMBOLS for the later ones.
    if (firstSymbol != CONTINUE_SYMBOLS) nextSymbolToLoad = firstSymbol;
    // This is never reset: one halved texture keeps the whole font out of the cache.
    if (texture->scaleFactor != 1) bHalvedGlyphs = 1;
    for (Skin* skin : texture->skins) {
        // The skin that falls on the blank is skipped but still uses up its code. The blank
        // therefore has no quad and advances by spaceWidth with a spacing of 0.
        if (nextSymbolToLoad != BLANK) {
            QEL_ASSERT(nextSymbolToLoad<NUMSYMBOLS);
            // Glyphs are plain quads: a texture split over tiles has mosaic skins, which no font can use.
            auto* quad = dynamic_cast<Quad*>(skin);
            QEL_ASSERT(quad!=NULL);
            FontSymbol& symbol = symbolData[nextSymbolToLoad];
            symbol.pQuad = quad;
            // Shifts the quad by half its size, so that a glyph's position means its top left
            // corner and the pen can be used directly.
            quad->origin = {-quad->width * 0.5f, quad->height * 0.5f, 0};
            // letterSpacing is copied at loading time; changing it later affects only symbols
            // loaded after that.
            symbol.spacing = letterSpacing;
        }
        ++nextSymbolToLoad;
    }
    calcLineHeight();
}

// Takes the tallest glyph of the whole table, icons and accents included. Cache rows depend on
// this, since no glyph may be taller than its row.
void FontQuad::calcLineHeight()
{
    lineHeight = 0;
    for (const FontSymbol& symbol : symbolData)
        if (symbol.pQuad) lineHeight = std::max(lineHeight, i32(symbol.pQuad->height));
    // The first of these symbols with a glyph decides; a font with none of them keeps the
    // capitalHeight it had.
    for (u16 code : {u16('A'), u16('a'), u16('0')}) {
        if (symbolData[code].pQuad) {
            capitalHeight = i32(symbolData[code].pQuad->height);
            break;
        }
    }
}

// Makes symbol c share the quads of two loaded symbols. The accent offsets and the base's spacing
// are read here, so they have to be set before the call.
void FontQuad::setCompositeChar(u16 c, u16 base, u16 accent, i32 yOffset)
{
    QEL_ASSERT(c<NUMSYMBOLS && base<NUMSYMBOLS && accent<NUMSYMBOLS);
    FontSymbol& symbol = symbolData[c];
    symbol.pQuad = symbolData[base].pQuad;
    symbol.pAccentQuad = symbolData[accent].pQuad;
    QEL_ASSERT(symbolData[c].pAccentQuad!=NULL);
    const float accentWidth = symbol.pAccentQuad->width, accentHeight = symbol.pAccentQuad->height;
    // A base without a glyph is a blank of spaceWidth, as it is when measured.
    const float baseWidth = symbol.pQuad ? symbol.pQuad->width : float(spaceWidth);
    // Centres the accent over the base: a base 10 wide and an accent 5 wide give (10 + 1 - 5) / 2
    // = 3. An accent wider than its base gets a negative value and starts left of it, as 4 and 7
    // give -1.
    symbol.accentX = i32((baseWidth + 1 - accentWidth) * 0.5f);
    if (yOffset != AUTO_ACCENT_OFFSET)
        symbol.accentY = yOffset;
    else
        symbol.accentY = i32(accentHeight - float(isSmallLetter(base) ? accentOffsetSmall : accentOffsetCapital) + 1);
    symbol.spacing = symbolData[base].spacing;
}

void FontQuad::setCompositeChars()
{
    for (const Composite& c : COMPOSITES) setCompositeChar(c.code, c.base, c.accent, c.yOffset);
}

// Callers loop with ++position, so leaving it on the symbol's last byte makes the next step land
// on the following symbol. A position outside the text gives 0.
u16 FontQuad::nextSymbol(std::string_view text, i32& position) const
{
    if (position < 0 || size_t(position) >= text.size()) return 0;
    const u8 first = u8(text[size_t(position)]);
    if (first != ESCAPE || size_t(position) + 2 >= text.size()) return first;
    // Two payloads of seven bits, counted from 256; the top bits are ignored. The bytes 0x1F 0x81
    // 0x85 give 1 * 128 + 5 + 256 = 389.
    const i32 code = ((u8(text[size_t(position) + 1]) & 0x7F) * 128 | (u8(text[size_t(position) + 2]) & 0x7F)) + 256;
    // position has not moved yet, so the two bytes after a rejected escape are read as symbols of
    // their own.
    if (code >= NUMSYMBOLS) return first;
    position += 2;
    return u16(code);
}

// Truncates to whole pixels. Measuring, drawing and filling the cache all use this value, which
// keeps glyphs in the same places with and without the cache.
i32 FontQuad::glyphWidth(u16 code) const
{
    const Quad* quad = symbolData[code].pQuad;
    return quad ? i32(quad->width) : spaceWidth;
}

i32 FontQuad::glyphHeight(u16 code) const
{
    const Quad* quad = symbolData[code].pQuad;
    return quad ? i32(quad->height) : 0;
}

// The width includes the spacing after the last symbol. Blanks add no height, so a text of blanks
// only has height 0.
TextSize FontQuad::measureText(std::string_view text, i32* maxWidth) const
{
    TextSize size;
    for (i32 i = 0; size_t(i) < text.size(); ++i) {
        const u16 code = nextSymbol(text, i);
        const i32 advance = glyphWidth(code) + symbolData[code].spacing;
        size.width += advance;
        size.height = std::max(size.height, glyphHeight(code));
        if (maxWidth && size.width > *maxWidth) {
            // Takes back the symbol that went over the limit, so the width covers only what
            // fitted.
            size.width -= advance;
            *maxWidth = i;
            return size;
        }
    }
    return size;
}

// Adds the widths of the pieces between marks and takes the greatest height. At a mark it skips
// nine bytes, the mark and its markup, so a text that ends with its markup leaves nothing more to
// measure.
TextSize FontQuad::measureSpans(std::string_view text) const
{
    TextSize total;
    for (;;) {
        const size_t mark = text.find(char(SPAN_MARK));
        if (mark == std::string_view::npos && text.empty()) break;
        const TextSize span = measureText(text.substr(0, mark));
        total.width += span.width;
        total.height = std::max(total.height, span.height);
        if (mark == std::string_view::npos) break;
        // Markup cut short by the end of the text is dropped with the rest.
        text.remove_prefix(std::min(text.size(), mark + 1 + SPAN_MARKUP_LENGTH));
    }
    return total;
}

bool FontQuad::usesCache(i32 flags, std::string_view text) const
{
    // A row is lineHeight + 1 high; a font taller than a cache texture has no rows.
    return bCacheAllowed && qel->pQelGraphics->bEnableFontCache && !(flags & FONT_NO_CACHE) &&
           text.size() >= size_t(MIN_CACHED_BYTES) && !bHalvedGlyphs && lineHeight + 1 <= CACHE_TEXTURE_SIZE;
}

// Prefers a cut at a byte without the top bit, searching backwards from the middle; if that
// reaches the start, the middle is used again. For the texts that drawSplit gets, at least four
// bytes long, the cut lies strictly inside, so both parts are shorter and the recursion through
// draw ends.
size_t FontQuad::splitPosition(std::string_view text) const
{
    // Back from the middle over bytes with the top bit set (escape bytes among them).
    i32 i = i32(text.size() / 2);
    while (i >= 0 && (u8(text[size_t(i)]) & 0x80) && u8(text[size_t(i)]) != ESCAPE) --i;
    if (i <= 0) i = i32(text.size() / 2);
    // Never inside an escape: a cut inside a symbol moves to the symbol's start, or past its end when
    // the symbol opens the text.
    for (i32 start = 0; size_t(start) < text.size(); ++start) {
        i32 last = start;
        nextSymbol(text, last);
        if (i <= last) {
            if (i == start) return size_t(i);
            return size_t(start > 0 ? start : last + 1);
        }
        start = last;
    }
    return size_t(i);
}

// Moves the caller's renderable, so it is no longer at the line's start afterwards.
void FontQuad::drawSplit(Renderable& at, std::string_view text)
{
    const size_t cut = splitPosition(text);
    const std::string_view left = text.substr(0, cut), right = text.substr(cut);
    // The flags 2 hold no alignment bit: the position of at already includes the alignment, and
    // applying it again would shift each part.
    draw(&at, 2, left);
    at.position.x += float(measureText(left).width);
    // draw reads worldMatrix, not position, so the matrix has to be brought up to date before the
    // right part.
    at.updateVisual();
    draw(&at, 2, right);
}

// Without alignment flags the line hangs from the renderable's position, and y grows upwards. The
// vertical flags add up, while the height of the particular text plays no part, so neighbouring
// lines keep a common base.
void FontQuad::draw(Renderable* renderable, i32 flags, std::string_view text)
{
    const TextSize size = measureText(text);
    float ox = 0, oy = 0;
    const float oz = 0;
    if (flags & FONT_RIGHT) ox = float(-size.width);
    // Integer division keeps the text on whole pixels: a width of 31 shifts it by 15.
    if (flags & FONT_CENTER) ox -= float(size.width / 2);
    if (flags & FONT_MIDDLE) oy = float(lineHeight / 2);
    if (flags & FONT_BOTTOM) oy += float(lineHeight);
    if (flags & FONT_CAPITALS) oy += float(capitalHeight);

    Renderable temporary;
    placeUnder(temporary, *renderable);
    temporary.position = {ox, oy, oz};
    temporary.updateVisual();

    if (usesCache(flags, text)) {
        // The measured width includes the last spacing, so a line that passes this test fits a row
        // with its glyphs uncut.
        if (size.width >= CACHE_TEXTURE_SIZE) {
            drawSplit(temporary, text);
        } else {
            // Cached rows hold base glyphs only, so the accents are drawn anew each time.
            drawAccents(&temporary, text);
            getCacheEntry(text)->render(&temporary);
        }
        return;
    }

    // Has to come before the loop below, which moves temporary from glyph to glyph; drawAccents
    // needs it at the line's start.
    drawAccents(&temporary, text);
    // Positions here are relative to the caller's renderable, so the pen starts at the aligned
    // offset and not at 0.
    float penX = ox;
    for (i32 i = 0; size_t(i) < text.size(); ++i) {
        const u16 code = nextSymbol(text, i);
        const FontSymbol& symbol = symbolData[code];
        if (symbol.pQuad) {
            temporary.pSkin = symbol.pQuad;
            temporary.position = {penX, oy, oz};
            temporary.updateVisual();
            temporary.Renderable::render();
        }
        penX += float(glyphWidth(code) + symbol.spacing);
    }
}

// Expects the renderable at the line's start, with its matrix updated. The pen starts at 0 and
// advances by the base glyphs alone; an accent never widens the text.
void FontQuad::drawAccents(Renderable* renderable, std::string_view text)
{
    Renderable accent;
    placeUnder(accent, *renderable);
    i32 penX = 0;
    for (i32 i = 0; size_t(i) < text.size(); ++i) {
        const u16 code = nextSymbol(text, i);
        const FontSymbol& symbol = symbolData[code];
        if (symbol.pAccentQuad) {
            accent.pSkin = symbol.pAccentQuad;
            accent.position = {float(penX + symbol.accentX), float(symbol.accentY), 0};
            accent.updateVisual();
            accent.Renderable::render();
        }
        penX += glyphWidth(code) + symbol.spacing;
    }
}

void FontQuad::drawAt(float x, float y, float z, UColor color, i32 flags, std::string_view text)
{
    Renderable at;
    at.position = {x, y, z};
    at.color = color;
    at.updateVisual();
    draw(&at, flags, text);
}

void FontQuad::drawShadowed(Renderable* renderable, i32 flags, std::string_view text, float dx, float dy, float dz,
                            UColor shadowColor)
{
    // The shadow goes first so that the text covers it. It reuses the caller's renderable, whose
    // position, matrix and colour are put back before the text itself is drawn.
    if (qel->pQelGraphics->bDrawShadows) {
        const Vector3 position = renderable->position;
        const UColor color = renderable->color;
        renderable->position = {position.x + dx, position.y + dy, position.z + dz};
        renderable->updateVisual();
        renderable->color = shadowColor;
        draw(renderable, flags, text);
        renderable->position = position;
        renderable->updateVisual();
        renderable->color = color;
    }
    draw(renderable, flags, text);
}

void FontQuad::drawShadowedAt(float x, float y, float z, UColor color, i32 flags, std::string_view text, float dx,
                              float dy, float dz, UColor shadowColor)
{
    Renderable at;
    at.position = {x, y, z};
    at.color = color;
    at.updateVisual();
    drawShadowed(&at, flags, text, dx, dy, dz, shadowColor);
}

// A line already in the cache is returned however old it is. The row is not marked as used here
// but in the entry's render, so render it before asking for another text, or the same row may be
// handed out again.
FontQuadCacheEntry* FontQuad::getCacheEntry(std::string_view text)
{
    for (BasicLink* n = cacheEntries.firstChild; n; n = n->next) {
        auto* entry = static_cast<FontQuadCacheEntry*>(n);
        if (entry->text == text) return entry;
    }
    FontQuadCacheEntry* entry = findFreeCacheEntry();
    entry->fillCache(text);
    return entry;
}

FontQuadCacheEntry* FontQuad::findFreeCacheEntry()
{
    for (BasicLink* n = cacheEntries.firstChild; n; n = n->next) {
        auto* entry = static_cast<FontQuadCacheEntry*>(n);
        // With cacheTTLframes at 2, a row last drawn in frame 10 is free from frame 13 on; even
        // with 0, a row drawn in this frame is kept. The starting value of -1000 lets rows never
        // drawn be taken.
        if (qel->frameCount > entry->lastUsedFrame + cacheTTLframes) return entry;
    }
    return createCacheTexture();
}

FontQuadCacheEntry* FontQuad::createCacheTexture()
{
    auto* texture = new Texture(CACHE_TEXTURE_SIZE, CACHE_TEXTURE_SIZE);
    cacheTextures.addChild(texture);
    // The extra pixel keeps neighbouring rows apart. A lineHeight of 20 gives 21 pixels per row
    // and 256 / 21 = 12 rows.
    const i32 rowHeight = lineHeight + 1;
    const i32 rows = CACHE_TEXTURE_SIZE / rowHeight;
    QEL_LOG("Creating new cache texture (%d cache entries).", rows);
    texture->clear(nullptr, bCacheClearWhite);
    // Only fonts with at least one row reach here (see usesCache).
    QEL_ASSERT(rows>0);
    FontQuadCacheEntry* first = nullptr;
    for (i32 i = 0; i < rows; ++i) {
        // The rectangle's fields run left, top, bottom, right.
        auto* entry = new FontQuadCacheEntry(this, texture, {0, i * rowHeight, (i + 1) * rowHeight, CACHE_TEXTURE_SIZE});
        cacheEntries.addChild(entry);
        if (!first) first = entry;
    }
    return first;
}
