// Hits, bursts, eggs and eating.
#include "NoiseSource.h"
#include "OnePoleFilter.h"
#include "Oscillator.h"
#include "SignalShaping.h"
#include "SoundEffects.h"
#include "StateVariableFilter.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double twoPi = 2.0 * std::numbers::pi;

// Settings for blast(). The renderers below fill it by position, so reordering the fields would
// silently swap their values.
struct BlastShape
{
    double seconds;
    double brightness;   // starting cutoff of the rumble, Hz
    double rumbleDecay;  // s
    double thumpHz;
    double thumpDecay;   // s
    double crackle;      // 0..1
    std::uint32_t seed;
};

// Filtered noise falling in pitch, a sub-bass thump and sparse crackle: every explosion.
std::vector<float> blast(int rate, const BlastShape& shape)
{
    std::vector<float> out(framesFor(shape.seconds, rate));
    NoiseSource noise(shape.seed);
    StateVariableFilter rumble(rate);
    // The 900 Hz low-pass puts weight under the white noise. The 3500 Hz filter is read through
    // its high side, so sparks come out as thin clicks.
    OnePoleFilter brown(rate, 900.0), crackleBand(rate, 3500.0);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // The cutoff starts at 150 Hz plus the brightness and sinks towards 150: with 5000 and a
        // decay of 0.5 it goes from 5150 Hz to about 1990 Hz after 0.4 s.
        rumble.set(150.0 + shape.brightness * std::exp(-t / (shape.rumbleDecay * 0.8)), 0.9);
        const float white = noise.white();
        const float body = rumble.low(0.6f * white + 2.0f * brown.low(white)) * attackDecay(t, 0.004, shape.rumbleDecay) * 1.8f;
        // Phase is counted in cycles and summed sample by sample because the pitch moves;
        // multiplying the current pitch by t would bend it wrongly. It starts at 2.2 times thumpHz
        // (48 gives 105.6 Hz) and settles on thumpHz.
        phase += shape.thumpHz * (1.0 + 1.2 * std::exp(-t / 0.03)) / rate;
        const float thump = static_cast<float>(std::sin(twoPi * phase)) * attackDecay(t, 0.002, shape.thumpDecay);
        float spark = 0.0f;
        // Drawn once per sample, so the number of sparks per second grows with the rate. The limit
        // starts at 0.01 for a crackle of 1 and fades more slowly than the rumble.
        if (noise.unit() < shape.crackle * 0.01 * std::exp(-t / (shape.rumbleDecay * 1.5)))
            spark = noise.white() * 4.0f;
        // Sparks are added after the soft clip, so a loud body doesn't flatten them.
        out[i] = softClip(1.5f * (body + thump) + crackleBand.high(spark));
    }
    return out;
}

} // namespace

PcmBuffer renderBigExplosion(int rate)
{
    return finishOneShot(blast(rate, {2.0, 5000.0, 0.5, 48.0, 0.3, 1.0, 0xb00b}), rate, 0.7f);
}

PcmBuffer renderMediumExplosion(int rate)
{
    return finishOneShot(blast(rate, {1.1, 6000.0, 0.26, 60.0, 0.18, 0.7, 0xa11}), rate, 0.7f);
}

PcmBuffer renderSmallBoom(int rate)
{
    return finishOneShot(blast(rate, {0.55, 2500.0, 0.08, 75.0, 0.09, 0.3, 0x5b0}), rate, 0.55f);
}

PcmBuffer renderBirdHit(int rate)
{
    // A puff of feathers and a short squawk.
    std::vector<float> out(framesFor(0.35, rate));
    NoiseSource noise(0xb17d);
    StateVariableFilter puff(rate), throat(rate);
    // The saw slides from about 940 to 520 Hz while this band stays put, which gives the squawk a
    // fixed vowel.
    throat.set(1300.0, 3.0);
    Oscillator voice(rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        puff.set(400.0 + 3200.0 * std::exp(-t / 0.05), 0.8);
        const float poof = puff.low(noise.white()) * attackDecay(t, 0.002, 0.06) * 1.5f;
        voice.setFrequency((520.0 + 420.0 * std::exp(-t / 0.06)) * (1.0 + 0.06 * std::sin(twoPi * 26.0 * t)));
        const float squawk = throat.band(voice.saw()) * adsr(t, 0.01, 0.05, 0.6, 0.04, 0.12) * 1.6f;
        out[i] = poof + squawk;
    }
    return finishOneShot(std::move(out), rate, 0.7f);
}

