#pragma once
// The frame timer embedded in the engine object: after each ticked frame it waits until one frame
// period has passed since the end of the previous wait.
#include "core/Types.h"

struct QelTimer {
    double accuracy = 0.0;       // how late the last wait ended (seconds)
    double globalClock = 0.0;    // engine time at the end of the last wait
    double previousClock = 0.0;  // globalClock of the frame before
    double frameDuration = 0.0;  // target frame period (seconds)

    // Waits for the deadline globalClock + frameDuration (absolute, so an interrupted sleep resumes
    // towards the same instant), then moves the clocks on.
    void wait();

    // Sets the period and restarts the measurement from the current engine time.
    void setFrameDuration(double seconds);
};
