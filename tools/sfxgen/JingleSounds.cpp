// Fanfares, jingles and stings, played by the synthesised instruments.
#include "Instruments.h"
#include "NoiseSource.h"
#include "Oscillator.h"
#include "SignalShaping.h"
#include "SoundEffects.h"
#include "StateVariableFilter.h"

#include <cmath>
#include <initializer_list>
#include <numbers>

namespace {

// Picks the instrument function that play calls for a note. A new value needs its own case there,
// because without one the note's buffer stays empty and adds nothing to the mix.
enum class Voice { Brass, Pulse, Bell, Timpani };

struct Note
{
    double start;    // s
    double length;   // s
    // Pitch as a MIDI note number, converted by noteHz; adding 12 raises the note by an octave.
    double midi;
    Voice voice;
    float gain;
};

// Mixes the notes; the result is at least `seconds` long and holds every note's full release.
std::vector<float> play(int rate, double seconds, std::initializer_list<Note> notes)
{
    std::vector<float> out(framesFor(seconds, rate));
    for (const Note& n : notes) {
        const double hz = noteHz(n.midi);
        std::vector<float> sound;
        switch (n.voice) {
        case Voice::Brass: sound = brass(rate, hz, n.length); break;
        case Voice::Pulse: sound = pulseLead(rate, hz, n.length, 0.25, 0.01); break;
        case Voice::Bell: sound = bell(rate, hz, n.length); break;
        case Voice::Timpani: sound = timpani(rate, hz, n.length); break;
        }
        // Notes are summed at their own start times, so the order of the list doesn't matter and
        // notes that share a start form a chord.
        mixInto(out, framesFor(n.start, rate), sound, n.gain);
    }
    return out;
}

} // namespace

PcmBuffer renderPowerUpFanfare(int rate)
{
    // Length of one pickup note. Four of them start at 0, 0.07, 0.14 and 0.21 s, and the C major
    // chord with its bell lands at 4 * s = 0.28 s.
    const double s = 0.07;
    std::vector<float> out = play(rate, 0.95, {
        {0 * s, s, 67, Voice::Brass, 0.6f}, {1 * s, s, 72, Voice::Brass, 0.6f},
        {2 * s, s, 76, Voice::Brass, 0.6f}, {3 * s, s, 79, Voice::Brass, 0.6f},
        {4 * s, 0.42, 84, Voice::Brass, 0.7f}, {4 * s, 0.42, 79, Voice::Brass, 0.45f},
        {4 * s, 0.42, 76, Voice::Brass, 0.45f}, {4 * s, 0.5, 96, Voice::Bell, 0.15f},
    });
    return finishOneShot(std::move(out), rate, 0.75f);
}

PcmBuffer renderBigFanfare(int rate)
{
    // The pickup notes 74, 74, 79 and 81 lead to a G major chord at 0.56 s. The second timpani
    // stroke, and the cymbal mixed in afterwards, use that same start time, so all three must be
    // moved together.
    std::vector<float> out = play(rate, 1.9, {
        {0.00, 0.09, 74, Voice::Brass, 0.6f}, {0.12, 0.09, 74, Voice::Brass, 0.6f},
        {0.24, 0.16, 79, Voice::Brass, 0.65f}, {0.42, 0.12, 81, Voice::Brass, 0.65f},
        {0.56, 0.9, 83, Voice::Brass, 0.75f}, {0.56, 0.9, 79, Voice::Brass, 0.5f},
        {0.56, 0.9, 74, Voice::Brass, 0.5f}, {0.56, 0.9, 55, Voice::Brass, 0.45f},
        {0.0, 0.2, 43, Voice::Timpani, 0.5f}, {0.56, 0.8, 43, Voice::Timpani, 0.7f},
    });
    mixInto(out, framesFor(0.56, rate), crashCymbal(rate, 1.3, 0xfa1), 0.25f);
    return finishOneShot(std::move(out), rate, 0.8f);
}

