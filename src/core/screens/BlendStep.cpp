/*
 * Advances a camera move's progress by elapsed time over duration and stops it at 1.
 */
#include "core/screens/BlendStep.h"

#include <algorithm>

BlendStep::BlendStep(const Vector3& position, i32 easingType, double duration, double delay)
    : position(position), easingType(easingType), delay(delay), duration(duration)
{
}

void BlendStep::tick(double, double dt)
{
    // With a duration of 2, a dt of 0.5 adds 0.25.
    const double advanced = duration > 0.0 ? double(progress) + dt / duration : 1.0;
    progress = float(std::min(advanced, 1.0));
}
