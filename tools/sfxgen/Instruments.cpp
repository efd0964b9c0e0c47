/*
 * Synthesises drum hits and pitched notes one sample at a time. A generator takes a zeroed buffer
 * from frames(), sets up its own oscillators, noise and filters, and walks the buffer with t as
 * the time in seconds, multiplying raw tone or noise by an envelope. The voices shaped by adsr()
 * make the buffer longer than the held time by more than their release, so the fade ends before
 * the samples do. Several of the others fade the end, scale to a peak of 1, or both. mixInto() is
 * the exception: it creates no sound but adds a finished one to the caller's buffer.
 */
#include "Instruments.h"

#include "NoiseSource.h"
#include "OnePoleFilter.h"
#include "Oscillator.h"
#include "SignalShaping.h"
#include "StateVariableFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double twoPi = 2.0 * std::numbers::pi;

// The length is fixed here and sets where the sound stops, so callers add room for the release to
// the seconds they pass.
std::vector<float> frames(int rate, double seconds) { return std::vector<float>(framesFor(seconds, rate), 0.0f); }

} // namespace

std::vector<float> kickDrum(int rate, double punch)
{
    std::vector<float> out = frames(rate, 0.45);
    double phase = 0.0;
    NoiseSource noise(0x4b1c);
    OnePoleFilter clickTone(rate, 3000.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // A punch of 1 drops the pitch from 158 Hz towards 48 Hz; a punch of 0 leaves a flat 48 Hz
        // with no knock.
        const double hz = 48.0 + 110.0 * punch * std::exp(-t / 0.035);
        phase += hz / rate;
        const float body = static_cast<float>(std::sin(twoPi * phase)) * attackDecay(t, 0.0015, 0.16);
        const float click = clickTone.low(noise.white()) * expDecay(t, 0.004) * 0.6f;
        // Body and click are clipped together, which rounds off the attack where both are loud and
        // keeps the level in bounds without a later scaling step.
        out[i] = softClip(1.3f * (body + click));
    }
    // The body has not fully died away after 0.45 s, so the last 30 ms are faded to avoid a click.
    fadeEdges(out, rate, 0.0, 0.03);
    return out;
}

std::vector<float> snareDrum(int rate, std::uint32_t seed, double tone)
{
    std::vector<float> out = frames(rate, 0.3);
    NoiseSource noise(seed);
    StateVariableFilter rattle(rate);
    rattle.set(4200.0, 0.8);
    Oscillator head(rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        head.setFrequency(185.0 + 60.0 * std::exp(-t / 0.01));
        // tone weighs the drum head against the rattle. Since the result is scaled to a fixed peak
        // at the end, it changes the balance and not the loudness; 0 leaves pure noise.
        const float body = head.sine() * expDecay(t, 0.045) * static_cast<float>(0.7 * tone);
        const float snares = rattle.band(noise.white()) * attackDecay(t, 0.001, 0.07) * 1.6f;
        out[i] = body + snares;
    }
    scaleToPeak(out, 1.0f);
    return out;
}

std::vector<float> handClap(int rate, std::uint32_t seed)
{
    std::vector<float> out = frames(rate, 0.25);
    NoiseSource noise(seed);
    StateVariableFilter tone(rate);
    tone.set(1300.0, 1.2);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // Three quick slaps before the main one make the clap.
        double envelope = expDecay(t - 0.021, 0.05) * (t >= 0.021 ? 1.0 : 0.0);
        // The slaps fill three windows of 7 ms, and the main clap takes over at 0.021 s, where the
        // third one ends. At t = 0.010 the second slap is active and 3 ms old. The main clap is
        // multiplied by zero until its start, because its decay would be given a negative time.
        for (double slap : {0.0, 0.007, 0.014})
            if (t >= slap && t < slap + 0.007)
                envelope = std::max(envelope, static_cast<double>(expDecay(t - slap, 0.002)));
        out[i] = tone.band(noise.white()) * static_cast<float>(envelope);
    }
    scaleToPeak(out, 1.0f);
    return out;
}

