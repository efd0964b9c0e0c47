// The menu track: a laid-back funk groove in E dorian, 105 beats a minute, 32 bars.
// Intro, theme, bridge, break, theme again with horns, and a drum fill back into the intro.
#include "Composer.h"
#include "Instruments.h"
#include "MelodyWriter.h"
#include "MusicTracks.h"
#include "SongSection.h"
#include "StepPattern.h"

#include <string_view>

namespace {

enum VoiceId { Bass, Guitar, Piano, Lead, Horns };

} // namespace

PcmBuffer renderMenuMusic(int rate)
{
    // Four steps to a beat and 16 to a bar. At 44100 Hz this is exactly 6300 frames; at 48000 Hz
    // the division truncates to 6857, so the tempo is very slightly fast but every step has the
    // same whole length.
    const int framesPerStep = rate * 60 / (105 * 4);
    // The list gives the semitone offsets of the seven scale degrees, so adding 7 to a degree
    // means one octave up.
    Composer song(rate, framesPerStep, 32, 40, {0, 2, 3, 5, 7, 9, 10}, 0.12);

    // The sections follow each other without a gap: 4, 8, 8, 4 and 8 bars make 32. The bar loop
    // below repeats their boundaries as plain numbers for the break, the fills, the crashes and
    // the horns, so moving a section means changing those as well.
    const SongSection intro{0, {0, 0, 3, 3}};
    const SongSection theme{4, {0, 0, 3, 3, 0, 0, 3, 4}};
    const SongSection bridge{12, {2, 2, 1, 1, 3, 3, 4, 4}};
    const SongSection pause{20, {0, 0, 3, 3}};
    const SongSection reprise{24, {0, 0, 3, 3, 0, 0, 3, 4}};
    std::vector<int> chordOfBar(32, 0);
    for (const SongSection* s : {&intro, &theme, &bridge, &pause, &reprise})
        for (int bar = s->firstBar; bar < s->endBar(); ++bar)
            chordOfBar[bar] = s->chordAt(bar);

    // Drum sounds are rendered once and reused for every hit. The fixed seeds keep the noise in
    // them the same from run to run.
    const std::vector<float> kick = kickDrum(rate);
    const std::vector<float> snare = snareDrum(rate, 11);
    const std::vector<float> clap = handClap(rate, 12);
    const std::vector<float> closedHat = hiHat(rate, false, 13);
    const std::vector<float> openHat = hiHat(rate, true, 14);
    const std::vector<float> crash = crashCymbal(rate, 1.8, 15);

    const Composer::Voice bassVoice = [rate](double hz, double s) { return funkBass(rate, hz, s, 1.0); };
    // The pitch doubles as the seed, so a repeated note gets the same seed each time.
    const Composer::Voice guitarVoice = [rate](double hz, double s) { return mutedGuitar(rate, hz, s, static_cast<std::uint32_t>(hz)); };
    const Composer::Voice pianoVoice = [rate](double hz, double s) { return electricPiano(rate, hz, s); };
    const Composer::Voice leadVoice = [rate](double hz, double s) { return synthLead(rate, hz, s); };
    const Composer::Voice hornVoice = [rate](double hz, double s) { return brass(rate, hz, s); };

    for (int bar = 0; bar < 32; ++bar) {
        const int chord = chordOfBar[bar];
        const bool inBreak = bar >= 20 && bar < 24;
        const bool busy = bar >= 12 && bar < 20;
        const bool fillBar = bar == 31 || bar == 11 || bar == 19;

        // Drums.
        forEachStep(bar % 2 == 0 ? "x.........x..x.." : "x......x..x...x.", [&](double s, char) { song.hit(kick, bar, s, 0.75f, 0.0f); });
        // An x is a full backbeat on steps 4 and 12; an o is a ghost note at about a quarter of
        // the level. Fill bars use their own snare pattern further down.
        if (!inBreak && !fillBar)
            forEachStep("....x..o.o..x..o", [&](double s, char c) { song.hit(snare, bar, s, c == 'x' ? 0.5f : 0.12f, 0.05f, 0.1f); });
        if (inBreak)
            forEachStep("....x.......x...", [&](double s, char) { song.hit(clap, bar, s, 0.35f, -0.1f, 0.3f); });
        if (fillBar) {
            forEachStep("....x..o.o..xxxx", [&](double s, char c) { song.hit(snare, bar, s, c == 'x' ? 0.45f : 0.12f, 0.05f, 0.1f); });
            // Four toms on steps 12 to 15 fall from 180 to 105 Hz while moving from left to right.
            for (int t = 0; t < 4; ++t)
                song.hit(tomDrum(rate, 180.0 - 25.0 * t), bar, 12.0 + t, 0.35f, -0.5f + 0.33f * t, 0.15f);
        }
        // Both patterns leave step 14 empty, which is where the open hat plays in odd bars.
        forEachStep(busy ? "xoxoxoxoxoxoxo.o" : "x.x.x.x.x.x.x...", [&](double s, char c) { song.hit(closedHat, bar, s, c == 'x' ? 0.3f : 0.14f, 0.35f); });
        if (bar % 2 == 1)
            song.hit(openHat, bar, 14, 0.22f, 0.35f, 0.1f);
        if (bar == 4 || bar == 12 || bar == 24)
            song.hit(crash, bar, 0, 0.22f, -0.3f, 0.2f);

        // Bass from bar 2: root and octave pops, a fifth and the seventh leading on.
        if (bar >= 2) {
            const std::string_view groove = bar % 2 == 0 ? "R.RR..O...R.5.O7" : "R..R..O.R.R..5O.";
            forEachStep(groove, [&](double s, char c) {
                // The letters are offsets from the bar's chord in scale degrees: O is the octave,
                // 5 the fifth and 7 the seventh. Over chord 3, a 5 gives degree 7, the home note
                // one octave up.
                int degree = chord;
                if (c == 'O') degree += 7;
                if (c == '5') degree += 4;
                if (c == '7') degree += 6;
                song.note(Bass, bassVoice, bar, s, c == 'R' && s == 0 ? 2.5 : 1.2, song.pitchOf(degree), 0.45f, 0.0f);
            });
        }

        // Guitar chanks on the off-beats, left.
        if (!inBreak)
            forEachStep("..x...x.xx..x..x", [&](double s, char) {
                // Stacked thirds form a seventh chord. Seven degrees plus 12 semitones put it two
                // octaves above the bass root.
                for (int tone : {0, 2, 4, 6})
                    song.note(Guitar, guitarVoice, bar, s, 1.0, song.pitchOf(chord + 7 + tone) + 12, 0.2f, -0.55f, 0.1f);
            });

        // Electric piano: held chord on one, a stab before three, right.
        if (bar >= 2) {
            // The third, fifth, seventh and ninth of the chord; the root is left to the bass.
            for (int tone : {2, 4, 6, 8}) {
                song.note(Piano, pianoVoice, bar, 0, 6, song.pitchOf(chord + 7 + tone), 0.14f, 0.5f, 0.2f);
                song.note(Piano, pianoVoice, bar, 10, 3, song.pitchOf(chord + 7 + tone), 0.11f, 0.5f, 0.2f);
            }
        }

        // Horn stabs in the reprise.
        if (bar >= 24 && bar % 2 == 1)
            for (int tone : {0, 2, 4})
                song.note(Horns, hornVoice, bar, 14, 1.5, song.pitchOf(chord + 14 + tone), 0.1f, -0.2f, 0.25f);
    }

    // The melody: the theme, a busier bridge and a varied reprise.
    auto lead = [&](const SongSection& s, std::uint32_t seed, bool busy, float gain) {
        MelodyWriter writer(seed, 14, 23, busy);
        for (const MelodyNote& n : writer.write(s.firstBar, s.chords))
            song.note(Lead, leadVoice, n.bar, n.step, n.length * 0.9, song.pitchOf(n.degree), gain, 0.15f, 0.3f);
    };
    lead(theme, 0x1e51, false, 0.42f);
    lead(bridge, 0x2b77, true, 0.36f);
    // The theme's seed and an identical chord list bring back the same notes 20 bars later.
    lead(reprise, 0x1e51, false, 0.4f);
    // In the reprise the horns double the theme an octave down.
    MelodyWriter hornLine(0x1e51, 14, 23, false);
    for (const MelodyNote& n : hornLine.write(reprise.firstBar, reprise.chords))
        song.note(Horns, hornVoice, n.bar, n.step, n.length * 0.9, song.pitchOf(n.degree) - 12, 0.16f, -0.25f, 0.25f);

    return song.render();
}
