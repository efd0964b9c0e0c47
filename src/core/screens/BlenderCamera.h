#pragma once
// The camera of a context blender: stands at a base position its owner moves, is carried on from
// there by timed blend steps in its child list, can be shaken by a decaying roll, and is never
// snapped to whole units, so the view moves smoothly by fractions of a unit.
#include "media/graphics/Camera.h"

class BlenderCamera : public Camera {
public:
    // Roll oscillation of a shake, radians per second of shake time.
    static constexpr double SHAKE_FREQUENCY = 32.0;

    BlenderCamera();
    void postTick(double time, double dt) override;

    Vector3 basePosition;
    double shakeDuration = 0.0;
    double shakeTime = 0.0;
    double shakeAmplitude = 0.0;
};
