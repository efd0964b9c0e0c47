/*
 * Blocks the thread until an absolute monotonic time, or hands the seconds to an installed hook;
 * milliseconds are converted and take the same path.
 */
#include "platform/Sleep.h"

#include <cerrno>
#include <ctime>

namespace platform {

namespace {

SleepHook& sleepHook()
{
    static SleepHook hook;
    return hook;
}

void sleepUntilMonotonic(const timespec& deadline)
{
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
    }
}

}  // namespace

void sleepFor(double seconds)
{
    // Written as a negation so that NaN returns here too.
    if (!(seconds > 0.0)) return;
    if (sleepHook()) {
        sleepHook()(seconds);
        return;
    }
    timespec deadline{};
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    const auto nanoseconds = static_cast<i64>(seconds * 1e9);
    deadline.tv_sec += static_cast<time_t>(nanoseconds / 1000000000);
    deadline.tv_nsec += static_cast<long>(nanoseconds % 1000000000);
    // Both parts are below one second, so one carry is enough: 900000000 + 200000000 becomes 1 s
    // and 100000000 ns.
    if (deadline.tv_nsec >= 1000000000) {
        deadline.tv_sec += 1;
        deadline.tv_nsec -= 1000000000;
    }
    sleepUntilMonotonic(deadline);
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
