#pragma once
// A sound output the audio layer renders into: device enumeration, opening one device with a
// render callback, pausing, and the lock that keeps the callback out while channels change.
#include <functional>
#include <string>

#include "platform/BaseTypes.h"

namespace platform {

class AudioOutput {
public:
    // Fills interleaved stereo 16-bit frames; runs on the output's own thread.
    using Renderer = std::function<void(i16* frames, u32 frameCount)>;

    virtual ~AudioOutput() = default;

    virtual i32 getDeviceCount() = 0;
    virtual std::string getDeviceName(i32 index) = 0;
    // Empty when the system has no audio driver.
    virtual std::string getDriverName() = 0;

    // Opens device 0..count-1, or the system's default with -1, at the given rate; the size of
    // one callback's buffer comes back.
    virtual bool open(i32 index, i32 frequency, Renderer renderer, u32& bufferFrames) = 0;
    virtual void close() = 0;
    virtual void setPaused(bool paused) = 0;
    virtual void lock() = 0;
    virtual void unlock() = 0;
};

}  // namespace platform
