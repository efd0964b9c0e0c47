#pragma once
// Bounds a kind of log line that outside traffic can set off: the first few of each second are
// let through, the rest only counted, and the count is reported once the second is over.
#include "core/Types.h"

class LogThrottle {
public:
    static constexpr double WINDOW_SECONDS = 1.0;

    explicit LogThrottle(i32 linesPerWindow) : linesPerWindow(linesPerWindow) {}

    // Whether a line may be logged at the time (seconds on a steady clock); one that may not is
    // counted as held back. Ask takeHeldBack first, so that a count is reported before its window
    // is reused.
    bool allow(double now);
    // The lines held back in a window that is over by now, once: 0 while the window runs or when
    // none were held back.
    i64 takeHeldBack(double now);
    // The lines held back so far, whether or not the window is over (for a last report).
    i64 takeAllHeldBack();

    // Seconds on the steady clock.
    static double clockSeconds();

private:
    void startWindowIfOver(double now);

    i32 linesPerWindow;
    double windowStart = -1.0e300;
    i32 linesInWindow = 0;
    i64 heldBack = 0;
};
