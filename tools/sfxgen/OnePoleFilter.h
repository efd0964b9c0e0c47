#pragma once

#include <cmath>
#include <numbers>

// First-order low pass (and its complement, a gentle high pass) for smoothing and tone shaping.
class OnePoleFilter
{
public:
    OnePoleFilter(double sampleRate, double cutoffHz) : rate(sampleRate) { setCutoff(cutoffHz); }

    void setCutoff(double cutoffHz) { coefficient = 1.0 - std::exp(-2.0 * std::numbers::pi * cutoffHz / rate); }

    float low(float input)
    {
        state += coefficient * (input - state);
        return static_cast<float>(state);
    }

    float high(float input) { return input - low(input); }

private:
    double rate;
    double coefficient = 1.0;
    double state = 0.0;
};
