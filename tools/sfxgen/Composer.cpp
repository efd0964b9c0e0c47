/*
 * Places sounds on a grid of sixteen steps per bar and sends them to a mixer. Both hit and note
 * turn bar and step into a frame through frameAt; note also renders its voice once and reuses the
 * result.
 */
#include "Composer.h"

#include <cmath>

Composer::Composer(int rate, int framesPerStep, int bars, int keyRootMidi, std::vector<int> modeSteps, double swing)
    : sampleRate(rate), stepFrames(framesPerStep), barCount(bars), keyRoot(keyRootMidi), mode(std::move(modeSteps)),
      swingAmount(swing), mixer(rate, static_cast<std::size_t>(framesPerStep) * 16 * bars, static_cast<std::size_t>(framesPerStep) * 3)
{
}

std::size_t Composer::frameAt(int bar, double step) const
{
    // With a swing of 0.2, bar 1 step 3 lands at 19.2 steps, while step 2.5 stays at 18.5.
    double position = bar * 16.0 + step;
    // Only notes on an odd sixteenth itself swing; in-between positions are placed as written.
    if (step == std::floor(step) && static_cast<int>(step) % 2 == 1)
        position += swingAmount;
    return static_cast<std::size_t>(std::lround(position * stepFrames));
}

int Composer::pitchOf(int degree) const
{
    const int size = static_cast<int>(mode.size());
    // Division is rounded down for negative degrees: with seven steps, degree -1 gives octave -1
    // and index 6. The mode must not be empty.
    const int octave = degree >= 0 ? degree / size : -((-degree + size - 1) / size);
    const int index = degree - octave * size;
    return keyRoot + 12 * octave + mode[index];
}

bool Composer::isChordTone(int degree, int chordRoot)
{
    // Adding 7 keeps the remainder positive, so degree -3 over root 0 gives 4, the fifth. This
    // assumes seven degrees per octave.
    const int distance = ((degree - chordRoot) % 7 + 7) % 7;
    return distance == 0 || distance == 2 || distance == 4;
}

void Composer::hit(const std::vector<float>& sound, int bar, double step, float gain, float pan, float send)
{
    mixer.add(frameAt(bar, step), sound, gain, pan, send);
}

void Composer::note(int voiceId, const Voice& voice, int bar, double step, double lengthSteps, int midi,
                    float gain, float pan, float send)
{
    // Lengths are keyed in eighths of a step, so 1.0 and 1.05 share the first rendering. A voiceId
    // must always stand for the same voice, or the cached sound of another is played.
    const int lengthKey = static_cast<int>(std::lround(lengthSteps * 8.0));
    auto key = std::make_tuple(voiceId, midi, lengthKey);
    auto found = renderedNotes.find(key);
    if (found == renderedNotes.end()) {
        const double hz = 440.0 * std::exp2((midi - 69) / 12.0);
        found = renderedNotes.emplace(key, voice(hz, lengthSteps * stepSeconds())).first;
    }
    mixer.add(frameAt(bar, step), found->second, gain, pan, send);
}
