/*
 * Keeps two copies of a shape's vertices and draws from the device one. Owners edit pVertexData
 * and call upload() to make the edits visible; resize() replaces both copies together. setColor()
 * either stores the colour in vertex 0, where draw() picks it up as the texture factor, or writes
 * it to the whole array and uploads.
 */
#include "media/graphics/VertexBuffer.h"

#include <cstring>
#include <memory>

#include "core/objects/ClassInfo.h"
#include "core/engine/ErrorManager.h"
#include "core/engine/Qel.h"
#include "media/graphics/DxCheck.h"
#include "media/graphics/QelGraphics.h"
#include "media/graphics/Texture.h"

QEL_REGISTER_CLASS(VertexBuffer, QelBase, VertexBuffer::create);

void* VertexBuffer::create()
{
    return new VertexBuffer();
}

VertexBuffer::VertexBuffer(int vertexCount)
{
    resize(vertexCount);
}

ClassInfo* VertexBuffer::getClassInfo()
{
    return &classInfo;
}

VertexBuffer::~VertexBuffer()
{
    release();
}

// Clearing the pointers lets this run again, or on a buffer that never had vertices. The vertex
// count is left for resize() to set.
void VertexBuffer::release()
{
    delete dxVBuffer;
    dxVBuffer = nullptr;
    delete[] pVertexData;
    pVertexData = nullptr;
}

void VertexBuffer::resize(int count)
{
    // An unchanged count keeps the vertices. Any other count discards them, and the new array
    // starts uninitialised, so the owner must fill it and call upload() before drawing.
    if (count == vertices) return;
    release();
    vertices = count > 0 ? count : 0;
    if (vertices > 0) {
        pVertexData = new Vertex[size_t(vertices)];
        createDXobject();
    }
}

void VertexBuffer::createDXobject()
{
    delete dxVBuffer;
    dxVBuffer = nullptr;
    std::unique_ptr<platform::GfxVertexBuffer> created;
    QEL_DX_CHECK(qel->pQelGraphics->dxDevice->createVertexBuffer(u32(vertices) * sizeof(Vertex), D3DFVF_QELVERTEX,
                                                                 created),
                 "qel->pQelGraphics->dxDevice->CreateVertexBuffer( vertices*sizeof(Vertex), D3DUSAGE_WRITEONLY, "
                 "D3DFVF_QELVERTEX, D3DPOOL_MANAGED, &dxVBuffer )");
    dxVBuffer = created.release();
}

void VertexBuffer::upload()
{
    if (vertices <= 0) return;
    u8* bits = nullptr;
    // On a failed lock the edits stay in main memory and the write is not counted.
    if (!platform::succeeded(dxVBuffer->lock(0, 0, bits))) return;
    std::memcpy(bits, pVertexData, size_t(vertices) * sizeof(Vertex));
    dxVBuffer->unlock();
    ++qel->vbufferWrites;
}

void VertexBuffer::setColor(UColor c, bool bForce)
{
    if (vertices <= 0) return;
    // Vertex 0 alone carries the colour here, and no upload is needed. bForce bypasses this and
    // recolours every vertex.
    if (!bForce && qel->pQelGraphics->bTFACTORSupport) {
        pVertexData[0].color = c;
        return;
    }
    // Looks at vertex 0 alone; if the others may differ from it, pass bForce.
    if (!bForce && pVertexData[0].color == c) return;
    for (i32 i = 0; i < vertices; ++i) pVertexData[i].color = c;
    upload();
}

void VertexBuffer::draw(Texture* texture, int primitiveType, int first, int count)
{
    if (vertices <= 0) return;
    // With 10 vertices and first = 4 this gives 6. A first beyond the end gives a negative count,
    // which the next check refuses.
    if (count < 0) count = vertices - first;
    // Checked before anything is counted or drawn: the range must lie inside the buffer.
    if (first < 0 || first > vertices || count > vertices - first) return;
    qel->verticesDrawn += count;
    QelGraphics& g = *qel->pQelGraphics;
    platform::GfxDevice& device = *g.dxDevice;
    bool blendingOff = false;
    if (texture) {
        texture->apply();
        if (!texture->bHasAlpha) {
            device.setRenderState(platform::RenderState::AlphaBlendEnable, 0);
            blendingOff = true;
        }
    } else {
        device.setTexture(0, nullptr);
    }
    if (g.bTFACTORSupport && !g.bAlphaCapture) device.setRenderState(platform::RenderState::TextureFactor, pVertexData[0].color);

    platform::PrimitiveType type;
    int primitives;
    switch (primitiveType) {
    case 0: type = platform::PrimitiveType::PointList; primitives = count; break;
    case 1: type = platform::PrimitiveType::LineList; primitives = count / 2; break;
    // Each vertex after the first adds a line to a strip; in triangle strips and fans each one
    // after the second adds a triangle. Four strip vertices make 2 triangles, and too few give
    // zero or less, which skips the draw call.
    case 2: type = platform::PrimitiveType::LineStrip; primitives = count - 1; break;
    case 3: type = platform::PrimitiveType::TriangleList; primitives = count / 3; break;
    case 4: type = platform::PrimitiveType::TriangleStrip; primitives = count - 2; break;
    case 5: type = platform::PrimitiveType::TriangleFan; primitives = count - 2; break;
    default: QEL_ERROR("Unknown primitive type %d", primitiveType);
    }
    device.setStreamSource(dxVBuffer, sizeof(Vertex));
    if (primitives > 0) device.drawPrimitive(type, u32(first), u32(primitives));

    // Also ends the recursion: the debug redraws below pass a null texture and so return here.
    if (!texture) return;
    // Blending is set back to on rather than to a remembered state, so callers should expect it on
    // after a texture without alpha.
    if (blendingOff) device.setRenderState(platform::RenderState::AlphaBlendEnable, 1);
    if (qel->debugLevel & 64) {
        setColor(0x40FFFFFF, true);
        draw(nullptr, 4, first, count);
        setColor(0xFFFFFFFF, true);
    }
    if (qel->debugLevel & 8) draw(nullptr, 2, first, count);
}
