#include "platform/system/Sleep.h"

#include <cerrno>
#include <ctime>

#include <sched.h>

namespace platform {

namespace {

SleepHook& sleepHook()
{
    static SleepHook hook;
    return hook;
}

// How long before a precise deadline the sleep ends and the awake wait begins: long enough for a
// wake-up on a quiet machine to come well before the deadline, short enough that the two awake
// waits of every frame (to its showing point and to its deadline) cost little of a core.
constexpr i64 AWAKE_STRETCH_NS = 300000;

void sleepUntilMonotonic(const timespec& deadline)
{
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
    }
}

i64 monotonicNow()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<i64>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

timespec toTimespec(i64 nanoseconds)
{
    timespec t{};
    t.tv_sec = static_cast<time_t>(nanoseconds / 1000000000);
    t.tv_nsec = static_cast<long>(nanoseconds % 1000000000);
    return t;
}

}  // namespace

void sleepFor(double seconds)
{
    if (!(seconds > 0.0)) return;
    if (sleepHook()) {
        sleepHook()(seconds);
        return;
    }
    sleepUntilMonotonic(toTimespec(monotonicNow() + static_cast<i64>(seconds * 1e9)));
}

void waitPrecisely(double seconds)
{
    if (!(seconds > 0.0)) return;
    if (sleepHook()) {
        sleepHook()(seconds);
        return;
    }
    const i64 deadline = monotonicNow() + static_cast<i64>(seconds * 1e9);
    if (deadline - monotonicNow() > AWAKE_STRETCH_NS) sleepUntilMonotonic(toTimespec(deadline - AWAKE_STRETCH_NS));
    while (monotonicNow() < deadline) sched_yield();
}

void sleepMilliseconds(u32 ms)
{
    sleepFor(ms / 1000.0);
}

void setSleepHook(SleepHook hook)
{
    sleepHook() = std::move(hook);
}

}  // namespace platform
