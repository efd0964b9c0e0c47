#pragma once
// The software mixer: sums every playing channel into interleaved stereo 16-bit frames at the
// output rate. Pure: it renders into the caller's buffer, so tests need no sound card.
#include <array>
#include <memory>
#include <vector>

#include "platform/BaseTypes.h"
#include "platform/audio/MixerChannel.h"

namespace platform {

class Mixer {
public:
    // Attribute slides advance and gain ramps restart at this granularity.
    static constexpr u32 CHUNK_FRAMES = 256;

    explicit Mixer(i32 outputRate);

    i32 getOutputRate() const { return outputRate; }
    // Global volumes, 0 to 1: one for sample channels, one for streams.
    void setSampleVolume(float volume) { sampleVolume = volume; }
    void setStreamVolume(float volume) { streamVolume = volume; }
    float getSampleVolume() const { return sampleVolume; }
    float getStreamVolume() const { return streamVolume; }

    // The index of a free channel, made when none is free.
    u32 allocateChannel();
    MixerChannel& channel(u32 index) { return *channels[index]; }
    const MixerChannel& channel(u32 index) const { return *channels[index]; }
    u32 getChannelCount() const { return u32(channels.size()); }

    // Output frames for a duration in milliseconds.
    u32 framesFor(u32 milliseconds) const { return u32(u64(milliseconds) * u64(outputRate) / 1000); }

    void render(i16* out, u32 frames);

private:
    i32 outputRate;
    float sampleVolume = 1.0f;
    float streamVolume = 1.0f;
    std::vector<std::unique_ptr<MixerChannel>> channels;
    std::array<float, 2 * CHUNK_FRAMES> accumulator{};
};

}  // namespace platform
