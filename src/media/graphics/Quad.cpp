/*
 * Turns a pixel rectangle of a texture into texture coordinates and a centred rectangle of four
 * vertices; pTexture must be set before setPixelRect or rebuild, since both read its size.
 */
#include "media/graphics/Quad.h"

#include <cmath>

#include "core/objects/ClassInfo.h"
#include "media/graphics/Renderable.h"
#include "media/graphics/Texture.h"

QEL_REGISTER_CLASS(Quad, Skin, Quad::create);

void* Quad::create()
{
    return new Quad();
}

Quad::Quad()
{
    vertexBuffer.resize(4);
}

ClassInfo* Quad::getClassInfo()
{
    return &classInfo;
}

Quad::~Quad() = default;

void Quad::setPixelRect(QuadRect rect)
{
    pixelRect = rect;
    const float w = float(pTexture->width), h = float(pTexture->height);
    texLeft = float(rect.left) / w;
    texTop = float(rect.top) / h;
    texRight = float(rect.right) / w;
    texBottom = float(rect.bottom) / h;
    rebuild();
}

void Quad::rebuild()
{
    buildGeometry((texRight - texLeft) * float(pTexture->width), std::fabs(texBottom - texTop) * float(pTexture->height));
}

void Quad::buildGeometry(float w, float h)
{
    width = w;
    height = h;
    Vertex* v = vertexBuffer.pVertexData;
    // Y grows upward here while image rows run downward, so texTop goes with +h/2. A quad of 64 by
    // 32 spans -32 to 32 across and -16 to 16 in height.
    v[0] = {-w / 2, h / 2, 0, 0xFFFFFFFF, texLeft, texTop};
    v[1] = {w / 2, h / 2, 0, 0xFFFFFFFF, texRight, texTop};
    v[2] = {-w / 2, -h / 2, 0, 0xFFFFFFFF, texLeft, texBottom};
    v[3] = {w / 2, -h / 2, 0, 0xFFFFFFFF, texRight, texBottom};
    vertexBuffer.upload();
}

void Quad::render(Renderable* r)
{
    vertexBuffer.setColor(r->color, false);
    vertexBuffer.draw(pTexture, 4, 0, -1);
}
