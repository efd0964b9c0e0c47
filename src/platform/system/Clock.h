#pragma once
// The two clocks the engine reads: a millisecond tick clock that wraps at 2^32 like the Windows one,
// and a monotonic high-resolution counter with its frequency. Tests install their own clock.
#include "platform/BaseTypes.h"

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since an arbitrary start, modulo 2^32.
    virtual u32 milliseconds() = 0;
    // The high-resolution counter; false when the platform has none.
    virtual bool counter(i64& ticks) = 0;
    // Counter ticks per second; false when there is no counter.
    virtual bool counterFrequency(i64& ticksPerSecond) = 0;
};

// CLOCK_MONOTONIC, in nanoseconds for the counter.
class SystemClock : public Clock {
public:
    u32 milliseconds() override;
    bool counter(i64& ticks) override;
    bool counterFrequency(i64& ticksPerSecond) override;
};

// The clock in use: the system clock unless a test installed another.
Clock& clock();
// Installs a clock (not owned); null restores the system clock.
void setClock(Clock* replacement);

}  // namespace platform
