/*
 * Places a skin in the world and draws it. The transform setters and a successfully read record
 * end in updateVisual, which composes worldMatrix and then derives worldOrigin and radius from it;
 * the visibility, collision and point tests work from these stored results. Writing to a transform
 * field directly leaves them stale until updateVisual runs. The inverse matrix is kept only while
 * bHasInvXform is set, and the bounds only while bSkipVisibility is clear.
 */
#include "media/graphics/Renderable.h"

#include <cmath>

#include "core/objects/ClassInfo.h"
#include "core/screens/Context.h"
#include "core/engine/ErrorManager.h"
#include "core/net/Packet.h"
#include "core/engine/Qel.h"
#include "core/net/TypedProperties.h"
#include "media/graphics/Camera.h"
#include "media/graphics/QelGraphics.h"
#include "media/graphics/ReceivedTransformRange.h"
#include "media/images/Skin.h"
#include "media/graphics/VectorMath.h"
#include "media/graphics/VertexBuffer.h"

QEL_REGISTER_CLASS(Renderable, QelBase, Renderable::create);

void* Renderable::create()
{
    return new Renderable();
}

Renderable::Renderable() = default;

ClassInfo* Renderable::getClassInfo()
{
    return &classInfo;
}

Renderable::~Renderable()
{
    if (bOwnsSkin && pSkin) {
        pSkin->destroy();
        pSkin = nullptr;
    }
}

void Renderable::netSerialize(Packet* packet)
{
    if (packet->bWriting) return QelBase::netSerialize(packet);
    // A refused record leaves the fields it carries as they were; the base puts back the state
    // machine's and the object's own.
    struct Fields {
        float collisionSensitivity;
        Vector3 position, rotation, scale;
        UColor color;
        Skin* pSkin;
    };
    // Taken before the base reads, because registerProperties gives out the addresses of these
    // very fields and a record can be refused with some already overwritten.
    const Fields kept{collisionSensitivity, position, rotation, scale, color, pSkin};
    QelBase::netSerialize(packet);
    if (packet->failed()) {
        collisionSensitivity = kept.collisionSensitivity;
        position = kept.position;
        rotation = kept.rotation;
        scale = kept.scale;
        color = kept.color;
        pSkin = kept.pSkin;
        return;
    }
    updateVisual();
}

void Renderable::checkReceivedProperties(Packet* packet)
{
    // A peer's transform stays where the game's own calls cannot take it to a matrix without an
    // inverse; one that cannot be inverted as it stands is a fault of the sender in any packet.
    if (packet->modeFlags & PACKET_NETWORK)
        if (const char* fault = ReceivedTransformRange::faultOf(position, rotation, scale)) return packet->fail(fault);
    // The matrix is tried here because updateVisual would meet the same one in calcXform and raise
    // an error there. postScale, localMatrix and parentMatrix are not in the record, so their
    // present values take part.
    Matrix inverse;
    if (bHasInvXform && !Matrix::inverse(inverse, composeWorldMatrix()))
        packet->fail("The transform cannot be inverted.");
}

void Renderable::registerProperties(PropertyContainer* container)
{
    QelBase::registerProperties(container);
    container->appendChild(new PropertyFloat(0, "collisionSensitivity", &collisionSensitivity));
    const auto addVector = [container](const char* name, Vector3& v) {
        auto* group = new PropertyContainer(0, name);
        container->appendChild(group);
        group->appendChild(new PropertyFloat(0, "x", &v.x));
        group->appendChild(new PropertyFloat(0, "y", &v.y));
        group->appendChild(new PropertyFloat(0, "z", &v.z));
    };
    addVector("position", position);
    addVector("rotation", rotation);
    addVector("scale", scale);
    container->appendChild(new PropertyUColor(0, "color", &color));
    // A shared skin travels as its resource key; an owned one is not sent.
    if (!bOwnsSkin) container->appendChild(new PropertyPointer(PROPERTY_RESOURCE, "pSkin", &pSkin, &Skin::classInfo));
}

void Renderable::setScale(float s)
{
    scale.x = scale.y = s;
    updateVisual();
}

void Renderable::setPostScale(float x, float y, float z)
{
    postScale = {x, y, z};
    updateVisual();
}

Vector3* Renderable::getPostScale()
{
    return &postScale;
}

void Renderable::setPostScale(float s)
{
    postScale.x = postScale.y = s;
    updateVisual();
}

void Renderable::setLocalMatrix(const Matrix& m)
{
    localMatrix = m;
    updateVisual();
}

void Renderable::setParentMatrix(const Matrix& m)
{
    parentMatrix = m;
    updateVisual();
}

void Renderable::setPosition(float x, float y, float z)
{
    position = {x, y, z};
    updateVisual();
}

