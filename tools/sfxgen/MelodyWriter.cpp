/*
 * Turns a seed and a list of bar chords into a melody built from one repeated two-bar motif. A
 * rhythm and a list of relative moves are drawn once, then replayed for each pair of bars with
 * changes that depend on the pair's place in a cycle of four. Each pitch is the previous one plus
 * a move, folded into the range and, on strong beats, pulled to the chord. All choices come from
 * one random stream, so adding, removing or reordering draws changes every melody that follows.
 */
#include "MelodyWriter.h"

#include "Composer.h"

#include <array>
#include <cmath>

namespace {

using Cell = std::vector<std::array<double, 2>>;   // half a bar: (step, length) pairs

const std::vector<Cell> calmCells{
    {{0, 4}, {4, 4}}, {{0, 6}, {6, 2}}, {{0, 3}, {3, 3}, {6, 2}}, {{2, 2}, {4, 4}}, {{0, 8}}, {{0, 2}, {2, 6}},
};
const std::vector<Cell> busyCells{
    {{0, 2}, {2, 2}, {4, 2}, {6, 2}}, {{0, 3}, {3, 3}, {6, 2}}, {{0, 2}, {2, 1}, {3, 3}, {6, 2}},
    {{0, 1}, {1, 1}, {2, 2}, {4, 4}}, {{1, 2}, {3, 1}, {4, 2}, {6, 2}}, {{0, 3}, {3, 5}},
};

} // namespace

MelodyWriter::MelodyWriter(std::uint32_t seed, int lowestDegree, int highestDegree, bool busyMelody)
    : random(seed), lowest(lowestDegree), highest(highestDegree), busy(busyMelody)
{
}

std::vector<MelodyWriter::Hit> MelodyWriter::motifRhythm()
{
    const std::vector<Cell>& cells = busy ? busyCells : calmCells;
    std::vector<Hit> rhythm;
    // Four half bars of 8 steps make a 32-step motif, so a hit with a step of 16 or more belongs
    // to the second bar.
    for (int half = 0; half < 4; ++half) {
        // The motif breathes at its end: the last half bar is one held note.
        const Cell& cell = half == 3 ? calmCells[random.below(2)] : cells[random.below(static_cast<int>(cells.size()))];
        for (const auto& [step, length] : cell)
            rhythm.push_back({half * 8 + step, length});
    }
    return rhythm;
}

std::vector<int> MelodyWriter::motifContour(std::size_t notes)
{
    // Repeated entries act as weights: half of the twelve are single steps up or down, which keeps
    // leaps rare.
    static const int moves[] = {-2, -1, -1, 0, 1, 1, 2, 3, -3, 1, -1, 2};
    std::vector<int> contour(notes);
    for (int& move : contour)
        move = moves[random.below(12)];
    return contour;
}

// Searches outwards up to three degrees, trying the lower side first, so a tie goes down. If
// nothing fits in the range, the degree comes back unchanged.
int MelodyWriter::nearestChordTone(int degree, int chordRoot) const
{
    for (int distance = 0; distance < 4; ++distance) {
        if (Composer::isChordTone(degree - distance, chordRoot) && degree - distance >= lowest)
            return degree - distance;
        if (Composer::isChordTone(degree + distance, chordRoot) && degree + distance <= highest)
            return degree + distance;
    }
    return degree;
}

int MelodyWriter::nearestRoot(int degree, int chordRoot) const
{
    // The double modulo keeps the remainder in 0..6 even when degree is below chordRoot. For
    // degree 16 and root 3 it is 6, giving candidates 10 and 17; with a lowest degree of 14 the
    // result is 17.
    const int below = degree - (((degree - chordRoot) % 7 + 7) % 7);
    const int above = below + 7;
    if (below < lowest)
        return above;
    if (above > highest)
        return below;
    return degree - below <= above - degree ? below : above;
}

int MelodyWriter::keepInRange(int degree) const
{
    // Moving by two degrees turns the line back in thirds and not onto the limit itself: with a
    // highest degree of 23, 24 becomes 22.
    while (degree > highest)
        degree -= 2;
    while (degree < lowest)
        degree += 2;
    return degree;
}

std::vector<MelodyNote> MelodyWriter::write(int firstBar, const std::vector<int>& chordRoots)
{
    const std::vector<Hit> rhythm = motifRhythm();
    const std::vector<int> contour = motifContour(rhythm.size());
    const int centre = (lowest + highest) / 2;
    std::vector<MelodyNote> notes;

    for (std::size_t group = 0; group * 2 < chordRoots.size(); ++group) {
        const int role = static_cast<int>(group % 4);
        std::vector<Hit> hits = rhythm;
        std::vector<int> moves = contour;
        if (role == 1) {
            // The answer: same rhythm, a new second half.
            const std::vector<int> fresh = motifContour(moves.size());
            for (std::size_t i = moves.size() / 2; i < moves.size(); ++i)
                moves[i] = fresh[i];
        } else if (role == 3 || group * 2 + 2 >= chordRoots.size()) {
            // The cadence: the first bar of the motif, then one long note.
            std::erase_if(hits, [](const Hit& h) { return h.step >= 16; });
            hits.push_back({16, 12});
        }
        const int groupChord = chordRoots[group * 2];
        // The third group starts its search two degrees higher, which lifts the restated motif.
        int degree = nearestChordTone(centre + (role == 2 ? 2 : 0), groupChord);
        for (std::size_t i = 0; i < hits.size(); ++i) {
            const int bar = static_cast<int>(group * 2) + (hits[i].step >= 16 ? 1 : 0);
            // With an odd number of chords the last group has no second bar, so its remaining hits
            // are dropped.
            if (static_cast<std::size_t>(bar) >= chordRoots.size())
                break;
            const double step = hits[i].step - (hits[i].step >= 16 ? 16 : 0);
            const int chord = chordRoots[bar];
            if (i > 0)
                degree = keepInRange(degree + moves[i % moves.size()]);
            // Steps 0, 4, 8 and 12 are strong. Notes between them keep the degree the contour gave
            // them and act as passing tones. The adjusted degree is also the starting point for
            // the next move.
            const bool strong = std::fmod(step, 4.0) == 0.0;
            const bool closing = i + 1 == hits.size() && hits[i].length >= 8;
            if (closing)
                degree = nearestRoot(degree, chord);
            else if (strong)
                degree = nearestChordTone(degree, chord);
            notes.push_back({firstBar + bar, step, hits[i].length, degree});
        }
    }
    return notes;
}
