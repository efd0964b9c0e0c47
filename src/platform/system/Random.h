#pragma once
// The engine's one pseudo-random generator: integers 0..RANDOM_MAX, seeded once at engine start
// from the millisecond clock; tests seed it to get repeatable runs. Main thread only.
#include "platform/BaseTypes.h"

namespace platform {

constexpr i32 RANDOM_MAX = 32767;

void seedRandom(u32 seed);
// The next value, 0..RANDOM_MAX.
i32 random();

}  // namespace platform
