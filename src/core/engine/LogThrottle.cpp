/*
 * Counts lines against a window that restarts at the first request made after it has run out.
 */
#include "core/engine/LogThrottle.h"

#include <chrono>

void LogThrottle::startWindowIfOver(double now)
{
    if (now - windowStart < WINDOW_SECONDS) return;
    windowStart = now;
    linesInWindow = 0;
}

bool LogThrottle::allow(double now)
{
    startWindowIfOver(now);
    if (linesInWindow < linesPerWindow) {
        ++linesInWindow;
        return true;
    }
    // Restarting the window does not clear this count, so it keeps adding up until one of the take
    // methods hands it over.
    ++heldBack;
    return false;
}

i64 LogThrottle::takeHeldBack(double now)
{
    if (heldBack == 0 || now - windowStart < WINDOW_SECONDS) return 0;
    return takeAllHeldBack();
}

i64 LogThrottle::takeAllHeldBack()
{
    const i64 held = heldBack;
    heldBack = 0;
    return held;
}

double LogThrottle::clockSeconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
