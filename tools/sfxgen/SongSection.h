#pragma once

#include <vector>

// A run of bars of a song with the chord (root scale degree) of each bar.
struct SongSection
{
    int firstBar;
    std::vector<int> chords;

    int endBar() const { return firstBar + static_cast<int>(chords.size()); }
    bool holds(int bar) const { return bar >= firstBar && bar < endBar(); }
    int chordAt(int bar) const { return chords[bar - firstBar]; }
};
