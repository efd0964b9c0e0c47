#pragma once
// Sleeping for the frame loop. Every sleep is taken against an absolute deadline on the monotonic
// clock, so a signal that interrupts it resumes towards the same instant instead of restarting.
#include <functional>

#include "platform/BaseTypes.h"

namespace platform {

// Sleeps until `seconds` from now have passed (nothing for 0 or less).
void sleepFor(double seconds);
// The same for the frame timer, where the wake-up must come on time: the last stretch before the
// deadline is waited for awake (yielding the processor), since a sleeping thread can be woken
// late by a millisecond or more when the system is busy.
void waitPrecisely(double seconds);
void sleepMilliseconds(u32 ms);

// Replaces every sleep (tests advance an injected clock instead); an empty hook restores the real one.
using SleepHook = std::function<void(double seconds)>;
void setSleepHook(SleepHook hook);

}  // namespace platform
