/*
 * Turns a position and a target into the device's view transform and maps screen points back to
 * the world. tick() derives eye and at from position and target, and render() uses those derived
 * points, so a moved camera shows only after a tick.
 */
#include "media/graphics/Camera.h"

#include <cmath>

#include "core/objects/ClassInfo.h"
#include "core/engine/Qel.h"
#include "media/graphics/QelGraphics.h"
#include "media/graphics/VertexBuffer.h"
#include "platform/gfx/Matrix.h"

QEL_REGISTER_CLASS(Camera, QelBase, Camera::create);

Camera* Camera::pActive = nullptr;

void* Camera::create()
{
    return new Camera();
}

Camera::Camera()
{
    position.z = -float(qel->pQelGraphics->fovWidth) * 0.5f;
    // Fills eye and at, so the camera can render before its first regular tick.
    Camera::tick(0, 0);
}

ClassInfo* Camera::getClassInfo()
{
    return &classInfo;
}

Camera::~Camera()
{
    if (pActive == this) pActive = nullptr;
}

void Camera::tick(double, double)
{
    const auto& align = qel->pQelGraphics->texelAlignment;
    // Cuts towards zero, so 10.7 becomes 10 and -10.7 becomes -10; depth is kept as it is.
    eye = {float(std::trunc(position.x)) + align.x, float(std::trunc(position.y)) + align.y, position.z};
    at = {float(std::trunc(target.x)) + align.x, float(std::trunc(target.y)) + align.y, target.z};
}

void Camera::render()
{
    // A roll of 0 gives the upright (0, 1, 0).
    Vector3 up{std::sin(roll), std::cos(roll), 0};
    qel->pQelGraphics->dxDevice->setTransform(platform::TransformKind::View, Matrix::lookAtLH(eye, at, up));
    pActive = this;
}

void Camera::postTick(double, double) {}

Vector3 Camera::screenToWorld(float sx, float sy, float z) const
{
    const QelGraphics& g = *qel->pQelGraphics;
    const float d = target.z - position.z;
    // With fovWidth 800, the eye at z -400 and the target at the origin, a point at z 0 has k = 1,
    // so sx from 0 to 800 runs from -400 to 400.
    const float k = (z - eye.z) / (float(g.fovWidth) / 2);
    return {(target.x - d) + sx * k, (target.y - d * g.aspect) + sy * k, z};
}

void Camera::drawRect(const float rect[4], UColor color)
{
    const float left = rect[0], top = rect[1], right = rect[2], bottom = rect[3];
    VertexBuffer buffer(4);
    Vertex* v = buffer.pVertexData;
    v[0] = {left, top, 0, color, 0, 0};
    v[1] = {right, top, 0, color, 0, 0};
    v[2] = {left, bottom, 0, color, 0, 0};
    v[3] = {right, bottom, 0, color, 0, 0};
    buffer.upload();
    qel->pQelGraphics->setIdentityWorldTransform();
    buffer.draw(nullptr, 4, 0, 4);
}
