// Machines and the noises of the cut-scenes. The saucer hum and the siren are loops: every
// component of theirs repeats a whole number of times per loop, so the end meets the start.
#include "Instruments.h"
#include "NoiseSource.h"
#include "OnePoleFilter.h"
#include "Oscillator.h"
#include "SignalShaping.h"
#include "SoundEffects.h"
#include "StateVariableFilter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace {

constexpr double twoPi = 2.0 * std::numbers::pi;

// A combustion engine: one exhaust pop per firing, through the resonance of the pipe.
// firingHz(t) is the firing rate, level(t) the loudness; misfire(t) the chance a pop is skipped.
std::vector<float> engine(int rate, double seconds, const std::function<double(double)>& firingHz,
                          const std::function<double(double)>& level, const std::function<double(double)>& misfire)
{
    // The fixed seed belongs to this one generator, which supplies both the exhaust noise and the
    // misfire draws, so adding a draw anywhere shifts which pops are skipped.
    std::vector<float> out(framesFor(seconds, rate));
    NoiseSource noise(0xe9e);
    StateVariableFilter pipe(rate), rasp(rate);
    pipe.set(420.0, 1.6);
    rasp.set(1500.0, 1.0);
    double cycle = 0.0;
    bool firing = true;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // Adding up the rate frame by frame lets it glide without phase jumps. At 7 Hz and 22050
        // frames a second one cycle lasts 3150 frames.
        cycle += firingHz(t) / rate;
        if (cycle >= 1.0) {
            // Subtracting one instead of resetting to zero keeps the fraction past the firing
            // point, so the average rate does not drift. One subtraction is enough while the
            // firing rate stays below the sample rate.
            cycle -= 1.0;
            // Drawn once per firing and held for the whole cycle, so a misfire silences a complete
            // pop.
            firing = !noise.chance(misfire(t));
        }
        // The pop jumps to full height at the firing and dies away within its cycle: halfway
        // through it is 0.5 to the seventh, about 0.008. Faster firing therefore also makes
        // shorter pops.
        const float pop = firing ? static_cast<float>(std::pow(1.0 - cycle, 7.0)) : 0.0f;
        const float excitation = pop * (0.7f + 0.3f * noise.white());
        out[i] = (pipe.low(excitation) * 2.5f + rasp.band(excitation) * 0.5f) * static_cast<float>(level(t));
    }
    return out;
}

} // namespace

PcmBuffer renderEngineStart(int rate)
{
    const double catchTime = 0.55;
    // The pieces meet without a step: 7 Hz while cranking, a climb to 55 Hz at 0.95 seconds, then
    // 32 + 23 = 55 Hz sinking towards an idle of 32.
    auto firing = [=](double t) {
        if (t < catchTime)
            return 7.0;
        if (t < 0.95)
            return 7.0 + 48.0 * (t - catchTime) / (0.95 - catchTime);
        return 32.0 + 23.0 * std::exp(-(t - 0.95) / 0.2);
    };
    // Loudness climbs from 0.35 once the engine catches and reaches 1.0 after 0.65 / 4 seconds, at
    // about t = 0.71.
    auto level = [=](double t) { return t < catchTime ? 0.35 : std::min(1.0, 0.35 + (t - catchTime) * 4.0); };
    auto misfire = [=](double t) { return t < catchTime ? 0.3 : 0.0; };
    std::vector<float> out = engine(rate, 1.75, firing, level, misfire);

    // The starter motor whirring while the engine is cranked.
    Oscillator starter(rate);
    StateVariableFilter tone(rate);
    tone.set(900.0, 1.0);
    for (std::size_t i = 0; i < framesFor(catchTime + 0.05, rate) && i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        starter.setFrequency(170.0 + 20.0 * std::sin(twoPi * 7.0 * t));
        // Rises over 30 ms and falls linearly from catchTime to zero 50 ms later, so the starter
        // overlaps the first strong pops. At t = 0.575 it is at one half.
        const double envelope = std::min(1.0, t / 0.03) * std::clamp((catchTime + 0.05 - t) / 0.05, 0.0, 1.0);
        out[i] += tone.low(starter.saw()) * static_cast<float>(0.35 * envelope);
    }
    // A long fade-out for the still idling engine; the fades in finishOneShot are only
    // milliseconds long and would sound like a cut.
    fadeEdges(out, rate, 0.0, 0.3);
    return finishOneShot(std::move(out), rate, 0.75f);
}

