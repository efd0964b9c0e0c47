/*
 * Keeps one line of text as pixels in a strip of a cache texture, shown by a single quad. The font
 * looks an entry up by its text, calls fillCache when it takes a row for a new line, then render,
 * which stamps the frame that decides when the row may be taken again. The quad's pixelRect serves
 * as the row's memory: its left and top stay fixed, while right and bottom follow the line.
 */
#include "media/text/FontQuadCacheEntry.h"

#include <algorithm>
#include <cstring>

#include "core/objects/ClassInfo.h"
#include "core/engine/Qel.h"
#include "media/graphics/DxCheck.h"
#include "media/text/FontQuad.h"
#include "media/graphics/Renderable.h"
#include "media/graphics/Texture.h"

QEL_REGISTER_CLASS(FontQuadCacheEntry, QelBase, nullptr);

namespace {

// right and bottom are exclusive, so equal edges mean no pixels.
bool isEmpty(const QuadRect& r) { return r.right <= r.left || r.bottom <= r.top; }

}  // namespace

// The entry owns its quad but not the texture, which belongs to the font. Until the first fill the
// quad spans the whole row.
FontQuadCacheEntry::FontQuadCacheEntry(FontQuad* font, Texture* cacheTexture, QuadRect rect)
    : pFont(font), pQuad(new Quad())
{
    pQuad->pTexture = cacheTexture;
    pQuad->rebuild();
    pQuad->setPixelRect(rect);
}

ClassInfo* FontQuadCacheEntry::getClassInfo()
{
    return &classInfo;
}

FontQuadCacheEntry::~FontQuadCacheEntry()
{
    delete pQuad;
}

void FontQuadCacheEntry::fillCache(std::string_view line)
{
    Texture* cache = pQuad->getTexture();
    const QuadRect previous = pQuad->pixelRect;
    // Only the previous line's rectangle holds pixels; a line of blanks left an empty one.
    if (!isEmpty(previous)) cache->clear(&previous, pFont->bCacheClearWhite);
    // This copy is the key that getCacheEntry compares, so it has to change together with the
    // pixels.
    text = line;

    const i32 left = previous.left, top = previous.top;
    i32 right = left, bottom = top;
    // The first pass finds the line's extent, needed before locking. Glyphs 5 and 6 wide with
    // spacing 1 end at 5 and 12, so right is 12 although the pen stands at 13.
    for (i32 pen = left, i = 0; size_t(i) < line.size(); ++i) {
        const u16 code = pFont->nextSymbol(line, i);
        right = pen + pFont->glyphWidth(code);
        bottom = std::max(bottom, top + pFont->glyphHeight(code));
        pen += pFont->glyphWidth(code) + pFont->symbolData[code].spacing;
    }
    // A caller outside draw may hand over a line wider than the texture: it is cut at the edge.
    right = std::min(right, cache->realWidth);
    const QuadRect covered{left, top, bottom, right};

    if (!isEmpty(covered)) {
        platform::GfxTexture* dest = cache->dxTexture;
        const platform::PixelRect lockRect{left, top, right, bottom};
        platform::LockedRect locked;
        QEL_DX_CHECK(dest->lockRect(locked, &lockRect), "pQuad->getTexture()->dxTexture->GetSurfaceLevel(0,&pDestSurface)");
        // Walks the line again with the same advances. Accent quads are not copied; the font draws
        // those itself.
        for (i32 pen = left, i = 0; size_t(i) < line.size(); ++i) {
            const u16 code = pFont->nextSymbol(line, i);
            const Quad* glyph = pFont->symbolData[code].pQuad;
            if (glyph) {
                // Texel for texel: the font never uses the cache with halved glyph textures.
                const platform::GfxTexture* source = glyph->getTexture()->dxTexture;
                const platform::SurfaceDesc sourceSize = source->levelDesc();
                const QuadRect& r = glyph->pixelRect;
                const i32 w = r.right - r.left, h = r.bottom - r.top;
                const bool inSource = r.left >= 0 && r.top >= 0 && w > 0 && h > 0 && r.right <= i32(sourceSize.width) &&
                                      r.bottom <= i32(sourceSize.height);
                // A glyph that would cross the edge of the locked area is left out whole.
                const bool inDest = pen >= left && pen + w <= right && top + h <= bottom;
                if (inSource && inDest) {
                    for (i32 y = 0; y < h; ++y) {
                        // The locked bits begin at the rectangle's corner, not the texture's, so
                        // offsets are taken from left and from row 0.
                        u8* to = static_cast<u8*>(locked.bits) + size_t(y) * size_t(locked.pitch) +
                                 size_t(pen - left) * sizeof(u32);
                        const u32* from = source->pixels() + size_t(r.top + y) * sourceSize.width + size_t(r.left);
                        std::memcpy(to, from, size_t(w) * sizeof(u32));
                    }
                }
            }
            pen += pFont->glyphWidth(code) + pFont->symbolData[code].spacing;
        }
        dest->unlockRect();
    }

    // The quad covers the line without the spacing after its last symbol.
    pQuad->setPixelRect(covered);
    // The size changes with each line, so the origin is set again; computed as for a glyph, it
    // puts the line's top left corner at the position.
    pQuad->origin = {-pQuad->width * 0.5f, pQuad->height * 0.5f, 0};
}

void FontQuadCacheEntry::render(Renderable* renderable)
{
    Renderable temporary;
    temporary.bSkipVisibility = 1;
    temporary.parentMatrix = renderable->worldMatrix;
    temporary.color = renderable->color;
    temporary.pSkin = pQuad;
    temporary.updateVisual();
    temporary.Renderable::render();
    // Keeps the row from being reused until cacheTTLframes have passed.
    lastUsedFrame = qel->frameCount;
}
