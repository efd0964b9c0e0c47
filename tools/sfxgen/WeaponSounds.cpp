// Shots and launches. The player's weapons fire many times a second, so they stay short.
#include "NoiseSource.h"
#include "OnePoleFilter.h"
#include "Oscillator.h"
#include "SignalShaping.h"
#include "SoundEffects.h"
#include "StateVariableFilter.h"

#include <cmath>
#include <numbers>

namespace {
// Turns phases counted in whole cycles into radians, so a phase of 0.25 gives sin(pi / 2) = 1.
constexpr double twoPi = 2.0 * std::numbers::pi;
}

PcmBuffer renderCrystalShot(int rate)
{
    // A glassy bell that drops in pitch: three inharmonic partials.
    std::vector<float> out(framesFor(0.17, rate));
    const double ratios[] = {1.0, 2.76, 5.4};
    const double decays[] = {0.045, 0.025, 0.012};
    double phases[] = {0.0, 0.0, 0.0};
    NoiseSource noise(0x7123);
    StateVariableFilter sparkle(rate);
    sparkle.set(6000.0, 1.5);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // Falls from 2200 Hz towards 1100 Hz; after 0.03 s it is at about 1505 Hz.
        const double base = 1100.0 + 1100.0 * std::exp(-t / 0.03);
        double v = 0.0;
        for (int p = 0; p < 3; ++p) {
            const double hz = base * ratios[p];
            // A partial stays silent while it is too close to half the sample rate, where it would
            // alias. At 22050 Hz the limit is 9922.5 Hz: the third partial starts at 11880 Hz and
            // joins after about 0.012 s, once base is below 1837.5 Hz.
            if (hz < rate * 0.45) {
                // The pitch changes with every sample, so the phase is summed step by step;
                // sin(twoPi * hz * t) would give a wrong pitch during the drop.
                phases[p] += hz / rate;
                v += std::sin(twoPi * phases[p]) * std::exp(-t / decays[p]) / (1.0 + p);
            }
        }
        out[i] = static_cast<float>(v) * attackDecay(t, 0.001, 10.0) + sparkle.band(noise.white()) * expDecay(t, 0.006) * 0.3f;
    }
    return finishOneShot(std::move(out), rate, 0.5f);
}

PcmBuffer renderLaserShot(int rate)
{
    std::vector<float> out(framesFor(0.26, rate));
    Oscillator beam(rate), edge(rate);
    StateVariableFilter filter(rate);
    filter.set(6000.0, 0.8);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // Sweeps from 2820 Hz down towards 220 Hz and passes 1176 Hz at 0.05 s.
        const double hz = 220.0 + 2600.0 * std::exp(-t / 0.05);
        beam.setFrequency(hz);
        // Tied to the same sweep, so edge stays a fifth above beam all the way down.
        edge.setFrequency(hz * 1.5);
        out[i] = filter.low(beam.pulse(0.3) + 0.4f * edge.saw()) * attackDecay(t, 0.002, 0.075);
    }
    return finishOneShot(std::move(out), rate, 0.55f);
}

PcmBuffer renderNeutronShot(int rate)
{
    std::vector<float> out(framesFor(0.42, rate));
    Oscillator core(rate), sub(rate);
    sub.setFrequency(55.0);
    StateVariableFilter filter(rate), hiss(rate);
    NoiseSource noise(0xe07);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        core.setFrequency(90.0 + 420.0 * std::exp(-t / 0.06));
        filter.set(300.0 + 3700.0 * std::exp(-t / 0.08), 4.0);
        hiss.set(900.0 + 3000.0 * std::exp(-t / 0.05), 2.0);
        // Swings the level between 0.5 and 1.0 thirty times a second. The rate is fixed, so the
        // phase can come straight from t.
        const double throb = 0.75 + 0.25 * std::sin(twoPi * 30.0 * t);
        const float energy = filter.low(core.saw()) * static_cast<float>(throb);
        // The sub has a decay of its own under the shared envelope, so it fades sooner than the
        // core.
        out[i] = (energy + 0.6f * sub.sine() * expDecay(t, 0.12) + hiss.band(noise.white()) * 0.5f) * attackDecay(t, 0.003, 0.11);
    }
    return finishOneShot(std::move(out), rate, 0.85f);
}

PcmBuffer renderEnemyBolt(int rate)
{
    // Low and buzzy with a fast wobble: the zigzag bolts of the enemies.
    std::vector<float> out(framesFor(0.32, rate));
    Oscillator buzz(rate);
    StateVariableFilter filter(rate);
    filter.set(2500.0, 1.2);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // A factor from 0.92 to 1.08, so the wobble shrinks with the pitch: about 66 Hz either way
        // at the 830 Hz start, about 10 Hz near 130 Hz.
        const double wobble = 1.0 + 0.08 * std::sin(twoPi * 35.0 * t);
        buzz.setFrequency((130.0 + 700.0 * std::exp(-t / 0.09)) * wobble);
        out[i] = filter.low(buzz.saw()) * attackDecay(t, 0.004, 0.1);
    }
    return finishOneShot(std::move(out), rate, 0.5f);
}

PcmBuffer renderMissileLaunch(int rate)
{
    std::vector<float> out(framesFor(0.85, rate));
    NoiseSource noise(0x3155);
    StateVariableFilter whoosh(rate);
    OnePoleFilter crackleTone(rate, 5000.0);
    double thumpPhase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        thumpPhase += (40.0 + 50.0 * std::exp(-t / 0.04)) / rate;
        const float thump = static_cast<float>(std::sin(twoPi * thumpPhase)) * expDecay(t, 0.06);
        // Rises by equal musical steps in equal times: 400 Hz at the start, about 1131 Hz at 0.3
        // s, 3200 Hz at 0.6 s. The min holds it there for the rest of the sound.
        whoosh.set(400.0 * std::pow(8.0, std::min(t / 0.6, 1.0)), 1.8);
        const float jet = whoosh.band(noise.white()) * attackDecay(t, 0.05, 0.3) * 2.0f;
        // Roughly one sample in 97 becomes a spike. The jet draws from the same noise source, so
        // adding, removing or reordering draws changes both layers.
        const float crackle = (noise.nextBits() % 97 == 0 ? noise.white() * 3.0f : 0.0f) * expDecay(t, 0.25);
        out[i] = softClip(thump + jet + crackleTone.low(crackle));
    }
    return finishOneShot(std::move(out), rate, 0.7f);
}