std::vector<float> hiHat(int rate, bool open, std::uint32_t seed)
{
    std::vector<float> out = frames(rate, open ? 0.35 : 0.08);
    NoiseSource noise(seed);
    StateVariableFilter bright(rate);
    // Held to 40% of the rate so the cutoff stays below half the rate, the highest frequency
    // samples can carry: at a rate of 16000 it becomes 6400 Hz.
    bright.set(std::min(8000.0, rate * 0.4), 0.9);
    // Square partials at inharmonic ratios give the metallic colour on top of the noise.
    Oscillator metal[] = {Oscillator(rate), Oscillator(rate, 0.3), Oscillator(rate, 0.7)};
    const double ratios[] = {1.0, 1.342, 1.676};
    // The highest partial is 3200 * 1.676, about 5363 Hz. The cap matters at low rates, where it
    // would otherwise pass half the rate and fold back as a wrong tone.
    for (int m = 0; m < 3; ++m)
        metal[m].setFrequency(std::min(3200.0 * ratios[m], rate * 0.45));
    // Open and closed hats share the same sound source and differ in decay and buffer length.
    const double decay = open ? 0.11 : 0.018;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        float ring = 0.0f;
        for (Oscillator& o : metal)
            ring += o.pulse();
        out[i] = bright.high(noise.white() + 0.25f * ring) * attackDecay(t, 0.0008, decay);
    }
    scaleToPeak(out, 1.0f);
    return out;
}

std::vector<float> crashCymbal(int rate, double seconds, std::uint32_t seed)
{
    std::vector<float> out = frames(rate, seconds);
    NoiseSource noise(seed);
    StateVariableFilter air(rate);
    air.set(std::min(6000.0, rate * 0.4), 0.6);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // The decay is tied to the length, so a 2 s crash gets 0.6 s and a longer one fades in
        // proportion.
        out[i] = air.high(noise.white()) * attackDecay(t, 0.002, seconds * 0.3);
    }
    fadeEdges(out, rate, 0.0, 0.05);
    scaleToPeak(out, 1.0f);
    return out;
}

std::vector<float> timpani(int rate, double hz, double seconds)
{
    std::vector<float> out = frames(rate, seconds + 0.8);
    NoiseSource noise(0x71b9);
    OnePoleFilter mallet(rate, 900.0);
    const double partials[] = {1.0, 1.504, 1.742, 2.0};
    const double weights[] = {1.0, 0.5, 0.3, 0.2};
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double bend = 1.0 + 0.04 * std::exp(-t / 0.05);
        double v = 0.0;
        // Higher partials die sooner. With seconds at 1 the divisor is 0.7, so the first fades
        // with a time constant of 0.47 s and the fourth with 0.16 s, leaving a plain hum at the
        // end.
        for (int p = 0; p < 4; ++p)
            v += weights[p] * std::sin(twoPi * hz * partials[p] * bend * t) * std::exp(-t * (1.5 + p) / (seconds * 0.5 + 0.2));
        // The partials carry their own decay, so the very long 10 s here leaves attackDecay() to
        // shape little more than the 2 ms attack.
        out[i] = static_cast<float>(v) * attackDecay(t, 0.002, 10.0) + mallet.low(noise.white()) * expDecay(t, 0.01);
    }
    fadeEdges(out, rate, 0.0, 0.05);
    scaleToPeak(out, 1.0f);
    return out;
}

std::vector<float> tomDrum(int rate, double hz)
{
    std::vector<float> out = frames(rate, 0.4);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // Starts half as high again as hz and settles on it. The phase is summed, not computed
        // from t, so the glide stays smooth.
        phase += hz * (1.0 + 0.5 * std::exp(-t / 0.03)) / rate;
        out[i] = static_cast<float>(std::sin(twoPi * phase)) * attackDecay(t, 0.001, 0.12);
    }
    fadeEdges(out, rate, 0.0, 0.03);
    return out;
}

std::vector<float> funkBass(int rate, double hz, double seconds, double brightness)
{
    std::vector<float> out = frames(rate, seconds + 0.06);
    Oscillator saw(rate), sub(rate);
    saw.setFrequency(hz);
    sub.setFrequency(hz * 0.5);
    StateVariableFilter filter(rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // The cutoff follows the note, so low and high notes keep the same colour. At 100 Hz with
        // a brightness of 1 it snaps from 1150 Hz towards 150 Hz; a brightness of 0 removes the
        // pluck.
        filter.set(hz * (1.5 + 10.0 * brightness * std::exp(-t / 0.06)), 2.2);
        const float raw = saw.saw() * 0.7f + sub.pulse(0.5) * 0.3f;
        // The clip comes before the envelope, so the drive doesn't thin out as the note fades.
        out[i] = softClip(1.4f * filter.low(raw)) * adsr(t, 0.003, 0.15, 0.6, 0.02, seconds);
    }
    return out;
}