void Renderable::setSkinAndTransform(Skin* skin, const Vector3* position_, const Vector3* rotation_,
                                     const Vector3* scale_)
{
    if (skin) pSkin = skin;
    if (position_) position = *position_;
    if (rotation_) rotation = *rotation_;
    if (scale_) scale = *scale_;
    updateVisual();
}

void Renderable::updateVisual()
{
    ++qel->visualUpdates;
    lastUpdateFrame = qel->frameCount;
    // The order matters: calcBounds transforms points with the worldMatrix that calcXform has just
    // stored.
    calcXform();
    calcBounds();
}

void Renderable::composeTransform(Matrix& m)
{
    // Points are row vectors, so the factors apply from left to right: scale, rotation, postScale,
    // and last the position, which none of them scales. With scale 2, postScale 3, position.x 100
    // and no rotation, an x of 10 becomes 10 * 2 * 3 + 100 = 160. Factors that would change
    // nothing are skipped.
    if (scale.x != 1 || scale.y != 1 || scale.z != 1) m = m * Matrix::scaling(scale.x, scale.y, scale.z);
    if (rotation.x != 0 || rotation.y != 0 || rotation.z != 0)
        m = m * Matrix::rotationYawPitchRoll(rotation.y, rotation.x, rotation.z);
    if (postScale.x != 1 || postScale.y != 1 || postScale.z != 1)
        m = m * Matrix::scaling(postScale.x, postScale.y, postScale.z);
    m.m[3][0] += position.x;
    m.m[3][1] += position.y;
    m.m[3][2] += position.z;
}

Matrix Renderable::composeWorldMatrix()
{
    Matrix m = localMatrix;
    if (pSkin) pSkin->applyOrigin(m);
    composeTransform(m);
    return m * parentMatrix;
}

void Renderable::calcXform()
{
    worldMatrix = composeWorldMatrix();
    if (bHasInvXform) {
        ++qel->invXforms;
        if (!Matrix::inverse(invWorldMatrix, worldMatrix)) QEL_ERROR("Matrix inversion failed.");
    }
}

void Renderable::calcBounds()
{
    // worldOrigin and radius then keep their old values, which is why the bounds tests assert that
    // the flag is clear.
    if (bSkipVisibility) return;
    local2world(worldOrigin, Vector3{0, 0, 0});
    if (pSkin) {
        Vector3 half;
        pSkin->getHalfSize(half);
        // The radius is the distance from the world origin to the transformed half size: (30, 40,
        // 0) at scale 2, with no offset from the skin, gives 100.
        radius = vectorLength(transformCoord(half, worldMatrix) - worldOrigin);
    }
}

void Renderable::updateVisibility()
{
    if (bSkipVisibility) {
        bVisible = 1;
        return;
    }
    const Camera* camera = Camera::pActive;
    if (!camera) {
        bVisible = 1;
        return;
    }
    // The visible half-width equals the depth d and the half-height is d * a. At d = 320 with the
    // target at 0 and a = 0.75, the view spans -320 to 320 by -240 to 240; an object at x = 350
    // with radius 40 still overlaps in x, since 310 <= 320. Behind the camera d is negative and
    // left passes right, so only a radius of at least |d| can overlap in x.
    const float d = worldOrigin.z - camera->position.z;
    const float a = qel->pQelGraphics->aspect;
    const float viewLeft = camera->target.x - d, viewRight = camera->target.x + d;
    const float viewBottom = camera->target.y - d * a, viewTop = camera->target.y + d * a;
    const bool overlapX = worldOrigin.x - radius <= viewRight && worldOrigin.x + radius >= viewLeft;
    const bool overlapY = worldOrigin.y - radius <= viewTop && worldOrigin.y + radius >= viewBottom;
    bVisible = overlapX && overlapY ? 1 : 0;
}

bool Renderable::isPointInsideBounds(float x, float y, float z)
{
    QEL_ASSERT(!bSkipVisibility);
    // Comparing squares avoids a root. A point exactly on the circle is outside, and a radius of 0
    // contains nothing.
    return distanceSquared({x, y, z}, worldOrigin) < radius * radius;
}

bool Renderable::isPointInsideCollisionBounds(float x, float y, float z)
{
    QEL_ASSERT(!bSkipVisibility);
    const float r = radius * collisionSensitivity;
    return distanceSquared({x, y, z}, worldOrigin) < r * r;
}

bool Renderable::isPointInside(float x, float y, float z)
{
    if (!pSkin) return false;
    Vector3 local;
    world2local(local, {x, y, z});
    return pSkin->isPointInside(local.x, local.y, local.z);
}

bool Renderable::collide(Renderable* other)
{
    QEL_ASSERT(!bSkipVisibility && !other->bSkipVisibility);
    ++qel->collisionTests;
    // Radii of 10 and 20 with sensitivities 0.5 and 1 give r = 25: centres 24 apart collide, while
    // at exactly 25 the circles only touch and do not.
    const float r = radius * collisionSensitivity + other->radius * other->collisionSensitivity;
    return r * r > distanceSquared(worldOrigin, other->worldOrigin);
}

