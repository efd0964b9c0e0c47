#pragma once

#include "PcmBuffer.h"

#include <cstddef>
#include <vector>

// A stereo mix of one loop period. Sounds that run past the end wrap to the start, and the echo
// and reverb run over the loop until they are in their steady state, so the mix has no seam.
class LoopMixer
{
public:
    LoopMixer(int sampleRate, std::size_t loopFrames, std::size_t echoFrames);

    // pan -1 (left) .. 1 (right); send is the share that also goes to the echo and reverb.
    void add(std::size_t start, const std::vector<float>& sound, float gain, float pan, float send);

    std::size_t frames() const { return length; }

    // The finished loop, levelled to a safe peak.
    PcmBuffer render() const;

private:
    int rate;
    std::size_t length;
    std::size_t echo;
    std::vector<float> dry;   // interleaved stereo
    std::vector<float> wet;   // interleaved stereo
};
