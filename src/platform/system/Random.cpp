#include "platform/system/Random.h"

namespace platform {

namespace {
// Linear congruential generator with the classic constants; 15 bits of the high word per value.
u32 randomState = 1;
}  // namespace

void seedRandom(u32 seed)
{
    randomState = seed;
}

i32 random()
{
    randomState = randomState * 214013u + 2531011u;
    return static_cast<i32>((randomState >> 16) & 0x7fffu);
}

}  // namespace platform
