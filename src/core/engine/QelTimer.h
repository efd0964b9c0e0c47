#pragma once
// The frame timer embedded in the engine object: after each ticked frame it waits for the frame's
// deadline, one frame period after the previous one.
#include "core/Types.h"

struct QelTimer {
    double accuracy = 0.0;       // how late the last wait ended (seconds)
    double globalClock = 0.0;    // engine time at the end of the last wait
    double previousClock = 0.0;  // globalClock of the frame before
    double frameDuration = 0.0;  // target frame period (seconds)
    // The instant the current frame was due to begin; the next deadline is a period after it.
    double scheduledClock = 0.0;

    // Waits for the deadline scheduledClock + frameDuration, then moves the clocks on. The lateness
    // of a wake-up is made up by the next frame instead of being added to every later one, so the
    // period holds on average. A frame that overran its period is not waited for and nothing is caught up: the
    // schedule starts again from its end, as it does after a wake-up more than a period late.
    void wait();

    // Sets the period and restarts the measurement and the schedule from the current engine time.
    void setFrameDuration(double seconds);
};
