/*
 * Measures time in seconds from a high-resolution counter and keeps a running total of discarded
 * time, which is subtracted to give engine time. The constructor sets the counter's start and
 * scale before it takes its first reading, then stores the millisecond origin that the later
 * calibration compares against. The first reading past 10 seconds triggers that calibration, which
 * may change both scale and start. Mode changes open and close the discard spans. Without a usable
 * counter, readings come straight from the millisecond clock and are neither clamped nor
 * calibrated.
 */
#include "core/engine/TimeKeeper.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "core/objects/ClassInfo.h"
#include "core/engine/Logger.h"
#include "core/engine/Qel.h"
#include "platform/system/Clock.h"
#include "platform/system/Sleep.h"

namespace {
// The finest period the system's sleeps honour, in whole milliseconds (at least 1).
i32 finestTimerPeriod()
{
    timespec resolution{};
    if (clock_getres(CLOCK_MONOTONIC, &resolution) != 0) return 1;
    // Rounds up to whole milliseconds: a resolution of 1 ns gives (1 + 999999) / 1000000 = 1, and
    // 4000001 ns gives 5.
    const i64 ms = (static_cast<i64>(resolution.tv_sec) * 1000000000 + resolution.tv_nsec + 999999) / 1000000;
    return ms < 1 ? 1 : static_cast<i32>(ms);
}

constexpr i32 LONGEST_TIMER_PERIOD = 1000000;
}  // namespace

QEL_REGISTER_CLASS(TimeKeeper, TimeKeeper, nullptr);

ClassInfo* TimeKeeper::getClassInfo()
{
    return &classInfo;
}

TimeKeeper::TimeKeeper()
{
    QEL_LOG("Starting...");
    const i32 periodMin = finestTimerPeriod();
    QEL_LOG("Multimedia timer granularity: wPeriodMin=%d", periodMin);
    QEL_LOG("Multimedia timer granularity: wPeriodMax=%d", LONGEST_TIMER_PERIOD);
    timerPeriod = std::min(LONGEST_TIMER_PERIOD, std::max(periodMin, 1));
    // Sleeps here already run at the finest period; there is no period to begin.
    QEL_LOG("Using a timer granularity of %d ms.", timerPeriod);

    i64 ticksPerSecond = 0;
    if (!platform::clock().counterFrequency(ticksPerSecond) || ticksPerSecond == 0) {
        QEL_LOG("QueryPerformanceFrequency failed (no high-performance counter available).");
    } else {
        frequency = ticksPerSecond;
        QEL_LOG("Created high performance counter, %lld Hz.", static_cast<long long>(frequency));
        secondsPerCount = 1.0 / static_cast<double>(frequency);
        bHighResolution = 1;
        platform::clock().counter(startCount);
    }

    // The overshoot of a 1 ms sleep.
    platform::sleepMilliseconds(1);
    // The millisecond asked for is added in advance, so the difference logged below is only the
    // excess: waking after 1.06 ms logs 0.060.
    const double t0 = getEngineTime() + 0.001;
    platform::sleepMilliseconds(1);
    QEL_LOG("Sleep() accuracy: %.3lf ms.", (getEngineTime() - t0) * 1000.0);

    msOrigin = platform::clock().milliseconds();
    QEL_LOG("getTickCount() origin: %u.", msOrigin);
    QEL_LOG("Started.");
}

TimeKeeper::~TimeKeeper() = default;

double TimeKeeper::getPhysicalTime()
{
    if (!bHighResolution) return platform::clock().milliseconds() / 1000.0;

    i64 now = 0;
    platform::clock().counter(now);
    double t = static_cast<double>(now - startCount) * secondsPerCount;
    // A counter that steps back repeats the last value until it catches up, which keeps
    // differences between readings from going negative.
    if (t < lastPhysicalTime) t = lastPhysicalTime;
    lastPhysicalTime = t;
    if (t > 10.0 && !bCalibrated) calibrate(t);
    return t;
}

void TimeKeeper::calibrate(double counterSeconds)
{
    const double t = counterSeconds;
    QEL_LOG("Calibrating timerPeriod...");
    // Unsigned subtraction survives one wrap of the 32-bit millisecond clock: from 4294967290 to
    // 10 it gives 16.
    const u32 elapsedMs = platform::clock().milliseconds() - msOrigin;
    const double d = elapsedMs / 1000.0;
    QEL_LOG("timeGetTime() delta: %.9lf", d);
    QEL_LOG("QueryPerformanceCounter() delta: %.9lf", t);
    // A millisecond clock that has not moved gives no reference to compare with.
    const double drift = d > 0.0 ? (t - d) / d : 0.0;
    QEL_LOG("QueryPerformanceCounter() drift: %.9lf%%", drift * 100.0);
    if (std::fabs(drift) > 0.02) {
        QEL_LOG("WARNING: Skew is too great. Calibrating...");
        // Scale and start must change together so that the reading does not jump. With t = 10.5
        // and d = 10, drift is 0.05 and the shift is worth 0.525 s of counts. The counter then
        // spans 11.025 s at the old scale, and times 10 / 10.5 that is 10.5 again. Only the rate
        // from here on is different.
        const auto shift = static_cast<i64>(drift * t * static_cast<double>(frequency));
        QEL_LOG("HPCdrift: %lld", static_cast<long long>(shift));
        const double factor = d / t;
        QEL_LOG("Period scaling factor: %.6lf", factor);
        secondsPerCount *= factor;
        startCount -= shift;
        i64 now = 0;
        platform::clock().counter(now);
        QEL_LOG("QueryPerformanceCounter() delta (after adjustment): %.9lf",
                static_cast<double>(now - startCount) * secondsPerCount);
    }
    // Set even when no correction was needed, so the comparison happens once per object.
    bCalibrated = 1;
}

double TimeKeeper::getEngineTime()
{
    // A discard from 20 s to 25 s, with nothing discarded before, reads 20 throughout; afterwards
    // 25 - 5 continues from 20.
    if (bDiscarding) return discardStart - discardedTime;
    return getPhysicalTime() - discardedTime;
}

void TimeKeeper::onQELmodeChange(i32 from, i32 to)
{
    // A null qel counts as not ticking while paused. The setting picks which pair of transitions
    // stops engine time: entering and leaving the pause, or, when time runs on in a pause, going
    // from there to the lost device and back.
    const bool tickWhilePaused = qel && qel->bTickWhilePaused;
    if (tickWhilePaused) {
        if (from == MODE_PAUSED && to == MODE_DEVICELOST) startDiscarding();
        else if (from == MODE_DEVICELOST && to == MODE_PAUSED) stopDiscarding();
    } else {
        if (from == MODE_OK && to == MODE_PAUSED) startDiscarding();
        else if (from == MODE_PAUSED && to == MODE_OK) stopDiscarding();
    }
}

void TimeKeeper::startDiscarding()
{
    discardStart = getPhysicalTime();
    bDiscarding = 1;
    QEL_LOG("Starting to discard time at %.3lf.", discardStart);
}

void TimeKeeper::stopDiscarding()
{
    discardedTime += getPhysicalTime() - discardStart;
    bDiscarding = 0;
    QEL_LOG("Discarded time is now %.3lf.", discardedTime);
}