std::vector<float> chipBass(int rate, double hz, double seconds)
{
    std::vector<float> out = frames(rate, seconds + 0.02);
    Oscillator tri(rate);
    tri.setFrequency(hz);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // Four-bit stepped triangle, the classic console bass.
        const float stepped = std::round(tri.triangle() * 7.5f) / 7.5f;
        // The envelope is applied after the rounding; rounding a faded wave would make quiet notes
        // lose their steps and drop to silence.
        out[i] = stepped * adsr(t, 0.002, 0.05, 0.8, 0.01, seconds);
    }
    OnePoleFilter smooth(rate, 6000.0);
    for (float& s : out)
        s = smooth.low(s);
    return out;
}

std::vector<float> electricPiano(int rate, double hz, double seconds)
{
    std::vector<float> out = frames(rate, seconds + 0.25);
    double carrier = 0.0, modulator = 0.0, tine = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // This sets how far the modulator bends the carrier, and so how bright the tone is: 2.1 at
        // the strike, easing to 0.3. Carrier and modulator run at the same pitch, which keeps the
        // overtones in tune.
        const double index = 1.8 * std::exp(-t / 0.25) + 0.3;
        carrier += hz / rate;
        modulator += hz / rate;
        tine += hz * 14.0 / rate;
        const double body = std::sin(twoPi * carrier + index * std::sin(twoPi * modulator));
        const double bell = 0.25 * std::sin(twoPi * tine) * std::exp(-t / 0.02);
        out[i] = static_cast<float>(body + bell) * adsr(t, 0.002, 0.8, 0.35, 0.15, seconds);
    }
    return out;
}

std::vector<float> mutedGuitar(int rate, double hz, double seconds, std::uint32_t seed)
{
    // Karplus-Strong string with a strong loss: a palm-muted "chank".
    std::vector<float> out = frames(rate, seconds + 0.08);
    NoiseSource noise(seed);
    // The line holds one period of the string, so its length sets the pitch: 44100 / 110 is 400.9,
    // cut to 400 samples. The minimum of 2 keeps very high notes from leaving it empty, which
    // would break the modulo below.
    std::vector<float> line(std::max<std::size_t>(2, static_cast<std::size_t>(rate / hz)));
    for (float& s : line)
        s = noise.white();
    std::size_t position = 0;
    float previous = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const float current = line[position];
        // Averaging neighbours wears the high overtones away first, and 0.985 takes a little more
        // from everything on each trip round the line.
        const float damped = 0.5f * (current + previous) * 0.985f;
        // Keeps the sample as it was read, before damping, for the next average.
        previous = current;
        line[position] = damped;
        position = (position + 1) % line.size();
        out[i] = current * adsr(t, 0.001, 0.05, 0.5, 0.03, seconds);
    }
    StateVariableFilter body(rate);
    body.set(1800.0, 0.9);
    for (float& s : out)
        s = body.band(s) * 2.0f;
    return out;
}

std::vector<float> brass(int rate, double hz, double seconds)
{
    std::vector<float> out = frames(rate, seconds + 0.12);
    Oscillator a(rate), b(rate, 0.37);
    StateVariableFilter filter(rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double vibrato = 1.0 + 0.006 * std::min(1.0, t / 0.3) * std::sin(twoPi * 5.5 * t);
        a.setFrequency(hz * vibrato);
        // Running 0.4% sharp, the second saw drifts slowly against the first and thickens the
        // tone.
        b.setFrequency(hz * vibrato * 1.004);
        const double swell = std::min(1.0, t / 0.05);
        // The filter opens over the first 50 ms, so the note starts dull and then blares: at 200
        // Hz the cutoff goes from 640 to 1640 Hz.
        filter.set(hz * (1.2 + 5.0 * swell) + 400.0, 0.9);
        out[i] = filter.low(0.5f * (a.saw() + b.saw())) * adsr(t, 0.03, 0.2, 0.75, 0.08, seconds);
    }
    return out;
}

std::vector<float> pulseLead(int rate, double hz, double seconds, double duty, double vibratoDepth)
{
    std::vector<float> out = frames(rate, seconds + 0.04);
    Oscillator osc(rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // Vibrato waits 0.12 s and reaches full depth at 0.32 s, so short notes stay straight. The
        // inner max() stops the depth from going negative during the wait.
        const double vibrato = 1.0 + vibratoDepth * std::min(1.0, std::max(0.0, t - 0.12) / 0.2) * std::sin(twoPi * 6.0 * t);
        osc.setFrequency(hz * vibrato);
        out[i] = osc.pulse(duty) * adsr(t, 0.002, 0.08, 0.7, 0.025, seconds);
    }
    return out;
}

