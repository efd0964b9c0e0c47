/*
 * Holds one signed nanosecond count that the advance and set methods change, and derives both the
 * millisecond reading and the counter from it, so the two agree. The destructor installs null,
 * whatever clock was there before, so lifetimes must not overlap.
 */
#pragma once
// A clock that moves only when the test says so; installed for its lifetime.
#include "platform/system/Clock.h"

class ManualClock : public platform::Clock {
public:
    ManualClock() { platform::setClock(this); }
    ~ManualClock() override { platform::setClock(nullptr); }
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    // Cut to 32 bits, so it wraps: after 4294967297 ms it reads 1.
    u32 milliseconds() override { return static_cast<u32>(static_cast<u64>(nanoseconds / 1000000)); }
    bool counter(i64& ticks) override
    {
        ticks = nanoseconds;
        return hasCounter;
    }
    bool counterFrequency(i64& ticksPerSecond) override
    {
        ticksPerSecond = 1000000000;
        return hasCounter;
    }

    void advanceMilliseconds(i64 ms) { nanoseconds += ms * 1000000; }
    void advanceSeconds(double seconds) { nanoseconds += static_cast<i64>(seconds * 1e9); }
    void setMilliseconds(u32 ms) { nanoseconds = static_cast<i64>(ms) * 1000000; }

    i64 nanoseconds = 0;
    bool hasCounter = true;
};
