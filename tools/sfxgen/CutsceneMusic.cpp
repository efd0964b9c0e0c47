// The cut-scene track: a bouncy console-style tune in A minor, 140 beats a minute, 40 bars, on
// pulse waves, a stepped triangle bass and a noise channel.
#include "Composer.h"
#include "Instruments.h"
#include "MelodyWriter.h"
#include "MusicTracks.h"
#include "SongSection.h"
#include "StepPattern.h"

namespace {
enum VoiceId { Bass, Arp, LeadWide, LeadThin, Counter };
}

PcmBuffer renderCutsceneMusic(int rate)
{
    // Multiplying before dividing limits the rounding to a fraction of a frame per step: a rate of
    // 44100 gives exactly 4725, while 48000 gives 5142.86, cut to 5142, so the tune runs a touch
    // fast there.
    const int framesPerStep = rate * 60 / (140 * 4);
    Composer song(rate, framesPerStep, 40, 45, {0, 2, 3, 5, 7, 8, 10}, 0.0);

    // Each first bar follows from the chord counts before it: 0 + 4, 4 + 8, 12 + 8 and so on,
    // until 36 + 4 meets the 40 bars given to the Composer. Lengthening a chord list means moving
    // the later sections and that count too.
    const SongSection intro{0, {0, 5, 2, 6}};
    const SongSection theme{4, {0, 5, 2, 6, 0, 5, 3, 4}};
    const SongSection second{12, {3, 6, 2, 5, 3, 6, 4, 4}};
    const SongSection again{20, {0, 5, 2, 6, 0, 5, 3, 4}};
    const SongSection breakdown{28, {5, 5, 6, 6, 0, 0, 4, 4}};
    const SongSection turn{36, {0, 5, 6, 4}};
    const SongSection* sections[] = {&intro, &theme, &second, &again, &breakdown, &turn};

    const std::vector<float> kick = chipKick(rate);
    const std::vector<float> snare = chipNoise(rate, 0.14, 3000.0, 31);
    const std::vector<float> hat = chipNoise(rate, 0.04, 9000.0, 32);

    const Composer::Voice bassVoice = [rate](double hz, double s) { return chipBass(rate, hz, s); };
    const Composer::Voice arpVoice = [rate](double hz, double s) { return pulseLead(rate, hz, s, 0.5, 0.0); };
    const Composer::Voice wideVoice = [rate](double hz, double s) { return pulseLead(rate, hz, s, 0.25, 0.012); };
    const Composer::Voice thinVoice = [rate](double hz, double s) { return pulseLead(rate, hz, s, 0.125, 0.012); };

    for (const SongSection* section : sections) {
        for (int bar = section->firstBar; bar < section->endBar(); ++bar) {
            const int chord = section->chordAt(bar);
            // Sections are told apart by address, so the list must point at these very objects,
            // not at copies.
            const bool quiet = section == &intro || section == &breakdown;
            const bool lastOfSection = bar + 1 == section->endBar();

            // Noise-channel drums.
            if (!quiet) {
                forEachStep("x.....x...x.....", [&](double s, char) { song.hit(kick, bar, s, 0.7f, 0.0f); });
                forEachStep(lastOfSection ? "....x.......x.xx" : "....x.......x...", [&](double s, char) { song.hit(snare, bar, s, 0.35f, 0.0f); });
            }
            forEachStep("x.x.x.x.x.x.x.x.", [&](double s, char) { song.hit(hat, bar, s, static_cast<int>(s) % 4 == 2 ? 0.2f : 0.12f, 0.2f); });

            // Bouncing octave bass.
            if (section != &intro)
                forEachStep("x.x.x.x.x.x.x.x.", [&](double s, char) {
                    // Seven degrees make one octave in this seven-note mode; the jump falls on
                    // steps 2, 6, 10 and 14.
                    const bool up = static_cast<int>(s) % 4 == 2;
                    song.note(Bass, bassVoice, bar, s, 1.5, song.pitchOf(chord + (up ? 7 : 0)), 0.42f, 0.0f);
                });

            // Quick arpeggio of the chord, left.
            const int arp[] = {0, 2, 4, 7};
            // Sixteen steps hold four whole turns of the pattern, so without the bar number each
            // bar would open on the same tone. With it, bar 0 opens on the root and bar 1 on the
            // third.
            for (int i = 0; i < 16; ++i)
                song.note(Arp, arpVoice, bar, i, 0.8, song.pitchOf(chord + 14 + arp[(i + bar) % 4]), quiet ? 0.1f : 0.07f, -0.45f, 0.15f);
        }
    }

    // Lays a generated melody over one section. Notes are held for 0.8 of their written length,
    // which leaves a gap before a note that follows directly.
    auto line = [&](const SongSection& s, std::uint32_t seed, bool busy, int voiceId, const Composer::Voice& voice,
                    int lowest, int highest, float gain, float pan) {
        MelodyWriter writer(seed, lowest, highest, busy);
        for (const MelodyNote& n : writer.write(s.firstBar, s.chords))
            song.note(voiceId, voice, n.bar, n.step, n.length * 0.8, song.pitchOf(n.degree), gain, pan, 0.2f);
    };
    line(theme, 0xc819, true, LeadWide, wideVoice, 14, 23, 0.2f, 0.1f);
    line(second, 0xc82a, true, LeadThin, thinVoice, 14, 23, 0.2f, 0.1f);
    line(second, 0xc83b, false, Counter, wideVoice, 9, 15, 0.1f, 0.5f);
    // Seed, range, voice and chords match the theme's, so the same tune is asked for again sixteen
    // bars later.
    line(again, 0xc819, true, LeadWide, wideVoice, 14, 23, 0.2f, 0.1f);
    line(again, 0xc84c, false, Counter, thinVoice, 10, 16, 0.1f, 0.5f);
    line(breakdown, 0xc85d, false, LeadThin, thinVoice, 14, 21, 0.18f, 0.1f);

    return song.render();
}