PcmBuffer renderFeatherPluck(int rate)
{
    // A quick rising swish with a squeak: feathers torn out.
    std::vector<float> out(framesFor(0.2, rate));
    NoiseSource noise(0xf39);
    StateVariableFilter swish(rate);
    Oscillator squeak(rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // Climbs by an even ratio from 1500 Hz to 5250 Hz in 80 ms, passing about 2806 Hz halfway;
        // min() then holds it there.
        swish.set(1500.0 * std::pow(3.5, std::min(t / 0.08, 1.0)), 2.0);
        const float air = swish.band(noise.white()) * attackDecay(t, 0.004, 0.045) * 2.0f;
        squeak.setFrequency(1300.0 + 600.0 * std::min(t / 0.05, 1.0));
        const float chirp = squeak.sine() * attackDecay(t, 0.003, 0.03) * 0.5f;
        out[i] = air + chirp;
    }
    return finishOneShot(std::move(out), rate, 0.65f);
}

PcmBuffer renderBossCry(int rate)
{
    // A long falling screech: the boss goes down.
    std::vector<float> out(framesFor(0.95, rate));
    NoiseSource noise(0xd1e);
    Oscillator voice(rate);
    StateVariableFilter lowFormant(rate), highFormant(rate), breath(rate);
    lowFormant.set(800.0, 4.0);
    highFormant.set(1700.0, 5.0);
    breath.set(2200.0, 1.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // Falls by equal ratios, which the ear hears as a steady slide: halfway through it is near
        // 355 Hz, not the 440 Hz of a straight line. The 0.95 has to match the buffer length for
        // the fall to end at 180 Hz.
        const double fall = 700.0 * std::pow(180.0 / 700.0, t / 0.95);
        // The wobble deepens from 2% at the start to 7.7% at the end.
        const double vibrato = 1.0 + (0.02 + 0.06 * t) * std::sin(twoPi * 7.0 * t);
        voice.setFrequency(fall * vibrato);
        const float source = voice.saw();
        const float sung = lowFormant.band(source) + 0.7f * highFormant.band(source) + 0.25f * breath.band(noise.white());
        out[i] = sung * adsr(t, 0.02, 0.2, 0.8, 0.15, 0.7);
    }
    return finishOneShot(std::move(out), rate, 0.7f);
}

PcmBuffer renderEggDrop(int rate)
{
    // Frequent: a soft short whistle falling away, with a tiny knock as the egg leaves.
    std::vector<float> out(framesFor(0.2, rate));
    Oscillator whistle(rate), knock(rate);
    knock.setFrequency(1800.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // The pitch halves in 0.15 s, from 1400 to 700 Hz, close to where the envelope lets go at
        // 0.12 s and fades.
        whistle.setFrequency(1400.0 * std::pow(0.5, t / 0.15));
        out[i] = whistle.sine() * adsr(t, 0.01, 0.05, 0.6, 0.04, 0.12) * 0.8f + knock.sine() * expDecay(t, 0.004) * 0.5f;
    }
    return finishOneShot(std::move(out), rate, 0.25f);
}

PcmBuffer renderEggSplat(int rate)
{
    std::vector<float> out(framesFor(0.32, rate));
    NoiseSource noise(0x5e1a7);
    StateVariableFilter goo(rate);
    goo.set(1800.0, 1.0);
    Oscillator thud(rate);
    thud.setFrequency(150.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        out[i] = goo.low(noise.white()) * attackDecay(t, 0.002, 0.04) * 1.5f + thud.sine() * expDecay(t, 0.03);
    }
    // Droplets: small falling blips scattered after the hit.
    for (int drop = 0; drop < 7; ++drop) {
        // These draws carry on the noise stream the hit has just used, so changing the loop above,
        // or the rate, also moves the droplets.
        const double start = 0.02 + noise.unit() * 0.2;
        const double hz = 2000.0 + noise.unit() * 2200.0;
        double phase = 0.0;
        for (std::size_t i = framesFor(start, rate); i < out.size(); ++i) {
            const double t = static_cast<double>(i) / rate - start;
            // Nearly four decay times in, the blip is too faint to matter; its pitch has dropped
            // by 12% by then.
            if (t > 0.03)
                break;
            phase += hz * (1.0 - 4.0 * t) / rate;
            out[i] += static_cast<float>(std::sin(twoPi * phase)) * expDecay(t, 0.008) * 0.3f;
        }
    }
    return finishOneShot(std::move(out), rate, 0.7f);
}

