/*
 * Sums the playing channels into a float buffer chunk by chunk and converts the result to 16-bit
 * output. Channels live behind pointers, so adding one does not move the others.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace platform {

Mixer::Mixer(i32 rate) : outputRate(rate > 0 ? rate : 44100) {}

u32 Mixer::allocateChannel()
{
    for (u32 i = 0; i < channels.size(); ++i)
        if (channels[i]->getState() == MixerChannel::State::Free) return i;
    channels.push_back(std::make_unique<MixerChannel>());
    return u32(channels.size() - 1);
}

void Mixer::render(i16* out, u32 frames)
{
    while (frames > 0) {
        const u32 count = std::min(frames, CHUNK_FRAMES);
        std::fill_n(accumulator.data(), 2 * count, 0.0f);
        for (const auto& voice : channels) {
            // A held channel is not mixed at all, so neither its position nor its slides advance.
            if (!voice->isPlaying() || voice->isHeld()) continue;
            const float gain = std::clamp(voice->isStream() ? streamVolume : sampleVolume, 0.0f, 1.0f);
            voice->mix(accumulator.data(), count, gain, outputRate);
        }
        for (u32 i = 0; i < 2 * count; ++i) {
            // Limited only after summing, so loud channels may exceed full scale in between;
            // beyond it the result clips instead of wrapping.
            const float value = std::clamp(accumulator[i], -1.0f, 1.0f) * 32767.0f;
            out[i] = i16(std::lrint(value));
        }
        out += 2 * count;
        frames -= count;
    }
}

}  // namespace platform
