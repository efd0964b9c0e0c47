/*
 * Cuts a source picture into a grid of three by three and stretches the inner column and row.
 * setBorders fixes the inner texture coordinates and then resets the size; setSize lays out all
 * the vertices and uploads them; render only colours and draws. Borders therefore have to be set
 * before a size is chosen, or that size is lost.
 */
#include "frontend/widgets/FrameSkin.h"

#include <cmath>

#include "media/graphics/Quad.h"
#include "media/graphics/Renderable.h"
#include "media/graphics/Texture.h"

namespace {

constexpr int TRIANGLE_STRIP = 4;

// The absolute value allows texture coordinates that run in either direction.
float sourceHeight(const Quad& q)
{
    return std::fabs(q.texTop - q.texBottom) * float(q.pTexture->height);
}

}  // namespace

FrameSkin::FrameSkin(Quad* source) : pSource(source)
{
    vertexBuffer.resize(VERTEX_COUNT);
}

FrameSkin::~FrameSkin() = default;

void FrameSkin::setBorders(int left, int top, int bottom, int right)
{
    borderLeft = left;
    borderTop = top;
    borderBottom = bottom;
    borderRight = right;
    const QuadRect& px = pSource->pixelRect;
    const float tw = float(pSource->pTexture->width), th = float(pSource->pTexture->height);
    // Inner edges as fractions of the whole texture: a picture starting at pixel 10 with a left
    // border of 8 in a texture 256 wide gives 18/256.
    innerU0 = float(px.left + left) / tw;
    innerV0 = float(px.top + top) / th;
    innerU1 = float(px.right - right) / tw;
    innerV1 = float(px.bottom - bottom) / th;
    rebuild();
}

void FrameSkin::rebuild()
{
    setSize((pSource->texRight - pSource->texLeft) * float(pSource->pTexture->width), sourceHeight(*pSource));
}

void FrameSkin::setSize(float w, float h)
{
    width = w;
    height = h > 0 ? h : sourceHeight(*pSource);
    const float W = width, H = height;
    // A width of 100 with borders of 8 gives -50, -42, 42, 50. A width below the two borders
    // together would make the inner columns cross.
    const float xs[4] = {-W / 2, float(borderLeft) - W / 2, W / 2 - float(borderRight), W / 2};
    const float ys[4] = {H / 2, H / 2 - float(borderTop), float(borderBottom) - H / 2, -H / 2};
    const float us[4] = {pSource->texLeft, innerU0, innerU1, pSource->texRight};
    const float vs[4] = {pSource->texTop, innerV0, innerV1, pSource->texBottom};
    Vertex* v = vertexBuffer.pVertexData;
    // Each column adds its upper, then its lower vertex, the order a strip needs. The two inner
    // lines are stored twice, as each row is a strip of its own.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
            for (int line = row; line < row + 2; ++line)
                *v++ = {xs[column], ys[line], 0, 0xFFFFFFFF, us[column], vs[line]};
    vertexBuffer.upload();
}

void FrameSkin::render(Renderable* r)
{
    // The colour belongs to the renderable, not the skin, so it is set again at each draw.
    vertexBuffer.setColor(r->color, false);
    Texture* texture = pSource->pTexture;
    if (borderTop == 0 && borderBottom == 0) {
        // The middle row starts at vertex 8; the outer rows have no height here.
        vertexBuffer.draw(texture, TRIANGLE_STRIP, ROW_VERTICES, ROW_VERTICES);
        return;
    }
    for (int row = 0; row < 3; ++row) vertexBuffer.draw(texture, TRIANGLE_STRIP, row * ROW_VERTICES, ROW_VERTICES);
}
