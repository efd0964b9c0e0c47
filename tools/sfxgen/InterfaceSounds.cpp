// Front-end sounds: short, dry and quiet enough to be heard many times in a row.
#include "NoiseSource.h"
#include "Oscillator.h"
#include "SignalShaping.h"
#include "SoundEffects.h"
#include "StateVariableFilter.h"

#include <cmath>

PcmBuffer renderMenuClick(int rate)
{
    std::vector<float> out(framesFor(0.045, rate));
    NoiseSource noise(0xc11c);
    StateVariableFilter snap(rate);
    snap.set(3400.0, 2.0);
    Oscillator tick(rate), body(rate);
    tick.setFrequency(1900.0);
    body.setFrequency(620.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // Three layers with their own decays: the noise snap goes first, after about 3 ms, and the
        // high tick lasts longest, so the click ends on a hint of pitch.
        out[i] = snap.band(noise.white()) * expDecay(t, 0.003) * 1.5f
            + tick.sine() * expDecay(t, 0.007) * 0.5f
            + body.sine() * expDecay(t, 0.005) * 0.4f;
    }
    return finishOneShot(std::move(out), rate, 0.55f);
}

PcmBuffer renderPop(int rate)
{
    std::vector<float> out(framesFor(0.1, rate));
    Oscillator bubble(rate);
    NoiseSource noise(0x909);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // The rise is quick at first and then levels off: 320 Hz at the start, about 889 Hz after
        // 18 ms, approaching 1220 Hz. That upward bend is what makes it a pop.
        bubble.setFrequency(320.0 + 900.0 * (1.0 - std::exp(-t / 0.018)));
        out[i] = bubble.sine() * attackDecay(t, 0.001, 0.022) + noise.white() * expDecay(t, 0.0015) * 0.3f;
    }
    return finishOneShot(std::move(out), rate, 0.7f);
}

PcmBuffer renderShortBleep(int rate)
{
    std::vector<float> out(framesFor(0.075, rate));
    Oscillator tone(rate), octave(rate);
    tone.setFrequency(1568.0);
    // Exactly twice the main tone, so the two blend into one brighter note.
    octave.setFrequency(3136.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        out[i] = (tone.sine() + 0.2f * octave.sine()) * attackDecay(t, 0.002, 0.025);
    }
    return finishOneShot(std::move(out), rate, 0.45f);
}

PcmBuffer renderWeaponSwitch(int rate)
{
    std::vector<float> out(framesFor(0.16, rate));
    Oscillator tone(rate);
    StateVariableFilter soften(rate);
    soften.set(4500.0, 0.7);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const bool second = t >= 0.065;
        tone.setFrequency(second ? 1318.5 : 987.8);
        // Time is counted again from the second note's start, so it gets its own attack: t = 0.07
        // becomes 0.005. With plain t the second tone would just continue the first one's fading
        // tail.
        const double local = second ? t - 0.065 : t;
        out[i] = soften.low(tone.pulse(0.25)) * attackDecay(local, 0.002, second ? 0.04 : 0.05);
    }
    return finishOneShot(std::move(out), rate, 0.5f);
}
