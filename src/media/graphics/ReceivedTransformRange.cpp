/*
 * Accepts or refuses a transform by its size, testing position, rotation and scale in that order
 * and naming the first that fails.
 */
#include "media/graphics/ReceivedTransformRange.h"

#include <cmath>

namespace {

bool within(const Vector3& v, float bound)
{
    // A comparison with NaN is false, so a NaN component counts as out of bounds.
    return std::fabs(v.x) <= bound && std::fabs(v.y) <= bound && std::fabs(v.z) <= bound;
}

bool usableScale(float s)
{
    const float magnitude = std::fabs(s);
    return magnitude == 0.0f || (magnitude >= ReceivedTransformRange::MIN_SCALE && magnitude <= ReceivedTransformRange::MAX_SCALE);
}

}  // namespace

const char* ReceivedTransformRange::faultOf(const Vector3& position, const Vector3& rotation, const Vector3& scale)
{
    if (!within(position, MAX_POSITION)) return "The position is out of range.";
    if (!within(rotation, MAX_ROTATION)) return "The rotation is out of range.";
    if (!usableScale(scale.x) || !usableScale(scale.y) || !usableScale(scale.z)) return "The scale is out of range.";
    return nullptr;
}
