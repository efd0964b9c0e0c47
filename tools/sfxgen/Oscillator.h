/*
 * Generates basic waveforms one sample per call from a phase that runs from 0 to 1. All shapes
 * share that phase and each call advances it, so calling two shapes for one output sample doubles
 * the pitch. A frequency must be set first, as the increment starts at zero.
 */
#pragma once

#include <cmath>
#include <numbers>

// Phase-accumulating oscillator. Saw and pulse are band-limited with polyBLEP corrections so that
// sweeps up to high pitches do not alias into whistles.
class Oscillator
{
public:
    explicit Oscillator(double sampleRate, double startPhase = 0.0) : rate(sampleRate), phase(startPhase) {}

    void setFrequency(double hz) { increment = std::fabs(hz) / rate; }

    float sine() { return static_cast<float>(std::sin(2.0 * std::numbers::pi * advance())); }

    float saw()
    {
        const double dt = increment;
        const double p = advance();
        return static_cast<float>(2.0 * p - 1.0 - polyBlep(p, dt));
    }

    float pulse(double duty = 0.5)
    {
        const double dt = increment;
        const double p = advance();
        double value = p < duty ? 1.0 : -1.0;
        value += polyBlep(p, dt);
        // Shifts the phase so that the falling edge at p = duty lands on 0, where the same
        // correction applies with the opposite sign.
        value -= polyBlep(std::fmod(p + 1.0 - duty, 1.0), dt);
        return static_cast<float>(value);
    }

    float triangle()
    {
        const double p = advance();
        return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
    }

    double currentPhase() const { return phase; }

private:
    double advance()
    {
        const double p = phase;
        phase += increment;
        // Using floor wraps correctly even when the increment exceeds a whole cycle.
        phase -= std::floor(phase);
        return p;
    }

    // Smooths a jump over one sample on either side of the wrap. At t = 0 it returns -1, which
    // moves the saw from -1 to 0, the middle of its jump.
    static double polyBlep(double t, double dt)
    {
        if (dt <= 0.0)
            return 0.0;
        if (t < dt) {
            t /= dt;
            return t + t - t * t - 1.0;
        }
        if (t > 1.0 - dt) {
            t = (t - 1.0) / dt;
            return t * t + t + t + 1.0;
        }
        return 0.0;
    }

    double rate;
    double phase;
    double increment = 0.0;
};