PcmBuffer renderShellCrack(int rate)
{
    std::vector<float> out(framesFor(0.26, rate));
    NoiseSource noise(0xc4ac);
    double click = 0.0;
    for (int n = 0; n < 8; ++n) {
        // A fresh filter per click keeps the ringing of the last one from leaking into this one's
        // pitch.
        StateVariableFilter ring(rate);
        ring.set(2400.0 + noise.unit() * 1800.0, 6.0);
        const float level = n == 0 ? 1.0f : 0.35f + 0.4f * static_cast<float>(noise.unit());
        for (std::size_t i = framesFor(click, rate); i < out.size(); ++i) {
            const double t = static_cast<double>(i) / rate - click;
            if (t > 0.04)
                break;
            // A 1.2 ms burst of noise strikes the filter, which then rings on by itself with
            // silence at its input.
            const float impulse = t < 0.0012 ? noise.white() * 3.0f : 0.0f;
            out[i] += (impulse + ring.band(impulse) * 2.0f) * expDecay(t, 0.008) * level;
        }
        // The gaps are uneven, so the last click can land past the end of the buffer; its loop
        // then doesn't run and it adds nothing.
        click += 0.008 + noise.unit() * 0.03;
    }
    return finishOneShot(std::move(out), rate, 0.7f);
}

namespace {

// One bite: a soft thump with a crunch.
void addBite(std::vector<float>& out, int rate, double start, float level, std::uint32_t seed)
{
    NoiseSource noise(seed);
    StateVariableFilter crunch(rate);
    crunch.set(1200.0, 1.5);
    double phase = 0.0;
    // Samples are added to what the buffer already holds, so bites can be layered with other
    // sounds. A bite that reaches the end of the buffer is cut there.
    for (std::size_t i = framesFor(start, rate); i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate - start;
        if (t > 0.09)
            break;
        phase += (90.0 + 90.0 * std::exp(-t / 0.015)) / rate;
        const float thump = static_cast<float>(std::sin(twoPi * phase)) * attackDecay(t, 0.002, 0.015);
        out[i] += (thump + crunch.band(noise.white()) * attackDecay(t, 0.003, 0.022) * 2.5f) * level;
    }
}

} // namespace

PcmBuffer renderChomp(int rate)
{
    std::vector<float> out(framesFor(0.2, rate));
    addBite(out, rate, 0.0, 1.0f, 0x31);
    addBite(out, rate, 0.09, 0.7f, 0x32);
    return finishOneShot(std::move(out), rate, 0.7f);
}

PcmBuffer renderBigChomp(int rate)
{
    // Three greedy bites and a cartoon gulp.
    std::vector<float> out(framesFor(0.62, rate));
    addBite(out, rate, 0.0, 1.0f, 0x41);
    addBite(out, rate, 0.1, 0.85f, 0x42);
    addBite(out, rate, 0.2, 0.9f, 0x43);
    Oscillator gulp(rate);
    StateVariableFilter throat(rate);
    throat.set(700.0, 2.0);
    for (std::size_t i = framesFor(0.32, rate); i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate - 0.32;
        // The gulp dips and comes back up: 300 Hz down to 120 Hz at 0.12 s, where both formulas
        // agree so the pitch doesn't jump, then up to 228 Hz when the release begins at 0.24 s.
        const double hz = t < 0.12 ? 300.0 - 1500.0 * t : 120.0 + 900.0 * (t - 0.12);
        gulp.setFrequency(hz);
        out[i] += throat.low(gulp.pulse(0.4)) * adsr(t, 0.01, 0.05, 0.8, 0.04, 0.24) * 0.9f;
    }
    return finishOneShot(std::move(out), rate, 0.75f);
}