PcmBuffer renderExtraLife(int rate)
{
    // A fast chip arpeggio climbing two octaves, then a held chord: "one more ship".
    const double s = 0.045;
    // The line climbs from 76 to 88, falls back to 80 and climbs again to 92. The held notes start
    // at 8 * s = 0.36 s, with the bell on 100, two octaves above the first note.
    std::vector<float> out = play(rate, 1.05, {
        {0 * s, s, 76, Voice::Pulse, 0.5f}, {1 * s, s, 80, Voice::Pulse, 0.5f},
        {2 * s, s, 83, Voice::Pulse, 0.5f}, {3 * s, s, 88, Voice::Pulse, 0.5f},
        {4 * s, s, 80, Voice::Pulse, 0.5f}, {5 * s, s, 83, Voice::Pulse, 0.5f},
        {6 * s, s, 88, Voice::Pulse, 0.5f}, {7 * s, s, 92, Voice::Pulse, 0.5f},
        {8 * s, 0.45, 95, Voice::Pulse, 0.45f}, {8 * s, 0.45, 88, Voice::Pulse, 0.35f},
        {8 * s, 0.6, 100, Voice::Bell, 0.2f},
    });
    return finishOneShot(std::move(out), rate, 0.7f);
}

PcmBuffer renderVictory(int rate)
{
    // The whole war won: a brass cadence over timpani with a cymbal on the last chord.
    std::vector<float> out = play(rate, 3.4, {
        {0.0, 0.35, 72, Voice::Brass, 0.6f}, {0.0, 0.35, 64, Voice::Brass, 0.4f}, {0.0, 0.35, 48, Voice::Brass, 0.4f},
        {0.4, 0.35, 77, Voice::Brass, 0.6f}, {0.4, 0.35, 69, Voice::Brass, 0.4f}, {0.4, 0.35, 53, Voice::Brass, 0.4f},
        {0.8, 0.2, 79, Voice::Brass, 0.6f}, {1.0, 0.2, 81, Voice::Brass, 0.6f},
        {0.8, 0.4, 71, Voice::Brass, 0.4f}, {0.8, 0.4, 55, Voice::Brass, 0.4f},
        {1.2, 1.6, 84, Voice::Brass, 0.75f}, {1.2, 1.6, 76, Voice::Brass, 0.5f},
        {1.2, 1.6, 67, Voice::Brass, 0.5f}, {1.2, 1.6, 48, Voice::Brass, 0.5f},
        {1.2, 1.8, 96, Voice::Bell, 0.12f},
        {0.0, 0.3, 36, Voice::Timpani, 0.5f}, {0.4, 0.3, 41, Voice::Timpani, 0.5f},
        {0.8, 0.3, 43, Voice::Timpani, 0.5f}, {1.2, 1.5, 36, Voice::Timpani, 0.7f},
    });
    mixInto(out, framesFor(1.2, rate), crashCymbal(rate, 2.0, 0x1c7), 0.25f);
    return finishOneShot(std::move(out), rate, 0.8f);
}

PcmBuffer renderSadTrombone(int rate)
{
    // Four falling notes through a closing and opening mute: "wah, wah, wah, waaah".
    struct Wah { double start, length, midi; };
    const Wah wahs[] = {{0.0, 0.42, 62}, {0.48, 0.42, 61}, {0.96, 0.42, 60}, {1.44, 1.1, 59}};
    // The last note is computed until 1.44 + 1.1 + 0.15 = 2.69 s, so 2.75 s leaves room for its
    // whole tail.
    std::vector<float> out(framesFor(2.75, rate));
    for (const Wah& w : wahs) {
        // New oscillators and a new filter for each note make every attack start from the same
        // state. The second horn begins 0.4 of a cycle away, so the pair doesn't start in phase.
        Oscillator horn(rate), horn2(rate, 0.4);
        StateVariableFilter mute(rate);
        for (std::size_t i = framesFor(w.start, rate); i < out.size(); ++i) {
            const double t = static_cast<double>(i) / rate - w.start;
            // The extra 0.15 s leaves time for the release. The first note therefore sounds until
            // 0.57 s while the second starts at 0.48 s, which is why samples are added to the
            // buffer and not assigned.
            if (t > w.length + 0.15)
                break;
            const bool last = w.length > 1.0;
            // Only the 1.1 s note is longer than a second, so it alone gets the 5 Hz vibrato. Its
            // depth grows from zero to 1.2 percent over the first 0.3 s.
            const double vibrato = last ? 1.0 + 0.012 * std::min(1.0, t / 0.3) * std::sin(2.0 * std::numbers::pi * 5.0 * t) : 1.0;
            // Each note scoops up from 3 percent flat. At 0.05 s the ramp reaches 0.97 + 0.6 *
            // 0.05 = 1.0, so the pitch doesn't jump where the two branches meet.
            const double bend = t < 0.05 ? 0.97 + 0.6 * t : 1.0;
            const double hz = noteHz(w.midi - 12.0) * vibrato * bend;
            horn.setFrequency(hz);
            horn2.setFrequency(hz * 1.003);
            // Half a sine over the note moves the cutoff from 250 Hz to 1850 Hz and back. The
            // clamp keeps the mute shut during the release; without it the sine would go negative
            // and pull the cutoff below 250 Hz.
            const double open = std::sin(std::numbers::pi * std::min(t / w.length, 1.0));
            mute.set(250.0 + 1600.0 * open, 2.0);
            out[i] += mute.low(0.5f * (horn.saw() + horn2.saw())) * adsr(t, 0.03, 0.1, 0.85, 0.08, w.length);
        }
    }
    return finishOneShot(std::move(out), rate, 0.75f);
}

