#pragma once
// The engine's drawable object: one skin through a full world transform, with a colour, a
// bounding circle, a visibility test against the current camera, point tests and a circle
// collision test. Setters change parts of the transform and end with updateVisual, which
// rebuilds the matrix and bounds once; drawing reads only the stored matrix.
#include "core/objects/QelBase.h"
#include "media/graphics/UColor.h"
#include "platform/gfx/Matrix.h"

class Skin;

class Renderable : public QelBase {
public:
    Renderable();
    ClassInfo* getClassInfo() override;
    ~Renderable() override;
    void render() override;
    bool isPickable() override;
    // The engine object's record; after reading it the transform and bounds are rebuilt. A record
    // whose transform cannot be inverted while bHasInvXform is set is refused, and so is a peer's
    // outside ReceivedTransformRange.
    void netSerialize(Packet* packet) override;
    void checkReceivedProperties(Packet* packet) override;
    void registerProperties(PropertyContainer* container) override;

    virtual void setColorOps();
    virtual void composeTransform(Matrix& m);
    virtual void calcXform();
    // The world matrix that the transform fields give (calcXform stores it).
    Matrix composeWorldMatrix();
    virtual void calcBounds();
    virtual void updateVisibility();
    virtual bool isPointInside(float x, float y, float z);
    virtual bool isPointInsideBounds(float x, float y, float z);
    virtual bool isPointInsideCollisionBounds(float x, float y, float z);
    virtual bool collide(Renderable* other);
    virtual Vector3& local2world(Vector3& out, const Vector3& in);
    virtual Vector3& world2local(Vector3& out, const Vector3& in);
    virtual void updateVisual();
    virtual void setScale(float s);
    virtual void setPostScale(float x, float y, float z);
    virtual Vector3* getPostScale();
    virtual void setPostScale(float s);
    virtual void setLocalMatrix(const Matrix& m);
    virtual void setParentMatrix(const Matrix& m);

    void setPosition(float x, float y, float z);
    void setSkinAndTransform(Skin* skin, const Vector3* position, const Vector3* rotation, const Vector3* scale);

    static void* create();
    static ClassInfo classInfo;

    Matrix worldMatrix = Matrix::identity();
    Matrix invWorldMatrix = Matrix::identity();
    Vector3 worldOrigin;
    UColor color = 0xFFFFFFFF;
    float radius = 0;
    float collisionSensitivity = 1.0f;
    u8 bInvisible = 0;
    u8 bOwnsSkin = 0;
    u8 bHasInvXform = 0;
    Matrix localMatrix = Matrix::identity();
    Matrix parentMatrix = Matrix::identity();
    Skin* pSkin = nullptr;
    Vector3 position;
    Vector3 rotation;
    Vector3 scale{1, 1, 1};
    Vector3 postScale{1, 1, 1};
    i32 lastUpdateFrame = -1;

private:
    void drawDebugCircles();
};