Vector3& Renderable::local2world(Vector3& out, const Vector3& in)
{
    Vector3 p = in;
    if (pSkin) pSkin->localToSkin(p, in);
    out = transformCoord(p, worldMatrix);
    return out;
}

Vector3& Renderable::world2local(Vector3& out, const Vector3& in)
{
    QEL_ASSERT(bHasInvXform);
    out = transformCoord(in, invWorldMatrix);
    if (pSkin) {
        Vector3 p = out;
        pSkin->skinToLocal(out, p);
    }
    return out;
}

bool Renderable::isPickable()
{
    // Leaving early without an inverse keeps isPointInside from reaching the assertion in
    // world2local.
    if (bSkipVisibility || !bHasInvXform) return false;
    const Vector3& mouse = findContext()->mousePosition;
    return isPointInside(mouse.x, mouse.y, mouse.z);
}

void Renderable::setColorOps()
{
    QelGraphics& g = *qel->pQelGraphics;
    if (g.bAlphaCapture) return;
    // White or full alpha needs no multiplication, so the first argument passes alone. For
    // 0x80FFFFFF the colour part selects and the alpha part modulates; for 0xFFFF0000 it is the
    // other way round.
    g.dxDevice->setTextureStageState(0, platform::StageState::ColorOp,
                                     u32((color & 0xFFFFFF) != 0xFFFFFF ? platform::TextureOp::Modulate
                                                                        : platform::TextureOp::SelectArg1));
    g.dxDevice->setTextureStageState(0, platform::StageState::AlphaOp,
                                     u32((color >> 24) == 0xFF ? platform::TextureOp::SelectArg1
                                                               : platform::TextureOp::Modulate));
}

void Renderable::render()
{
    if (bInvisible) return;
    updateVisibility();
    ++qel->renderablesConsidered;
    if (!bVisible) return;
    ++qel->renderablesDrawn;
    setColorOps();
    // Bit 64 may be raised for this object alone, when bit 128 is on and it was updated in this
    // frame; restoring the level at the end keeps the next object from inheriting it.
    const i32 savedDebugLevel = qel->debugLevel;
    if ((qel->debugLevel & 128) && lastUpdateFrame == qel->frameCount) qel->debugLevel |= 64;
    qel->pQelGraphics->dxDevice->setTransform(platform::TransformKind::World, worldMatrix);
    if (pSkin) pSkin->render(this);
    // Drawn after the skin, because the circles replace the world transform with identity. They
    // need radius and worldOrigin, which are not kept under bSkipVisibility.
    if (!bSkipVisibility) drawDebugCircles();
    qel->debugLevel = savedDebugLevel;
}

void Renderable::drawDebugCircles()
{
    const i32 level = qel->debugLevel;
    if (!(level & (16 | 32))) return;
    constexpr float STEP = 6.28f / 64;
    const u32 alpha = color >> 24;
    if (level & 16) {
        VertexBuffer buffer(64);
        const float r = radius * collisionSensitivity;
        const UColor c = (alpha / 2) << 24 | 0xFF0000;
        for (int k = 1; k <= 64; ++k)
            buffer.pVertexData[k - 1] = {worldOrigin.x + r * std::cos(k * STEP), worldOrigin.y + r * std::sin(k * STEP),
                                         position.z, c, 0, 0};
        buffer.upload();
        // The vertices are already in world coordinates; leaving worldMatrix in place would
        // transform them twice.
        qel->pQelGraphics->setIdentityWorldTransform();
        buffer.draw(nullptr, 1, 0, 64);
    }
    if (level & 32) {
        VertexBuffer buffer(68);
        const UColor c = (alpha / 2) << 24 | (color & 0xFFFFFF);
        for (int k = 0; k < 64; ++k)
            buffer.pVertexData[k] = {worldOrigin.x + radius * std::cos(k * STEP),
                                     worldOrigin.y + radius * std::sin(k * STEP), position.z, c, 0, 0};
        // The last four vertices are the ends of two diagonals crossing at position, which differs
        // from the circle's centre when a parent or local matrix shifts worldOrigin.
        const float x = position.x, y = position.y, z = position.z;
        const UColor white = 0x80FFFFFF;
        buffer.pVertexData[64] = {x - 3, y - 3, z, white, 0, 0};
        buffer.pVertexData[65] = {x + 3, y + 3, z, white, 0, 0};
        buffer.pVertexData[66] = {x - 3, y + 3, z, white, 0, 0};
        buffer.pVertexData[67] = {x + 3, y - 3, z, white, 0, 0};
        buffer.upload();
        qel->pQelGraphics->setIdentityWorldTransform();
        buffer.draw(nullptr, 1, 0, 68);
    }
}
