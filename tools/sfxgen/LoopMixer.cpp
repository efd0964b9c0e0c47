/*
 * Mixes sounds into a circular stereo loop and adds echo and reverb that also wrap around its end.
 * Adding a sound accumulates it in a dry buffer and, scaled by its send, in a wet one; rendering
 * feeds only the wet buffer through the effects and sums the result with the dry one. The effect
 * state is local to a render, so rendering again without adding anything gives the same result.
 * The loop length must not be zero, because start positions are reduced modulo it.
 */
#include "LoopMixer.h"

#include "SignalShaping.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

// A small plate-like reverb (parallel damped combs into series all-passes), one per side.
class LoopReverb
{
public:
    // Delay lengths are given in samples at 44100 Hz and scaled to the actual rate. A spread of 23
    // lengthens every line on the right, so the two sides don't ring alike. The rate must be high
    // enough to leave each line at least one sample, since positions wrap modulo its size.
    LoopReverb(int rate, int spread)
    {
        const std::array<int, 4> combTimes{1116, 1188, 1277, 1356};
        const std::array<int, 2> allpassTimes{556, 441};
        const double scale = rate / 44100.0;
        for (std::size_t i = 0; i < combTimes.size(); ++i)
            combs[i].assign(static_cast<std::size_t>((combTimes[i] + spread) * scale), 0.0f);
        for (std::size_t i = 0; i < allpassTimes.size(); ++i)
            allpasses[i].assign(static_cast<std::size_t>((allpassTimes[i] + spread) * scale), 0.0f);
    }

    float process(float input)
    {
        float sum = 0.0f;
        for (std::size_t i = 0; i < combs.size(); ++i) {
            std::vector<float>& line = combs[i];
            const float out = line[combPositions[i]];
            // A one-pole low pass inside the feedback path makes high frequencies fade sooner. Its
            // gain is at most 1, so the 0.8 feedback keeps the comb decaying.
            damping[i] = out * 0.6f + damping[i] * 0.4f;
            line[combPositions[i]] = input + damping[i] * 0.8f;
            combPositions[i] = (combPositions[i] + 1) % line.size();
            sum += out;
        }
        for (std::size_t i = 0; i < allpasses.size(); ++i) {
            std::vector<float>& line = allpasses[i];
            const float delayed = line[allpassPositions[i]];
            line[allpassPositions[i]] = sum + delayed * 0.5f;
            allpassPositions[i] = (allpassPositions[i] + 1) % line.size();
            sum = delayed - sum;
        }
        return sum * 0.25f;
    }

private:
    std::array<std::vector<float>, 4> combs;
    std::array<std::vector<float>, 2> allpasses;
    std::array<std::size_t, 4> combPositions{};
    std::array<std::size_t, 2> allpassPositions{};
    std::array<float, 4> damping{};
};

} // namespace

// The echo line gets at least one frame because its position wraps modulo that length.
LoopMixer::LoopMixer(int sampleRate, std::size_t loopFrames, std::size_t echoFrames)
    : rate(sampleRate), length(loopFrames), echo(std::max<std::size_t>(1, echoFrames)),
      dry(loopFrames * 2, 0.0f), wet(loopFrames * 2, 0.0f)
{
}

void LoopMixer::add(std::size_t start, const std::vector<float>& sound, float gain, float pan, float send)
{
    // Equal-power pan.
    const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * 0.25 * std::numbers::pi;
    // The factor sqrt2 makes the centre neutral: at pan 0 both sides get exactly gain, while hard
    // left gets about 1.414 * gain and nothing on the right.
    const float left = gain * static_cast<float>(std::cos(angle) * std::numbers::sqrt2);
    const float right = gain * static_cast<float>(std::sin(angle) * std::numbers::sqrt2);
    std::size_t at = start % length;
    for (float s : sound) {
        dry[at * 2] += s * left;
        dry[at * 2 + 1] += s * right;
        if (send > 0.0f) {
            wet[at * 2] += s * left * send;
            wet[at * 2 + 1] += s * right * send;
        }
        if (++at == length)
            at = 0;
    }
}

PcmBuffer LoopMixer::render() const
{
    PcmBuffer out(rate, 2, length);
    // Ping-pong echo and reverb on the send bus; two passes put their tails from the end of the
    // loop under its start.
    std::vector<float> echoLine(echo * 2, 0.0f);
    std::size_t echoPosition = 0;
    LoopReverb leftRoom(rate, 0), rightRoom(rate, 23);
    // The first pass only fills the echo and reverb lines, and its output is discarded. Clearing
    // them between passes would bring the seam back.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < length; ++i) {
            const float inLeft = wet[i * 2], inRight = wet[i * 2 + 1];
            const float echoLeft = echoLine[echoPosition * 2], echoRight = echoLine[echoPosition * 2 + 1];
            // Each side is stored in the opposite channel. A sound on the left returns on the
            // right after one echo time at 0.45, then on the left after two at 0.35 * 0.45 =
            // 0.1575.
            echoLine[echoPosition * 2] = inRight + echoRight * 0.35f;
            echoLine[echoPosition * 2 + 1] = inLeft + echoLeft * 0.35f;
            echoPosition = (echoPosition + 1) % echo;
            const float roomLeft = leftRoom.process(inLeft + echoLeft * 0.5f);
            const float roomRight = rightRoom.process(inRight + echoRight * 0.5f);
            if (pass == 1) {
                out.samples[i * 2] = dry[i * 2] + 0.45f * echoLeft + roomLeft;
                out.samples[i * 2 + 1] = dry[i * 2 + 1] + 0.45f * echoRight + roomRight;
            }
        }
    }
    // Gentle bus saturation tames the drum peaks, then a fixed headroom for the encoder.
    scaleToPeak(out.samples, 1.6f);
    for (float& s : out.samples)
        s = softClip(s);
    scaleToPeak(out.samples, 0.84f);
    return out;
}
