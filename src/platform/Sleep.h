#pragma once
// Sleeping for the frame loop. Every sleep is taken against an absolute deadline on the monotonic
// clock, so a signal that interrupts it resumes towards the same instant instead of restarting.
#include <functional>

#include "platform/BaseTypes.h"

namespace platform {

// Sleeps until `seconds` from now have passed (nothing for 0 or less).
void sleepFor(double seconds);
void sleepMilliseconds(u32 ms);

// Replaces every sleep (tests advance an injected clock instead); an empty hook restores the real one.
using SleepHook = std::function<void(double seconds)>;
void setSleepHook(SleepHook hook);

}  // namespace platform
