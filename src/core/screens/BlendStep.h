#pragma once
// One timed move of a blender camera: after its delay it eases from where the camera stands to its
// position over its duration. A completed step makes the step before it obsolete.
#include "core/objects/QelBase.h"
#include "platform/gfx/Vector3.h"

class BlendStep : public QelBase {
public:
    BlendStep(const Vector3& position, i32 easingType, double duration, double delay);
    // Advances the progress by the step's share of its duration.
    void tick(double time, double dt) override;

    Vector3 position;
    i32 easingType;   // an interpolation type of the vector helpers
    float progress = 0.0f;  // 0..1
    double delay;     // seconds before the step starts
    double duration;  // seconds from start to progress 1; 0 completes at once
};