PcmBuffer renderSuspenseSting(int rate)
{
    // A timpani roll swelling into two dark brass stabs.
    std::vector<float> out(framesFor(2.8, rate));
    // One short stroke is rendered once and reused for all the hits of the roll.
    const std::vector<float> roll = timpani(rate, noteHz(38), 0.1);
    for (int hit = 0; hit < 18; ++hit) {
        const double t = hit * 0.055;
        // The last of the 18 hits falls at 17 * 0.055 = 0.935 s with a gain of about 0.57, just
        // ahead of the first stab at 1.0 s.
        mixInto(out, framesFor(t, rate), roll, static_cast<float>(0.1 + 0.5 * t));
    }
    for (double midi : {38.0, 45.0, 50.0, 51.0, 57.0})
        mixInto(out, framesFor(1.0, rate), brass(rate, noteHz(midi), 0.28), 0.45f);
    // The same voicing as the first stab with every note a semitone lower, held for longer and
    // backed by a timpani on its lowest note.
    for (double midi : {37.0, 44.0, 49.0, 50.0, 56.0})
        mixInto(out, framesFor(1.45, rate), brass(rate, noteHz(midi), 1.0), 0.45f);
    mixInto(out, framesFor(1.45, rate), timpani(rate, noteHz(37), 1.0), 0.8f);
    return finishOneShot(std::move(out), rate, 0.8f);
}

PcmBuffer renderCoinBounce(int rate)
{
    // Bright metal clinks, closer and quieter each bounce.
    std::vector<float> out(framesFor(0.55, rate));
    double when = 0.0, gap = 0.12;
    float level = 1.0f;
    for (int bounce = 0; bounce < 6; ++bounce) {
        const double ratios[] = {1.0, 2.41, 3.93};
        for (std::size_t i = framesFor(when, rate); i < out.size(); ++i) {
            const double t = static_cast<double>(i) / rate - when;
            double v = 0.0;
            // Partials at or above 0.45 of the sample rate are left out so that they can't alias.
            // At 22050 Hz the limit is about 9922 Hz, which drops the third partial at 12183 Hz.
            // Higher partials also die faster, with time constants of 0.09, 0.045 and 0.03 s.
            for (int p = 0; p < 3; ++p)
                if (3100.0 * ratios[p] < rate * 0.45)
                    v += std::sin(2.0 * std::numbers::pi * 3100.0 * ratios[p] * t) * std::exp(-t / (0.09 / (1.0 + p)));
            out[i] += static_cast<float>(v) * level * attackDecay(t, 0.0005, 100.0);
        }
        // The bounces start at 0, 0.12, 0.2016, 0.257 s and so on, each at 0.7 of the level
        // before. Every clink rings on to the end of the buffer, underneath the later ones.
        when += gap;
        gap *= 0.68;
        level *= 0.7f;
    }
    return finishOneShot(std::move(out), rate, 0.55f);
}
