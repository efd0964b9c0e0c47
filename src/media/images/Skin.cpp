/*
 * Supplies the plain rectangle behaviour that subclasses can override: rendering draws nothing and
 * the coordinate conversions copy their input unchanged. setOrigin() stores an offset that
 * applyOrigin() later takes off a matrix, and drawAt() wraps a skin in a short-lived Renderable to
 * draw it.
 */
#include "media/images/Skin.h"

#include "core/objects/ClassInfo.h"
#include "media/graphics/Renderable.h"

QEL_REGISTER_CLASS(Skin, QelBase, Skin::create);

void* Skin::create()
{
    return new Skin();
}

Skin::Skin() = default;

ClassInfo* Skin::getClassInfo()
{
    return &classInfo;
}

Skin::~Skin() = default;

void Skin::applyOrigin(Matrix& m)
{
    m.m[3][0] -= origin.x;
    m.m[3][1] -= origin.y;
    m.m[3][2] -= origin.z;
}

bool Skin::isPointInside(float x, float y, float)
{
    // A width of 4 accepts x from -2 up to but not including 2, so a point on the edge shared by
    // two adjoining skins belongs to one of them. A zero width or height contains nothing.
    return -width / 2 <= x && x < width / 2 && -height / 2 <= y && y < height / 2;
}

void Skin::render(Renderable*) {}

Vector3& Skin::getHalfSize(Vector3& out)
{
    out = {width / 2, height / 2, 0};
    return out;
}

Vector3& Skin::localToSkin(Vector3& out, const Vector3& in)
{
    out = in;
    return out;
}

Vector3& Skin::skinToLocal(Vector3& out, const Vector3& in)
{
    out = in;
    return out;
}

Vector3& Skin::localToTexture(Vector3& out, const Vector3& in)
{
    out = in;
    return out;
}

Vector3& Skin::textureToLocal(Vector3& out, const Vector3& in)
{
    out = in;
    return out;
}

void Skin::setOrigin(int anchor)
{
    // Uses the current size, so set width and height first. For 4x2, anchor 1 stores (-2, -1);
    // applyOrigin() subtracts it, which puts the lower left corner on the position.
    const float w = width / 2, h = height / 2;
    switch (anchor) {
    case 0:
    case 5: origin = {0, 0, 0}; break;
    case 1: origin = {-w, -h, 0}; break;
    case 2: origin = {0, -h, 0}; break;
    case 3: origin = {w, -h, 0}; break;
    case 4: origin = {-w, 0, 0}; break;
    case 6: origin = {w, 0, 0}; break;
    case 7: origin = {-w, h, 0}; break;
    case 8: origin = {0, h, 0}; break;
    case 9: origin = {w, h, 0}; break;
    default: break;
    }
}

void Skin::drawAt(Skin* skin, float x, float y, float z, UColor color)
{
    Renderable r;
    r.bSkipVisibility = 1;
    r.pSkin = skin;
    r.position = {x, y, z};
    r.updateVisual();
    r.color = color;
    r.Renderable::render();
}
