/*
 * Implements the envelopes, edge fades, level setting and loop phases used by the synthesis
 * functions. One-shots pass through finishOneShot, which chains the DC filter, the fades, the
 * silent margins and the peak scaling. Loops use loopPhases and scaleToPeak instead, since fades
 * would break their seam.
 */
#include "SignalShaping.h"

#include <algorithm>
#include <numbers>

float adsr(double t, double attack, double decay, double sustain, double release, double length)
{
    if (t < 0.0)
        return 0.0f;
    double level;
    if (t < attack)
        level = t / attack;
    else if (t < attack + decay)
        level = 1.0 - (1.0 - sustain) * (t - attack) / decay;
    else
        level = sustain;
    if (t > length) {
        // The release starts from the level reached at length, even if the note ended early. With
        // an attack of 0.01 and a length of 0.005 it decays from 0.5, not from the sustain level.
        const double held = std::min(length, attack + decay);
        const double levelAtRelease = held < attack ? held / attack
            : held < attack + decay ? 1.0 - (1.0 - sustain) * (held - attack) / decay : sustain;
        level = levelAtRelease * std::exp(-(t - length) / std::max(release, 1e-4));
    }
    return static_cast<float>(level);
}

void fadeEdges(std::vector<float>& samples, int rate, double fadeInSeconds, double fadeOutSeconds)
{
    const std::size_t fadeIn = std::min(samples.size(), framesFor(fadeInSeconds, rate));
    for (std::size_t i = 0; i < fadeIn; ++i)
        samples[i] *= static_cast<float>(i) / static_cast<float>(fadeIn);
    const std::size_t fadeOut = std::min(samples.size(), framesFor(fadeOutSeconds, rate));
    for (std::size_t i = 0; i < fadeOut; ++i)
        samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fadeOut);
}

void scaleToPeak(std::vector<float>& samples, float peak)
{
    float highest = 0.0f;
    for (float s : samples)
        highest = std::max(highest, std::fabs(s));
    // Silence stays as it is; the gain would otherwise divide by zero.
    if (highest <= 0.0f)
        return;
    const float gain = peak / highest;
    for (float& s : samples)
        s *= gain;
}

PcmBuffer finishOneShot(std::vector<float> mono, int rate, float peak)
{
    // A DC blocker: synthetic noise and asymmetric waves can leave an offset that clicks on stop.
    double previousIn = 0.0, previousOut = 0.0;
    // Puts the corner near 15 Hz, below the audible tones; at 22050 the pole is about 0.9957.
    const double pole = 1.0 - 2.0 * std::numbers::pi * 15.0 / rate;
    for (float& s : mono) {
        const double out = s - previousIn + pole * previousOut;
        previousIn = s;
        previousOut = out;
        s = static_cast<float>(out);
    }
    fadeEdges(mono, rate, 0.002, 0.01);
    // A few milliseconds of silence at each end keep the codec's pre-echo of the attack, and its
    // ringing after the release, off the first and last frames.
    const std::size_t margin = framesFor(0.004, rate);
    mono.insert(mono.begin(), margin, 0.0f);
    mono.insert(mono.end(), margin, 0.0f);
    // Scaled last, because the filter and the fades both change the peak.
    scaleToPeak(mono, peak);
    PcmBuffer pcm;
    pcm.rate = rate;
    pcm.channels = 1;
    pcm.samples = std::move(mono);
    return pcm;
}

std::vector<double> loopPhases(const std::vector<double>& frequencyHz, int rate)
{
    double total = 0.0;
    for (double f : frequencyHz)
        total += f / rate;
    // At least one cycle, so a very short or low loop does not round to zero and freeze. A total
    // of 2340.3 cycles becomes 2340, which scales each step by about 0.99987.
    const double wholeCycles = std::max(1.0, std::round(total));
    const double correction = total > 0.0 ? wholeCycles / total : 1.0;
    std::vector<double> phases(frequencyHz.size());
    double phase = 0.0;
    for (std::size_t i = 0; i < frequencyHz.size(); ++i) {
        phases[i] = phase;
        phase += frequencyHz[i] / rate * correction;
    }
    return phases;
}
