#include "core/engine/QelTimer.h"

#include "core/engine/Logger.h"
#include "core/engine/Qel.h"
#include "platform/system/Sleep.h"

namespace {
// A wait on the frame timer gives up after this long, like a timed-out event wait.
constexpr double LONGEST_WAIT = 1.0;
}  // namespace

void QelTimer::wait()
{
    const double deadline = scheduledClock + frameDuration;
    const double remaining = deadline - qel->getEngineTime();
    bool onSchedule = remaining > 0.0;
    if (onSchedule) {
        if (remaining > LONGEST_WAIT) {
            platform::sleepFor(LONGEST_WAIT);
            QEL_LOG("Warning: WaitForSingleObject timed out!");
            onSchedule = false;
        } else {
            platform::waitPrecisely(remaining);
        }
    }
    const double now = qel->getEngineTime();
    accuracy = now - deadline;
    previousClock = globalClock;
    globalClock = now;
    // Measuring the next period from the wake-up instead would add every wake-up's lateness to it,
    // and the frame rate would run slow by their average. A stall of more than a period is not made
    // up by a burst of short frames.
    scheduledClock = onSchedule && accuracy < frameDuration ? deadline : now;
}

void QelTimer::setFrameDuration(double seconds)
{
    frameDuration = seconds;
    globalClock = qel->getEngineTime();
    previousClock = globalClock;
    scheduledClock = globalClock;
}