PcmBuffer renderEngineStop(int rate)
{
    // Begins at 32 Hz, the idle that renderEngineStart settles towards, and slows to about 7 Hz by
    // the end. The level halves by 1.2 seconds and then collapses from that same 0.5, while the
    // misfire chance reaches its cap of 0.6 at the same moment.
    auto firing = [](double t) { return 6.0 + 26.0 * std::exp(-t / 0.45); };
    auto level = [](double t) { return t < 1.2 ? 1.0 - 0.5 * t / 1.2 : 0.5 * std::exp(-(t - 1.2) / 0.05); };
    auto misfire = [](double t) { return std::min(0.6, t * 0.5); };
    std::vector<float> out = engine(rate, 1.5, firing, level, misfire);
    // The last shudder of the engine block.
    mixInto(out, framesFor(1.2, rate), tomDrum(rate, 70.0), 0.6f);
    // Pins the length to 1.5 seconds, whatever the mixed-in drum did to the buffer.
    out.resize(framesFor(1.5, rate));
    return finishOneShot(std::move(out), rate, 0.75f);
}

PcmBuffer renderSaucerHum(int rate)
{
    // Two seconds; all frequencies are multiples of 0.5 Hz so each one fits the loop exactly.
    const double loopSeconds = 2.0;
    const std::size_t n = framesFor(loopSeconds, rate);
    std::vector<float> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / rate;
        // Added to the phase and multiplied by the harmonic number below, so all harmonics bend
        // together. The fundamental swings by 0.35 * 2 = 0.7 Hz around 110 Hz.
        const double wobble = 0.35 * std::sin(twoPi * 2.0 * t);
        double hum = 0.0;
        // Odd harmonics weigh 1/h and even ones half that, so the third (0.33) is stronger than
        // the second (0.25).
        for (int h = 1; h <= 10; ++h)
            hum += std::sin(twoPi * 110.0 * h * t + h * wobble) / (h % 2 == 1 ? h : 2.0 * h);
        // The two tones lie 1.5 Hz apart and beat three times per loop; they complete 660 and 663
        // cycles in it.
        const double beating = 0.3 * (std::sin(twoPi * 330.0 * t) + std::sin(twoPi * 331.5 * t));
        const double whine = 0.12 * std::sin(twoPi * 1760.0 * t + 2.0 * std::sin(twoPi * 3.0 * t)) * (0.6 + 0.4 * std::sin(twoPi * 6.0 * t));
        const double pulse = 0.8 + 0.2 * std::sin(twoPi * 4.0 * t);
        out[i] = static_cast<float>((hum * 0.5 + beating) * pulse + whine);
    }
    // Only the peak is set here. finishOneShot would add fades and silent margins, which would be
    // heard as a gap at every repeat.
    scaleToPeak(out, 0.45f);
    PcmBuffer pcm(rate, 1, 0);
    pcm.samples = std::move(out);
    return pcm;
}

PcmBuffer renderPoliceSiren(int rate)
{
    // One rise and fall of a wailing siren, with a rounded horn tone.
    const double loopSeconds = 2.4;
    const std::size_t n = framesFor(loopSeconds, rate);
    std::vector<double> frequency(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Divided by n rather than n - 1, so the frame after the last would be x = 1, which is the
        // same point of the curve as frame 0.
        const double x = static_cast<double>(i) / n;
        // The pitch rises over the first 40 percent and falls over the rest. Squaring flattens the
        // curve at the peak and at the seam: x = 0.2 gives 975 Hz, x = 0.4 gives 1300 Hz, and both
        // ends sit at 650 Hz.
        const double shape = x < 0.4 ? std::sin(0.5 * std::numbers::pi * x / 0.4) : std::cos(0.5 * std::numbers::pi * (x - 0.4) / 0.6);
        frequency[i] = 650.0 + 650.0 * shape * shape;
    }
    // The phase covers a whole number of cycles per loop, and so does every integer multiple of
    // it, which lets the harmonics below wrap as well.
    const std::vector<double> phase = loopPhases(frequency, rate);
    std::vector<float> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        double v = 0.0;
        // Harmonics above 0.45 of the sample rate are left out because they would come close to
        // folding back as false tones. At 22050 the limit is about 9922 Hz and the highest partial
        // 6 * 1300 = 7800 Hz, so all six sound.
        for (int h = 1; h <= 6; ++h)
            if (frequency[i] * h < rate * 0.45)
                v += std::sin(twoPi * h * phase[i]) / (h * h * 0.5 + 0.5);
        // A slight 12 Hz flutter (a whole number of periods per loop) as if through a speaker.
        const double t = static_cast<double>(i) / rate;
        out[i] = static_cast<float>(v * (0.9 + 0.1 * std::sin(twoPi * 12.5 * t)));
    }
    scaleToPeak(out, 0.32f);
    PcmBuffer pcm(rate, 1, 0);
    pcm.samples = std::move(out);
    return pcm;
}

