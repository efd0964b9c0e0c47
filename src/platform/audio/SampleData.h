#pragma once
// A sound decoded whole: interleaved float frames (one or two channels) at the sound's own rate.
// One guard frame follows the last one so that interpolation never reads past the end: the first
// frame again for a looping sound, silence otherwise.
#include <vector>

#include "platform/BaseTypes.h"

namespace platform {

struct SampleData {
    i32 frequency = 0;
    i32 channels = 0;
    u32 frames = 0;
    std::vector<float> pcm;  // (frames + 1) * channels values
};

}  // namespace platform
