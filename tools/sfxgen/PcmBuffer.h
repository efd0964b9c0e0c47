#pragma once

#include <cstddef>
#include <vector>

// Interleaved float samples in [-1, 1] with their rate and channel count.
struct PcmBuffer
{
    int rate = 22050;
    int channels = 1;
    std::vector<float> samples;

    PcmBuffer() = default;
    PcmBuffer(int sampleRate, int channelCount, std::size_t frameCount)
        : rate(sampleRate), channels(channelCount), samples(frameCount * channelCount, 0.0f)
    {
    }

    std::size_t frames() const { return channels > 0 ? samples.size() / channels : 0; }
};
