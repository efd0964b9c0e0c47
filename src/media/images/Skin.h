#pragma once
// The shape a renderable draws: a width by height rectangle centred on its own origin point
// (x right, y up, one unit per image pixel), with the vertices that draw it.
#include "core/objects/QelBase.h"
#include "media/graphics/UColor.h"
#include "media/graphics/VertexBuffer.h"
#include "platform/gfx/Matrix.h"

class Renderable;

class Skin : public QelBase {
public:
    Skin();
    ClassInfo* getClassInfo() override;
    ~Skin() override;

    // Subtracts the origin from the matrix's translation row.
    virtual void applyOrigin(Matrix& m);
    // Half-open: left and bottom edges inside, right and top edges outside.
    virtual bool isPointInside(float x, float y, float z);
    // A skin draws for a renderable; the object tree's own render stays reachable.
    using QelBase::render;
    virtual void render(Renderable* r);
    virtual Vector3& getHalfSize(Vector3& out);
    virtual Vector3& localToSkin(Vector3& out, const Vector3& in);
    virtual Vector3& skinToLocal(Vector3& out, const Vector3& in);
    virtual Vector3& localToTexture(Vector3& out, const Vector3& in);
    virtual Vector3& textureToLocal(Vector3& out, const Vector3& in);

    // Anchors numbered like a keypad with y up; 0 and 5 the centre; others change nothing.
    void setOrigin(int anchor);
    // Draws the skin once at the point through a temporary renderable.
    static void drawAt(Skin* skin, float x, float y, float z, UColor color);

    static void* create();
    static ClassInfo classInfo;

    Vector3 origin;
    VertexBuffer vertexBuffer;
    float width = 0;
    float height = 0;
};
