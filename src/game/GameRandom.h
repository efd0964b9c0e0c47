#pragma once
// The game's draws from the engine's generator, in the shapes the objects ask for them.
#include "platform/system/Random.h"

namespace gameRandom {

// 0 to just below 1.
inline double unit()
{
    return platform::random() / 32768.0;
}

}  // namespace gameRandom
