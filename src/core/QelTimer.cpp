#include "core/QelTimer.h"

#include "core/Logger.h"
#include "core/Qel.h"
#include "platform/Sleep.h"

namespace {
// A wait on the frame timer gives up after this long, like a timed-out event wait.
constexpr double LONGEST_WAIT = 1.0;
}  // namespace

void QelTimer::wait()
{
    const double deadline = globalClock + frameDuration;
    const double remaining = deadline - qel->getEngineTime();
    // A late frame is not waited for, and nothing is caught up.
    if (remaining > 0.0) {
        if (remaining > LONGEST_WAIT) {
            platform::sleepFor(LONGEST_WAIT);
            QEL_LOG("Warning: WaitForSingleObject timed out!");
        } else {
            platform::sleepFor(remaining);
        }
    }
    accuracy = qel->getEngineTime() - deadline;
    previousClock = globalClock;
    globalClock = qel->getEngineTime();
}

void QelTimer::setFrameDuration(double seconds)
{
    frameDuration = seconds;
    globalClock = qel->getEngineTime();
    previousClock = globalClock;
}
