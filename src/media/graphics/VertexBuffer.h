#pragma once
// The vertices of one shape, kept in main memory for their owner to edit and in a device
// buffer to draw from. With texture-factor support the colour reaches the device as a render
// state at draw time; without it, colour changes are written into the vertices and uploaded.
#include "core/objects/QelBase.h"
#include "media/graphics/Vertex.h"
#include "platform/gfx/GfxVertexBuffer.h"

class Texture;

class VertexBuffer : public QelBase {
public:
    explicit VertexBuffer(int vertexCount = 0);
    ClassInfo* getClassInfo() override;
    ~VertexBuffer() override;

    void resize(int count);
    void createDXobject();
    void upload();
    void setColor(UColor c, bool bForce);
    // Primitive types 0..5: point list, line list, line strip, triangle list, strip, fan.
    // A count below 0 draws every vertex from first on.
    void draw(Texture* texture, int primitiveType, int first, int count);

    static void* create();
    static ClassInfo classInfo;

    Vertex* pVertexData = nullptr;
    i32 vertices = 0;
    platform::GfxVertexBuffer* dxVBuffer = nullptr;

private:
    void release();
};