PcmBuffer renderTyreSkid(int rate)
{
    std::vector<float> out(framesFor(1.3, rate));
    NoiseSource noise(0x5c1d);
    OnePoleFilter jitter(rate, 12.0);
    StateVariableFilter screech(rate), rubber(rate);
    screech.set(2600.0, 5.0);
    rubber.set(900.0, 0.7);
    Oscillator squeal(rate), overtone(rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // Heavily smoothed noise makes a slow, irregular drift; the factor 25 makes up for the
        // level lost in the smoothing.
        const double wander = jitter.low(noise.white()) * 25.0;
        // The base pitch sinks by 12 percent, from 1150 to 1012 Hz, while a wander of 1 shifts it
        // by 4 percent.
        const double hz = 1150.0 * (1.0 + 0.04 * wander) * (1.0 - 0.12 * t / 1.3);
        squeal.setFrequency(hz);
        overtone.setFrequency(hz * 2.0);
        const float tone = squeal.triangle() * 0.6f + overtone.sine() * 0.2f;
        const float grit = screech.band(noise.white()) * 0.8f + rubber.low(noise.white()) * 0.4f;
        // The release starts at 1.05 seconds and still stands near 0.11 when the buffer ends; the
        // fade in finishOneShot takes it to zero.
        out[i] = (tone + grit) * adsr(t, 0.05, 0.2, 0.85, 0.12, 1.05);
    }
    return finishOneShot(std::move(out), rate, 0.6f);
}

PcmBuffer renderRecordScratch(int rate)
{
    // A bar of music on a turntable, dragged back and forth by hand and then stopped.
    const std::size_t sourceLength = framesFor(2.0, rate);
    std::vector<float> record(sourceLength);
    for (double midi : {57.0, 60.0, 64.0, 45.0})
        mixInto(record, 0, warmPad(rate, noteHz(midi), 1.6), 0.3f);
    mixInto(record, 0, kickDrum(rate), 0.7f);
    mixInto(record, framesFor(0.5, rate), snareDrum(rate, 7), 0.5f);
    // The read position below is clamped against sourceLength, so the buffer must have exactly
    // that many frames after the mixing.
    record.resize(sourceLength);

    std::vector<float> out(framesFor(0.7, rate));
    NoiseSource noise(0x5c7a);
    StateVariableFilter hiss(rate);
    double position = 0.6 * rate;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // Speed is in record frames per output frame, negative when pulled back. From 0.6 seconds
        // the needle plays to 0.68, is dragged back to about 0.37, pushed on to 0.56 and drifts
        // back to about 0.38, well inside the record.
        double speed;
        if (t < 0.08)
            speed = 1.0;
        else if (t < 0.22)
            speed = -3.5 * std::sin(std::numbers::pi * (t - 0.08) / 0.14);
        else if (t < 0.34)
            speed = 2.5 * std::sin(std::numbers::pi * (t - 0.22) / 0.12);
        else
            speed = -1.8 * std::exp(-(t - 0.34) / 0.1);
        // The upper limit is two below the length because the interpolation also reads the frame
        // after the current one.
        position = std::clamp(position + speed, 0.0, static_cast<double>(sourceLength - 2));
        const std::size_t at = static_cast<std::size_t>(position);
        const double fraction = position - at;
        const float music = static_cast<float>(record[at] * (1.0 - fraction) + record[at + 1] * fraction);
        hiss.set(300.0 + 1500.0 * std::fabs(speed), 3.0);
        // Music and hiss both follow the speed of the hand, so they fall silent at the turning
        // points; the cap of 1.5 keeps the fastest drag from drowning the rest.
        out[i] = music * static_cast<float>(std::min(1.5, std::fabs(speed))) + hiss.band(noise.white()) * static_cast<float>(0.5 * std::fabs(speed));
    }
    return finishOneShot(std::move(out), rate, 0.7f);
}

