#pragma once
// One channel attribute that can move linearly to a target over a number of output frames.
#include "platform/BaseTypes.h"

namespace platform {

struct AttributeSlide {
    float value = 0.0f;
    float target = 0.0f;
    u32 framesLeft = 0;

    void set(float newValue)
    {
        value = target = newValue;
        framesLeft = 0;
    }
    void slide(float newTarget, u32 frames)
    {
        if (frames == 0) return set(newTarget);
        target = newTarget;
        framesLeft = frames;
    }
    bool isSliding() const { return framesLeft > 0; }
    // The value after the given number of frames more.
    float valueAfter(u32 frames) const
    {
        if (frames >= framesLeft) return target;
        return value + (target - value) * (float(frames) / float(framesLeft));
    }
    void advance(u32 frames)
    {
        if (framesLeft == 0) return;
        value = valueAfter(frames);
        framesLeft = frames >= framesLeft ? 0 : framesLeft - frames;
    }
};

}  // namespace platform
