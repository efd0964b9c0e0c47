/*
 * Rebuilds the camera position in postTick from basePosition by running through the child steps in
 * order, then works out the shake roll and derives eye and at. Steps still waiting just lose
 * delay; the others start from the result of those before them.
 */
#include "core/screens/BlenderCamera.h"

#include <algorithm>
#include <cmath>

#include "core/screens/BlendStep.h"
#include "core/objects/ChildIterator.h"
#include "core/engine/Qel.h"
#include "media/graphics/QelGraphics.h"
#include "media/graphics/VectorMath.h"

BlenderCamera::BlenderCamera() : basePosition(position) {}

void BlenderCamera::postTick(double time, double dt)
{
    Vector3 p = basePosition;
    BlendStep* previous = nullptr;
    ChildIterator steps(this, 0);
    while (BasicLink* child = steps.next()) {
        auto* step = static_cast<BlendStep*>(child);
        if (step->delay > 0.0) {
            step->delay -= dt;
        } else {
            step->tick(time, dt);
            // The start is a copy because p is also the output.
            interpolate(p, Vector3(p), step->position, step->easingType, step->progress);
            if (previous && step->progress >= 1.0f) {
                unlinkChild(previous);
                delete previous;
            }
        }
        previous = step;
    }

    position = p;
    target.x = p.x;
    target.y = p.y;

    if (shakeDuration > shakeTime) {
        // The clamp lets shakeTime land exactly on shakeDuration, so the last roll is 0.
        shakeTime = std::clamp(shakeTime + dt, 0.0, shakeDuration);
        roll = float(std::cos(SHAKE_FREQUENCY * shakeTime) * (shakeDuration - shakeTime) * shakeAmplitude);
    }

    const auto& align = qel->pQelGraphics->texelAlignment;
    eye = {p.x + align.x, p.y + align.y, p.z};
    at = {p.x + align.x, p.y + align.y, target.z};
}
