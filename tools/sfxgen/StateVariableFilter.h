/*
 * Filters one sample at a time using two integrator states, with coefficients that set computes
 * from cutoff and resonance.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

// Trapezoidal state-variable filter: stable under fast cutoff sweeps, gives low, band and high
// pass from one state.
class StateVariableFilter
{
public:
    struct Output
    {
        float low, band, high;
    };

    explicit StateVariableFilter(double sampleRate) : rate(sampleRate) { set(1000.0, 0.707); }

    void set(double cutoffHz, double resonanceQ)
    {
        // The tangent grows without bound towards half the sample rate, so the cutoff stops at
        // 0.45 of it. Changing it leaves ic1 and ic2 alone, which lets sweeps run on without a
        // restart.
        const double limited = std::clamp(cutoffHz, 10.0, rate * 0.45);
        g = std::tan(std::numbers::pi * limited / rate);
        k = 1.0 / std::max(resonanceQ, 0.05);
        a1 = 1.0 / (1.0 + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }

    Output process(float input)
    {
        const double v3 = input - ic2;
        const double v1 = a1 * ic1 + a2 * v3;
        const double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0 * v1 - ic1;
        ic2 = 2.0 * v2 - ic2;
        return {static_cast<float>(v2), static_cast<float>(v1), static_cast<float>(input - k * v1 - v2)};
    }

    // Each of these advances the state by one sample; use process to take several outputs from the
    // same input.
    float low(float input) { return process(input).low; }
    float band(float input) { return process(input).band; }
    float high(float input) { return process(input).high; }

private:
    double rate;
    double g = 0.0, k = 1.0, a1 = 0.0, a2 = 0.0, a3 = 0.0;
    double ic1 = 0.0, ic2 = 0.0;
};
