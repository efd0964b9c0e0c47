#include "core/engine/QelTimer.h"

#include "core/engine/Logger.h"
#include "core/engine/Qel.h"
#include "platform/system/Sleep.h"

#include <algorithm>

namespace {
// A wait on the frame timer gives up after this long, like a timed-out event wait.
constexpr double LONGEST_WAIT = 1.0;

// A picture is shown this long after the work of all but the longest 1% of recent frames, which
// leaves the driver time to finish drawing it and the wake-up time to be a little late.
constexpr double SHOW_MARGIN = 0.001;
// Never sooner than this after its period began, nor later than half a period.
constexpr double SOONEST_SHOW = 0.001;
// The showing point moves by at most this much a frame, so that a change in the work moves the
// swaps far less than a millisecond off the period.
constexpr double SHOW_STEP = 0.00025;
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

void QelTimer::waitToShow()
{
    recentWork[framesNoted++ % WORK_HISTORY] = qel->getEngineTime() - scheduledClock;
    const double latest = std::max(SOONEST_SHOW, frameDuration / 2);
    const double wanted = std::clamp(longestUsualWork() + SHOW_MARGIN, SOONEST_SHOW, latest);
    showDelay += std::clamp(wanted - showDelay, -SHOW_STEP, SHOW_STEP);
    platform::waitPrecisely(scheduledClock + showDelay - qel->getEngineTime());
}

double QelTimer::longestUsualWork() const
{
    const size_t noted = std::min(framesNoted, WORK_HISTORY);
    std::array<double, WORK_HISTORY> sorted = recentWork;
    const auto percentile99 = sorted.begin() + (noted - 1 - noted / 100);
    std::nth_element(sorted.begin(), percentile99, sorted.begin() + noted);
    return *percentile99;
}

void QelTimer::setFrameDuration(double seconds)
{
    frameDuration = seconds;
    globalClock = qel->getEngineTime();
    previousClock = globalClock;
    scheduledClock = globalClock;
    // What frames at another period needed says little about these.
    framesNoted = 0;
}
