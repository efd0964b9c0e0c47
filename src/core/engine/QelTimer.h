#pragma once
// The frame timer embedded in the engine object: after each ticked frame it waits for the frame's
// deadline, one frame period after the previous one. Before that, the frame's picture is shown at
// a point shortly after its period began, one that the work of nearly every recent frame fitted in.
#include <array>

#include "core/Types.h"

struct QelTimer {
    double accuracy = 0.0;       // how late the last wait ended (seconds)
    double globalClock = 0.0;    // engine time at the end of the last wait
    double previousClock = 0.0;  // globalClock of the frame before
    double frameDuration = 0.0;  // target frame period (seconds)
    // The instant the current frame was due to begin; the next deadline is a period after it.
    double scheduledClock = 0.0;
    // How long after scheduledClock a frame's picture is shown (seconds).
    double showDelay = 0.005;

    // Waits for the deadline scheduledClock + frameDuration, then moves the clocks on. The lateness
    // of a wake-up is made up by the next frame instead of being added to every later one, so the
    // period holds on average. A frame that overran its period is not waited for and nothing is caught up: the
    // schedule starts again from its end, as it does after a wake-up more than a period late.
    void wait();

    // Called when the current frame's picture has been handed over, just before its swap: notes
    // how long the frame's work took, moves showDelay towards what recent frames needed and waits
    // for scheduledClock + showDelay. A frame whose work ran past that point is shown at once.
    void waitToShow();

    // Sets the period and restarts the measurement and the schedule from the current engine time,
    // and the record of the frames' work.
    void setFrameDuration(double seconds);

private:
    // The 99th percentile of the recent frames' work.
    double longestUsualWork() const;

    static constexpr size_t WORK_HISTORY = 128;
    // The work of the last frames (from scheduledClock to the hand-over), oldest overwritten first.
    std::array<double, WORK_HISTORY> recentWork{};
    size_t framesNoted = 0;
};
