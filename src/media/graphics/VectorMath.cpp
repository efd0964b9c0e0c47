/*
 * Plain float arithmetic without shared state; the radius test compares squares and so needs no
 * square root, and interpolation first turns t into a factor f, then blends with it.
 */
#include "media/graphics/VectorMath.h"

#include <cmath>

namespace {
constexpr float HALF_PI = 1.5707964f;
constexpr float PI = 3.1415927f;
constexpr float THREE_HALF_PI = 4.712389f;
}  // namespace

float vectorLength(const Vector3& v)
{
    float xx = v.x * v.x, yy = v.y * v.y, zz = v.z * v.z;
    return std::sqrt(xx + yy + zz);
}

float distanceSquared(const Vector3& a, const Vector3& b)
{
    float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    float xx = dx * dx, yy = dy * dy, zz = dz * dz;
    return xx + yy + zz;
}

bool isWithinRadius(const Vector3& a, const Vector3& b, float r)
{
    // Squaring drops the sign, so a negative r acts like its magnitude.
    float rr = r * r;
    return distanceSquared(a, b) < rr;
}

Vector3& interpolate(Vector3& out, const Vector3& from, const Vector3& to, int type, float t)
{
    if (t < 0.0f) t = 0.0f;
    if (t > 1.0f) t = 1.0f;
    float f;
    switch (type) {
    case 0: f = t; break;
    case 1: f = t * t; break;
    case 2: f = 1.0f - (1.0f - t) * (1.0f - t); break;
    case 3: f = std::sin(t * HALF_PI); break;
    // Adding three half pi starts the sine at its lowest point: f runs from 0 to 1, slow at first.
    case 4: f = 1.0f + std::sin(t * HALF_PI + THREE_HALF_PI); break;
    case 5: f = 0.5f + 0.5f * std::sin(t * PI + THREE_HALF_PI); break;
    // Types 6 to 8 peak at t = 0.5 and return to 0, so t = 1 ends at from, not at to.
    case 6: f = std::sin(t * PI); break;
    case 7: f = t < 0.5f ? 2.0f * t : 2.0f * (1.0f - t); break;
    case 8: f = t < 0.5f ? 1.0f - (1.0f - 2.0f * t) * (1.0f - 2.0f * t) : 1.0f - (2.0f * t - 1.0f) * (2.0f * t - 1.0f); break;
    default: return out;
    }
    out = from + (to - from) * f;
    return out;
}
