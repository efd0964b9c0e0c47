#pragma once

#include "NoiseSource.h"

#include <cstdint>
#include <vector>

struct MelodyNote
{
    int bar;
    double step;
    double length;   // steps
    int degree;      // scale degree
};

// Writes melodies that sound composed rather than random: a two-bar motif is stated, answered,
// restated over the new harmony and closed by a cadence; notes on the beat are chord tones.
class MelodyWriter
{
public:
    // busy: more and shorter notes. The melody stays between the two degrees.
    MelodyWriter(std::uint32_t seed, int lowestDegree, int highestDegree, bool busy);

    // One note list for consecutive bars starting at firstBar, chordRoots holding each bar's chord.
    std::vector<MelodyNote> write(int firstBar, const std::vector<int>& chordRoots);

private:
    struct Hit { double step, length; };

    std::vector<Hit> motifRhythm();
    std::vector<int> motifContour(std::size_t notes);
    int nearestChordTone(int degree, int chordRoot) const;
    int nearestRoot(int degree, int chordRoot) const;
    int keepInRange(int degree) const;

    NoiseSource random;
    int lowest;
    int highest;
    bool busy;
};