std::vector<float> synthLead(int rate, double hz, double seconds)
{
    std::vector<float> out = frames(rate, seconds + 0.1);
    Oscillator a(rate), b(rate, 0.5);
    StateVariableFilter filter(rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double vibrato = 1.0 + 0.005 * std::min(1.0, std::max(0.0, t - 0.15) / 0.2) * std::sin(twoPi * 5.0 * t);
        a.setFrequency(hz * vibrato);
        // Just over an octave up; the small excess makes the pair beat slowly.
        b.setFrequency(hz * vibrato * 2.003);
        filter.set(hz * (3.0 + 5.0 * std::exp(-t / 0.12)), 1.4);
        out[i] = filter.low(0.6f * a.saw() + 0.25f * b.pulse(0.3)) * adsr(t, 0.006, 0.15, 0.7, 0.06, seconds);
    }
    return out;
}

std::vector<float> warmPad(int rate, double hz, double seconds)
{
    std::vector<float> out = frames(rate, seconds + 0.4);
    Oscillator voices[] = {Oscillator(rate), Oscillator(rate, 0.33), Oscillator(rate, 0.66)};
    const double detune[] = {1.0, 1.0035, 0.9962};
    for (int v = 0; v < 3; ++v)
        voices[v].setFrequency(hz * detune[v]);
    StateVariableFilter filter(rate);
    // The cutoff rises with the note, 1100 Hz at 200 Hz, but stops at 3500 Hz, reached from 800 Hz
    // up, so high pads stay soft.
    filter.set(std::min(hz * 4.0 + 300.0, 3500.0), 0.7);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        float sum = 0.0f;
        for (Oscillator& o : voices)
            sum += o.saw();
        out[i] = filter.low(sum / 3.0f) * adsr(t, 0.12, 0.3, 0.8, 0.3, seconds);
    }
    return out;
}

std::vector<float> bell(int rate, double hz, double seconds)
{
    std::vector<float> out = frames(rate, seconds + 0.3);
    const double partials[] = {1.0, 2.0, 2.76, 4.07};
    const double weights[] = {1.0, 0.45, 0.3, 0.15};
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        double v = 0.0;
        // Partials at or above 45% of the rate are skipped, as they could fold back as false
        // tones: at 22050 the limit is about 9922 Hz, so a 3000 Hz bell loses its fourth, at 12210
        // Hz.
        for (int p = 0; p < 4; ++p)
            if (hz * partials[p] < rate * 0.45)
                v += weights[p] * std::sin(twoPi * hz * partials[p] * t) * std::exp(-t * (1.0 + p) / (0.25 + seconds * 0.5));
        out[i] = static_cast<float>(v) * attackDecay(t, 0.001, 100.0);
    }
    fadeEdges(out, rate, 0.0, 0.05);
    return out;
}

// dst grows before anything is written, and a gap before start is filled with silence: 100 frames
// with 50 added at 80 become 130. src must be a different vector, because growing dst would change
// it as well.
void mixInto(std::vector<float>& dst, std::size_t start, const std::vector<float>& src, float gain)
{
    if (dst.size() < start + src.size())
        dst.resize(start + src.size(), 0.0f);
    for (std::size_t i = 0; i < src.size(); ++i)
        dst[start + i] += src[i] * gain;
}

std::vector<float> chipKick(int rate)
{
    std::vector<float> out = frames(rate, 0.16);
    Oscillator square(rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // The square dives from 355 Hz towards 55 Hz, most of it within the first 40 ms.
        square.setFrequency(55.0 + 300.0 * std::exp(-t / 0.02));
        out[i] = square.pulse(0.5) * expDecay(t, 0.05);
    }
    OnePoleFilter smooth(rate, 2500.0);
    for (float& s : out)
        s = smooth.low(s);
    fadeEdges(out, rate, 0.0, 0.02);
    return out;
}

std::vector<float> chipNoise(int rate, double seconds, double brightnessHz, std::uint32_t seed)
{
    // Noise held for a few samples at a time, as a console's noise channel does.
    std::vector<float> out = frames(rate, seconds);
    NoiseSource noise(seed);
    // A new value comes twice per cycle of the brightness: 44100 / 6000 is 7.35, so each is held
    // for 7 samples. The minimum of 1 also keeps the modulo below from dividing by zero.
    const int hold = std::max(1, static_cast<int>(rate / (brightnessHz * 2.0)));
    float value = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (i % hold == 0)
            value = noise.white() > 0.0f ? 1.0f : -1.0f;
        const double t = static_cast<double>(i) / rate;
        out[i] = value * attackDecay(t, 0.0005, seconds * 0.3);
    }
    OnePoleFilter smooth(rate, std::min(12000.0, rate * 0.4));
    for (float& s : out)
        s = smooth.low(s);
    fadeEdges(out, rate, 0.0, 0.01);
    return out;
}
