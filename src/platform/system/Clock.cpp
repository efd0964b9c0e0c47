/*
 * Hands out time through a replaceable Clock: the system clock serves until setClock installs
 * another, and again after a null. It counts on CLOCK_MONOTONIC, so setting the wall clock does
 * not move it.
 */
#include "platform/system/Clock.h"

#include <time.h>

namespace platform {

namespace {
SystemClock systemClock;
Clock* current = &systemClock;

i64 monotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<i64>(now.tv_sec) * 1000000000 + now.tv_nsec;
}
}  // namespace

u32 SystemClock::milliseconds()
{
    // Keeps the low 32 bits, so the count wraps to 0 about every 49.7 days.
    return static_cast<u32>(static_cast<u64>(monotonicNanoseconds() / 1000000));
}

bool SystemClock::counter(i64& ticks)
{
    ticks = monotonicNanoseconds();
    return true;
}

bool SystemClock::counterFrequency(i64& ticksPerSecond)
{
    ticksPerSecond = 1000000000;
    return true;
}

Clock& clock()
{
    return *current;
}

void setClock(Clock* replacement)
{
    current = replacement ? replacement : &systemClock;
}

}  // namespace platform
