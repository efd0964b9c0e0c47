#pragma once
// One row of a font's cache texture holding one rendered line as a single quad.
#include <string>
#include <string_view>

#include "core/objects/QelBase.h"
#include "media/graphics/Quad.h"

class FontQuad;
class Renderable;
class Texture;

class FontQuadCacheEntry : public QelBase {
public:
    FontQuadCacheEntry(FontQuad* font, Texture* cacheTexture, QuadRect rect);
    ClassInfo* getClassInfo() override;
    ~FontQuadCacheEntry() override;

    using QelBase::render;

    // Renders the line into the row: the glyph rectangles are copied texel for texel.
    void fillCache(std::string_view line);
    // Draws the row at the renderable's transform and colour and marks the entry used.
    void render(Renderable* renderable);

    static ClassInfo classInfo;

    i32 lastUsedFrame = -1000;
    std::string text;
    FontQuad* pFont;
    Quad* pQuad;
};
