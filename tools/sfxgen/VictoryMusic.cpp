// The winners' track: bright and marching, D major, 126 beats a minute, 36 bars.
// Intro on pads and bells, a brass theme, a driving second theme, a half-time bridge and the
// theme again over a fuller band.
#include "Composer.h"
#include "Instruments.h"
#include "MelodyWriter.h"
#include "MusicTracks.h"
#include "SongSection.h"
#include "StepPattern.h"

namespace {
enum VoiceId { Bass, Pad, Bells, Lead, Horns };
}

PcmBuffer renderVictoryMusic(int rate)
{
    const int framesPerStep = rate * 60 / (126 * 4);
    Composer song(rate, framesPerStep, 36, 38, {0, 2, 4, 5, 7, 9, 11}, 0.0);

    const SongSection intro{0, {0, 3, 5, 4}};
    const SongSection theme{4, {0, 4, 5, 3, 0, 4, 3, 4}};
    const SongSection drive{12, {5, 3, 0, 4, 5, 3, 1, 4}};
    const SongSection bridge{20, {3, 3, 0, 0, 5, 5, 4, 4}};
    const SongSection finale{28, {0, 4, 5, 3, 0, 4, 3, 4}};
    const SongSection* sections[] = {&intro, &theme, &drive, &bridge, &finale};

    const std::vector<float> kick = kickDrum(rate, 0.8);
    const std::vector<float> snare = snareDrum(rate, 21, 1.3);
    const std::vector<float> closedHat = hiHat(rate, false, 23);
    const std::vector<float> openHat = hiHat(rate, true, 24);
    const std::vector<float> crash = crashCymbal(rate, 2.0, 25);

    const Composer::Voice bassVoice = [rate](double hz, double s) { return funkBass(rate, hz, s, 0.45); };
    const Composer::Voice padVoice = [rate](double hz, double s) { return warmPad(rate, hz, s); };
    const Composer::Voice bellVoice = [rate](double hz, double s) { return bell(rate, hz, s); };
    const Composer::Voice leadVoice = [rate](double hz, double s) { return synthLead(rate, hz, s); };
    const Composer::Voice hornVoice = [rate](double hz, double s) { return brass(rate, hz, s); };

    for (const SongSection* section : sections) {
        for (int bar = section->firstBar; bar < section->endBar(); ++bar) {
            const int chord = section->chordAt(bar);
            const bool isIntro = section == &intro;
            const bool isBridge = section == &bridge;
            const bool lastOfSection = bar + 1 == section->endBar();

            // Drums: four on the floor, half time in the bridge, a snare run into each section.
            if (!isIntro) {
                forEachStep(isBridge ? "x.......x.....x." : "x...x...x...x...", [&](double s, char) { song.hit(kick, bar, s, 0.7f, 0.0f); });
                forEachStep(isBridge ? "........x......." : "....x.......x...", [&](double s, char) { song.hit(snare, bar, s, 0.5f, 0.05f, 0.2f); });
                forEachStep(section == &drive ? "xxxxxxxxxxxxxxxx" : "x.x.x.x.x.x.x.x.", [&](double s, char) {
                    song.hit(closedHat, bar, s, static_cast<int>(s) % 4 == 2 ? 0.28f : 0.17f, -0.3f);
                });
                if (!isBridge)
                    forEachStep("..o...o...o...o.", [&](double s, char) { song.hit(openHat, bar, s, 0.08f, -0.3f, 0.1f); });
            }
            if (lastOfSection)
                forEachStep("........x.x.xxxx", [&](double s, char) { song.hit(snare, bar, s, 0.25f + 0.02f * static_cast<float>(s), 0.05f, 0.2f); });
            if (bar == section->firstBar && !isIntro)
                song.hit(crash, bar, 0, 0.25f, 0.3f, 0.2f);

            // Bass: driving eighths on the root, octave leaps in the drive.
            if (!isIntro)
                forEachStep(isBridge ? "x.......x......." : "x.x.x.x.x.x.x.x.", [&](double s, char) {
                    const bool up = section == &drive && static_cast<int>(s) % 8 == 6;
                    song.note(Bass, bassVoice, bar, s, isBridge ? 7.0 : 1.6, song.pitchOf(chord + (up ? 7 : 0)), 0.4f, 0.0f);
                });

            // Pad holds the chord over the bar.
            for (int tone : {0, 2, 4})
                song.note(Pad, padVoice, bar, 0, 15.5, song.pitchOf(chord + 7 + tone), isIntro ? 0.14f : 0.09f, tone == 2 ? -0.4f : 0.4f, 0.35f);

            // Bells: an arpeggio in the intro and the bridge, sparkle elsewhere.
            if (isIntro || isBridge) {
                const int pattern[] = {0, 2, 4, 7, 4, 2, 0, 2};
                for (int i = 0; i < 8; ++i)
                    song.note(Bells, bellVoice, bar, i * 2.0, 2.0, song.pitchOf(chord + 14 + pattern[i]), isIntro ? 0.2f : 0.14f, 0.45f, 0.35f);
            } else if (bar % 2 == 1) {
                song.note(Bells, bellVoice, bar, 12, 4.0, song.pitchOf(chord + 21), 0.08f, 0.5f, 0.4f);
            }
        }
    }

    // Melodies: horns state the theme, the lead takes the drive and the bridge, both the finale.
    auto line = [&](const SongSection& s, std::uint32_t seed, bool busy, int voiceId, const Composer::Voice& voice,
                    int transpose, float gain, float pan) {
        MelodyWriter writer(seed, 14, 23, busy);
        for (const MelodyNote& n : writer.write(s.firstBar, s.chords))
            song.note(voiceId, voice, n.bar, n.step, n.length * 0.92, song.pitchOf(n.degree) + transpose, gain, pan, 0.3f);
    };
    line(theme, 0x7a11, false, Horns, hornVoice, 0, 0.32f, -0.1f);
    line(drive, 0x7b22, true, Lead, leadVoice, 0, 0.3f, 0.15f);
    line(bridge, 0x7c33, false, Lead, leadVoice, 0, 0.28f, 0.15f);
    line(finale, 0x7a11, false, Horns, hornVoice, 0, 0.3f, -0.1f);
    line(finale, 0x7a11, false, Lead, leadVoice, 12, 0.18f, 0.2f);

    return song.render();
}
