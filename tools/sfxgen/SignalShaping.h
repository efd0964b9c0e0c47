#pragma once

#include "PcmBuffer.h"

#include <cmath>
#include <cstddef>
#include <vector>

// Small helpers shared by the effects and the instruments: pitch, envelopes, edges and levels.

inline double noteHz(double midiNote) { return 440.0 * std::exp2((midiNote - 69.0) / 12.0); }

inline float expDecay(double t, double timeConstant) { return static_cast<float>(std::exp(-t / timeConstant)); }

// Linear attack, then exponential decay.
inline float attackDecay(double t, double attack, double timeConstant)
{
    if (t < attack)
        return static_cast<float>(t / attack);
    return expDecay(t - attack, timeConstant);
}

// Attack-decay-sustain envelope of a note held for `length` seconds, then released.
float adsr(double t, double attack, double decay, double sustain, double release, double length);

inline std::size_t framesFor(double seconds, int rate) { return static_cast<std::size_t>(std::lround(seconds * rate)); }

// Short fades at both ends so a one-shot never starts or stops with a step.
void fadeEdges(std::vector<float>& samples, int rate, double fadeInSeconds, double fadeOutSeconds);

void scaleToPeak(std::vector<float>& samples, float peak);

// Fixes DC, fades the edges and sets the peak level: the last step of every one-shot effect.
PcmBuffer finishOneShot(std::vector<float> mono, int rate, float peak);

// Smooth saturation that keeps small signals linear.
inline float softClip(float x) { return std::tanh(x); }

// Phases (in cycles) for a frequency curve over one loop, with every step scaled by the same
// tiny factor so that the loop holds a whole number of cycles: the loop then repeats seamlessly.
std::vector<double> loopPhases(const std::vector<double>& frequencyHz, int rate);

// Runs a stateful process over a loop twice and keeps the second pass: its state at the start
// is the one it had at the end, so filtered or echoed material wraps without a seam.
template <class Process>
std::vector<float> processLoop(const std::vector<float>& loop, Process&& process)
{
    std::vector<float> out(loop.size());
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < loop.size(); ++i)
            out[i] = process(loop[i]);
    return out;
}
