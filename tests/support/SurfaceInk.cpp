/*
 * Turns an image's skin into a list of rectangles, each with its place in the image and in a
 * texture's pixel memory, then answers pixel queries from that list. The constructor fills the
 * list through add, and at searches it. The pieces keep raw pixel pointers, so the textures must
 * stay loaded as long as this object is used.
 */
#include "support/SurfaceInk.h"

#include <gtest/gtest.h>

#include "game/resources/Surface.h"
#include "media/graphics/MosaicQuad.h"
#include "media/graphics/Quad.h"
#include "media/graphics/Texture.h"
#include "platform/gfx/GfxTexture.h"

namespace {

// Compared with a whole pixel: alpha is the top byte, so the colour bits below cannot change the
// outcome.
constexpr u32 HALF_OPAQUE = 0x80u << 24;

}  // namespace

SurfaceInk::SurfaceInk(const Surface* surface) : width(surface->width), height(surface->height)
{
    const Skin* skin = surface->renderable.pSkin;
    if (const auto* quad = dynamic_cast<const Quad*>(skin)) {
        add(*quad, 0, 0);
    } else if (const auto* mosaic = dynamic_cast<const MosaicQuad*>(skin)) {
        // Row by row from the top, as the mosaic lays its quads out.
        i32 y = 0;
        for (i32 row = 0; row < mosaic->rows; ++row) {
            i32 x = 0, rowHeight = 0;
            for (i32 column = 0; column < mosaic->columns; ++column) {
                const Quad& quad = *mosaic->quads.at(size_t(row * mosaic->columns + column));
                add(quad, x, y);
                x += pieces.back().width;
                rowHeight = pieces.back().height;
            }
            // The last quad of a row sets the step down, so a row's quads must share one height.
            y += rowHeight;
        }
    } else {
        ADD_FAILURE() << "the image's skin is neither a quad nor a mosaic";
    }
}

void SurfaceInk::add(const Quad& quad, i32 x, i32 y)
{
    const Texture* texture = quad.pTexture;
    if (!texture || !texture->dxTexture || texture->scaleFactor != 1) {
        ADD_FAILURE() << "a quad of the image draws from no unscaled texture";
        return;
    }
    const QuadRect& r = quad.pixelRect;
    pieces.push_back({x, y, r.right - r.left, r.bottom - r.top, texture->dxTexture->pixels(),
                      i32(texture->dxTexture->levelDesc().width), r.left, r.top});
}

bool SurfaceInk::at(i32 x, i32 y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height) return false;
    for (const Piece& p : pieces) {
        if (x < p.x || y < p.y || x >= p.x + p.width || y >= p.y + p.height) continue;
        // Column 70 of the image, in a piece with x 64 and left 2, is texture column 8.
        return p.pixels[size_t(p.top + y - p.y) * size_t(p.pitch) + size_t(p.left + x - p.x)] >= HALF_OPAQUE;
    }
    return false;
}
