#pragma once
// The output rates a sound card can be asked for. The configuration's mixing rate lies within
// them, and so must the rate of every part of a sound file: a part is resampled to the sound's
// rate by their ratio.
#include "platform/BaseTypes.h"

namespace platform {

constexpr i32 MIN_OUTPUT_RATE = 1000;
constexpr i32 MAX_OUTPUT_RATE = 384000;

}  // namespace platform