PcmBuffer renderCarHorn(int rate)
{
    // Two honks of a two-tone horn.
    struct Honk { double start, length; };
    const Honk honks[] = {{0.0, 0.26}, {0.38, 0.45}};
    std::vector<float> out(framesFor(0.95, rate));
    for (const Honk& h : honks) {
        // Oscillators and filter are new for each honk, so both start from the same state.
        Oscillator low(rate), high(rate);
        low.setFrequency(415.0);
        high.setFrequency(523.0);
        StateVariableFilter body(rate);
        body.set(1800.0, 1.3);
        for (std::size_t i = framesFor(h.start, rate); i < out.size(); ++i) {
            const double t = static_cast<double>(i) / rate - h.start;
            // Leaves 50 ms for the release, which has dropped to about 0.03 by then. The first
            // honk thus ends at 0.31 seconds, before the second begins at 0.38.
            if (t > h.length + 0.05)
                break;
            // Both tones go through the filter and the saturation together, so they distort as one
            // horn.
            out[i] += softClip(2.0f * body.low(low.saw() + high.saw())) * adsr(t, 0.012, 0.05, 0.9, 0.015, h.length);
        }
    }
    return finishOneShot(std::move(out), rate, 0.35f);
}

PcmBuffer renderCursing(int rate)
{
    // Angry gibberish from a formant voice; two words are covered by a censor bleep.
    struct Vowel { double f1, f2, f3; };
    const Vowel vowels[] = {{730, 1090, 2440}, {570, 840, 2410}, {300, 870, 2240}, {530, 1840, 2480}, {660, 1720, 2410}};
    std::vector<float> out(framesFor(2.7, rate));
    NoiseSource noise(0xc0a5);
    double at = 0.05;
    int syllable = 0;
    while (at < 2.45) {
        const double length = 0.1 + noise.unit() * 0.13;
        // The bound must match the number of rows in vowels.
        const Vowel& v = vowels[noise.below(5)];
        const double pitch = 150.0 + noise.unit() * 80.0;
        const bool bleeped = syllable == 4 || syllable == 5;
        Oscillator glottis(rate), bleep(rate);
        bleep.setFrequency(1000.0);
        StateVariableFilter f1(rate), f2(rate), f3(rate), hiss(rate);
        f1.set(v.f1, 6.0);
        f2.set(v.f2, 8.0);
        f3.set(v.f3, 10.0);
        hiss.set(3500.0 + noise.unit() * 2500.0, 2.0);
        const double consonant = 0.02 + noise.unit() * 0.03;
        // A syllable that starts late can run past the buffer, so the size check cuts it off.
        for (std::size_t i = framesFor(at, rate); i < out.size(); ++i) {
            const double t = static_cast<double>(i) / rate - at;
            if (t > length + consonant + 0.03)
                break;
            float sample;
            if (bleeped) {
                sample = bleep.sine() * 0.35f * adsr(t, 0.005, 0.01, 1.0, 0.01, length + consonant);
            } else {
                // A stressed fall in pitch makes it sound cross rather than sung.
                glottis.setFrequency(pitch * (1.15 - 0.3 * t / (length + consonant)));
                const float source = glottis.saw();
                const float voiced = f1.band(source) + 0.6f * f2.band(source) + 0.25f * f3.band(source);
                // The filter runs for the whole syllable, but only its output during the consonant
                // is heard.
                const float burst = hiss.band(noise.white()) * (t < consonant ? 1.0f : 0.0f);
                // adsr returns zero for negative times, so shifting t by the consonant holds the
                // vowel back until the noise burst is over.
                sample = voiced * adsr(t - consonant, 0.01, 0.05, 0.85, 0.025, length) + burst * 0.8f;
            }
            out[i] += sample;
        }
        // The shortest gap of 30 ms equals the release tail allowed above, so the next syllable
        // begins as the last one ends.
        at += length + consonant + (noise.chance(0.25) ? 0.12 : 0.03);
        ++syllable;
    }
    return finishOneShot(std::move(out), rate, 0.75f);
}
