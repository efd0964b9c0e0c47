#pragma once

#include "LoopMixer.h"

#include <functional>
#include <map>
#include <tuple>
#include <vector>

// The grid and the harmony of one track: bars of sixteen steps at an exact whole number of frames
// per step (so the loop length is exact), a key and mode, and placing hits and notes in the mix.
class Composer
{
public:
    using Voice = std::function<std::vector<float>(double hz, double seconds)>;

    Composer(int sampleRate, int framesPerStep, int bars, int keyRootMidi, std::vector<int> modeSteps, double swing);

    int rate() const { return sampleRate; }
    int bars() const { return barCount; }
    double stepSeconds() const { return static_cast<double>(stepFrames) / sampleRate; }

    // Frame of a position; odd sixteenths are pushed late by the swing.
    std::size_t frameAt(int bar, double step) const;

    // MIDI note of a scale degree (0 = key root; negative and large degrees change octave).
    int pitchOf(int degree) const;
    // Chord tones (as degrees) of the seventh chord built on a degree.
    static bool isChordTone(int degree, int chordRoot);

    void hit(const std::vector<float>& sound, int bar, double step, float gain, float pan, float send = 0.0f);

    // A note of a voice; rendered notes are kept so repeated notes cost nothing.
    void note(int voiceId, const Voice& voice, int bar, double step, double lengthSteps, int midi,
              float gain, float pan, float send = 0.0f);

    PcmBuffer render() const { return mixer.render(); }

private:
    int sampleRate;
    int stepFrames;
    int barCount;
    int keyRoot;
    std::vector<int> mode;
    double swingAmount;
    LoopMixer mixer;
    std::map<std::tuple<int, int, int>, std::vector<float>> renderedNotes;
};
